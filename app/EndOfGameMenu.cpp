// The game-over screen's menu. Esc, both mouse buttons at once or the
// controller's Esc open the arena games' menu over the screen; its rows (and
// the keys F2, F3, Space and Ctrl+R that stand for some of them) go back to
// the main menu, show the results again, step the level and the shape, start
// the menu background over or play the game again. Before them, the results:
// a result that ranks opens the game type's table for its name; otherwise
// each player's statistics card and the totals, then the table.
#include "app/EndOfGameMenu.h"

#include "app/Hotkeys.h"
#include "app/PlaceholderScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "scores/SessionTotals.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "tumblix/ArenaSounds.h"

uint32_t gResultsPending = 1;
uint32_t gResultsMayRank = 1;
int32_t gResultsStage = -1;
int32_t gStatsPlayer = 0;
uint32_t gResultsLayoutPending = 1;

namespace {

constexpr int kDikEsc = 0x01, kDikR = 0x13, kDikSpace = 0x39, kDikF2 = 0x3C, kDikF3 = 0x3D;
constexpr int32_t kActionRestart = 320;

// Starts the running challenge (with the given start kind) or else the game
// type over; the results of the new game are not finished.
void RestartPlayed(int challengeStart) {
  if (gArena.challengeActive) {
    gGameWorld.StartGameMode(static_cast<int>(gArena.challengeIndex), challengeStart);
  } else {
    gGameWorld.StartGame(0, 1, 0);
  }
  gFrontEnd.resultsFinished = 0;
}

// The effect channels stop; the scenery starts its sounds over.
void StopSounds() {
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.soundRestart) flag = 1;
}

void CloseMenu() { gFrontEnd.inGameMenuOpen = -1; }

void RankResults() {
  FrontEnd& fe = gFrontEnd;
  const GameTypeSettings& s = *gArena.settings;
  const int seats = s.humanSeats + s.computerSeats;
  gResultsStage = -1;
  if (!gResultsMayRank) return;
  if (seats == 1 && fe.selectedGameType <= 33) {
    gResultsStage = fe.QualifyGameTypeResult(gSessionStats, 0);
  } else if ((seats > 1 && s.humanSeats > 0) || fe.selectedGameType >= 34) {
    SumSessionStats();
    SumSessionScoring();
    gResultsStage = fe.QualifyGameTypeResult(gSessionStats, 0);
  }
}

// The next card: each player's in turn, then the totals.
void NextStatsCard() {
  SumSessionStats();
  gStatsPlayer = gStatsPlayer + 1 == 4 ? -1 : gStatsPlayer + 1;
  if (gArena.challengeActive) return;
  if (gStatsPlayer >= 1 && gStatsPlayer <= 3) {
    const PlayerSeat* seat = gGameWorld.seats[gStatsPlayer];
    if (!seat || !seat->active) gStatsPlayer = -1;
  }
  if (gArena.settings->humanSeats + gArena.settings->computerSeats == 1) gStatsPlayer = 0;
}

void RunResultScreens() {
  FrontEnd& fe = gFrontEnd;
  if (gResultsLayoutPending) {
    fe.LayoutTableFrame();
    gResultsLayoutPending = 0;
    fe.resultsFinished = 0;
    fe.statsRequested = 1;
  }
  DrawPlaceholderBackdrop();
  fe.tableReturnScreen = ScreenGameOver;
  const GameTypeSettings& s = *gArena.settings;
  if (s.humanSeats + s.computerSeats == 0) {
    fe.resultsFinished = 1;  // nobody played: nothing to show
    return;
  }
  if (fe.resultsFinished) return;
  if (gArena.multiPlayer == 1) gResultsMayRank = 0;
  if (gResultsPending == 1) {
    RankResults();
    gResultsPending = 0;
  }
  if (gResultsStage == -1 || gResultsStage == -2) {
    const PlayerSeat* seat = gStatsPlayer >= 0 ? gGameWorld.seats[gStatsPlayer] : nullptr;
    gResultsStage = fe.DrawPlayerStatsPanels(seat ? seat->stats : gSessionStats, seat ? gStatsPlayer : -1, 1);
  } else {
    fe.ShowGameTypeTable(gResultsStage);
  }
  if (gResultsStage == -2) NextStatsCard();
}

// The rows 4 to 8 act only while no click is pending, so that one held
// click acts once. A key (Space for row 8) is no click: it always acts.
bool gAnswerFromKey = false;
bool NoClickPending() { return gAnswerFromKey || gClickReady == 0; }

