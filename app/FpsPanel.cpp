// The frames-per-second panel: the rate of the last second, the mean of the
// last minute and the play clock, on a small white panel the pointer can
// drag.
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/TextButton.h"

namespace {

constexpr int kPanelWidth = 70, kPanelHeight = 50;

// The held button has the panel.
bool gFpsPanelHeld = false;

// One line of the panel: black bold Arial in a 60 x 18 box.
void PanelLine(const char* text, int x, int y) {
  DrawTextButton(gBackBuffer, text, x + 3, y, 60, 18, -11, "Arial", 1, 20, 1, 0, 1);
}

}  // namespace

void FrontEnd::DrawFpsPanel() {
  if (!fpsPanelShown) {
    fpsPanelX = static_cast<int32_t>(700 * gUiScale);
    fpsPanelY = static_cast<int32_t>(25 * gUiScale);
    gFpsPanelHeld = false;
    return;
  }
  const int grabW = static_cast<int>((gFpsPanelMode ? 60 : 40) * gUiScale);
  const int grabH = static_cast<int>((gFpsPanelMode ? 50 : 30) * gUiScale);
  // The held button has the panel from the frame the pointer is over its
  // grab box until it comes up, however far the pointer moves in a frame.
  const bool over = BobOverlapsRect(&gPointerBob, fpsPanelX, fpsPanelY, grabW, grabH) != 0;
  gFpsPanelHeld = gMouseButtons[0] && (gFpsPanelHeld || over);
  if (gFpsPanelHeld) {
    fpsPanelX = gPointerX;
    fpsPanelY = gPointerY;
  }
  if (!gBackBuffer) return;
  // White at alpha 100 with a black, opaque one-pixel border.
  DrawPanel(fpsPanelX, fpsPanelY, kPanelWidth, kPanelHeight, 0xFFFF, 0x0000, 100, 0);
  char line[32];
  std::snprintf(line, sizeof line, "%d Fps", gFps);
  PanelLine(line, fpsPanelX, fpsPanelY + 3);
  std::snprintf(line, sizeof line, "%d /min", gFpsAverage);
  PanelLine(line, fpsPanelX, fpsPanelY + 20);
  PanelLine(FormatPlayClock(), fpsPanelX, fpsPanelY + 37);
}
