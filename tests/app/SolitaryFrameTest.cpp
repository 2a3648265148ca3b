// Solitary through whole frames of the program: the deal, cards dragged
// onto columns and foundations (accepted, or gliding back), face-down cards
// turned, the stock turned over, the win and its pause, "new game" counting
// losses, the menu's table styles.
#include <gtest/gtest.h>

#include <vector>

#include "tablegames/patience/Solitary.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class SolitaryFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenSolitary, &CardTable::PlaySolitary);
    ASSERT_EQ(gSolitary.screen.phase, 2);
  }
  // Empties the table and lays the given columns (bottom first; ids below
  // zero lie face down as their negation minus one).
  static void Lay(const std::vector<std::vector<int>>& columns) {
    for (Pile& p : gSolitary.tableau) p.Clear();
    for (Pile& p : gSolitary.foundations) p.Clear();
    gSolitary.waste.Clear();
    for (int id = 0; id < 52; ++id) gCardTable.cards[id].faceUp = 1;
    for (size_t k = 0; k < columns.size(); ++k) {
      Pile& p = gSolitary.tableau[k];
      for (int code : columns[k]) {
        const int id = code < 0 ? -code - 1 : code;
        gCardTable.cards[id].faceUp = code < 0 ? 0 : 1;
        p.cardIds[p.count++] = id;
      }
    }
    RunFrame();
  }
  static void Found(int f, std::vector<int> ids) {
    Pile& p = gSolitary.foundations[f];
    for (int id : ids) p.cardIds[p.count++] = id;
  }
  // The place of card i of column k (all cards above it face up).
  static std::pair<int, int> CardOf(int k, int i) {
    const Pile& p = gSolitary.tableau[k];
    int y = 210;
    for (int n = 0; n < i; ++n) y += gCardTable.cards[p.cardIds[n]].faceUp ? 15 : 7;
    return {60 + 103 * k + 30, y + (i == p.count - 1 ? 50 : 5)};
  }
  // Presses at (x, y), drags to (tx, ty) and lets go; then lets a refused
  // hand glide home.
  static void Drag(int x, int y, int tx, int ty) {
    MoveTo(x, y);
    Press(1);
    DragBy(tx - x, ty - y);
    Release();
    for (int i = 0; i < 60 && gSolitary.hand.count > 0; ++i) RunFrame();
  }
  static void ToColumn(int fromK, int fromI, int k) {
    auto [x, y] = CardOf(fromK, fromI);
    const Pile& p = gSolitary.tableau[k];
    Drag(x, y, 60 + 103 * k + 10, 210 + 15 * (p.count > 0 ? p.count - 1 : 0) + 10);
  }
  static void ToFoundation(int fromK, int fromI, int f) {
    auto [x, y] = CardOf(fromK, fromI);
    Drag(x, y, 400 + 80 * f + 10, 98);
  }
  static void ClickStock() {
    const CascadeSprite& s = gCardTable.cascade;
    if (gCardTable.dealIndex < 52) Click(s.lastX + 30, s.lastY + 50);
    else Click(s.startX + 30, s.startY + 50);
  }
};

