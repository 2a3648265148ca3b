// The Cardforge runtime stack: fan, stacked and waterfall geometry with the
// hit strips, the card moves and their orders, the id sorts, and the slide
// of a moving stack (homing and a thrown stack's decay and bounce).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tablegames/CardTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

class CardforgeStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gUiScale = 1.0f;
    gSpeedFactor = 1.0f;
    for (int32_t& f : faceUp) f = 1;
  }
  // A stack at (x, y) holding the given cards, card i in shoe slot i (plus
  // an offset so that stacks do not share slots).
  std::unique_ptr<CardforgeStack> Make(float x, float y, std::vector<int> ids, int slotBase = 0) {
    auto s = std::make_unique<CardforgeStack>();
    s->x = x;
    s->y = y;
    s->faceUpFlags = faceUp;
    for (int id : ids) {
      s->dealIndex[s->count] = slotBase + s->count;
      s->cardIds[s->count++] = id;
    }
    return s;
  }
  static std::unique_ptr<CardforgeStack> Probe(int x, int y) {
    auto p = std::make_unique<CardforgeStack>();
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->width = 1;
    p->height = 1;
    return p;
  }
  static int HitAt(CardforgeStack& s, int x, int y, int faceDown = 0) {
    int32_t index = -99;
    return s.HitTest(*Probe(x, y), &index, faceDown) ? index : -99;
  }
  int32_t faceUp[kStackCards] = {};
  CardTable& t = gCardTable;
};

TEST_F(CardforgeStackTest, NewStackStartsEmptyWithAVerticalFanStep) {
  CardforgeStack s;
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.fanDx, 0);
  EXPECT_EQ(s.fanDy, 10);
}

TEST_F(CardforgeStackTest, VerticalFanHasStripsForLowerCardsAndAWholeTopCard) {
  auto s = Make(100, 100, {Id(5, 0), Id(6, 1), Id(7, 2)});
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  EXPECT_EQ(s->Width(), 60);
  EXPECT_EQ(s->Height(), 120);
  EXPECT_EQ(s->homeX, 100);
  EXPECT_EQ(s->homeY, 120);
  struct Case {
    int x, y, index;
  };
  const Case cases[] = {
      {130, 100, 0}, {130, 109, 0}, {130, 110, 1}, {130, 119, 1}, {130, 120, 2},
      {159, 219, 2}, {130, 220, -99}, {160, 150, -99}, {99, 105, -99},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(*s, c.x, c.y), c.index) << c.x << "," << c.y;
  EXPECT_EQ(s->hitX, 100);
}

TEST_F(CardforgeStackTest, FaceDownCardsStepHalfAndAreHitOnlyWhenAllowedUnlessOnTop) {
  auto s = Make(100, 100, {Id(5, 0), Id(6, 1), Id(7, 2)});
  faceUp[0] = 0;
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  EXPECT_EQ(s->Height(), 115);  // 5 for the face-down card, 10 for the next
  EXPECT_EQ(HitAt(*s, 130, 102), -99);
  EXPECT_EQ(HitAt(*s, 130, 102, 1), 0);
  EXPECT_EQ(HitAt(*s, 130, 106), 1);
  EXPECT_EQ(HitAt(*s, 130, 116), 2);
  // A face-down top card is hit whatever the flag.
  faceUp[2] = 0;
  EXPECT_EQ(HitAt(*s, 130, 150), 2);
}

TEST_F(CardforgeStackTest, HorizontalFanStripsRunAcross) {
  auto s = Make(200, 50, {Id(2, 3), Id(3, 3)});
  s->fanDx = 15;
  s->fanDy = 0;
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  EXPECT_EQ(s->Width(), 75);
  EXPECT_EQ(s->Height(), 100);
  EXPECT_EQ(HitAt(*s, 205, 140), 0);  // the strip is 15 wide and the card's full height
  EXPECT_EQ(HitAt(*s, 216, 60), 1);
  EXPECT_EQ(s->homeX, 215);
}

TEST_F(CardforgeStackTest, WaterfallHidesCardsInADepthRun) {
  std::vector<int> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(i);
  auto s = Make(100, 100, ids);
  s->attributes[kAttrWaterfall] = 3;
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  // 17 hidden cards: the run moves on steps 0..12 and 16.
  EXPECT_EQ(s->drawX, 114);
  EXPECT_EQ(s->drawY, 114);
  EXPECT_EQ(s->originX, 114);
  EXPECT_EQ(s->Height(), 120);
  EXPECT_EQ(s->homeY, 134);
  EXPECT_EQ(HitAt(*s, 120, 116), 17);
  EXPECT_EQ(HitAt(*s, 120, 105), -99);
}

