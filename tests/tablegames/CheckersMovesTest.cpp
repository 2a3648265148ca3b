// The rules of movement as the path grows one step at a time (the
// computer's fixed directions and a person's pointer), a move played with
// its captures and kinging, and the trapped test after every move.
#include "tests/tablegames/CheckersFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using Squares = std::vector<std::pair<int, int>>;

// Row 0 is the top row. The boards built from this put their pieces almost wholly on squares where
// col + row is odd.
const std::vector<std::string> kEmpty8(8, "........");

// A board of 8 x 8 (or 6 x 5) with pieces at (col, row).
std::vector<std::string> With(std::vector<std::string> board, const std::vector<std::tuple<int, int, char>>& pieces) {
  // The tuples give col first but the strings are indexed row first: {2, 5, 'b'} writes
  // board[5][2]. Nothing checks the range, so each square must lie on the board passed in; the
  // board is a copy, so the shared empty one stays empty.
  for (const auto& [col, row, ch] : pieces) board[row][col] = ch;
  return board;
}

// One call of ExtendPath: the position and path before it, the direction asked for, and what must
// be added. Lower-case letters are men and capitals kings. Up means a smaller row, so up-right
// from (2, 5) is (3, 4).
struct StepCase {
  const char* name;
  std::vector<std::string> board;
  uint32_t boardId;
  // Black is 1 and red is 2; lastMoves is indexed by side - 1.
  int32_t side;
  // The first path square is the origin, where the piece still stands on the grid while the path
  // grows. A path made of jumps has one captured square fewer than it has path squares.
  Squares path, captured;
  int32_t vertical, horizontal;  // 2 up / 1 down, 4 right / 3 left
  int expected;                  // 0 refused, 1 a simple step, 2 a jump
  // Read only when expected is not 0, so refused rows leave it empty.
  std::pair<int, int> to;        // the square added
  Squares lastMove;              // the side's last move (start, end), kings board only
};

