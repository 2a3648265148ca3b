/*
 * These tests check how the arena chooses shapes and the target row. Shapes come from weighted
 * draws or from a queue of two halves, each lineupSize long, which RefillLineup or FillLineupBag
 * fills and NextShape deals from. The tests read the halves directly and compare them with what is
 * dealt. The settings, the random generator and a few globals are shared state, so SetUp puts the
 * globals back before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/tumblix/ArenaFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class LineupTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    gLineupFirst = 1;
    gRefillCounter = 0;
    gTargetAbove = 1;
    // Matched to the current size, because a change of size makes NextShape refill the queue,
    // which would upset tests that fill it themselves.
    gLineupLastSize = settings().lineupSize;
  }
  // With a size of 7, half 0 is entries 0 to 6 and half 1 is entries 7 to 13. The size is read at
  // the call, so a half must be read before the size is changed.
  std::vector<int> Half(int which) {
    const int n = settings().lineupSize;
    return std::vector<int>(settings().lineupQueue + which * n, settings().lineupQueue + (which + 1) * n);
  }
  std::vector<int> Take(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      arena->NextShape();
      out.push_back(arena->currentShape);
    }
    return out;
  }
  static std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

// Each range includes lo and excludes hi: shape 0 owns 1 to 16, shape 1 owns 17 to 30, and shape 6
// ends at 100. The weights add up to 16 + 6 * 14 = 100.
TEST_F(LineupTest, DefaultWeightRanges) {
  const int lo[7] = {1, 17, 31, 45, 59, 73, 87};
  const int hi[7] = {17, 31, 45, 59, 73, 87, 101};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(arena->shapeWeights[k].lo, lo[k]);
    EXPECT_EQ(arena->shapeWeights[k].hi, hi[k]);
    EXPECT_EQ(arena->shapeWeights[k].weight, k == 0 ? 16 : 14);
  }
}

TEST_F(LineupTest, WeightedPickFollowsTheRanges) {
  // Replay the generator: r = rand() % 101 + 1 falls into one range.
  plat::SeedRandom(777);
  // A second generator with the same seed stays in step only while each pick takes exactly one
  // random number.
  plat::RandomState replay{777};
  const int his[7] = {17, 31, 45, 59, 73, 87, 101};
  int counts[7] = {};
  for (int i = 0; i < 2000; ++i) {
    const int r = replay.Next() % 101 + 1;
    int expected = 0;
    while (expected < 7 && r >= his[expected]) ++expected;
    // r runs from 1 to 101, and 101 lies past the last range. It falls back to shape 0, which
    // gives that shape its seventeenth chance.
    if (expected == 7) expected = 0;
    const int got = arena->PickWeightedShape();
    // Stops at the first mismatch, since later picks would say little once the two generators are
    // out of step.
    ASSERT_EQ(got, expected) << "pick " << i;
    ++counts[got];
  }
  for (int k = 0; k < 7; ++k) EXPECT_GT(counts[k], 150) << k;
  EXPECT_GT(counts[0], counts[1]);  // 17 in 101 against 14 in 101
}

TEST_F(LineupTest, ZeroWeightsNeverDivideByZero) {
  const int32_t lastZero[7] = {10, 10, 10, 10, 10, 10, 0};
  arena->SetShapeWeights(lastZero);
  EXPECT_EQ(arena->shapeWeights[6].hi, 0);
  int counts[7] = {};
  for (int i = 0; i < 3000; ++i) ++counts[arena->PickWeightedShape()];
  EXPECT_EQ(counts[6], 0);
  // Six equal weights give about 500 picks each out of 3000, so 300 leaves wide room for chance.
  for (int k = 0; k < 6; ++k) EXPECT_GT(counts[k], 300) << k;

  const int32_t none[7] = {0, 0, 0, 0, 0, 0, 0};
  arena->SetShapeWeights(none);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(arena->PickWeightedShape(), 0);

  const int32_t onlyThree[7] = {0, 0, 0, 5, -4, 0, 0};  // a negative weight counts as none
  arena->SetShapeWeights(onlyThree);
  for (int i = 0; i < 50; ++i) {
    const int k = arena->PickWeightedShape();
    // Shape 0 is allowed besides shape 3 because it is the fallback for a number outside every
    // range.
    EXPECT_TRUE(k == 3 || k == 0) << k;
  }
  // A null list brings back the default weights, whose last range ends at 101.
  arena->SetShapeWeights(nullptr);
  EXPECT_EQ(arena->shapeWeights[6].hi, 101);
}

TEST_F(LineupTest, BagHalvesHoldEveryShapeTheSameNumberOfTimes) {
  settings().bagCopies = 2;
  arena->FillLineupBag();
  ASSERT_EQ(settings().lineupSize, 14);
  const std::vector<int> bag = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  EXPECT_EQ(Sorted(Half(0)), bag);
  EXPECT_EQ(Sorted(Half(1)), bag);
  EXPECT_NE(Half(0), Half(1));  // shuffled, not dealt in order
  // The two takes of 14 empty both halves in turn, so each must be a complete bag of two copies
  // per shape.
  EXPECT_EQ(Sorted(Take(14)), bag);
  EXPECT_EQ(Sorted(Take(14)), bag);
  // A silly copy count still gives a half the queue can hold.
  settings().bagCopies = 1000;
  arena->FillLineupBag();
  // A thousand copies of seven shapes would need 7000 entries; the half is cut to 100.
  EXPECT_EQ(settings().lineupSize, 100);
}

TEST_F(LineupTest, ReshufflePeriodReplaysTheCurrentHalf) {
  settings().refillPeriod = 3;
  arena->RefillLineup(1);
  // The halves are copied before any draw, so a later change to the queue cannot alter what is
  // expected.
  const std::vector<int> first = Half(0), next = Half(1);
  // A period of 3 deals the first half three times, 21 shapes in the same order, before the second
  // half begins. Periods 0 and 1 deal each half once.
  for (int round = 0; round < 3; ++round) EXPECT_EQ(Take(7), first) << round;
  EXPECT_EQ(Take(7), next);

  for (int period : {0, 1}) {
    settings().refillPeriod = period;
    arena->RefillLineup(1);
    const std::vector<int> a = Half(0), b = Half(1);
    EXPECT_EQ(Take(7), a);
    EXPECT_EQ(Take(7), b) << "period " << period;
  }
}

TEST_F(LineupTest, PresetSlots) {
  // Fixed shapes are dealt shuffled; -1 draws a weighted shape; 7 and above
  // copy a special word, or draw when the word names no shape.
  const int32_t slots[7] = {2, -1, 5, 7, 8, 2, 2};
  for (int i = 0; i < 7; ++i) settings().lineupSlots[i] = slots[i];
  settings().lineupSpecials[0] = 4;   // word 352 = 345 + 7
  settings().lineupSpecials[1] = 99;  // word 353: no shape
  for (int seed = 1; seed < 20; ++seed) {
    plat::SeedRandom(seed);
    arena->RefillLineup(1);
    const std::vector<int> h = Half(0);
    EXPECT_EQ(h[3], 4);
    EXPECT_GE(h[4], 0);
    EXPECT_LE(h[4], 6);
    // The fixed shapes may trade places only among slots 0, 2, 5 and 6, so they are compared
    // sorted.
    EXPECT_EQ(Sorted({h[0], h[2], h[5], h[6]}), (std::vector<int>{2, 2, 2, 5}));
  }
  // A slot below -1 with no fixed shape in the half has nothing to deal from.
  for (int i = 0; i < 7; ++i) settings().lineupSlots[i] = -5;
  arena->RefillLineup(1);
  for (int k : Half(0)) {
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 6);
  }
}

TEST_F(LineupTest, SizeChangeAndBadIndexForceARefill) {
  arena->NextShape();
  settings().lineupSize = 4;
  // Every slot now holds 6, so drawing a 6 with the index at 1 shows that the queue was refilled
  // and its first entry dealt.
  for (int i = 0; i < 4; ++i) settings().lineupSlots[i] = 6;
  arena->NextShape();
  EXPECT_EQ(arena->currentShape, 6);
  EXPECT_EQ(settings().lineupIndex, 1);
  settings().lineupIndex = -40;
  arena->NextShape();
  EXPECT_EQ(arena->currentShape, 6);
  EXPECT_EQ(settings().lineupIndex, 1);
  settings().lineupSize = 5000;  // beyond what the queue holds
  arena->NextShape();
  EXPECT_GE(arena->currentShape, 0);
  EXPECT_LE(arena->currentShape, 6);
}

TEST_F(LineupTest, TargetRowStaysInItsBand) {
  struct Case {
    // In these cases high is rows - 4, as in 28 - 4 = 24, except in the last one, where the error
    // row 26 lies lower and the band shrinks to that single row.
    int rows, errorRow, low, high;
  } cases[] = {{28, 20, 20, 24}, {38, 20, 30, 34}, {48, 20, 30, 44}, {28, 26, 26, 24 + 2}};
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 30; ++seed) {
      plat::SeedRandom(seed);
      arena->rows = c.rows;
      arena->errorRow() = c.errorRow;
      // Row 100 is outside every arena here, so the result must have been brought into the band.
      arena->targetRow() = 100;
      arena->highRow() = seed % c.rows;
      arena->PickTargetRow();
      const int t = arena->targetRow();
      EXPECT_GE(t, std::min(c.low, c.high)) << c.rows << " seed " << seed;
      EXPECT_LE(t, std::max(c.low, c.high)) << c.rows << " seed " << seed;
    }
  }
}

TEST_F(LineupTest, TargetRowAlternatesAroundTheStackTop) {
  arena->rows = 28;
  arena->errorRow() = 10;
  arena->targetRow() = 15;
  arena->highRow() = 12;
  gTargetAbove = 1;
  arena->PickTargetRow();  // below the stack top: moves further down
  EXPECT_GT(arena->targetRow(), 15);
  EXPECT_LE(arena->targetRow(), 24);
  EXPECT_EQ(gTargetAbove, 0);
  arena->targetRow() = 11;
  arena->PickTargetRow();  // at or above it: moves further up
  // Together with the next check this leaves only row 10, the error row set above.
  EXPECT_GE(arena->targetRow(), 10);
  EXPECT_LT(arena->targetRow(), 11);
  EXPECT_EQ(gTargetAbove, 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
