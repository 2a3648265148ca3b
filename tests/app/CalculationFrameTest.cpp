// Calculation through whole frames of the program: the deal with its four
// start cards, the next values and their previews, cards dragged from the
// stock and the discard stacks, refused cards gliding home, the sequence
// columns' mark, the lost game counted once, the menu's table styles.
#include <gtest/gtest.h>

#include <vector>

#include "tablegames/patience/Calculation.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class CalculationFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenCalculation, &CardTable::PlayCalculation);
    ASSERT_EQ(gCalculation.screen.phase, 2);
    RunFrame();
  }
  static std::pair<int, int> StockTop() {
    return {gCardTable.cascade.lastX + 30, gCardTable.cascade.lastY + 50};
  }
  // Presses at (x, y), drags to (tx, ty), lets go and lets a refused card glide home.
  static void Drag(std::pair<int, int> from, int tx, int ty) {
    MoveTo(from.first, from.second);
    Press(1);
    DragBy(tx - from.first, ty - from.second);
    Release();
    for (int i = 0; i < 60 && gCalculation.hand.count > 0; ++i) RunFrame();
  }
  static void ToStack(std::pair<int, int> from, int k) { Drag(from, 210 + 80 * k, 120); }
  static void ToDiscard(std::pair<int, int> from, int k) { Drag(from, 210 + 80 * k, 250); }
  static std::pair<int, int> DiscardTop(int k) {
    const Pile& d = gCalculation.discards[k];
    return {d.drawX + 30, d.drawY + 50};
  }
  // The next stock card is made the given card.
  static void NextStock(int id) {
    for (int k = gCardTable.dealIndex; k < 52; ++k) {
      if (gCardTable.deckOrder[k] == id) std::swap(gCardTable.deckOrder[k], gCardTable.deckOrder[gCardTable.dealIndex]);
    }
  }
  static void SetStack(int k, std::vector<int> ids) {
    Pile& p = gCalculation.stacks[k];
    p.count = 0;
    for (int id : ids) p.cardIds[p.count++] = id;
  }
};

TEST(CalculationRulesTest, NextValuesAndStepsToValue) {
  struct Next {
    int top, k, next;
  };
  const Next nexts[] = {{14, 0, 2}, {14, 1, 3}, {14, 2, 4}, {14, 3, 5}, {12, 1, 14}, {11, 3, 2},
                        {12, 0, 13}, {10, 2, 13}, {13, 1, 2}, {9, 3, 13}, {7, 2, 10}};
  for (const Next& n : nexts) EXPECT_EQ(CalculationNextValue(n.top, n.k), n.next) << n.top << " " << n.k;
  struct Steps {
    int from, inc, target, steps;
  };
  const Steps steps[] = {
      {14, 1, 2, 0},   {14, 1, 5, 3},  {12, 2, 14, 0},  {11, 4, 2, 0},  {13, 1, 14, 30}, {13, 4, 2, 30},
      {2, 2, 6, 1},    {3, 3, 9, 1},   {4, 4, 12, 1},   {12, 2, 3, 1},  {2, 2, 13, 11},  {2, 2, 2, 30},
  };
  for (const Steps& s : steps) EXPECT_EQ(StepsToValue(s.from, s.inc, s.target), s.steps) << s.from << " " << s.inc << " " << s.target;
}

// The deal: the ace of spades, two of hearts, three of clubs and four of
// diamonds start the stacks; 48 cards in the stock; the previews show the
// next values (a full stack shows the back).
TEST_F(CalculationFrameTest, DealAndPreviews) {
  const int starts[4] = {Id(14, 3), Id(2, 1), Id(3, 2), Id(4, 0)};
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(gCalculation.stacks[k].count, 1);
    EXPECT_EQ(gCalculation.stacks[k].cardIds[0], starts[k]);
  }
  EXPECT_EQ(gCardTable.dealIndex, 4);
  EXPECT_EQ(gCardTable.cascade.step, 48);
  const int previews[4] = {Id(2, 2), Id(4, 0), Id(6, 3), Id(8, 1)};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(CalculationPreviewCard(gCardTable, gCalculation, k), previews[k]) << k;
  std::vector<int> full;
  for (int v = 0; v < 13; ++v) full.push_back(v);
  SetStack(2, full);
  EXPECT_EQ(CalculationPreviewCard(gCardTable, gCalculation, 2), kCardBack);
}

// A stock card dropped nowhere returns to the stock top and is offered by
// the next click; one that fits a play stack stays there; the sequence
// column marks where the held card would go.
TEST_F(CalculationFrameTest, StockCardsGoBackOrOntoAStack) {
  NextStock(Id(9, 1));
  const int dealt = gCardTable.dealIndex;
  Drag(StockTop(), 400, 420);
  EXPECT_EQ(gCalculation.stockTop.count, 1) << "glided back to the stock top";
  EXPECT_EQ(gCalculation.stockTop.cardIds[0], Id(9, 1));
  EXPECT_EQ(gCardTable.dealIndex, dealt + 1);
  RunFrame();
  EXPECT_EQ(gCardTable.cascade.step, 48) << "the given-back card counts in the stock";
  // Held again: stack 0 (after the ace: 2, 3, ...) would take the nine 7 places on.
  auto [x, y] = StockTop();
  MoveTo(x, y);
  Press(1);
  EXPECT_EQ(gCalculation.hand.cardIds[0], Id(9, 1));
  EXPECT_EQ(gCalculation.fitSteps[0], 7);
  EXPECT_EQ(CalculationHighlightRow(gCalculation, 0), 1 + 7);
  EXPECT_EQ(CalculationHighlightRow(gCalculation, 3), 1 + StepsToValue(4, 4, 9));
  Release();
  for (int i = 0; i < 60 && gCalculation.hand.count > 0; ++i) RunFrame();
  EXPECT_EQ(CalculationHighlightRow(gCalculation, 0), -1) << "nothing held";
  EXPECT_EQ(gCardTable.dealIndex, dealt + 1);
  // A four fits stack 1 (two, then four).
  NextStock(Id(4, 2));
  gCalculation.stockTop.Clear();
  ToStack(StockTop(), 0);
  EXPECT_EQ(gCalculation.stacks[0].count, 1) << "a four does not follow the ace";
  ToStack(StockTop(), 1);
  EXPECT_EQ(gCalculation.stacks[1].count, 2);
  EXPECT_EQ(gCalculation.stacks[1].cardIds[1], Id(4, 2));
}

