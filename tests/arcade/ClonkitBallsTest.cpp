/*
 * Checks how a ball strikes bricks and the bottom edge, and how a paddle turns at its bounds, by
 * calling the collision methods of gGameWorld directly instead of running a game frame. The brick
 * tests lay bricks, set the crush and splash power in gClonkit and send the ball in through
 * HitFrom, then read back its speed, the grid, the cell records and the power left. All of that
 * lives in globals, so SetUp puts the powers at zero and the table-driven tests clear the field
 * for each case. The struck brick is still in the grid after the call; only neighbours broken by
 * the splash vanish from it.
 */
#include <gtest/gtest.h>

#include "arcade/clonkit/ClonkitState.h"
#include "engine/FrameTiming.h"
#include "tests/arcade/BoardFixture.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ClonkitBallsTest : public BoardTest {
 protected:
  // With cells of 20 pixels and a speed factor of 1, a speed of 20 is one cell a frame, which the
  // tests' speeds rely on.
  void SetUp() override {
    BoardTest::SetUp();
    savedArena_ = gGameWorld.arena;
    gGameWorld.arena = &gArena;
    gArena.settings->wrapAround = 0;
    gArena.settings->shapeCount = 1;
    gArena.cellSize = 20;
    gSpeedFactor = 1.0f;
    gClonkit.crushPower = 0.0f;
    gClonkit.splashPower = 0.0f;
    ball_.arena = &gArena;
    ball_.cells[0] = 1;
  }
  // gGameWorld outlives the test, so its arena pointer has to be put back.
  void TearDown() override {
    gGameWorld.arena = savedArena_;
    BoardTest::TearDown();
  }
  // A nonzero grid value makes the cell a brick; its strength is kept apart, in the cell record's
  // attributes.
  void Brick(int r, int c, int power) {
    gArena.grid[r][c] = 5;
    Record(r, c).attributes = power;
  }
  // The ball at (row, column) moving one cell a frame in the given direction.
  int HitFrom(int row, int column, float vx, float vy) {
    // ball_ is reused from case to case, and a bounce leaves its speed reversed, so place and both
    // speeds are set anew.
    ball_.SetShapeCell(row, column, 0, 0);
    ball_.velocityX = vx;
    ball_.velocityY = vy;
    return gGameWorld.Clonkit_BallHitsBricks(&ball_, 1, 0, gArena.rows, 0, gArena.columns, nullptr, 0, 1);
  }
  Player ball_;
  Arena* savedArena_ = nullptr;
};

TEST_F(ClonkitBallsTest, CrushOrBounceByPower) {
  struct Case {
    int power;
    float crushBefore, crushAfter;
    float speedAfter;
  };
  const Case cases[] = {
      {30, 50.0f, 20.0f, 20.0f},   // crushed: the ball goes on
      {30, 30.0f, 30.0f, -20.0f},  // not strictly less: a bounce
      {-20, 0.0f, 20.0f, 20.0f},   // a negative brick gives power
      {0, 0.0f, 0.0f, -20.0f},
  };
  for (const Case& c : cases) {
    ClearAll();
    Brick(10, 5, c.power);
    gClonkit.crushPower = c.crushBefore;
    gClonkit.splashPower = 0.0f;
    EXPECT_EQ(HitFrom(9, 5, 0.0f, 20.0f), 0) << c.power;
    EXPECT_FLOAT_EQ(gClonkit.crushPower, c.crushAfter) << c.power;
    EXPECT_FLOAT_EQ(ball_.velocityY, c.speedAfter) << c.power;
    EXPECT_EQ(ball_.blockedRow, 10);
    EXPECT_EQ(ball_.blockedColumn, 5);
    EXPECT_EQ(gArena.grid[10][5], 5);  // removing the touched brick is the frame's
  }
}

