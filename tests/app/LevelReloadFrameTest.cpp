// The level loaded again when a start changes the arena's height, through
// whole frames of the program: after a 48-row game whose camera went down,
// F1 (the ultimate challenge, on the 28-row arena) and "play", the first
// frame's background is the one a fresh 28-row start shows, not the tall
// level's pictures where the camera left them over a black band.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "scenery/LevelScenery.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKey;
using testsupport::MouseTo;
using testsupport::kNoButton;
using testsupport::kLeftButton;

// The frame clock the test moves: every frame of the test lasts 1/30 s,
// so that the game moves as it does at its reference rate, however fast
// the frames run here.
int64_t gFakeNow = 0;
int64_t FakeCounter() { return gFakeNow; }
void Frame() {
  gFakeNow += plat::kPerformanceFrequency / 30;
  RunFrame();
}

constexpr uint8_t kF1 = 0x3B;
constexpr int kSkyLevel = 1;  // the first built-in level: the dusk sky

uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

class LevelReloadFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = 780, .pointerY = 300}));
    gFrontEnd.inGameMenuOpen = 0;
    savedWait_ = gWaitSource;
    gWaitSource = &NoWait;  // frames as fast as they run
    savedCounter_ = gCounterSource;
    gFakeNow = gCounterSource();
    gCounterSource = &FakeCounter;
    keptLevel_ = gLevelNumber;
    // The sky level, held still (no drifting sky, no moving strip, no
    // blinking lights), so that two pictures of it compare pixel for pixel.
    LevelScenery& l = gLevelScenery;
    keptSpeeds_[0] = l.skySpeed;
    keptSpeeds_[1] = l.floorScrollSpeed;
    keptSpeeds_[2] = l.spriteAnimSpeed;
    l.skySpeed = 0;
    l.floorScrollSpeed = 0;
    l.spriteAnimSpeed = 1000000;
    gLevelNumber = kSkyLevel;
    l.FreeLevel(0, -1);
    l.levelKind = gLevelKinds[kSkyLevel];
    l.LoadLevel(-1, 0, -1, nullptr);
    background_ = std::make_unique<Surface>(800, 600);
  }
  void TearDown() override {
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    gLevelNumber = keptLevel_;
    gLevelScenery.skySpeed = keptSpeeds_[0];
    gLevelScenery.floorScrollSpeed = keptSpeeds_[1];
    gLevelScenery.spriteAnimSpeed = keptSpeeds_[2];
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // F1 in play: the post-game screen with the ultimate challenge started.
  static void PressF1() {
    HoldKey(0);
    Frame();
    HoldKey(kF1);
    Frame();
    HoldKey(0);
    ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
  }
  // "play" on the post-game screen, then the first frame of play.
  static void ClickPlayAndRunTheFirstFrame() {
    MouseTo(360, 364, kNoButton);
    Frame();
    MouseTo(360, 364, kLeftButton);
    Frame();
    MouseTo(780, 300, kNoButton);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    Frame();
  }
  // The level's picture behind the arena as the frame left it.
  std::vector<uint16_t> Background() {
    background_->Fill(0, nullptr);
    gLevelScenery.Render(0, background_.get());
    return std::vector<uint16_t>(background_->Pixels(), background_->Pixels() + 800 * 600);
  }

  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
  int32_t keptLevel_ = 0;
  int32_t keptSpeeds_[3] = {};
  std::unique_ptr<Surface> background_;
};

TEST_F(LevelReloadFrameTest, AfterAScrolledTallGameF1PlayShowsTheFreshShortArenasBackground) {
  // A fresh 28-row start: F1 from the game the start-up left, then "play".
  gArena.screenState = ScreenTumblixPlay;
  for (int i = 0; i < 3; ++i) Frame();
  PressF1();
  ClickPlayAndRunTheFirstFrame();
  ASSERT_EQ(gArena.rows, 28);
  const std::vector<uint16_t> fresh = Background();
  screenshot::Shoot("level-reload-fresh");

  // "chaos" on the 48-row arena, played until the camera has gone down.
  gGameWorld.SelectGameType(7, 0);
  gArena.screenState = ScreenTumblixPlay;
  ASSERT_EQ(gArena.rows, 48);
  for (int f = 0; f < 4000 && gArena.view[1] < 6; ++f) Frame();
  ASSERT_GE(gArena.view[1], 6) << "the camera never went down";
  const std::vector<uint16_t> scrolled = Background();
  EXPECT_NE(scrolled, fresh);

  // F1, "play": the first frame of the 28-row game.
  PressF1();
  ClickPlayAndRunTheFirstFrame();
  ASSERT_EQ(gArena.rows, 28);
  const std::vector<uint16_t> after = Background();
  screenshot::Shoot("level-reload-after");
  int differing = 0;
  for (size_t i = 0; i < after.size(); ++i) differing += after[i] != fresh[i];
  EXPECT_EQ(differing, 0);
  // No black band along the bottom of the picture.
  int black = 0;
  for (int x = 0; x < 800; ++x) black += after[599 * 800 + x] == 0;
  EXPECT_LT(black, 400);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