TEST(SolitaryRulesTest, AcceptTable) {
  CardTable& t = gCardTable;
  for (int id = 0; id < 52; ++id) {
    t.cards[id].value = CardValueOf(id);
    t.cards[id].suit = CardSuitOf(id);
    t.cards[id].faceUp = 1;
  }
  auto hand = [](std::vector<int> ids) {
    Pile p;
    for (int id : ids) p.cardIds[p.count++] = id;
    return p;
  };
  struct Case {
    const char* name;
    bool foundation;
    int top;
    std::vector<int> hand;
    bool takes;
  };
  const Case cases[] = {
      {"two of hearts on a black three", false, Id(3, 3), {Id(2, 1)}, true},
      {"two of hearts on a red three", false, Id(3, 0), {Id(2, 1)}, false},
      {"a run on a red ten", false, Id(10, 1), {Id(9, 2), Id(8, 0)}, true},
      {"a king with cards to an empty column", false, -1, {Id(13, 3), Id(12, 1), Id(11, 2)}, true},
      {"a queen to an empty column", false, -1, {Id(12, 3)}, false},
      {"an ace on a black two", false, Id(2, 2), {Id(14, 0)}, true},
      {"a king on a red ace", false, Id(14, 1), {Id(13, 2)}, true},
      {"an ace to an empty foundation", true, -1, {Id(14, 2)}, true},
      {"a two to an empty foundation", true, -1, {Id(2, 2)}, false},
      {"a two on its ace", true, Id(14, 1), {Id(2, 1)}, true},
      {"a two on another suit's ace", true, Id(14, 0), {Id(2, 1)}, false},
      {"two cards on a foundation", true, Id(14, 1), {Id(2, 1), Id(3, 3)}, false},
      {"a jack on its ten", true, Id(10, 3), {Id(11, 3)}, true},
  };
  for (const Case& c : cases) {
    const Pile h = hand(c.hand);
    const bool takes = c.foundation ? SolitaryFoundationTakes(t.cards, c.top, h) : SolitaryColumnTakes(t.cards, c.top, h);
    EXPECT_EQ(takes, c.takes) << c.name;
  }
  t.cards[Id(3, 3)].faceUp = 0;
  EXPECT_FALSE(SolitaryColumnTakes(t.cards, Id(3, 3), hand({Id(2, 1)}))) << "a face-down top takes nothing";
  t.cards[Id(3, 3)].faceUp = 1;
}

// The deal: columns of 1 to 7 cards, all but the top face down; 24 left.
TEST_F(SolitaryFrameTest, Deals) {
  EXPECT_EQ(gCardTable.dealIndex, 28);
  for (int k = 0; k < 7; ++k) {
    const Pile& p = gSolitary.tableau[k];
    ASSERT_EQ(p.count, k + 1);
    for (int i = 0; i < p.count; ++i) EXPECT_EQ(gCardTable.cards[p.cardIds[i]].faceUp, i == k ? 1 : 0);
    EXPECT_EQ(p.x, 60 + 103 * k);
  }
}

// Drags through the pointer: accepted cards stay, refused ones glide back.
TEST_F(SolitaryFrameTest, DragsAcceptedOrGlidingBack) {
  // A two of hearts on a black three is taken; on a red three it glides back.
  Lay({{Id(3, 3)}, {Id(2, 1)}, {Id(3, 0)}});
  ToColumn(1, 0, 2);
  EXPECT_EQ(gSolitary.tableau[2].count, 1);
  EXPECT_EQ(gSolitary.tableau[1].count, 1) << "glided back";
  ToColumn(1, 0, 0);
  EXPECT_EQ(gSolitary.tableau[0].count, 2);
  EXPECT_EQ(gSolitary.tableau[1].count, 0);
  // Two cards on a foundation are refused even when the bottom one fits.
  Lay({{Id(2, 1), Id(14, 3)}, {Id(3, 3)}});
  Found(0, {Id(14, 1)});
  ToFoundation(0, 0, 0);
  EXPECT_EQ(gSolitary.foundations[0].count, 1);
  EXPECT_EQ(gSolitary.tableau[0].count, 2);
  // The ace of spades alone goes onto an empty foundation.
  ToFoundation(0, 1, 1);
  EXPECT_EQ(gSolitary.foundations[1].count, 1);
  // A king with three cards on it goes to an empty column.
  Lay({{-Id(5, 2) - 1, Id(13, 3), Id(12, 1), Id(11, 2), Id(10, 0)}, {}});
  ToColumn(0, 1, 1);
  EXPECT_EQ(gSolitary.tableau[1].count, 4);
  EXPECT_EQ(gSolitary.tableau[0].count, 1);
  // Its face-down card is turned by a click, not dragged.
  auto [x, y] = CardOf(0, 0);
  Click(x, y);
  EXPECT_EQ(gCardTable.cards[Id(5, 2)].faceUp, 1);
  EXPECT_EQ(gSolitary.hand.count, 0);
  EXPECT_EQ(gSolitary.dragging, 0);
  EXPECT_EQ(gSolitary.tableau[0].count, 1);
}

