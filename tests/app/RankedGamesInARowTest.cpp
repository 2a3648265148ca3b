// Ranked games one after another through whole frames of the program, the
// second one's name entry left unfinished: the third result opens a gap of
// its own, so that the table, the saved bank and the statistics file keep
// every earlier result at its row, the unnamed one among them. And a run
// cut short in the first frame of a name entry, between any two of its
// writes: the next start leaves every row beside its players' records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/EndOfGameMenu.h"
#include "app/Shell.h"
#include "app/SideGameScreens.h"
#include "arcade/spindrel/SpindrelBoard.h"
#include "common/ResultFlags.h"
#include "scores/NameEntry.h"
#include "scores/ScoreOverlays.h"
#include "tests/app/PressTable.h"
#include "tests/app/ScoreFolderStops.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameWorld.h"

// Spindrel's start screen as the program starts it: "clean up" shown, and
// shown again at its next opening.
extern int32_t gSpindrelSelection, gSpindrelScreenReset;

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

constexpr uint8_t kF1 = 0x3B, kF3 = 0x3D, kR = 0x13, kReturn = 0x1C, kBackspace = 0x0E;
constexpr int kFrameLimit = 3000;
// The game list's "twos company": two players, a statistics file of two
// records a rank ("hs/StatsA.zel").
constexpr int kTwosCompany = 5;

// The scan code of a lower-case letter on the QWERTY rows.
uint8_t LetterKey(char c) {
  static const char* const rows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int first[3] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    if (const char* at = std::strchr(rows[r], c)) return static_cast<uint8_t>(first[r] + (at - rows[r]));
  }
  return 0;
}

std::vector<PlayerStatsRecord> ReadStats(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<PlayerStatsRecord> records(bytes.size() / sizeof(PlayerStatsRecord));
  if (!records.empty())
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(PlayerStatsRecord));
  return records;
}

// What one game leaves: each of the two players' score and lines.
struct Game {
  int32_t score[2];
  int32_t lines[2];
  int32_t Total() const { return score[0] + score[1]; }
};
// Ann's game, the game whose name is never typed, and the game between them.
constexpr Game kFirst{{600, 400}, {11, 12}};
constexpr Game kUnnamed{{1700, 1300}, {21, 22}};
constexpr Game kBetween{{1100, 900}, {31, 32}};

class RankedGamesInARowTest : public PressFrames {
 protected:
  void SetUp() override {
    PressFrames::SetUp();
    ResetResults();
    // The run starts with empty tables: this folder has no score files.
    std::memset(gFrontEnd.scoreTables, 0, sizeof gFrontEnd.scoreTables);
    std::memset(gFrontEnd.miniScoreTables, 0, sizeof gFrontEnd.miniScoreTables);
    std::memset(gFrontEnd.racingScoreTables, 0, sizeof gFrontEnd.racingScoreTables);
    gFrontEnd.scoreEntryState = 0;
    gFrontEnd.highlightRow = -1;
    gFrontEnd.officialRules = 1;
    gLastEnteredNameValid = 0;
    gLastEnteredNameLength = 0;
  }
  void TearDown() override {
    gFrontEnd.scoringDetailsShown = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gSpindrelPhase = 0;
    gSpindrelSelection = 1;
    gSpindrelScreenReset = 1;
    gGameWorld.spindrelState = 0;
    gFrontEnd.scoreEntryState = 0;
    gFrontEnd.highlightRow = -1;
    ResetResults();
    gFrontEnd.resultsFinished = 0;
    PressFrames::TearDown();
  }
  static void ResetResults() {
    gPostGameView = 0;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gResultsStage[0] = gResultsStage[1] = -1;
    gStatsPlayer[0] = gStatsPlayer[1] = 0;
  }

