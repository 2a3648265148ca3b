// Scoring of landings into the seat's two records, driven with a clock the
// test moves: times, the speed step, good landings, mistakes, mulligans,
// intentional mistakes, combos and the error counts.
#include <gtest/gtest.h>

#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ScoringTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    StampGameStart(seats[0]);
  }
  // Shape 0 of the kind lying stamped in the grid at (row, column), as the
  // landing leaves it before scoring.
  Player& Lay(int kind, int row, int column, int rotation = 0) {
    Player& p = Spawn(0, kind, row, column, rotation);
    p.spawnRow = row;
    p.SavePositionWords();
    p.StampShape(0);
    return p;
  }
  // An I lying flat on grid row 27 (the bottom): fully supported.
  Player& LayFlatI() { return Lay(0, 25, 5); }
  PlayerStatsRecord& stats() { return seats[0].stats; }
  ScoringDetails& details() { return seats[0].scoring; }
};

TEST_F(ScoringTest, FirstLandingOfAGameIsTimedFromTheStartOnBothSides) {
  Advance(1.0);
  LayFlatI().ScoreShape(0);
  EXPECT_FLOAT_EQ(stats().landingSeconds, 1.0f);  // not 20 s from a stamp still 0
  EXPECT_FLOAT_EQ(details().landingSeconds, 1.0f);
  EXPECT_FLOAT_EQ(stats().timeBonusSum, 176.0f);
  EXPECT_EQ(stats().previousLandingStamp, now);
  EXPECT_EQ(details().lastLandingStamp, now);
  EXPECT_EQ(stats().landings, 1);
  EXPECT_EQ(details().landings, 1);
}

// The worked example of the landing quality, scored for a landing that
// cleared one row: an upright S whose lower-left cell hangs over a hole
// (three cells rest on something), with one left contact (its own cell) and
// two right contacts (its own cell and a block): q = 30 + 103 + 2 + 1 = 136,
// and its shape score B = q + q x 1 x 0.8 = 244.8.
TEST_F(ScoringTest, AOneRowLandingScoresItsQualityWithTheRowBonus) {
  arena->grid[25][6] = 1;            // right of the top cell
  Player& p = Lay(3, 25, 5, 1);      // cells (25, 5), (26, 5), (26, 6), (27, 6)
  ASSERT_EQ(arena->grid[27][5], 0);  // the hole under (26, 5)
  p.ScoreShape(1);
  EXPECT_EQ(stats().landingQuality, 136);
  EXPECT_FLOAT_EQ(stats().shapeScoreSum, 244.8f);
  EXPECT_EQ(stats().errors, 0);
  EXPECT_EQ(stats().singles, 1);
  EXPECT_EQ(stats().totalLines, 1);
  EXPECT_EQ(stats().shapeLines[3], 1);

  // The same lie without rows: q = B = 30 + 0 + 2 + 1 = 33, an error.
  p.ScoreShape(0);
  EXPECT_EQ(stats().landingQuality, 30 + 0 + 2 + 1);
  EXPECT_FLOAT_EQ(stats().shapeScoreSum, 244.8f + 33.0f);
  EXPECT_EQ(stats().errors, 1);
}

TEST_F(ScoringTest, LongLandingTimesCountTwelveOrTwentySeconds) {
  for (auto [wait, counted] : {std::pair{30.0, 12.0f}, std::pair{50.0, 20.0f}, std::pair{0.5, 0.5f}}) {
    Advance(wait);
    LayFlatI().ScoreShape(0);
    arena->grid[27][5] = arena->grid[27][6] = arena->grid[27][7] = arena->grid[27][8] = 0;
    EXPECT_FLOAT_EQ(stats().landingSeconds, counted) << wait;
    EXPECT_FLOAT_EQ(details().landingSeconds, counted) << wait;
  }
  EXPECT_EQ(stats().playSeconds, 32);
  EXPECT_FLOAT_EQ(stats().timeBonusSum, 176.0f / 12.0f + 176.0f / 20.0f + 236.0f);
}

