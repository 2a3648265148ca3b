// Screen transitions in whole frames of the program: with "Screen Swipe"
// (word 88) on, F3 over a game closes the old picture away in a shutter, and
// a challenge's stage change plays a random transition to its end; with the
// word off the screen changes at once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameModes.h"
#include "tumblix/Rules.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::HoldKeyForFrame;

constexpr int kF3 = 0x3D;

// Frames until the counter runs out, by effect; the zoom's follow the speed
// factor and take at least 17.
constexpr int kSteps[13] = {55, 41, 55, 41, 55, 55, 55, 55, 28, 21, 55, 21, 17};

std::vector<uint16_t> Row(const Surface* s, int y) { return std::vector<uint16_t>(s->Row(y), s->Row(y) + 800); }

class TransitionReachTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gTransitionJustStarted = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    for (int i = 0; i < 5; ++i) RunFrame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    ASSERT_EQ(gScreenSwipe, &gArena.settings->screenSwipe) << "the start-up points the transitions at word 88";
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gQuickTumblixSeats = 0;
    gTransitionActive = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Meets the goal of stage 10 of the ultimate challenge with no shape in
  // the air, so that the next frame moves on to stage 11, which clears the
  // arena.
  static void ReadyStageEleven() {
    gGameWorld.StartGameMode(3, 0);
    ASSERT_NE(gGameWorld.currentMode, nullptr);
    gGameWorld.currentMode->stage = 10;
    gGameWorld.currentMode->stageStart = 0;
    gModeLines = 10;
    for (Player* p : gGameWorld.players)
      if (p) p->hasShape = 0;
    gPlayPaused = 1;
  }
};

TEST_F(TransitionReachTest, F3OverAGameClosesTheOldPictureAwayInAShutter) {
  gArena.settings->screenSwipe = 1;
  gTransitionCounter = 0;
  HoldKeyForFrame(kF3);
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  EXPECT_EQ(gTransitionActive, 1);
  EXPECT_EQ(gTransitionEffect, TransitionShutterVertical);
  const Surface* old = TransitionSurface(1);
  ASSERT_NE(old, nullptr);
  const std::vector<uint16_t> oldTop = Row(old, 5), oldMiddle = Row(old, 300), oldBottom = Row(old, 549);
  // Rows where the new screen differs from the game under it: the panels at
  // the top and the HUD lock button near the bottom.
  const std::vector<uint16_t> oldPanels = Row(old, 100);
  // The F3 frame still shows the game whole.
  EXPECT_EQ(Row(gBackBuffer, 5), oldTop);
  EXPECT_EQ(Row(gBackBuffer, 300), oldMiddle);
  int frames = 1;
  RunFrame(), ++frames;
  // Bands 15 rows high from the top and the bottom show the new screen.
  EXPECT_NE(Row(gBackBuffer, 5), oldTop);
  EXPECT_EQ(Row(gBackBuffer, 300), oldMiddle);
  EXPECT_EQ(Row(gBackBuffer, 15), Row(old, 15));
  EXPECT_EQ(Row(gBackBuffer, 549), oldBottom);
  while (gTransitionActive && frames < 100) {
    EXPECT_EQ(Row(gBackBuffer, 300), oldMiddle) << "frame " << frames;
    // By the fifth frame the bottom band (60 rows) reaches the HUD lock button.
    if (frames == 5) {
      EXPECT_NE(Row(gBackBuffer, 549), oldBottom);
    }
    RunFrame(), ++frames;
  }
  EXPECT_EQ(frames, 21) << "the shutter closes 15 rows a frame from each edge";
  EXPECT_EQ(gTransitionActive, 0);
  EXPECT_NE(Row(gBackBuffer, 100), oldPanels);
}

TEST_F(TransitionReachTest, WithScreenSwipeOffF3ChangesTheScreenAtOnce) {
  gArena.settings->screenSwipe = 0;
  gTransitionCounter = 0;
  const std::vector<uint16_t> game = Row(gBackBuffer, 100);
  HoldKeyForFrame(kF3);
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  EXPECT_EQ(gTransitionJustStarted, 0);
  EXPECT_NE(Row(gBackBuffer, 100), game);
  const std::vector<uint16_t> shown = Row(gBackBuffer, 300);
  for (int i = 0; i < 5; ++i) {
    RunFrame();
    EXPECT_EQ(gTransitionCounter, 0);
  }
  EXPECT_EQ(Row(gBackBuffer, 300), shown);
}

TEST_F(TransitionReachTest, AChallengeStageChangePlaysATransitionToItsEnd) {
  gArena.settings->screenSwipe = 1;
  gTransitionCounter = 0;
  ReadyStageEleven();
  RunFrame();
  ASSERT_EQ(gGameWorld.currentMode->stage, 11);
  EXPECT_EQ(gTransitionActive, 1);
  const int effect = gTransitionEffect;
  ASSERT_GE(effect, 0);
  ASSERT_LE(effect, 12);
  int frames = 1;
  while (gTransitionActive && frames < 1000) RunFrame(), ++frames;
  EXPECT_EQ(gTransitionActive, 0);
  if (effect == TransitionZoom) {
    EXPECT_GE(frames, kSteps[effect]);
  } else {
    EXPECT_EQ(frames, kSteps[effect]) << "effect " << effect;
  }

  // The same stage change with the word off shows none.
  gArena.settings->screenSwipe = 0;
  ReadyStageEleven();
  RunFrame();
  ASSERT_EQ(gGameWorld.currentMode->stage, 11);
  EXPECT_EQ(gTransitionActive, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
