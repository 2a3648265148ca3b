// Gin rummy's scoring and computer player: the points of a knock, a gin and
// an undercut; the greedy deadwood count; the card weights; the discard
// choice with its ties; the wish for the offered card.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/ginrummy/GinRummy.h"

namespace {
namespace PEXMORA_UNITY_ID {

int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit] + (value == 14 || value == 1 ? 0 : value - 1);
}

constexpr int D = 0, H = 1, C = 2, S = 3;

CardforgeStack Hand(const std::vector<int>& ids) {
  CardforgeStack s;
  s.count = static_cast<int>(ids.size());
  for (int i = 0; i < s.count; ++i) s.cardIds[i] = ids[i];
  return s;
}

TEST(GinScoreTest, KnockGinAndUndercut) {
  struct Case {
    int knocker, other, points;
    bool knockerScores;
  };
  const Case cases[] = {
      {5, 20, 15, true},   // a knock
      {0, 20, 45, true},   // gin
      {0, 0, 25, true},    // gin against gin
      {8, 6, 27, false},   // undercut
      {7, 7, 25, false},   // a tie is an undercut too
  };
  for (const Case& c : cases) {
    bool mine = !c.knockerScores;
    EXPECT_EQ(GinHandPoints(c.knocker, c.other, &mine), c.points) << c.knocker << " " << c.other;
    EXPECT_EQ(mine, c.knockerScores);
  }
}

class GinComputerTest : public ::testing::Test {
 protected:
  CardTable t;
};

TEST_F(GinComputerTest, CountDeadwood) {
  struct Case {
    const char* name;
    std::vector<int> hand;
    int deadwood, dead, mayKnock;
  };
  const Case cases[] = {
      {"a set, a run and a king", {Id(7, D), Id(7, H), Id(7, C), Id(2, H), Id(3, H), Id(4, H), Id(13, S)}, 10, 1, 0},
      {"four fives crossing a run", {Id(5, D), Id(5, H), Id(5, C), Id(5, S), Id(3, H), Id(4, H)}, 0, 0, 1},
      {"the crossing card first", {Id(3, H), Id(5, H), Id(4, H), Id(5, S), Id(5, C), Id(5, D)}, 0, 0, 1},
      {"four fives, no run", {Id(5, D), Id(5, H), Id(5, C), Id(5, S), Id(9, H)}, 9, 1, 1},
      {"picture cards count ten, the ace one", {Id(12, D), Id(14, C), Id(11, S)}, 21, 3, 0},
      {"a run of a gap is no run", {Id(2, C), Id(3, C), Id(5, C)}, 10, 3, 0},
      {"ace low run", {Id(14, S), Id(2, S), Id(3, S), Id(8, D)}, 8, 1, 1},
      {"no hand", {}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t wood = -1, dead = -1;
    EXPECT_EQ(t.CountDeadwood(Hand(c.hand), &wood, &dead, 0), c.mayKnock);
    EXPECT_EQ(wood, c.deadwood);
    EXPECT_EQ(dead, c.dead);
  }
}

// A knock at 10 is refused: 10 is not below 10.
TEST_F(GinComputerTest, KnockAtTenRefused) {
  int32_t wood = 0;
  EXPECT_EQ(t.CountDeadwood(Hand({Id(10, D), Id(2, C), Id(3, C), Id(4, C)}), &wood, nullptr, 0), 0);
  EXPECT_EQ(wood, 10);
  EXPECT_EQ(t.CountDeadwood(Hand({Id(9, D), Id(2, C), Id(3, C), Id(4, C)}), &wood, nullptr, 0), 1);
  EXPECT_EQ(wood, 9);
}

TEST_F(GinComputerTest, WeighHand) {
  t.ginWeights[6][S] = 99;  // stale weights are cleared
  ASSERT_EQ(t.WeighHand(Hand({Id(5, H)})), 1);
  const float hearts[14] = {0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0, 0, 0, 0};
  for (int v = 1; v <= 13; ++v) EXPECT_EQ(t.ginWeights[v][H], hearts[v]) << v;
  EXPECT_EQ(t.ginWeights[5][D], 1);
  EXPECT_EQ(t.ginWeights[5][S], 1);
  EXPECT_EQ(t.ginWeights[6][S], 0);
  // Three nines: each adds three to every nine and nothing around.
  t.WeighHand(Hand({Id(9, D), Id(9, C), Id(9, S)}));
  for (int s = 0; s < 4; ++s) EXPECT_EQ(t.ginWeights[9][s], 9);
  EXPECT_EQ(t.ginWeights[8][D], 0);
  // The ace is low: it weighs on the two, three and four of its suit.
  t.WeighHand(Hand({Id(14, C)}));
  EXPECT_EQ(t.ginWeights[1][C], 4);
  EXPECT_EQ(t.ginWeights[2][C], 3);
  EXPECT_EQ(t.ginWeights[3][C], 2);
  EXPECT_EQ(t.ginWeights[4][C], 1);
  EXPECT_EQ(t.ginWeights[13][C], 0);
}

TEST_F(GinComputerTest, ChooseDiscardTies) {
  const CardforgeStack hand = Hand({Id(2, D), Id(6, H), Id(10, C), Id(13, S)});
  auto weigh = [&](std::vector<float> w) {
    for (int i = 0; i < 4; ++i) t.ginWeights[CardValueOf(hand.cardIds[i])][CardSuitOf(hand.cardIds[i])] = w[i];
  };
  weigh({3, 3, 5, 6});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(t.ChooseDiscard(hand), 1);  // the only later tie
  weigh({2, 3, 3, 6});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(t.ChooseDiscard(hand), 0);  // no tie with the lowest
  weigh({3.9f, 5, 3, 3.2f});
  plat::SeedRandom(7);
  int seen[4] = {};
  for (int i = 0; i < 200; ++i) ++seen[t.ChooseDiscard(hand)];
  EXPECT_EQ(seen[0] + seen[1], 0);  // weights count truncated: the first ties only later ones
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_EQ(t.ChooseDiscard(Hand({})), 0);
}

TEST_F(GinComputerTest, WantsDiscardOneTimeInFive) {
  const CardforgeStack hand = Hand({Id(2, D), Id(6, H), Id(10, C)});
  t.WeighHand(hand);  // 2D: 4, 6H: 4, 10C: 4
  for (int i = 0; i < 50; ++i) EXPECT_EQ(t.WantsDiscard(hand, 5), 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(t.WantsDiscard(hand, 3), 0);
  constexpr int kTries = 1000;
  plat::SeedRandom(11);
  int takes = 0;
  for (int i = 0; i < kTries; ++i) takes += t.WantsDiscard(hand, 4);
  plat::SeedRandom(11);
  int fifths = 0;
  for (int i = 0; i < kTries; ++i) fifths += plat::Random() % 5 == 0 ? 1 : 0;
  EXPECT_EQ(takes, fifths);
  EXPECT_GT(takes, kTries / 5 - 60);
  EXPECT_LT(takes, kTries / 5 + 60);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
