// The Cardforge rule checks on a table laid out in the test: taking runs
// (the free-cell power move, run suits and values), drops (ace modes,
// "equals", starting values, "or" mode, play-off redirects, play-on
// directions, the increment ladder) and the gaps of emptied stacks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tablegames/CardTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Turns a value from 2 to 14 and a suit into the card id used on the table. The ace is 14 but lies
// first in its block of 13: the ace of clubs is 0, the two of clubs 1, the king of clubs 12, and
// the nine of hearts 26 + 8 = 34.
int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

// Indexes into the block table of Id, in its order.
constexpr int kD = 0, kH = 1, kC = 2, kS = 3;

// Lays cards straight onto the global table, without a deal, and asks the rule checks about them.
// Stacks are filled with Put, rules written through Rule and the cards in hand built by Moving; a
// test that needs a clean table halfway calls SetUp again.
class CardforgeRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCardGameDefinition(&t.definition);
    for (int32_t& f : t.shoeFaceUp) f = 1;
    // The moving stacks follow the regular ones in the same array and must be cleared with them.
    // All of them share the shoe's face flags, and a card finds its own flag through its deal
    // index.
    for (int i = 0; i < kCardforgeStacks + kCardforgeMovingStacks; ++i) {
      CardforgeStack& s = t.stacks[i];
      s.count = 0;
      s.type = kStackRegular;
      std::memset(s.attributes, 0, sizeof s.attributes);
      s.faceUpFlags = t.shoeFaceUp;
    }
    t.playOffTarget = -1;
    next_ = 0;
  }
  void TearDown() override { ResetCardGameDefinition(&t.definition); }
  // Uses stacks 0..n-1.
  void Stacks(int n) { t.definition.stackCount = n; }
  // Replaces the stack's cards, bottom card first. Each card gets a new deal index, so turning one
  // card over leaves the others as they are. The index keeps growing from call to call until SetUp
  // sets it back.
  void Put(CardforgeStack& s, std::vector<int> ids) {
    s.count = 0;
    for (int id : ids) {
      s.dealIndex[s.count] = next_++;
      s.cardIds[s.count++] = id;
    }
  }
  // Points into the definition itself, so a word written for one case stays for the following ones
  // until it is written again or the definition is reset.
  int32_t* Rule(int i) { return t.definition.rules[i].words; }
  // The moving stack holding the cards, taken from stack `source`.
  CardforgeStack& Moving(std::vector<int> ids, int source) {
    CardforgeStack& m = t.Moving();
    Put(m, ids);
    // The checks depend on where the cards come from: a drop on the own stack is taken, play-on
    // directions compare the places of the stacks, and a redirect onto the source is refused.
    m.source = source;
    return m;
  }
  CardTable& t = gCardTable;
  int next_ = 0;
};

TEST_F(CardforgeRulesTest, FreeCellPowerMoveCountsEmptyCellsAndColumns) {
  Stacks(5);
  t.stacks[0].attributes[kAttrMaxCards] = 1;  // two free cells
  t.stacks[1].attributes[kAttrMaxCards] = 1;
  // stack 2: an empty column; stack 3: a foundation (not counted)
  t.stacks[3].type = kStackFoundation;
  std::vector<int> run;
  // Eight cards, king down to six, spades and hearts in turn. Taking from index 2 lifts the 6
  // cards above and including it, and from index 1 lifts 7.
  for (int v = 13; v >= 6; --v) run.push_back(Id(v, v % 2 ? kS : kH));
  Put(t.stacks[4], run);
  // The maximum of -2 selects the power move, whose limit depends on the empty stacks; the suit
  // word of -4 switches the run test off, so only the count decides.
  Rule(4)[kRuleTakeMax] = -2;
  Rule(4)[kRuleTakeSuit] = -4;
  EXPECT_EQ(t.CanTakeCards(4, 2), 1);  // 6 cards: (2 + 1) x 2
  EXPECT_EQ(t.CanTakeCards(4, 1), 0);  // 7 cards
  Put(t.stacks[0], {Id(2, kC)});
  Put(t.stacks[1], {Id(3, kC)});
  Put(t.stacks[2], {Id(4, kC)});
  // With both cells and the column filled the limit falls to (0 + 1) x 1, a single card.
  EXPECT_EQ(t.CanTakeCards(4, 7), 1);  // one card
  EXPECT_EQ(t.CanTakeCards(4, 6), 0);
}

