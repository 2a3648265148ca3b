// Pyramid through whole frames of the program: the deal, free cards, the
// two selection slots, pairs of 13 and kings flying to the removed pile,
// the stock turned over, a cleared pyramid, the menu's table styles and a
// new game while cards fly.
#include <gtest/gtest.h>

#include <vector>

#include "tablegames/patience/Pyramid.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class PyramidFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenPyramid, &CardTable::PlayPyramid);
    ASSERT_EQ(gPyramid.screen.phase, 2);
  }
  static void Set(int i, int id) {
    Pile& p = gPyramid.pyramid[i];
    p.count = 0;
    if (id >= 0) p.cardIds[p.count++] = id;
  }
  static void ClickPile(int i) {
    const Pile& p = gPyramid.pyramid[i];
    Click(static_cast<int>(p.x) + 30, static_cast<int>(p.y) + 85);
  }
  static void ClickStock() {
    const CascadeSprite& s = gCardTable.cascade;
    const bool left = gCardTable.dealIndex < 52;
    Click((left ? s.lastX : s.startX) + 30, (left ? s.lastY : s.startY) + 50);
  }
  static void Land() {
    for (int i = 0; i < 80; ++i) RunFrame();
  }
  static bool InRemoved(int id) {
    const Pile& r = gPyramid.removed;
    for (int k = 0; k < r.count; ++k) {
      if (r.cardIds[k] == id) return true;
    }
    return false;
  }
};

TEST(PyramidRulesTest, Pairs) {
  struct Case {
    int a, b;
    bool pair;
  };
  const Case cases[] = {{14, 12, true}, {12, 14, true}, {11, 2, true}, {6, 7, true}, {10, 3, true},
                        {13, 14, false}, {6, 6, false}, {5, 7, false}, {13, 13, false}, {12, 2, false}};
  for (const Case& c : cases) EXPECT_EQ(PyramidPair(c.a, c.b), c.pair) << c.a << " " << c.b;
}

// The deal: 28 cards in rows of 1 to 7, 24 left in the stock; a card is
// free once the cards of the row below that cover it are gone.
TEST_F(PyramidFrameTest, DealAndFreeness) {
  EXPECT_EQ(gCardTable.dealIndex, 28);
  EXPECT_EQ(gPyramid.pyramid[0].x, 370);
  EXPECT_EQ(gPyramid.pyramid[0].y, 23);
  EXPECT_EQ(gPyramid.pyramid[27].x, 370 - 210 + 420);
  EXPECT_EQ(gPyramid.pyramid[27].y, 473);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(PyramidFree(gPyramid, i), i >= 21) << i;
  // Pile 15 (row 5, first) lies under piles 21 and 22.
  Set(21, -1);
  EXPECT_FALSE(PyramidFree(gPyramid, 15));
  const int covered = gPyramid.pyramid[15].cardIds[0];
  ClickPile(15);
  EXPECT_EQ(gPyramid.slots[0], nullptr) << "a covered card cannot be selected";
  Set(22, -1);
  EXPECT_TRUE(PyramidFree(gPyramid, 15));
  EXPECT_FALSE(PyramidFree(gPyramid, 16));
  // Not a king, which would go at once.
  Set(15, gCardTable.cards[covered].value == 13 ? Id(5, 0) : covered);
  ClickPile(15);
  EXPECT_EQ(gPyramid.slots[0], &gPyramid.pyramid[15]);
}

