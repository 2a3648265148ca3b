// The high scores and statistics browser through whole frames of the
// program: its arrows page the list, its bookmarks jump into it, an item
// click chooses the table shown, the link opens a game type's detailed view
// and "exit" goes back to the main menu; which entries it shows, and the
// headings of the table screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/ControlWatch.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/GameModeRankings.h"
#include "scores/ListTileStrip.h"
#include "scores/ModeRankings.h"
#include "scores/ScoreTables.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::MoveTo;

class ScoreBrowserTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
    gBrowser = BrowserState{};
    gArena.screenState = ScreenHighScores;
    RunFrame();
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gBrowser = BrowserState{};
    ResetListTileStrip();
    gFrontEnd.font.FreeTextImages();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // A left click at (x, y): a frame with the button down, then one with it up.
  static void ClickAt(int x, int y) {
    MoveTo(x, y);
    const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
    plat::InjectMouse(0, 0, 0, down);
    RunFrame();
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
  }
  // A click on a paging arrow, then frames until the list has come to rest.
  static void Page(int y) {
    ClickAt(285, y);
    for (int i = 0; i < 200 && gBrowser.paging; ++i) RunFrame();
    ASSERT_EQ(gBrowser.paging, 0u);
  }
};

TEST_F(ScoreBrowserTest, PagingMovesNineItemsWithinTheList) {
  struct Case {
    int top;
    int arrowY;  // 570 pages down, 550 up
    int after;
  };
  const Case cases[] = {{0, 570, 9}, {60, 570, 66}, {66, 570, 66}, {5, 550, 0}, {20, 550, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << " at " << c.arrowY);
    gBrowser.listTop = c.top;
    Page(c.arrowY);
    EXPECT_EQ(gBrowser.listTop, c.after);
    EXPECT_EQ(gBrowser.offset, 0.0f);
    EXPECT_EQ(gArena.screenState, ScreenHighScores);
  }
}

TEST_F(ScoreBrowserTest, BookmarksItemsTheLinkAndExit) {
  struct Case {
    const char* name;
    int x, y;
    int top, selected;
  };
  const Case cases[] = {
      {"--veloxa", 350, 500, 56, 56},
      {"--spindrel", 350, 525, 66, 66},
      {"--tumblix challenges", 350, 475, 34, 34},
      {"the third box of the list", 60, 140, 34, 36},
      {"--tumblix game types", 350, 450, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(c.x, c.y);
    EXPECT_EQ(gBrowser.listTop, c.top);
    EXPECT_EQ(gBrowser.selected, c.selected);
  }

  // The detailed view of a game type, not of a track.
  gBrowser.selected = 60;
  ClickAt(400, 55);
  EXPECT_EQ(gArena.screenState, ScreenHighScores);
  gBrowser.selected = 12;
  ClickAt(400, 55);
  EXPECT_EQ(gArena.screenState, ScreenRankingEntry);
  EXPECT_EQ(gFrontEnd.tableReturnScreen, ScreenHighScores);
  EXPECT_EQ(gFrontEnd.selectedGameType, 12u);

  // "exit" goes back to the main menu; the next visit starts at the top.
  gArena.screenState = ScreenHighScores;
  gBrowser.listTop = 20;
  ClickAt(740, 575);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gBrowser.firstVisit, 1u);
}

// The four bookmarks are written at their size, 22, each whole within the
// picture.
TEST_F(ScoreBrowserTest, TheBookmarksAreWrittenAtSize22) {
  ControlWatch watch;
  RunFrame();
  const char* const marks[4] = {"--tumblix game types", "--tumblix challenges", "--veloxa", "--spindrel"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(marks[i]);
    const Rect atSize22 = FontTextBox(gFrontEnd.font, marks[i], 330, 440 + 25 * i, 22);
    bool found = false;
    for (const PlacedControl& c : watch.Controls()) {
      if (c.name != marks[i]) continue;
      found = true;
      EXPECT_EQ(c.box, atSize22);
      EXPECT_LE(c.box.right, 800);
    }
    EXPECT_TRUE(found);
  }
}

