/*
 * Checks the screen that follows a finished level, from ranking the time and shifting the tables
 * to typing a name, saving files and building text lines. The code under test keeps its state in
 * globals such as gClonkit, the stopwatch and the key table, so the fixture sets them before each
 * of its tests. Frame runs one results frame with at most one key held, and Tap adds an empty
 * frame as the release. A frame returning 1 leaves the screen up and 0 ends it. Saved files land
 * in the working directory, where the tests read them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tests/arcade/BoardFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kDikA = 30, kDikB = 48, kDikX = 45, kDik1 = 2, kDikBack = 0x0E, kDikEnter = 0x1C;

LevelScoreEntry Entry(const char* name, float time) {
  LevelScoreEntry e{};
  e.used = 1;
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.time = time;
  return e;
}

// A finished level waiting on its results: level 5 with empty tables in a
// scratch folder, the clock at 2.5 minutes.
class ClonkitResultsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    gBuiltinClonkitLevels = 80;
    gTournamentOn = 0;
    gTournamentSlot = 0;
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    ClonkitState& k = gClonkit;
    std::memset(&k.brickLevel, 0, sizeof k.brickLevel);
    std::memset(k.menuTopTen, 0, sizeof k.menuTopTen);
    k.resultEntry = LevelScoreEntry{};
    k.clonkitLevel = 5;
    k.brickLevel.levelNumber = 5;
    k.ballsLost = 0;
    k.clonkitLevelState = 2;
    for (auto& row : k.brickFallTimes) std::fill(std::begin(row), std::end(row), kNeverFell);
    gStopwatchMinutes[0] = 2.5f;
    k.resultEntry.time = 2.5f;
    gNameCursor = 0;
    gRememberedNameSet = 0;
    gRememberedNameLength = 0;
    gResultsFirstFrame = 1;
    gLetterLatch = 1;
    gPadEscape = 0;
    NoKeys();
  }
  void TearDown() override {
    NoKeys();
    gTournamentOn = 0;
    gRememberedNameSet = 0;
    gResultsFirstFrame = 1;
    BoardTest::TearDown();
  }
  static void NoKeys() { std::fill(std::begin(gKeyState), std::end(gKeyState), 0); }
  // One results frame with `code` held (0: none), the key latch armed.
  static int Frame(int rank, int code = 0) {
    NoKeys();
    if (code) gKeyState[code] = 1;
    // Armed anew on each frame, so two Backspace frames in a row each take a letter without an
    // empty frame between them.
    gKeyReleased = 1;
    const int r = ShowClonkitResults(rank);
    NoKeys();
    return r;
  }
  // A letter press and its release.
  static void Tap(int rank, int code) {
    Frame(rank, code);
    Frame(rank);
  }
  static std::vector<std::string> Lines(int rank) {
    char lines[16][64];
    const int n = ClonkitResultLines(rank, lines, 16);
    return std::vector<std::string>(lines, lines + n);
  }
  static bool HasBack(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
      if (l.find("back") != std::string::npos) return true;
    return false;
  }
};

TEST(ClonkitRank, FindsTheFirstEntryNotBetterOrEqual) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<float> times;  // the table's times, the rest empty
    float time;
    int rank;
  };
  // In the table 1, 2, 4 a time of 3 loses to the first two and beats 4, so its rank is 2. A full
  // table of better times gives -1. In the last case the slot that is not a number counts as free,
  // so the rank is 1 although the 2.0 behind it is better than 3.
  const std::vector<Case> cases = {
      {"an empty table", {}, 3.0f, 0},
      {"slots of 0.1 or less are empty", {0.1f, 0.05f, 0.0f}, 3.0f, 0},
      {"an equal time ranks below", {2.0f, 4.0f}, 2.0f, 1},
      {"a better time ranks above", {2.0f, 4.0f}, 1.0f, 0},
      {"between entries", {1.0f, 2.0f, 4.0f}, 3.0f, 2},
      {"a full table of better times", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3.0f, -1},
      {"a full table, the last worse", {1, 1, 1, 1, 1, 1, 1, 1, 1, 9}, 3.0f, 9},
      {"a time that is not a number is empty", {1.0f, nan, 2.0f}, 3.0f, 1},
  };
  for (const Case& c : cases) {
    LevelScoreEntry table[kTopTen] = {};
    for (size_t i = 0; i < c.times.size(); ++i) table[i] = Entry("a", c.times[i]);
    EXPECT_EQ(FindClonkitRank(table, c.time), c.rank) << c.what;
  }
}

TEST_F(ClonkitResultsTest, InsertMovesEntriesWithTheirBrickTimes) {
  struct Case {
    int level, ballsLost;
    bool perfectMoves, ballDownMoves;
  };
  // Without lost balls only the perfect side shifts, with lost balls only the ball down side. The
  // record level shifts both, even with no ball lost.
  const Case cases[] = {{5, 0, true, false}, {5, 2, false, true}, {kRecordLevel, 0, true, true}};
  for (const Case& c : cases) {
    ClonkitState& k = gClonkit;
    k.clonkitLevel = c.level;
    k.ballsLost = c.ballsLost;
    for (int t = 0; t < 2; ++t)
      for (int i = 0; i < kTopTen; ++i) k.menuTopTen[t][i] = Entry("n", 1.0f + static_cast<float>(i));
    for (int i = 0; i < kTopTen; ++i) {
      // Each record carries its own slot number in one brick, so after the insert the value tells
      // which slot it came from.
      k.brickLevel.perfectTimes[i].fallTime[3][4] = static_cast<float>(i);
      k.brickLevel.ballDownTimes[i].fallTime[3][4] = static_cast<float>(i);
    }
    InsertClonkitScore(2);
    const struct {
      bool moves;
      const LevelScoreEntry* table;
      const BrickTimes* times;
    } sides[2] = {{c.perfectMoves, k.menuTopTen[0], k.brickLevel.perfectTimes},
                  {c.ballDownMoves, k.menuTopTen[1], k.brickLevel.ballDownTimes}};
    for (const auto& s : sides) {
      // Slot i starts with the time 1 + i. An insert at 2 leaves slot 1 at 2.0, moves the 3.0 of
      // slot 2 to slot 3 and pushes the 10.0 of slot 9 out. A side that does not move keeps 4.0
      // and 10.0.
      EXPECT_FLOAT_EQ(s.table[1].time, 2.0f) << c.level;
      EXPECT_FLOAT_EQ(s.table[3].time, s.moves ? 3.0f : 4.0f) << c.level;
      EXPECT_FLOAT_EQ(s.table[9].time, s.moves ? 9.0f : 10.0f) << c.level;
      // The brick records must shift by the same step as the entries, or a name would be paired
      // with another run's bricks.
      EXPECT_FLOAT_EQ(s.times[3].fallTime[3][4], s.moves ? 2.0f : 3.0f) << c.level;
      EXPECT_FLOAT_EQ(s.times[9].fallTime[3][4], s.moves ? 8.0f : 9.0f) << c.level;
    }
  }
  InsertClonkitScore(-1);  // nothing, and nothing out of bounds
}

TEST_F(ClonkitResultsTest, TypingTakesNineteenCharactersAndEnterSavesTheLevelFile) {
  gClonkit.brickFallTimes[4][6] = 1.25f;
  // The taps alternate a and b, and 19 of the 25 are kept, so the name ends on an a.
  for (int i = 0; i < 25; ++i) Tap(0, i % 2 ? kDikB : kDikA);
  EXPECT_EQ(std::strlen(gClonkit.resultEntry.name), 19u);
  EXPECT_EQ(gNameCursor, 19);
  Frame(0, kDik1);  // a twentieth character has no effect
  EXPECT_EQ(std::string(gClonkit.resultEntry.name), "abababababababababa");
  Frame(0, kDikBack);
  EXPECT_EQ(std::string(gClonkit.resultEntry.name), "ababababababababab");
  Frame(0, kDik1);
  EXPECT_EQ(std::string(gClonkit.resultEntry.name), "ababababababababab1");
  EXPECT_EQ(Frame(0, kDikEnter), 0);
  EXPECT_EQ(gClonkit.clonkitLevelState, 0);
  EXPECT_EQ(gResultsFirstFrame, 1u);
  EXPECT_EQ(std::string(gRememberedName), "ababababababababab1");

  auto saved = std::make_unique<BrickLevel>();
  // Reading the file back shows that the entry and its brick times reached the disk and not just
  // the tables in memory.
  ASSERT_TRUE(ReadBrickLevel("bo_level5.bol", saved.get()));
  EXPECT_EQ(saved->perfectTable[0].used, 1u);
  EXPECT_EQ(std::string(saved->perfectTable[0].name), "ababababababababab1");
  EXPECT_FLOAT_EQ(saved->perfectTable[0].time, 2.5f);
  EXPECT_EQ(saved->perfectTimes[0].filled, 1u);
  EXPECT_FLOAT_EQ(saved->perfectTimes[0].fallTime[4][6], 1.25f);
  EXPECT_EQ(gClonkit.menuTopTen[0][0].used, 1u);
}

TEST_F(ClonkitResultsTest, RememberedNameIsOfferedAgainWithTheCursorAtItsEnd) {
  Tap(0, kDikA);
  Tap(0, kDikB);
  ASSERT_EQ(Frame(0, kDikEnter), 0);
  // The next results: the name is shown and Enter at once stores it again.
  gClonkit.clonkitLevelState = 2;
  EXPECT_EQ(Frame(1, kDikEnter), 0);
  EXPECT_EQ(std::string(gClonkit.menuTopTen[0][1].name), "ab");
  EXPECT_EQ(std::string(gRememberedName), "ab");
  EXPECT_EQ(gRememberedNameLength, 2);
  // Typing goes on after it, and Backspace takes its last letter.
  gClonkit.clonkitLevelState = 2;
  Tap(2, kDikX);
  EXPECT_EQ(std::string(gClonkit.resultEntry.name), "abx");
  Frame(2, kDikBack);
  Frame(2, kDikBack);
  EXPECT_EQ(std::string(gClonkit.resultEntry.name), "a");
  EXPECT_EQ(Frame(2, kDikEnter), 0);
  EXPECT_EQ(std::string(gRememberedName), "a");
}

TEST_F(ClonkitResultsTest, NoRankEndsOnAnyKeyWithoutWriting) {
  EXPECT_EQ(Frame(-1), 1);
  EXPECT_EQ(Frame(-1, kDikX), 0);
  EXPECT_EQ(gClonkit.clonkitLevelState, 0);
  EXPECT_FALSE(std::filesystem::exists("bo_level5.bol"));
  EXPECT_EQ(gClonkit.menuTopTen[0][0].used, 0u);
}

TEST_F(ClonkitResultsTest, LinesShowTheBallsDownAndTheTimeBehind) {
  // The two leaders differ so that the wrong table would give a different distance: 2.5 is 1.5
  // behind one and 0.5 behind the other.
  gClonkit.brickLevel.perfectTable[0] = Entry("lead", 1.0f);
  gClonkit.brickLevel.ballDownTable[0] = Entry("lead", 2.0f);
  struct Case {
    int ballsLost, rank;
    const char* first;
    bool back;
  };
  // In these cases the distance is left out for rank 0, where the run is itself the leader. A run
  // without a rank still gets it.
  const Case cases[] = {
      {0, 0, "congrats..", false}, {0, 3, "congrats..", true},  {1, 2, "1 ball down,", true},
      {2, 2, "2 balls down", true}, {2, 0, "2 balls down", false}, {0, -1, "sorry..", true},
  };
  for (const Case& c : cases) {
    gClonkit.ballsLost = c.ballsLost;
    const auto lines = Lines(c.rank);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.first) << c.rank;
    EXPECT_EQ(HasBack(lines), c.back) << c.ballsLost << " " << c.rank;
  }
  gClonkit.ballsLost = 2;
  // 2.5 less the ball down leader's 2.0 is 0.5 minutes, which is printed as 0 minutes and 30.00
  // seconds with no second separator.
  EXPECT_EQ(Lines(2)[6], "0.3000 back");  // half a minute behind the leader
}

TEST_F(ClonkitResultsTest, RecordLevelClearsTheTournamentSlotWithAndWithoutRank) {
  for (const int rank : {0, -1}) {
    gTournamentOn = 1;
    gTournamentSlot = 1;
    TournamentSlot& slot = gTournamentSave.slots[1];
    slot.inUse = 1;
    slot.totalTime = 40.0f;
    slot.ballsLost = 3;
    // The splits end up as brick times of the record level, 40 to a column: split 2 goes to row 2
    // of column 0, and split 42 to row 2 of column 1.
    slot.splits[2] = 0.5f;
    slot.splits[42] = 0.75f;
    gClonkit.clonkitLevel = kRecordLevel;
    gClonkit.brickLevel.levelNumber = kRecordLevel;
    gClonkit.clonkitLevelState = 2;
    gClonkit.ballsLost = 3;
    EXPECT_EQ(Frame(rank), 1);
    EXPECT_EQ(Frame(rank, kDikEnter), 0) << rank;
    EXPECT_EQ(slot.inUse, 0u) << rank;
    EXPECT_FLOAT_EQ(slot.totalTime, 0.0f);
    ASSERT_TRUE(std::filesystem::exists("CKTournSave.ckt"));
    // The file is the raw memory of the whole save structure, so this compare also shows that it
    // was written after the slot was cleared.
    EXPECT_EQ(ReadText("CKTournSave.ckt"),
              std::string(reinterpret_cast<const char*>(&gTournamentSave), sizeof gTournamentSave));
    if (rank == 0) {
      auto saved = std::make_unique<BrickLevel>();
      ASSERT_TRUE(ReadBrickLevel("bo_level81.bol", saved.get()));
      EXPECT_EQ(saved->perfectTable[0].used, 1u);
      // On this level the ball down table holds the number of balls lost in place of a time, here
      // 3.
      EXPECT_FLOAT_EQ(saved->ballDownTable[0].time, 3.0f);
      EXPECT_FLOAT_EQ(saved->ballDownTimes[0].fallTime[2][0], 0.5f);
      EXPECT_FLOAT_EQ(saved->ballDownTimes[0].fallTime[2][1], 0.75f);
    }
  }
}

TEST_F(ClonkitResultsTest, FailedLevelWriteKeepsTheEntryForTheRun) {
  std::filesystem::create_directory("bo_level5.bol");  // no file can take its place
  Tap(0, kDikA);
  EXPECT_EQ(Frame(0, kDikEnter), 0);
  EXPECT_EQ(gClonkit.menuTopTen[0][0].used, 1u);
  EXPECT_EQ(std::string(gClonkit.menuTopTen[0][0].name), "a");
  EXPECT_TRUE(std::filesystem::is_directory("bo_level5.bol"));
}

TEST_F(ClonkitResultsTest, LevelCompletePanelShowsTheSlotAndTheGain) {
  gTournamentOn = 1;
  TournamentSlot& slot = gTournamentSave.slots[0];
  slot.totalTime = 10.0f;
  slot.ballsLost = 4;
  // With 80 built-in levels a count of 70 gives 80 - 70 + 1, so the panel says level 11.
  gClonkit.tournamentLevelCount = 70;
  gClonkit.splitReferenceSum = 9.0f;
  gClonkit.splitReference = 2.0f;
  gStopwatchMinutes[0] = 1.5f;
  char lines[8][64];
  const int n = ClonkitLevelCompleteLines(lines, 8);
  ASSERT_EQ(n, 5);
  EXPECT_STREQ(lines[0], "level 11 of 80 complete");
  EXPECT_EQ(std::string(lines[1]).rfind("total time -- ", 0), 0u);
  EXPECT_EQ(std::string(lines[2]).rfind("split time -- ", 0), 0u);
  EXPECT_STREQ(lines[3], "balls lost -- 4");
  EXPECT_EQ(std::string(lines[4]).rfind("you gained -- ", 0), 0u);
  // 1.5 minutes was under the reference of 2.0 and read as a gain. 3.0 is over it, so the last
  // line changes its wording and carries a minus sign.
  gStopwatchMinutes[0] = 3.0f;
  ClonkitLevelCompleteLines(lines, 8);
  EXPECT_EQ(std::string(lines[4]).rfind("you lost -- -", 0), 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
