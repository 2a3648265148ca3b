// The score screens on a started game: a finished game's result qualifies,
// the game-type table grows, the name is typed at its row and confirmed
// into the bank and the statistics file, and the table's buttons switch
// banks, step through the tables, open a row's card and close the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/EndOfGameMenu.h"
#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/NameEntry.h"
#include "scores/ScoreTables.h"
#include "scores/SessionTotals.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kBackspace = 14, kReturn = 28, kSpace = 57;
constexpr int kA = 30, kQ = 16, kW = 17, kOne = 2;
constexpr int kFrameLimit = 3000;

// The scan code of a lower-case letter on the QWERTY rows.
int LetterKey(char c) {
  static const char* const rows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int first[3] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    if (const char* at = std::strchr(rows[r], c)) return first[r] + static_cast<int>(at - rows[r]);
  }
  return 0;
}

std::vector<PlayerStatsRecord> ReadStats(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<PlayerStatsRecord> records(bytes.size() / sizeof(PlayerStatsRecord));
  if (!records.empty()) std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(PlayerStatsRecord));
  return records;
}

class ScoreScreensTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    // A run starts with empty tables; the files of this folder are missing.
    ClearTables();
    ASSERT_EQ(InitGame(0), 1);
    ASSERT_TRUE(std::filesystem::is_directory("hs"));  // made at start-up
    ASSERT_EQ(StartQuickTumblix(4), 1);
    gFrontEnd.inGameMenuOpen = 0;
    Release();
    gClickReady = 0;
    gPointerBob.x = gPointerBob.y = 0;
  }
  void TearDown() override {
    Release();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gFrontEnd.font.FreeTextImages();
    gArena.screenState = ScreenMainMenu;
    gQuickTumblixSeats = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  static void ClearTables() {
    std::memset(gFrontEnd.scoreTables, 0, sizeof gFrontEnd.scoreTables);
    std::memset(gFrontEnd.modifiedScoreTables, 0, sizeof gFrontEnd.modifiedScoreTables);
    std::memset(gFrontEnd.miniScoreTables, 0, sizeof gFrontEnd.miniScoreTables);
    std::memset(gFrontEnd.racingScoreTables, 0, sizeof gFrontEnd.racingScoreTables);
    gFrontEnd.racingEntryState = 0;
    gFrontEnd.racingNewRank = -1;
    gFrontEnd.racingNameDone = 1;
    gMiniNameTyping = NameTyping{};
    gRacingNewNameTyping = NameTyping{};
    std::memset(static_cast<void*>(&gFrontEnd.statsFileBuffers), 0, sizeof gFrontEnd.statsFileBuffers);
    gFrontEnd.scoreEntryState = 0;
    gFrontEnd.highlightRow = -1;
    gFrontEnd.tableMayClose = 0;
    gFrontEnd.tableViewSwitchPending = 0;
    gFrontEnd.statsReloadPending = 1;
    gLastEnteredNameValid = 0;
    gLastEnteredNameLength = 0;
    gGameTypeNameTyping = NameTyping{};
  }
  // Whatever card an earlier run of the screens left open is closed: the
  // next opening of each card takes its row.
  static void CloseCards() {
    const uint32_t type = gFrontEnd.selectedGameType;
    gFrontEnd.selectedGameType = 8;
    Click(10, [] { gFrontEnd.DrawEntryStatsCard(0); });
    gFrontEnd.selectedGameType = 6;
    Click(10, [] { gFrontEnd.ShowPlayerStats(0); });
    gFrontEnd.selectedGameType = type;
    gFrontEnd.scoreEntryState = 0;
  }
  static void Release() {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gKeyReleased = 1;
    gMouseButtons[0] = gMouseButtons[1] = 0;
  }

  // A finished game of table `table` whose four seats scored `seatScore`
  // + p each; the end-of-game flow's call, and the table opened on it.
  int Finish(int table, int seatScore, uint32_t official = 1) {
    gTableGameType = table;
    gFrontEnd.officialRules = official;
    for (int p = 0; p < 4; ++p) {
      gGameWorld.seats[p]->stats.totalScore = seatScore + p;
      gGameWorld.seats[p]->stats.totalLines = p + 1;
    }
    SumSessionStats();
    const int rank = gFrontEnd.QualifyGameTypeResult(gSessionStats, 0);
    gFrontEnd.tableReturnScreen = ScreenGameOver;
    gFrontEnd.LayoutTableFrame();
    gFrontEnd.font.FreeTextImages();
    gFrontEnd.DrawTableHeadings(0);
    return rank;
  }
  static void Table() { gFrontEnd.ShowGameTypeTable(0); }
  // Frames of the table until its contents are drawn.
  static void GrowTable() {
    for (int i = 0; i < kFrameLimit && !ContentsShown(); ++i) Table();
    ASSERT_TRUE(ContentsShown());
  }
  static bool ContentsShown() {
    const BoxFrameItem* last = gFrontEnd.tableFrame.items[16];
    return last && last->done == 2;
  }
  // One frame with the keys down (a fresh press), then one with none.
  static void Press(std::initializer_list<int> keys) {
    for (int k : keys) gKeyState[k] = 0x80;
    Table();
    Release();
    Table();
  }
  static void Type(const char* text) {
    for (const char* c = text; *c; ++c) Press({*c == ' ' ? kSpace : LetterKey(*c)});
  }
  static void Confirm() { Press({kReturn}); }
  // A click of button `b` of the table screens through `frame`.
  template <typename F>
  static void Click(int b, F frame) {
    const SpriteInstance& button = gFrontEnd.tableButtons[b];
    gPointerBob.x = button.x + 1;
    gPointerBob.y = button.y + 1;
    gClickReady = 1;
    gMouseButtons[0] = 0x80;
    frame();
    gMouseButtons[0] = 0;
    gPointerBob.x = gPointerBob.y = 0;
  }
  static const HighScoreEntry& Entry(int table, int rank, uint32_t official = 1) {
    return GameTypeBank(gFrontEnd, official)[table * kTableRows + rank];
  }
  // Frames until the table frame has retracted and the next state is on.
  static void RunUntilStateLeaves(uint32_t state) {
    for (int i = 0; i < kFrameLimit && gFrontEnd.scoreEntryState == state; ++i) Table();
    ASSERT_NE(gFrontEnd.scoreEntryState, state);
  }
};

