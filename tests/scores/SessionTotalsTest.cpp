/*
 * Checks how the seats' records are added into one session total, for the statistics records and
 * for the scoring records. Most tests fill the fixture's four zeroed records, hand SumStatsRecords
 * or SumScoringRecords an array of pointers to them, and compare the total field by field. Some
 * fields are summed, some are taken from the first seat and some stay zero, and the values are
 * chosen to tell these cases apart. The last test goes through gGameWorld's seat pointers and the
 * global totals instead, so it has to put those pointers back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/Statics.h"
#include "scores/SessionTotals.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Both pointers must lie in the same object; the casts to char make the subtraction count bytes
// rather than elements.
size_t Offset(const void* base, const void* field) {
  return static_cast<size_t>(static_cast<const char*>(field) - static_cast<const char*>(base));
}

TEST(StatsRecords, ShapeCounterGroupsSitAtTheirWords) {
  PlayerStatsRecord r{};
  // Word indices, turned into byte offsets by the factor 4. Group 0 is one word shorter than the
  // others (49 to 54, then steps of 6), so its ticks sit 3 words after its landings and not 4. For
  // k = 1 the landings are at byte 216 and the ticks at 58 * 4 = 232.
  const int landings[7] = {49, 54, 60, 66, 72, 78, 84};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(Offset(&r, r.CounterLandings(k)), landings[k] * 4u) << k;
    EXPECT_EQ(Offset(&r, r.CounterLines(k)), (landings[k] + 1) * 4u) << k;
    EXPECT_EQ(Offset(&r, r.CounterTicks(k)), (k == 0 ? 52u : landings[k] + 4u) * 4u) << k;
  }
  // An index outside 0 to 6 must give null, not the address of a neighbouring word.
  EXPECT_EQ(r.CounterLandings(7), nullptr);
  EXPECT_EQ(r.CounterTicks(-1), nullptr);
}

class SessionTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      std::memset(&stats[i], 0, sizeof stats[i]);
      std::memset(&scoring[i], 0, sizeof scoring[i]);
      sp[i] = &stats[i];
      dp[i] = &scoring[i];
    }
  }
  PlayerStatsRecord stats[4];
  ScoringDetails scoring[4];
  const PlayerStatsRecord* sp[4];
  const ScoringDetails* dp[4];
};

TEST_F(SessionTotalsTest, StatsOfFourSeats) {
  for (int i = 0; i < 4; ++i) {
    PlayerStatsRecord& s = stats[i];
    // The seats hold different values, so reading one seat four times would give 4, 8, 12 or 16
    // instead of 10.
    s.shapeLandings[3] = i + 1;
    s.shapeLines[6] = 10 * (i + 1);
    s.shapeScore[0] = 100;
    s.shapeErrors[2] = 1;
    // The seats hold 2.5, 5, 7.5 and 10; a sum would be 25, which separates it clearly from the
    // first seat's 2.5.
    s.shapeSeconds[4] = 2.5f * (i + 1);
    s.totalScore = 1000 * (i + 1);
    s.plexorns = 1;
    s.totalLines = 7;
    s.landings = 3;
    s.errors = i;
    s.shapeScoreSum = 0.5f;
    s.speedBonusSum = 1.25f;
    // Words that are not summed.
    s.playSeconds = 60;
    s.kind0Landings = 4;
    s.scoreSum = 9.0f;
    s.dropSpeedSum = 11;
    s.landingQuality = 99;
  }
  PlayerStatsRecord total{};
  SumStatsRecords(sp, total);
  EXPECT_EQ(total.shapeLandings[3], 1 + 2 + 3 + 4);
  EXPECT_EQ(total.shapeLines[6], 100);
  EXPECT_EQ(total.shapeScore[0], 400);
  EXPECT_EQ(total.shapeErrors[2], 4);
  EXPECT_FLOAT_EQ(total.shapeSeconds[4], 2.5f);  // player 1's times, not a sum
  EXPECT_EQ(total.totalScore, 10000);
  EXPECT_EQ(total.plexorns, 4);
  EXPECT_EQ(total.totalLines, 28);
  EXPECT_EQ(total.landings, 12);
  EXPECT_EQ(total.errors, 0 + 1 + 2 + 3);
  EXPECT_FLOAT_EQ(total.shapeScoreSum, 2.0f);
  EXPECT_FLOAT_EQ(total.speedBonusSum, 5.0f);
  // Each seat set these five fields to something other than zero, so a zero here shows that none
  // of them reached the total.
  EXPECT_EQ(total.playSeconds, 0);
  EXPECT_EQ(total.kind0Landings, 0);
  EXPECT_EQ(total.scoreSum, 0.0f);
  EXPECT_EQ(total.dropSpeedSum, 0);
  EXPECT_EQ(total.landingQuality, 0);
}

TEST_F(SessionTotalsTest, FloatSumsRunFromTheLastSeatToTheFirst) {
  // 1e8 + 1 - 1e8 loses the 1 when added first to last, not last to first.
  stats[0].timeBonusSum = 1.0f;
  // Neighbouring floats near 1e8 are 8 apart, so adding 1 there changes nothing. From the last
  // seat the running sum is -1e8, 0, 1; from the first it would be 1, 1e8, 0.
  stats[1].timeBonusSum = 1e8f;
  stats[2].timeBonusSum = -1e8f;
  PlayerStatsRecord total{};
  SumStatsRecords(sp, total);
  EXPECT_FLOAT_EQ(total.timeBonusSum, ((0.0f + -1e8f) + 1e8f) + 1.0f);
  EXPECT_FLOAT_EQ(total.timeBonusSum, 1.0f);
}

TEST_F(SessionTotalsTest, OnePlayerEqualsTheTotalsAndEmptySeatsCountZero) {
  ScoringDetails& s = scoring[0];
  s.startTime[0] = 12;
  s.startTime[5] = 126;
  s.playSeconds = 345;
  s.landings = 17;
  s.totalScore = 5000;
  s.baseScore = 10.5f;
  s.lines = 9;
  s.longestCombo = 3;
  s.errors = 2;
  s.shapes[4].landings = 5;
  s.shapes[4].seconds = 70;
  s.shapes[4].dropSpeedSum = 6.5f;
  s.brokenCells = 8;
  s.spawnStamp = 123456;
  const ScoringDetails* onlyFirst[4] = {&scoring[0], nullptr, nullptr, nullptr};
  ScoringDetails total;
  // Filled with a nonzero pattern so that a field the function leaves untouched shows up; the
  // caller need not clear the total first.
  std::memset(&total, 0x5A, sizeof total);
  SumScoringRecords(onlyFirst, total);
  EXPECT_EQ(total.startTime[0], 12);
  EXPECT_EQ(total.startTime[5], 126);
  EXPECT_EQ(total.playSeconds, 345);
  EXPECT_EQ(total.landings, 17);
  EXPECT_EQ(total.totalScore, 5000);
  EXPECT_FLOAT_EQ(total.baseScore, 10.5f);
  EXPECT_EQ(total.lines, 9);
  EXPECT_EQ(total.longestCombo, 3);
  EXPECT_EQ(total.errors, 2);
  EXPECT_EQ(total.shapes[4].landings, 5);
  EXPECT_EQ(total.shapes[4].seconds, 70);
  EXPECT_FLOAT_EQ(total.shapes[4].dropSpeedSum, 6.5f);
  EXPECT_EQ(total.brokenCells, 0);  // never summed
  EXPECT_EQ(total.spawnStamp, 0);   // neither copied nor summed
  // ASSERT stops at the first wrong byte instead of reporting each one.
  for (uint8_t b : total.unused1560) ASSERT_EQ(b, 0);
}

TEST_F(SessionTotalsTest, ScoringOfFourSeats) {
  for (int i = 0; i < 4; ++i) {
    ScoringDetails& s = scoring[i];
    s.playSeconds = 100 + i;
    s.startTime[2] = 10 + i;
    s.landings = 2;
    // Too large for 32 bits, as is the sum, so the addition must be done in 64 bits.
    s.spareSum = 1000000000000LL;
    // The smallest and the largest value sit in different seats, neither of them the first, so all
    // four must be compared.
    s.spareMin = (i == 2) ? -50 : 5;
    s.spareMax = (i == 3) ? 70 : -5;
    s.dropSpeed = 1.5f;
    s.landingSeconds = 3.0f;
    s.dropSpeedSum = 99.0f;  // not summed
    s.shapes[1].score = 10;
    // 2 to the 33rd has no bits in its low 32, so a sum cut to 32 bits would come out as 0.
    s.shapes[1].seconds = 1LL << 33;
    s.shapes[1].penalties = -2;
    s.shapes[1].spare28 = 1;
    s.hustleScore = 0.25f;
    s.quadrupleLines = 1;
    s.speedLevel = 2.0f;
    s.neverEndings = 1;
    s.spare1480 = 3;
  }
  ScoringDetails total{};
  SumScoringRecords(dp, total);
  EXPECT_EQ(total.playSeconds, 100);  // player 1's
  EXPECT_EQ(total.startTime[2], 10);
  EXPECT_EQ(total.landings, 8);
  EXPECT_EQ(total.spareSum, 4000000000000LL);
  EXPECT_EQ(total.spareMin, -50);  // the smallest of 0 and the four
  EXPECT_EQ(total.spareMax, 70);
  EXPECT_FLOAT_EQ(total.dropSpeed, 6.0f);
  EXPECT_FLOAT_EQ(total.landingSeconds, 12.0f);
  EXPECT_EQ(total.dropSpeedSum, 0.0f);
  EXPECT_EQ(total.shapes[1].score, 40);
  EXPECT_EQ(total.shapes[1].seconds, 4LL << 33);
  EXPECT_EQ(total.shapes[1].penalties, -8);
  EXPECT_EQ(total.shapes[1].spare28, 4);
  EXPECT_FLOAT_EQ(total.hustleScore, 1.0f);
  EXPECT_EQ(total.quadrupleLines, 4);
  EXPECT_FLOAT_EQ(total.speedLevel, 8.0f);
  EXPECT_EQ(total.neverEndings, 4);
  EXPECT_EQ(total.spare1480, 12);
}

TEST_F(SessionTotalsTest, TheGameObjectsSeatsFeedTheGlobalTotals) {
  PlayerSeat seatA, seatB;
  seatA.stats.totalScore = 300;
  seatB.stats.totalScore = 200;
  seatA.scoring.totalScore = 30;
  seatB.scoring.totalScore = 20;
  PlayerSeat* saved[4];
  std::memcpy(saved, gGameWorld.seats, sizeof saved);
  // These seats are locals of the test, so the global pointers must be restored before it returns.
  // The checks below are EXPECTs, which do not return early, so the last line is reached.
  gGameWorld.seats[0] = &seatA;
  // An empty seat between two taken ones: the sum has to skip it and go on to seat 2.
  gGameWorld.seats[1] = nullptr;
  gGameWorld.seats[2] = &seatB;
  gGameWorld.seats[3] = nullptr;
  EXPECT_EQ(SumSessionStats(), 1);
  SumSessionScoring();
  EXPECT_EQ(gSessionStats.totalScore, 500);
  EXPECT_EQ(gSessionScoring.totalScore, 50);
  std::memcpy(gGameWorld.seats, saved, sizeof saved);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
