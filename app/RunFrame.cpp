// One frame of the game: input and its latches, the screen of the current
// state, the overlays, the music, the transition, the flip and the pacing.
#include "app/RunFrame.h"

#include <cstring>

#include "common/ScreenStates.h"

#include "app/HintBubbles.h"
#include "app/Hotkeys.h"
#include "app/ScreenDispatch.h"
#include "app/ScreenPress.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "jukebox/Playback.h"
#include "options/OptionTable.h"
#include "scores/ScoreOverlays.h"
#include "scores/SessionTotals.h"
#include "platform/Window.h"

namespace {

constexpr int kDikB = 0x30, kDikQ = 0x10, kDikY = 0x15;
constexpr int kDikLeftCtrl = 0x1D, kDikRightCtrl = 0x9D;
constexpr int32_t kActionExitPopup = 330;

bool gCursorShown = false;
bool gExitPopupWaitsForRelease = false;

// Windowed, the system cursor shows while the pointer is near or past the
// window's edge and hides again inside.
void UpdateSystemCursor() {
  if (!gWindowed) return;
  const bool inside = gPointerX >= 5 && gPointerX <= 795 && gPointerY >= 5 && gPointerY <= 595;
  if (!inside && !gCursorShown) {
    plat::ShowSystemCursor(true);
    gCursorShown = true;
  } else if (inside && gCursorShown) {
    plat::ShowSystemCursor(false);
    gCursorShown = false;
  }
}

// A retracting frame has items left while one of them still shows.
bool FrameHasItems(const BoxFrames& frames) {
  for (int n = 0; n < frames.itemCount && n < BoxFrames::kItems; ++n) {
    if (frames.items[n] && frames.items[n]->done) return true;
  }
  return false;
}

void RunExitPopup() {
  if (gExitRequested == 1) {
    // Every frame of the popup is ready for a click, but only for a press
    // made after it opened: a button held since before cannot confirm the exit.
    if (!gMouseButtons[0]) gExitPopupWaitsForRelease = false;
    gClickReady = gExitPopupWaitsForRelease ? 0 : 1;
    const int answer = gFrontEnd.DrawExitQuorvelButton();
    // The pointer over the popup, centred where the mouse is.
    gPointerSprite.x = gPointerX - gPadPointerSize / 2;
    gPointerSprite.y = gPointerY - gPadPointerSize / 2;
    gFrontEnd.RunControllerPointer(0);
    if (answer == 0 || gKeyState[kDikY]) {
      plat::PostMessage(plat::MsgType::Destroy);
    } else if (answer == 2) {
      gExitRequested = -1;
    }
  } else if (gExitRequested == -1) {
    gFrontEnd.AnimateExitPopupFrame();
    if (!FrameHasItems(gFrontEnd.exitPopupFrame)) gExitRequested = 0;
  }
}

// A click ends the running bubbles.
void EndBubblesOnClick() {
  if (!gMouseButtons[0]) return;
  for (float& t : gHintTimers) {
    if (t >= 15.0f && t < 455.0f) t = 455.0f;
  }
}

// The notice: a panel in the Arena's cycling notice colour, dimmed twice
// with the panel colour, and the text centred over it.
void DrawNotice() {
  if (gNoticeDuration <= 0.0f || !gBackBuffer) return;
  const uint16_t cycle = PackEmitterColor(gArena.noticeColor.colour);
  AnimateColor(&gArena.noticeColor);
  const int x = static_cast<int>(gNoticeX * gUiScale), y = static_cast<int>(gNoticeY * gUiScale);
  const int w = static_cast<int>(gNoticeWidth * gUiScale), h = static_cast<int>(gNoticeHeight * gUiScale);
  const uint16_t panel = static_cast<uint16_t>(gPanelColor);
  gFrontEnd.DrawPanel(x, y, w, h, cycle, cycle, 115, 1);
  gFrontEnd.DrawPanel(x, y, w, h, panel, panel, 55, 1);
  gFrontEnd.DrawPanel(x, y, w, h, panel, panel, 55, 1);
  // Over a bright level the dimmed panel is not dark enough: a band under
  // the letters.
  BandUnderButtonText(gNoticeText, x, y + 1, w, h, gNoticeFontHeight, true, 15, TextButtonColour(0));
  DrawTextButtonCentred(gBackBuffer, gNoticeText, x, y + 1, w, h, gNoticeFontHeight, "Arial", 0, 15, 1,
                        0, 1);
}

// The score overlays over the screen: one player's scoring details (or the
// totals) and the game-mode rankings.
void RunScoreOverlays() {
  if (gFrontEnd.scoringDetailsShown) {
    const int32_t p = gScoringDetailsPlayer;
    if (p >= 0 && p <= 3 && gGameWorld.seats[p]) {
      gFrontEnd.ShowScoringDetails(gGameWorld.seats[p]->scoring, p);
    } else {
      gFrontEnd.ShowScoringDetails(gSessionScoring, 4);
    }
  }
  if (gModeRankingsShown) gFrontEnd.ShowModeRankings();
}

void RunTransitions() {
  if (gTransitionActive && ScreenSwipeOn()) {
    PlayTransition();
    if (gTransitionCounter <= 0) gTransitionActive = 0;
  }
  if (gTransitionRequest) {
    gTransitionRequest = 0;
    gTransitionActive = 1;
    StartTransition(-1);
  }
}

}  // namespace

