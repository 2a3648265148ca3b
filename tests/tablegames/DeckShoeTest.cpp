// The card table's two card sources: the single deck and the shoe of one to
// eight decks, their shuffle, deals, matching deals and exhaustion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/Random.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

class DeckShoeTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::SeedRandom(12345); }
  CardTable& t = gCardTable;
};

// Card ids: blocks of clubs, diamonds, hearts, spades from the ace to the king.
TEST(CardIdTest, ValuesAndSuitsFollowTheBlocks) {
  struct Case {
    int id, value, suit;
  };
  const Case cases[] = {
      {0, 14, kSuitClub},    {1, 2, kSuitClub},     {12, 13, kSuitClub},  {13, 14, kSuitDiamond},
      {22, 10, kSuitDiamond}, {26, 14, kSuitHeart}, {38, 13, kSuitHeart}, {39, 14, kSuitSpade},
      {49, 11, kSuitSpade},  {50, 12, kSuitSpade},  {51, 13, kSuitSpade}, {52, 0, 0},
      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardValueOf(c.id), c.value) << c.id;
    EXPECT_EQ(CardSuitOf(c.id), c.suit) << c.id;
  }
}

// Every position of the deal is equally likely for every card: the counts
// of card-at-position over many seeded shuffles pass a chi-square test.
TEST_F(DeckShoeTest, ShuffleIsUniformOverPositions) {
  constexpr int kShuffles = 10400;  // 200 expected per card and position
  std::vector<std::array<int, 52>> counts(52);
  for (auto& row : counts) row.fill(0);
  for (int n = 0; n < kShuffles; ++n) {
    t.ShuffleDeck(1);
    for (int p = 0; p < 52; ++p) ++counts[t.deckOrder[p]][p];
  }
  const double expected = kShuffles / 52.0;
  double chi = 0;
  for (const auto& row : counts) {
    for (int c : row) chi += (c - expected) * (c - expected) / expected;
  }
  // 52 x 51 degrees of freedom: mean 2652, standard deviation 73.
  EXPECT_LT(chi, 2652 + 5 * 73.0);
  EXPECT_GT(chi, 2652 - 5 * 73.0);
}

TEST_F(DeckShoeTest, DeckDealsEveryCardOnceThenReportsExhaustion) {
  t.ShuffleDeck(0);
  EXPECT_EQ(gFullSizeCards, 0);
  EXPECT_EQ(t.cards[kCardBack].piece.shapeKind, kCardKindSmall);
  std::vector<int> seen(52, 0);
  int32_t id = -7;
  for (int n = 0; n < 52; ++n) {
    ASSERT_EQ(t.DrawCard(&id), 1);
    ++seen[id];
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int c) { return c == 1; }));
  id = -7;
  EXPECT_EQ(t.DrawCard(&id), 0);
  EXPECT_EQ(id, -7);
  Pile pile;
  EXPECT_EQ(t.DealCardToPile(&pile), 0);
  EXPECT_EQ(pile.count, 0);
  t.ShuffleDeck(1);
  EXPECT_EQ(gFullSizeCards, 1);
  EXPECT_EQ(t.DealCardToPile(&pile), 1);
  EXPECT_EQ(pile.count, 1);
  EXPECT_EQ(pile.cardIds[0], t.deckOrder[0]);
}

TEST_F(DeckShoeTest, MatchingDrawFromTheDeck) {
  t.ShuffleDeck(1);
  int32_t id = -1;
  ASSERT_EQ(t.DrawMatchingCard(&id, 14, kSuitSpade), 1);
  EXPECT_EQ(id, Id(14, kSuitSpade));
  EXPECT_EQ(t.deckOrder[0], Id(14, kSuitSpade));
  EXPECT_EQ(t.dealIndex, 1);
  // A card already dealt: the output stays and the result is still 1.
  id = -5;
  EXPECT_EQ(t.DrawMatchingCard(&id, 14, kSuitSpade), 1);
  EXPECT_EQ(id, -5);
  EXPECT_EQ(t.dealIndex, 1);
}

