// A finished game's result against its table: the rank it takes in the
// game-type bank of the rules played, in the Spindrel table or in a Veloxa
// track table, and a kept Veloxa entry climbing past slower ones.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "common/FrontEnd.h"
#include "engine/PlayerSeat.h"
#include "scores/NameEntry.h"
#include "scores/ScoreTables.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Every test starts with a new front end and with the game world's four seats pointing at the
// fixture's own, so that staged statistics can be told from leftovers. Globals changed here are
// put back afterwards.
class QualificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fe = std::make_unique<FrontEnd>();
    savedType_ = gTableGameType;
    for (int p = 0; p < 4; ++p) {
      savedSeats_[p] = gGameWorld.seats[p];
      seats_[p].stats = PlayerStatsRecord{};
      // A different score for each seat, 1000 to 1003, shows a record staged under the wrong
      // player.
      seats_[p].stats.totalScore = 1000 + p;
      gGameWorld.seats[p] = &seats_[p];
    }
  }
  void TearDown() override {
    // The seats pointed to are members of this fixture, so the world must let go of them before
    // the fixture is destroyed.
    for (int p = 0; p < 4; ++p) gGameWorld.seats[p] = savedSeats_[p];
    gTableGameType = savedType_;
  }
  // Rows past the end of the list are not touched; in a new front end they hold 0, which is how
  // the tests leave a table partly empty.
  static void FillScores(HighScoreEntry* table, const std::vector<int32_t>& scores) {
    for (size_t r = 0; r < scores.size(); ++r) table[r].stats.totalScore = scores[r];
  }
  // The line count of 3 goes along so that a test can see more than the score reach the pending
  // entry.
  static PlayerStatsRecord Score(int32_t score) {
    PlayerStatsRecord r{};
    r.totalScore = score;
    r.totalLines = 3;
    return r;
  }
  // Veloxa tables are ranked by landingSeconds, where less is better, so no score is set.
  static PlayerStatsRecord Time(float minutes) {
    PlayerStatsRecord r{};
    r.landingSeconds = minutes;
    return r;
  }

  std::unique_ptr<FrontEnd> fe;
  PlayerSeat seats_[4];
  PlayerSeat* savedSeats_[4] = {};
  int32_t savedType_ = 0;
};

