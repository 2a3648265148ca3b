// Plexorn poker's evaluator and board: the hands of five cards with the
// cards they mark, the search of columns, rows and long diagonals, the
// pulse held while paused, the removal, and the points per hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tablegames/CardTable.h"
#include "tablegames/poker/PlexornPoker.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A card id from its value (2..14) and suit (0 diamond, 1 heart, 2 club, 3 spade).
int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

constexpr int D = 0, H = 1, C = 2, Sp = 3;

TEST(PokerHandTest, RatesAndMarks) {
  struct Case {
    const char* name;
    std::vector<int> cards;
    int rating;
    std::vector<int> marks;
  };
  const Case cases[] = {
      {"royal flush", {Id(12, H), Id(10, H), Id(14, H), Id(11, H), Id(13, H)}, 1, {1, 1, 1, 1, 1}},
      {"straight flush", {Id(9, Sp), Id(5, Sp), Id(7, Sp), Id(6, Sp), Id(8, Sp)}, 2, {1, 1, 1, 1, 1}},
      {"ace-low suited run", {Id(2, C), Id(3, C), Id(4, C), Id(5, C), Id(14, C)}, 5, {1, 1, 1, 1, 1}},
      {"ace-low mixed run", {Id(2, C), Id(3, D), Id(4, C), Id(5, H), Id(14, Sp)}, -1, {0, 0, 0, 0, 0}},
      {"four of a kind", {Id(6, C), Id(6, D), Id(3, H), Id(6, H), Id(6, Sp)}, 3, {1, 1, 0, 1, 1}},
      {"full house", {Id(13, C), Id(7, D), Id(13, H), Id(7, H), Id(13, Sp)}, 4, {1, 1, 1, 1, 1}},
      {"full house, low trips", {Id(7, C), Id(13, D), Id(7, H), Id(13, H), Id(7, Sp)}, 4, {1, 1, 1, 1, 1}},
      {"flush", {Id(2, D), Id(9, D), Id(4, D), Id(12, D), Id(7, D)}, 5, {1, 1, 1, 1, 1}},
      {"straight", {Id(10, D), Id(11, C), Id(12, D), Id(13, H), Id(14, D)}, 6, {1, 1, 1, 1, 1}},
      {"three of a kind", {Id(8, D), Id(2, C), Id(8, C), Id(13, H), Id(8, Sp)}, 7, {1, 0, 1, 0, 1}},
      {"two pair", {Id(9, D), Id(9, C), Id(4, D), Id(4, H), Id(13, Sp)}, 8, {1, 1, 1, 1, 0}},
      {"one pair", {Id(9, D), Id(9, C), Id(4, D), Id(3, H), Id(13, Sp)}, -1, {0, 0, 0, 0, 0}},
      {"nothing", {Id(2, D), Id(9, C), Id(4, D), Id(3, H), Id(13, Sp)}, -1, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile p;
    for (int i = 0; i < 5; ++i) p.cardIds[i] = c.cards[i];
    p.count = 5;
    for (int32_t& m : p.handMarks) m = 7;  // stale marks are cleared
    EXPECT_EQ(p.EvaluatePokerHand(), c.rating);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.handMarks[i] != 0, c.marks[i] == 1) << "card " << i;
  }
}

TEST(PokerHandTest, PointsPerHand) {
  const int points[8] = {135, 110, 90, 70, 55, 45, 30, 20};
  for (int h = 0; h < 8; ++h) {
    int32_t counts[8] = {};
    counts[h] = 1;
    EXPECT_EQ(PokerScore(counts), points[h]) << kPokerHandNames[h];
    counts[h] = 3;
    EXPECT_EQ(PokerScore(counts), 3 * points[h]);
  }
  const int32_t mixed[8] = {1, 0, 0, 2, 0, 1, 0, 4};
  EXPECT_EQ(PokerScore(mixed), 135 + 140 + 45 + 80);
}

class PokerBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    gUiScale = 1.0f;
    for (int c = 0; c < 5; ++c) {
      cols[c].x = static_cast<float>(255 + 59 * c);
      cols[c].fanDx = 0;
      cols[c].fanDy = 90;
    }
  }
  void TearDown() override { ShutdownDirectDraw(); }
  // Column c holds these cards, bottom first.
  void Set(const std::vector<std::vector<int>>& board) {
    for (int c = 0; c < 5; ++c) {
      cols[c].count = static_cast<int>(board[c].size());
      for (int i = 0; i < cols[c].count; ++i) cols[c].cardIds[i] = board[c][i];
      cols[c].y = static_cast<float>(500 - 90 * (cols[c].count > 0 ? cols[c].count - 1 : 0));
    }
  }
  int Search() {
    t.pokerState = 1;
    return t.ClearPokerHands(cols);
  }
  int Marked() const {
    int n = 0;
    for (const Pile& c : cols) {
      for (int i = 0; i < 5; ++i) n += c.handMarks[i] == -1 ? 1 : 0;
    }
    return n;
  }
  int Total() const {
    int n = 0;
    for (int32_t k : t.pokerHandCounts) n += k;
    return n;
  }
  CardTable t;
  Pile cols[5];
};

// A flush of five hearts on the main diagonal, with nothing in any row or column.
std::vector<std::vector<int>> Diagonal() {
  return {{Id(2, Sp)},
          {Id(3, D), Id(5, Sp)},
          {Id(8, H), Id(4, C), Id(7, Sp)},
          {Id(10, C), Id(6, D), Id(12, H), Id(9, Sp)},
          {Id(12, D), Id(4, H), Id(6, C), Id(13, D), Id(11, Sp)}};
}

