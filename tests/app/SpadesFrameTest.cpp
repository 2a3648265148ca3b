// Spades through whole frames of the program: building both hands from the
// deck, following suit, trumps, the computer's leads and replies, the end of
// a game and its counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Random.h"

#include "tablegames/spades/Spades.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class SpadesFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenSpades, &CardTable::PlaySpades);
    ASSERT_EQ(gSpades.screen.phase, 1);
    ASSERT_EQ(gSpades.dealStep, 1);
  }
  // Tricks begin with these hands; `turn` acts first.
  static void Deal(std::vector<int> player, std::vector<int> cpu, int turn) {
    SpadesState& s = gSpades;
    s.screen.phase = 2;
    s.dealStep = 0;
    s.playerCount = s.cpuCount = 0;
    for (int id : player) s.playerHand[s.playerCount++] = id;
    for (int id : cpu) s.cpuHand[s.cpuCount++] = id;
    for (int i = 0; i < 4; ++i) s.playerSuitCount[i] = s.cpuSuitCount[i] = 0;
    for (int id : player) ++s.playerSuitCount[gCardTable.cards[id].suit];
    for (int id : cpu) ++s.cpuSuitCount[gCardTable.cards[id].suit];
    s.turn = turn;
    s.trickStep = 1;
    s.trickResolved = 0;
    s.leadCard = s.replyCard = -1;
    s.playerTricks = s.cpuTricks = 0;
  }
  // Clicks the player's card k.
  static void PlayCard(int k) { Click(ClassicUnits(45 + 30 * k), ClassicUnits(420)); }
  // Frames until the trick on the table is cleared.
  static void ClearTrick() {
    for (int i = 0; i < 200 && gSpades.trickStep == 3; ++i) RunFrame();
    ASSERT_EQ(gSpades.trickStep, 1);
  }
};

// Accept keeps the card shown and throws the next away; take next throws the
// shown card away and keeps the one after it.
TEST_F(SpadesFrameTest, AcceptAndTakeNext) {
  struct Case {
    int x;
    bool accept;
  };
  static constexpr Case kCases[] = {{550, true}, {650, false}};
  for (const Case& c : kCases) {
    ResetGame();
    RunFrame();
    ASSERT_EQ(gSpades.dealStep, 1);
    ASSERT_EQ(gSpades.turn, 1);
    const int shown = gCardTable.deckOrder[gCardTable.dealIndex];
    const int next = gCardTable.deckOrder[gCardTable.dealIndex + 1];
    Click(ClassicUnits(c.x), ClassicUnits(365));
    ASSERT_GE(gSpades.playerCount, 1);
    EXPECT_EQ(gSpades.playerHand[0], c.accept ? shown : next) << c.x;
    EXPECT_EQ(gSpades.discards[0], c.accept ? next : shown) << c.x;
    EXPECT_EQ(gSpades.cpuCount, 1) << "the computer chose in the following frame";
  }
}

// Who leads the first trick is drawn from the game's own generator (the one
// both programs share), never from the C library's: seeded alike, the draw
// is the same whatever the C library's generator holds.
TEST_F(SpadesFrameTest, TheFirstLeadIsDrawnFromTheGamesOwnGenerator) {
  for (const uint32_t seed : {11u, 12u}) {
    std::vector<int> leads;
    for (unsigned libraryState = 1; libraryState <= 8; ++libraryState) {
      std::srand(libraryState);
      gSpades.screen.phase = 1;
      gSpades.dealStep = 2;
      plat::SeedRandom(seed);
      RunFrame();
      ASSERT_EQ(gSpades.screen.phase, 2);
      leads.push_back(gSpades.turn);
    }
    for (int lead : leads) EXPECT_EQ(lead, leads[0]) << "seed " << seed;
  }
}