TEST_F(CheckersTest, ThePathGrowsByTheRulesOfMovement) {
  const std::vector<std::string> kEmpty6(6, ".....");
  // Edge rows fail on the landing square: from (6, 1) over (7, 0) a jump would end at (8, -1). In
  // the row about jumping twice, the king on (5, 2) would cross (4, 3) again, a piece that is
  // already captured but still on the grid.
  const StepCase cases[] = {
      {"a black man steps up-right", With(kEmpty8, {{2, 5, 'b'}}), 4, 1, {{2, 5}}, {}, 2, 4, 1, {3, 4}, {}},
      {"a black man steps up-left", With(kEmpty8, {{2, 5, 'b'}}), 4, 1, {{2, 5}}, {}, 2, 3, 1, {1, 4}, {}},
      {"a black man does not step down", With(kEmpty8, {{2, 5, 'b'}}), 4, 1, {{2, 5}}, {}, 1, 4, 0, {}, {}},
      {"a red man steps down-left", With(kEmpty8, {{3, 2, 'r'}}), 4, 2, {{3, 2}}, {}, 1, 3, 1, {2, 3}, {}},
      {"a red man does not step up", With(kEmpty8, {{3, 2, 'r'}}), 4, 2, {{3, 2}}, {}, 2, 4, 0, {}, {}},
      {"a black king steps down", With(kEmpty8, {{2, 5, 'B'}}), 4, 1, {{2, 5}}, {}, 1, 4, 1, {3, 6}, {}},
      {"a red king steps up", With(kEmpty8, {{3, 2, 'R'}}), 4, 2, {{3, 2}}, {}, 2, 3, 1, {2, 1}, {}},
      {"no step off the board", With(kEmpty8, {{0, 5, 'b'}}), 4, 1, {{0, 5}}, {}, 2, 3, 0, {}, {}},
      {"a black man jumps up", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}}), 4, 1, {{2, 5}}, {}, 2, 4, 2, {4, 3}, {}},
      {"a black man does not jump down", With(kEmpty8, {{2, 3, 'b'}, {3, 4, 'r'}}), 4, 1, {{2, 3}}, {}, 1, 4, 0,
       {}, {}},
      {"a black king jumps down", With(kEmpty8, {{2, 3, 'B'}, {3, 4, 'r'}}), 4, 1, {{2, 3}}, {}, 1, 4, 2, {4, 5}, {}},
      {"a red man jumps down", With(kEmpty8, {{3, 2, 'r'}, {2, 3, 'b'}}), 4, 2, {{3, 2}}, {}, 1, 3, 2, {1, 4}, {}},
      {"no jump over a piece on the edge", With(kEmpty8, {{6, 1, 'b'}, {7, 0, 'r'}}), 4, 1, {{6, 1}}, {}, 2, 4, 0,
       {}, {}},
      {"no jump onto a piece", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}, {4, 3, 'r'}}), 4, 1, {{2, 5}}, {}, 2, 4, 0,
       {}, {}},
      {"no jump over an own piece", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'b'}}), 4, 1, {{2, 5}}, {}, 2, 4, 0, {}, {}},
      {"no simple step after a jump", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}}), 4, 1, {{2, 5}, {4, 3}}, {{3, 4}},
       2, 4, 0, {}, {}},
      {"a jump follows a jump", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}, {5, 2, 'r'}}), 4, 1, {{2, 5}, {4, 3}},
       {{3, 4}}, 2, 4, 2, {6, 1}, {}},
      {"no jump twice over one piece", With(kEmpty8, {{1, 6, 'B'}, {2, 5, 'r'}, {4, 3, 'r'}}), 4, 1,
       {{1, 6}, {3, 4}, {5, 2}}, {{2, 5}, {4, 3}}, 1, 3, 0, {}, {}},
      {"a king may not step straight back", With(kEmpty6, {{2, 3, 'B'}}), 3, 1, {{2, 3}}, {}, 1, 3, 0, {},
       {{1, 4}, {2, 3}}},
      {"a king may step elsewhere", With(kEmpty6, {{2, 3, 'B'}}), 3, 1, {{2, 3}}, {}, 1, 4, 1, {3, 4},
       {{1, 4}, {2, 3}}},
      {"another piece may take the square", With(kEmpty6, {{2, 3, 'B'}, {0, 3, 'B'}}), 3, 1, {{0, 3}}, {}, 1, 4, 1,
       {1, 4}, {{1, 4}, {2, 3}}},
      {"a king may jump back", With(kEmpty6, {{1, 2, 'B'}, {2, 3, 'R'}}), 3, 1, {{1, 2}}, {}, 1, 4, 2, {3, 4},
       {{2, 3}, {1, 2}}},
      {"stepping back is free on the 8 x 8 board", With(kEmpty8, {{2, 3, 'B'}}), 4, 1, {{2, 3}}, {}, 1, 3, 1,
       {1, 4}, {{1, 4}, {2, 3}}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = gCheckersGame;
    // Board 3 is the 6 x 5 one, where stepping straight back is refused; the other rows use the 8
    // x 8 board. All rows share one global game, so both numbers are set again each time.
    g.currentVariants[0] = c.boardId == 3 ? 2 : 5;
    g.currentVariants[1] = c.boardId;
    Lay(g, c.board);
    // A step is refused as a return only if it starts where the last move ended and ends where
    // that began. After (1, 4) to (2, 3), the king on (2, 3) may not step to (1, 4), but the one
    // on (0, 3) may.
    if (!c.lastMove.empty()) {
      g.lastMoves[c.side - 1][0] = CheckersStep{c.lastMove[0].first, c.lastMove[0].second, 0, 0};
      g.lastMoves[c.side - 1][1] = CheckersStep{c.lastMove[1].first, c.lastMove[1].second, 0, 0};
    }
    SetPath(g, c.side, c.path, c.captured);
    // Taken after the path is set, so the comparison at the end covers ExtendPath alone.
    const auto board = Board();
    EXPECT_EQ(g.ExtendPath(c.vertical, c.horizontal, 1), c.expected);
    // Both expected lists start from the given ones, so a refusal must leave path and captures
    // exactly as they were.
    Squares expectedPath = c.path;
    Squares expectedCaptures = c.captured;
    if (c.expected != 0) expectedPath.push_back(c.to);
    if (c.expected == 2) {
      const auto from = c.path.back();
      // The captured square is the midpoint of the jump: (2, 5) to (4, 3) gives (3, 4). The start
      // is read from c.path because expectedPath already ends with the new square.
      expectedCaptures.push_back({(from.first + c.to.first) / 2, (from.second + c.to.second) / 2});
    }
    EXPECT_EQ(PathSquares(g), expectedPath);
    // A wrong count stops the test here, before the loop compares entries that are not in use.
    ASSERT_EQ(UsedCaptures(g), static_cast<int>(expectedCaptures.size()));
    for (size_t i = 0; i < expectedCaptures.size(); ++i) {
      EXPECT_EQ(std::make_pair(g.captureSteps[i].col, g.captureSteps[i].row), expectedCaptures[i]) << i;
    }
    EXPECT_EQ(Board(), board);  // building a path moves nothing
  }
}