// The detailed view: the browser is drawn behind the game-mode table but
// does not react, the armed name entry inserts nothing, and Esc (or the
// controller's Esc) goes back to the browser where it was left.
TEST_F(ScoreBrowserTest, TheDetailedViewShowsTheRankingsAndEscReturns) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "controller Esc" : "Esc key");
    gBrowser.listTop = 20;
    gBrowser.selected = 24;
    ClickAt(400, 55);
    ASSERT_EQ(gArena.screenState, ScreenRankingEntry);
    RankingEntry* table = const_cast<RankingEntry*>(RankingViewTable(1, 0, 0));
    ASSERT_NE(table, nullptr);
    std::strcpy(table[0].name, "keep");
    gArena.gameMode = 1;
    gArena.settings->scrollingMode = 0;
    gRankingNameArmed = 1;
    ClickAt(350, 500);  // the "--veloxa" bookmark: inert here
    for (int i = 0; i < 5; ++i) RunFrame();
    EXPECT_EQ(gArena.screenState, ScreenRankingEntry);
    EXPECT_EQ(gBrowser.listTop, 20);
    EXPECT_STREQ(table[0].name, "keep");
    if (!pad) screenshot::Shoot("detailed-view");
    EXPECT_EQ(gRankingNameTyping, 0u);

    uint8_t keys[256] = {};
    if (pad) {
      gPadEscape = 1;
      RunFrame();
    } else {
      keys[0x01] = 0x80;
      plat::InjectKeys(keys);
      RunFrame();
      keys[0x01] = 0;
      plat::InjectKeys(keys);
    }
    RunFrame();
    EXPECT_EQ(gArena.screenState, ScreenHighScores);
    EXPECT_EQ(gBrowser.listTop, 20);
    EXPECT_EQ(gBrowser.selected, 24);
    EXPECT_EQ(gPadEscape, 0u);
    gRankingNameArmed = 0;
  }
}

// The detailed view shows the game mode's table as it stands: no row is
// being named there, so an empty first row reads "None" in its one name box
// and no row shows the name entry's "Congrats" prompt over it.
TEST_F(ScoreBrowserTest, TheDetailedViewNamesNoRow) {
  gBrowser.listTop = 20;
  gBrowser.selected = 24;
  ClickAt(400, 55);
  ASSERT_EQ(gArena.screenState, ScreenRankingEntry);
  gArena.gameMode = 1;
  gArena.settings->scrollingMode = 0;
  RankingEntry* table = const_cast<RankingEntry*>(RankingViewTable(1, 0, 0));
  ASSERT_NE(table, nullptr);
  table[0].name[0] = 0;
  std::strcpy(table[1].name, "keep");
  MoveTo(5, 595);
  PressRecord record;
  RunFrame();
  std::vector<std::string> row1;
  for (const PressNote& n : record.Offered()) {
    EXPECT_NE(n.name.rfind("Congrats", 0), 0u) << n.name;
    if (n.panel.empty() && n.box == plat::Rect{70, 80, 520, 120}) row1.push_back(n.name);
  }
  EXPECT_EQ(row1, std::vector<std::string>{"None"});
  table[1].name[0] = 0;
}

// A link lights under the pointer only where it takes a press: on the
// browser "exit" under the pointer is drawn lit (not as at rest), under the
// detailed view (where the browser takes no press) as at rest.
TEST_F(ScoreBrowserTest, ALinkLightsOnlyWhereItActs) {
  BitmapFont& f = gFrontEnd.font;
  // At its size in its room, 80 pixels.
  const int size = f.FitText("exit", 30, 1, 80, nullptr);
  for (const uint32_t screen : {ScreenHighScores, ScreenRankingEntry}) {
    SCOPED_TRACE(screen);
    gArena.screenState = screen;
    MoveTo(730, 575);
    MoveTo(730, 575);
    ASSERT_EQ(gArena.screenState, screen);
    // The browser's own drawing, without the table or the pointer over it.
    gMenuScreens.ShowHighScoresAndStats();
    EXPECT_EQ(GlyphsShown([&] { f.DrawText("exit", 705, 560, size, 1, 1, 0); }), screen == ScreenRankingEntry);
  }
  MoveTo(5, 595);
  gArena.screenState = ScreenHighScores;
}