// Fills all ten rows, leaving no empty one for a low score to take.
const std::vector<int32_t> kFull = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// The rank is the first row with a strictly lower score, or -1 when there is none, so a tie goes
// below the entry it equals.
TEST_F(QualificationTest, AGameTypeResultTakesTheFirstRankItBeats) {
  struct Case {
    const char* name;
    std::vector<int32_t> table;
    int32_t score;
    int rank;
  };
  // Worked through: 65 passes 100, 90, 80 and 70 and beats 60 at row 4. Unused rows hold 0, so a 5
  // under three entries takes row 3, while a score of 0 beats no unused row.
  const Case cases[] = {
      {"empty table, any score above 0", {}, 1, 0},
      {"empty table, a score of 0", {}, 0, -1},
      {"better than all", kFull, 101, 0},
      {"equal to the first goes below it", kFull, 100, 1},
      {"between two", kFull, 65, 4},
      {"equal to the tenth", kFull, 10, -1},
      {"below the tenth", kFull, 5, -1},
      {"three entries, below them", {30, 20, 10}, 5, 3},
      {"negative entries are beaten by 0", {-5, -6}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Qualifying writes the rank, the entry state and the staged records, so each case needs a
    // front end that no earlier case has marked.
    fe = std::make_unique<FrontEnd>();
    gTableGameType = 12;
    // Starts on another table than the one played, so the switch to 12 can be seen.
    fe->selectedGameType = 3;
    FillScores(fe->scoreTables + 12 * kTableRows, c.table);
    // A marker: it must be gone after a result that ranks and still there after one that does not.
    std::strcpy(fe->pendingEntry.name, "kept");
    EXPECT_EQ(fe->QualifyGameTypeResult(Score(c.score), 0), c.rank);
    EXPECT_EQ(fe->newEntryRank, c.rank);
    EXPECT_EQ(fe->selectedGameType, 12u);  // the table just played, qualified or not
    // A result that ranks starts its own entry with an empty name.
    EXPECT_STREQ(fe->pendingEntry.name, c.rank >= 0 ? "" : "kept");
    if (c.rank >= 0) {
      EXPECT_EQ(fe->scoreEntryState, 2u);
      EXPECT_EQ(fe->pendingEntry.stats.totalScore, c.score);
      EXPECT_EQ(fe->pendingEntry.stats.totalLines, 3);
      // The seats' own records wait for the statistics file.
      for (int p = 0; p < 4; ++p) EXPECT_EQ(fe->stagedPlayerStats[p].totalScore, 1000 + p) << p;
    } else {
      // A result that misses the table leaves nothing behind for the name entry or the statistics
      // file to pick up.
      EXPECT_EQ(fe->scoreEntryState, 0u);
      EXPECT_EQ(fe->pendingEntry.stats.totalScore, 0);
      for (int p = 0; p < 4; ++p) EXPECT_EQ(fe->stagedPlayerStats[p].totalScore, 0) << p;
    }
  }
}

// Only a flag of exactly 1 means the official bank; 2 goes to the modified one just as 0 does. The
// score of 10 ties the official tenth and gets -1, but beats the 0 in the modified bank's first
// row.
TEST_F(QualificationTest, TheRulesFlagChoosesTheBank) {
  struct Case {
    uint32_t official;
    int rank;
  };
  // The official table is full of better scores; the modified one is empty.
  for (const Case& c : {Case{1, -1}, Case{0, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.official);
    fe = std::make_unique<FrontEnd>();
    gTableGameType = 7;
    FillScores(fe->scoreTables + 7 * kTableRows, kFull);
    fe->officialRules = c.official;
    EXPECT_EQ(fe->QualifyGameTypeResult(Score(10), 0), c.rank);
  }
}

TEST_F(QualificationTest, SpindrelResultsGoToTheirOwnTable) {
  fe->miniTableIndex = 2;
  fe->selectedGameType = 9;
  FillScores(fe->miniScoreTables + 2 * kTableRows, kFull);
  // The neighbouring table is a decoy: 85 would rank 1 there, against 2 in the right table, where
  // it first beats the 80.
  FillScores(fe->miniScoreTables + 3 * kTableRows, {1000});
  EXPECT_EQ(fe->QualifyMiniResult(Score(85)), 2);
  EXPECT_EQ(fe->newEntryRank, 2);
  EXPECT_EQ(fe->scoreEntryState, 2u);
  EXPECT_EQ(fe->pendingEntry.stats.totalScore, 85);
  // Unlike a game-type result, a Spindrel one leaves the selected game type alone.
  EXPECT_EQ(fe->selectedGameType, 9u);
  EXPECT_EQ(fe->QualifyMiniResult(Score(10)), -1);
}

// The first slower or empty row gives the rank, and a tie goes below. Rows at 0 or 0.1 count as
// empty, so 4.0 after three times takes row 3, and 5.0 takes the row holding 0.1.
TEST_F(QualificationTest, VeloxaTimesQualifyWhenFasterOrAtAnEmptySlot) {
  struct Case {
    const char* name;
    std::vector<float> times;
    float time;
    int rank;
  };
  const Case cases[] = {
      {"three times, a slower fourth", {1.0f, 2.0f, 3.0f}, 4.0f, 3},
      {"equal to an entry goes below it", {1.0f, 2.0f, 3.0f}, 2.0f, 2},
      {"fastest", {1.0f, 2.0f, 3.0f}, 0.5f, 0},
      {"a time of 0.1 is an empty slot", {1.0f, 0.1f}, 5.0f, 1},
      {"ten better times", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe = std::make_unique<FrontEnd>();
    fe->racingTableIndex = 4;
    // Table 4 starts at entry 40, with ten rows to a table.
    for (size_t r = 0; r < c.times.size(); ++r) fe->racingScoreTables[40 + r].stats.landingSeconds = c.times[r];
    EXPECT_EQ(fe->QualifyRacingResult(Time(c.time)), c.rank);
    EXPECT_EQ(fe->racingNewRank, c.rank);
    // With no rank there is no name to type, so the name counts as done at once.
    EXPECT_EQ(fe->racingNameDone, c.rank >= 0 ? 0u : 1u);
    EXPECT_EQ(fe->racingEntryState, c.rank >= 0 ? 2 : 0);
  }
}

// The second argument is the row above the entry, where the climb begins, and the result is the
// row where it comes to rest. A 1.5 at row 3 passes 3.0 and 2.0 and stops under 1.0, at row 1.
TEST_F(QualificationTest, AFasterKeptVeloxaEntryClimbsUntilAFasterOrEmptyOne) {
  struct Case {
    const char* name;
    std::vector<float> times;
    int rank;
    int skip;
    int rest;
  };
  const Case cases[] = {
      {"climbs to the top", {1.0f, 2.0f, 3.0f, 0.5f}, 3, 0, 0},
      {"stops below a faster one", {1.0f, 2.0f, 3.0f, 1.5f}, 3, 0, 1},
      {"an empty entry above stops it", {0.0f, 0.0f, 0.0f, 0.5f}, 3, 0, 3},
      {"skip returns 0 and moves nothing", {1.0f, 2.0f, 3.0f, 0.5f}, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe = std::make_unique<FrontEnd>();
    fe->racingTableIndex = 1;
    HighScoreEntry* table = fe->racingScoreTables + 10;
    for (size_t r = 0; r < c.times.size(); ++r) table[r].stats.landingSeconds = c.times[r];
    // The name marks the entry, so the checks below see name and time move together.
    std::strcpy(table[c.rank].name, "me");
    EXPECT_EQ(fe->BubbleRacingEntry(c.rank, c.rank - 1, c.skip), c.rest);
    EXPECT_EQ(fe->racingEntryState, 2);
    // With skip set the returned 0 is not the entry's row: the entry is still at its old rank.
    const int at = c.skip ? c.rank : c.rest;
    EXPECT_STREQ(table[at].name, "me");
    EXPECT_FLOAT_EQ(table[at].stats.landingSeconds, c.times[static_cast<size_t>(c.rank)]);
  }
}

// However the last entry was left (its first frame run, letters typed, no
// Return), a result that ranks starts an entry of its own: the first frame
// to come, nothing typed, an empty name. One that does not rank leaves the
// entry as it stands.
TEST_F(QualificationTest, EveryResultThatRanksStartsAnEntryOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<NameTyping*> typings;  // the entries that may name the result
    std::function<int(FrontEnd&)> qualify;
    bool ranks;
  };
  // Against empty tables 500 points or a time of 2.0 rank, and 0 points do not. Veloxa has two
  // typing states, for new and kept entries, and a ranking result must reset both.
  const Case cases[] = {
      {"game type ranks", {&gGameTypeNameTyping},
       [](FrontEnd& f) {
         gTableGameType = 5;
         return f.QualifyGameTypeResult(Score(500), 0);
       },
       true},
      {"game type does not rank", {&gGameTypeNameTyping},
       [](FrontEnd& f) {
         gTableGameType = 5;
         return f.QualifyGameTypeResult(Score(0), 0);
       },
       false},
      {"Spindrel ranks", {&gMiniNameTyping},
       [](FrontEnd& f) {
         f.miniTableIndex = 2;
         return f.QualifyMiniResult(Score(500));
       },
       true},
      {"Spindrel does not rank", {&gMiniNameTyping},
       [](FrontEnd& f) {
         f.miniTableIndex = 2;
         return f.QualifyMiniResult(Score(0));
       },
       false},
      {"Veloxa ranks", {&gRacingNewNameTyping, &gRacingKeptNameTyping},
       [](FrontEnd& f) {
         f.racingTableIndex = 3;
         return f.QualifyRacingResult(Time(2.0f));
       },
       true},
      {"Veloxa does not rank", {&gRacingNewNameTyping, &gRacingKeptNameTyping},
       [](FrontEnd& f) {
         f.racingTableIndex = 3;
         // All ten rows need a faster time, since one empty row would let any time rank.
         for (int r = 0; r < kTableRows; ++r) f.racingScoreTables[30 + r].stats.landingSeconds = 1.0f;
         return f.QualifyRacingResult(Time(2.0f));
       },
       false},
  };
  // These typing states are globals that the fixture does not save, so they are copied here and
  // put back in the same order at the end.
  const NameTyping saved[4] = {gGameTypeNameTyping, gMiniNameTyping, gRacingNewNameTyping, gRacingKeptNameTyping};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe = std::make_unique<FrontEnd>();
    // A half-typed entry: length 4 to match the name below, and the first frame already past. A
    // reset changes both, so either one left over shows.
    for (NameTyping* t : c.typings) *t = NameTyping{4, 0, 1};
    std::strcpy(fe->pendingEntry.name, "annx");
    const bool ranks = c.qualify(*fe) >= 0;
    ASSERT_EQ(ranks, c.ranks);
    for (NameTyping* t : c.typings) {
      EXPECT_EQ(t->firstFrame, ranks ? 1u : 0u);
      EXPECT_EQ(t->length, ranks ? 0 : 4);
    }
    EXPECT_STREQ(fe->pendingEntry.name, ranks ? "" : "annx");
  }
  gGameTypeNameTyping = saved[0];
  gMiniNameTyping = saved[1];
  gRacingNewNameTyping = saved[2];
  gRacingKeptNameTyping = saved[3];
}

// A shift copies each row from the given rank down to rank 8 one place lower. The row at the rank
// keeps its old contents until the new entry is written there, and the old tenth is lost.
TEST_F(QualificationTest, ShiftsOpenAGapAndLoseTheTenth) {
  for (int k = 0; k < kTableRows; ++k) fe->scoreTables[5 * kTableRows + k].stats.totalScore = 100 - k;
  // The shift takes its table from the selected game type, here the rows from 50 to 59.
  fe->selectedGameType = 5;
  fe->ShiftGameTypeTable(9);  // rank 9 moves nothing
  EXPECT_EQ(fe->scoreTables[59].stats.totalScore, 91);
  fe->ShiftGameTypeTable(3);
  // The 97 at rank 3 now stands twice, at ranks 3 and 4, and the 91 has dropped out.
  const int32_t expected[10] = {100, 99, 98, 97, 97, 96, 95, 94, 93, 92};
  for (int k = 0; k < kTableRows; ++k) EXPECT_EQ(fe->scoreTables[50 + k].stats.totalScore, expected[k]) << k;

  // A statistics buffer of three players a rank: ranks 8 down to 2 move.
  PlayerStatsRecord buffer[30] = {};
  // Each score is its own index, so a moved record tells where it came from.
  for (int i = 0; i < 30; ++i) buffer[i].totalScore = i;
  ShiftStatsRanks(9, 3, buffer);  // nothing above rank 8
  EXPECT_EQ(buffer[27].totalScore, 27);
  ShiftStatsRanks(2, 3, buffer);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(buffer[i].totalScore, i) << i;
  // One rank is three records: records 6 to 8 of rank 2 now also fill 9 to 11, and those of the
  // old last rank, 27 to 29, are gone.
  for (int i = 9; i < 30; ++i) EXPECT_EQ(buffer[i].totalScore, i - 3) << i;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
