#include <cstring>

#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/Playback.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

class RunFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    gClickReady = 0;
    gClickHeld = 0;
    gClickRepeatTimer = 0.0f;
    gMouseReleased = 0;
    gKeyReleased = 0;
    gEscReady = 0;
    gUseWindowMouse = 0;
    gWindowed = 0;
    savedSettings = gArena.settings;
    gArena.settings = nullptr;
  }
  void TearDown() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    gArena.settings = savedSettings;  // the arena's own record, for the tests after these
    gOwnMusicEngine = 1;
    ShutdownDirectDraw();
    TempFolderTest::TearDown();
  }
  GameTypeSettings* savedSettings = nullptr;
  // Frames until a held button's click is ready again, at most `limit`.
  static int FramesUntilRepeat(int limit) {
    gClickReady = 0;
    for (int i = 1; i <= limit; ++i) {
      UpdateMouseLatches();
      if (gClickReady) return i;
    }
    return -1;
  }
};

TEST_F(RunFrameTest, HeldButtonRepeatsAfterAFixedTime) {
  struct Case {
    bool shift, right;
    float factor;
    int frames;
  };
  const Case cases[] = {
      {false, false, 1.0f, 60}, {true, false, 1.0f, 3}, {false, true, 1.0f, 3},
      // At twice the reference rate it takes twice the frames: the same time.
      {false, false, 2.0f, 120}, {true, false, 2.0f, 6},
  };
  for (const Case& c : cases) {
    gMouseButtons[0] = 0;
    gMouseButtons[1] = 0;
    UpdateMouseLatches();  // released: armed, timer cleared
    EXPECT_EQ(gClickReady, 1);
    EXPECT_EQ(gMouseReleased, 1u);
    gSpeedFactor = c.factor;
    gMouseButtons[0] = 1;
    gMouseButtons[1] = c.right ? 1 : 0;
    gKeyState[0x2A] = c.shift ? 1 : 0;
    EXPECT_EQ(FramesUntilRepeat(500), c.frames) << c.shift << c.right << c.factor;
  }
}

TEST_F(RunFrameTest, ConsumedClickWaitsForRelease) {
  gMouseButtons[0] = 1;
  gClickHeld = 1;
  EXPECT_EQ(FramesUntilRepeat(300), -1);
  gMouseButtons[0] = 0;
  UpdateMouseLatches();
  EXPECT_EQ(gClickHeld, 0u);
  EXPECT_EQ(gClickReady, 1);
}

TEST_F(RunFrameTest, KeyLatchesAndCtrlM) {
  gKeyState[0x01] = 1;  // Esc held
  UpdateKeyLatches();
  EXPECT_EQ(gEscReady, 0u);
  EXPECT_EQ(gKeyReleased, 0u);
  gKeyState[0x01] = 0;
  gKeyState[0x36] = 1;  // only Shift held: the keyboard latch re-arms
  UpdateKeyLatches();
  EXPECT_EQ(gEscReady, 1u);
  EXPECT_EQ(gKeyReleased, 1u);
  gKeyState[0x36] = 0;
  gKeyState[0x1D] = 1;
  gKeyState[0x32] = 1;
  for (int i = 0; i < 5; ++i) UpdateKeyLatches();  // held for several frames: one step
  EXPECT_EQ(gUseWindowMouse, 1u);
  gKeyState[0x1D] = gKeyState[0x32] = 0;
  UpdateKeyLatches();
  gKeyState[0x9D] = gKeyState[0x32] = 1;
  UpdateKeyLatches();
  EXPECT_EQ(gUseWindowMouse, 2u);
}

TEST_F(RunFrameTest, PointerFollowsTheMouseWithinTheView) {
  gPointerX = 790;
  gPointerY = 5;
  gMouseState.x = 30;
  gMouseState.y = -20;
  UpdatePointer();
  EXPECT_EQ(gPointerX, 800);
  EXPECT_EQ(gPointerY, 0);
  gUseWindowMouse = 1;  // after Ctrl+M: the window's mouse, scaled
  gClientMouseX = 100;
  gClientMouseY = 50;
  gWindowScaleX = 0.5f;
  gWindowScaleY = 1.5f;
  UpdatePointer();
  EXPECT_EQ(gPointerX, 50);
  EXPECT_EQ(gPointerY, 75);
  gWindowScaleX = gWindowScaleY = 1.0f;
}