TEST_F(ClonkitBallsTest, FrameBricksAreNeverCrushed) {
  struct Case {
    int r, c;
    float vx, vy;
    int fromR, fromC;
  };
  const Case cases[] = {
      {0, 5, 0.0f, -20.0f, 1, 5},    // row 0
      {10, 0, -20.0f, 0.0f, 10, 1},  // column 0
      {10, 39, 20.0f, 0.0f, 10, 38}, // last column
      {28, 5, 0.0f, 20.0f, 27, 5},   // rows from rows - 2 down
  };
  for (const Case& c : cases) {
    ClearAll();
    Brick(c.r, c.c, 1);
    gClonkit.crushPower = 500.0f;
    // A crush power of 500 against a brick of 1 would crush it anywhere else, so an unspent power
    // and a turned ball show that the frame rule decided.
    HitFrom(c.fromR, c.fromC, c.vx, c.vy);
    EXPECT_FLOAT_EQ(gClonkit.crushPower, 500.0f) << c.r << "," << c.c;
    // One of the two speeds is zero, so the negated sum is the reversed moving one: for vx -20 and
    // vy 0 it is 20.
    EXPECT_FLOAT_EQ(c.vx != 0.0f ? ball_.velocityX : ball_.velocityY, -(c.vx + c.vy)) << c.r << "," << c.c;
  }
}

// The splash pays for the right neighbour before the left. With 65 to spend, a right brick of 40
// breaks and leaves 25, which wears the left one down from 80 to 55. A right brick of 150 takes
// the whole 65 and keeps 85, so the left one is untouched.
TEST_F(ClonkitBallsTest, SplashBreaksNeighboursWithinItsBudget) {
  struct Case {
    int right, left;
    float splash;
    bool rightBroken, leftBroken;
    int rightAfter, leftAfter;
    float splashAfter;
  };
  const Case cases[] = {
      {40, 80, 65.0f, true, false, 0, 55, 0.0f},
      {150, 10, 65.0f, false, false, 85, 10, 0.0f},  // the walk ends at the strong one
      {101, 0, 500.0f, false, false, -399, 0, 0.0f},  // above 100 never breaks
  };
  for (const Case& c : cases) {
    ClearAll();
    // Set to the "never fell" mark first, so that a changed value can only come from this case's
    // break.
    gClonkit.brickFallTimes[10][6] = kNeverFell;
    // With no crush power the ball must bounce off this brick, and the bounce is what sets off the
    // splash.
    Brick(10, 5, 200);
    Brick(10, 6, c.right);
    Brick(10, 4, c.left);
    gClonkit.splashPower = c.splash;
    EXPECT_EQ(HitFrom(9, 5, 0.0f, 20.0f), 0);
    EXPECT_FLOAT_EQ(ball_.velocityY, -20.0f);
    EXPECT_EQ(gArena.grid[10][6] == 0, c.rightBroken) << c.right;
    EXPECT_EQ(gArena.grid[10][4] == 0, c.leftBroken) << c.right;
    if (c.rightBroken) {
      EXPECT_NE(gClonkit.brickFallTimes[10][6], kNeverFell);
    } else {
      EXPECT_EQ(Record(10, 6).attributes, c.rightAfter) << c.right;
    }
    if (!c.leftBroken) {
      EXPECT_EQ(Record(10, 4).attributes, c.leftAfter) << c.right;
    }
    EXPECT_FLOAT_EQ(gClonkit.splashPower, c.splashAfter) << c.right;
    EXPECT_EQ(gArena.grid[10][5], 5);
  }
}

// Without a neighbour to spend it on, the splash power stays whole, and the sideways speed
// survives a vertical bounce.
TEST_F(ClonkitBallsTest, BounceNextToNothingOnlyTurnsTheBall) {
  Brick(10, 5, 200);
  gClonkit.splashPower = 65.0f;
  HitFrom(9, 5, 3.0f, 20.0f);
  EXPECT_FLOAT_EQ(ball_.velocityY, -20.0f);
  EXPECT_FLOAT_EQ(ball_.velocityX, 3.0f);
  EXPECT_FLOAT_EQ(gClonkit.splashPower, 65.0f);
  int filled = 0;
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 40; ++k) filled += gArena.grid[r][k] != 0;
  EXPECT_EQ(filled, 1);
}

