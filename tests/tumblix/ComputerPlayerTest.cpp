// The computer player's rating, plan search and spawn values, through the
// public operations on small grids made in the test.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ComputerPlayerTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    settings().aiDecisionRate = 0;
    settings().shapeCount = 1;
  }
  void ZeroWeights() { std::fill(arena->aiWeights, arena->aiWeights + 79, 0); }
  int RotationsRated(const Player& p) {
    int count = 0;
    for (int r = 0; r < 4; ++r)
      if (std::any_of(p.support[r], p.support[r] + 14, [](int v) { return v != -1000; })) ++count;
    return count;
  }
};

TEST_F(ComputerPlayerTest, EachKindIsTriedInItsDistinctRotations) {
  const struct {
    int kind, rotations;
  } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}};
  for (const auto& c : cases) {
    seats[0].computer = 0;
    Player& p = Spawn(0, c.kind, 0, 5);
    ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
    EXPECT_EQ(RotationsRated(p), c.rotations) << "kind " << c.kind;
  }
}

TEST_F(ComputerPlayerTest, EqualRatingsGoToTheLowestColumnAndRotation) {
  // Only a full landing counts: on an empty floor every column and both
  // rotations of the I rate the same.
  ZeroWeights();
  arena->aiWeights[7] = 80;
  seats[0].computer = 0;
  Player& p = Spawn(0, 0, 0, 7, 1);
  ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
  EXPECT_EQ(p.bestRating[0], 80);
  EXPECT_EQ(p.bestRating[9], 80);
  EXPECT_EQ(p.bestRotation[9], 0);
  EXPECT_EQ(p.planColumn, 0);
  EXPECT_EQ(p.planRotation, 0);

  // The plan search of a computer seat keeps the tie rule.
  seats[0].computer = 1;
  ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
  EXPECT_EQ(p.planReady, 1);
  EXPECT_EQ(p.planColumn, 0);
  EXPECT_EQ(p.planRotation, 0);
  EXPECT_EQ(p.planMoves, 8);
}

TEST_F(ComputerPlayerTest, APlacementReachingTheDangerRowLosesThreeThousand) {
  ZeroWeights();
  seats[0].computer = 0;
  // Columns 0-4 are stacked up to row 2: an O there rests with its top at
  // row 0, the danger row of a 28-row arena.
  for (int r = 2; r < 28; ++r)
    for (int c = 0; c < 5; ++c) arena->grid[r][c] = 1;
  Player& p = Spawn(0, 1, -3, 9);
  ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
  int penalised = 0;
  for (int c = 0; c < 14; ++c) {
    if (p.bestRating[c] == -10000) continue;  // the O does not fit there
    EXPECT_TRUE(p.bestRating[c] == 0 || p.bestRating[c] == -3000) << c << ": " << p.bestRating[c];
    if (p.bestRating[c] == -3000) {
      ++penalised;
      EXPECT_LE(p.bestTopRow[c], 0);
    } else {
      EXPECT_GT(p.bestTopRow[c], 0);
    }
  }
  EXPECT_GE(penalised, 4);
}

// The trial shape is rated stamped into the grid: its own cells support the
// cells above them and count as overhang two or more rows up, but never as
// a slide. An upright I standing on the floor has four supported cells and
// two overhang cells (its two lowest); a flat I has neither.
TEST_F(ComputerPlayerTest, TheShapesOwnCellsCountAsOverhangNeverAsSlide) {
  seats[0].computer = 0;
  const struct {
    int slide, overhang;
    int upright;  // the rating of every upright placement on the empty floor
  } cases[] = {
      {0, 100, 200},   // two overhang cells of a full landing, whole
      {1000, 0, 0},    // no slide from the cells of the shape itself
      {1000, 7, 14},
  };
  for (const auto& c : cases) {
    ZeroWeights();
    arena->aiWeights[32] = c.slide;
    arena->aiWeights[33] = c.overhang;
    Player& p = Spawn(0, 0, 0, 5);
    ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
    for (int col = 0; col < 14; ++col) {
      EXPECT_EQ(p.bestRating[col], c.upright) << "column " << col;
      EXPECT_EQ(p.support[1][col], 4) << "column " << col;
      EXPECT_EQ(p.support[0][col], 4) << "column " << col;
      EXPECT_EQ(p.bestRotation[col], c.upright > 0 ? 1 : 0) << "column " << col;
    }
  }
}

