// The computer player: it finds a move exactly when the side has one, the
// parts of a candidate's score (base, safety, counter-chance, flank), the
// order that settles ties, the kings variant's no-return rule, and the grid
// it leaves as it found it.
#include <algorithm>

#include "tests/tablegames/CheckersFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using Squares = std::vector<std::pair<int, int>>;

const std::vector<std::string> kEmpty8(8, "........");

std::vector<std::string> With(std::vector<std::string> board, const std::vector<std::tuple<int, int, char>>& pieces) {
  for (const auto& [col, row, ch] : pieces) board[row][col] = ch;
  return board;
}

// A random position on the dark squares: up to `most` pieces of each side,
// some of them kings.
std::vector<std::string> RandomBoard(uint32_t seed, int most) {
  std::vector<std::string> board = kEmpty8;
  uint32_t x = seed * 2654435761u + 12345u;
  auto next = [&x]() {
    x = x * 1103515245u + 12345u;
    return (x >> 16) & 0x7FFF;
  };
  int counts[2] = {0, 0};
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      if ((r + c) % 2 == 0 || next() % 100 >= 35) continue;
      const int side = static_cast<int>(next() % 2);
      if (counts[side] >= most) continue;
      ++counts[side];
      const bool king = next() % 100 < 25;
      board[r][c] = side == 0 ? (king ? 'B' : 'b') : (king ? 'R' : 'r');
    }
  }
  return board;
}

// Whether any piece of the side can add a first step in any direction,
// asked of the movement rules directly.
bool AnyMove(CheckersGame& g, int32_t side) {
  for (int r = 0; r < gArena.rows; ++r) {
    for (int c = 0; c < gArena.columns; ++c) {
      if (gArena.grid[r][c] != side) continue;
      for (int v : {1, 2}) {
        for (int h : {3, 4}) {
          CheckersTest::SetPath(g, side, {{c, r}}, {});
          if (g.ExtendPath(v, h, 1) != 0) return true;
        }
      }
    }
  }
  return false;
}

int Used(const int32_t* list) {
  int n = 0;
  while (n < 15 && list[n] != -1) ++n;
  return n;
}

// Every scored candidate of the last top-level search.
std::vector<const CheckersMoveList*> Candidates(const CheckersGame& g) {
  std::vector<const CheckersMoveList*> lists;
  for (int i = 0; i < CheckersGame::kMoveSets && g.topSets[i].used == 1; ++i) {
    for (int slot : {1, 0, 2, 3}) {  // up-left, up-right, down-right, down-left
      const CheckersMoveList* list = g.topSets[i].lists[slot];
      if (list && list->valid == 1 && list->score > 0) lists.push_back(list);
    }
  }
  return lists;
}

// PlanMove says "no move" exactly when the rules allow none, on random
// positions of both sides, and leaves the grid as it found it; a planned
// move starts on one of the side's pieces.
TEST_F(CheckersTest, APlanIsFoundExactlyWhenAMoveExists) {
  CheckersGame& g = Enter(5, 4, 0);
  int none = 0, some = 0;
  for (uint32_t seed = 0; seed < 400; ++seed) {
    const auto board = RandomBoard(seed, 12);
    for (int32_t side : {1, 2}) {
      Lay(g, board);
      const bool expected = AnyMove(g, side);
      Lay(g, board);
      g.sideToMove = side;
      const int planned = g.PlanMove();
      EXPECT_EQ(planned, expected ? 1 : 0) << "seed " << seed << " side " << side;
      EXPECT_EQ(Board(), board) << "seed " << seed;
      EXPECT_EQ(g.sideToMove, side);
      if (planned) {
        const auto squares = PathSquares(g);
        ASSERT_GE(squares.size(), 2u);
        EXPECT_EQ(gArena.grid[squares[0].second][squares[0].first], side);
        EXPECT_EQ(g.selectedSprite, &Cell(squares[0].second, squares[0].first));
      } else {
        EXPECT_TRUE(PathSquares(g).empty());
      }
      ++(expected ? some : none);
    }
  }
  EXPECT_GT(none, 0);  // the positions include trapped sides
  EXPECT_GT(some, 100);
}