TEST_F(CardforgeRulesTest, TakingRunsBySuitAndValue) {
  Stacks(1);
  // Three words of the rule, the cards from the bottom up, and the answer for taking all of them.
  // Suit words of -1, -2 and -3 ask for opposite colours, the same colour and the same suit;
  // relation 0 runs upwards, 1 downwards, and 2 allows both.
  struct Case {
    int32_t takeSuit, cardValue, relation;
    std::vector<int> cards;
    int expected;
  };
  const Case cases[] = {
      {-1, 1, 1, {Id(9, kH), Id(8, kS), Id(7, kD)}, 1},   // opposite colours, down by one
      {-1, 1, 1, {Id(9, kH), Id(8, kD)}, 0},              // two reds
      {-1, 1, 1, {Id(9, kH), Id(7, kS)}, 0},              // a gap in the values
      {-3, 1, 0, {Id(4, kC), Id(5, kC), Id(6, kC)}, 1},   // same suit, up
      {-3, 1, 0, {Id(4, kC), Id(5, kS)}, 0},
      {-2, -4, 0, {Id(4, kC), Id(12, kS)}, 1},            // same colour, no value test
      {-2, -4, 0, {Id(4, kC), Id(12, kH)}, 0},
      {-4, 1, 0, {Id(4, kC), Id(12, kH), Id(2, kH)}, 1},  // "any": no test at all
      {-5, 1, 0, {Id(4, kC), Id(12, kH)}, 1},             // "take anything"
      {2, 2, 2, {Id(4, kC), Id(6, kH), Id(4, kS)}, 1},    // a suit makes no test; plus or minus two
  };
  for (const Case& c : cases) {
    Rule(0)[kRuleTakeSuit] = c.takeSuit;
    Rule(0)[kRuleCardValue] = c.cardValue;
    Rule(0)[kRuleValueRelation] = c.relation;
    Put(t.stacks[0], c.cards);
    // Index 0 asks for the whole stack, so each neighbouring pair has to pass. In the last case 4,
    // 6, 4 goes up by two and then down by two.
    EXPECT_EQ(t.CanTakeCards(0, 0), c.expected) << c.takeSuit << " " << c.cardValue << " " << c.cards.size();
  }
}

TEST_F(CardforgeRulesTest, TakeCountBounds) {
  Stacks(1);
  Put(t.stacks[0], {Id(2, kC), Id(3, kC), Id(4, kC), Id(5, kC)});
  Rule(0)[kRuleTakeSuit] = -4;
  Rule(0)[kRuleTakeMax] = 2;
  Rule(0)[kRuleTakeMin] = 2;
  // Index 1 of four cards lifts 3, above the maximum of 2; index 2 lifts exactly 2; index 3 lifts
  // 1, below the minimum.
  EXPECT_EQ(t.CanTakeCards(0, 1), 0);
  EXPECT_EQ(t.CanTakeCards(0, 2), 1);
  EXPECT_EQ(t.CanTakeCards(0, 3), 0);
}

TEST_F(CardforgeRulesTest, NextValuesWrapOnlyWithBoth) {
  Rule(0)[kRuleCardValue] = 1;
  int32_t up = 0, down = 0;
  // Mode 2 joins the ace to both ends: up from it comes the 2, down the king, and below the 2 lies
  // the ace, given as 14.
  Rule(0)[kRuleAceWith] = 2;
  EXPECT_EQ(t.NextValues(0, 14, &up, &down), 0);
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 13);
  t.NextValues(0, 2, &up, &down);
  EXPECT_EQ(down, 14);
  Rule(0)[kRuleAceWith] = 0;
  t.NextValues(0, 14, &up, &down);
  // In mode 0 the step is plain addition, 14 + 1. No card has the value 15, so nothing follows the
  // ace.
  EXPECT_EQ(up, 15);
}