// A fresh shoe of d decks holds 4d cards of each value and d of each id;
// after every deal the undealt cards add up to the cards left.
TEST_F(DeckShoeTest, ShoeInvariantsForEveryDeckCount) {
  for (int d = 1; d <= 8; ++d) {
    ASSERT_EQ(t.InitShoe(d, 1), 1);
    ASSERT_EQ(t.shoeSize, 52 * d);
    std::vector<int> ids(52, 0), values(15, 0);
    for (int p = 0; p < t.shoeSize; ++p) {
      ++ids[t.shoeCards[p]];
      ++values[CardValueOf(t.shoeCards[p])];
      ASSERT_EQ(t.shoeFaceUp[p], 1);
    }
    for (int c : ids) EXPECT_EQ(c, d);
    for (int v = 2; v <= 14; ++v) {
      EXPECT_EQ(values[v], 4 * d);
      EXPECT_NEAR(t.remainingPercent[v], 7.69f, 0.01f);
    }
    Pile pile;
    for (int n = 0; n < t.shoeSize; ++n) {
      pile.count = 0;
      ASSERT_EQ(t.DealFromShoe(&pile, n % 2), 1);
      int left = 0;
      float percent = 0;
      for (int v = 2; v <= 14; ++v) {
        left += 4 * d - t.dealtPerValue[v];
        percent += t.remainingPercent[v];
      }
      ASSERT_EQ(left, t.shoeSize - t.dealIndex);
      if (left > 0) {
        ASSERT_NEAR(percent, 100.0f, 0.05f);
      }
    }
    // Exhausted: nothing changes, and the shares of an empty shoe are 0.
    pile.count = 0;
    EXPECT_EQ(t.DealFromShoe(&pile, 0), 0);
    EXPECT_EQ(pile.count, 0);
    for (int v = 0; v < 15; ++v) EXPECT_EQ(t.remainingPercent[v], 0.0f) << v;
  }
}

TEST_F(DeckShoeTest, FaceDownDealsStayDownUntilTheNextShoe) {
  t.InitShoe(2, 1);
  Pile pile;
  pile.x = 100;
  pile.y = 200;
  ASSERT_EQ(t.DealFromShoe(&pile, 1), 1);
  ASSERT_EQ(t.DealFromShoe(&pile, 0), 1);
  EXPECT_EQ(t.shoeFaceUp[0], 0);
  EXPECT_EQ(t.shoeFaceUp[1], 1);
  EXPECT_EQ(pile.dealIndexes[0], 0);
  EXPECT_EQ(pile.dealIndexes[1], 1);
  EXPECT_EQ(pile.cardIds[1], t.shoeCards[1]);
  // The second card's piece one row below the pile's cell.
  const Player& piece = t.cards[pile.cardIds[1]].piece;
  EXPECT_EQ(piece.column, 100 / 20);
  EXPECT_EQ(piece.row, 200 / 20 + 1);
  t.InitShoe(2, 1);
  EXPECT_EQ(t.shoeFaceUp[0], 1);
  EXPECT_EQ(t.dealIndex, 0);
}

// More than eight decks would run past the 416 positions: the count is
// clamped to 0..8.
TEST_F(DeckShoeTest, DeckCountsOutsideTheShoeAreClamped) {
  struct Case {
    int asked, decks;
  };
  for (const Case c : {Case{9, 8}, Case{100, 8}, Case{-3, 0}, Case{0, 0}}) {
    t.InitShoe(c.asked, 1);
    EXPECT_EQ(t.shoeDecks, c.decks) << c.asked;
    EXPECT_EQ(t.shoeSize, 52 * c.decks) << c.asked;
    EXPECT_LE(t.shoeSize, kShoePositions);
    Pile pile;
    if (c.decks == 0) {
      EXPECT_EQ(t.DealFromShoe(&pile, 0), 0);
    }
    for (float p : t.remainingPercent) EXPECT_TRUE(p == p) << "a share is not a number";
  }
}

TEST_F(DeckShoeTest, MatchingDealsFromTheShoe) {
  t.InitShoe(1, 1);
  const int32_t atFront = t.shoeCards[0];
  int aceAt = -1;
  for (int p = 0; p < 52; ++p) {
    if (t.shoeCards[p] == Id(14, kSuitSpade)) aceAt = p;
  }
  ASSERT_GE(aceAt, 0);
  CardforgeStack stack;
  ASSERT_EQ(t.DealMatchingFromShoe(&stack, 0, 14, 3), 1);
  EXPECT_EQ(stack.count, 1);
  EXPECT_EQ(stack.cardIds[0], Id(14, kSuitSpade));
  EXPECT_EQ(stack.dealIndex[0], 0);
  EXPECT_EQ(t.shoeCards[0], Id(14, kSuitSpade));
  if (aceAt != 0) {
    EXPECT_EQ(t.shoeCards[aceAt], atFront);
  }
  EXPECT_EQ(t.dealtPerValue[14], 1);
  // Value -1 deals the next card; so does a card no longer in the shoe.
  const int32_t next = t.shoeCards[1];
  ASSERT_EQ(t.DealMatchingFromShoe(&stack, 1, -1, -1), 1);
  EXPECT_EQ(stack.cardIds[1], next);
  EXPECT_EQ(t.shoeFaceUp[1], 0);
  const int32_t third = t.shoeCards[2];
  ASSERT_EQ(t.DealMatchingFromShoe(&stack, 0, 14, 3), 1);
  EXPECT_EQ(stack.cardIds[2], third);
  while (t.dealIndex < t.shoeSize) t.DealMatchingFromShoe(&stack, 0, -1, -1);
  EXPECT_EQ(t.DealMatchingFromShoe(&stack, 0, 5, -1), 0);
}