TEST_F(ScoringTest, ActiveSpeedRisesOnceOutsideChallenges) {
  settings().activeSpeed = 1.0f;
  settings().speedIncrease = 10;
  settings().maximumSpeed = 12;
  gSpeedLines = 9;
  FillRow(27, {5, 6, 7, 8});
  Player& p = LayFlatI();
  p.ScoreShape(1);
  EXPECT_EQ(gSpeedLines, 10);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 1.1f);
  EXPECT_FLOAT_EQ(details().speedLevel, 1.1f);

  // In a challenge the statistics side adds the rows of the landing as well.
  arena->challengeActive = 1;
  settings().activeSpeed = 1.0f;
  gSpeedLines = 9;
  p.ScoreShape(1);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 1.2f);
}

TEST_F(ScoringTest, SpeedIncreaseZeroMeansNoIncreaseAndTheMaximumHolds) {
  settings().activeSpeed = 3.0f;
  settings().speedIncrease = 0;
  settings().maximumSpeed = 12;
  gSpeedLines = 400;
  LayFlatI().ScoreShape(4);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 3.0f);

  settings().speedIncrease = 1;
  settings().activeSpeed = 11.5f;
  for (int i = 0; i < 5; ++i) LayFlatI().ScoreShape(4);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 12.0f);
}

TEST_F(ScoringTest, GoodLandingTakesTheBonusAndOneRowTheSingleLineScore) {
  settings().activeSpeed = 1.0f;
  LayFlatI().ScoreShape(0);
  const float p0 = details().baseScore;
  EXPECT_GE(p0, 50 * 1.1f - 0.01f);
  EXPECT_LE(p0, 79 * 1.1f + 0.01f);
  EXPECT_EQ(details().errors, 0);

  FillRow(27, {5, 6, 7, 8});
  Lay(0, 25, 5).ScoreShape(1);
  const float p1 = details().baseScore - p0;
  EXPECT_GE(p1, (50 + 150) * 1.1f - 0.01f);  // one row adds "Score: Single Line Clear"
  EXPECT_LE(p1, (79 + 150) * 1.1f + 0.01f);
  EXPECT_EQ(details().singleLines, 1);
  EXPECT_EQ(stats().singles, 1);
  EXPECT_EQ(stats().totalLines, 1);
  EXPECT_EQ(details().lines, 1);
}

TEST_F(ScoringTest, UnsupportedLandingCostsAMistakeAndAMulligan) {
  settings().landingBehavior = 0;
  settings().mulligans = 6;
  arena->grid[21][6] = 1;  // the only support of an I lying on row 20
  Player& p = Lay(0, 18, 5);
  p.ScoreShape(0);
  EXPECT_EQ(details().errors, 1);
  EXPECT_EQ(details().shapes[0].errors, 1);
  EXPECT_EQ(details().shapes[0].mulligans, 1);
  EXPECT_EQ(details().shapes[0].penalties, -120 - 200);
  EXPECT_EQ(settings().mulligans, 5);
  // The shape left row 20: shattered, or its loose cells fell.
  int left = 0;
  for (int c = 5; c <= 8; ++c) left += arena->grid[20][c] != 0;
  EXPECT_LE(left, 1);
}

TEST_F(ScoringTest, LandingBehaviourShattersWithoutSpendingAMulligan) {
  settings().landingBehavior = 1;
  settings().mulligans = 6;
  arena->grid[21][6] = 1;
  Lay(0, 18, 5).ScoreShape(0);
  for (int c = 5; c <= 8; ++c) EXPECT_EQ(arena->grid[20][c], 0);
  EXPECT_EQ(settings().mulligans, 6);
  EXPECT_EQ(details().errors, 1);
  EXPECT_GE(arena->shatterPool[20 * 50 + 5].starts, 1u);
}

TEST_F(ScoringTest, ComputerIntentionalMistakeEarnsItsBonusAndCountsNoMistake) {
  seats[0].computer = 1;
  settings().activeSpeed = 1.0f;
  arena->grid[21][6] = 1;
  Player& p = Lay(0, 18, 5);
  p.intentionalMistake = 1;
  p.ScoreShape(0);
  EXPECT_EQ(details().errors, 0);
  EXPECT_FLOAT_EQ(details().baseScore, 60 * 1.1f);
  EXPECT_EQ(settings().laughSound, 0);  // no laugh for a planned mistake
  EXPECT_EQ(stats().errors, 1);         // the statistics side still counts it
}