TEST_F(ScoreScreensTest, TheTableGrowsInOrderAndShowsItsContentsAFrameAfterTheLastEdge) {
  ASSERT_EQ(Finish(8, 500), 0);
  gFrontEnd.scoreEntryState = 0;  // only the table, no name wanted
  BoxFrames& f = gFrontEnd.tableFrame;
  auto grown = [&f](int n) { return f.items[n]->done != 0; };
  auto started = [&f](int n) { return f.items[n]->drawnW + f.items[n]->drawnH > 0 || f.items[n]->done != 0; };
  int frames = 0;
  uint32_t lastBefore = 0;
  while (frames < kFrameLimit && !ContentsShown()) {
    // The sides wait for item 0, and the column edges for the last row,
    // from the frame before; within a frame the order is 2, 3, the rows.
    const bool firstGrown = grown(0), rowsGrown = grown(13);
    lastBefore = f.items[16]->done;
    Table();
    ++frames;
    for (int n = 1; n <= 2; ++n) {
      if (!firstGrown) {
        EXPECT_FALSE(started(n)) << n << " frame " << frames;
      }
    }
    for (int n = 14; n <= 16; ++n) {
      if (!rowsGrown) {
        EXPECT_FALSE(started(n)) << n << " frame " << frames;
      }
    }
    if (!grown(2)) {
      EXPECT_FALSE(started(3)) << frames;
    }
    for (int n = 4; n <= 13; ++n) {
      if (!grown(3)) {
        EXPECT_FALSE(started(n)) << n << " frame " << frames;
      }
    }
  }
  ASSERT_TRUE(ContentsShown());
  // The frame in which item 16 completed left it at 1; the contents (flag
  // 2) came in the frame after.
  EXPECT_EQ(lastBefore, 1u);
  EXPECT_GT(frames, 17);
  // The row buttons stand on their rows.
  for (int k = 0; k < kTableRows; ++k) {
    EXPECT_EQ(gFrontEnd.tableButtons[k].y, f.items[4 + k]->y + 24) << k;
  }
}

