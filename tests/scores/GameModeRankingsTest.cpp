// Game-mode rankings: which table of the live game-type image each game
// mode plays, where a team total ranks, and how an entry goes in.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "app/Statics.h"
#include "scores/GameModeRankings.h"
#include "tests/TestArena.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Only the total is filled in and the rest stays zero, so in these tests a record is told apart by
// its total alone.
ScoringDetails Total(int32_t total) {
  ScoringDetails s{};
  s.totalScore = total;
  return s;
}

// An entry whose four players' totals are given.
void SetEntry(RankingEntry& e, int32_t a, int32_t b, int32_t c, int32_t d) {
  // The clear also wipes the name and the unused bytes, so a test that wants those filled must set
  // them after this call.
  std::memset(&e, 0, sizeof e);
  e.players[0].totalScore = a;
  e.players[1].totalScore = b;
  e.players[2].totalScore = c;
  e.players[3].totalScore = d;
}

// The code under test works on globals, so each test gets its own arena, hooked into the front
// end, and starts from zeroed rankings and staging.
class GameModeRankingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arena = MakeTestArena();
    savedArena_ = gFrontEnd.arena;
    gFrontEnd.arena = arena.get();
    std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
    std::memset(gRankingStaging, 0, sizeof gRankingStaging);
  }
  void TearDown() override {
    // This runs before the fixture's members are destroyed, so the front end never keeps a pointer
    // to the freed test arena.
    gFrontEnd.arena = savedArena_;
    std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
  }
  GameTypeSettings& S() { return *arena->settings; }
  // Plays a mode with its table word set.
  void Choose(int32_t mode, int32_t table) {
    arena->gameMode = mode;
    S().scrollingMode = 0;
    // Every table word but the chosen one stays 0, so a lookup that read another mode's word would
    // land in table 0 and fail the cases with a nonzero word.
    S().ultimateBank = S().timeChallengeBank = S().linesChallengeBank = 0;
    switch (mode) {
      case GameModeUltimate: S().ultimateBank = table; break;
      case GameModeTimeChallenge: S().timeChallengeBank = table; break;
      case GameModeLinesChallenge: S().linesChallengeBank = table; break;
      // Arcade, Kid and Advanced share the scrolling word; the invalid modes 0 and 7 also come
      // through here.
      default: S().scrollingMode = table; break;
    }
  }
  // The image entry that the staged four players went into, or -1.
  static int WhereItWent() {
    // The scan covers the whole image and returns the first match, so an entry left by an earlier
    // insertion must be cleared before the next one is looked for.
    for (int i = 0; i < kRankingEntries; ++i)
      if (gGameTypeImage.rankings[i].players[2].totalScore == 333) return i;
    return -1;
  }
  static void StageTeam() {
    for (int p = 0; p < 4; ++p) EXPECT_EQ(gFrontEnd.StageRankingRecord(Total(p == 2 ? 333 : 1), p), 1);
  }

  TestArena arena;

 private:
  Arena* savedArena_ = nullptr;
};

// The first three groups hold three tables of ten entries each, the last three ten tables of ten:
// 90 + 100 + 100 + 100 = 390.
TEST(GameModeRankingLayout, TablesLieInTheImageInTheirOrder) {
  EXPECT_EQ(gArcadeRankings, gGameTypeImage.rankings);
  EXPECT_EQ(gKidRankings - gGameTypeImage.rankings, 30);
  EXPECT_EQ(gAdvancedRankings - gGameTypeImage.rankings, 60);
  EXPECT_EQ(gUltimateRankings - gGameTypeImage.rankings, 90);
  EXPECT_EQ(gTimeChallengeRankings - gGameTypeImage.rankings, 190);
  EXPECT_EQ(gLinesChallengeRankings - gGameTypeImage.rankings, 290);
  EXPECT_EQ(reinterpret_cast<const char*>(gGameTypeImage.rankings) - reinterpret_cast<const char*>(&gGameTypeImage),
            640);
}

