// Aces high through whole frames of the program: clears by a higher card of
// the suit, moves into empty stacks, deck clicks, and the end of a game,
// tested only on a click.
#include <gtest/gtest.h>

#include <vector>

#include "tablegames/aceshigh/AcesHigh.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class AcesHighFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenAcesHigh, &CardTable::PlayAcesHigh);
    ASSERT_EQ(gAcesHigh.screen.phase, 2);
  }
  // The stacks hold these cards (top first).
  static void Set(std::vector<std::vector<int>> stacks) {
    for (int s = 0; s < 4; ++s) {
      gAcesHigh.stackCounts[s] = 0;
      for (int id : stacks[s]) gAcesHigh.stackCards[s][gAcesHigh.stackCounts[s]++] = id;
    }
  }
  // Clicks the bottom card of stack s (0..3).
  static void ClickStack(int s) {
    const int n = gAcesHigh.stackCounts[s];
    Click(ClassicUnits(90 + 80 * s), ClassicUnits(150 + 20 * (n - 1)));
  }
  static void ClickDeck() { Click(ClassicUnits(500), ClassicUnits(130)); }
  static void ClickTable() { Click(ClassicUnits(700), ClassicUnits(300)); }
};

// A bottom card is cleared by a higher card of its suit at the bottom of
// another stack; an ace never is.
TEST(AcesHighRulesTest, Clears) {
  struct Case {
    std::vector<std::vector<int>> stacks;
    int stack;
    bool clears;
  };
  const Case cases[] = {
      {{{Id(5, 1)}, {Id(9, 1)}, {}, {}}, 0, true},
      {{{Id(9, 1)}, {Id(5, 1)}, {}, {}}, 0, false},
      {{{Id(5, 1)}, {Id(9, 2)}, {Id(2, 0)}, {}}, 0, false},  // another suit
      {{{Id(14, 1)}, {Id(13, 1)}, {Id(12, 1)}, {Id(2, 1)}}, 0, false},  // an ace
      {{{Id(9, 1), Id(5, 1)}, {Id(14, 1), Id(2, 0)}, {}, {}}, 0, false},  // only bottom cards count
      {{{Id(2, 3)}, {Id(3, 0)}, {Id(14, 3)}, {Id(4, 2)}}, 0, true},
  };
  for (const Case& c : cases) {
    AcesHighState a;
    for (int s = 0; s < 4; ++s) {
      for (int id : c.stacks[s]) a.stackCards[s][a.stackCounts[s]++] = id;
    }
    EXPECT_EQ(AcesHighCanClear(a, c.stack), c.clears);
  }
}

// The deal puts one card on each stack; twelve deck clicks deal the other 48.
TEST_F(AcesHighFrameTest, DealAndDeckClicks) {
  EXPECT_EQ(gCardTable.dealIndex, 4);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(gAcesHigh.stackCounts[s], 1);
  for (int k = 1; k <= 12; ++k) {
    ClickDeck();
    ASSERT_EQ(gCardTable.dealIndex, 4 + 4 * k);
  }
  int cards = 0;
  std::vector<int> seen(52, 0);
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < gAcesHigh.stackCounts[s]; ++k) ++seen[gAcesHigh.stackCards[s][k]];
    cards += gAcesHigh.stackCounts[s];
  }
  EXPECT_EQ(cards, 52);
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  ClickDeck();
  EXPECT_EQ(gCardTable.dealIndex, 52) << "an empty deck deals nothing";
}

// Clicks on bottom cards: a clearable card is cleared even with an empty
// stack; another moves to the first empty stack; with none, nothing happens.
TEST_F(AcesHighFrameTest, ClearsAndMoves) {
  struct Case {
    std::vector<std::vector<int>> stacks;
    int clicked;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {{{Id(8, 0), Id(5, 1)}, {Id(9, 1)}, {}, {Id(2, 2)}}, 0, {1, 1, 0, 1}},             // cleared, not moved
      {{{Id(8, 0), Id(5, 1)}, {Id(3, 1)}, {}, {}}, 0, {1, 1, 1, 0}},                     // moved to stack 3
      {{{Id(8, 0), Id(5, 1)}, {Id(3, 1)}, {Id(4, 2)}, {Id(6, 3)}}, 0, {2, 1, 1, 1}},     // stays
      {{{Id(14, 1)}, {Id(13, 1)}, {Id(2, 2)}, {Id(6, 3)}}, 0, {1, 1, 1, 1}},             // an ace stays
  };
  for (const Case& c : cases) {
    Set(c.stacks);
    const int bottom = gAcesHigh.stackCards[0][gAcesHigh.stackCounts[0] - 1];
    ClickStack(c.clicked);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(gAcesHigh.stackCounts[s], c.counts[s]) << s;
    if (c.counts[2] == 1 && c.stacks[2].empty()) {
      EXPECT_EQ(gAcesHigh.stackCards[2][0], bottom);
    }
  }
}

// With the deck used up the game ends only on a click, and only when no
// clear is possible: won with the four aces alone, else lost.
TEST_F(AcesHighFrameTest, EndOnlyOnAClick) {
  struct Case {
    std::vector<std::vector<int>> stacks;
    int result;  // 0 the game goes on
  };
  const Case cases[] = {
      {{{Id(14, 0)}, {Id(14, 1)}, {Id(14, 2)}, {Id(14, 3)}}, 2},
      {{{Id(5, 2), Id(14, 0)}, {Id(14, 1)}, {Id(14, 2)}, {Id(14, 3)}}, 3},
      {{{Id(14, 0)}, {Id(14, 1)}, {Id(14, 2)}, {Id(5, 2)}}, 0},  // two clubs at the bottom
      {{{Id(14, 0)}, {Id(14, 1)}, {Id(14, 2)}, {}}, 0},          // an empty stack
  };
  int won = 0, lost = 0;
  for (const Case& c : cases) {
    Set(c.stacks);
    gCardTable.dealIndex = 52;
    for (int i = 0; i < 5; ++i) RunFrame();
    EXPECT_EQ(gAcesHigh.gameOver, 0) << "not without a click";
    ClickTable();
    EXPECT_EQ(gAcesHigh.gameOver, c.result != 0 ? 1 : 0);
    EXPECT_EQ(gAcesHigh.result, c.result);
    if (c.result == 2) ++won;
    if (c.result == 3) ++lost;
    EXPECT_EQ(gAcesHigh.gamesWon, won);
    EXPECT_EQ(gAcesHigh.gamesLost, lost);
    for (int i = 0; i < 300 && (gAcesHigh.gameOver || gAcesHigh.screen.phase != 2); ++i) RunFrame();
    EXPECT_EQ(gAcesHigh.gameOver, 0);
    EXPECT_EQ(gAcesHigh.result, 0);
    EXPECT_EQ(gAcesHigh.screen.phase, 2) << "a new game was dealt";
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
