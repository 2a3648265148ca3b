// The strip of the arena-and-camera overlay that closes it, under the arena:
// in the HUD style as the option rows are, so that its text reads as theirs
// does, and never across the edge of the arena's frame.
#include <algorithm>

#include "common/FrontEnd.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/TextButton.h"
#include "options/ArenaCameraParts.h"
#include "tumblix/Arena.h"

namespace arena_options {

namespace {
constexpr int kStripWidth = 275, kStripHeight = 20;
// The least height that holds the strip's line of text.
constexpr int kStripLeast = 16;
// The strip's lowest rows, where the pointer closes the overlay: the lower
// half of a whole strip.
constexpr int kClosingRows = 10;
}  // namespace

Rect CloseStripBox(const Arena& a, int x0) {
  // The frame the arena last drew: a race and Clonkit draw none, and what is
  // kept is an earlier screen's; wherever it ends, the strip stays in the
  // screen's last 36 rows, below the column and the palette.
  const int frameBottom = a.FrameBox().bottom;
  // At the screen's foot where the frame ends above it.
  if (frameBottom <= 600 - kStripHeight) return Rect{x0, 600 - kStripHeight, x0 + kStripWidth, 600};
  // Below the frame's box (a 28-row arena's ends at 584) when a line of text
  // fits there; otherwise the arena runs on to the screen's bottom, or
  // nearly, and the strip lies inside the frame, over its lowest rows.
  if (frameBottom <= 600 - kStripLeast) return Rect{x0, frameBottom, x0 + kStripWidth, 600};
  const int bottom = std::min(frameBottom, 600);
  return Rect{x0, bottom - kStripHeight, x0 + kStripWidth, bottom};
}

Rect CloseStripArea(Rect strip) {
  return Rect{strip.left, std::max(strip.top, strip.bottom - kClosingRows), strip.right, strip.bottom};
}

void DrawCloseStrip(Rect s) {
  NoteShown(s);
  DrawRoundedBox(gBackBuffer, s.left, s.top, s.Width(), s.Height(), gLooks.fill, gLooks.border, gLooks.alpha, 1, 0, 1,
                 0);
  NoteControl("Close Arena Detail", kOverlayPanel, s);
  NotePressable("Close Arena Detail", kOverlayPanel, s);
  HudText("Close Arena Detail", s.left, s.top + (s.Height() - kStripLeast) / 2, s.Width(), kStripLeast, 13, true);
}

}  // namespace arena_options