TEST(ScoreBrowserTablesTest, EachItemShowsItsTableUpToTheFirstEmptyRow) {
  auto fe = std::make_unique<FrontEnd>();
  struct Where {
    int item;
    BrowserKind kind;
    const HighScoreEntry* entries;
  };
  const Where where[] = {
      {0, BrowserKind::GameType, fe->scoreTables},
      {55, BrowserKind::GameType, fe->scoreTables + 550},
      {56, BrowserKind::Track, fe->racingScoreTables},
      {60, BrowserKind::Track, fe->racingScoreTables + 40},  // track 4, "breakout race"
      {66, BrowserKind::Mini, fe->miniScoreTables},
      {71, BrowserKind::Mini, fe->miniScoreTables + 50},
      {72, BrowserKind::None, nullptr},
  };
  for (const Where& w : where) {
    const BrowserTable t = BrowserTableOf(*fe, w.item);
    EXPECT_EQ(t.kind, w.kind) << w.item;
    EXPECT_EQ(t.entries, w.entries) << w.item;
  }
  EXPECT_STREQ(RacingTableTitle(4), "breakout race");

  struct Case {
    const char* name;
    int item;
    std::vector<float> keys;
    int filled;
  };
  const Case cases[] = {
      {"a third entry scoring 5 ends the table", 3, {100, 50, 5, 100, 90}, 2},
      {"a score of 10 is shown", 3, {100, 10}, 2},
      {"a full table", 3, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 10},
      {"an empty table", 3, {}, 0},
      {"a time under 0.15 ends a track", 57, {1.0f, 0.1f, 2.0f}, 1},
      {"a time of 0.15 is shown", 57, {1.0f, 0.15f}, 2},
      {"spindrel scores", 67, {30, 20, 9}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe = std::make_unique<FrontEnd>();
    const BrowserTable t = BrowserTableOf(*fe, c.item);
    auto* entries = const_cast<HighScoreEntry*>(t.entries);
    for (size_t k = 0; k < c.keys.size(); ++k) {
      if (t.kind == BrowserKind::Track) {
        entries[k].stats.landingSeconds = c.keys[k];
      } else {
        entries[k].stats.totalScore = static_cast<int32_t>(c.keys[k]);
      }
    }
    EXPECT_EQ(BrowserFilledRows(t), c.filled);
  }
}

TEST_F(ScoreBrowserTest, TableHeadingsNameTheColumnsAndTheTable) {
  struct Case {
    int mode;
    uint32_t official;
    int table;
    bool title;
  };
  const Case cases[] = {
      {0, 1, 57, true}, {0, 0, 57, true}, {0, 1, 58, false}, {1, 1, 43, true},
      {1, 1, 44, false}, {2, 1, 5, true}, {2, 0, 5, true},  {2, 1, 6, false},
  };
  const uint32_t official = gFrontEnd.officialRules;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " table " << c.table << " rules " << c.official);
    gFrontEnd.font.FreeTextImages();
    gFrontEnd.officialRules = c.official;
    gFrontEnd.selectedGameType = static_cast<uint32_t>(c.table);
    gFrontEnd.racingTableIndex = c.table;
    gFrontEnd.miniTableIndex = static_cast<uint32_t>(c.table);
    gFrontEnd.DrawTableHeadings(c.mode);
    // The three column headings under either rules, Spindrel's too.
    for (int slot = 10; slot <= 12; ++slot) EXPECT_TRUE(gFrontEnd.font.imageUsed[slot]) << slot;
    EXPECT_EQ(gFrontEnd.font.imageUsed[13] != 0, c.title);
  }
  gFrontEnd.officialRules = official;
  EXPECT_STREQ(GameTypeTableTitle(57), "blizzard");
  EXPECT_EQ(GameTypeTableTitle(58), nullptr);
}

TEST_F(ScoreBrowserTest, AFilledTableShowsItsEntries) {
  const struct {
    const char* name;
    int32_t score, lines;
  } entries[] = {{"mira", 48210, 131}, {"tobias k", 31775, 96}, {"ann", 30100, 92}, {"wren", 9, 1}};
  for (int k = 0; k < 4; ++k) {
    HighScoreEntry& e = gFrontEnd.scoreTables[7 * kTableRows + k];
    std::strcpy(e.name, entries[k].name);
    e.stats.totalScore = entries[k].score;
    e.stats.totalLines = entries[k].lines;
  }
  ClickAt(60, 440);  // "chaos", the eighth item of the list
  ASSERT_EQ(gBrowser.selected, 7);
  EXPECT_EQ(BrowserFilledRows(BrowserTableOf(gFrontEnd, 7)), 3);  // the score of 9 and below: "none"
  RunFrame();
  screenshot::Shoot("score-browser");
}

// The tile strip behind the list moves with it: held on the upper down
// arrow the list moves up and the strip with it, pixel for pixel; held on
// the up arrow both come back down. Released, the list drops its part row
// and the strip stays where it went.
TEST_F(ScoreBrowserTest, TheTileStripScrollsWithTheList) {
  gBrowser.listTop = 20;
  ResetListTileStrip();
  const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
  // Pixels the list has moved up since `top` with its part row.
  auto listMoved = [](int top) { return (gBrowser.listTop - top) * 60 - static_cast<int>(gBrowser.offset); };
  struct Case {
    const char* name;
    int arrowY;
  };
  for (const Case& c : {Case{"down arrow", 50}, Case{"up arrow", 30}}) {
    SCOPED_TRACE(c.name);
    MoveTo(285, c.arrowY);
    const int top = gBrowser.listTop;
    const int strip = gListTiles.offset;
    plat::InjectMouse(0, 0, 0, down);
    for (int i = 0; i < 6; ++i) RunFrame();
    const int moved = listMoved(top);
    EXPECT_NE(moved, 0);
    EXPECT_LT(std::abs(moved), 100);
    EXPECT_EQ(strip - gListTiles.offset, moved);
    if (c.arrowY == 50) screenshot::Shoot("score-browser-tile-strip");
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
    EXPECT_EQ(gBrowser.offset, 0.0f);
    EXPECT_EQ(strip - gListTiles.offset, moved);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