// Hand-made positions: a trapped side, a single move, a side with no pieces.
TEST_F(CheckersTest, TrappedSidesHaveNoPlan) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int32_t side;
    int expected;
  };
  const Case cases[] = {
      {"red man walled in by the last row", With(kEmpty8, {{1, 6, 'r'}, {0, 7, 'b'}, {2, 7, 'b'}}), 2, 0},
      {"black man against the edge", With(kEmpty8, {{6, 1, 'b'}, {5, 0, 'r'}, {7, 0, 'r'}}), 1, 0},
      {"black man with one way out", With(kEmpty8, {{6, 1, 'b'}, {7, 0, 'r'}}), 1, 1},
      {"a black king may go back down", With(kEmpty8, {{6, 1, 'B'}, {5, 0, 'r'}, {7, 0, 'r'}}), 1, 1},
      {"no pieces at all", With(kEmpty8, {{6, 1, 'b'}}), 2, 0},
  };
  CheckersGame& g = Enter(5, 4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(g, c.board);
    g.sideToMove = c.side;
    EXPECT_EQ(g.PlanMove(), c.expected);
  }
}

// The base of a simple move is 100..102, of a capture 100 per piece plus
// 150..169; the terms ride on top of it.
TEST_F(CheckersTest, BaseScoresLieInTheirRanges) {
  CheckersGame& g = Enter(5, 4, 0);
  // Black can step, take one piece, or take two in a chain.
  const auto board = With(kEmpty8, {{1, 6, 'b'}, {2, 5, 'r'}, {4, 3, 'r'}, {4, 7, 'b'}, {5, 6, 'r'}, {7, 0, 'r'}});
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    Lay(g, board);
    g.sideToMove = 1;
    ASSERT_EQ(g.PlanMove(), 1);
    for (const CheckersMoveList* list : Candidates(g)) {
      const int m = Used(list->captures);
      ASSERT_LE(m, 2);
      const int low = m == 0 ? 100 : 100 * (m + 1) + 50, high = m == 0 ? 102 : low + 19;
      EXPECT_GE(list->replyMeasure, low) << m;
      EXPECT_LE(list->replyMeasure, high) << m;
      EXPECT_EQ(list->score >= 1, true);
      ++seen[m];
    }
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  // The chain of two is always chosen: its base alone beats any step.
  Lay(g, board);
  g.sideToMove = 1;
  g.PlanMove();
  EXPECT_EQ(PathSquares(g), Squares({{1, 6}, {3, 4}, {5, 2}}));
}

// The safety term: 20..39 when the opponent then has no capture, -70 when
// it has one capture of one piece.
TEST_F(CheckersTest, TheSafetyTermWeighsTheOpponentsCaptures) {
  CheckersGame& g = Enter(5, 4, 0);
  const auto board = With(kEmpty8, {{3, 6, 'b'}, {5, 4, 'r'}});
  std::vector<int> safe, unsafe;
  for (int i = 0; i < 200; ++i) {
    Lay(g, board);
    g.sideToMove = 1;
    ASSERT_EQ(g.PlanMove(), 1);
    const CheckersMoveSet& set = g.topSets[0];
    safe.push_back(set.lists[1]->safetyTerm);    // up-left to (2, 5): nothing to take
    unsafe.push_back(set.lists[0]->safetyTerm);  // up-right to (4, 5): red takes it
    // The safe step always wins.
    EXPECT_EQ(PathSquares(g).back(), std::make_pair(2, 5));
  }
  EXPECT_EQ(*std::min_element(safe.begin(), safe.end()), 20);
  EXPECT_EQ(*std::max_element(safe.begin(), safe.end()), 39);
  for (int s : unsafe) EXPECT_EQ(s, -70);
}

// The counter-chance term is added for red only, and never above 40.
TEST_F(CheckersTest, OnlyRedWeighsItsChancesToTakeBack) {
  CheckersGame& g = Enter(5, 4, 0);
  int redWithTerm = 0;
  for (uint32_t seed = 0; seed < 300; ++seed) {
    const auto board = RandomBoard(seed + 1000, 10);
    for (int32_t side : {1, 2}) {
      Lay(g, board);
      g.sideToMove = side;
      g.PlanMove();
      EXPECT_EQ(g.counterChanceOn, 1u);
      for (const CheckersMoveList* list : Candidates(g)) {
        const int rest = list->replyMeasure + list->advanceTerm + list->safetyTerm + list->flankTerm;
        if (rest < 1) continue;  // a score raised to 2..11
        const int term = list->score - rest;
        if (side == 1) {
          EXPECT_EQ(term, 0) << "seed " << seed;
        } else {
          EXPECT_GE(term, 0);
          EXPECT_LE(term, 40);
          redWithTerm += term > 0;
        }
      }
    }
  }
  EXPECT_GT(redWithTerm, 0);
}