TEST_F(ScoreScreensTest, TypingFollowsTheNameRules) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> presses;  // keys down together, one press each
    int holdFrames;                         // frames the last press is held (0: a tap)
    const char* stored;
  };
  const Case cases[] = {
      {"letters, digits and marks", {{kA}, {kOne}, {kSpace}, {51}, {52}, {12}}, 0, "a1 ,.-"},
      {"a held letter types once", {{kA}}, 6, "a"},
      {"two letters down type the lower scan code", {{kW, kQ}}, 0, "q"},
      {"a digit and a letter in one frame are both taken", {{kA, kOne}}, 0, "a1"},
      {"backspace on an empty name does nothing", {{kBackspace}, {kBackspace}, {kA}}, 0, "a"},
      {"backspace removes the last", {{kA}, {LetterKey('b')}, {kBackspace}}, 0, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLastEnteredNameValid = 0;
    gLastEnteredNameLength = 0;
    std::memset(GameTypeBank(gFrontEnd, 1) + 8 * kTableRows, 0, sizeof(HighScoreEntry) * kTableRows);
    ASSERT_EQ(Finish(8, 500), 0);
    GrowTable();
    Table();  // the name entry's first frame
    ASSERT_EQ(gFrontEnd.highlightRow, 0);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      for (int k : c.presses[i]) gKeyState[k] = 0x80;
      const bool last = i + 1 == c.presses.size();
      for (int h = 0; h < (last && c.holdFrames ? c.holdFrames : 1); ++h) {
        Table();
        gKeyReleased = 0;  // a held key is no fresh press
      }
      Release();
      Table();
    }
    Confirm();
    EXPECT_STREQ(Entry(8, 0).name, c.stored);
    EXPECT_EQ(gFrontEnd.highlightRow, -1);
    EXPECT_EQ(gFrontEnd.pendingEntry.name[0], '\0');
    RunUntilStateLeaves(1);
    gFrontEnd.scoreEntryState = 0;
  }
}

TEST_F(ScoreScreensTest, ANameHoldsNineteenCharactersAndIsOfferedToTheNextEntry) {
  gLastEnteredNameValid = 0;
  ASSERT_EQ(Finish(8, 500), 0);
  GrowTable();
  Table();
  Type("abcdefghijklmnopqrstuvwxy");
  Confirm();
  EXPECT_STREQ(Entry(8, 0).name, "abcdefghijklmnopqrs");
  EXPECT_EQ(std::strlen(gLastEnteredName), 19u);

  // The next entry starts with that name: Return keeps it, Backspace takes
  // from it.
  RunUntilStateLeaves(1);
  ASSERT_EQ(Finish(8, 900), 0);
  GrowTable();
  Table();
  Press({kBackspace});
  Confirm();
  EXPECT_STREQ(Entry(8, 0).name, "abcdefghijklmnopqr");
  EXPECT_STREQ(Entry(8, 1).name, "abcdefghijklmnopqrs");  // moved down a rank

  RunUntilStateLeaves(1);
  ASSERT_EQ(Finish(8, 950), 0);
  GrowTable();
  gKeyState[kReturn] = 0x80;  // held as the entry opens: confirms at once
  Table();
  Table();
  Release();
  EXPECT_STREQ(Entry(8, 0).name, "abcdefghijklmnopqr");
  EXPECT_EQ(Entry(8, 0).stats.totalScore, 4 * 950 + 6);
}

TEST_F(ScoreScreensTest, AConfirmedNameWritesItsBankAndTheStatisticsOfEachPlayer) {
  // "hs/StatsC.zel" holds ten ranks of four players, numbered by score.
  {
    std::vector<PlayerStatsRecord> old(40);
    for (int i = 0; i < 40; ++i) old[static_cast<size_t>(i)].totalScore = 10000 + i;
    std::ofstream out("hs/StatsC.zel", std::ios::binary);
    out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(sizeof(PlayerStatsRecord) * 40));
  }
  // Three better entries: the result takes rank 3.
  for (int r = 0; r < 3; ++r) GameTypeBank(gFrontEnd, 1)[7 * kTableRows + r].stats.totalScore = 100000 - r;
  ASSERT_EQ(Finish(7, 2000), 3);
  GrowTable();
  Table();
  Type("chaos");
  Confirm();
  EXPECT_EQ(std::filesystem::file_size("hs/HighScore.zel"), 563200u);
  EXPECT_FALSE(std::filesystem::exists("hs/HighScoreNo.zel"));
  const std::vector<PlayerStatsRecord> stats = ReadStats("hs/StatsC.zel");
  ASSERT_EQ(stats.size(), 40u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(stats[i].totalScore, 10000 + i) << i;
  for (int p = 0; p < 4; ++p) EXPECT_EQ(stats[12 + p].totalScore, 2000 + p) << p;  // each seat's own record
  for (int i = 16; i < 40; ++i) EXPECT_EQ(stats[i].totalScore, 10000 + i - 4) << i;  // old rank 9 gone
  for (const PlayerStatsRecord& s : gFrontEnd.stagedPlayerStats) EXPECT_EQ(s.totalScore, 0);

  // The bank as written is the bank in memory.
  auto next = std::make_unique<FrontEnd>();
  next->dataFiles.LoadHighScores("hs/HighScore.zel", next->scoreTables);
  EXPECT_STREQ(next->scoreTables[7 * kTableRows + 3].name, "chaos");
  EXPECT_EQ(next->scoreTables[7 * kTableRows + 3].stats.totalScore, 4 * 2000 + 6);
}