TEST_F(CardforgeRulesTest, DropsUnderTheAceModes) {
  Stacks(3);
  // Top and moving are card ids here, not values. With a step of one upwards, mode 2 allows both
  // king to ace and ace to 2, mode 1 only ace to 2, and mode 0 only king to ace.
  struct Case {
    int aceWith, top, moving, expected;
  };
  const Case cases[] = {
      {2, Id(14, kC), Id(2, kC), 1},  {2, Id(13, kC), Id(14, kC), 1}, {1, Id(14, kC), Id(2, kC), 1},
      {1, Id(13, kC), Id(14, kC), 0}, {0, Id(13, kC), Id(14, kC), 1}, {0, Id(14, kC), Id(2, kC), 0},
  };
  for (const Case& c : cases) {
    Rule(1)[kRuleCardValue] = 1;
    Rule(1)[kRuleValueRelation] = 0;
    Rule(1)[kRuleAceWith] = c.aceWith;
    Put(t.stacks[1], {c.top});
    EXPECT_EQ(t.CanPlayOnStack(Moving({c.moving}, 0), 1), c.expected) << c.aceWith << " " << c.top;
  }
}

TEST_F(CardforgeRulesTest, ValueRelationsAndEquals) {
  Stacks(2);
  struct Case {
    int cardValue, relation, top, moving, expected;
  };
  // Relation 3 asks for a sum: 7 + 6 is 13, while 7 + 5 is 12. With relation 2 a step of 2 lets
  // both 11 and 7 onto a 9 but not 8. The word -1 wants an equal value, -2 takes the 10 but not
  // the 8, -3 refuses, and both the word -4 and relation 4 drop the value test.
  const Case cases[] = {
      {13, 3, 7, 6, 1}, {13, 3, 7, 5, 0},  {1, 1, 9, 8, 1},  {1, 1, 9, 10, 0}, {2, 2, 9, 11, 1},
      {2, 2, 9, 7, 1},  {2, 2, 9, 8, 0},   {-1, 0, 9, 9, 1}, {-1, 0, 9, 10, 0}, {-2, 0, 9, 10, 1},
      {-2, 0, 9, 8, 0}, {-3, 0, 9, 8, 0},  {-4, 0, 9, 3, 1}, {1, 4, 9, 3, 1},
  };
  for (const Case& c : cases) {
    Rule(1)[kRuleCardValue] = c.cardValue;
    Rule(1)[kRuleValueRelation] = c.relation;
    Put(t.stacks[1], {Id(c.top, kH)});
    EXPECT_EQ(t.CanPlayOnStack(Moving({Id(c.moving, kS)}, 0), 1), c.expected)
        << c.cardValue << "/" << c.relation << " " << c.moving << " on " << c.top;
  }
}

TEST_F(CardforgeRulesTest, EmptyStacksTakeTheirStartingValue) {
  Stacks(2);
  struct Case {
    int startValue, aceWith, moving, expected;
  };
  // A starting value of 1 means the ace, though the card itself counts 14, and 0 leaves the first
  // card free. Other values have to match exactly: 13 takes a king and no queen.
  const Case cases[] = {
      {13, 0, 13, 1}, {13, 0, 12, 0}, {1, 0, 14, 1}, {1, 1, 14, 1}, {1, 0, 2, 0}, {0, 0, 7, 1}, {5, 0, 5, 1},
      {5, 0, 6, 0},
  };
  for (const Case& c : cases) {
    Rule(1)[kRuleStartValue] = c.startValue;
    Rule(1)[kRuleAceWith] = c.aceWith;
    Rule(1)[kRuleCardValue] = 1;
    t.stacks[1].count = 0;
    EXPECT_EQ(t.CanPlayOnStack(Moving({Id(c.moving, kD)}, 0), 1), c.expected) << c.startValue << " " << c.moving;
  }
  // A card value of -3 closes the stack even while it is empty and its starting value would let
  // any card in.
  Rule(1)[kRuleCardValue] = -3;
  Rule(1)[kRuleStartValue] = 0;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(7, kD)}, 0), 1), 0);
}

