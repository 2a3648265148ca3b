// The quick-game launcher after a real start-up: each category starts its
// game, and a Tumblix quick game always starts a game that plays.
#include <gtest/gtest.h>

#include <cstring>

#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"

namespace {

class QuickGameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    std::memset(gKeyState, 0, sizeof gKeyState);
  }
  void TearDown() override {
    gQuickGameCategory = -1;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // One frame of the launcher for a category, from a game world that has
  // started nothing.
  static void Launch(int category) {
    gGameWorld.gameTypeToStart = -1;
    gArena.challengeActive = 0;
    gCheckersPhase = 0;
    gQuickGameCategory = category;
    gArena.screenState = ScreenQuickGame;
    RunScreenDispatch();
  }
  static bool AnySeatActive() {
    for (PlayerSeat* seat : gGameWorld.seats)
      if (seat && seat->active) return true;
    return false;
  }
};

}  // namespace

TEST_F(QuickGameTest, EachCategoryStartsItsGame) {
  struct Case {
    int category;
    uint32_t state;
    int32_t typeToStart;  // -2: any Tumblix game type, -1: none is chosen here
  } cases[] = {
      {0, ScreenTumblixPlay, -2}, {1, ScreenTumblixPlay, -2}, {5, ScreenTumblixPlay, -2},
      {3, ScreenClonkit, 35},     {8, ScreenClonkit, 35},     {4, ScreenSpindrel, 10001},
      {2, ScreenCheckers, -1},
  };
  for (const Case& c : cases) {
    Launch(c.category);
    EXPECT_EQ(gArena.screenState, c.state) << c.category;
    if (c.typeToStart == -2) {
      EXPECT_GE(gGameWorld.gameTypeToStart, 0) << c.category;
      EXPECT_LE(gGameWorld.gameTypeToStart, 37) << c.category;
    } else if (c.typeToStart >= 0) {
      EXPECT_EQ(gGameWorld.gameTypeToStart, c.typeToStart) << c.category;
    }
  }
  Launch(2);
  EXPECT_EQ(gCheckersPhase, 1u);
}

// Every list entry the launcher may draw names a game that exists: a preset,
// or a challenge with a record. A challenge index without one would start
// nothing and leave the play screen empty.
TEST_F(QuickGameTest, FiveThousandTumblixQuickGamesNeverLeavePlayEmpty) {
  plat::SeedRandom(1);
  int challenges = 0, presets = 0;
  for (int i = 0; i < 5000; ++i) {
    Launch(0);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay) << i;
    ASSERT_GE(gGameWorld.gameTypeToStart, 0) << i;
    ASSERT_LE(gGameWorld.gameTypeToStart, 37) << i;
    ASSERT_TRUE(AnySeatActive()) << i;
    (gArena.challengeActive ? challenges : presets) += 1;
  }
  EXPECT_GT(challenges, 1000);
  EXPECT_GT(presets, 1000);
}
