// The card-games chooser through whole frames: the picks of the card-game
// list with the game and table frame each chooses, "play" without a pick,
// the pages of Cardforge games and a rescan that shrinks the library under
// the page shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tablegames/CardforgeSelect.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::MoveTo;

class CardChooserFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .unitSpeed = true}));
    gCardforgePage = -1;
    gCardChooserReset = 1;
    gRebuildCardPreview = 1;
    gArena.screenState = ScreenCardGames;
    MoveTo(790, 590);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    gCardforgeGameCount = 0;
    gCardforgePage = -1;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Click(int x, int y) {
    testsupport::ClickEventAt(x, y, 1);
    MoveTo(790, 590);
  }
  static void PickEntry(int k) { Click(60, 30 + 55 * k); }
  static void Next() { Click(220, 578); }
  static void Previous() { Click(40, 578); }
  // One library folder holding the games, as the start-up scan lays it out.
  static void SetLibrary(int games) {
    gCardforgeGameCount = games;
    gCardforgeFolderCount = games > 0 ? 1 : 0;
    gCardforgeLibrary[0].count = games;
    for (int g = 0; g < games; ++g) {
      std::snprintf(gCardforgeGameNames[g], 64, "forge game %d", g);
      std::snprintf(gCardforgeLibrary[0].gamePaths[g], 64, "cardforge/forge/game %d.cgm", g);
    }
  }
};

// Each card game of the list: the game it chooses and whether it lays out
// the escape-menu frame.
TEST_F(CardChooserFrameTest, EachPickChoosesItsGame) {
  struct Case {
    int k;
    uint32_t screen;
  } cases[] = {
      {0, ScreenSpades},      {1, ScreenBlackjack},    {2, ScreenGinRummy}, {3, ScreenPlexornPoker},
      {4, ScreenGolf},        {5, ScreenCalculation},  {6, ScreenBlackHole}, {7, ScreenPyramid},
      {8, ScreenSolitary},    {9, ScreenAcesHigh},
  };
  for (const Case& c : cases) {
    PickEntry(c.k);
    EXPECT_EQ(gMenuScreens.cardGameChoice, static_cast<int32_t>(c.screen)) << c.k;
    EXPECT_EQ(gCardChooserSelection, c.k);
  }
}

// "play" without any pick starts spades.
TEST_F(CardChooserFrameTest, PlayWithoutAPickStartsSpades) {
  Click(395 + 30, 400 + 15);
  EXPECT_EQ(gArena.screenState, ScreenSpades);
}

// 25 Cardforge games: three pages, the last with five entries; "next" stops
// there, "previous" from the first page goes back to the card games. A
// click on a game of a page picks it for the Cardforge player.
TEST_F(CardChooserFrameTest, CardforgePagesHoldTheLibrary) {
  SetLibrary(25);
  for (int page : {0, 1, 2, 2}) {
    Next();
    EXPECT_EQ(gCardforgePage, page);
  }
  gCardforgeSelectedGame = 0;
  PickEntry(4);
  EXPECT_EQ(gCardforgeSelectedGame, 24);
  EXPECT_EQ(gMenuScreens.cardGameChoice, static_cast<int32_t>(ScreenCardforgePlay));
  EXPECT_EQ(gCardChooserSelection, 4);
  gCardforgeSelectedGame = 0;
  PickEntry(5);  // no sixth game on the last page
  EXPECT_EQ(gCardforgeSelectedGame, 0);
  for (int page : {1, 0, -1, -1}) {
    Previous();
    EXPECT_EQ(gCardforgePage, page);
  }
}

// An empty library: "next" never leaves the card games.
TEST_F(CardChooserFrameTest, AnEmptyLibraryKeepsTheCardGames) {
  SetLibrary(0);
  Next();
  EXPECT_EQ(gCardforgePage, -1);
}

// A rescan that shrinks the library brings the page and the selection back
// within the games there are.
TEST_F(CardChooserFrameTest, ARescanThatShrinksTheLibraryKeepsThePageWithin) {
  struct Case {
    int games;
    int page, selection;
  } cases[] = {{13, 1, 0}, {3, 0, 0}, {0, -1, 0}, {25, 2, 4}};
  for (const Case& c : cases) {
    SetLibrary(25);
    gCardforgePage = 2;
    gCardChooserSelection = 4;
    SetLibrary(c.games);
    RunFrame();
    EXPECT_EQ(gCardforgePage, c.page) << c.games;
    EXPECT_EQ(gCardChooserSelection, c.selection) << c.games;
    EXPECT_EQ(gArena.screenState, ScreenCardGames);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