 public:
  template <typename P>
  static bool FramesUntil(P done) {
    for (int i = 0; i < kFrameLimit && !done(); ++i) MoveTo(kAway);
    return done();
  }
  static void Type(const char* text) {
    for (const char* c = text; *c; ++c) Tap({LetterKey(*c)});
  }
  // The middle of a button of the score screens.
  static void ClickTableButton(int b) {
    const SpriteInstance& button = gFrontEnd.tableButtons[b];
    HeldClick({button.x + button.drawWidth / 2, button.y + button.drawHeight / 2});
  }
  // A row of the arena games' menu, once it has grown: 40 pixels a row from
  // (10, 10), "main menu" the first, "restart game" the eighth.
  static void MenuRow(int row) {
    ASSERT_TRUE(FramesUntil([] { return gFrontEnd.menuBoxFrame.items[12] && gFrontEnd.menuBoxFrame.items[12]->done; }));
    HeldClick({130, 30 + 40 * row});
  }
  static const HighScoreEntry& Row(int rank) { return gFrontEnd.scoreTables[kTwosCompany * kTableRows + rank]; }

  // The program ended (as a kill ends it, its tables gone with it) and
  // started again as it starts.
  static void StartAgain() {
    testsupport::StopInputForTest();
    ShutdownGame();
    std::memset(gFrontEnd.scoreTables, 0, sizeof gFrontEnd.scoreTables);
    std::memset(gFrontEnd.modifiedScoreTables, 0, sizeof gFrontEnd.modifiedScoreTables);
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
  }

  struct Expected {
    const char* name;
    const Game& game;
  };
  // The saved bank holds these rows of twos company from the top, the rest
  // empty, and its statistics file each row's two records at its rank.
  // The files an earlier run left: these rows of twos company and their
  // records.
  static void WriteEarlierRun(const std::vector<Expected>& rows) {
    std::vector<HighScoreEntry> bank(kHighScoreEntries);
    std::vector<PlayerStatsRecord> stats(20);
    for (size_t rank = 0; rank < rows.size(); ++rank) {
      HighScoreEntry& row = bank[kTwosCompany * kTableRows + rank];
      std::strcpy(row.name, rows[rank].name);
      row.stats.totalScore = rows[rank].game.Total();
      row.stats.totalLines = rows[rank].game.lines[0] + rows[rank].game.lines[1];
      for (size_t p = 0; p < 2; ++p) {
        stats[rank * 2 + p].totalScore = rows[rank].game.score[p];
        stats[rank * 2 + p].totalLines = rows[rank].game.lines[p];
      }
    }
    const auto* b = reinterpret_cast<const uint8_t*>(bank.data());
    const auto* r = reinterpret_cast<const uint8_t*>(stats.data());
    WriteBytes("hs/HighScore.zel", std::vector<uint8_t>(b, b + bank.size() * sizeof(HighScoreEntry)));
    WriteBytes("hs/StatsA.zel", std::vector<uint8_t>(r, r + stats.size() * sizeof(PlayerStatsRecord)));
  }
  // The table in memory and on disk holds these rows from the top, and the
  // statistics file each row's two records at its rank.
  static void ExpectInStep(const std::vector<Expected>& rows) {
    for (size_t rank = 0; rank <= rows.size(); ++rank) {
      SCOPED_TRACE(testing::Message() << "in memory, rank " << rank);
      EXPECT_STREQ(Row(static_cast<int>(rank)).name, rank < rows.size() ? rows[rank].name : "");
      EXPECT_EQ(Row(static_cast<int>(rank)).stats.totalScore, rank < rows.size() ? rows[rank].game.Total() : 0);
    }
    ExpectOnDisk(rows);
  }
  static void ExpectOnDisk(const std::vector<Expected>& rows) {
    auto saved = std::make_unique<FrontEnd>();
    saved->dataFiles.LoadHighScores("hs/HighScore.zel", saved->scoreTables);
    const std::vector<PlayerStatsRecord> stats = ReadStats("hs/StatsA.zel");
    ASSERT_EQ(stats.size(), 20u);
    for (size_t rank = 0; rank <= rows.size(); ++rank) {
      SCOPED_TRACE(testing::Message() << "on disk, rank " << rank);
      const HighScoreEntry& row = saved->scoreTables[kTwosCompany * kTableRows + rank];
      const char* name = rank < rows.size() ? rows[rank].name : "";
      EXPECT_STREQ(row.name, name);
      EXPECT_EQ(row.stats.totalScore, rank < rows.size() ? rows[rank].game.Total() : 0);
      for (size_t p = 0; p < 2; ++p) {
        const PlayerStatsRecord& record = stats[rank * 2 + p];
        EXPECT_EQ(record.totalScore, rank < rows.size() ? rows[rank].game.score[p] : 0) << "player " << p;
        EXPECT_EQ(record.totalLines, rank < rows.size() ? rows[rank].game.lines[p] : 0) << "player " << p;
      }
    }
  }