TEST_F(ScoreScreensTest, AMissingStatisticsFileGetsOnlyThisResultsRecords) {
  // The working copy still holds another table's records, and the modified
  // rules' file is missing.
  for (PlayerStatsRecord& r : gFrontEnd.statsFileBuffers.fourPlayers) r.totalScore = 777;
  ASSERT_EQ(Finish(44, 300, 0), 0);
  GrowTable();
  Table();
  Confirm();
  EXPECT_EQ(std::filesystem::file_size("hs/HighScoreNo.zel"), 563200u);
  EXPECT_FALSE(std::filesystem::exists("hs/HighScore.zel"));
  const std::vector<PlayerStatsRecord> stats = ReadStats("hs/StatsC1O.zel");
  ASSERT_EQ(stats.size(), 40u);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(stats[p].totalScore, 300 + p) << p;
  for (int i = 4; i < 40; ++i) EXPECT_EQ(stats[i].totalScore, 0) << i;
}

TEST_F(ScoreScreensTest, TheBankToggleAndTheArrowsChangeTheTableShown) {
  ASSERT_EQ(Finish(8, -10), -1);
  gFrontEnd.tableViewTarget = 8;
  gFrontEnd.savedOfficialRules = 1;
  GrowTable();
  struct Case {
    const char* name;
    int button;
    uint32_t rulesBefore, typeBefore;
    uint32_t rulesAfter, typeAfter;
  };
  const Case cases[] = {
      {"toggle to modified", 13, 1, 8, 0, 8},
      {"toggle to official", 13, 0, 8, 1, 8},
      {"toggle from 2", 13, 2, 8, 0, 8},
      {"next", 14, 1, 8, 1, 9},
      {"next past 55", 14, 1, 55, 1, 0},
      {"next from 57", 14, 1, 57, 1, 0},
      {"previous", 15, 1, 8, 1, 7},
      {"previous before 0", 15, 1, 0, 1, 55},
      {"previous from 57", 15, 1, 57, 1, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gFrontEnd.officialRules = c.rulesBefore;
    gFrontEnd.selectedGameType = c.typeBefore;
    Click(c.button, [] { Table(); });
    EXPECT_EQ(gFrontEnd.officialRules, c.rulesAfter);
    EXPECT_EQ(gFrontEnd.selectedGameType, c.typeAfter);
    EXPECT_EQ(gClickReady, 0);
    EXPECT_EQ(gFrontEnd.scoreEntryState, 0u);
    // The title names the table shown.
    ASSERT_TRUE(gFrontEnd.font.imageUsed[13]);
  }
}

TEST_F(ScoreScreensTest, CloseShowsThePlayedTableRestoresTheRulesAndReturns) {
  ASSERT_EQ(Finish(8, -10), -1);
  gFrontEnd.tableViewTarget = 8;
  gFrontEnd.savedOfficialRules = 1;
  gFrontEnd.scoreFlowDone = 0;
  gArena.screenState = ScreenGameSummary;
  GrowTable();
  Click(14, [] { Table(); });
  Click(13, [] { Table(); });
  ASSERT_EQ(gFrontEnd.selectedGameType, 9u);
  ASSERT_EQ(gFrontEnd.officialRules, 0u);
  Click(10, [] { Table(); });
  EXPECT_EQ(gFrontEnd.selectedGameType, 8u);
  EXPECT_EQ(gFrontEnd.officialRules, 1u);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 1u);
  RunUntilStateLeaves(1);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 0u);
  EXPECT_EQ(gFrontEnd.scoreFlowDone, 1u);
  EXPECT_EQ(gArena.screenState, static_cast<uint32_t>(ScreenGameOver));
}

