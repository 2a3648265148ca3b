// The Cardforge game start, the animated deal and the gathering of cards:
// where the shoe goes, the deal's face rule, starting cards, "duplicates
// allowed", "set on deal", collecting by value and around foundations, the
// speed clicks, and deals that run out of cards or of new values.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

class CardforgeDealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SeedRandom(99);
    gSpeedFactor = 1.0f;
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gClickReady = 0;
    gDealSlideFrames = 8.0f;
    gCollectSlideFrames = 7.0f;
    ResetCardGameDefinition(&t.definition);
    t.dealCursor = 0;
  }
  void TearDown() override {
    ResetCardGameDefinition(&t.definition);
    t.definition.stackCount = 0;
    t.Moving().count = 0;
    t.ReleaseCardforgeStacks();
    gMouseButtons[0] = gMouseButtons[1] = 0;
  }
  CardforgeStackRecord& Add(int x, int y, int numCards, int type = kStackRegular, int faceUp = -1) {
    CardforgeStackRecord& r = t.definition.stacks[t.definition.stackCount++];
    r.x = x;
    r.y = y;
    r.numCards = numCards;
    r.stackType = type;
    r.fanStepY = 10;
    r.faceUpOnDeal = faceUp;
    return r;
  }
  // Frames of the animated deal until it ends (at most `limit`).
  int Deal(int limit = 20000) {
    int frames = 0;
    while (t.AnimateDealToCounts() == 1 && frames < limit) ++frames;
    return frames;
  }
  int Total() {
    int n = t.Moving().count;
    for (int i = 0; i < t.StackCount(); ++i) n += t.stacks[i].count;
    return n;
  }
  CardTable& t = gCardTable;
};

TEST_F(CardforgeDealTest, AnimatedStartLaysTheShoeOnTheDeck) {
  Add(20, 20, 0, kStackDeck);
  Add(200, 200, 5, kStackRegular, 1);
  Add(400, 200, 3);
  t.definition.rules[2].words[kRuleStartCardValue] = 13;
  t.StartCardforgeGame(0);
  EXPECT_EQ(t.deckStackIndex, 0);
  EXPECT_EQ(t.stacks[1].count, 0);
  ASSERT_EQ(t.stacks[2].count, 1);  // the starting card only
  EXPECT_EQ(CardValueOf(t.stacks[2].cardIds[0]), 13);
  EXPECT_EQ(t.stacks[0].count, 51);
  for (int i = 0; i < 51; ++i) EXPECT_FALSE(t.stacks[0].FaceUp(i));
  EXPECT_LT(Deal(), 20000);
  ASSERT_EQ(t.stacks[1].count, 5);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(t.stacks[1].FaceUp(i)) << i;
  EXPECT_TRUE(t.stacks[1].FaceUp(4));
  EXPECT_EQ(t.stacks[2].count, 3);
  EXPECT_EQ(Total(), 52);
}

TEST_F(CardforgeDealTest, ImmediateStartDealsEveryStackAndTheRestOnStackZero) {
  // Stack 0 starts with the ace of spades; the rest of the shoe lands on it.
  Add(20, 20, 4);
  Add(200, 200, 5, kStackRegular, 1);
  Add(400, 200, 5, kStackRegular, -1);
  t.definition.rules[0].words[kRuleStartCardValue] = 1;
  t.definition.rules[0].words[kRuleStartCardSuit] = kSuitSpade;
  t.StartCardforgeGame(2);
  EXPECT_EQ(t.deckStackIndex, -1);
  ASSERT_EQ(t.stacks[0].count, 4 + 52 - 14);
  EXPECT_EQ(CardValueOf(t.stacks[0].cardIds[0]), 14);
  EXPECT_EQ(CardSuitOf(t.stacks[0].cardIds[0]), kSuitSpade);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.stacks[0].FaceUp(i)) << i;
  for (int i = 4; i < t.stacks[0].count; ++i) EXPECT_FALSE(t.stacks[0].FaceUp(i)) << i;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(t.stacks[1].FaceUp(i));
  EXPECT_TRUE(t.stacks[1].FaceUp(4));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.stacks[2].FaceUp(i));
  EXPECT_EQ(Total(), 52);
}