  // Twos company played until the next shape has no room (a stack up to the
  // arena's top), with the scoring details over it if asked (Alt+F3); the
  // players' figures as the game leaves them.
  static void PlayToTheEnd(const Game& g, bool details) {
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    MoveTo(kAway);
    if (details) {
      Tap({kAlt, kF3});
      ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
    }
    for (int r = 0; r < gArena.rows; ++r)
      for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = (r + c) % 2 ? 1 + (c % 7) * 16 : 0;
    gArena.settings->activeSpeed = 30.0f;
    for (int i = 0; i < 2000 && gArena.screenState == ScreenTumblixPlay; ++i) Frame();
    ASSERT_EQ(gArena.screenState, ScreenGameOver);
    ASSERT_EQ(gResultsPending, 1u);  // ranked by the next frame
    for (int p = 0; p < 4; ++p) {
      PlayerStatsRecord& s = gGameWorld.seats[p]->stats;
      s.totalScore = p < 2 ? g.score[p] : 0;
      s.totalLines = p < 2 ? g.lines[p] : 0;
    }
  }
  // Frames until the table has grown and its name entry runs: its row is
  // the one at `rank`.
  static void EntryOpensAt(int rank) {
    ASSERT_TRUE(FramesUntil([] {
      const BoxFrameItem* last = gFrontEnd.tableFrame.items[16];
      return gFrontEnd.scoreEntryState == 2u && last && last->done == 2;
    }));
    EXPECT_EQ(gFrontEnd.highlightRow, rank) << "the entry's row";
  }
  // After a confirmed name: the new row's card, whose close ends the
  // results, then Ctrl+R plays again.
  static void OnToTheNextGame() {
    ASSERT_TRUE(FramesUntil([] { return gFrontEnd.scoreEntryState == 3u; }));
    ASSERT_TRUE(FramesUntil([] { return gFrontEnd.statsCardFrame.items[20]->done == 1; }));
    ClickTableButton(10);
    ASSERT_TRUE(FramesUntil([] { return gFrontEnd.resultsFinished == 1u; }));
    Tap({kCtrl, kR});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
};

// A way of leaving the second game's entry, from the menu that the scoring
// details' "Exit" opens over it, to the next game in play.
struct WayOut {
  const char* name;
  std::function<void()> leave;
};
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class UnfinishedEntryTest : public RankedGamesInARowTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(UnfinishedEntryTest, TheNextRankedGameOpensAGapOfItsOwn) {
  gGameWorld.SelectGameType(kTwosCompany, 0);
  gArena.screenState = ScreenTumblixPlay;
  Frame();
  ASSERT_EQ(gFrontEnd.selectedGameType, static_cast<uint32_t>(kTwosCompany));

  // The first game ranks first and is named.
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(kFirst, false));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(0));
  Type("ann");
  Tap({kReturn});
  ASSERT_STREQ(Row(0).name, "ann");
  ASSERT_NO_FATAL_FAILURE(OnToTheNextGame());

  // The second ranks above it; a letter is typed, and the entry is left.
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(kUnnamed, true));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(0));
  EXPECT_STREQ(gFrontEnd.pendingEntry.name, "ann");  // the last name, offered
  Type("x");
  HeldClick({685 + 45, 565 + 10});  // the scoring details' "Exit"
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 0u);
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  ASSERT_NO_FATAL_FAILURE(GetParam().leave());
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  EXPECT_STREQ(Row(0).name, "");  // shown as "None"
  EXPECT_EQ(Row(0).stats.totalScore, kUnnamed.Total());
  EXPECT_STREQ(Row(1).name, "ann");
  // What is on disk now, as a run that ends here leaves it: the unnamed
  // row above Ann's, each with its players' records beside it.
  ExpectOnDisk({{"", kUnnamed}, {"ann", kFirst}});

  // The third ranks between them: its entry opens a gap of its own and
  // starts as a fresh entry does, with the last confirmed name.
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(kBetween, false));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(1));
  EXPECT_STREQ(gFrontEnd.pendingEntry.name, "ann");
  for (int k = 0; k < 3; ++k) Tap({kBackspace});
  Type("cy");
  Tap({kReturn});

  const std::vector<Expected> rows = {{"", kUnnamed}, {"cy", kBetween}, {"ann", kFirst}};
  for (int rank = 0; rank < 3; ++rank) {
    SCOPED_TRACE(testing::Message() << "rank " << rank);
    EXPECT_STREQ(Row(rank).name, rows[static_cast<size_t>(rank)].name);
    EXPECT_EQ(Row(rank).stats.totalScore, rows[static_cast<size_t>(rank)].game.Total());
  }
  EXPECT_EQ(Row(3).stats.totalScore, 0);
  ExpectOnDisk(rows);
}