// Kings go at once; an ace and a queen, a jack and a two, a six and a seven
// go together, the second selection's card first.
TEST_F(PyramidFrameTest, KingsAndPairsFlyToTheRemovedPile) {
  struct Case {
    const char* name;
    int first, second;  // -1: no second card
    bool removed;
  };
  const Case cases[] = {
      {"king alone", Id(13, 1), -1, true},
      {"ace and queen", Id(14, 0), Id(12, 3), true},
      {"jack and two", Id(11, 2), Id(2, 1), true},
      {"six and seven", Id(6, 3), Id(7, 0), true},
      {"five and seven", Id(5, 3), Id(7, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCardTable.PlayPyramid(1);
    RunFrame();
    ASSERT_EQ(gPyramid.screen.phase, 2);
    // Put the cards on two free piles, swapping them with where they lay.
    auto place = [](int pile, int id) {
      for (Pile& p : gPyramid.pyramid) {
        if (p.count > 0 && p.cardIds[0] == id) p.cardIds[0] = gPyramid.pyramid[pile].cardIds[0];
      }
      for (int k = gCardTable.dealIndex; k < 52; ++k) {
        if (gCardTable.deckOrder[k] == id) gCardTable.deckOrder[k] = gPyramid.pyramid[pile].cardIds[0];
      }
      Set(pile, id);
    };
    place(23, c.first);
    if (c.second >= 0) place(26, c.second);
    ClickPile(23);
    if (c.second >= 0) ClickPile(26);
    Land();
    EXPECT_EQ(InRemoved(c.first), c.removed);
    if (c.second >= 0) {
      EXPECT_EQ(InRemoved(c.second), c.removed);
    }
    EXPECT_EQ(gPyramid.pyramid[23].count, c.removed ? 0 : 1);
    EXPECT_EQ(gPyramid.slots[0] == nullptr, c.removed);
  }
}

// Two slots: a third card cannot be selected; clicking one of the two
// deselects it and frees its slot.
TEST_F(PyramidFrameTest, TwoSlotsNoThird) {
  Set(21, Id(5, 0));
  Set(22, Id(5, 1));
  Set(23, Id(5, 2));
  ClickPile(21);
  ClickPile(22);
  ClickPile(23);
  EXPECT_EQ(gPyramid.slots[0], &gPyramid.pyramid[21]);
  EXPECT_EQ(gPyramid.slots[1], &gPyramid.pyramid[22]);
  ClickPile(21);
  EXPECT_EQ(gPyramid.slots[0], nullptr);
  EXPECT_EQ(gPyramid.slots[1], &gPyramid.pyramid[22]);
  ClickPile(23);
  EXPECT_EQ(gPyramid.slots[0], &gPyramid.pyramid[23]);
  ClickPile(22);
  EXPECT_EQ(gPyramid.slots[1], nullptr);
}

// The stock deals onto the playing stack; once empty it takes the playing
// stack back and deals it again in the first order. A selected playing
// stack stays selected when a card is dealt onto it.
TEST_F(PyramidFrameTest, StockTurnsOverInOrder) {
  std::vector<int> first;
  for (int k = 0; k < 24; ++k) {
    ClickStock();
    ASSERT_EQ(gPyramid.playing.count, k + 1);
    first.push_back(gPyramid.playing.cardIds[k]);
  }
  EXPECT_EQ(gCardTable.dealIndex, 52);
  ClickStock();
  EXPECT_EQ(gPyramid.playing.count, 0);
  EXPECT_EQ(gCardTable.dealIndex, 28);
  for (int k = 0; k < 3; ++k) {
    ClickStock();
    EXPECT_EQ(gPyramid.playing.cardIds[k], first[k]);
  }
  // Neither the playing stack's top card nor the next one is a king, which
  // would go at once.
  gPyramid.playing.cardIds[2] = Id(5, 0);
  gCardTable.deckOrder[gCardTable.dealIndex] = Id(6, 0);
  Click(30 + 30, 200 + 20 + 60);  // the playing stack's top card
  EXPECT_EQ(gPyramid.slots[0], &gPyramid.playing);
  ClickStock();
  EXPECT_EQ(gPyramid.slots[0], &gPyramid.playing);
  EXPECT_EQ(gPyramid.playing.count, 4);
}

// A cleared pyramid changes nothing else: no message, no new deal, and the
// stock still turns.
TEST_F(PyramidFrameTest, ClearedPyramidChangesNothingElse) {
  for (int i = 0; i < 28; ++i) Set(i, -1);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(gPyramid.screen.phase, 2);
  EXPECT_EQ(gCardTable.dealIndex, 28);
  ClickStock();
  EXPECT_EQ(gPyramid.playing.count, 1);
  EXPECT_EQ(gArena.screenState, ScreenPyramid);
}

// "change table" cycles two styles; "new game" while cards fly to the
// removed pile drops the flights, so every card lies in one place.
TEST_F(PyramidFrameTest, MenuStylesAndNewGameDuringAFlight) {
  EXPECT_EQ(ChangeTable(3), (std::vector<int>{1, 0, 1}));
  Set(24, Id(13, 2));
  ClickPile(24);
  ASSERT_NE(gCardTable.pileTargets[0], nullptr) << "the king is flying";
  OpenMenu();
  auto [nx, ny] = MenuRow(3);
  Click(nx, ny);
  Land();
  std::vector<int> seen(52, 0);
  for (const Pile& p : gPyramid.pyramid) {
    for (int k = 0; k < p.count; ++k) ++seen[p.cardIds[k]];
  }
  for (int k = 0; k < gPyramid.removed.count; ++k) ++seen[gPyramid.removed.cardIds[k]];
  for (int k = gCardTable.dealIndex; k < 52; ++k) ++seen[gCardTable.deckOrder[k]];
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  EXPECT_EQ(gPyramid.removed.count, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
