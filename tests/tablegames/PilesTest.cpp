// The card piles and what they stand on: the cascade sprite's runs and edge
// lines, the piles' layouts, measurements, hit tests, moves and slides, the
// card table's moving piles and the card-list helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tablegames/CardTable.h"
#include "tablegames/piles/CardLists.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kKey = 0xF81F, kInk = 0x1234, kPaper = 0x0841;

int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

class PilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, kPaper, nullptr);
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    gUiScale = 1.0f;
    gFullSizeCards = 1;
    ASSERT_EQ(CreateBob(&ink_, 0, 0, 6, 8, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    FillSurface(ink_.frames[0], kInk, nullptr);
    ASSERT_EQ(CreateBob(&pointer_, 0, 0, 1, 1, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    savedCards_ = gCards;
    gCards = t.cards;
    for (int id = 0; id < kCardRecords; ++id) {
      t.cards[id].value = CardValueOf(id);
      t.cards[id].suit = CardSuitOf(id);
      t.cards[id].faceUp = 1;
    }
    t.DropMovingPiles();
  }
  void TearDown() override {
    t.DropMovingPiles();
    gCards = savedCards_;
    DestroyBob(&ink_);
    DestroyBob(&pointer_);
    ShutdownDirectDraw();
  }
  // A pile holding the given cards at (x, y).
  static Pile Holding(std::vector<int> ids, float x = 100, float y = 100, int type = kPileFanned) {
    Pile p;
    p.x = x;
    p.y = y;
    p.layoutType = type;
    for (int id : ids) p.cardIds[p.count++] = id;
    return p;
  }
  const BOB* PointerAt(int x, int y) {
    SetBobPosition(&pointer_, x, y);
    return &pointer_;
  }
  int CountInk() const {
    int n = 0;
    for (int y = 0; y < gBackBuffer->Height(); ++y) {
      for (int x = 0; x < gBackBuffer->Width(); ++x) n += gBackBuffer->Row(y)[x] == kInk;
    }
    return n;
  }
  CardTable& t = gCardTable;
  BOB ink_, pointer_;
  Card* savedCards_ = nullptr;
};

// A run drawn from its start point: where its last copy lands and how many
// edge lines it records, by step count, move period and velocity.
TEST_F(PilesTest, CascadeRunEndsAndEdgeLines) {
  struct Case {
    const char* name;
    int steps, period, vx, vy;
    int lastDx, lastDy, lines;
  };
  const Case cases[] = {
      {"no steps", 0, 3, -1, 1, 0, 0, 0},
      {"one step moves once, no line", 1, 3, -1, 1, -1, 1, 0},
      {"a stack of 24", 24, 3, -1, 1, -6, 6, 12},
      {"a stack of 52", 52, 3, -1, 1, -11, 11, 24},
      {"golf's stock of 24 at period 1", 24, 1, -10, 0, -140, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CascadeSprite s;
    s.Start(0, 0, &ink_);
    s.startX = 300;
    s.startY = 200;
    s.step = c.steps;
    s.stepInc = 0;
    s.movePeriod = c.period;
    SetBobVelocity(&s.sprite, c.vx, c.vy);
    s.Update();
    EXPECT_EQ(s.step, c.steps);
    EXPECT_EQ(s.lastX - 300, c.lastDx);
    EXPECT_EQ(s.lastY - 200, c.lastDy);
    EXPECT_EQ(s.edgeLines, c.lines);
  }
}

// Step 0 draws nothing at all; one step draws one copy and no edge line; a
// run with lines draws white lines at the copies' right edges (moving left).
TEST_F(PilesTest, CascadeDrawsItsCopiesAndLines) {
  CascadeSprite s;
  s.Start(10, 15, &ink_);  // row 10, column 15
  EXPECT_EQ(s.startX, 300);
  EXPECT_EQ(s.startY, 200);
  s.stepInc = 0;
  s.Update();
  EXPECT_EQ(CountInk(), 0);
  EXPECT_EQ(s.lastX, 300);
  EXPECT_EQ(s.lastY, 200);
  s.step = 1;
  s.Update();
  EXPECT_EQ(CountInk(), 6 * 8);
  EXPECT_EQ(gBackBuffer->Row(207)[300], kInk) << "moved by the start velocity (0, 7)";
  FillSurface(gBackBuffer, kPaper, nullptr);
  s.step = 24;
  s.movePeriod = 3;
  SetBobVelocity(&s.sprite, -1, 1);
  s.Update();
  // The last copy lies at (294, 206); its right edge carries a white line.
  EXPECT_EQ(s.lastX, 294);
  EXPECT_EQ(gBackBuffer->Row(s.lastY + 2)[s.lastX + 6], 0xFFFF);
  EXPECT_EQ(gBackBuffer->Row(s.lastY + 2)[s.lastX + 3], kInk);
}

// With the increment of a fresh start (1) and period 10 the run lengthens
// by one copy a frame and its sprite moves on steps 0 and 10, then only on
// multiples of 30 while fewer than thirty edge lines are recorded (at 61
// steps the lines of steps 0..9 and 30..59 stop the move on step 60; at 91
// those of steps 10..29 let it happen).
TEST_F(PilesTest, CascadeGrowsAndMovesOnItsSteps) {
  struct Case {
    int frames;
    int moves;
  };
  const Case cases[] = {{1, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {60, 3}, {61, 3}, {91, 4}};
  for (const Case& c : cases) {
    CascadeSprite s;
    s.Start(0, 0, &ink_);
    for (int f = 0; f < c.frames; ++f) s.Update();
    EXPECT_EQ(s.step, c.frames);
    EXPECT_EQ(s.lastY, 7 * c.moves) << c.frames << " frames";
  }
}

// The alternating run: n copies (steps below 13 or multiples of 8, at most
// 34), this sprite drawn last, the copies below it alternating.
TEST_F(PilesTest, StepTrailAlternates) {
  BOB other;
  ASSERT_EQ(CreateBob(&other, 0, 0, 6, 8, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
  constexpr uint16_t kOther = 0x4321;
  FillSurface(other.frames[0], kOther, nullptr);
  struct Case {
    int steps;
    int copies;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {13, 13}, {17, 14}, {25, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    FillSurface(gBackBuffer, kPaper, nullptr);
    CascadeSprite s;
    s.Start(0, 0, &ink_);
    s.partner = &other;
    s.startX = 100;
    s.startY = 100;
    s.step = c.steps;
    s.stepInc = 0;
    SetBobVelocity(&s.sprite, 0, 10);
    SetBobVelocity(&other, 0, 10);
    s.StepTrail();
    // Both sprites step together, so copy k lies at y = 100 + 10 (k + 1).
    EXPECT_EQ(s.lastY, 100 + 10 * c.copies);
    for (int k = 0; k < c.copies; ++k) {
      const uint16_t expected = (c.copies - 1 - k) % 2 == 0 ? kInk : kOther;
      EXPECT_EQ(gBackBuffer->Row(100 + 10 * (k + 1) + 1)[101], expected) << "copy " << k;
    }
    EXPECT_EQ(gBackBuffer->Row(100 + 10 * (c.copies + 1) + 1)[101], kPaper);
  }
  DestroyBob(&other);
}

// The drop rectangle: one card for stacked piles and unfanned piles, none
// for draw-three piles, and two cards plus the inner steps for fans.
TEST_F(PilesTest, WidthAndHeight) {
  struct Case {
    const char* name;
    std::vector<int> ids;
    int type, fanDx, fanDy;
    std::vector<int> faceDown;
    int width, height;
  };
  const Case cases[] = {
      {"empty fan", {}, kPileFanned, 0, 10, {}, 60, 100},
      {"one fanned card", {1}, kPileFanned, 0, 10, {}, 60, 100},
      {"two fanned cards", {1, 2}, kPileFanned, 0, 10, {}, 60, 200},
      {"four down the table", {1, 2, 3, 4}, kPileFanned, 0, 15, {}, 60, 230},
      {"a face-down card counts half", {1, 2, 3, 4}, kPileFanned, 0, 15, {2}, 60, 222},
      {"across", {1, 2, 3}, kPileFanned, 10, 0, {}, 130, 100},
      {"stacked", {1, 2, 3}, kPileStacked, 10, 10, {}, 60, 100},
      {"draw-three", {1, 2, 3}, kPileDrawThree, 10, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile p = Holding(c.ids, 0, 0, c.type);
    p.fanDx = c.fanDx;
    p.fanDy = c.fanDy;
    for (int id : c.faceDown) t.cards[id].faceUp = 0;
    EXPECT_EQ(p.Width(), c.width);
    EXPECT_EQ(p.Height(), c.height);
    for (int id : c.faceDown) t.cards[id].faceUp = 1;
  }
  gFullSizeCards = 0;
  gSmallCardExtraWidth = 5;
  Pile small = Holding({1});
  EXPECT_EQ(small.Width(), 59);
  EXPECT_EQ(small.Height(), 90);
  gSmallCardExtraWidth = 0;
}

// The card under the pointer: -1 over an empty pile, the strips of a fan
// from the bottom, face-down cards only when allowed (the top card always).
TEST_F(PilesTest, HitTest) {
  struct Case {
    const char* name;
    std::vector<int> ids;
    int type;
    std::vector<int> faceDown;
    int allowFaceDown;
    int px, py;
    int hit, index;
  };
  const Case cases[] = {
      {"empty pile", {}, kPileFanned, {}, 0, 130, 150, 1, -1},
      {"beside an empty pile", {}, kPileFanned, {}, 0, 200, 150, 0, 0},
      {"one card", {5}, kPileFanned, {}, 0, 130, 190, 1, 0},
      {"bottom strip of two", {5, 6}, kPileFanned, {}, 0, 130, 105, 1, 0},
      {"top card of two", {5, 6}, kPileFanned, {}, 0, 130, 180, 1, 1},
      {"face-down strip skipped", {5, 6, 7}, kPileFanned, {5}, 0, 130, 102, 0, 0},
      {"face-down strip allowed", {5, 6, 7}, kPileFanned, {5}, 1, 130, 102, 1, 0},
      {"face-down top card", {5, 6}, kPileFanned, {5, 6}, 0, 130, 150, 1, 1},
      {"stacked pile gives its top", {5, 6, 7}, kPileStacked, {}, 0, 130, 150, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile p = Holding(c.ids, 100, 100, c.type);
    p.fanDy = 10;
    p.drawX = 100;
    p.drawY = 100;
    for (int id : c.faceDown) t.cards[id].faceUp = 0;
    int32_t index = 99;
    EXPECT_EQ(p.HitTest(PointerAt(c.px, c.py), &index, t.cards, c.allowFaceDown), c.hit);
    if (c.hit) {
      EXPECT_EQ(index, c.index);
    }
    for (int id : c.faceDown) t.cards[id].faceUp = 1;
  }
}

// The layouts: a fan ends at its top card (half steps after face-down
// cards), a stacked pile puts its top card at the end of the stack's run,
// a draw-three pile fans its last three from the end of its stack, and the
// reverse layout lets cards fall into place and marks the selected card at
// its target.
TEST_F(PilesTest, Layouts) {
  Pile fan = Holding({1, 2, 3}, 100, 100);
  fan.fanDx = 4;
  fan.fanDy = 20;
  t.cards[2].faceUp = 0;
  fan.Layout(t.cards, -1, 0);
  t.cards[2].faceUp = 1;
  EXPECT_EQ(fan.drawX, 106);
  EXPECT_EQ(fan.drawY, 130);
  EXPECT_EQ(t.cards[3].piece.pixelY, 130);

  Pile stacked = Holding(std::vector<int>(24, 0), 200, 200, kPileStacked);
  for (int i = 0; i < 24; ++i) stacked.cardIds[i] = i;
  stacked.stackSprite.Start(0, 0, &ink_);
  stacked.Layout(t.cards, -1, 0);
  EXPECT_EQ(stacked.drawX, 194);
  EXPECT_EQ(stacked.drawY, 206);
  EXPECT_EQ(t.cards[23].piece.pixelX, 194);
  EXPECT_EQ(stacked.stackSprite.step, 24);

  Pile three = Holding({10, 11, 12, 13, 14}, 120, 88, kPileDrawThree);
  three.fanDx = 10;
  three.fanDy = 0;
  three.stackSprite.Start(0, 0, &ink_);
  three.Layout(t.cards, -1, 0);
  // Two cards stacked under the three shown: the run moved (+1, +1) on its
  // first step only (period 3).
  EXPECT_EQ(t.cards[12].piece.pixelX, 121);
  EXPECT_EQ(t.cards[13].piece.pixelX, 131);
  EXPECT_EQ(t.cards[14].piece.pixelX, 141);
  EXPECT_EQ(three.drawX, 141);
  EXPECT_EQ(t.cards[14].piece.pixelY, 89);

  Pile reverse = Holding({20, 21, 22}, 300, 100);
  reverse.fanDy = 30;
  reverse.sliding = 1;
  for (float& s : reverse.slideY) s = 100;
  reverse.Layout(t.cards, 1, 1);
  // The top card sits at the pile's place; the earlier cards slide down 9 a frame.
  EXPECT_EQ(t.cards[22].piece.pixelY, 100);
  EXPECT_EQ(t.cards[21].piece.pixelY, 109);
  EXPECT_EQ(t.cards[20].piece.pixelY, 109);
  EXPECT_EQ(t.cards[kCardBlank].piece.pixelY, 130) << "the highlight at the target";
  EXPECT_EQ(reverse.sliding, 1);
  for (int f = 0; f < 10; ++f) reverse.Layout(t.cards, -1, 1);
  EXPECT_EQ(t.cards[21].piece.pixelY, 130);
  EXPECT_EQ(t.cards[20].piece.pixelY, 160);
  EXPECT_EQ(reverse.sliding, 0);
  Pile stackedReverse = Holding({30}, 10, 10, kPileStacked);
  t.cards[30].piece.pixelY = -5;
  stackedReverse.Layout(t.cards, -1, 1);
  EXPECT_EQ(t.cards[30].piece.pixelY, -5) << "only fans draw in reverse";
}

// Moving cards: from count nothing, from 0 the whole pile bottom first, and
// never beyond 52 cards on the destination.
TEST_F(PilesTest, MoveCardsToBounds) {
  struct Case {
    const char* name;
    int sourceCards, destCards, start;
    int sourceAfter, destAfter;
  };
  const Case cases[] = {
      {"from count", 5, 0, 5, 5, 0},
      {"from beyond count", 5, 0, 9, 5, 0},
      {"from a negative index", 5, 0, -1, 5, 0},
      {"the whole pile", 5, 2, 0, 0, 7},
      {"the top two", 5, 2, 3, 3, 4},
      {"onto a full pile", 4, 52, 0, 4, 52},
      {"onto a nearly full pile", 4, 50, 0, 2, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile source, dest;
    for (int i = 0; i < c.sourceCards; ++i) source.cardIds[source.count++] = i;
    for (int i = 0; i < c.destCards; ++i) dest.cardIds[dest.count++] = 100 + i;
    source.MoveCardsTo(&dest, c.start);
    EXPECT_EQ(source.count, c.sourceAfter);
    EXPECT_EQ(dest.count, c.destAfter);
    const int moved = c.destAfter - c.destCards;
    const int from = c.start < 0 ? 0 : c.start;
    for (int i = 0; i < moved; ++i) EXPECT_EQ(dest.cardIds[c.destCards + i], from + i);
    for (int i = 0; i < source.count; ++i) {
      EXPECT_EQ(source.cardIds[i], i < from ? i : i + moved) << "the cards that stay";
    }
  }
}

// A slide moves 30 pixels a frame divided by the speed factor on each axis
// and stops on the target without passing it.
TEST_F(PilesTest, SlideTowardAtHalfSpeedFactor) {
  gSpeedFactor = 0.5f;
  Pile p, target;
  p.x = 0;
  p.y = 200;
  target.x = 150;
  target.y = 110;
  const float xs[] = {60, 120, 150};
  const float ys[] = {140, 110, 110};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p.SlideToward(target), k < 2 ? 1 : 0) << k;
    EXPECT_EQ(p.x, xs[k]);
    EXPECT_EQ(p.y, ys[k]);
  }
  EXPECT_EQ(p.SlideToward(target), 0);
  EXPECT_EQ(p.x, 150);
}

// Ten flights at once; the eleventh pile lands at once. A flight glides
// from the source's last drawn card and drops onto its target on arrival.
TEST_F(PilesTest, MovingPilesFlyAndTheEleventhLandsAtOnce) {
  std::vector<Pile> sources(11), targets(11);
  for (int k = 0; k < 11; ++k) {
    sources[k] = Holding({k, 20 + k}, 100, 100);
    sources[k].drawX = 100;
    sources[k].drawY = 110;
    targets[k] = Holding({}, 400, 110);
  }
  for (int k = 0; k < 10; ++k) t.LaunchMovingPile(&sources[k], &targets[k], 1);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(t.pileTargets[k], &targets[k]);
    EXPECT_EQ(t.piles[k].count, 1);
    EXPECT_EQ(t.piles[k].x, 100);
    EXPECT_EQ(sources[k].count, 1);
  }
  t.LaunchMovingPile(&sources[10], &targets[10], 1);
  EXPECT_EQ(targets[10].count, 1) << "no free slot: the card lands at once";
  EXPECT_EQ(targets[10].cardIds[0], 30);
  int frames = 0;
  while (targets[0].count == 0 && frames < 100) {
    t.UpdateMovingPiles();
    ++frames;
  }
  EXPECT_EQ(frames, 10);  // 300 pixels at 30 a frame
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(targets[k].count, 1);
    EXPECT_EQ(targets[k].cardIds[0], 20 + k);
    EXPECT_EQ(t.pileTargets[k], nullptr);
    EXPECT_EQ(t.piles[k].count, 0);
  }
}

// A game that deals again while cards fly drops the flights first: every
// card ends in exactly one pile and no pile passes 52 cards.
TEST_F(PilesTest, DroppingFlightsLeavesEveryCardInOnePile) {
  Pile table[4];
  for (Pile& p : table) p = Holding({});
  t.ShuffleDeck(1);
  for (int i = 0; i < 52; ++i) t.DealCardToPile(&table[i % 4]);
  Pile removed = Holding({}, 500, 20);
  for (int k = 0; k < 3; ++k) t.LaunchMovingPile(&table[k], &removed, table[k].count - 1);
  t.UpdateMovingPiles();
  // The game resets and deals all 52 cards again onto one pile.
  t.DropMovingPiles();
  for (Pile& p : table) p.Clear();
  removed.Clear();
  t.ShuffleDeck(1);
  while (t.DealCardToPile(&removed)) {
  }
  for (int f = 0; f < 40; ++f) t.UpdateMovingPiles();
  EXPECT_EQ(removed.count, 52);
  std::vector<int> seen(52, 0);
  for (int i = 0; i < removed.count; ++i) ++seen[removed.cardIds[i]];
  for (int k = 0; k < kMovingPiles; ++k) {
    EXPECT_EQ(t.pileTargets[k], nullptr);
    for (int i = 0; i < t.piles[k].count; ++i) ++seen[t.piles[k].cardIds[i]];
  }
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
}

// The card-list helpers' cases.
TEST_F(PilesTest, SortCardRange) {
  int32_t ids[6] = {99, Id(5, 0), Id(14, 1), Id(2, 2), Id(9, 3), 98};
  SortCardRange(t.cards, 1, 4, ids, 0);
  const int32_t byValue[6] = {99, Id(14, 1), Id(9, 3), Id(5, 0), Id(2, 2), 98};
  EXPECT_TRUE(std::equal(ids, ids + 6, byValue));
  SortCardRange(t.cards, 1, 4, ids, 1);
  for (int i = 1; i < 4; ++i) EXPECT_GE(t.cards[ids[i]].suit, t.cards[ids[i + 1]].suit);
  int32_t same[4];
  std::memcpy(same, ids, sizeof same);
  SortCardRange(t.cards, 0, 4, ids, 2);
  EXPECT_TRUE(std::equal(ids, ids + 4, same)) << "any other mode changes nothing";
}

TEST_F(PilesTest, RemoveAt) {
  struct Case {
    int i;
    int32_t after[4];
  };
  const Case cases[] = {{1, {10, 30, 40, 20}}, {0, {20, 30, 40, 10}}, {3, {10, 20, 30, 40}}, {7, {10, 20, 30, 40}}};
  for (const Case& c : cases) {
    int32_t a[4] = {10, 20, 30, 40};
    RemoveIntAt(a, 4, c.i);
    EXPECT_TRUE(std::equal(a, a + 4, c.after)) << c.i;
  }
  float f[3] = {1.5f, 2.25f, 3.0f};
  RemoveFloatAt(f, 3, 0);
  EXPECT_EQ(f[0], 2.25f);
  EXPECT_EQ(f[1], 3.0f);
  EXPECT_EQ(f[2], 1.0f);
  float g[3] = {1.5f, 2.25f, 3.75f};
  RemoveFloatAt(g, 3, 2);
  EXPECT_EQ(g[2], 3.75f) << "the last entry stays";
}

TEST_F(PilesTest, ChooseCard) {
  struct Case {
    const char* name;
    std::vector<int32_t> hand;
    int suit, mode, floor, avoid;
    int index;
  };
  const Case cases[] = {
      {"lowest heart above a 9", {Id(3, 1), Id(12, 1), Id(10, 1)}, 1, 0, 9, -1, 2},
      {"lowest of any suit above 2", {Id(3, 1), Id(5, 3), Id(3, 0)}, -1, 0, 2, -1, 0},
      {"highest of a suit not held", {Id(4, 3), Id(13, 3)}, 0, 1, 0, -1, -1},
      {"highest spade", {Id(4, 3), Id(13, 3)}, 3, 1, 0, -1, 1},
      {"highest spade, hearts avoided", {Id(4, 3), Id(13, 3)}, 3, 1, 0, 1, 1},
      {"highest of any suit but spades", {Id(14, 3), Id(9, 0), Id(9, 1)}, -1, 1, 0, 3, 1},
      {"nothing above the floor", {Id(3, 1), Id(4, 1)}, 1, 0, 4, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.ChooseCard(c.hand.data(), static_cast<int>(c.hand.size()), c.suit, c.mode, c.floor, c.avoid), c.index)
        << c.name;
  }
}

TEST_F(PilesTest, LayOutPileSpreadsOneRow) {
  const int32_t hand[3] = {Id(2, 0), Id(7, 1), Id(12, 3)};
  t.LayOutPile(hand, 3, 20);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(t.cards[hand[j]].piece.pixelX, 40 + 30 * j);
    EXPECT_EQ(t.cards[hand[j]].piece.row, 20);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