const WayOut kWaysOut[] = {
    {"RestartGame", [] { ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(7)); }},
    {"StatsThenTheCardsCloseThenRestartGame",
     [] {
       ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(1));  // "stats": the cards, not ranked again
       ASSERT_TRUE(RankedGamesInARowTest::FramesUntil([] { return gFrontEnd.statsCardFrame.items[20]->done == 1; }));
       RankedGamesInARowTest::ClickTableButton(10);  // the card's close opens the menu
       ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
       ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(7));
     }},
    {"StatsThenResumeGameThenTheTablesCloseThenCtrlR",
     [] {
       ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(1));
       ASSERT_TRUE(RankedGamesInARowTest::FramesUntil([] { return gFrontEnd.statsCardFrame.items[20]->done == 1; }));
       RankedGamesInARowTest::ClickTableButton(10);  // the card's close
       ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(8));  // "resume game": the table
       ASSERT_TRUE(RankedGamesInARowTest::FramesUntil([] {
         const BoxFrameItem* last = gFrontEnd.tableFrame.items[16];
         return gFrontEnd.scoreEntryState == 0u && last && last->done == 2;
       }));
       RankedGamesInARowTest::ClickTableButton(10);
       ASSERT_TRUE(RankedGamesInARowTest::FramesUntil([] { return gFrontEnd.resultsFinished == 1u; }));
       RankedGamesInARowTest::Tap({kCtrl, kR});
     }},
    {"MainMenuThenTheGameAgain",
     [] {
       ASSERT_NO_FATAL_FAILURE(RankedGamesInARowTest::MenuRow(0));
       ASSERT_EQ(gArena.screenState, ScreenMainMenu);
       RankedGamesInARowTest::MoveTo(kAway);
       gGameWorld.SelectGameType(kTwosCompany, 0);  // as the game list starts it
       gArena.screenState = ScreenTumblixPlay;
       RankedGamesInARowTest::Frame();
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, UnfinishedEntryTest, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A result that ranks, whose name entry's first frame (the record of the
// entry, the bank with the new row, the statistics file with its players'
// records at the same rank, the record removed) is cut short before each
// of its renames, links and removals in turn, as a kill would leave the
// score folder there; and a new start from each.
struct CutEntry {
  const char* name;
  const Game& game;     // the new result
  int rank;             // where it ranks between ann's and bob's
  bool damagedRecord;   // a record of an entry that is not whole, left at its name
};
void PrintTo(const CutEntry& c, std::ostream* out) { *out << c.name; }

class CutEntryTest : public RankedGamesInARowTest, public ::testing::WithParamInterface<CutEntry> {};

// A kill between the bank and the statistics file once left the new row
// with ann's records, ann's row with bob's and bob's with none, for good.
// Now, wherever the first frame is cut, the next start leaves every row
// beside its own records: the table as it was while nothing of the entry
// is on disk, and with the new row once anything of it is. A record that
// is not whole is refused, left at its name, and kept aside by the entry
// that writes a whole one in its place.
TEST_P(CutEntryTest, TheNextStartLeavesEveryRowBesideItsRecords) {
  const CutEntry& c = GetParam();
  const std::vector<Expected> earlier = {{"ann", kBetween}, {"bob", kFirst}};
  WriteEarlierRun(earlier);
  const std::string damaged = "PXNE half a record";
  if (c.damagedRecord) WriteText("hs/StatsA.jnl", damaged);
  testing::internal::CaptureStderr();
  StartAgain();
  std::string said = testing::internal::GetCapturedStderr();
  if (HasFatalFailure()) return;
  if (c.damagedRecord) {
    EXPECT_NE(said.find("StatsA.jnl is not a whole record of a name entry"), std::string::npos) << said;
  }
  ASSERT_NO_FATAL_FAILURE(ExpectInStep(earlier));

  gGameWorld.SelectGameType(kTwosCompany, 0);
  gArena.screenState = ScreenTumblixPlay;
  Frame();
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(c.game, false));
  std::vector<score_stops::Stop> stops;
  score_stops::TakeStops(&stops, [] { return gGameTypeNameTyping.firstFrame == 0u; });
  EntryOpensAt(c.rank);
  score_stops::StopTakingStops();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> steps = {"rename", "rename", "rename", "remove file", "nothing: the writes are done"};
  if (c.damagedRecord) steps.insert(steps.begin(), "link aside");
  EXPECT_EQ(score_stops::Steps(stops), steps);

  std::vector<Expected> with;  // the new row at its rank among the earlier ones
  for (size_t k = 0; k <= earlier.size(); ++k) {
    if (k == static_cast<size_t>(c.rank)) with.push_back({"", c.game});
    if (k < earlier.size()) with.push_back(earlier[k]);
  }
  const score_stops::Files& before = stops.front().files;
  for (size_t i = 0; i < stops.size(); ++i) {
    const score_stops::Stop& stop = stops[i];
    SCOPED_TRACE(testing::Message() << "cut short at stop " << i << " of " << stops.size() - 1 << ", before: "
                                    << stop.step);
    bool begun = false;
    for (const char* file : {"HighScore.zel", "StatsA.zel", "StatsA.jnl"})
      begun |= score_stops::Bytes(stop.files, file) != score_stops::Bytes(before, file);
    score_stops::LayScoreFiles(stop.files);
    testing::internal::CaptureStderr();
    StartAgain();
    said = testing::internal::GetCapturedStderr();
    if (HasFatalFailure()) return;
    ExpectInStep(begun ? with : earlier);
    if (score_stops::Bytes(stop.files, "StatsA.jnl") == damaged) {
      EXPECT_EQ(ReadText("hs/StatsA.jnl"), damaged);
      EXPECT_NE(said.find("StatsA.jnl is not a whole record of a name entry"), std::string::npos) << said;
    } else {
      EXPECT_FALSE(std::filesystem::exists("hs/StatsA.jnl")) << said;
    }
    if (c.damagedRecord) {
      EXPECT_TRUE(ReadText("hs/StatsA.jnl") == damaged || ReadText("hs/StatsA.jnl.unreadable") == damaged);
    }
  }
}

// A result between ann's (kBetween) and bob's (kFirst); kUnnamed ranks above both.
constexpr Game kBetweenAnnAndBob{{800, 700}, {41, 42}};
const CutEntry kCutEntries[] = {
    {"RanksFirst", kUnnamed, 0, false},
    {"RanksBetween", kBetweenAnnAndBob, 1, false},
    {"RanksFirstBesideADamagedRecord", kUnnamed, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Stops, CutEntryTest, ::testing::ValuesIn(kCutEntries),
                         [](const ::testing::TestParamInfo<CutEntry>& info) { return std::string(info.param.name); });

// Spindrel's table through whole frames: a game named, a game whose entry
// is left for the start screen (F1), then a game between them.
class SpindrelGamesInARowTest : public RankedGamesInARowTest {
 protected:
  // Spindrel's third mode ("mode 3", table 2) played from the start screen.
  static void PlayMode3() {
    ASSERT_EQ(gSpindrelPhase, 0u);
    HeldClick({13 + 130, 120 + 20});
    HeldClick({365, 400});  // "play"
    ASSERT_EQ(gSpindrelPhase, 1u);
    ASSERT_EQ(gFrontEnd.miniTableIndex, 2u);
  }
  // The game ends as the falling cradle, still above the board, finds its
  // column full to the top (cradles whose sides match none of their
  // neighbours': a bottom never meets a top of its colour, nor a right side
  // a left one), with `score`.
  static void EndWith(int32_t score) {
    ASSERT_EQ(gGameWorld.spindrelState, 0);
    const Player& falling = *gGameWorld.players[0];
    ASSERT_TRUE(FramesUntil([&falling] { return falling.hasShape != 0; }));
    ASSERT_LT(falling.row, 0);  // still above the board
    gGameWorld.seats[0]->stats.totalScore = score;
    // Its column and the next, which a cradle between two cells reaches.
    for (int c : {falling.column, (falling.column + 1) % gArena.PlayColumns()}) {
      for (int r = 0; r < gArena.PlayRows(); ++r) {
        gArena.grid[r][c] = 1;
        WriteCellCradle(r, c, Cradle{{0, 1, 2, 3}, kCradlePlain});
      }
    }
    ASSERT_TRUE(FramesUntil([] { return gGameWorld.spindrelState == 2; }));
  }
  static const HighScoreEntry& MiniRow(int rank) { return gFrontEnd.miniScoreTables[2 * kTableRows + rank]; }
};

TEST_F(SpindrelGamesInARowTest, TheNextRankedGameOpensAGapOfItsOwn) {
  // The main menu's "spindrel" leads to the start screen.
  MainMenu();
  HeldClick(LabelOf(3));
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenSpindrel);
  ASSERT_NO_FATAL_FAILURE(PlayMode3());

  ASSERT_NO_FATAL_FAILURE(EndWith(640));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(0));
  Type("kes");
  Tap({kReturn});
  ASSERT_STREQ(MiniRow(0).name, "kes");
  // The table closes and the next game begins on its own.
  ASSERT_TRUE(FramesUntil([] { return gGameWorld.spindrelState == 0 && gFrontEnd.scoreEntryState == 0u; }));

  ASSERT_NO_FATAL_FAILURE(EndWith(900));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(0));
  Type("x");
  Tap({kF1});  // the start screen: the entry is left
  ASSERT_NO_FATAL_FAILURE(PlayMode3());
  EXPECT_STREQ(MiniRow(0).name, "");
  EXPECT_STREQ(MiniRow(1).name, "kes");

  ASSERT_NO_FATAL_FAILURE(EndWith(700));
  ASSERT_NO_FATAL_FAILURE(EntryOpensAt(1));
  EXPECT_STREQ(gFrontEnd.pendingEntry.name, "");
  Type("lu");
  Tap({kReturn});

  struct Shown {
    const char* name;
    int32_t score;
  };
  const Shown rows[] = {{"", 900}, {"lu", 700}, {"kes", 640}, {"", 0}};
  auto saved = std::make_unique<FrontEnd>();
  saved->dataFiles.LoadMiniHighScores("hs/MiniHighScore.zel", saved->miniScoreTables);
  for (int rank = 0; rank < 4; ++rank) {
    SCOPED_TRACE(testing::Message() << "rank " << rank);
    EXPECT_STREQ(MiniRow(rank).name, rows[rank].name);
    EXPECT_EQ(MiniRow(rank).stats.totalScore, rows[rank].score);
    EXPECT_STREQ(saved->miniScoreTables[2 * kTableRows + rank].name, rows[rank].name);
    EXPECT_EQ(saved->miniScoreTables[2 * kTableRows + rank].stats.totalScore, rows[rank].score);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