// Each hand receives 13 cards and 26 are thrown away: every card once.
TEST_F(SpadesFrameTest, BuildingGivesThirteenCardsEach) {
  for (int i = 0; i < 40 && gCardTable.dealIndex < 52; ++i) Click(ClassicUnits(550 + 100 * (i % 2)), ClassicUnits(365));
  ASSERT_EQ(gSpades.dealStep, 2);
  RunFrame();  // the hands are sorted
  ASSERT_EQ(gSpades.screen.phase, 2);
  EXPECT_EQ(gSpades.playerCount, 13);
  EXPECT_EQ(gSpades.cpuCount, 13);
  EXPECT_EQ(gCardTable.dealIndex, 52);
  std::vector<int> seen(52, 0);
  for (int k = 0; k < 13; ++k) {
    ++seen[gSpades.playerHand[k]];
    ++seen[gSpades.cpuHand[k]];
  }
  for (int k = 0; k < 26; ++k) ++seen[gSpades.discards[k]];
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  // Sorted: diamonds, clubs, hearts, spades, each from the ace down.
  const int rank[4] = {0, 2, 1, 3};
  for (int k = 1; k < 13; ++k) {
    const Card& a = gCardTable.cards[gSpades.playerHand[k - 1]];
    const Card& b = gCardTable.cards[gSpades.playerHand[k]];
    EXPECT_TRUE(rank[a.suit] < rank[b.suit] || (a.suit == b.suit && a.value > b.value)) << k;
  }
  int suits = 0;
  for (int n : gSpades.playerSuitCount) suits += n;
  EXPECT_EQ(suits, 13);
}

// The sorting step lays both hands out by suit, diamonds, clubs, hearts,
// spades, each from the ace down, whatever order they were taken in.
TEST_F(SpadesFrameTest, SortingGroupsBySuitThenFromTheAceDown) {
  const std::vector<int> taken = {Id(3, 3),  Id(14, 1), Id(2, 0), Id(12, 2), Id(14, 0), Id(9, 1), Id(13, 3),
                                  Id(5, 2),  Id(10, 0), Id(14, 2), Id(4, 1), Id(7, 3),  Id(11, 0)};
  const std::vector<int> sorted = {Id(14, 0), Id(11, 0), Id(10, 0), Id(2, 0), Id(14, 2), Id(12, 2), Id(5, 2),
                                   Id(14, 1), Id(9, 1),  Id(4, 1),  Id(13, 3), Id(7, 3),  Id(3, 3)};
  SpadesState& s = gSpades;
  gCardTable.dealIndex = 52;
  s.dealStep = 2;
  s.playerCount = s.cpuCount = 0;
  for (int id : taken) s.playerHand[s.playerCount++] = id;
  for (int k = 12; k >= 0; --k) s.cpuHand[s.cpuCount++] = taken[k];
  RunFrame();
  ASSERT_EQ(s.screen.phase, 2);
  ASSERT_EQ(s.playerCount, 13);
  ASSERT_EQ(s.cpuCount, 13);
  for (int k = 0; k < 13; ++k) {
    EXPECT_EQ(s.playerHand[k], sorted[k]) << k;
    EXPECT_EQ(s.cpuHand[k], sorted[k]) << k;
  }
  const int suits[4] = {4, 3, 3, 3};  // diamonds, hearts, clubs, spades
  for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(s.playerSuitCount[suit], suits[suit]) << suit;
}

// A player holding the led suit must follow it; one without it may play any card.
TEST_F(SpadesFrameTest, FollowingSuit) {
  struct Case {
    std::vector<int> hand;
    int clicked;
    bool played;
  };
  const Case cases[] = {
      {{Id(2, 1), Id(3, 3)}, 1, false},  // holds a heart: the spade is refused
      {{Id(2, 1), Id(3, 3)}, 0, true},
      {{Id(2, 0), Id(3, 3)}, 1, true},   // no heart: a spade may go
      {{Id(2, 0), Id(3, 3)}, 0, true},   // no heart: a diamond may go
  };
  for (const Case& c : cases) {
    Deal(c.hand, {Id(9, 2)}, 1);
    gSpades.leadCard = Id(5, 1);  // the computer led the five of hearts
    gSpades.trickStep = 2;
    RunFrame();
    const int id = c.hand[c.clicked];
    PlayCard(c.clicked);
    EXPECT_EQ(gSpades.replyCard == id, c.played) << c.clicked;
    EXPECT_EQ(gSpades.playerCount, c.played ? 1 : 2);
    EXPECT_EQ(gSpades.trickStep, c.played ? 3 : 2);
  }
}