TEST_F(GameModeRankingsTest, EachModeAndTableWordReadsAndWritesItsOwnTen) {
  struct Case {
    const char* what;
    int32_t mode, table;
    int firstEntry;  // in the image's 390 entries
  };
  // The first entry is the group's start plus ten times the table word: Lines Challenge with word
  // 5 gives 290 + 50 = 340.
  const Case cases[] = {
      {"Arcade, scrolling 0", GameModeArcade, 0, 0},
      {"Arcade, scrolling 2", GameModeArcade, 2, 20},
      {"Kid, scrolling 0", GameModeKid, 0, 30},
      {"Kid, scrolling 1: before the Advanced tables", GameModeKid, 1, 40},
      {"Advanced, scrolling 0", GameModeAdvanced, 0, 60},
      {"Advanced, scrolling 2", GameModeAdvanced, 2, 80},
      {"Ultimate, word 522 = 3: Ultimate entries 30 to 39", GameModeUltimate, 3, 90 + 30},
      {"Ultimate, word 522 = 9", GameModeUltimate, 9, 180},
      {"Time Challenge, word 523 = 0", GameModeTimeChallenge, 0, 190},
      {"Time Challenge, word 523 = 9", GameModeTimeChallenge, 9, 280},
      {"Lines Challenge, word 524 = 5", GameModeLinesChallenge, 5, 340},
  };
  for (const Case& c : cases) {
    std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
    Choose(c.mode, c.table);
    // Reading: a full table of 50s there, and nowhere else.
    for (int r = 0; r < 10; ++r) SetEntry(gGameTypeImage.rankings[c.firstEntry + r], 50, 0, 0, 0);
    // An empty table would rank 40 first, so -1 shows that the ten filled entries are the ones
    // being read.
    EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(40), 0), -1) << c.what;
    EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(51), 0), 0) << c.what;
    // Writing: rank 9 of that table.
    StageTeam();
    gFrontEnd.InsertRankingEntry(9);
    EXPECT_EQ(WhereItWent(), c.firstEntry + 9) << c.what;
  }
}

TEST_F(GameModeRankingsTest, ATableWordOrModeOutOfRangeNamesNoTable) {
  struct Case {
    const char* what;
    int32_t mode, table;
  };
  const Case cases[] = {
      {"Arcade, scrolling 3", GameModeArcade, 3},   {"Kid, scrolling -1", GameModeKid, -1},
      {"Ultimate, bank 10", GameModeUltimate, 10},  {"Time Challenge, bank -1", GameModeTimeChallenge, -1},
      {"Lines Challenge, bank 10", GameModeLinesChallenge, 10}, {"mode 0", 0, 0}, {"mode 7", 7, 0},
  };
  // The rankings are all zero here, so a total of 1000 would rank first in any real table; -1 can
  // only mean that no table was chosen.
  for (const Case& c : cases) {
    Choose(c.mode, c.table);
    EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(1000), 0), -1) << c.what;
    StageTeam();
    gFrontEnd.InsertRankingEntry(0);
    EXPECT_EQ(WhereItWent(), -1) << c.what;
  }
}

TEST_F(GameModeRankingsTest, ATeamRanksAboveTheFirstLowerSum) {
  Choose(GameModeArcade, 0);
  // Sums 100, 90, ..., 10 spread over the four players.
  for (int r = 0; r < 10; ++r) SetEntry(gArcadeRankings[r], 10 * (10 - r) - 3, 1, 1, 1);
  struct Case {
    int32_t total;
    int rank;
  };
  // Each entry sums to 10 * (10 - r), as in 97 + 1 + 1 + 1 = 100. A tie ranks below the entry it
  // equals: 100 gets rank 1, and 10 ties with the last entry and gets none.
  const Case cases[] = {{1000, 0}, {101, 0}, {100, 1}, {95, 1}, {11, 9}, {10, -1}, {0, -1}, {-50, -1}};
  // The second argument must not count towards the total: 12345 added to any of these would rank
  // first.
  for (const Case& c : cases) EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(c.total), 12345), c.rank) << c.total;

  // An empty table: any total above 0 ranks first.
  Choose(GameModeArcade, 1);
  // Empty entries sum to 0, so a total of 0 only ties with them and does not rank.
  const Case empty[] = {{1, 0}, {0, -1}, {-1, -1}, {INT_MAX, 0}};
  for (const Case& c : empty) EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(c.total), 0), c.rank) << c.total;
}

