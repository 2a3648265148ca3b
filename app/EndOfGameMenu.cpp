// The end of an arena game. The results run over the menu background until
// they are done; then Esc, both mouse buttons at once or the controller's
// Esc open the arena games' menu, and F2, F3, Space, Ctrl+R and the digit
// keys stand for its rows: the main menu, the results again, the menu
// background started over, the next game, and a new picture for a layer of
// the level.
#include "app/EndOfGameMenu.h"

#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "tumblix/ArenaSounds.h"

namespace {

constexpr int kDikEsc = 0x01, kDikR = 0x13, kDikSpace = 0x39, kDikF2 = 0x3C, kDikF3 = 0x3D;
constexpr int kDikFirstDigit = 0x02, kDikLastDigit = 0x0B;  // 1..9, then 0
constexpr int32_t kActionRestart = 320;
// The word of a picture's record that counts its pictures.
constexpr int kPictureCountWord = 12;

// The effect channels stop; the scenery starts its sounds over.
void StopSounds() {
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
}

void CloseMenu() { gFrontEnd.inGameMenuOpen = -1; }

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
  gFrontEnd.OpenArenaGamesMenu();
}

// The lowest digit key held: 1..9, 10 for the key 0, 0 for none.
int HeldDigit() {
  for (int code = kDikFirstDigit; code <= kDikLastDigit; ++code) {
    if (gKeyState[code]) return code - kDikFirstDigit + 1;
  }
  return 0;
}

// The n-th layer of the level that has pictures gets a new one.
void NewLayerPicture(int n) {
  int found = 0;
  for (int layer = 0; layer < gLevelScenery.PictureCount(); ++layer) {
    if (gLevelScenery.PictureWord(layer, kPictureCountWord) <= 0) continue;
    if (++found == n) {
      gLevelScenery.FreeLevel(0, layer);
      gLevelScenery.LoadLevel(-1, 0, layer, 0);
      return;
    }
  }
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
  const int view = gPostGameView ? 1 : 0;
  const bool view0 = view == 0;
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
    case 2:  // the main menu, with the game ready to start again
      gClickReady = 0;
      gMouseReleased = 0;
      gResultsLayoutPending[view] = 1;
      gArena.screenState = ScreenMainMenu;
      StopSounds();
      fe.resultsFinished = 0;
      gResultsPending = 1;
      if (gArena.challengeActive) gGameWorld.StartGameMode(static_cast<int>(gArena.challengeIndex), 0);
      else RestartCurrentGame(0);
      fe.inGameMenuOpen = 0;
      break;
    case 3:  // the results again, shown without ranking
      fe.resultsFinished = 0;
      gResultsMayRank = 0;
      gResultsPending = 1;
      CloseMenu();
      fe.statsRequested = 1;
      fe.LayoutTableFrame();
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
      gArena.screenState = ScreenTumblixPlay;
      StopSounds();
      fe.resultsFinished = 0;
      gResultsPending = 1;
      RestartCurrentGame(0);
      fe.inGameMenuOpen = 0;
      break;
    default:
      break;
  }
}

void RunGameOverBlock() {
  FrontEnd& fe = gFrontEnd;
  RunGameOverResults();

  if (fe.inGameMenuOpen == 1) {
    int answer = fe.RunEscapeMenu(4);
    if ((gKeyState[kDikEsc] && gKeyReleased) || gPadEscape) answer = 0;
    ActOnArenaMenuAnswer(answer);
  } else if (fe.inGameMenuOpen == -1) {
    fe.AnimateSubmenuFrame(0);
    BoxFrameItem* first = fe.menuBoxFrame.items[0];
    if (!first || !first->done) fe.inGameMenuOpen = 0;
  }

  if (fe.resultsFinished && gArena.screenState == ScreenGameOver) {
    gAnswerFromKey = true;
    ActOnArenaMenuAnswer(KeyAnswer());
    gAnswerFromKey = false;
    const bool esc = gKeyState[kDikEsc] && gKeyReleased;
    const bool bothButtons = gMouseButtons[0] && gMouseButtons[1] && gMouseReleased;
    if (gArena.screenState != ScreenGameOver) {
      // A key left the screen.
    } else if (esc || bothButtons || gPadEscape) {
      OpenMenu();
    } else if (const int digit = HeldDigit(); digit != 0 && gKeyReleased) {
      gKeyReleased = 0;
      NewLayerPicture(digit);
    }
  }
  if (gArena.screenState != ScreenGameOver) StartRandomTransition();
}
