// The score overlays over play. Their tables and pages come with the score
// screens; for now each shows its title in a panel at the top of the
// screen, and the scoring details close on Esc or the controller's Esc.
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

constexpr int kDikEsc = 0x01;

void TitlePanel(FrontEnd& fe, const char* title, int y) {
  if (!gBackBuffer) return;
  fe.DrawPanel(250, y, 300, 24, static_cast<uint16_t>(gPanelColor), 0xFFFF, 160, 0);
  DrawTextButtonCentred(gBackBuffer, title, 250, y + 4, 300, 20, -15, "Arial", 0, 15, 1, 0, 1);
}

}  // namespace

int FrontEnd::ShowScoringDetails(ScoringDetails, int) {
  TitlePanel(*this, gScoringDetailsPlayer >= 0 && gScoringDetailsPlayer <= 3 ? "Scoring Details"
                                                                              : "Scoring Details: Total",
             40);
  if ((gKeyState[kDikEsc] && gKeyReleased) || gPadEscape) {
    gKeyReleased = 0;
    scoringDetailsShown = 0;
    if (arena && arena->screenState == ScreenGameOver) inGameMenuOpen = 1;
  }
  return 1;
}

int FrontEnd::ShowModeRankings() {
  TitlePanel(*this, "Game-Mode Rankings", 70);
  return 1;
}