// Three cards a click from the stock; the empty stock's "x" turns the
// waste over, and the cards come again in their first order.
TEST_F(SolitaryFrameTest, StockTurnsOverInItsFirstOrder) {
  std::vector<int> first(gCardTable.deckOrder + 28, gCardTable.deckOrder + 52);
  for (int k = 0; k < 8; ++k) ClickStock();
  ASSERT_EQ(gSolitary.waste.count, 24);
  EXPECT_EQ(gCardTable.dealIndex, 52);
  for (int k = 0; k < 24; ++k) EXPECT_EQ(gSolitary.waste.cardIds[k], first[k]);
  ClickStock();  // the "x"
  EXPECT_EQ(gSolitary.waste.count, 0);
  EXPECT_EQ(gCardTable.dealIndex, 28);
  ClickStock();
  ASSERT_EQ(gSolitary.waste.count, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(gSolitary.waste.cardIds[k], first[k]);
}

// A win shows "you  win" for 80 frames, then a new deal keeps the count;
// "new game" counts a loss, but not after a win.
TEST_F(SolitaryFrameTest, WinPauseAndNewGameLosses) {
  Lay({});
  for (int f = 0; f < 4; ++f) {
    std::vector<int> run;
    for (int v = 0; v < 13; ++v) run.push_back(13 * f + v);
    Found(f, run);
  }
  int frames = 0;
  gSpeedFactor = 1.0f;
  gCardTable.PlaySolitary(0);
  ++frames;
  EXPECT_EQ(gSolitary.won, 1);
  EXPECT_EQ(gSolitary.gamesWon, 1);
  while (gSolitary.screen.phase == 2 && frames < 400) {
    gSpeedFactor = 1.0f;
    gCardTable.PlaySolitary(0);
    ++frames;
  }
  EXPECT_EQ(frames, 81);
  gCardTable.PlaySolitary(0);
  EXPECT_EQ(gSolitary.screen.phase, 2);
  EXPECT_EQ(gSolitary.won, 0);
  EXPECT_EQ(gSolitary.gamesWon, 1);
  EXPECT_EQ(gCardTable.dealIndex, 28);
  // "new game" while playing: a loss. During the pause after a win: none.
  OpenMenu();
  auto [nx, ny] = MenuRow(3);
  Click(nx, ny);
  EXPECT_EQ(gSolitary.gamesLost, 1);
  for (int f = 0; f < 4; ++f) {
    gSolitary.foundations[f].count = 0;
    std::vector<int> run;
    for (int v = 0; v < 13; ++v) run.push_back(13 * f + v);
    Found(f, run);
  }
  RunFrame();
  ASSERT_EQ(gSolitary.won, 1);
  EXPECT_EQ(gSolitary.gamesWon, 2);
  OpenMenu();
  Click(nx, ny);
  EXPECT_EQ(gSolitary.gamesLost, 1) << "a won game is not also lost";
  EXPECT_EQ(gSolitary.gamesWon, 2);
  // F1 clears the counters and leaves for the card-games menu.
  Tap(kF1);
  EXPECT_EQ(gArena.screenState, ScreenCardGames);
  EXPECT_EQ(gSolitary.gamesWon, 0);
  EXPECT_EQ(gSolitary.gamesLost, 0);
}

TEST_F(SolitaryFrameTest, ChangeTableCyclesThreeStyles) {
  EXPECT_EQ(ChangeTable(4), (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
