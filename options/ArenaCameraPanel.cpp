// The arena-and-camera overlay that Ctrl+A opens over any screen. Its
// option column, texture view and filter box come with the arena options;
// for now it shows its title over the arena and the strip below the arena
// that closes it.
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ColorTables.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/TextButton.h"
#include "scores/Hud.h"
#include "tumblix/Arena.h"

namespace {
constexpr int kDikEsc = 0x01;
}  // namespace

int FrontEnd::RunArenaCameraOptions() {
  const int x0 = arena ? arena->originX : 260;
  // The strip below the arena closes it by the pointer alone (its lower
  // half), like a fresh Esc, the controller's Esc or both mouse buttons.
  const bool overStrip = BobOverlapsRect(&gPointerBob, x0, 590, 275, 10) != 0;
  const bool esc = gKeyState[kDikEsc] && gKeyReleased;
  if (overStrip || esc || gPadEscape || (gMouseButtons[0] && gMouseButtons[1])) {
    gKeyReleased = 0;
    arenaDetailOpen = 0;
    gMouseReleased = 0;
    return 0;
  }
  if (!gBackBuffer) return 0;
  const uint16_t fill = ColorIndexTo565(gHudLook[2]);
  const uint16_t border = ColorIndexTo565(gHudLook[1]);
  const uint32_t text = ColorIndexToRgb(gHudLook[0]);
  DrawPanel(x0, 1, 280, 45, fill, border, gHudLook[3], 0);
  DrawTextButtonCentred(gBackBuffer, "Arena And Camera Options", x0, 14, 280, 20, -13, "Arial", text,
                        15, 1, gHudLook[4], 1);
  DrawPanel(x0, 580, 275, 20, fill, border, 80, 1);
  DrawTextButtonCentred(gBackBuffer, "Close Arena Detail", x0, 582, 275, 20, -13, "Arial", text, 15, 1,
                        80, 1);
  return 0;
}