int RunFrame() {
  // Per-frame flags and the frame counter (0..1000).
  gButtonHover = 0;
  gArenaStepped = 0;
  gJukeboxOverlayBefore = gJukeboxOverlayOnce;
  gJukeboxOverlayOnce = 0;
  const uint32_t previous = gFrameCounter++;
  if (previous > 999) gFrameCounter = 0;

  // The frame clock and the speed factor.
  StartClock();
  UpdateFrameTiming();

  // The system cursor at the window's edge; the minimum frame time.
  UpdateSystemCursor();
  gFrameWaitMs = 10;

  // Controller hot-plug and button events.
  DrainControllerEvents();

  // B held: rebuild the option table.
  if (gKeyState[kDikB]) BuildOptionTable();

  // A black page, filled when the page is next used: a screen that starts
  // with a picture over the whole page never has it filled. Then this
  // frame's keyboard, mouse and joystick.
  if (gBackBuffer) gBackBuffer->FillWhenUsed(0);
  ReadKeyboard();
  ReadMouse();
  ReadJoystick();

  // Controller actions; a press that changed the screen stays used up while
  // it is held. Then the global hotkeys and the in-game quick keys.
  gFrontEnd.MapControllerInput();
  BeginPressWatch();
  HandleGlobalHotkeys();
  gGameWorld.HandleQuickKeys(0);
  WatchScreenChange();

  // Mouse, Esc and keyboard latches; Ctrl+M.
  UpdateMouseLatches();
  UpdateKeyLatches();

  // Requested sound effects and the effect volumes.
  gArena.ProcessSoundRequests();
  gArena.ApplyMasterVolume();

  // The release of the faded music pair; the "Music" option's edges.
  ReleaseFadedSide();
  UpdateMusicOption();

  // The pointer, with the hit box that the screens and overlays of this
  // frame test.
  UpdatePointer();

  // The screen of the current state.
  RunScreenDispatch();

  // The exit popup.
  RunExitPopup();

  // The getting-started tutorial over every screen but the game options.
  if (gFrontEnd.gettingStartedOn == 1 && gArena.screenState != ScreenGameOptions) {
    gFrontEnd.ShowGettingStarted(120);
  }

  // Hint bubbles; a click ends those that are running.
  RunHintBubbles();
  EndBubblesOnClick();

  // The frames-per-second panel.
  gFrontEnd.DrawFpsPanel();

  // The scoring-details and rankings overlays.
  RunScoreOverlays();
  WatchScreenChange();

  // The controller pointer, where the pointer now stands: where the screen
  // has it on, and over a screen that turned it off while a panel worked
  // with it shows over that screen.
  gPadPointerX = gPointerX - gPadPointerSize / 2;
  gPadPointerY = gPointerY - gPadPointerSize / 2;
  if (gPadPointerActive || PointerPanelRan()) {
    gPointerSprite.x = gPadPointerX;
    gPointerSprite.y = gPadPointerY;
    gFrontEnd.RunControllerPointer(0);
  }

  // The reference frame rate of the speed factor, from the game type.
  gBestFps = gArena.settings ? gArena.settings->referenceFrameRate : 30.0f;

  // The full-screen filter, with the playfield or the shapes drawn again
  // unfiltered over it as the game type asks.
  RunScreenFilter();

  // The notice of the hotkeys.
  StepNotice();
  DrawNotice();

  // Music upkeep.
  KeepMusicGoing();

  // Screen transitions.
  RunTransitions();

  // Present and pace: at least gFrameWaitMs since the clock started.
  FlipScreen();
  WaitClock(gFrameWaitMs);

  // Ctrl+Q (or the controller's exit action) opens the exit popup.
  const bool ctrl = gKeyState[kDikLeftCtrl] || gKeyState[kDikRightCtrl];
  if (gInputAction == kActionExitPopup || (gKeyState[kDikQ] && ctrl && gKeyReleased)) {
    gInputAction = -1;
    gFrontEnd.LayoutExitPopupFrame();
    gKeyReleased = 0;
    gExitPopupWaitsForRelease = gMouseButtons[0] != 0;
    gExitRequested = 1;
  }
  return 1;
}
