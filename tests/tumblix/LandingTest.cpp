// Landing: the slide window, the stamp, the row clears with their rumble
// and effects, the row-removal rules, break-away and the grid writes.
#include <gtest/gtest.h>

#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class LandingTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    settings().mulligans = 0;
    settings().rumbleOn = 1;
    StampGameStart(seats[0]);
  }
  // An O (cells in matrix rows 1-2, columns 1-2) whose cells lie at grid
  // rows top..top+1, columns left..left+1.
  // It falls a pixel per frame, as a shape that is landing does.
  Player& O(int top, int left) {
    Player& p = Spawn(0, 1, top - 1, left - 1);
    p.fallStep = 1;
    return p;
  }
  int Blocks() const {
    int n = 0;
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) n += arena->grid[r][c] != 0;
    return n;
  }
};

TEST_F(LandingTest, CompletingTwoRowsClearsBothAndRumblesWithStrengthThree) {
  FillRow(20, {5, 6});
  FillRow(21, {5, 6});
  arena->grid[22][5] = arena->grid[22][6] = 1;
  arena->grid[19][0] = 7;  // rides down two rows
  settings().breakAwayEveryClear = 0;
  Player& p = O(20, 5);
  EXPECT_EQ(p.LandShape(1), 1);
  EXPECT_EQ(p.hasShape, 0u);
  EXPECT_FALSE(p.IsRowFull(20));
  EXPECT_FALSE(p.IsRowFull(21));
  EXPECT_EQ(arena->grid[21][0], 7);
  EXPECT_EQ(arena->grid[22][5], 1);
  EXPECT_EQ(Blocks(), 3);
  EXPECT_EQ(seats[0].lowMotor, RumbleMotorValue(3));
  EXPECT_EQ(seats[0].durationMs, 300u);
  EXPECT_EQ(settings().lineSound, 1);
  EXPECT_EQ(settings().landingSound, 1);
  EXPECT_FLOAT_EQ(arena->rowFallOffsets[20], 20.0f);
  EXPECT_FLOAT_EQ(arena->rowFallOffsets[21], 20.0f);
  EXPECT_EQ(seats[0].stats.doubles, 1);
  EXPECT_EQ(p.linesLastLanding, 2);
  EXPECT_EQ(arena->shapeLanded, 1u);
}

TEST_F(LandingTest, NoRumbleForAComputerSeatOrWhilePlayIsLeft) {
  for (int variant = 0; variant < 2; ++variant) {
    seats[0] = PlayerSeat{};
    seats[0].active = 1;
    seats[0].computer = variant == 0;
    arena->playLeftCopy = variant == 1;
    FillRow(27, {5, 6});
    FillRow(26, {5, 6});
    O(26, 5).LandShape(1);
    EXPECT_EQ(seats[0].lowMotor, 0) << variant;
  }
}

TEST_F(LandingTest, RowRemovalRequirementLeavesASmallClearUntilARuleClearsAllRows) {
  settings().rowRemovalRequirement = 2;
  FillRow(27, {5, 6});
  O(26, 5).LandShape(1);
  EXPECT_TRUE(shapes[0].IsRowFull(27));  // one row is not enough
  settings().shapePerRowCheck = 1;       // every landing checks the rows
  O(24, 5).LandShape(1);
  EXPECT_FALSE(shapes[0].IsRowFull(27));
  EXPECT_EQ(arena->rowClearances, 1);
  EXPECT_EQ(arena->grid[27][5], static_cast<int32_t>(gShapeTemplates[1][1 * 16 + 1]));  // the O's top row moved down
  EXPECT_NE(arena->grid[25][5], 0);  // and the second O with it
}

TEST_F(LandingTest, ClearFullRowsDoesNotTestARowTwice) {
  settings().breakAwayEveryClear = 0;
  FillRow(27);
  FillRow(26);
  EXPECT_EQ(shapes[0].ClearFullRows(), 1);
  EXPECT_TRUE(shapes[0].IsRowFull(27));  // the second full row moved into the tested row
  EXPECT_EQ(shapes[0].ClearFullRows(), 1);
  EXPECT_EQ(Blocks(), 0);
}

TEST_F(LandingTest, ClearRowLeavesMarksWhereTheyAre) {
  FillRow(27);
  arena->grid[25][3] = -1;
  arena->grid[24][4] = 9;
  shapes[0].ClearRow(27);
  EXPECT_EQ(arena->grid[25][3], -1);
  EXPECT_EQ(arena->grid[25][4], 9);
  EXPECT_EQ(arena->grid[24][4], 0);
}

TEST_F(LandingTest, BreakAwayMovesOnlyLooseCellsInsideTheGrid) {
  arena->grid[0][1] = 2;    // top row: stays
  arena->grid[27][2] = 3;   // bottom row: stays
  arena->grid[9][3] = 4;    // a block above the next one...
  arena->grid[10][3] = 5;   // ...so neither is loose
  arena->grid[12][7] = 6;   // loose: falls to the floor
  arena->grid[20][8] = 1;
  arena->grid[21][8] = 1;
  arena->grid[15][8] = 7;   // loose: falls onto the blocks at rows 20 and 21
  shapes[0].BreakAway(27);
  EXPECT_EQ(arena->grid[0][1], 2);
  EXPECT_EQ(arena->grid[27][2], 3);
  EXPECT_EQ(arena->grid[9][3], 4);
  EXPECT_EQ(arena->grid[10][3], 5);
  EXPECT_EQ(arena->grid[12][7], 0);
  EXPECT_EQ(arena->grid[27][7], 6);
  EXPECT_FLOAT_EQ(arena->cellFallOffsets[27][7], 15 * 20.0f);
  EXPECT_EQ(arena->grid[19][8], 7);
  EXPECT_EQ(seats[0].scoring.brokenCells, 2);
  EXPECT_EQ(seats[0].scoring.shapes[0].brokenCells, 2);
}