// The flank term: 10 for opposing pieces above the origin row (for black
// always, the count there has one added) and 10 for any in the columns to
// the right of the origin.
TEST_F(CheckersTest, TheFlankTermCountsPiecesAboveAndToTheRight) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int32_t side;
    std::pair<int, int> piece;
    int above, right, below, left;  // CountOpponents 2, 4, 1, 3
    int flank;
  };
  const Case cases[] = {
      {"red, black below and left", With(kEmpty8, {{6, 1, 'r'}, {1, 6, 'b'}}), 2, {6, 1}, 0, 0, 2, 1, 0},
      {"red, black below and right", With(kEmpty8, {{4, 1, 'r'}, {7, 6, 'b'}}), 2, {4, 1}, 0, 1, 2, 0, 10},
      {"red, a black king above", With(kEmpty8, {{6, 3, 'r'}, {3, 0, 'B'}}), 2, {6, 3}, 1, 0, 1, 1, 10},
      {"red, black above and right", With(kEmpty8, {{2, 3, 'r'}, {5, 0, 'B'}}), 2, {2, 3}, 1, 1, 1, 0, 20},
      {"black, red only below", With(kEmpty8, {{2, 1, 'b'}, {1, 4, 'R'}}), 1, {2, 1}, 1, 0, 1, 1, 10},
      {"black, red above and right", With(kEmpty8, {{2, 5, 'b'}, {7, 0, 'r'}}), 1, {2, 5}, 2, 1, 0, 0, 20},
  };
  CheckersGame& g = Enter(5, 4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(g, c.board);
    g.sideToMove = c.side;
    EXPECT_EQ(g.CountOpponents(2, c.piece.first, c.piece.second), c.above);
    EXPECT_EQ(g.CountOpponents(4, c.piece.first, c.piece.second), c.right);
    EXPECT_EQ(g.CountOpponents(1, c.piece.first, c.piece.second), c.below);
    EXPECT_EQ(g.CountOpponents(3, c.piece.first, c.piece.second), c.left);
    ASSERT_EQ(g.PlanMove(), 1);
    const CheckersMoveSet& set = g.topSets[0];
    for (const CheckersMoveList* list : set.lists) {
      if (list->valid == 1 && list->score > 0 && list->path[0] != -1) {
        EXPECT_EQ(list->flankTerm, c.flank);
      }
    }
  }
}

// Ties go to the first list in the order of the pieces (top row first,
// then left) and of the directions up-left, up-right, down-right,
// down-left; the random parts of the scores make ties happen now and then.
TEST_F(CheckersTest, TiesGoToTheTopmostLeftmostPieceAndTheDirectionOrder) {
  CheckersGame& g = Enter(0, 4, 0);
  const auto board = Board();
  int ties = 0;
  for (uint32_t seed = 0; seed < 600; ++seed) {
    plat::SeedRandom(seed);
    Lay(g, board);
    g.sideToMove = 1 + static_cast<int32_t>(seed % 2);
    ASSERT_EQ(g.PlanMove(), 1);
    const auto lists = Candidates(g);
    int best = 0;
    const CheckersMoveList* first = nullptr;
    int atBest = 0;
    for (const CheckersMoveList* list : lists) {
      if (list->score > best) {
        best = list->score;
        first = list;
        atBest = 1;
      } else if (list->score == best) {
        ++atBest;
      }
    }
    ASSERT_NE(first, nullptr);
    Squares expected;
    for (int i = 0; i < 15 && first->path[i] != -1; ++i) expected.emplace_back(first->steps[i].col, first->steps[i].row);
    EXPECT_EQ(PathSquares(g), expected) << "seed " << seed;
    ties += atBest > 1;
  }
  EXPECT_GT(ties, 0);
}

// In the kings variant the search never proposes the step straight back.
TEST_F(CheckersTest, TheKingsSearchNeverStepsStraightBack) {
  const std::vector<std::string> kEmpty6(6, ".....");
  CheckersGame& g = Enter(2, 3, 0);
  // The king came from (1, 4) to (0, 5), the corner: going back is its only step.
  const auto board = With(kEmpty6, {{0, 5, 'B'}, {4, 0, 'R'}});
  Lay(g, board);
  g.sideToMove = 1;
  EXPECT_EQ(g.PlanMove(), 1);
  g.lastMoves[0][0] = CheckersStep{1, 4, 0, 0};
  g.lastMoves[0][1] = CheckersStep{0, 5, 0, 0};
  EXPECT_EQ(g.PlanMove(), 0);
  // In the open the king goes anywhere else.
  Lay(g, With(kEmpty6, {{2, 3, 'B'}, {4, 0, 'R'}}));
  g.lastMoves[0][0] = CheckersStep{1, 4, 0, 0};
  g.lastMoves[0][1] = CheckersStep{2, 3, 0, 0};
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(g.PlanMove(), 1);
    EXPECT_NE(PathSquares(g).back(), std::make_pair(1, 4));
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
