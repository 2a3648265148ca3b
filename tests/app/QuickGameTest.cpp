// The quick-game launcher after a real start-up: each category starts its
// game, and a Tumblix quick game always starts a game that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/AssetScans.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tablegames/CardforgeSelect.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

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

// A quick race is one of the ten races of the first page, as a race or a
// sprint, set up at once; a quick card game is one of the ten card games or
// a game of the Cardforge library, started at once.
TEST_F(QuickGameTest, QuickRacesAndCardGamesStartAPickedGame) {
  plat::SeedRandom(7);
  constexpr int kKinds[10] = {4, 0, 1, 5, 6, 2, 3, 7, 8, 9};
  bool sprint = false, race = false;
  for (int i = 0; i < 200; ++i) {
    gMenuScreens.chooserSelection = -1;
    Launch(6 + i % 2);
    ASSERT_EQ(gArena.screenState, ScreenVeloxa) << i;
    EXPECT_EQ(gGameWorld.gameTypeToStart, 17) << i;
    const int slot = gMenuScreens.chooserSelection;
    ASSERT_TRUE((slot >= 0 && slot <= 9) || (slot >= 11 && slot <= 20)) << slot;
    EXPECT_EQ(gGameWorld.raceTrack, kKinds[slot % 11]) << slot;
    (slot >= 11 ? sprint : race) = true;
  }
  EXPECT_TRUE(sprint && race);

  // A library of one folder of five games.
  gCardforgeGameCount = 5;
  gCardforgeFolderCount = 1;
  gCardforgeLibrary[0].count = 5;
  bool forge = false;
  const uint32_t cardScreens[] = {ScreenSpades, ScreenBlackjack, ScreenGinRummy, ScreenPlexornPoker,
                                  ScreenGolf, ScreenCalculation, ScreenBlackHole, ScreenPyramid,
                                  ScreenSolitary, ScreenAcesHigh, ScreenCardforgePlay};
  for (int i = 0; i < 200; ++i) {
    gArena.screenState = ScreenQuickGame;
    gQuickGameCategory = 9 + i % 2;
    gCardforgeSelectedGame = -1;
    RunScreenDispatch();
    // The card game's own block has run a frame already; it may have ended
    // it only towards a menu.
    const int32_t chosen = gMenuScreens.cardGameChoice;
    EXPECT_NE(std::find(std::begin(cardScreens), std::end(cardScreens), static_cast<uint32_t>(chosen)),
              std::end(cardScreens))
        << chosen;
    if (chosen == static_cast<int32_t>(ScreenCardforgePlay)) {
      forge = true;
      EXPECT_GE(gCardforgeSelectedGame, 0);
      EXPECT_LT(gCardforgeSelectedGame, 5);
    }
    gArena.screenState = ScreenMainMenu;
  }
  gCardforgeGameCount = 0;
  gCardforgeFolderCount = 0;
  gCardforgeLibrary[0].count = 0;
  EXPECT_TRUE(forge);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