TEST_F(LandingTest, BreakAwayThatCompletesARowPaysAtOnceAndLeavesTheRow) {
  FillRow(27, {7});
  arena->grid[20][7] = 4;
  shapes[0].BreakAway(27);
  EXPECT_TRUE(shapes[0].IsRowFull(27));
  EXPECT_EQ(seats[0].stats.totalScore, 1000);
  EXPECT_EQ(seats[0].stats.totalLines, 1);
  EXPECT_EQ(seats[0].scoring.breakAways, 1);
}

TEST_F(LandingTest, ALandingWithoutRowsStartsADriftShatterOnItsCells) {
  settings().landingShatter = 1;
  O(26, 5).LandShape(1);
  for (auto [r, c] : {std::pair{26, 5}, std::pair{26, 6}, std::pair{27, 5}, std::pair{27, 6}}) {
    const ShatterEffect& e = arena->shatterPool[r * 50 + c];
    EXPECT_EQ(e.starts, 1u) << r << "," << c;
    EXPECT_EQ(e.kind, kShatterDrift);
    EXPECT_NE(arena->grid[r][c], 0);
  }
  settings().landingShatter = 0;
  O(24, 5).LandShape(1);
  EXPECT_EQ(arena->shatterPool[24 * 50 + 5].starts, 0u);
}

TEST_F(LandingTest, StampWritesNothingOutsideTheGrid) {
  O(-1, 3).StampShape(0);
  EXPECT_NE(arena->grid[0][3], 0);
  EXPECT_EQ(Blocks(), 2);
  O(28, 3).StampShape(0);
  EXPECT_EQ(arena->grid[28][3], 0);
  EXPECT_EQ(Blocks(), 2);
  shapes[0].EraseShape();
  EXPECT_EQ(Blocks(), 2);
  O(-1, 3).EraseShape();
  EXPECT_EQ(Blocks(), 0);
}

TEST_F(LandingTest, SlideWindowKeepsAShapeSlidingUntilItsTimeRunsOut) {
  settings().shapeSlideDuration = 20.0f;
  Player& p = O(26, 5);
  p.sideStep = 4;
  p.slideSoundPending = 1;
  seats[0].moveRight = 1;
  EXPECT_EQ(p.LandShape(1), 1);
  EXPECT_EQ(p.hasShape, 1u);
  EXPECT_EQ(p.sliding, 1u);
  EXPECT_EQ(settings().slideSound, 1);
  EXPECT_FLOAT_EQ(p.frameTimers[13], 0.5f);
  EXPECT_EQ(seats[0].lowMotor, RumbleMotorValue(2));
  settings().slideSound = 0;
  gSpeedFactor = 0.5f;
  p.fallStep = 1;  // the fall step keeps a sliding shape's step at a pixel
  p.LandShape(1);
  EXPECT_FLOAT_EQ(p.frameTimers[13], 1.5f);
  EXPECT_EQ(settings().slideSound, 0);  // requested once per slide
  p.frameTimers[13] = 20.5f;            // past Shape Slide Duration
  p.fallStep = 1;
  p.LandShape(1);
  EXPECT_EQ(p.hasShape, 0u);
  EXPECT_NE(arena->grid[27][5], 0);
}

TEST_F(LandingTest, HardDropOrDropKeyEndsTheSlideWindow) {
  Player& p = O(26, 5);
  p.sideStep = 4;
  seats[0].moveRight = 1;
  seats[0].drop = 1;
  p.LandShape(1);
  EXPECT_EQ(p.hasShape, 0u);
  EXPECT_EQ(seats[0].lowMotor, RumbleMotorValue(4));  // a drop lands harder
  EXPECT_EQ(seats[0].drop, 0u);                        // the drop latches are cleared
  EXPECT_EQ(seats[0].dropArmed, 0u);
}

TEST_F(LandingTest, AShapeThatFitsInNeitherColumnIsDroppedUnscored) {
  for (int r = 26; r <= 27; ++r)
    for (int c = 3; c <= 7; ++c) arena->grid[r][c] = 1;
  const int before = Blocks();
  Player& p = O(26, 5);
  p.subX = 5;
  p.slideState = 1;
  seats[0].moveRight = 1;
  EXPECT_EQ(p.LandShape(1), 0);
  EXPECT_EQ(p.hasShape, 0u);
  EXPECT_EQ(Blocks(), before);
  EXPECT_EQ(seats[0].stats.landings, 0);
}

TEST_F(LandingTest, LandingRecordsTheStackHeights) {
  arena->grid[27][0] = 1;
  for (int c = 1; c < arena->columns; ++c) arena->grid[27][c] = 1;
  arena->grid[27][9] = 0;
  O(25, 5).LandShape(1);
  EXPECT_EQ(shapes[0].topRow, 25);
  EXPECT_EQ(arena->stackTopRow, 25);
  EXPECT_EQ(arena->highRow(), 25);
  EXPECT_EQ(arena->lowRow(), 27);  // an empty column reads as the bottom row
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
