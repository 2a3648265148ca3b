// One frame of the game: input and its latches, the screen of the current
// state, the overlays, the music, the transition, the flip and the pacing.
#include "app/RunFrame.h"

#include <cstring>

#include "app/Hotkeys.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "app/TestScreen.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/Playback.h"
#include "options/OptionTable.h"
#include "platform/Window.h"

namespace {

constexpr int kDikB = 0x30, kDikQ = 0x10, kDikY = 0x15;
constexpr int kDikLeftCtrl = 0x1D, kDikRightCtrl = 0x9D;
constexpr int32_t kActionExitPopup = 330;

bool gCursorShown = false;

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

// The chain of screen blocks: until the screens exist, every state shows the
// test screen.
void RunScreenDispatch() { DrawDisplayTestScreen(gFrameCounter); }

void RunExitPopup() {
  if (gExitRequested == 1) {
    gClickReady = 1;
    gFrontEnd.RunControllerPointer(0);
    // Y confirms; the popup's own buttons answer here once it is drawn.
    if (gKeyState[kDikY]) plat::PostMessage(plat::MsgType::Destroy);
  } else if (gExitRequested == -1) {
    gExitRequested = 0;  // the popup's frame has no items left to retract
  }
}

void DrawNotice() {
  if (gNoticeDuration <= 0.0f || !gBackBuffer) return;
  const int x = static_cast<int>(gNoticeX * gUiScale), y = static_cast<int>(gNoticeY * gUiScale);
  const int w = static_cast<int>(gNoticeWidth * gUiScale), h = static_cast<int>(gNoticeHeight * gUiScale);
  FillRectangle(x, y, x + w, y + h, PackColor(5, 7, 10), gBackBuffer);
  FillRectangle(x, y, x + w, y + 1, PackColor(20, 24, 28), gBackBuffer);
  DrawTextFont(gNoticeText, x + 8, y + 8, MakeColorRef(0xF0, 0xF4, 0xFF), gBackBuffer,
               gNoticeFontHeight, "Arial", 1, 1);
}

void RunTransitions() {
  if (gTransitionActive && gArena.settings && gArena.settings->screenSwipe != 0) {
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
  // 1. Per-frame flags and the frame counter (0..1000).
  gButtonHover = 0;
  gArenaStepped = 0;
  gJukeboxOverlayOnce = 0;
  const uint32_t previous = gFrameCounter++;
  if (previous > 999) gFrameCounter = 0;

  // 2. The frame clock and the speed factor.
  StartClock();
  UpdateFrameTiming();

  // 3, 4. The system cursor at the window's edge; the minimum frame time.
  UpdateSystemCursor();
  gFrameWaitMs = 10;

  // 5. Controller hot-plug and button events are drained by the input layer
  // once game controllers are opened.

  // 6. B held: rebuild the option table.
  if (gKeyState[kDikB]) BuildOptionTable();

  // 7, 8. A black page; this frame's keyboard, mouse and joystick.
  FillSurface(gBackBuffer, 0, nullptr);
  ReadKeyboard();
  ReadMouse();
  ReadJoystick();

  // 9. Controller actions, global hotkeys and the in-game quick keys.
  gFrontEnd.MapControllerInput();
  HandleGlobalHotkeys();
  gGameWorld.HandleQuickKeys(0);

  // 10 to 13. Mouse, Esc and keyboard latches; Ctrl+M.
  UpdateMouseLatches();
  UpdateKeyLatches();

  // 14. Requested sound effects and the effect volumes.
  gArena.ProcessSoundRequests();
  gArena.ApplyMasterVolume();

  // 15, 16. Jukebox history; the "Music" option's edges.
  if (gPlayedSongCount >= gHistoryLength) gHistoryReplay = 0;
  UpdateMusicOption();

  // 17. The pointer.
  UpdatePointer();

  // 18. The screen of the current state.
  RunScreenDispatch();

  // 19. The exit popup.
  RunExitPopup();

  // 20, 21. The getting-started panel and the hint bubbles draw here once
  // the front end has them.

  // 22. The frames-per-second panel.
  gFrontEnd.DrawFpsPanel();

  // 23. The scoring-details and rankings overlays draw here once the score
  // screens exist.

  // 24. The controller pointer's hit box and the controller pointer.
  gPadPointerX = gPointerX - gPadPointerSize / 2;
  gPadPointerY = gPointerY - gPadPointerSize / 2;
  if (gPadPointerActive) gFrontEnd.RunControllerPointer(0);

  // 25. The reference frame rate of the speed factor, from the game type.
  gBestFps = gArena.settings ? gArena.settings->referenceFrameRate : 30.0f;

  // 26. The full-screen filter runs here when "Filter" and a filter number
  // are set, once the screen filters exist.

  // 27. The notice of the hotkeys.
  StepNotice();
  DrawNotice();

  // 28. Music upkeep.
  KeepMusicGoing();

  // 29. Screen transitions.
  RunTransitions();

  // 30. Present and pace: at least gFrameWaitMs since the clock started.
  FlipScreen();
  WaitClock(gFrameWaitMs);

  // 31. Ctrl+Q (or the controller's exit action) opens the exit popup.
  const bool ctrl = gKeyState[kDikLeftCtrl] || gKeyState[kDikRightCtrl];
  if (gInputAction == kActionExitPopup || (gKeyState[kDikQ] && ctrl && gKeyReleased)) {
    gInputAction = -1;
    gKeyReleased = 0;
    gExitRequested = 1;
  }
  return 1;
}
