// Clonkit's screen through whole frames of the program: free play started
// from the main menu's Clonkit panel plays a level, R repaints the bricks,
// Ctrl+R starts the level again, Esc pauses, F2 goes back to the main menu, and a game
// folder without levels goes back at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PressKeys;

constexpr int kEsc = 0x01, kR = 0x13, kLeftCtrl = 0x1D, kF2 = 0x3C;

class ClonkitScreenTest : public TempFolderTest {
 protected:
  void StartWith(bool levels) {
    if (levels) {
      for (int n = 0; n <= 82; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "bo_level%d.bol", n);
        std::filesystem::create_symlink(std::filesystem::path(PEXMORA_RUN_DIR) / name, name);
      }
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.StartClonkitRun();
    ASSERT_EQ(gArena.screenState, ScreenClonkit);
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gTournamentOn = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static std::vector<int32_t> Field() {
    std::vector<int32_t> f;
    for (int r = 0; r < 30; ++r) f.insert(f.end(), gArena.grid[r], gArena.grid[r] + 40);
    return f;
  }
};

TEST_F(ClonkitScreenTest, FreePlayRunsUntilEsc) {
  StartWith(true);
  for (int i = 0; i < 10; ++i) RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  EXPECT_EQ(gArena.rows, 30);
  EXPECT_EQ(gArena.columns, 40);
  EXPECT_EQ(gClonkit.clonkitLevelState, 1);
  EXPECT_FALSE(ClonkitLevelComplete());
  // The ball moves: in some frame, since after a bounce it may pass its
  // first row again.
  const int row = gGameWorld.players[0]->row;
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    RunFrame();
    moved = moved || gGameWorld.players[0]->row != row;
  }
  EXPECT_TRUE(moved);

  // R: the standing bricks take new colours, none is made or removed.
  const std::vector<int32_t> before = Field();
  PressKeys({kR});
  const std::vector<int32_t> after = Field();
  size_t kept = 0, filled = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i] != 0, after[i] != 0);
    filled += before[i] != 0;
    kept += before[i] != 0 && before[i] == after[i];
  }
  EXPECT_LT(kept, filled);

  // Ctrl+R: the same level from the start.
  const int level = gClonkit.clonkitLevel;
  gClonkit.ballsLost = 3;
  PressKeys({kLeftCtrl, kR});
  EXPECT_EQ(gClonkit.clonkitLevel, level);
  EXPECT_EQ(gClonkit.ballsLost, 0);

  // Esc pauses into the Clonkit menu; F2 leaves for the main menu.
  PressKeys({kEsc});
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  EXPECT_EQ(gClonkitScreen, 2u);
  PressKeys({kF2});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

TEST_F(ClonkitScreenTest, WithoutLevelsTheGameGoesBackToTheMainMenu) {
  testing::internal::CaptureStderr();
  StartWith(false);
  RunFrame();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_NE(said.find("No Clonkit level could be loaded."), std::string::npos);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