TEST_F(ClonkitBallsTest, SlowBallDoesNotMoveAndABallOutOfTheBottomTouchesRowRows) {
  Brick(10, 5, 0);
  // Half a pixel a frame does not reach the next cell, so the call returns 1 for an unhindered
  // ball, against 0 for a contact.
  EXPECT_EQ(HitFrom(9, 5, 0.0f, 0.5f), 1);
  EXPECT_EQ(ball_.row, 9);
  EXPECT_EQ(HitFrom(29, 14, 0.0f, 20.0f), 0);
  EXPECT_EQ(ball_.blockedRow, 30);
}

TEST_F(ClonkitBallsTest, SplashWalkIsBoundedByTheColumns) {
  for (int r = 1; r < 29; ++r)
    for (int k = 1; k < 39; ++k) Brick(r, k, 1);
  Record(10, 5).attributes = 1000;
  gArena.grid[9][5] = 0;
  auto count = [] {
    int n = 0;
    for (int r = 0; r < 30; ++r)
      for (int k = 0; k < 40; ++k) n += gArena.grid[r][k] != 0;
    return n;
  };
  // Every step breaks at most its four neighbours.
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    plat::SeedRandom(seed);
    // The previous seed's splash left holes, so the field is filled again before the count.
    for (int r = 1; r < 29; ++r)
      for (int k = 1; k < 39; ++k) Brick(r, k, 1);
    Record(10, 5).attributes = 1000;
    gArena.grid[9][5] = 0;
    const int before = count();
    // Enough to break all 1063 bricks of power 1, so the budget cannot be what stops the walk; the
    // limit checked below is 4 x 41 = 164.
    gClonkit.splashPower = 1e6f;
    HitFrom(9, 5, 0.0f, 20.0f);
    EXPECT_GT(before - count(), 0);
    EXPECT_LE(before - count(), 4 * (gArena.columns + 1));
  }
}

TEST_F(ClonkitBallsTest, PaddlesBounceBetweenTheirBounds) {
  Player paddle;
  paddle.arena = &gArena;
  paddle.cells[0] = 1;
  // Two cells short of the last column at one cell a call, so ten calls are enough to reach the
  // bound and turn back.
  paddle.SetShapeCell(26, 37, 0, 0);
  paddle.velocityX = 20.0f;
  bool turned = false;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gGameWorld.Clonkit_MoveBalls(&paddle, 1, 0, 29, 0, 40, 0), 1);
    EXPECT_GE(paddle.column, 0);
    EXPECT_LE(paddle.column, 39);
    turned = turned || paddle.velocityX < 0.0f;
  }
  EXPECT_TRUE(turned);
  EXPECT_EQ(paddle.row, 26);
  // A vertical bounce ends the call with 0.
  paddle.velocityY = 20.0f;
  paddle.SetShapeCell(29, 10, 0, 0);
  EXPECT_EQ(gGameWorld.Clonkit_MoveBalls(&paddle, 1, 0, 29, 0, 40, 0), 0);
  EXPECT_EQ(paddle.row, 29);
  EXPECT_FLOAT_EQ(paddle.velocityY, -20.0f);
}

// A brick broken by the splash bursts apart (kind 1, 20 x 20) from its own
// place on the screen.
TEST_F(ClonkitBallsTest, ABrokenBrickBurstsAtItsCell) {
  ClearAll();
  PixelBurst& burst = gClonkit.cellBursts[10][6];
  burst.Reset();
  // No cell lies at -1, so a burst that was never started cannot pass the origin checks.
  burst.originX = burst.originY = -1;
  Brick(10, 5, 200);
  Brick(10, 6, 40);
  gClonkit.splashPower = 65.0f;
  HitFrom(9, 5, 0.0f, 20.0f);
  ASSERT_EQ(gArena.grid[10][6], 0);
  EXPECT_EQ(burst.active, 1);
  EXPECT_EQ(burst.burstKind, 1);
  EXPECT_EQ(burst.RowCount(), 20);
  int x = 0, y = 0;
  gArena.CellToScreen(&x, &y, 10, 6);
  EXPECT_EQ(burst.originX, x);
  EXPECT_EQ(burst.originY, y);
  // The burst belongs to the shared gClonkit and would otherwise stay active for later tests.
  burst.Reset();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