TEST_F(CardforgeRulesTest, SuitTestsAndOrMode) {
  Stacks(2);
  struct Case {
    int suitRule, op, moving, expected;
  };
  // An 8 is the value that fits, since the top card is a 7 and the rule asks for one more.
  const int right = 8, wrong = 3;
  (void)wrong;
  // On the seven of hearts, suit rule 0 wants the same suit, 1 the same colour and 2 the other
  // colour. With operator 1 one passed test is enough: the 3 of hearts gets in by its suit and the
  // 8 of diamonds by its value, while the 3 of diamonds fails both.
  const Case cases[] = {
      {0, 0, Id(right, kH), 1},  {0, 0, Id(right, kD), 0}, {0, 0, Id(3, kH), 0},
      {0, 1, Id(3, kH), 1},      {0, 1, Id(right, kD), 1}, {0, 1, Id(3, kD), 0},
      {1, 0, Id(right, kD), 1},  {1, 0, Id(right, kS), 0}, {2, 0, Id(right, kS), 1},
      {2, 0, Id(right, kD), 0},  {3, 0, Id(right, kC), 1}, {4, 0, Id(right, kC), 1},
  };
  for (const Case& c : cases) {
    Rule(1)[kRuleCardValue] = 1;
    Rule(1)[kRuleValueRelation] = 0;
    Rule(1)[kRuleSuit] = c.suitRule;
    Rule(1)[kRuleOperator] = c.op;
    Put(t.stacks[1], {Id(7, kH)});
    EXPECT_EQ(t.CanPlayOnStack(Moving({c.moving}, 0), 1), c.expected) << c.suitRule << " " << c.op << " " << c.moving;
  }
}

TEST_F(CardforgeRulesTest, CountsFaceDownTopsAndFullness) {
  Stacks(2);
  Put(t.stacks[1], {Id(9, kH)});
  // With the least and the most both 2, the stack takes exactly two cards at a time, whatever is
  // already on it.
  Rule(1)[kRuleAcceptMax] = 2;
  Rule(1)[kRuleAcceptMin] = 2;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC)}, 0), 1), 0);
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC), Id(3, kC)}, 0), 1), 1);
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC), Id(3, kC), Id(4, kC)}, 0), 1), 0);
  Rule(1)[kRuleAcceptMax] = -1;
  // The face flag belongs to the card's place in the shoe, not to its place in the stack, so it is
  // reached through the deal index.
  t.shoeFaceUp[t.stacks[1].dealIndex[0]] = 0;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC)}, 0), 1), 0);
  t.shoeFaceUp[t.stacks[1].dealIndex[0]] = 1;
  t.stacks[1].attributes[kAttrMaxCards] = 1;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC)}, 0), 1), 0);
}

TEST_F(CardforgeRulesTest, GrabAllJudgesByTheTopOfTheRun) {
  Stacks(2);
  Put(t.stacks[1], {Id(9, kH)});
  Rule(1)[kRuleCardValue] = 1;
  Rule(1)[kRuleValueRelation] = 1;
  // Normally the lowest moving card decides: the 8 fits under the 9 and the 2 above it is not
  // looked at. With "grab all" the last card decides, so the same run fails and the reversed one
  // passes.
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(8, kC), Id(2, kC)}, 0), 1), 1);
  t.stacks[1].attributes[kAttrGrabAll] = 1;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(8, kC), Id(2, kC)}, 0), 1), 0);
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC), Id(8, kC)}, 0), 1), 1);
}

TEST_F(CardforgeRulesTest, ADropOnItsOwnStackIsAlwaysTaken) {
  Stacks(2);
  Put(t.stacks[1], {Id(9, kH)});
  // The value -3 refuses cards from elsewhere, so the first drop can only pass because its source
  // is the stack itself.
  Rule(1)[kRuleCardValue] = -3;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC)}, 1), 1), 1);
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(2, kC)}, 0), 1), 0);
}