// A person's path follows the pointer across the diagonals; moving back
// onto the previous square takes a step back, onto the origin or with the
// right button every step.
TEST_F(CheckersTest, ThePointerBuildsAndTakesBackThePath) {
  CheckersGame& g = gCheckersGame;
  g.currentVariants[0] = 5;
  g.currentVariants[1] = 4;
  g.startMode = 0;
  Lay(g, With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}, {5, 2, 'r'}, {0, 0, 'r'}}));
  SetPath(g, 1, {{2, 5}}, {});
  // The rows are one continuous gesture: each starts from the path the row before it left, so they
  // can't be reordered or dropped singly.
  struct Move {
    const char* name;
    std::pair<int, int> pointer;  // the square pointed at
    bool rightButton;
    Squares path;
    int captures;
  };
  const Move moves[] = {
      {"inside the origin: nothing", {2, 5}, false, {{2, 5}}, 0},
      {"over the red piece: the jump", {4, 3}, false, {{2, 5}, {4, 3}}, 1},
      {"on: the next jump", {6, 1}, false, {{2, 5}, {4, 3}, {6, 1}}, 2},
      {"back onto the previous square", {4, 3}, false, {{2, 5}, {4, 3}}, 1},
      {"again", {6, 1}, false, {{2, 5}, {4, 3}, {6, 1}}, 2},
      {"onto the origin: every step", {2, 5}, false, {{2, 5}}, 0},
      {"jump again", {4, 3}, false, {{2, 5}, {4, 3}}, 1},
      {"on", {6, 1}, false, {{2, 5}, {4, 3}, {6, 1}}, 2},
      {"the right button", {6, 1}, true, {{2, 5}}, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    PointAtSquare(g, m.pointer.first, m.pointer.second);
    // In the last row the pointer still rests on (6, 1), the end of the path, so only the button
    // can explain the reset. It is cleared after the call to keep it out of later ones.
    gMouseButtons[1] = m.rightButton;
    // With -1 for both directions and 0 as the last argument, the direction comes from the pointer
    // instead of the caller.
    g.ExtendPath(-1, -1, 0);
    gMouseButtons[1] = 0;
    EXPECT_EQ(PathSquares(g), m.path);
    EXPECT_EQ(UsedCaptures(g), m.captures);
  }
  // With nothing selected the pointer builds nothing.
  g.moveState = 0;
  // From (2, 5) this square was a legal jump in the rows above, so the refusal must come from
  // moveState being 0.
  PointAtSquare(g, 4, 3);
  EXPECT_EQ(g.ExtendPath(-1, -1, 0), 0);
  EXPECT_EQ(PathSquares(g), Squares({{2, 5}}));
}

// Frames of a two-person game: one side picks its piece, slides across the
// board and clicks; the move is played on the next frame.
class CheckersMoveTest : public CheckersTest {
 protected:
  // Enters the game on the 8 x 8 board, then replaces its opening position and side to move with
  // the test's own. Tests that loop over cases call Release before starting again.
  CheckersGame& Start(const std::vector<std::string>& board, int32_t side, int32_t startMode = 0) {
    CheckersGame& g = Enter(5, 4, startMode);
    Lay(g, board);
    g.sideToMove = side;
    gCheckersTurnDelay = 30;
    return g;
  }
  // Picks up the piece on `from`, slides over `via` and clicks.
  void Move(CheckersGame& g, std::pair<int, int> from, const Squares& via) {
    // The whole gesture takes a fixed series of frames: one to pick up, one for each square of
    // `via`, one for the closing click and one to play the move. `via` must therefore name every
    // landing square of a chain, not just the last.
    PointAtSquare(g, from.first, from.second);
    Click(0);
    g.Play(1, nullptr);
    // The slide runs with the button up, so that the click after it is a new press.
    LetGo();
    for (const auto& sq : via) {
      PointAtSquare(g, sq.first, sq.second);
      g.Play(1, nullptr);
    }
    // The pointer is still on the last square of `via`, so the click confirms the path there.
    Click(0);
    g.Play(1, nullptr);
    LetGo();
    // 999 marks a confirmed path that the next frame plays. A failure here leaves only this
    // helper; the calling test goes on to its own checks.
    ASSERT_EQ(g.moveState, 999);
    g.Play(1, nullptr);
  }
};