TEST_F(PokerBoardTest, WhereHandsAreSought) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> board;
    int found;
    int flushes;
    int marked;
  };
  std::vector<std::vector<int>> shortDiagonal = Diagonal();
  shortDiagonal[3].pop_back();
  std::vector<std::vector<int>> otherDiagonal = Diagonal();
  std::reverse(otherDiagonal.begin(), otherDiagonal.end());
  std::vector<std::vector<int>> shortOther = otherDiagonal;
  shortOther[1].pop_back();
  const Case cases[] = {
      {"a column of four suited cards", {{Id(2, H), Id(5, H), Id(9, H), Id(12, H)}, {}, {}, {}, {}}, 0, 0, 0},
      {"a column of five suited cards", {{Id(2, H), Id(5, H), Id(9, H), Id(12, H), Id(7, H)}, {}, {}, {}, {}}, 1, 1, 5},
      {"four of a row", {{Id(2, H)}, {Id(5, H)}, {Id(9, H)}, {Id(12, H)}, {}}, 0, 0, 0},
      {"a full row", {{Id(2, H)}, {Id(5, H)}, {Id(9, H)}, {Id(12, H)}, {Id(7, H)}}, 1, 1, 5},
      {"the main diagonal", Diagonal(), 1, 1, 5},
      {"the main diagonal, column 3 one short", shortDiagonal, 0, 0, 0},
      {"the other diagonal", otherDiagonal, 1, 1, 5},
      {"the other diagonal, column 1 one short", shortOther, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t& n : t.pokerHandCounts) n = 0;
    Set(c.board);
    EXPECT_EQ(Search(), c.found);
    EXPECT_EQ(t.pokerHandCounts[4], c.flushes);
    EXPECT_EQ(Total(), c.flushes);
    EXPECT_EQ(Marked(), c.marked);
  }
}

// A card shared by a full house along row 0 and a flush up column 4 counts
// both hands, and both sets go together.
TEST_F(PokerBoardTest, RowAndColumnAtOnce) {
  Set({{Id(13, C)}, {Id(13, D)}, {Id(13, H)}, {Id(7, C)}, {Id(7, D), Id(2, D), Id(9, D), Id(11, D), Id(4, D)}});
  ASSERT_EQ(Search(), 1);
  EXPECT_EQ(t.pokerHandCounts[3], 1);
  EXPECT_EQ(t.pokerHandCounts[4], 1);
  EXPECT_EQ(Total(), 2);
  EXPECT_EQ(Marked(), 9);
  EXPECT_EQ(gCardArenaSettings.lineSound, 1);
  EXPECT_EQ(cols[4].pulseOpacity[2], 255.0f);
  EXPECT_EQ(cols[4].pulseStep[2], -1);
  // The pulse draws a red border round each card of a hand, and runs
  // thirty frame units, and on while paused.
  t.pokerState = 2;
  FillSurface(gBackBuffer, 0, nullptr);
  ASSERT_EQ(t.ClearPokerHands(cols), 1);
  const uint16_t corner = gBackBuffer->Row(320)[static_cast<int>(cols[4].x) - 1];  // card 2's left edge
  EXPECT_GT(corner >> 11, 0);
  EXPECT_EQ(corner & 0x07FF, 0);
  EXPECT_EQ(gBackBuffer->Row(320)[static_cast<int>(cols[3].x) + 20], 0);  // column 3 has no card 2
  t.pokerPaused = 1;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(t.ClearPokerHands(cols), 1);
  EXPECT_EQ(Marked(), 9);
  t.pokerPaused = 0;
  t.endTimer = 0;
  for (int i = 0; i < 30; ++i) ASSERT_EQ(t.ClearPokerHands(cols), 1) << i;
  EXPECT_EQ(t.ClearPokerHands(cols), 2);  // nothing left to settle
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(cols[c].count, 0) << c;
    EXPECT_EQ(cols[c].y, 500.0f) << c;
  }
  EXPECT_EQ(Marked(), 0);
}

// The cards above removed ones keep their place in order and their column
// drops by the cards removed; the settling flag holds the step at 1.
TEST_F(PokerBoardTest, RemovalClosesTheColumn) {
  Set({{Id(13, C), Id(5, H), Id(6, H)}, {Id(13, D)}, {Id(13, H)}, {Id(4, Sp)}, {Id(9, D)}});
  ASSERT_EQ(Search(), 1);  // three kings along row 0
  EXPECT_EQ(t.pokerHandCounts[6], 1);
  EXPECT_EQ(Marked(), 3);
  t.pokerState = 2;
  t.endTimer = 30;
  EXPECT_EQ(t.ClearPokerHands(cols), 1);
  ASSERT_EQ(cols[0].count, 2);
  EXPECT_EQ(cols[0].cardIds[0], Id(5, H));
  EXPECT_EQ(cols[0].cardIds[1], Id(6, H));
  EXPECT_EQ(cols[0].y, 410.0f);
  EXPECT_EQ(cols[0].sliding, 1);
  EXPECT_EQ(cols[1].count, 0);
  EXPECT_EQ(cols[1].y, 500.0f);
  EXPECT_EQ(cols[3].count, 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