TEST_F(CardforgeRulesTest, PlayOffRedirectsToAnotherStack) {
  Stacks(7);
  Put(t.stacks[3], {Id(9, kH)});
  Put(t.stacks[5], {Id(2, kS)});
  // Direction 0 counts to the left, so an amount of 2 on stack 5 leads to stack 3.
  Rule(5)[kRulePlayOffStack] = 2;
  Rule(5)[kRulePlayOffDirection] = 0;
  Rule(3)[kRuleCardValue] = 1;
  Rule(3)[kRuleValueRelation] = 0;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(10, kC)}, 0), 5), 1);  // judged by stack 3's rule and top
  // The check also leaves the stack that really gets the cards in this field, since its result
  // only says whether the drop is allowed.
  EXPECT_EQ(t.playOffTarget, 3);
  // The 3 of spades would follow the 2 on stack 5 itself; it is refused because the 9 on stack 3
  // is what counts.
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(3, kS)}, 0), 5), 0);
  // Two to the left of stack 1 lies outside the table.
  Rule(1)[kRulePlayOffStack] = 2;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(10, kC)}, 0), 1), 0);
  // A redirect past the game's stacks is refused too.
  Rule(6)[kRulePlayOffStack] = 200;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(10, kC)}, 0), 6), 0);
  // A redirect onto the source is refused.
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(10, kC)}, 3), 5), 0);
  // A full play-off stack takes nothing.
  t.stacks[5].attributes[kAttrMaxCards] = 1;
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(10, kC)}, 0), 5), 0);
}

TEST_F(CardforgeRulesTest, PlayOnDirectionsAndStackIds) {
  Stacks(8);
  struct Case {
    int direction, a1, a2, source, expected;
  };
  // Stack 4 is the target and stays empty. Direction 1 takes from the right, 4 + 1 = 5, direction
  // 2 from the left, 4 - 1 = 3, and 3 from both sides. Either amount may match, as in the third
  // case, where the second one gives 5. Direction 4 compares the first amount with the source's
  // stack id instead of its place.
  const Case cases[] = {
      {1, 1, 0, 5, 1}, {1, 1, 0, 3, 0}, {1, 2, 1, 5, 1}, {2, 1, 0, 3, 1}, {2, 1, 0, 5, 0},
      {3, 1, 0, 5, 1}, {3, 1, 0, 3, 1}, {3, 1, 0, 6, 0}, {4, 42, 0, 6, 1}, {4, 41, 0, 6, 0},
  };
  t.stacks[6].attributes[kAttrStackId] = 42;
  for (const Case& c : cases) {
    Rule(4)[kRulePlayOnDirection] = c.direction;
    Rule(4)[kRulePlayOnAmount1] = c.a1;
    Rule(4)[kRulePlayOnAmount2] = c.a2;
    EXPECT_EQ(t.CanPlayOnStack(Moving({Id(5, kC)}, c.source), 4), c.expected)
        << c.direction << " " << c.a1 << " from " << c.source;
  }
}

TEST_F(CardforgeRulesTest, IncrementLadderAndDiscardTops) {
  Stacks(2);
  Rule(1)[kRuleCardIncrement] = 3;
  Rule(1)[kRuleStartIncrement] = 2;
  Put(t.stacks[1], {Id(8, kH)});  // 2, 5, 8, ...
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(4, kC)}, 0), 1), 1);
  // A 7 lies between the 5 and the 8 of that row, and the same 4 is now refused.
  Put(t.stacks[1], {Id(7, kH)});
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(4, kC)}, 0), 1), 0);
  // A discard stack's top counts 0 for the value test.
  Rule(1)[kRuleCardIncrement] = 0;
  Rule(1)[kRuleCardValue] = 5;
  Rule(1)[kRuleValueRelation] = 3;
  t.stacks[1].type = kStackDiscard;
  // The top is still the 7, but it counts 0, so the sum is 0 + 5 = 5. Counted as 7 it would be 12
  // and the card would be refused.
  EXPECT_EQ(t.CanPlayOnStack(Moving({Id(5, kC)}, 0), 1), 1);
}

