// The manual over the screen: its frame and the page it is open at. A
// click or Esc closes it.
#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "engine/Input.h"

// Returns 0 without drawing while the manual is closed, and 1 for a frame in which it was drawn,
// including the one that closes it.
int FrontEnd::RunManual() {
  if (!manualOpen) return 0;
  // Truncated to whole pixels: at a scale of 1.5 the panel runs from 60 to 1110 across and from 60
  // to 840 down.
  const int s40 = static_cast<int>(40 * gUiScale);
  const Rect panel{s40, s40, static_cast<int>(740 * gUiScale), static_cast<int>(560 * gUiScale)};
  FillSurface(gBackBuffer, 0, &panel);
  for (int i = 0; i < manualFrame.itemCount; ++i) {
    if (manualFrame.items[i]) manualFrame.DrawGrowingEdge(manualFrame.items[i]);
  }
  font.DrawText("manual", static_cast<int>(60 * gUiScale), static_cast<int>(60 * gUiScale),
                static_cast<int>(36 * gUiScale), 1, 1, 0);
  font.DrawText("page", static_cast<int>(560 * gUiScale), static_cast<int>(60 * gUiScale),
                static_cast<int>(24 * gUiScale), 1, 1, 0);
  font.DrawNumber(manualPage, static_cast<int>(640 * gUiScale), static_cast<int>(60 * gUiScale),
                  static_cast<int>(24 * gUiScale), 1);
  if ((gMouseButtons[0] && gClickReady == 1) || (gKeyState[0x01] && gEscReady)) {
    // Esc is used up only if it is down, whereas the click is used up either way, so neither flag
    // still reads ready after the close.
    if (gKeyState[0x01]) gEscReady = 0;
    gClickReady = 0;
    manualOpen = 0;
    manualPage = 0;
  }
  return 1;
}