TEST_F(CheckersMoveTest, AMoveIsPlayedWithItsCapturesAndKinging) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int32_t side;
    std::pair<int, int> from;
    Squares via;
    std::vector<std::string> after;
    int redLost, blackLost;
    // Facing 2 is down, unlike StepCase, where a vertical of 2 is up.
    int king, facing;  // of the moved piece
  };
  // In the first row (1, 4) takes (2, 3), lands on (3, 2), takes (4, 1) and lands on (5, 0), where
  // row 0 makes it a king. Each row leaves the opponent a piece that can still move; otherwise the
  // game would end and the turn would not pass normally.
  const Case cases[] = {
      {"two jumps, kinged at the end of the second",
       With(kEmpty8, {{1, 4, 'b'}, {2, 3, 'r'}, {4, 1, 'r'}, {7, 0, 'r'}}), 1, {1, 4}, {{3, 2}, {5, 0}},
       With(kEmpty8, {{5, 0, 'B'}, {7, 0, 'r'}}), 2, 0, 1, 1},
      {"a red man kinged on the last row", With(kEmpty8, {{2, 6, 'r'}, {6, 5, 'b'}}), 2, {2, 6}, {{3, 7}},
       With(kEmpty8, {{3, 7, 'R'}, {6, 5, 'b'}}), 0, 0, 1, 2},
      {"a red man takes one", With(kEmpty8, {{2, 1, 'r'}, {3, 2, 'b'}, {6, 5, 'b'}}), 2, {2, 1}, {{4, 3}},
       With(kEmpty8, {{4, 3, 'r'}, {6, 5, 'b'}}), 0, 1, 0, 2},
      {"a black king reaching the last row faces down", With(kEmpty8, {{3, 6, 'B'}, {7, 0, 'r'}}), 1, {3, 6},
       {{4, 7}}, With(kEmpty8, {{4, 7, 'B'}, {7, 0, 'r'}}), 0, 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Start(c.before, c.side);
    Move(g, c.from, c.via);
    EXPECT_EQ(Board(), c.after);
    EXPECT_EQ(g.redLost, c.redLost);
    EXPECT_EQ(g.blackLost, c.blackLost);
    EXPECT_EQ(g.sideToMove, c.side == 1 ? 2 : 1);
    EXPECT_EQ(g.moveState, 0);
    const auto to = c.via.back();
    // Cell takes the row first, while the squares here are (col, row).
    EXPECT_EQ(Cell(to.second, to.first).workInts[0], c.king);
    EXPECT_EQ(Cell(to.second, to.first).workInts[1], c.facing);
    EXPECT_EQ(g.lastMoves[c.side - 1][0].col, c.from.first);
    EXPECT_EQ(g.lastMoves[c.side - 1][0].row, c.from.second);
    // Only the two ends of a move are kept: after the double jump this is (5, 0), and the landing
    // on (3, 2) does not appear.
    EXPECT_EQ(g.lastMoves[c.side - 1][1].col, to.first);
    EXPECT_EQ(g.lastMoves[c.side - 1][1].row, to.second);
    // A chain of jumps counts as a single half move, whatever its length.
    EXPECT_EQ(g.halfMoveToggle, 1);
    EXPECT_EQ(g.fullMoves, 0);
    Release();
  }
}

// Every second move counts in the moves panel.
TEST_F(CheckersMoveTest, TwoMovesMakeOneFullMove) {
  CheckersGame& g = Start(With(kEmpty8, {{2, 1, 'r'}, {5, 6, 'b'}}), 1);
  // Start sets only the first side; each move played hands the turn over, so the calls must
  // alternate colours. The half moves made are fullMoves * 2 + halfMoveToggle, which is 3 at the
  // end.
  Move(g, {5, 6}, {{4, 5}});
  Move(g, {2, 1}, {{3, 2}});
  EXPECT_EQ(g.fullMoves, 1);
  EXPECT_EQ(g.halfMoveToggle, 0);
  Move(g, {4, 5}, {{5, 4}});
  EXPECT_EQ(g.fullMoves, 1);
  EXPECT_EQ(g.halfMoveToggle, 1);
}