TEST_F(CardforgeStackTest, StackedDeckDrawsItsTopCardAtTheEndOfTheRun) {
  std::vector<int> ids;
  for (int i = 0; i < 52; ++i) ids.push_back(i);
  auto s = Make(100, 100, ids);
  s->fanDx = s->fanDy = 0;
  s->stacked = 1;
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  EXPECT_EQ(s->drawX, 82);
  EXPECT_EQ(s->drawY, 118);
  EXPECT_EQ(s->Width(), 60);
  EXPECT_EQ(s->Height(), 100);
  EXPECT_EQ(HitAt(*s, 90, 200), 51);
  EXPECT_EQ(HitAt(*s, 90, 110), -99);
}

TEST_F(CardforgeStackTest, EmptyStackIsHitWhereItsFirstCardWouldLie) {
  auto s = Make(300, 200, {});
  t.LayoutStack(s.get(), -1, 0, 0, 0);
  EXPECT_EQ(HitAt(*s, 300, 200), -1);
  EXPECT_EQ(HitAt(*s, 359, 299), -1);
  EXPECT_EQ(HitAt(*s, 360, 250), -99);
}

TEST_F(CardforgeStackTest, MoveAllCardsOrders) {
  const int a = Id(2, 0), b = Id(3, 1), c = Id(4, 2);
  struct Case {
    int order;
    std::vector<int> destination;
    int sourceLeft;
  };
  const Case cases[] = {{0, {a, b, c}, 0}, {1, {c, b, a}, 0}, {2, {}, 3}, {-1, {}, 3}};
  for (const Case& k : cases) {
    auto src = Make(0, 0, {a, b, c});
    auto dst = Make(0, 0, {}, 10);
    src->MoveAllCards(dst.get(), k.order, kFaceKeep);
    ASSERT_EQ(dst->count, static_cast<int>(k.destination.size())) << k.order;
    for (int i = 0; i < dst->count; ++i) EXPECT_EQ(dst->cardIds[i], k.destination[i]) << k.order;
    EXPECT_EQ(src->count, k.sourceLeft) << k.order;
  }
}

TEST_F(CardforgeStackTest, CardMovesKeepSlotsAndApplyFaceModes) {
  auto src = Make(0, 0, {Id(2, 0), Id(3, 0), Id(4, 0), Id(5, 0)});
  auto dst = Make(0, 0, {Id(9, 3)}, 10);
  // One card out of the middle closes the gap and turns face down.
  src->MoveOneCard(dst.get(), 1, kFaceDown);
  EXPECT_EQ(src->count, 3);
  EXPECT_EQ(src->cardIds[1], Id(4, 0));
  EXPECT_EQ(dst->cardIds[1], Id(3, 0));
  EXPECT_EQ(dst->dealIndex[1], 1);
  EXPECT_FALSE(dst->FaceUp(1));
  // A range from index 1 up, bottom first, face up.
  src->MoveCardRange(dst.get(), 1, kFaceUp);
  EXPECT_EQ(src->count, 1);
  ASSERT_EQ(dst->count, 4);
  EXPECT_EQ(dst->cardIds[2], Id(4, 0));
  EXPECT_EQ(dst->cardIds[3], Id(5, 0));
  // A range past the top moves nothing.
  src->MoveCardRange(dst.get(), 5, kFaceUp);
  EXPECT_EQ(src->count, 1);
  // Bring the top card to the bottom.
  EXPECT_EQ(dst->BringToFront(3), 0);
  EXPECT_EQ(dst->cardIds[0], Id(5, 0));
  EXPECT_EQ(dst->cardIds[1], Id(9, 3));
}