TEST_F(ScoringTest, CombosCountAndAFourthClearAddsHalfItsPoints) {
  settings().activeSpeed = 1.0f;
  float bonusBefore = 0, baseBefore = 0;
  for (int i = 1; i <= 4; ++i) {
    FillRow(27, {5, 6, 7, 8});
    baseBefore = details().baseScore;
    bonusBefore = details().bonusScore;
    LayFlatI().ScoreShape(1);
  }
  EXPECT_EQ(details().currentCombo, 4);
  EXPECT_EQ(details().longestCombo, 4);
  EXPECT_EQ(details().combos, 3);
  EXPECT_NEAR(details().bonusScore - bonusBefore, 0.5f * (details().baseScore - baseBefore), 0.01f);
  LayFlatI().ScoreShape(0);
  EXPECT_EQ(details().currentCombo, 0);
  EXPECT_EQ(details().longestCombo, 4);
}

TEST_F(ScoringTest, BadLandingCountsPerShapeErrorsOnlyWhileTheLaughIsOn) {
  settings().landingBehavior = 1;
  arena->grid[21][6] = 1;
  Lay(5, 18, 5).ScoreShape(0);  // an L hanging on one cell
  EXPECT_LT(stats().landingQuality, 90);
  EXPECT_EQ(stats().errors, 1);
  EXPECT_EQ(stats().shapeErrors[5], 1);
  EXPECT_EQ(stats().shapeErrorTally[4], 1);
  EXPECT_EQ(settings().laughSound, 1);

  gSoundEffectOn[1] = 0;
  settings().laughSound = 0;
  arena->grid[21][6] = 1;
  Lay(5, 18, 5).ScoreShape(0);
  EXPECT_EQ(stats().errors, 2);
  EXPECT_EQ(stats().shapeErrors[5], 1);
  EXPECT_EQ(settings().laughSound, 0);
}

TEST_F(ScoringTest, StatisticsScoreIsTheSumOfShapeTimeAndSpeedParts) {
  settings().activeSpeed = 1.0f;
  Advance(1.0);
  Player& p = LayFlatI();
  p.spawnRow = 22;  // fell three rows in the second
  p.ScoreShape(0);
  EXPECT_FLOAT_EQ(stats().dropSpeed, 2.0f);  // 3 x 20 / (1 x 30)
  const float b = static_cast<float>(stats().landingQuality);
  EXPECT_FLOAT_EQ(stats().shapeScoreSum, b);
  EXPECT_FLOAT_EQ(stats().speedBonusSum, (2.0f * 0.4f - 0.4f) * b);
  EXPECT_EQ(stats().totalScore, static_cast<int32_t>(b + 0.4f * b + 176.0f));
  EXPECT_FLOAT_EQ(stats().scoreSum, 0.0f);  // a working sum, 0 after scoring
  EXPECT_EQ(stats().kind0Landings, 1);
  EXPECT_EQ(stats().kind0Ticks, 10'000'000);
}

TEST_F(ScoringTest, LandingBehaviourTwoLetsTheLooseCellsFall) {
  settings().landingBehavior = 2;
  settings().mulligans = 6;
  arena->grid[21][6] = 1;
  Lay(0, 18, 5).ScoreShape(0);  // an I on row 20 resting on one cell
  EXPECT_EQ(arena->grid[27][5], 1);
  EXPECT_EQ(arena->grid[27][7], static_cast<int32_t>(gShapeTemplates[0][2 * 16 + 2]));
  EXPECT_NE(arena->grid[20][6], 0);  // the supported cell stays
  EXPECT_EQ(details().brokenCells, 3);
  EXPECT_EQ(settings().mulligans, 6);
}

TEST_F(ScoringTest, AShapeAcrossTheWrapSeamEarnsTheWrapBonus) {
  ASSERT_NE(settings().wrapAround, 0);
  Player& p = Lay(0, 25, 12);  // cells in columns 12, 13, 0 and 1
  p.ScoreShape(0);
  EXPECT_EQ(details().shapes[0].wrappedLandings, 1);
  EXPECT_FLOAT_EQ(details().bonusScore, 100 * (0.1f * 1.0f + 1.0f));
  EXPECT_EQ(details().shapes[0].bonus, 110);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
