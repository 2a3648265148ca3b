// Checkers on its screen, frame after frame through the screen dispatch:
// the demonstration behind the menu plays whole games and starts over, and
// after "play" a person's move is answered by the computer. Whatever
// happens, the board stays a board: every piece on a dark square, and each
// side's pieces on the grid are its start count less its losses.
#include "app/ScreenDispatch.h"
#include "common/ScreenStates.h"
#include "tests/tablegames/CheckersFixture.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

class CheckersScreenTest : public CheckersTest {
 protected:
  void SetUp() override {
    CheckersTest::SetUp();
    // In by the main menu's "checkers".
    gGameWorld.SelectGameType(68, 0);
    gArena.screenState = ScreenCheckers;
    gCheckersPhase = 0;
  }
  void TearDown() override {
    gCheckersPhase = 0;
    gArena.screenState = ScreenMainMenu;
    CheckersTest::TearDown();
  }
  // The board's invariants.
  static void ExpectSoundBoard(const CheckersGame& g) {
    int red = 0, black = 0;
    for (int r = 0; r < gArena.rows; ++r) {
      for (int c = 0; c < gArena.columns; ++c) {
        const int32_t v = gArena.grid[r][c];
        ASSERT_TRUE(v == 0 || v == 1 || v == 2) << c << "," << r;
        if (v == 0) continue;
        EXPECT_EQ((r + c) % 2, 1) << c << "," << r;
        ++(v == 2 ? red : black);
        const SpriteInstance& cell = Cell(r, c);
        EXPECT_EQ(cell.bob, v == 2 ? &g.redPieceBob : &g.blackPieceBob);
        EXPECT_TRUE(cell.workInts[0] == 0 || cell.workInts[0] == 1);
      }
    }
    EXPECT_EQ(red, g.redStart - g.redLost);
    EXPECT_EQ(black, g.blackStart - g.blackLost);
  }
};

// Hundreds of moves of the demonstration in each variant (a low speed
// factor makes the computer's delay short): games run to their end and
// start over, and the board stays sound.
TEST_F(CheckersScreenTest, TheDemonstrationPlaysOnAndStartsOver) {
  CheckersGame& g = gCheckersGame;
  PointAt(400, 590);
  gSpeedFactor = 0.05f;
  int restarts = 0;
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    g.currentVariants[0] = CheckersGame::kQuickVariants[variant][0];
    g.currentVariants[1] = CheckersGame::kQuickVariants[variant][1];
    g.StartGame(1);
    int moves = 0;
    int32_t lastSide = g.sideToMove;
    for (int frame = 0; frame < 800 && !HasFatalFailure(); ++frame) {
      const int before = g.fullMoves * 2 + g.halfMoveToggle;
      RunScreenDispatch();
      ASSERT_EQ(gArena.screenState, ScreenCheckers);
      ASSERT_EQ(gCheckersPhase, 0u);
      const int after = g.fullMoves * 2 + g.halfMoveToggle;
      moves += after > before;
      restarts += after < before;
      if (g.sideToMove != lastSide) {
        ExpectSoundBoard(g);
        lastSide = g.sideToMove;
      }
    }
    EXPECT_GT(moves, 100);
  }
  EXPECT_GT(restarts, 0);
}

// "play": the person has black against the computer; a step forward is
// answered by red's move.
TEST_F(CheckersScreenTest, APersonsMoveIsAnsweredByTheComputer) {
  CheckersGame& g = gCheckersGame;
  gCheckersTurnDelay = 0;
  gArena.multiPlayer = 0;
  PointAt(700, 295);
  Click(0);
  RunScreenDispatch();
  LetGo();
  ASSERT_EQ(gCheckersPhase, 1u);
  ASSERT_EQ(g.startMode, 1);
  ASSERT_EQ(g.personSide, 1);
  PointAt(400, 590);
  // Red may move first.
  for (int frame = 0; frame < 200 && g.sideToMove != 1; ++frame) RunScreenDispatch();
  ASSERT_EQ(g.sideToMove, 1);
  const int redMovesBefore = g.fullMoves * 2 + g.halfMoveToggle;
  // Black's man on (0, 5) steps up-right, unless red stands there.
  ASSERT_EQ(gArena.grid[5][0], 1);
  ASSERT_EQ(gArena.grid[4][1], 0);
  PointAtSquare(g, 0, 5);
  Click(0);
  RunScreenDispatch();
  LetGo();
  ASSERT_EQ(g.moveState, 1);
  PointAtSquare(g, 1, 4);
  RunScreenDispatch();
  Click(0);
  RunScreenDispatch();
  LetGo();
  RunScreenDispatch();
  EXPECT_EQ(gArena.grid[4][1], 1);
  EXPECT_EQ(gArena.grid[5][0], 0);
  EXPECT_EQ(g.sideToMove, 2);
  // Red answers after its delay.
  PointAt(400, 590);
  for (int frame = 0; frame < 200 && g.sideToMove == 2; ++frame) RunScreenDispatch();
  EXPECT_EQ(g.sideToMove, 1);
  EXPECT_EQ(g.fullMoves * 2 + g.halfMoveToggle, redMovesBefore + 2);
  ExpectSoundBoard(g);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