TEST_F(ScoreScreensTest, ARowOpensTheCardOfItsKind) {
  struct Case {
    int table;
    bool perPlayer;
  };
  for (const Case& c : {Case{8, false}, Case{6, true}}) {
    SCOPED_TRACE(c.table);
    CloseCards();
    ASSERT_EQ(Finish(c.table, -10), -1);
    gFrontEnd.tableViewTarget = static_cast<uint32_t>(c.table);
    gFrontEnd.scoreEntryState = 0;
    std::strcpy(GameTypeBank(gFrontEnd, 1)[c.table * kTableRows + 3].name, "third");
    GrowTable();
    Click(3, [] { Table(); });
    EXPECT_EQ(gFrontEnd.newEntryRank, 3);
    EXPECT_EQ(gFrontEnd.scoreEntryState, 1u);
    RunUntilStateLeaves(1);
    EXPECT_EQ(gFrontEnd.scoreEntryState, 3u);
    // The card grows, then shows the clicked row.
    const BoxFrameItem* last = gFrontEnd.statsCardFrame.items[20];
    for (int i = 0; i < kFrameLimit && last->done != 1; ++i) Table();
    ASSERT_EQ(last->done, 1u);
    EXPECT_EQ(StatsCardRow(c.perPlayer ? 1 : 0), 3);
    // The card's close button retracts the card frame back to the table.
    Click(10, [] { Table(); });
    EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
    RunUntilStateLeaves(4);
    EXPECT_EQ(gFrontEnd.scoreEntryState, 0u);
  }
}