// Any stock card goes onto a discard stack; a discard card moves only onto
// an empty discard stack.
TEST_F(CalculationFrameTest, DiscardMovesOnlyToAnEmptyStack) {
  NextStock(Id(9, 1));
  ToDiscard(StockTop(), 0);
  NextStock(Id(10, 1));
  ToDiscard(StockTop(), 1);
  NextStock(Id(11, 1));
  ToDiscard(StockTop(), 1);
  ASSERT_EQ(gCalculation.discards[0].count, 1);
  ASSERT_EQ(gCalculation.discards[1].count, 2) << "stock cards go onto any discard stack";
  RunFrame();
  ToDiscard(DiscardTop(0), 1);
  EXPECT_EQ(gCalculation.discards[0].count, 1) << "glided back";
  EXPECT_EQ(gCalculation.discards[1].count, 2);
  ToDiscard(DiscardTop(1), 2);
  EXPECT_EQ(gCalculation.discards[1].count, 1);
  EXPECT_EQ(gCalculation.discards[2].count, 1);
  EXPECT_EQ(gCalculation.discards[2].cardIds[0], Id(11, 1));
}

// With the deck used up, no discard top or stock card fitting and no empty
// discard stack, the game is lost at once and counted once.
TEST_F(CalculationFrameTest, LossDetectedAndCountedOnce) {
  // Stacks need 2, 4, 6 and 8; the discards hold only nines.
  for (int k = 0; k < 4; ++k) {
    Pile& d = gCalculation.discards[k];
    d.count = 0;
    d.cardIds[d.count++] = Id(9, k);
  }
  gCardTable.dealIndex = 52;
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(gCalculation.result, 2);
  EXPECT_EQ(gCalculation.gamesLost, 1);
  EXPECT_STREQ(CalculationResultText(gCalculation), "you  lost");
  // With an empty discard stack and one of two cards, the game goes on.
  OpenMenu();
  auto [nx, ny] = MenuRow(3);
  Click(nx, ny);
  EXPECT_EQ(gCalculation.result, 0);
  EXPECT_EQ(gCalculation.gamesLost, 1) << "the counters stay";
  for (int k = 0; k < 3; ++k) {
    Pile& d = gCalculation.discards[k];
    d.count = 0;
    d.cardIds[d.count++] = Id(9, k);
  }
  gCalculation.discards[0].cardIds[gCalculation.discards[0].count++] = Id(10, 0);
  gCalculation.discards[3].count = 0;
  gCardTable.dealIndex = 52;
  for (int i = 0; i < 3; ++i) RunFrame();
  EXPECT_EQ(gCalculation.result, 0);
  EXPECT_STREQ(CalculationResultText(gCalculation), "");
}

// A won game: all four stacks full with the deck used up.
TEST_F(CalculationFrameTest, WinCountsAndDealsAgain) {
  for (int k = 0; k < 4; ++k) {
    std::vector<int> ids;
    for (int v = 0; v < 13; ++v) ids.push_back(13 * k + v);
    SetStack(k, ids);
  }
  gCardTable.dealIndex = 52;
  RunFrame();
  EXPECT_EQ(gCalculation.result, 1);
  EXPECT_EQ(gCalculation.gamesWon, 1);
  EXPECT_STREQ(CalculationResultText(gCalculation), "you  win");
  int frames = 0;
  while (gCalculation.screen.phase == 2 && frames < 400) {
    gSpeedFactor = 1.0f;
    gCardTable.PlayCalculation(0);
    ++frames;
  }
  EXPECT_EQ(frames, 80);
  gCardTable.PlayCalculation(0);
  EXPECT_EQ(gCalculation.screen.phase, 2);
  EXPECT_EQ(gCalculation.gamesWon, 1);
  EXPECT_EQ(gCardTable.dealIndex, 4);
}

// "change table" cycles three styles; Esc opens the menu also over the
// rules page; F2 clears the counters.
TEST_F(CalculationFrameTest, MenuStylesRulesPageAndF2) {
  EXPECT_EQ(ChangeTable(4), (std::vector<int>{1, 2, 0, 1}));
  OpenMenu();
  auto [ix, iy] = MenuRow(5);
  Click(ix, iy);
  EXPECT_EQ(gCalculation.screen.rulesFlag, 0);
  OpenMenu();
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  auto [rx, ry] = MenuRow(6);
  Click(rx, ry);
  Click(745, 490);  // "back "
  EXPECT_EQ(gCalculation.screen.rulesFlag, 1);
  gCalculation.gamesLost = 3;
  Tap(kF2);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gCalculation.gamesLost, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