TEST_F(DeckShoeTest, StackShuffleKeepsEachCardWithItsDealIndex) {
  CardforgeStack stack;
  for (int i = 0; i < 30; ++i) {
    stack.cardIds[i] = i;
    stack.dealIndex[i] = 100 + i;
  }
  stack.count = 30;
  ASSERT_EQ(ShuffleStack(&stack), 1);
  EXPECT_EQ(stack.count, 30);
  std::vector<int> seen(30, 0);
  int moved = 0;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(stack.dealIndex[i], 100 + stack.cardIds[i]);
    ++seen[stack.cardIds[i]];
    moved += stack.cardIds[i] != i;
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int c) { return c == 1; }));
  EXPECT_GT(moved, 0);
  CardforgeStack empty;
  EXPECT_EQ(ShuffleStack(&empty), 1);
  EXPECT_EQ(empty.count, 0);
}

// The counter's figures as its panel shows them.
TEST_F(DeckShoeTest, CounterFiguresOfAFreshAndADealtShoe) {
  t.InitShoe(1, 1);
  CardCounterTexts fresh = CardCounterFigures(t, 4);
  EXPECT_STREQ(fresh.hiLo, "Hi-Lo Count: 16");
  EXPECT_STREQ(fresh.ko, "KO Count: 20");
  EXPECT_STREQ(fresh.bet, "Recommended bet: 80");
  EXPECT_EQ(t.hiLoCount, 16);
  EXPECT_STREQ(fresh.deckContains, "Deck contains 52 cards ");
  EXPECT_STREQ(fresh.percents[0], "7.69%");
  EXPECT_STREQ(fresh.left[12], "4");
  EXPECT_STREQ(fresh.labels[9], "J");
  EXPECT_STREQ(fresh.tens, "16 #10's at 30.77%");
  EXPECT_STREQ(fresh.selected, "12 cards at 23.08%  ");
  // Deal 2, 3, 4, a ten and a king from the front of the shoe.
  const int front[5] = {Id(2, 0), Id(3, 1), Id(4, 2), Id(10, 3), Id(13, 0)};
  for (int i = 0; i < 5; ++i) {
    for (int p = i; p < 52; ++p) {
      if (t.shoeCards[p] == front[i]) std::swap(t.shoeCards[p], t.shoeCards[i]);
    }
  }
  Pile pile;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(t.DealFromShoe(&pile, 0), 1);
  CardCounterTexts dealt = CardCounterFigures(t, 6);
  EXPECT_STREQ(dealt.hiLo, "Hi-Lo Count: 14");
  EXPECT_STREQ(dealt.ko, "KO Count: 18");
  EXPECT_STREQ(dealt.bet, "Recommended bet: 80");
  EXPECT_STREQ(dealt.deckContains, "Deck contains 47 cards ");
  EXPECT_STREQ(dealt.left[0], "3");
  EXPECT_STREQ(dealt.percents[0], "6.38%");
  EXPECT_STREQ(dealt.selected, "17 cards at 36.17%  ");
  struct BetCase {
    int hiLo, bet;
  };
  for (const BetCase c : {BetCase{11, 80}, BetCase{10, 40}, BetCase{6, 40}, BetCase{5, 15}, BetCase{-4, 15}}) {
    t.hiLoCount = c.hiLo;
    EXPECT_EQ(t.RecommendedBet(), c.bet) << c.hiLo;
  }
}

TEST(HandCountTest, AcesCountElevenWhileTheyFit) {
  struct Case {
    std::vector<int> cards;
    int total, soft;
  };
  const Case cases[] = {
      {{Id(14, 0), Id(14, 1)}, 12, 1},            // ace, ace: 11 + 1
      {{Id(13, 0), Id(14, 1)}, 21, 1},            // king, ace: 10 is below 11, so the ace counts 11
      {{Id(9, 0), Id(14, 1)}, 20, 1},
      {{Id(10, 0), Id(5, 1), Id(14, 2)}, 16, 0},
      {{Id(12, 0), Id(11, 1)}, 20, 0},
      {{Id(2, 0), Id(3, 1)}, 5, 0},
  };
  for (const Case& c : cases) {
    int32_t total = 0, soft = 0;
    for (int id : c.cards) AddCardToHand(id, &total, &soft);
    EXPECT_EQ(total, c.total) << c.cards.size();
    EXPECT_EQ(soft, c.soft) << c.cards.size();
  }
  EXPECT_EQ(CardCount(Id(14, 2)), 11);
  EXPECT_EQ(CardCount(Id(12, 2)), 10);
  EXPECT_EQ(CardCount(Id(7, 2)), 7);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
