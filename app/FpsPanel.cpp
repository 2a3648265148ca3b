// The frames-per-second panel: the rate of the last second, the mean of the
// last minute and the play clock, on a small panel the pointer can drag.
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"

namespace {

constexpr int kPanelWidth = 70, kPanelHeight = 50;

// The white face of the panel, blended at alpha 100 over the screen.
Surface* PanelFace() {
  static Surface* face = [] {
    Surface* s = CreateOffscreenSurface(kPanelWidth, kPanelHeight, kSystemMemory, 0);
    if (s) FillSurface(s, 0xFFFF, nullptr);
    return s;
  }();
  return face;
}

void DrawPanelAt(int x, int y) {
  AlphaBlit(PanelFace(), gBackBuffer, x, y, Rect{0, 0, kPanelWidth, kPanelHeight}, 100, 0, 16);
  const int r = x + kPanelWidth, b = y + kPanelHeight;
  FillRectangle(x, y, r, y + 1, 0, gBackBuffer);
  FillRectangle(x, b - 1, r, b, 0, gBackBuffer);
  FillRectangle(x, y, x + 1, b, 0, gBackBuffer);
  FillRectangle(r - 1, y, r, b, 0, gBackBuffer);
}

void PanelLine(const char* text, int x, int y) {
  DrawTextFont(text, x + 3, y, MakeColorRef(0, 0, 0), gBackBuffer, -11, "Arial", 1, 1);
}

}  // namespace

void FrontEnd::DrawFpsPanel() {
  if (!fpsPanelShown) {
    fpsPanelX = static_cast<int32_t>(700 * gUiScale);
    fpsPanelY = static_cast<int32_t>(25 * gUiScale);
    return;
  }
  const int grabW = static_cast<int>((gFpsPanelMode ? 60 : 40) * gUiScale);
  const int grabH = static_cast<int>((gFpsPanelMode ? 50 : 30) * gUiScale);
  if (BobOverlapsRect(&gPointerBob, fpsPanelX, fpsPanelY, grabW, grabH) && gMouseButtons[0]) {
    fpsPanelX = gPointerX;
    fpsPanelY = gPointerY;
  }
  if (!gBackBuffer) return;
  DrawPanelAt(fpsPanelX, fpsPanelY);
  char line[32];
  std::snprintf(line, sizeof line, "%d Fps", gFps);
  PanelLine(line, fpsPanelX, fpsPanelY + 3);
  std::snprintf(line, sizeof line, "%d /min", gFpsAverage);
  PanelLine(line, fpsPanelX, fpsPanelY + 20);
  PanelLine(FormatPlayClock(), fpsPanelX, fpsPanelY + 37);
}