TEST_F(CardforgeDealTest, NoDuplicatesInTheAnimatedDealAndTheDealEndsWhenNoNewValueIsLeft) {
  Add(20, 20, 0, kStackDeck);
  CardforgeStackRecord& r = Add(200, 200, 13);
  r.attributes[kAttrDuplicates] = 1;
  t.StartCardforgeGame(0);
  t.stacks[1].attributes[kAttrDuplicates] = 1;
  Deal();
  ASSERT_EQ(t.stacks[1].count, 13);
  std::set<int> values;
  for (int i = 0; i < 13; ++i) values.insert(CardValueOf(t.stacks[1].cardIds[i]));
  EXPECT_EQ(values.size(), 13u);
  // A fourteenth card has no new value: after one turn of the deck the top
  // card is dealt as it is, and the deal ends.
  SetUp();
  Add(20, 20, 0, kStackDeck);
  Add(200, 200, 14).attributes[kAttrDuplicates] = 1;
  t.StartCardforgeGame(0);
  EXPECT_LT(Deal(), 20000);
  EXPECT_EQ(t.stacks[1].count, 14);
}

TEST_F(CardforgeDealTest, AnEmptyDeckEndsTheDeal) {
  Add(20, 20, 0, kStackDeck);
  Add(200, 200, 40);
  Add(400, 200, 40);
  t.StartCardforgeGame(0);
  EXPECT_LT(Deal(), 20000);
  EXPECT_EQ(t.stacks[0].count, 0);
  EXPECT_EQ(t.stacks[1].count + t.stacks[2].count, 52);
}

TEST_F(CardforgeDealTest, SetOnDealTakesTheFirstLandingValue) {
  Add(20, 20, 0, kStackDeck);
  Add(200, 200, 1);
  Add(400, 200, 1);
  t.definition.rules[1].words[kRuleStartValue] = 14;
  t.definition.rules[2].words[kRuleStartValue] = 14;
  t.StartCardforgeGame(0);
  Deal();
  int32_t v = CardValueOf(t.stacks[1].cardIds[0]);
  if (v == 14) v = 1;
  EXPECT_EQ(t.definition.rules[1].words[kRuleStartValue], v);
  EXPECT_EQ(t.definition.rules[2].words[kRuleStartValue], v);
}

TEST_F(CardforgeDealTest, CollectingByValueAndAroundFoundations) {
  Add(20, 20, 0);          // target
  Add(200, 200, 0);        // bottom ace
  Add(300, 200, 0);        // ace higher up
  Add(400, 200, 0, kStackFoundation);
  t.StartCardforgeGame(2);
  const auto put = [&](int s, std::vector<int> ids) {
    for (int id : ids) {
      CardforgeStack& st = t.stacks[s];
      st.dealIndex[st.count] = 300 + st.count + 10 * s;
      st.cardIds[st.count++] = id;
    }
  };
  t.stacks[0].count = 0;
  put(1, {13, 5, 7});   // ace of diamonds at the bottom
  put(2, {6, 26, 8});   // a heart ace in the middle
  put(3, {39, 40});     // a foundation with the ace of spades
  t.dealCursor = 0;
  int frames = 0;
  while (t.AnimateCollectCards(0, 14, 0) == 1 && frames < 5000) ++frames;
  EXPECT_EQ(t.stacks[1].count, 0);
  EXPECT_EQ(t.stacks[2].count, 3);
  EXPECT_EQ(t.stacks[3].count, 0);  // a foundation with an ace at the bottom goes too
  EXPECT_EQ(t.stacks[0].count, 5);
  EXPECT_EQ(t.stacks[0].cardIds[0], 7);  // the top card first
  // Everything but the foundations back to stack 0.
  put(3, {39});
  frames = 0;
  while (t.AnimateCollectCards(0, 0, 1) == 1 && frames < 5000) ++frames;
  EXPECT_EQ(t.stacks[2].count, 0);
  EXPECT_EQ(t.stacks[3].count, 1);
}

TEST_F(CardforgeDealTest, ClicksSpeedTheDealUpAndSlowItDown) {
  Add(20, 20, 0, kStackDeck);
  Add(200, 200, 5);
  t.StartCardforgeGame(0);
  for (int i = 0; i < 10; ++i) {
    gMouseButtons[0] = 0x80;
    gClickReady = 1;
    t.AnimateDealToCounts();
  }
  EXPECT_EQ(gDealSlideFrames, 1.0f);
  gMouseButtons[0] = 0;
  for (int i = 0; i < 14; ++i) {
    gMouseButtons[1] = 0x80;
    gClickReady = 1;
    t.AnimateDealToCounts();
  }
  EXPECT_EQ(gDealSlideFrames, 11.0f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