TEST_F(RunFrameTest, NoticeRunsForItsDurationInFrameUnits) {
  gNoticeDuration = 3.0f;
  gNoticeElapsed = 0.0f;
  gSpeedFactor = 2.0f;
  int frames = 0;
  while (gNoticeDuration > 0.0f && frames < 100) {
    StepNotice();
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // 3.5 > 3 after seven half units
  EXPECT_EQ(gNoticeElapsed, 0.0f);
}

TEST_F(RunFrameTest, MusicOptionActsOnItsEdges) {
  GameTypeSettings settings{};
  gArena.settings = &settings;
  gMusicOptionSeen = 1;
  settings.music = 0;
  UpdateMusicOption();
  EXPECT_EQ(gMusicOptionSeen, 0);
  settings.music = 1;
  UpdateMusicOption();
  EXPECT_EQ(gMusicOptionSeen, 1);
  gArena.settings = nullptr;  // no game type: nothing changes
  UpdateMusicOption();
  EXPECT_EQ(gMusicOptionSeen, 1);
}

TEST_F(RunFrameTest, MusicUpkeepWritesTheStatusOrReadsTheCompanion) {
  gOwnMusicEngine = 1;
  gSongEndTime = 125.0;
  KeepMusicGoing();
  // No song is heard: position and length read -1 seconds.
  EXPECT_STREQ(gTextBuffer, "Time: 00:-1 / 00:-1  | 02:06 | 02:05 Ct: 0");
  gOwnMusicEngine = 0;
  gSongInfo.playEndTime = 42.0;
  gSongInfo.startPosition = 7.0;
  KeepMusicGoing();
  EXPECT_EQ(gSongEndTime, 42.0);
  EXPECT_EQ(gSongStartTime, 7.0);
}

TEST_F(RunFrameTest, OneFrameStepsCountersLatchesAndTheReference) {
  ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
  InitTimers();
  gFrameCounter = 999;
  EXPECT_EQ(RunFrame(), 1);
  EXPECT_EQ(gFrameCounter, 1000u);
  EXPECT_EQ(RunFrame(), 1);
  EXPECT_EQ(gFrameCounter, 0u);  // runs 0..1000
  EXPECT_EQ(gFrameWaitMs, 10u);
  EXPECT_FLOAT_EQ(gBestFps, 30.0f);
  EXPECT_EQ(gClickReady, 1);  // no button down
  EXPECT_EQ(gKeyReleased, 1u);

  GameTypeSettings settings{};
  settings.referenceFrameRate = 50.0f;
  gArena.settings = &settings;
  RunFrame();
  EXPECT_FLOAT_EQ(gBestFps, 50.0f);

  // The controller's exit action opens the popup; it shows from the next frame.
  gInputAction = 330;
  RunFrame();
  EXPECT_EQ(gExitRequested, 1);
  EXPECT_EQ(gInputAction, -1);
  EXPECT_EQ(gKeyReleased, 0u);
  gExitRequested = -1;  // cancelled: the popup closes
  RunFrame();
  EXPECT_EQ(gExitRequested, 0);

  // A transition request starts one at the end of the frame; with "Screen
  // Swipe" on it plays to its end, one step a frame.
  const int32_t* savedSwipe = gScreenSwipe;
  gScreenSwipe = &settings.screenSwipe;
  settings.screenSwipe = 1;
  gTransitionCounter = 0;
  gTransitionRequest = 1;
  RunFrame();
  EXPECT_EQ(gTransitionRequest, 0u);
  EXPECT_EQ(gTransitionActive, 1);
  const int effect = gTransitionEffect;
  settings.screenSwipe = 0;
  RunFrame();
  EXPECT_EQ(gTransitionActive, 1);  // "Screen Swipe" off: started, but no step plays
  EXPECT_EQ(gTransitionCounter, 0);
  settings.screenSwipe = 1;
  // Steps until the counter runs out, by effect (the zoom's follow the
  // speed factor, at least 17).
  const int kSteps[13] = {55, 41, 55, 41, 55, 55, 55, 55, 28, 21, 55, 21, 17};
  int frames = 0;
  while (gTransitionActive && frames < 1000) RunFrame(), ++frames;
  EXPECT_EQ(gTransitionActive, 0);
  if (effect == TransitionZoom) {
    EXPECT_GE(frames, kSteps[effect]);
  } else {
    EXPECT_EQ(frames, kSteps[effect]) << "effect " << effect;
  }
  // Off, a request marks the transition running but starts and plays none.
  settings.screenSwipe = 0;
  gTransitionRequest = 1;
  RunFrame();
  EXPECT_EQ(gTransitionActive, 1);
  EXPECT_EQ(gTransitionCounter, 0);
  gTransitionActive = 0;
  gScreenSwipe = savedSwipe;
}

TEST_F(RunFrameTest, FpsPanelResetsWhenHiddenAndFollowsADrag) {
  FrontEnd& fe = gFrontEnd;
  fe.fpsPanelShown = 0;
  fe.fpsPanelX = 13;
  fe.fpsPanelY = 14;
  fe.DrawFpsPanel();
  EXPECT_EQ(fe.fpsPanelX, 700);
  EXPECT_EQ(fe.fpsPanelY, 25);
  fe.fpsPanelShown = 1;
  gFpsPanelMode = 0;
  gPointerBob.width = gPointerBob.height = 1;
  gPointerBob.x = 740;  // on the grab box's right edge (40 wide): edges count
  gPointerBob.y = 30;
  gPointerX = 740;
  gPointerY = 30;
  gMouseButtons[0] = 0;
  fe.DrawFpsPanel();
  EXPECT_EQ(fe.fpsPanelX, 700);  // no button: no drag
  gMouseButtons[0] = 1;
  fe.DrawFpsPanel();
  EXPECT_EQ(fe.fpsPanelX, 740);
  EXPECT_EQ(fe.fpsPanelY, 30);
  // Carried far in one frame: the held button keeps the panel (the frame
  // tests the pointer where it is now, no longer where it was).
  gPointerBob.x = gPointerX = 0;
  fe.DrawFpsPanel();
  EXPECT_EQ(fe.fpsPanelX, 0);
  EXPECT_EQ(fe.fpsPanelY, 30);
  gMouseButtons[0] = 0;
  fe.DrawFpsPanel();
  gPointerBob.x = gPointerX = 400;  // a press far from the panel: it stays
  gMouseButtons[0] = 1;
  fe.DrawFpsPanel();
  EXPECT_EQ(fe.fpsPanelX, 0);
  gMouseButtons[0] = 0;
  fe.DrawFpsPanel();
  fe.fpsPanelShown = 0;  // hidden again, as the other tests expect it
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
