// The post-game score screen (state 28) through whole frames of the
// program: the table excerpt of the game type played, "play", "demo", the
// list switch and the chooser list's paging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AfterGameScreens.h"
#include "app/EndOfGameMenu.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "scores/ListTileStrip.h"
#include "scores/PostGameScreen.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

using testsupport::HoldKeys;

constexpr uint8_t kEsc = 0x01;

struct Point {
  int x, y;
};
constexpr Point kPlay{360, 364}, kDemo{470, 360}, kToggle{600, 360}, kPageUp{290, 556}, kAway{780, 300};

class PostGameScreenTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: the font and the arrows.
    testsupport::LinkGeneratedArt(true);
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = kAway.x, .pointerY = kAway.y}));
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(1), 1);
    RunFrame();
    gChooserShowsChallenges = 0;
    gPostGameList = PostGameList{};
    gArena.screenState = ScreenPostGameScores;
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gChooserShowsChallenges = 0;
    gPostGameList = PostGameList{};
    ResetListTileStrip();
    gAfterGameToScores = 0;
    gSummaryFirstFrame = 1;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Mouse(Point p, bool left) { testsupport::MouseTo(p.x, p.y, testsupport::Left(left)); }
  // The pointer moves there, then the left button goes down for a frame.
  static void Click(Point p) {
    Mouse(p, false);
    RunFrame();
    Mouse(p, true);
    RunFrame();
    Mouse(kAway, false);
  }
  // Two frames with the pointer away: nothing is lit any more.
  static void Settle() {
    Mouse(kAway, false);
    RunFrame();
    RunFrame();
  }
};

// One entry in the table: it shows on row 1, "none" on rows 2, 3 and 10.
TEST_F(PostGameScreenTest, ASingleEntryShowsOnRowOneAndNoneBelow) {
  const int t = static_cast<int>(gFrontEnd.selectedGameType);
  for (int r = 0; r < 10; ++r) gFrontEnd.scoreTables[t * 10 + r] = HighScoreEntry{};
  HighScoreEntry& top = gFrontEnd.scoreTables[t * 10];
  std::strcpy(top.name, "Ada");
  top.stats.totalScore = 4321;
  top.stats.totalLines = 12;
  RunFrame();
  BitmapFont& f = gFrontEnd.font;
  EXPECT_TRUE(GlyphsShown([&] { f.DrawText("Ada", 375, 410, 25, 1, 1, 0); }));
  EXPECT_TRUE(GlyphsShown([&] { f.DrawNumber(4321, 670, 410, 22, 1); }));
  for (int y : {440, 470, 520}) {
    EXPECT_TRUE(GlyphsShown([&] { f.DrawText("none", 375, y, 25, 1, 1, 0); })) << y;
  }
  EXPECT_FALSE(GlyphsShown([&] { f.DrawText("none", 375, 410, 25, 1, 1, 0); }));
}

// The list switch reads "chalenges" over the game types and "game types"
// over the challenges; a page up from challenge 40 stops at 36.
TEST_F(PostGameScreenTest, TheToggleAndAChallengePageUp) {
  BitmapFont& f = gFrontEnd.font;
  RunFrame();
  EXPECT_TRUE(GlyphsShown([&] { f.DrawText("chalenges", 580, 350, 30, 1, 1, 0); }));
  Click(kToggle);
  EXPECT_EQ(gChooserShowsChallenges, 1u);
  Settle();
  EXPECT_EQ(gPostGameList.top, 36);
  EXPECT_TRUE(GlyphsShown([&] { f.DrawText("game types", 580, 350, 30, 1, 1, 0); }));
  gPostGameList.top = 40;
  Click(kPageUp);
  EXPECT_EQ(gPostGameList.pageTarget, 36);
  for (int i = 0; i < 2000 && gPostGameList.paging; ++i) RunFrame();
  EXPECT_EQ(gPostGameList.top, 36);
  EXPECT_EQ(gPostGameList.paging, 0u);
}

// "play" goes back to play, or to the end-of-game screen when the game type
// has no players in play (word 13 = 0).
TEST_F(PostGameScreenTest, PlayLeadsToPlayOrToTheEndOfGame) {
  const struct {
    int32_t word13;
    uint32_t screen;
  } kCases[] = {{4, ScreenTumblixPlay}, {0, ScreenGameOver}};
  for (const auto& c : kCases) {
    gArena.screenState = ScreenPostGameScores;
    gArena.settings->shapeCount = c.word13;
    Settle();
    Click(kPlay);
    EXPECT_EQ(gArena.screenState, c.screen) << c.word13;
    EXPECT_EQ(gPostGameList.firstVisit, 1u);
  }
}

// "demo" shows the demo (25); a key there leads back to this screen.
TEST_F(PostGameScreenTest, DemoAndBack) {
  Click(kDemo);
  EXPECT_EQ(gArena.screenState, ScreenGameSummary);
  EXPECT_EQ(gAfterGameToScores, 1u);
  RunFrame();
  HoldKeys({kEsc});
  RunFrame();
  HoldKeys({});
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
}

// The panels on the front end's panel texture, as the browser draws them,
// and the list over the browser's tile strip: a first visit puts the strip
// back, and it moves with the list while the list scrolls. "play" lies
// clear of the list: a press on it picks no row.
TEST_F(PostGameScreenTest, ThePanelsAndTheListsTileStrip) {
  gListTiles.offset = 33;
  gPostGameList.firstVisit = 1;
  Settle();
  EXPECT_EQ(gListTiles.offset, 0);
  EXPECT_EQ(gPostGameList.firstVisit, 0u);
  // The right panel and the list's strip are the panel texture, not a flat
  // fill: many colours in each.
  auto colours = [](int x0, int y0, int x1, int y1) {
    std::vector<uint16_t> seen;
    for (int y = y0; y < y1; y += 3)
      for (int x = x0; x < x1; x += 3) seen.push_back(gBackBuffer->Row(y)[x]);
    std::sort(seen.begin(), seen.end());
    return std::unique(seen.begin(), seen.end()) - seen.begin();
  };
  EXPECT_GT(colours(300, 560, 700, 598), 8);  // under the table, beside "exit"
  EXPECT_GT(colours(2, 62, 10, 598), 8);      // the strip left of the list's boxes
  screenshot::Shoot("post-game-scores");

  // Held on the list's down arrow: the list and the strip move together.
  gPostGameList.top = 5;
  const int top = gPostGameList.top, strip = gListTiles.offset;
  Mouse({285, 50}, false);
  RunFrame();
  Mouse({285, 50}, true);
  for (int i = 0; i < 6; ++i) RunFrame();
  const int moved = (gPostGameList.top - top) * 60 - static_cast<int>(gPostGameList.offset);
  EXPECT_GT(moved, 0);
  EXPECT_EQ(strip - gListTiles.offset, moved);
  Settle();

  // A press on "play": no row is picked, and "play" acts.
  gPostGameList.top = 0;
  gMenuScreens.chooserSelection = 1;
  const int32_t selection = gMenuScreens.chooserSelection;
  Click(kPlay);
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  EXPECT_EQ(gMenuScreens.chooserSelection, selection);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
