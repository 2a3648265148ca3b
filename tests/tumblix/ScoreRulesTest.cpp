// The score formulas as tables: line scores, combo multipliers, landing
// times, the time bonus, the landing quality and the speed step.
#include <gtest/gtest.h>

#include "tumblix/Rules.h"
#include "tumblix/ScoreRules.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Builds a local table, so the formula tests read the defaults without depending on the
// process-wide gScoreTable.
ScoreTable Defaults() {
  ScoreTable t;
  SetScoreRuleDefaults(t);
  return t;
}

TEST(ScoreRules, DefaultsMatchTheRuleTable) {
  const ScoreTable t = Defaults();
  EXPECT_EQ(t.lineScores[0], 0);
  EXPECT_EQ(t.lineScores[4], 1200);
  EXPECT_EQ(t.mistakePenalty, -120);
  EXPECT_EQ(t.mulliganPenalty, -200);
  EXPECT_EQ(t.goodLandingBonus, 50);
  EXPECT_FLOAT_EQ(t.comboMultipliers[0], 0.5f);
  // Both ends fit entry i = (i + 1) / 2: 0.5 at index 0 and 20.0 at index 39.
  EXPECT_FLOAT_EQ(t.comboMultipliers[39], 20.0f);
  EXPECT_FLOAT_EQ(t.maxHustleBonus, 30.0f);
  EXPECT_FLOAT_EQ(t.gameSpeedMultiplier, 0.1f);
  EXPECT_EQ(gScoreTable.lineScores[1], 150);  // the live table starts with the defaults
}

TEST(ScoreRules, OneRowScoresASingleAndFourOrMoreTheFourLineEntry) {
  const ScoreTable t = Defaults();
  const struct {
    int rows;
    // A count of zero or less scores nothing, and five or more stay on the four-row entry, so an
    // odd row count still gets a defined score.
    int32_t score;
  } cases[] = {{-1, 0}, {0, 0}, {1, 150}, {2, 450}, {3, 750}, {4, 1200}, {5, 1200}, {9, 1200}};
  for (const auto& c : cases) EXPECT_EQ(LineClearScore(t, c.rows), c.score) << c.rows << " rows";
}

TEST(ScoreRules, ComboMultipliers) {
  const ScoreTable t = Defaults();
  const struct {
    int combo;
    // Combos 0 and 1 are neutral. From 2 on the factor is (combo - 1) / 2, so 4 gives 1.5; from 40
    // on it holds at 19.5, one entry below the table's last.
    float m;
  } cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 0.5f}, {3, 1.0f}, {4, 1.5f}, {40, 19.5f}, {41, 19.5f}, {500, 19.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ComboMultiplier(t, c.combo), c.m) << "combo " << c.combo;
}

// This is no plain clamp: 24.9 s counts in full, 25 s up to just under 45 s counts as 12, and 45 s
// or more as 20. A negative time counts as 0.
TEST(ScoreRules, LandingTimesAreClamped) {
  const struct {
    float in, out;
  } cases[] = {{0.0f, 0.0f},   {1.0f, 1.0f},   {24.9f, 24.9f}, {25.0f, 12.0f}, {30.0f, 12.0f},
               {44.9f, 12.0f}, {45.0f, 20.0f}, {50.0f, 20.0f}, {1e9f, 20.0f},  {-3.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ClampLandingSeconds(c.in), c.out) << c.in;
}

// Half a second would give 176 / 0.5 = 352 and is cut to 236; zero seconds takes the cap too.
TEST(ScoreRules, TimeBonusIs176PerSecondCappedAt236) {
  const struct {
    float seconds, bonus;
  } cases[] = {{1.0f, 176.0f}, {2.0f, 88.0f}, {20.0f, 8.8f}, {0.5f, 236.0f}, {0.0f, 236.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(TimeBonus(c.seconds), c.bonus) << c.seconds;
}

TEST(ScoreRules, LandingQuality) {
  const struct {
    int below, left, right, rows;
    bool wrapped;
    // The random part is an argument, which keeps the results exact. With four cells supported it
    // joins a base of 92: 92 + 29 + 512 for four rows = 633. Four rows add 512, slightly more than
    // the 510 for five.
    int random, q;
  } cases[] = {
      {3, 1, 2, 1, false, 0, 136},          // the worked example: 30 + 103 + 2 + 1
      {4, 4, 4, 0, false, 7, 92 + 7 + 36 + 28},
      {4, 0, 0, 4, false, 29, 121 + 512},
      {2, 0, 0, 2, false, 0, 20 + 210},
      {2, 0, 0, 3, false, 0, 20 + 310},
      {2, 0, 0, 5, false, 0, 20 + 510},
      {1, 3, 3, 0, true, 0, 20 + 3 + 3 + 42},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LandingQuality(c.below, c.left, c.right, c.rows, c.wrapped, c.random), c.q)
        << c.below << " " << c.left << " " << c.right << " " << c.rows;
}

TEST(ScoreRules, LandingSpeedIsCappedAndSafeWithoutTime) {
  EXPECT_FLOAT_EQ(LandingSpeed(3, 20, 1.0f), 2.0f);
  // 100 x 20 / (1 x 30) is about 66.7, held at 20.
  EXPECT_FLOAT_EQ(LandingSpeed(100, 20, 1.0f), 20.0f);
  // With no time elapsed there is nothing to divide by: no fall gives 0, a real fall gives the
  // cap.
  EXPECT_FLOAT_EQ(LandingSpeed(0, 20, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(LandingSpeed(5, 20, 0.0f), 20.0f);
}

TEST(ScoreRules, SpeedStep) {
  const struct {
    float speed;
    int increase, lines, maximum;
    // A full step from 11.95 would reach 12.05, so the maximum cuts it short. With an increase of
    // zero or less only the cap acts.
    float out;
  } cases[] = {
      {1.0f, 10, 10, 12, 1.1f},   // 1.0 x 10 <= 10 lines: one step of 1/10
      {1.0f, 10, 9, 12, 1.0f},    // lagging behind the lines is not yet reached
      {11.95f, 10, 500, 12, 12.0f},  // capped at the maximum
      {1.0f, 0, 500, 12, 1.0f},   // "Speed Increase" 0: no increase
      {1.0f, -4, 500, 12, 1.0f},
      {14.0f, 0, 0, 12, 12.0f},   // the cap still holds
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(StepActiveSpeed(c.speed, c.increase, c.lines, c.maximum), c.out)
        << c.speed << " " << c.increase << " " << c.lines;
}

TEST(TurnBasedPeriods, FormulasThatReachZeroRepeatEveryFrameUnit) {
  const struct {
    float value;
    // At 6.5 the side period fits 11 - 6 = 5, the spin period 14 - 6.5 cut to 7, and the fall
    // period is twice the side one. The floors are 1, 1 and 2, so no period becomes zero or
    // negative at high speeds.
    int side, spin, fall;
  } cases[] = {
      {1.0f, 10, 13, 20}, {6.5f, 5, 7, 10}, {10.0f, 1, 4, 2}, {10.9f, 1, 3, 2},
      {11.0f, 1, 3, 2},   {13.0f, 1, 1, 2}, {15.0f, 1, 1, 2}, {20.0f, 1, 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SideRepeatPeriod(c.value), c.side) << c.value;
    EXPECT_EQ(SpinRepeatPeriod(c.value), c.spin) << c.value;
    EXPECT_EQ(TurnBasedFallPeriod(c.value), c.fall) << c.value;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
