// The game-mode rankings over play. Their lists come with the ranking
// screen; for now it shows its title in a panel at the top of the screen.
#include "scores/ScoreOverlays.h"

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "tumblix/Arena.h"

int32_t gScoringDetailsPlayer = 0;
uint32_t gSavedPictureBlends = 0;

namespace {

void TitlePanel(FrontEnd& fe, const char* title, int y) {
  if (!gBackBuffer) return;
  fe.DrawPanel(250, y, 300, 24, static_cast<uint16_t>(gPanelColor), 0xFFFF, 160, 0);
  DrawTextButtonCentred(gBackBuffer, title, 250, y + 4, 300, 20, -15, "Arial", 0, 15, 1, 0, 1);
}

}  // namespace

int FrontEnd::ShowModeRankings() {
  TitlePanel(*this, "Game-Mode Rankings", 70);
  return 1;
}