TEST(SpadesRulesTest, TrickWinner) {
  struct Case {
    int lead, reply, winner;
  };
  const Case cases[] = {
      {Id(14, 1), Id(2, 3), 2},   // a low spade trumps an ace of hearts
      {Id(5, 0), Id(9, 0), 2},    // the higher card of the led suit
      {Id(9, 0), Id(5, 0), 1},
      {Id(5, 0), Id(14, 2), 1},   // another suit, no spade: the lead holds
      {Id(10, 3), Id(14, 1), 1},  // a spade lead beaten only by a higher spade
      {Id(10, 3), Id(9, 3), 1},
      {Id(10, 3), Id(11, 3), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(SpadesTrickWinner(c.lead, c.reply), c.winner) << c.lead << " " << c.reply;
}

// The computer leads its highest card that is not a spade, a spade only when
// it holds nothing else; the first of equal cards from the left.
TEST_F(SpadesFrameTest, ComputerLeads) {
  struct Case {
    std::vector<int> hand;
    int led;
  };
  const Case cases[] = {
      {{Id(14, 3), Id(13, 3), Id(4, 2), Id(9, 1)}, Id(9, 1)},
      {{Id(2, 3), Id(14, 3), Id(7, 3)}, Id(14, 3)},
      {{Id(9, 0), Id(9, 2), Id(3, 3)}, Id(9, 0)},
  };
  for (const Case& c : cases) {
    Deal({Id(2, 0), Id(3, 0), Id(4, 0)}, c.hand, 2);
    RunFrame();
    EXPECT_EQ(gSpades.leadCard, c.led);
    EXPECT_EQ(gSpades.trickStep, 2);
    EXPECT_EQ(gSpades.turn, 1);
    EXPECT_EQ(gSpades.cpuCount, static_cast<int>(c.hand.size()) - 1);
  }
}

// The computer's replies: the lowest card of the led suit that beats the
// lead, else its lowest of that suit; without the suit its lowest spade, else
// its lowest card. The trick goes to the winner, who leads next.
TEST_F(SpadesFrameTest, ComputerRepliesAndTricksAreCounted) {
  struct Case {
    std::vector<int> hand;
    int lead, reply;
    int winner;  // 1 the player, 2 the computer
  };
  const Case cases[] = {
      {{Id(14, 1), Id(10, 1), Id(2, 1), Id(3, 3)}, Id(8, 1), Id(10, 1), 2},
      {{Id(7, 1), Id(2, 1), Id(3, 3)}, Id(8, 1), Id(2, 1), 1},
      {{Id(9, 3), Id(4, 3), Id(2, 0)}, Id(14, 1), Id(4, 3), 2},
      {{Id(9, 0), Id(4, 2), Id(13, 0)}, Id(14, 1), Id(4, 2), 1},
  };
  for (const Case& c : cases) {
    Deal({c.lead, Id(2, 0)}, c.hand, 1);
    RunFrame();
    PlayCard(0);
    ASSERT_EQ(gSpades.leadCard, c.lead);
    for (int i = 0; i < 3 && gSpades.trickStep == 2; ++i) RunFrame();
    EXPECT_EQ(gSpades.replyCard, c.reply) << c.lead;
    EXPECT_EQ(gSpades.playerTricks, c.winner == 1 ? 1 : 0);
    EXPECT_EQ(gSpades.cpuTricks, c.winner == 2 ? 1 : 0);
    EXPECT_EQ(gSpades.turn, c.winner) << "the winner leads next";
    ClearTrick();
    EXPECT_EQ(gSpades.leadCard, -1);
    EXPECT_EQ(gSpades.replyCard, -1);
    EXPECT_EQ(gSpades.gameOver, 0) << "cards are left";
  }
}

// The computer plays only in frames in which no mouse button is held.
TEST_F(SpadesFrameTest, ComputerWaitsForTheButton) {
  MoveTo(ClassicUnits(700), ClassicUnits(300));
  Deal({Id(2, 0)}, {Id(9, 1)}, 2);
  Press(4);
  EXPECT_EQ(gSpades.leadCard, -1);
  EXPECT_EQ(gSpades.cpuCount, 1);
  Release();
  RunFrame();
  EXPECT_EQ(gSpades.leadCard, Id(9, 1));
}

// The last trick ends the game: the result, games won or lost and the totals;
// after the pause a new game is built and the counters stay.
TEST_F(SpadesFrameTest, GameEndAndCounters) {
  struct Case {
    int playerCard, cpuCard;
    int result;
  };
  const Case cases[] = {{Id(14, 3), Id(2, 3), 1}, {Id(2, 0), Id(3, 0), 2}};
  int won = 0, lost = 0;
  for (const Case& c : cases) {
    Deal({c.playerCard}, {c.cpuCard}, 1);
    gSpades.playerTricks = 6;
    gSpades.cpuTricks = 6;
    const int playerTotal = gSpades.playerTrickTotal, cpuTotal = gSpades.cpuTrickTotal;
    RunFrame();
    PlayCard(0);
    for (int i = 0; i < 3 && gSpades.trickStep == 2; ++i) RunFrame();
    ClearTrick();
    ASSERT_EQ(gSpades.gameOver, 1);
    EXPECT_EQ(gSpades.gameResult, c.result);
    (c.result == 1 ? won : lost) += 1;
    EXPECT_EQ(gSpades.gamesWon, won);
    EXPECT_EQ(gSpades.gamesLost, lost);
    EXPECT_EQ(gSpades.playerTrickTotal, playerTotal + gSpades.playerTricks);
    EXPECT_EQ(gSpades.cpuTrickTotal, cpuTotal + gSpades.cpuTricks);
    EXPECT_EQ(gSpades.playerTrickTotal + gSpades.cpuTrickTotal, 13 * (won + lost));
    for (int i = 0; i < 300 && gSpades.gameOver; ++i) RunFrame();
    EXPECT_EQ(gSpades.gameOver, 0);
    EXPECT_EQ(gSpades.screen.phase, 1);
    EXPECT_EQ(gSpades.gameResult, 0);
    EXPECT_EQ(gSpades.gamesWon, won) << "counters survive a new game";
  }
  // A reset clears them.
  ResetGame();
  EXPECT_EQ(gSpades.gamesWon + gSpades.gamesLost + gSpades.playerTrickTotal + gSpades.cpuTrickTotal, 0);
}

// F1 goes back to the card-games menu, F2 to where the game was started
// from; either way the game is reset.
TEST_F(SpadesFrameTest, FunctionKeysLeave) {
  struct Case {
    uint8_t key;
    uint32_t fromCardMenu;
    uint32_t after;
  };
  const Case cases[] = {{kF1, 0, ScreenCardGames}, {kF2, 1, ScreenCardGames}, {kF2, 0, ScreenMainMenu}};
  for (const Case& c : cases) {
    gArena.screenState = ScreenSpades;
    gTransitionActive = 0;
    gTransitionRequest = 0;
    for (int i = 0; i < 300; ++i) {
      const BoxFrameItem* first = gFrontEnd.cardTableFrame.items[0];
      if (first && first->done) break;
      RunFrame();
    }
    gSpades.gamesWon = 2;
    gFromCardMenu = c.fromCardMenu;
    plat::InjectKeyEvent(c.key, true);
    RunFrame();
    plat::InjectKeyEvent(c.key, false);
    EXPECT_EQ(gArena.screenState, c.after) << int(c.key);
    EXPECT_EQ(gSpades.gamesWon, 0);
    EXPECT_EQ(gSpades.screen.phase, 1);
    RunFrame();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