TEST_F(ScoreScreensTest, ThePlayerStatsViewCyclesThePlayersAndTheCombinedRecord) {
  struct Case {
    int table;
    std::vector<int> views;  // after each click of the next-player button
  };
  const Case cases[] = {
      {5, {1, 2, 0, 1}},
      {6, {1, 2, 3, 0}},
      {7, {1, 2, 3, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    gFrontEnd.selectedGameType = static_cast<uint32_t>(c.table);
    gFrontEnd.statsReloadPending = 1;
    // From the view the last card left: start at player one.
    while (StatsCardView() != 0) Click(12, [] { gFrontEnd.ShowPlayerStats(0); });
    for (int v : c.views) {
      Click(12, [] { gFrontEnd.ShowPlayerStats(0); });
      EXPECT_EQ(StatsCardView(), v);
    }
  }
  // Leaving the view at the combined card of a four-player table: a
  // two-player table shows no card for a frame, then its combined card.
  gFrontEnd.selectedGameType = 7;
  while (StatsCardView() != 4) Click(12, [] { gFrontEnd.ShowPlayerStats(0); });
  gFrontEnd.selectedGameType = 5;
  gFrontEnd.ShowPlayerStats(0);
  EXPECT_EQ(StatsCardView(), 2);
}

TEST_F(ScoreScreensTest, TheEntryCardTakesItsRowAtOpeningAndWrapsWithTheArrows) {
  gFrontEnd.selectedGameType = 8;
  gFrontEnd.LayoutTableFrame();
  CloseCards();
  gFrontEnd.DrawEntryStatsCard(3);
  EXPECT_EQ(StatsCardRow(0), 3);
  gFrontEnd.DrawEntryStatsCard(7);  // the row is taken once per opening
  EXPECT_EQ(StatsCardRow(0), 3);
  struct Step {
    int button;
    int row;
  };
  for (const Step& s : {Step{15, 2}, Step{14, 3}, Step{14, 4}}) {
    Click(s.button, [] { gFrontEnd.DrawEntryStatsCard(0); });
    EXPECT_EQ(StatsCardRow(0), s.row);
  }
  Click(10, [] { gFrontEnd.DrawEntryStatsCard(0); });
  EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
  gFrontEnd.DrawEntryStatsCard(9);
  EXPECT_EQ(StatsCardRow(0), 9);
  Click(14, [] { gFrontEnd.DrawEntryStatsCard(0); });
  EXPECT_EQ(StatsCardRow(0), 0);
  Click(15, [] { gFrontEnd.DrawEntryStatsCard(0); });
  EXPECT_EQ(StatsCardRow(0), 9);
}

TEST_F(ScoreScreensTest, TheEndOfGameCardAnswersItsTwoButtons) {
  gFrontEnd.LayoutTableFrame();
  PlayerStatsRecord r{};
  r.totalScore = 5;
  // Not interactive: clicks are ignored.
  Click(12, [&r] { EXPECT_EQ(gFrontEnd.DrawPlayerStatsPanels(r, 0, 0), -1); });
  Click(12, [&r] { EXPECT_EQ(gFrontEnd.DrawPlayerStatsPanels(r, 0, 1), -2); });
  EXPECT_EQ(gClickReady, 0);
  gFrontEnd.inGameMenuOpen = 0;
  gFrontEnd.DrawPlayerStatsPanels(r, -1, 1);  // places the close button
  Click(10, [&r] { EXPECT_EQ(gFrontEnd.DrawPlayerStatsPanels(r, -1, 1), 0); });
  EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  EXPECT_EQ(gMouseReleased, 0u);
}

TEST(ScoreFiguresTest, TimesReadAsMinutesAndSeconds) {
  struct Case {
    float minutes;
    int mode;
    const char* text;
  };
  // The cards show a shape's seconds as minutes (mode 0); the track tables
  // show race minutes with four places (mode 1).
  const Case cases[] = {{150.0f / 60.0f, 0, "2.30"}, {59.0f / 60.0f, 0, "0.59"}, {1.5f, 1, "1.3000"}};
  for (const Case& c : cases) {
    char text[32];
    FormatDecimal(c.minutes, c.mode, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(ScoreFiguresTest, ACardDrawsAMillionShapeScoreSmallerAndFurtherLeft) {
  struct Case {
    int32_t score;
    int shape, x, size;
  };
  const Case cases[] = {{999999, 0, 115, 19}, {1000000, 0, 113, 17}, {999999, 3, 355, 19},
                        {9999999, 6, 593, 17}, {10000000, 2, 273, 15}};
  for (const Case& c : cases) {
    const ShapeScoreCell cell = ShapeScoreCellOf(c.score, c.shape);
    EXPECT_EQ(cell.x, c.x) << c.score;
    EXPECT_EQ(cell.size, c.size) << c.score;
  }
}

TEST(ScoreFiguresTest, BigNumbersAreDrawnSmaller) {
  struct Case {
    int32_t value;
    int score, lines;
  };
  const Case cases[] = {{99999, 30, 30},        {100000, 30, 25},     {999999, 30, 25},
                        {1000000, 30, 22},      {9999999, 30, 22},    {10000000, 28, 22},
                        {99999999, 28, 22},     {100000000, 23, 22}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreColumnSize(c.value), c.score) << c.value;
    EXPECT_EQ(LinesColumnSize(c.value), c.lines) << c.value;
  }
}

// The end of a four-player game through whole frames of the program, with
// the keyboard and the mouse injected.
class EndOfGameResultsTest : public ScoreScreensTest {
 protected:
  void SetUp() override {
    ScoreScreensTest::SetUp();
    const uint8_t noKeys[256] = {};
    const uint8_t up[4] = {};
    plat::InjectKeys(noKeys);
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    for (int p = 0; p < 4; ++p) {
      gGameWorld.seats[p]->stats.totalScore = 100 * (p + 1);
      gGameWorld.seats[p]->stats.totalLines = p;
    }
    // The results of a run's first finished game are still to be shown.
    gResultsPending = 1;
    gResultsMayRank = 1;
    gResultsStage[0] = -1;
    gStatsPlayer[0] = 0;
    gResultsLayoutPending[0] = 1;
    gFrontEnd.resultsFinished = 0;
    gArena.screenState = ScreenGameOver;
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    gFrontEnd.inGameMenuOpen = 0;
    ScoreScreensTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
  static void Tap(uint8_t key) {
    plat::InjectKeyEvent(key, true);
    plat::InjectKeyEvent(key, false);
    RunFrame();
  }
  // A click on a button of the score screens: the pointer onto it over a
  // frame, then a click between two frames.
  static void ClickButton(int b) {
    const SpriteInstance& button = gFrontEnd.tableButtons[b];
    const uint8_t up[4] = {};
    plat::InjectMouse(button.x + 4 - gPointerX, button.y + 4 - gPointerY, 0, up);
    RunFrame();
    plat::InjectMouseButtonEvent(0, true);
    plat::InjectMouseButtonEvent(0, false);
    RunFrame();
  }
  template <typename P>
  static bool FramesUntil(P done) {
    for (int i = 0; i < kFrameLimit && !done(); ++i) RunFrame();
    return done();
  }
};

TEST_F(EndOfGameResultsTest, ARankingGameIsNamedSavedShownAndClosed) {
  gArena.multiPlayer = 0;
  // Three lower results already in the table.
  const struct {
    const char* name;
    int32_t score, lines;
  } earlier[] = {{"mira", 940, 31}, {"tobias k", 655, 22}, {"wren", 120, 4}};
  for (int k = 0; k < 3; ++k) {
    HighScoreEntry& e = GameTypeBank(gFrontEnd, 1)[k];
    std::strcpy(e.name, earlier[k].name);
    e.stats.totalScore = earlier[k].score;
    e.stats.totalLines = earlier[k].lines;
  }
  RunFrame();
  ASSERT_EQ(gFrontEnd.scoreEntryState, 2u);  // the total of 1,000 takes rank 0
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.highlightRow == 0; }));
  for (char c : std::string("ann")) {
    Tap(static_cast<uint8_t>(LetterKey(c)));
    RunFrame();  // the letter key up: the next letter may come
  }
  screenshot::Shoot("score-name-entry");
  Tap(kReturn);
  EXPECT_STREQ(Entry(0, 0).name, "ann");
  EXPECT_EQ(Entry(0, 0).stats.totalScore, 1000);
  EXPECT_EQ(std::filesystem::file_size("hs/HighScore.zel"), 563200u);

  // The frame retracts, the new row's card opens; its close button leads
  // back to the played table, which closes the results.
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.scoreEntryState == 3u; }));
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.statsCardFrame.items[20]->done == 1; }));
  ClickButton(10);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.resultsFinished == 1u; }));
  EXPECT_EQ(gArena.screenState, ScreenGameOver);
  EXPECT_EQ(gFrontEnd.selectedGameType, 0u);
}

