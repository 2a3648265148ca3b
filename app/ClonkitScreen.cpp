// Clonkit's screen: by sub-screen the level select, play or the menu; the
// menu's answers, Esc between play and the menu, F2 out to the main menu,
// R to repaint the bricks and Ctrl+R to start the level again. In a
// tournament the level may not be changed: those answers show a notice,
// and restarting is allowed only at the very start of a level.
#include "app/ClonkitScreen.h"

#include "app/HintBubbles.h"
#include "app/Hotkeys.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "scenery/Backdrop.h"

namespace {

constexpr int kDikEsc = 0x01, kDikR = 0x13, kDikF2 = 0x3C;
// How long into a level a tournament still allows a restart, a playback
// and Ctrl+R, in minutes.
constexpr float kRestartWindow = 0.09f, kPlaybackWindow = 0.2f, kReloadWindow = 0.08f;

bool Tournament() { return gTournamentOn == 1; }

// A running playback ends with the level loaded again and the clock paused.
void EndPlayback(GameWorld& w) {
  if (gClonkit.playbackOn == 1) StopClonkitPlayback(w);
}

void Resume(GameWorld& w) {
  EndPlayback(w);
  gClonkitScreen = 1;
  ShowClonkitSplits(w, 1, 0);
  gArena.Draw(nullptr, 1, 0, 0, 0);
  ResumeStopwatch(0);
}

// Back to the main menu, ending a tournament; the split picture is freed.
void Leave(GameWorld& w, uint32_t phase) {
  EndPlayback(w);
  gTournamentOn = 0;
  gClonkit.clonkitOrderPos = 0;
  gArena.FlushPixelBursts(20);
  ReportClonkitLoadFailures();
  gClonkit.noLevel = 0;
  ReturnToMainMenu();
  gArena.originX = gLevelScenery.arenaScreenX;
  gArena.originY = gMenuScreens.optionsArenaOrigin[1];
  StartRandomTransition();
  if (phase != 1) ShowClonkitSplits(w, 1, 1);
  if (phase == 0) RunClonkitLevelSelect(w, 1);
  ResumeStopwatch(0);
  gPadPointerActive = 1;
  // The next Clonkit game starts in play.
  gClonkitScreen = 1;
}

void Act(GameWorld& w, int answer) {
  ClonkitState& k = gClonkit;
  switch (answer) {
    case 0:
      if (Tournament()) {
        gHintTimers[0] = 0.0f;
      } else if (k.playbackOn == 1) {
        EndPlayback(w);
      } else {
        gArena.FlushPixelBursts(20);
        w.SaveOrLoadLevelState(2, 0);
        gClonkitScreen = 0;
        StartRandomTransition();
      }
      break;
    case 1:
      gArena.StampObjectList(k.brickLevel);
      break;
    case 2:
    case 3:
      if (Tournament()) {
        gHintTimers[answer == 2 ? 1 : 2] = 0.0f;
      } else {
        EndPlayback(w);
        HotkeyReloadClonkitLevel(answer == 2 ? 9 : 10);
      }
      break;
    case 4:
      Leave(w, 2);
      break;
    case 5:
      Resume(w);
      break;
    case 6:
      if (Tournament() && ReadStopwatchMinutes(0) > kRestartWindow) {
        gHintTimers[3] = 0.0f;
      } else {
        k.playbackOn = 0;
        w.LoadClonkitLevel(1);
        PauseStopwatch(0);
      }
      break;
    case 7:
      if (Tournament() && ReadStopwatchMinutes(0) > kPlaybackWindow) break;
      k.playbackOn = 1;
      w.LoadClonkitLevel(1);
      PauseStopwatch(0);
      ResumeStopwatch(0);
      gClickReady = 0;
      k.playbackOn = 1;
      break;
    default:
      break;
  }
}

}  // namespace

void RunClonkitBlock() {
  GameWorld& w = gGameWorld;
  ClonkitState& k = gClonkit;
  w.playLeft = 0;
  const uint32_t phase = gClonkitScreen;
  if (phase == 0) {
    if (RunClonkitLevelSelect(w, 0) == 0) {
      gClonkitScreen = 2;
      gKeyReleased = 0;
      w.SaveOrLoadLevelState(1, 0);
      StartRandomTransition();
    }
  } else if (phase == 1) {
    gPadPointerActive = 0;
    // The backdrop first: a frame without a level to play still shows it.
    DrawBackdrop(nullptr);
    w.StepPlayScreen();
    // Esc pauses: the picture shrinks into the menu.
    if (gClonkitScreen == 1 && k.noLevel == 0 && ((gKeyState[kDikEsc] && gKeyReleased) || gPadEscape)) {
      PauseStopwatch(0);
      gClonkitScreen = 2;
      gKeyReleased = 0;
      gEscReady = 0;
      ShowClonkitSplits(w, 2, 0);
      RunClonkitMenu(w, 1);
      gPadEscape = 0;
    }
  } else {
    gPadPointerActive = 1;
    const int answer = RunClonkitMenu(w, 1);
    if ((answer >= 0 && gMouseButtons[0] && gClickReady) || gClonkitForceResult == 1) {
      if (gClonkitForceResult != 1) NoteClonkitMenuPress(answer);
      gClonkitForceResult = 0;
      gClickReady = 0;
      Act(w, answer);
    }
    // Esc resumes, unless a finished level's results are showing.
    if (gArena.screenState == ScreenClonkit && gClonkitScreen == 2 && k.clonkitLevelState != 2 &&
        ((gKeyState[kDikEsc] && gKeyReleased) || gPadEscape)) {
      gKeyReleased = 0;
      gEscReady = 0;
      gPadEscape = 0;
      Resume(w);
    }
  }
  if (gArena.screenState != ScreenClonkit) return;

  // A game without a level it could load goes back at once.
  if (k.noLevel == 1) {
    Leave(w, gClonkitScreen);
    return;
  }
  // F2 leaves from any sub-screen.
  if ((gKeyState[kDikF2] && gKeyReleased && k.clonkitLevelState != 2) || gInputAction == 2) {
    gInputAction = -1;
    gKeyReleased = 0;
    Leave(w, gClonkitScreen);
    return;
  }
  if (k.clonkitLevelState == 2) return;
  // R repaints the standing bricks; Ctrl+R starts the level again, in a
  // tournament only at its very start.
  const bool ctrl = IsCtrlDown() != 0;
  if (gKeyState[kDikR] && gKeyReleased && !ctrl) {
    gKeyReleased = 0;
    gArena.StampObjectList(k.brickLevel);
  } else if ((gKeyState[kDikR] && gKeyReleased && ctrl) || gInputAction == 320) {
    gInputAction = 0;
    gKeyReleased = 0;
    if (!Tournament() || ReadStopwatchMinutes(0) < kReloadWindow) {
      w.LoadClonkitLevel(1);
      if (gClonkitScreen == 2) PauseStopwatch(0);
    }
  }
}
