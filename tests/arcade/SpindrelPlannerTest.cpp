// The Spindrel computer player and the garbage fill on a started game.
#include "tests/arcade/SpindrelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// On an empty board every trial counts 0 at row 13: the first column and
// orientation win, and the four forced trial turns leave the cradle as it was.
TEST_F(SpindrelTest, ThePlannerPrefersColumnZeroOnAnEmptyBoard) {
  Play(3);
  ClearBoard();
  P().cradle = C(1, 2, 3, 4);
  W().spindrelTurnTimer = 30;
  W().Spindrel_BestColumn();
  EXPECT_EQ(P().aiTargetColumn, 0);
  EXPECT_EQ(P().aiTurns, 0);
  EXPECT_EQ(W().spindrelTurnTimer, 0.0f);
  const Cradle& c = P().cradle;
  EXPECT_EQ(c.sides[CradleBottom], 1);
  EXPECT_EQ(c.sides[CradleTop], 2);
  EXPECT_EQ(c.sides[CradleLeft], 3);
  EXPECT_EQ(c.sides[CradleRight], 4);
}

// The matching count is compared before the landing depth.
TEST_F(SpindrelTest, ThePlannerComparesTheCountFirst) {
  struct Case {
    const char* name;
    Cradle cradle;
    int column, turns;
  } cases[] = {
      {"bottom matches as it is", C(5, 1, 2, 3), 4, 0},
      {"one turn brings the right side down", C(1, 2, 3, 5), 4, 1},
      {"two turns bring the top down", C(1, 5, 2, 3), 4, 2},
      {"three turns bring the left side down", C(1, 2, 5, 3), 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(3);
    ClearBoard();
    for (int r = 9; r < 14; ++r) Put(r, 4, C(9, r == 9 ? 5 : 9, 9, 9));
    P().cradle = c.cradle;
    W().Spindrel_BestColumn();
    EXPECT_EQ(P().aiTargetColumn, c.column);
    EXPECT_EQ(P().aiTurns, c.turns);
  }
}

// The steering presses the seat's actions towards the plan.
TEST_F(SpindrelTest, TheSteeringRules) {
  struct Case {
    const char* name;
    int row, column, target, turns;
    float timer;
    uint32_t left, right, spin, drop;
  } cases[] = {
      {"left of the target", 3, 1, 4, 0, 0, 0, 1, 0, 0},
      {"right of the target", 3, 5, 2, 0, 0, 1, 0, 0, 0},
      {"on target: drop", 3, 2, 2, 0, 0, 0, 0, 0, 1},
      {"two turns wanted", 3, 2, 2, 2, 40, 0, 0, 1, 0},
      {"one turn, timer 0", 3, 2, 2, 1, 0, 0, 0, 1, 0},
      {"one turn under way", 3, 2, 2, 1, 40, 0, 0, 0, 0},
      {"above the board: no spin", -1, 2, 2, 2, 0, 0, 0, 0, 0},
      {"above the board, off target", -2, 6, 0, 1, 0, 1, 0, 0, 0},
  };
  Play(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerSeat& seat = *P().seat;
    seat.ClearActionFlags();
    P().row = c.row;
    P().column = c.column;
    P().aiTargetColumn = c.target;
    P().aiTurns = c.turns;
    W().spindrelTurnTimer = c.timer;
    W().SteerCradle();
    EXPECT_EQ(seat.moveLeft, c.left);
    EXPECT_EQ(seat.moveRight, c.right);
    EXPECT_EQ(seat.spin, c.spin);
    EXPECT_EQ(seat.drop, c.drop);
  }
}

// In the preview the computer steers each cradle to its planned column.
TEST_F(SpindrelTest, ThePreviewSteersToThePlan) {
  plat::SeedRandom(7);
  Play(3);
  gSpindrelPhase = 0;  // back on the start screen, the game behind it
  RunSpindrelBlock();
  ClickAt(30, 15 + 60 * 3);  // "spindrel": an empty board
  RunSpindrelBlock();
  gMouseButtons[0] = 0;
  EXPECT_EQ(W().demoMode, 1u);
  ASSERT_EQ(P().hasShape, 1u);
  const int target = P().aiTargetColumn;
  int landed = 0;
  for (int k = 0; k < 600 && landed == 0; ++k) {
    RunSpindrelBlock();
    landed = Count();
  }
  ASSERT_EQ(landed, 1);
  EXPECT_NE(gArena.grid[13][target], 0);
}

// Each level's garbage: its count, every fourth of kind 1, none in rows 0..4;
// levels outside 1..9 place none.
TEST_F(SpindrelTest, TheGarbageOfEachLevel) {
  struct Case {
    int level, cradles, garbage;
  } cases[] = {
      {1, 12, 3},  {2, 16, 4}, {3, 20, 5}, {4, 22, 6}, {5, 28, 7}, {6, 30, 8},
      {7, 36, 9},  {8, 38, 10}, {9, 40, 10}, {0, 0, 0}, {10, 0, 0}, {-3, 0, 0},
  };
  Play(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearBoard();
    P().hasShape = 1;
    W().Spindrel_FillGarbage(c.level);
    EXPECT_EQ(P().hasShape, 0u);
    int cradles = 0, garbage = 0;
    for (int r = 0; r < 14; ++r)
      for (int col = 0; col < 7; ++col) {
        if (!gArena.grid[r][col]) continue;
        EXPECT_GE(r, 5) << "column " << col;
        ++cradles;
        garbage += ReadCellCradle(r, col).kind == kCradleGarbage;
      }
    EXPECT_EQ(cradles, c.cradles);
    EXPECT_EQ(garbage, c.garbage);
  }
}

// "beginner" and "clean up" start each game with the first level's garbage;
// the other modes start empty.
TEST_F(SpindrelTest, GarbageStartsOnlyBeginnerAndCleanUp) {
  for (int mode : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    Play(mode);
    EXPECT_EQ(Count(), mode <= 1 ? 12 : 0);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