TEST_F(EndOfGameResultsTest, UnrankedResultsShowEachPlayersCardTheTotalsThenTheTable) {
  gArena.multiPlayer = 1;  // a multi-player game is not ranked
  // The first player's game, shape by shape.
  PlayerStatsRecord& first = gGameWorld.seats[0]->stats;
  for (int k = 0; k < 7; ++k) {
    first.shapeLandings[k] = 12 + 3 * k;
    first.shapeLines[k] = 2 + k;
    first.shapeScore[k] = 410 + 95 * k;
    first.shapeErrors[k] = k % 3;
    first.shapeSeconds[k] = 40.0f + 25.0f * static_cast<float>(k);
  }
  first.timeBonusSum = 1250.0f;
  first.speedBonusSum = 830.0f;
  first.shapeScoreSum = 4660.0f;
  first.singles = 9;
  first.doubles = 4;
  first.triples = 2;
  first.plexorns = 1;
  first.landings = 147;
  first.errors = 6;
  RunFrame();
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.statsCardFrame.items[20]->done == 1; }));
  RunFrame();
  screenshot::Shoot("score-stats-card");
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    ClickButton(12);
    shown.push_back(gStatsPlayer[0]);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, -1, 0}));
  ClickButton(10);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
  gFrontEnd.inGameMenuOpen = 0;  // the escape menu that the card opened, closed
  ASSERT_TRUE(FramesUntil([] { return ContentsShown() && gFrontEnd.scoreEntryState == 0u; }));
  ClickButton(10);
  ASSERT_TRUE(FramesUntil([] { return gFrontEnd.resultsFinished == 1u; }));
  EXPECT_EQ(gArena.screenState, ScreenGameOver);
  EXPECT_FALSE(std::filesystem::exists("hs/HighScore.zel"));
}

TEST_F(ScoreScreensTest, ASpindrelResultIsNamedAndTheTableReturnsToItsScreen) {
  gFrontEnd.miniTableIndex = 1;
  PlayerStatsRecord result{};
  result.totalScore = 640;
  result.totalLines = 12;
  ASSERT_EQ(gFrontEnd.QualifyMiniResult(result), 0);
  gFrontEnd.tableReturnScreen = ScreenSpindrel;
  gFrontEnd.scoreFlowDone = 0;
  gFrontEnd.LayoutTableFrame();
  auto mini = [] { gFrontEnd.ShowMiniTable(0); };
  for (int i = 0; i < kFrameLimit && gFrontEnd.highlightRow != 0; ++i) mini();
  ASSERT_EQ(gFrontEnd.highlightRow, 0);
  for (char c : std::string("kes")) {
    gKeyState[LetterKey(c)] = 0x80;
    mini();
    Release();
    mini();
  }
  gKeyState[kReturn] = 0x80;
  mini();
  Release();
  EXPECT_STREQ(gFrontEnd.miniScoreTables[10].name, "kes");
  EXPECT_EQ(gFrontEnd.miniScoreTables[10].stats.totalScore, 640);
  EXPECT_EQ(std::filesystem::file_size("hs/MiniHighScore.zel"), 422400u);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 1u);
  gArena.screenState = ScreenGameOver;
  for (int i = 0; i < kFrameLimit && gFrontEnd.scoreFlowDone == 0; ++i) mini();
  EXPECT_EQ(gFrontEnd.scoreFlowDone, 1u);
  EXPECT_EQ(gArena.screenState, ScreenSpindrel);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 0u);
}