TEST_F(CardforgeRulesTest, FirstEmptyStackAndClosingTheGap) {
  Stacks(3);
  Put(t.stacks[2], {Id(2, kC), Id(3, kC), Id(4, kC), Id(5, kC), Id(6, kC)});
  // Stacks 0 and 1 are both empty and the answer is 1, the one directly before a stack with cards.
  // Closing that gap moves the five cards over from stack 2, and then stack 0 is the gap.
  EXPECT_EQ(t.FirstEmptyStack(), 1);
  EXPECT_EQ(t.CloseStackGap(1), 0);
  EXPECT_EQ(t.stacks[1].count, 5);
  EXPECT_EQ(t.stacks[2].count, 0);
  EXPECT_EQ(t.FirstEmptyStack(), 0);
  SetUp();
  Stacks(2);
  Put(t.stacks[0], {Id(2, kC), Id(3, kC), Id(4, kC), Id(5, kC), Id(6, kC), Id(7, kC), Id(8, kC)});
  // Stack 1 is empty, but no filled stack follows it, so there is no gap to close.
  EXPECT_EQ(t.FirstEmptyStack(), -1);
  // A gap followed by a stack of another type stays.
  SetUp();
  Stacks(3);
  t.stacks[1].type = kStackFoundation;
  Put(t.stacks[1], {Id(2, kC)});
  EXPECT_EQ(t.FirstEmptyStack(), 0);
  t.CloseStackGap(0);
  EXPECT_EQ(t.stacks[0].count, 0);
  EXPECT_EQ(t.stacks[1].count, 1);
}

TEST_F(CardforgeRulesTest, WordsAtTheirExtremesDecideWithoutOverflow) {
  Stacks(3);
  Put(t.stacks[1], {Id(9, kH)});
  Put(t.stacks[2], {Id(9, kH), Id(8, kS)});
  const int32_t big = INT32_MAX, small = INT32_MIN;
  // Only an answer of 0 or 1 is asked for, since the point is the arithmetic: adding to the
  // largest int or subtracting from the smallest overflows, which is undefined in C++.
  for (int32_t w : {big, small}) {
    for (int word : {kRuleCardValue, kRuleCardIncrement, kRulePlayOnAmount1, kRulePlayOnAmount2}) {
      // Clears the extreme word of the pass before, so that each pass tests one word together with
      // the starting increment.
      SetUp();
      Stacks(3);
      Put(t.stacks[1], {Id(9, kH)});
      Put(t.stacks[2], {Id(9, kH), Id(8, kS)});
      Rule(1)[word] = w;
      Rule(2)[word] = w;
      // Direction 3 looks to both sides of the stack, so an extreme amount counts to the left and
      // to the right. For the other words no direction is set, so the drop is not bound to a
      // source.
      Rule(1)[kRulePlayOnDirection] = word == kRulePlayOnAmount1 || word == kRulePlayOnAmount2 ? 3 : 0;
      Rule(1)[kRuleStartIncrement] = w;
      // A suit in this word makes no suit test but keeps the value test, which -4 would skip, so
      // the extreme card value is really used on the pair 9 and 8.
      Rule(2)[kRuleTakeSuit] = 0;
      const int play = t.CanPlayOnStack(Moving({Id(10, kC)}, 0), 1);
      EXPECT_TRUE(play == 0 || play == 1);
      const int take = t.CanTakeCards(2, 0);
      EXPECT_TRUE(take == 0 || take == 1);
    }
  }
  // The power move with every other stack an empty column.
  SetUp();
  Stacks(160);
  Put(t.stacks[0], {Id(9, kH), Id(8, kS)});
  Rule(0)[kRuleTakeMax] = -2;
  Rule(0)[kRuleTakeSuit] = -4;
  // The other 159 stacks are empty columns, which push the limit far beyond the two cards asked
  // for. An overflowing limit could turn negative or zero and refuse the move.
  EXPECT_EQ(t.CanTakeCards(0, 0), 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