// Four players' totals can add up past 32 bits: the key does not wrap.
TEST_F(GameModeRankingsTest, TheTeamKeyAddsInSixtyFourBits) {
  SetEntry(gArcadeRankings[0], INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  SetEntry(gArcadeRankings[1], INT_MIN, INT_MIN, 0, 0);
  EXPECT_EQ(RankingKey(gArcadeRankings[0]), 4LL * INT_MAX);
  EXPECT_EQ(RankingKey(gArcadeRankings[1]), 2LL * INT_MIN);
  Choose(GameModeArcade, 0);
  // In 32 bits the first sum would wrap to -4 and 5 would rank above it; the true sum keeps rank
  // 0, and the negative second sum gives rank 1.
  EXPECT_EQ(gFrontEnd.FindRankingPosition(Total(5), 0), 1);
}

TEST_F(GameModeRankingsTest, InsertingMovesTheLowerEntriesDown) {
  struct Case {
    int rank;
    const char* after;  // the ten entries' first-player totals, the new one as 333's team
  };
  // The former last entry, with total 1, drops out in every case.
  const Case cases[] = {
      {0, "N 10 9 8 7 6 5 4 3 2 "},
      {4, "10 9 8 7 N 6 5 4 3 2 "},
      {9, "10 9 8 7 6 5 4 3 2 N "},
  };
  for (const Case& c : cases) {
    Choose(GameModeKid, 1);
    RankingEntry* table = gKidRankings + 10;
    for (int r = 0; r < 10; ++r) {
      // This must come first, as it clears the whole entry, including the name and bytes set next.
      SetEntry(table[r], 10 - r, 0, 0, 0);
      std::snprintf(table[r].name, sizeof table[r].name, "team %d", r);
      std::memset(table[r].unused, 0xA0 + r, sizeof table[r].unused);
    }
    for (int p = 0; p < 4; ++p) gFrontEnd.StageRankingRecord(Total(p == 2 ? 333 : 0), p);
    gFrontEnd.InsertRankingEntry(c.rank);
    std::string seen;
    for (int r = 0; r < 10; ++r) {
      const bool fresh = table[r].players[2].totalScore == 333;
      seen += fresh ? std::string("N ") : std::to_string(table[r].players[0].totalScore) + " ";
    }
    EXPECT_EQ(seen, c.after) << c.rank;
    EXPECT_STREQ(table[c.rank].name, "") << "the name waits for the name entry";
    EXPECT_EQ(table[c.rank].unused[0], 0xA0 + c.rank) << "the slot keeps its other bytes";
    // The name moves down with its totals: after inserting at rank 4, row 5 reads "team 4". Rank 9
    // has no row below it to check.
    if (c.rank < 9) {
      EXPECT_STREQ(table[c.rank + 1].name, ("team " + std::to_string(c.rank)).c_str());
    }
  }
  // Ranks outside 0..9 insert nothing.
  for (int rank : {-1, 10}) {
    // The last case left a 333 team in the table, which the scan would find. The Kid table chosen
    // above is still in force, so only the rank can stop the insertion.
    std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
    StageTeam();
    gFrontEnd.InsertRankingEntry(rank);
    EXPECT_EQ(WhereItWent(), -1) << rank;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