TEST_F(ScoreScreensTest, AVeloxaTimeIsNamedAtItsRowAndTheCloseButtonLeaves) {
  gFrontEnd.racingTableIndex = 4;
  gFrontEnd.racingKeepEntry = 0;
  HighScoreEntry* track = gFrontEnd.racingScoreTables + 40;
  track[0].stats.landingSeconds = 1.2f;
  std::strcpy(track[0].name, "quick");
  PlayerStatsRecord result{};
  result.landingSeconds = 1.5f;
  result.playSeconds = 88;
  ASSERT_EQ(gFrontEnd.QualifyRacingResult(result), 1);
  gFrontEnd.LayoutTableFrame();
  auto race = [] { return gFrontEnd.ShowRacingTable(); };
  for (int i = 0; i < kFrameLimit && gFrontEnd.highlightRow != 1; ++i) EXPECT_EQ(race(), 20);
  ASSERT_EQ(gFrontEnd.highlightRow, 1);
  gKeyState[LetterKey('v')] = 0x80;
  race();
  Release();
  race();
  gKeyState[kReturn] = 0x80;
  race();
  Release();
  EXPECT_STREQ(track[1].name, "v");
  EXPECT_FLOAT_EQ(track[1].stats.landingSeconds, 1.5f);
  EXPECT_STREQ(track[0].name, "quick");
  EXPECT_EQ(gFrontEnd.racingNewRank, -1);
  EXPECT_EQ(gFrontEnd.racingNameDone, 1u);
  EXPECT_EQ(std::filesystem::file_size("hs/HighScoreTr.zel"), 422400u);

  // The close button: while the button is down over it, the table leaves.
  const SpriteInstance& close = gFrontEnd.tableButtons[10];
  gPointerBob.x = close.x + 1;
  gPointerBob.y = close.y + 1;
  gPointerBob.width = gPointerBob.height = 5;
  gMouseButtons[0] = 0x80;
  EXPECT_EQ(race(), -1);
  EXPECT_EQ(gClickReady, -2);
  Release();
}

// A Veloxa entry left unfinished (Ctrl+R starts the next race) keeps its
// unnamed row; the next time that ranks opens a gap of its own and starts
// with an empty name.
TEST_F(ScoreScreensTest, AVeloxaEntryLeftUnfinishedKeepsItsRowAndTheNextTimeGetsItsOwn) {
  gFrontEnd.racingTableIndex = 4;
  gFrontEnd.racingKeepEntry = 0;
  HighScoreEntry* track = gFrontEnd.racingScoreTables + 40;
  auto race = [] { gFrontEnd.ShowRacingTable(); };
  // A time qualifies and its table grows until its entry runs.
  auto finish = [&race](float minutes, int rank) {
    PlayerStatsRecord result{};
    result.landingSeconds = minutes;
    ASSERT_EQ(gFrontEnd.QualifyRacingResult(result), rank);
    gFrontEnd.LayoutTableFrame();
    for (int i = 0; i < kFrameLimit && !ContentsShown(); ++i) race();
    ASSERT_TRUE(ContentsShown());
    EXPECT_EQ(gFrontEnd.highlightRow, rank);
  };
  auto type = [&race](char c) {
    gKeyState[c == '\r' ? kReturn : LetterKey(c)] = 0x80;
    race();
    Release();
    race();
  };
  ASSERT_NO_FATAL_FAILURE(finish(2.0f, 0));
  type('v');
  type('\r');
  ASSERT_STREQ(track[0].name, "v");

  ASSERT_NO_FATAL_FAILURE(finish(1.0f, 0));
  type('x');
  HotkeyRestartGame();  // the next race: the entry is left
  EXPECT_STREQ(track[0].name, "");
  EXPECT_STREQ(track[1].name, "v");

  ASSERT_NO_FATAL_FAILURE(finish(1.5f, 1));
  EXPECT_STREQ(gFrontEnd.pendingEntry.name, "");
  type('w');
  type('\r');
  const struct {
    const char* name;
    float minutes;
  } rows[] = {{"", 1.0f}, {"w", 1.5f}, {"v", 2.0f}, {"", 0.0f}};
  auto saved = std::make_unique<FrontEnd>();
  saved->dataFiles.LoadRacingHighScores(saved->racingScoreTables);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_STREQ(track[r].name, rows[r].name);
    EXPECT_FLOAT_EQ(track[r].stats.landingSeconds, rows[r].minutes);
    EXPECT_STREQ(saved->racingScoreTables[40 + r].name, rows[r].name);
    EXPECT_FLOAT_EQ(saved->racingScoreTables[40 + r].stats.landingSeconds, rows[r].minutes);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