// After every move the side to move next is searched: with pieces but no
// move it has lost at once; with no pieces the mover has cleared the board.
TEST_F(CheckersMoveTest, ATrappedOrClearedSideLoses) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int32_t startMode, side;
    std::pair<int, int> from;
    Squares via;
    // A trapped side shows as the winner's number negated: -1 when red is trapped, -2 when black
    // is. A cleared board leaves sideToMove at the side without pieces and names the winner in
    // winnerByClearing instead.
    int32_t sideAfter, clearedBy;
    int personWins, otherWins;
  };
  // The red man on (1, 6) is blocked by black on (0, 7) and (2, 7), and a jump over either would
  // land on row 8. The black piece on (5, 6) only makes the move that passes the turn. The black
  // case mirrors this at row 0.
  const Case cases[] = {
      {"red trapped by a person", With(kEmpty8, {{1, 6, 'r'}, {0, 7, 'b'}, {2, 7, 'b'}, {5, 6, 'b'}}), 0, 1, {5, 6},
       {{4, 5}}, -1, 0, 1, 0},
      {"red trapped, the computer's side", With(kEmpty8, {{1, 6, 'r'}, {0, 7, 'b'}, {2, 7, 'b'}, {5, 6, 'b'}}), 1, 1,
       {5, 6}, {{4, 5}}, -1, 0, 1, 0},
      {"black trapped", With(kEmpty8, {{6, 1, 'b'}, {5, 0, 'r'}, {7, 0, 'r'}, {2, 1, 'r'}}), 0, 2, {2, 1}, {{3, 2}},
       -2, 0, 0, 1},
      {"red cleared", With(kEmpty8, {{2, 5, 'b'}, {3, 4, 'r'}}), 0, 1, {2, 5}, {{4, 3}}, 2, 1, 1, 0},
      {"both still able to move", With(kEmpty8, {{2, 1, 'r'}, {5, 6, 'b'}}), 0, 1, {5, 6}, {{4, 5}}, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Start(c.board, c.side, c.startMode);
    // Black's wins thus count as personWins and red's as otherWins, even in the two-person rows.
    g.personSide = 1;
    Move(g, c.from, c.via);
    EXPECT_EQ(g.sideToMove, c.sideAfter);
    EXPECT_EQ(g.winnerByClearing, c.clearedBy);
    EXPECT_EQ(g.personWins, c.personWins);
    EXPECT_EQ(g.otherWins, c.otherWins);
    // Nothing moves after the end until a restart.
    if (c.sideAfter < 0 || c.clearedBy != 0) {
      const auto board = Board();
      gCheckersTurnDelay = 30;
      for (int i = 0; i < 5; ++i) g.Play(1, nullptr);
      EXPECT_EQ(Board(), board);
    }
    Release();
  }
}

// A right click cancels the selection; a click on the origin square puts
// the piece back; a click with no step built does nothing.
TEST_F(CheckersMoveTest, AMoveCanBeCancelled) {
  struct Case {
    const char* name;
    Squares via;
    std::pair<int, int> clickAt;
    int button;
  };
  // In the second row sliding back to (5, 6) has already undone the step before the click comes.
  // The third clicks away from the piece with only the origin in the path.
  const Case cases[] = {
      {"right click", {{4, 5}}, {4, 5}, 1},
      {"click on the origin", {{4, 5}, {5, 6}}, {5, 6}, 0},
      {"click without a step", {}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Start(With(kEmpty8, {{2, 1, 'r'}, {5, 6, 'b'}}), 1);
    const auto board = Board();
    // The gesture is written out here because Move insists on reaching 999, which a cancelled move
    // must not do.
    PointAtSquare(g, 5, 6);
    Click(0);
    g.Play(1, nullptr);
    LetGo();
    ASSERT_EQ(g.moveState, 1);
    for (const auto& sq : c.via) {
      PointAtSquare(g, sq.first, sq.second);
      g.Play(1, nullptr);
    }
    PointAtSquare(g, c.clickAt.first, c.clickAt.second);
    Click(c.button);
    g.Play(1, nullptr);
    LetGo();
    // A confirmed move is played one frame after its click, so this extra frame lets a wrongly
    // accepted one show on the board.
    g.Play(1, nullptr);
    EXPECT_EQ(g.moveState, 0);
    EXPECT_EQ(g.sideToMove, 1);
    EXPECT_EQ(Board(), board);
    Release();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
