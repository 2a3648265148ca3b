// Black hole through whole frames of the program: the deal around the ace
// of spades, fitting top cards flying into the hole, misses and presses
// during a flight, a whole game played out, the menu's table styles.
#include <gtest/gtest.h>

#include <vector>

#include "tablegames/patience/BlackHole.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class BlackHoleFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenBlackHole, &CardTable::PlayBlackHole);
    ASSERT_EQ(gBlackHole.screen.phase, 2);
  }
  // The pointer over fan f's top card.
  static std::pair<int, int> TopOf(int f) {
    const Pile& fan = gBlackHole.fans[f];
    return {fan.drawX + 45, fan.drawY + 50};
  }
  // Fan f holds the given cards (bottom first).
  static void Set(int f, std::vector<int> ids) {
    Pile& fan = gBlackHole.fans[f];
    fan.count = 0;
    for (int id : ids) fan.cardIds[fan.count++] = id;
  }
  static int HoleTop() { return gBlackHole.hole.cardIds[gBlackHole.hole.count - 1]; }
  static void Land() {
    for (int i = 0; i < 60 && gBlackHole.flying.count > 0; ++i) RunFrame();
  }
};

TEST(BlackHoleRulesTest, WrapTable) {
  struct Case {
    int hole, card;
    bool fits;
  };
  const Case cases[] = {
      {14, 13, true}, {14, 2, true},  {14, 12, false}, {14, 3, false},  // on an ace: a king or a two
      {13, 14, true}, {13, 12, true}, {13, 11, false}, {13, 2, false},  // after a king: an ace or a queen
      {2, 14, true},  {2, 3, true},   {2, 4, false},   {2, 13, false},  // after a two: an ace or a three
      {8, 7, true},   {8, 9, true},   {8, 8, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BlackHoleFits(c.hole, c.card), c.fits) << c.hole << " " << c.card;
}

// The deal: the ace of spades in the hole, three cards on each of the
// seventeen fans, every card once, the fans where the table puts them.
TEST_F(BlackHoleFrameTest, DealsAroundTheAceOfSpades) {
  std::vector<int> seen(52, 0);
  ASSERT_EQ(gBlackHole.hole.count, 1);
  EXPECT_EQ(gBlackHole.hole.cardIds[0], Id(14, 3));
  ++seen[gBlackHole.hole.cardIds[0]];
  for (int f = 0; f < 17; ++f) {
    ASSERT_EQ(gBlackHole.fans[f].count, 3);
    for (int k = 0; k < 3; ++k) ++seen[gBlackHole.fans[f].cardIds[k]];
  }
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  struct Place {
    int fan, x, y;
  };
  const Place places[] = {{0, 150, 90}, {4, 590, 90}, {5, 150, 210}, {7, 480, 210}, {12, 590, 330}, {13, 205, 450}, {16, 535, 450}};
  for (const Place& p : places) {
    EXPECT_EQ(gBlackHole.fans[p.fan].x, p.x) << p.fan;
    EXPECT_EQ(gBlackHole.fans[p.fan].y, p.y) << p.fan;
    EXPECT_EQ(gBlackHole.fans[p.fan].drawX, p.x + 20) << "the top card rightmost";
  }
  EXPECT_EQ(gBlackHole.hole.x, 370);
  EXPECT_EQ(gBlackHole.hole.y, 250);
}

// A press on a card that does not fit changes nothing and leaves the latch
// set: with the button still down, a fitting card is played; while it flies
// presses are ignored.
TEST_F(BlackHoleFrameTest, MissKeepsTheLatchAndFlightsBlockPresses) {
  Set(0, {Id(5, 0), Id(6, 0), Id(9, 1)});   // a nine: no fit on the ace
  Set(1, {Id(5, 1), Id(6, 1), Id(2, 2)});   // a two fits
  Set(2, {Id(5, 2), Id(6, 2), Id(13, 0)});  // a king fits
  RunFrame();
  auto [x0, y0] = TopOf(0);
  MoveTo(x0, y0);
  Press(3);
  EXPECT_EQ(gBlackHole.fans[0].count, 3);
  EXPECT_EQ(gBlackHole.flying.count, 0);
  EXPECT_EQ(gBlackHole.screen.clickLatch, 1);
  auto [x1, y1] = TopOf(1);
  DragBy(x1 - x0, y1 - y0);
  RunFrame();
  EXPECT_EQ(gBlackHole.fans[1].count, 2) << "the held button plays the fitting card";
  EXPECT_EQ(gBlackHole.flying.count, 1);
  EXPECT_EQ(gBlackHole.screen.clickLatch, 0);
  Release();
  // While the two flies, a press on the fitting king is ignored.
  ASSERT_EQ(gBlackHole.flying.count, 1);
  auto [x2, y2] = TopOf(2);
  MoveTo(x2, y2);
  Press(1);
  EXPECT_EQ(gBlackHole.fans[2].count, 3);
  Release();
  Land();
  EXPECT_EQ(HoleTop(), Id(2, 2));
  EXPECT_EQ(gBlackHole.hole.count, 2);
  // Now a king does not fit on the two; an ace would.
  Click(x2, y2);
  EXPECT_EQ(gBlackHole.fans[2].count, 3);
}

// A deal laid out to be played through: all 52 cards end in the hole and
// nothing else happens.
TEST_F(BlackHoleFrameTest, AllCardsEndInTheHole) {
  // The values to play, in order: 2, 3, .., king, ace, 2, ... (51 cards).
  std::vector<int> used(52, 0);
  used[Id(14, 3)] = 1;
  std::vector<int> order;
  for (int k = 0; k < 51; ++k) {
    const int value = k % 13 + 2;
    for (int suit = 0; suit < 4; ++suit) {
      if (!used[Id(value, suit)]) {
        used[Id(value, suit)] = 1;
        order.push_back(Id(value, suit));
        break;
      }
    }
  }
  ASSERT_EQ(order.size(), 51u);
  for (int f = 0; f < 17; ++f) Set(f, {order[3 * f + 2], order[3 * f + 1], order[3 * f]});
  RunFrame();
  for (int k = 0; k < 51; ++k) {
    auto [x, y] = TopOf(k / 3);
    Click(x, y);
    Land();
    ASSERT_EQ(HoleTop(), order[k]) << k;
  }
  EXPECT_EQ(gBlackHole.hole.count, 52);
  for (int f = 0; f < 17; ++f) EXPECT_EQ(gBlackHole.fans[f].count, 0);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenBlackHole);
  EXPECT_EQ(gBlackHole.screen.phase, 2) << "no end test, no new deal";
}

// "change table" cycles two styles; "new game" deals afresh, dropping a
// card in flight; F2 leaves.
TEST_F(BlackHoleFrameTest, MenuStylesNewGameAndLeaving) {
  EXPECT_EQ(ChangeTable(3), (std::vector<int>{1, 0, 1}));
  Set(0, {Id(5, 0), Id(6, 0), Id(2, 1)});
  RunFrame();
  auto [x, y] = TopOf(0);
  Click(x, y);
  ASSERT_EQ(gBlackHole.flying.count, 1);
  OpenMenu();
  auto [nx, ny] = MenuRow(3);
  Click(nx, ny);
  for (int i = 0; i < 40; ++i) RunFrame();
  std::vector<int> seen(52, 0);
  for (const Pile& fan : gBlackHole.fans) {
    for (int k = 0; k < fan.count; ++k) ++seen[fan.cardIds[k]];
  }
  for (int k = 0; k < gBlackHole.hole.count; ++k) ++seen[gBlackHole.hole.cardIds[k]];
  for (int k = 0; k < gBlackHole.flying.count; ++k) ++seen[gBlackHole.flying.cardIds[k]];
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  EXPECT_EQ(gBlackHole.hole.count, 1);
  Tap(kF2);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