TEST_F(CardforgeStackTest, InsertCardFromPutsTheSourceTopAtTheIndex) {
  auto dst = Make(0, 0, {Id(2, 0), Id(3, 0), Id(4, 0)});
  auto moving = Make(0, 0, {Id(13, 3)}, 20);
  dst->InsertCardFrom(moving.get(), 1, kFaceKeep);
  ASSERT_EQ(dst->count, 4);
  EXPECT_EQ(dst->cardIds[0], Id(2, 0));
  EXPECT_EQ(dst->cardIds[1], Id(13, 3));
  EXPECT_EQ(dst->cardIds[2], Id(3, 0));
  EXPECT_EQ(dst->dealIndex[1], 20);
  EXPECT_EQ(moving->count, 0);
}

TEST_F(CardforgeStackTest, SortCardIdsByValueAndBySuit) {
  int bySuit[4] = {Id(5, 0), Id(5, 3), Id(5, 1), Id(5, 2)};
  SortCardIds(bySuit, 4, 1);
  EXPECT_EQ(CardSuitOf(bySuit[0]), kSuitSpade);
  EXPECT_EQ(CardSuitOf(bySuit[1]), kSuitClub);
  EXPECT_EQ(CardSuitOf(bySuit[2]), kSuitHeart);
  EXPECT_EQ(CardSuitOf(bySuit[3]), kSuitDiamond);
  int byValue[5] = {Id(14, 0), Id(9, 1), Id(2, 2), Id(13, 3), Id(5, 0)};
  SortCardIds(byValue, 5, 0);
  const int expected[5] = {2, 5, 9, 13, 14};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CardValueOf(byValue[i]), expected[i]) << i;
  int same[3] = {Id(14, 0), Id(9, 1), Id(2, 2)};
  SortCardIds(same, 3, 7);
  EXPECT_EQ(same[0], Id(14, 0));
  SortCardIds(same, 0, 0);
}

TEST_F(CardforgeStackTest, HomingCrossesThreeHundredPixelsInTenFrames) {
  auto target = Make(100, 100, {});
  t.LayoutStack(target.get(), -1, 0, 0, 0);
  auto moving = Make(400, 100, {Id(7, 1)}, 30);
  moving->fanDx = 0;
  ASSERT_EQ(moving->SlideToward(*target, 0, 0, 0, 0), 1);
  EXPECT_FLOAT_EQ(moving->x, 370.0f);
  int frames = 1;
  while (moving->SlideToward(*target, 0, 0, 0, 0) == 1 && frames < 50) ++frames;
  EXPECT_LE(frames, 10);
  // It stops when its card touches the target's box: 60 pixels short.
  EXPECT_LE(moving->x, 160.0f);
  // Half the speed factor's pace at 2.
  gSpeedFactor = 2.0f;
  auto slow = Make(400, 100, {Id(7, 1)}, 30);
  slow->SlideToward(*target, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(slow->x, 385.0f);
}

TEST_F(CardforgeStackTest, ThrownStackDecaysThenHomes) {
  auto target = Make(100, 400, {});
  t.LayoutStack(target.get(), -1, 0, 0, 0);
  auto moving = Make(100, 100, {Id(7, 1)}, 30);
  moving->vx = 20;
  moving->vy = 0;
  ASSERT_EQ(moving->SlideToward(*target, 1, 0, 0, 0), 1);
  EXPECT_FLOAT_EQ(moving->vx, 19.5f);
  EXPECT_FLOAT_EQ(moving->x, 119.5f);
  EXPECT_NEAR(moving->drift, 0.8f, 1e-5);
  int frame = 1;
  while (moving->homingStepY == 0 && frame < 200) {
    moving->SlideToward(*target, 1, 0, 0, 0);
    ++frame;
  }
  // vx runs 20, 19.5, ..., 1.5: it truncates to 1 on the 38th frame.
  EXPECT_EQ(frame, 38);
  EXPECT_GE(moving->homingStepX, 5);
}

TEST_F(CardforgeStackTest, ThrownStackBouncesOffTheScreenEdges) {
  auto target = Make(100, 100, {});
  auto moving = Make(790, 300, {Id(7, 1)}, 30);
  moving->vx = 20;
  moving->vy = -30;
  moving->y = 10;
  moving->SlideToward(*target, 1, 0, 0, 0);
  EXPECT_GT(moving->x, 800.0f);
  moving->SlideToward(*target, 1, 0, 0, 0);
  EXPECT_LT(moving->vx, 0.0f);
  EXPECT_LE(moving->x, 800.0f);
  EXPECT_GT(moving->vy, 0.0f);  // bounced off the top
  EXPECT_GE(moving->y, 0.0f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