// After a row that stands for a key: in the game-type views the click is
// used up; in the game-mode views it stays marked as taken (2).
void HoldLatches(bool view0) {
  if (view0) {
    gClickReady = 0;
    gMouseReleased = 0;
  } else {
    gClickReady = 2;
  }
}

void OpenMenu() {
  gKeyReleased = 0;
  gEscReady = 0;
  gMouseReleased = 0;
  gPadEscape = 0;
  gFrontEnd.inGameMenuOpen = 1;
  gFrontEnd.LayoutCardGameFrame(4);
}

// Keys of the finished screen; each needs the keyboard latch and clears it.
// The answer they stand for, or 1.
int KeyAnswer() {
  if ((gKeyState[kDikF2] && gKeyReleased) || gInputAction == 2) {
    gKeyReleased = 0;
    return 2;
  }
  if ((gKeyState[kDikF3] && gKeyReleased && !IsAltDown()) || gInputAction == 3) {
    gKeyReleased = 0;
    return 3;
  }
  if (gKeyState[kDikSpace] && gKeyReleased) {
    gKeyReleased = 0;
    return 8;
  }
  if ((gKeyState[kDikR] && IsCtrlDown() && gKeyReleased) || gInputAction == kActionRestart) {
    gKeyReleased = 0;
    gInputAction = 0;
    return 9;
  }
  return 1;
}

}  // namespace

void ActOnArenaMenuAnswer(int answer) {
  FrontEnd& fe = gFrontEnd;
  const bool view0 = gPostGameView == 0;
  switch (answer) {
    case 0:  // resume: the menu closes
      CloseMenu();
      gKeyReleased = 0;
      gPadEscape = 0;
      if (view0) {
        gMouseReleased = 0;
        gClickReady = 0;
      }
      break;
    case 2:  // the main menu
      gClickReady = 0;
      gMouseReleased = 0;
      gResultsLayoutPending = 1;
      gResultsPending = 1;
      gArena.screenState = ScreenMainMenu;
      StopSounds();
      RestartPlayed(0);
      fe.inGameMenuOpen = 0;
      break;
    case 3:  // the results again, without ranking them
      fe.resultsFinished = 0;
      gResultsMayRank = 0;
      gResultsPending = 1;
      fe.LayoutTableFrame();
      fe.statsRequested = 1;
      CloseMenu();
      break;
    case 4:  // next level (F8)
      if (!NoClickPending()) break;
      gInputAction = 8;
      HoldLatches(view0);
      break;
    case 5: case 6: case 7:  // previous level, next and previous shape (F7, F6, F5)
      if (!NoClickPending()) break;
      gInputAction = 12 - answer;
      gClickReady = 2;
      if (view0) gMouseReleased = 0;
      break;
    case 8:  // the menu background starts over
      if (!NoClickPending()) break;
      fe.bgRow = fe.bgColumn = fe.bgRowStart = fe.bgColumnStart = 0;
      fe.bgLastStep = 0;
      fe.bgPauseTimer = 0.0f;
      fe.bgPhase = 2;
      fe.bgPauseLength = 0.0f;
      HoldLatches(view0);
      break;
    case 9:  // play again
      gClickReady = 0;
      gMouseReleased = 0;
      gResultsPending = 1;
      gArena.screenState = ScreenTumblixPlay;
      StopSounds();
      RestartPlayed(1);
      fe.inGameMenuOpen = 0;
      break;
    default:
      break;
  }
}

void RunGameOverBlock() {
  FrontEnd& fe = gFrontEnd;
  RunResultScreens();

  if (fe.inGameMenuOpen == 1) {
    int answer = fe.RunEscapeMenu(4);
    if ((gKeyState[kDikEsc] && gKeyReleased) || gPadEscape) answer = 0;
    ActOnArenaMenuAnswer(answer);
  } else if (fe.inGameMenuOpen == -1) {
    fe.AnimateSubmenuFrame(0);
    BoxFrameItem* first = fe.menuBoxFrame.items[0];
    if (!first || !first->done) fe.inGameMenuOpen = 0;
  }

  if (fe.inGameMenuOpen == 0 && fe.resultsFinished && gArena.screenState == ScreenGameOver) {
    const bool esc = gKeyState[kDikEsc] && gKeyReleased;
    const bool bothButtons = gMouseButtons[0] && gMouseButtons[1] && gMouseReleased;
    if (esc || bothButtons || gPadEscape) {
      OpenMenu();
    } else {
      gAnswerFromKey = true;
      ActOnArenaMenuAnswer(KeyAnswer());
      gAnswerFromKey = false;
    }
  }
  if (gArena.screenState != ScreenGameOver) StartRandomTransition();
}