// The default weights, worked by hand: the bottom row is full but for a
// four-wide gap at columns 6 to 9. The flat I that completes the row rates
// 80 + 5 x 27 + 45 + 5 + 5 = 270; an I standing in the gap's first column
// rates 80 (full landing) + 2 x 200 (its own two overhang cells) + 5 x 24
// (height) + 2 (one left contact) - 2 x 5 (two valley points) = 592, and
// the plan takes it: the lowest of the two equal edge columns of the gap.
TEST_F(ComputerPlayerTest, TheDefaultWeightsStandAnIInTheGap) {
  FillRow(27, {6, 7, 8, 9});
  seats[0].computer = 1;
  Player& p = Spawn(0, 0, 0, 1);
  ASSERT_EQ(p.RunComputerPlayer(0, -1), 1);
  EXPECT_EQ(p.bestRating[5], 592);  // matrix column 1 of the upright I in grid column 6
  EXPECT_EQ(p.bestRotation[5], 1);
  EXPECT_EQ(p.bestRows[5], 0);
  EXPECT_EQ(p.bestRating[8], 592);  // the gap's last column, mirrored
  EXPECT_EQ(p.bestRating[7], 585);  // inside the gap: three valley points
  EXPECT_EQ(p.planReady, 1);
  EXPECT_EQ(p.planColumn, 5);
  EXPECT_EQ(p.planRotation, 1);
  // The flat placement that completes the row is rated, and lower.
  Player t = p;
  t.SetShapeCell(0, 6, 0, 0);
  t.SetRotationFrame(0, t.cells, false);
  while (t.CanMove(MoveDown, t.CellSize(), 0) == kMoveFree) t.MoveShape(MoveDown, t.CellSize(), 0);
  t.StampShape(0);
  EXPECT_TRUE(t.IsRowFull(27));
  EXPECT_EQ(p.support[0][6], 4);
}

TEST_F(ComputerPlayerTest, AHumanShapeBelowKeepsTheComputerOutOfItsColumns) {
  settings().shapeCount = 2;
  seats[0].computer = 1;
  seats[1].computer = 0;
  // The human O rests low in columns 0-4's best spot: a gap the I would fill.
  FillRow(27, {2, 3, 4, 5});
  Player& human = Spawn(1, 1, 20, 2);
  Player& cpu = Spawn(0, 0, 0, 9);
  ASSERT_EQ(cpu.RunComputerPlayer(0, -1), 1);
  // The gap's placement completes one row only, so it is not deep enough to
  // overrule the human: the chosen columns miss the human's columns.
  const int n = 14;
  for (int m = 0; m < 4; ++m) {
    if (cpu.planBottoms[m] < 0) continue;
    const int col = ((cpu.planColumn + m) % n + n) % n;
    for (int k = 0; k < 4; ++k)
      if (human.columnBottom[k] >= 0) {
        EXPECT_NE(col, (human.column + k) % n);
      }
  }
}

TEST_F(ComputerPlayerTest, TheDecisionRateGatesTheRating) {
  Player& p = Spawn(0, 4, 3, 5);
  settings().aiDecisionRate = 0;
  EXPECT_EQ(p.RunComputerPlayer(0, -1), 1);
  EXPECT_EQ(p.RunComputerPlayer(0, -1), 1);  // every frame
  settings().aiDecisionRate = 2;
  EXPECT_EQ(p.RunComputerPlayer(0, -1), 0);  // same row: not yet
  p.SetShapeCell(5, 5, 0, 0);
  EXPECT_EQ(p.RunComputerPlayer(0, -1), 1);
  p.hasShape = 0;
  EXPECT_EQ(p.RunComputerPlayer(0, -1), 0);
}

TEST_F(ComputerPlayerTest, EmptyDrawRangesOfWords34And36DrawNothing) {
  arena->sideGameFrame = 0;
  arena->stackTopRow = 28;
  const int32_t ranges[] = {0, -5};
  for (int32_t range : ranges) {
    arena->aiWeights[34] = range;
    arena->aiWeights[35] = 3;
    arena->aiWeights[36] = range;
    arena->aiWeights[37] = 4;
    Player& p = Spawn(0, 2, 0, 5);
    p.DrawComputerSpeeds();
    EXPECT_GE(p.aiDropSpeed, 3.0f);
    EXPECT_LT(p.aiDropSpeed, 4.0f);
    EXPECT_GE(p.dropDelayRows, 0);
    EXPECT_LE(p.dropDelayRows, 4);
    EXPECT_EQ(p.forcedDirection, 0);
  }
}

TEST_F(ComputerPlayerTest, SteeringMovesTheShapeToItsPlanAndDrops) {
  seats[0].computer = 1;
  Player& p = Spawn(0, 4, 5, 5);
  p.planColumn = 9;
  p.planRotation = 2;
  p.planReady = 1;
  p.planDirection = 6;
  p.planMoves = 8;
  p.DriveComputerSeat(0);
  EXPECT_EQ(seats[0].moveRight, 1u);
  EXPECT_EQ(seats[0].moveLeft, 0u);
  EXPECT_EQ(seats[0].spin, 1u);
  // At the plan: sideways flags cleared and the drop pressed below the delay.
  p.SetShapeCell(12, 9, 0, 0);
  p.rotation = 2;
  p.SetRotationFrame(2, p.cells, false);
  p.dropDelayRows = 1;
  p.spawnRow = 0;
  p.DriveComputerSeat(0);
  EXPECT_EQ(seats[0].moveRight, 0u);
  EXPECT_EQ(seats[0].moveLeft, 0u);
  EXPECT_EQ(seats[0].spin, 0u);
  EXPECT_EQ(seats[0].drop, 1u);
  // The simple steering takes the shorter way round the wrapped arena.
  p.planColumn = 1;
  p.DriveComputerSeat(1);
  EXPECT_EQ(seats[0].moveRight, 1u);
  EXPECT_EQ(seats[0].moveLeft, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
