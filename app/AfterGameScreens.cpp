// The game-over summary and the post-game score screen.
#include "app/AfterGameScreens.h"

#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/SpeedPageActions.h"
#include "scores/SessionTotals.h"
#include "tumblix/ArenaLook.h"

uint32_t gSummaryFirstFrame = 1;

namespace {

constexpr int kDikSpace = 0x39, kDikN = 0x31;
int32_t gKeptNeverEnding = 0;  // "Never Ending Mode" as it was before the summary

int S(int v) { return static_cast<int>(v * gUiScale); }

// Every person playing hands the seat to the computer, and the seat
// counts are made again over the shapes in play.
void HandSeatsToTheComputer(GameWorld& w, GameTypeSettings& s) {
  for (int k = 0; k < 4; ++k) {
    PlayerSeat* seat = w.seats[k];
    if (!seat || !seat->active || seat->computer) continue;
    seat->computer = 1;
    seat->active = 1;
    w.inlineSeats[k].computer = 1;
    w.inlineSeats[k].active = 1;
  }
  int humans = 0, computers = 0;
  for (int k = 0; k < s.shapeCount && k < 4; ++k) {
    const PlayerSeat* seat = w.seats[k];
    if (!seat || !seat->active) continue;
    ++(seat->computer ? computers : humans);
  }
  s.humanSeats = humans;
  s.computerSeats = computers;
  AssignPlayerSlotsAction();
}

// Any key held but Space.
bool KeyOtherThanSpace() {
  for (int code = 0x00; code <= 0xFE; ++code) {
    if (code != kDikSpace && gKeyState[code]) return true;
  }
  return false;
}

}  // namespace

void RunGameSummaryBlock() {
  GameWorld& w = gGameWorld;
  if (!gArena.settings) return;
  GameTypeSettings& s = *gArena.settings;
  if (gSummaryFirstFrame) {
    gKeptNeverEnding = s.neverEndingMode;
    s.neverEndingMode = 1;
    HandSeatsToTheComputer(w, s);
    gSummaryFirstFrame = 0;
  }
  // The computers play on, with the HUD.
  gArena.originX = 260;
  gArena.originY = 20;
  gLevelScenery.Render(1, 0);
  w.playLeft = 0;
  w.StepPlayScreen();
  s.neverEndingMode = 2;
  SumSessionStats();
  SumSessionScoring();
  w.CopyNextShapeToPanels(gSessionScoring);
  w.RunHud();
  gModeLines = gSessionStats.totalLines;

  // A key acts once: one that has already acted (the key that left the
  // computer player's step view over the demo, held on) ends nothing here
  // until every key has been let go.
  if (KeyOtherThanSpace() && gKeyReleased) {
    gKeyReleased = 0;
    gArena.screenState = gAfterGameToScores == 1 ? ScreenPostGameScores : ScreenMainMenu;
    gAfterGameToScores = 0;
    StartRandomTransition();
    gSummaryFirstFrame = 1;
    s.neverEndingMode = gKeptNeverEnding;
    RestartCurrentGame(1);
  }
}

void RunPostGameScoresBlock() {
  // The level picture holds still under the scores.
  gHoldLevelPicture = 1;
  if (gKeyState[kDikN] && gKeyReleased && IsCtrlDown()) {
    gKeyReleased = 0;
    ToggleOptionsPanel();
  }
  if (gPostGameView == 0) gMenuScreens.ShowHighScoreScreen();
  else gGameWorld.RunOptionsPanel();
  // The game goes on behind the screen, unseen.
  gGameWorld.playLeft = 1;
  if (gArena.screenState == ScreenPostGameScores) {
    gDrawArenaCells = 0;
    gGameWorld.StepPlayScreen();
    gDrawArenaCells = 1;
  }
  if (gPostGameView == 0) gLevelScenery.DrawPreview(S(320), S(40), S(400), S(300), 1, 1, 1);
  if (gArena.screenState != ScreenPostGameScores) StartRandomTransition();
}
