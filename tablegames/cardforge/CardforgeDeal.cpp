// Starting a Cardforge game from the loaded definition, the animated deal
// from the deck and the gathering of cards into one stack.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Input.h"
#include "tablegames/CardTable.h"

// Sets up the stacks from the definition and moves cards between them one flight at a time.
// StartCardforgeGame builds the live stacks and either deals their cards at once or piles the shoe
// into the deck stack for AnimateDealToCounts. That method and AnimateCollectCards advance one
// step per call and return 1 until their work is done, then 0. Both carry a single card in the
// stack from Moving() and share dealCursor, slideStepX and slideStepY, so one must finish before
// the other begins.
float gDealSlideFrames = 8.0f;
float gCollectSlideFrames = 7.0f;

namespace {

// Stack places beyond this are held to it.
constexpr int32_t kMaxStackPlace = 100000;

// Left clicks make the flights faster, right clicks slower (1..11 frames).
void SpeedKeys(float* frames) {
  // Closing the click gate makes one press count for one step, however long the button is held.
  if (gMouseButtons[0] && gClickReady) {
    *frames = std::max(1.0f, *frames - 1);
    gClickReady = 0;
  }
  // The cut to 10 comes before the step, so 11 is the ceiling: 11 drops to 10 and rises to 11
  // again.
  if (gMouseButtons[1] && gClickReady) {
    if (*frames > 10) *frames = 10;
    *frames += 1;
    gClickReady = 0;
  }
}

// A rule may write the ace as 1, while the cards carry it as 14.
int32_t RuleValueToCard(int32_t v) { return v == 1 ? 14 : v; }

}  // namespace

void CardTable::ReleaseCardforgeStacks() {
  for (CardforgeStack& s : stacks) s.depthSprite.Stop();
}

// Leaves the stack empty. The record's numCards is not copied, because the deal reads it from the
// definition as its goal.
void CardTable::BuildStackFromRecord(int32_t i) {
  if (i < 0 || i >= kCardforgeStacks) return;
  const CardforgeStackRecord& r = definition.stacks[i];
  CardforgeStack& s = stacks[i];
  // Places far beyond any table are held to a bound the layout's sums keep.
  const int32_t x = std::clamp(r.x, -kMaxStackPlace, kMaxStackPlace), y = std::clamp(r.y, -kMaxStackPlace, kMaxStackPlace);
  s.x = static_cast<float>(x);
  s.y = static_cast<float>(y);
  s.homeX = x;
  s.homeY = y;
  s.recordWord12 = r.reserved12;
  std::memset(s.attributes, 0, sizeof s.attributes);
  std::memset(s.extraAttributes, 0, sizeof s.extraAttributes);
  // Twenty words of each table come over from the record; the words after them stay zero from the
  // clearing above.
  std::memcpy(s.attributes, r.attributes, 20 * sizeof(int32_t));
  std::memcpy(s.extraAttributes, r.extraAttributes, 20 * sizeof(int32_t));
  s.type = r.stackType;
  s.recordWord420 = r.reserved420;
  s.fanDx = std::clamp(r.fanStepX, -kMaxFanStep, kMaxFanStep);
  s.fanDy = std::clamp(r.fanStepY, -kMaxFanStep, kMaxFanStep);
  s.faceUpOnDeal = r.faceUpOnDeal;
  s.collision = r.collision;
  s.faceUpFlags = shoeFaceUp;
  s.depthSprite.Start(0, 0, &cardSprites[kCardBack]);
  s.depthSprite.partner = &cardSprites[kCardBack];
  s.count = 0;
  s.stacked = r.fanStepX == 0 && r.fanStepY == 0 ? 1 : 0;
}

// Mode 1, which the editor uses, takes four decks, deals at once and leaves the rest in the shoe.
// Mode 2 deals at once and piles the rest on the deck stack. In other modes the counts are left to
// AnimateDealToCounts, unless there is no deck stack to deal from.
void CardTable::StartCardforgeGame(int32_t mode) {
  reshufflesDone = 0;
  InitShoe(mode == 1 ? 4 : std::clamp(definition.deckCount, 0, kMaxShoeDecks), 1);
  deckStackIndex = -1;
  const int n = StackCount();
  for (int i = 0; i < n; ++i) {
    BuildStackFromRecord(i);
    if (stacks[i].type == kStackDiscard) discardStackIndex = i;
    // With several deck stacks, the last one becomes the source of the deal.
    if (stacks[i].type == kStackDeck) deckStackIndex = i;
  }
  for (int i = n; i < kCardforgeStacks; ++i) stacks[i].count = 0;
  std::memset(recycleCounts, 0, sizeof recycleCounts);
  const bool atOnce = mode == 1 || mode == 2 || deckStackIndex < 0;
  for (int i = 0; i < n; ++i) {
    CardforgeStack& s = stacks[i];
    const CardforgeStackRecord& r = definition.stacks[i];
    dealtToStack[i] = 0;
    for (auto& row : dealtValueToStack) row[i] = 0;
    const int32_t* w = definition.rules[i].words;
    // The start card goes in first and counts towards numCards: with 3 wanted, two more follow it.
    if (w[kRuleStartCardValue] > 0) {
      DealMatchingFromShoe(&s, 0, RuleValueToCard(w[kRuleStartCardValue]), w[kRuleStartCardSuit]);
    }
    if (!atOnce) continue;
    const int32_t numCards = std::clamp(r.numCards, 0, kStackCards);
    // The face-up cards are the last ones dealt: with 5 cards and 2 face up, k 0 to 2 go down and
    // 3 and 4 up. The 64-bit type keeps the subtraction from overflowing on extreme file values.
    const int64_t faceUp = r.faceUpOnDeal == -1 ? numCards : r.faceUpOnDeal;
    for (int k = 0; k < numCards; ++k) {
      if (s.count >= numCards) break;
      const int32_t down = k < numCards - faceUp && s.type != kStackDeck ? 1 : 0;
      if (!DealMatchingFromShoe(&s, down, -1, -1)) break;
    }
  }
  CardforgeStack& carrier = Moving();
  carrier.count = 0;
  carrier.faceUpFlags = shoeFaceUp;
  carrier.attributes[kAttrDrawStackBox] = 1;
  // The undealt cards stay in the shoe, where the editor's "num cards" arrow draws from.
  if (mode == 1) return;
  CardforgeStack& rest = stacks[deckStackIndex >= 0 ? deckStackIndex : 0];
  while (dealIndex < shoeSize) {
    if (!DealMatchingFromShoe(&rest, 1, -1, -1)) break;
  }
}

int CardTable::AnimateDealToCounts() {
  SpeedKeys(&gDealSlideFrames);
  const int n = StackCount();
  CardforgeStack& carrier = Moving();
  if (deckStackIndex < 0 || deckStackIndex >= n) return 0;
  CardforgeStack& deck = stacks[deckStackIndex];
  const auto wants = [this](int i) {
    return stacks[i].type != kStackDeck && stacks[i].count < std::clamp(definition.stacks[i].numCards, 0, kStackCards);
  };
  // Looks for the next stack short of cards, starting at the cursor. If none is short the cursor
  // just wanders, so wants() is asked again before a card leaves the deck.
  for (int k = 0; k < n; ++k) {
    if (dealCursor < 0 || dealCursor >= n) dealCursor = 0;
    if (stacks[dealCursor].type == kStackDeck) dealCursor = (dealCursor + 1) % n;
    if (!wants(dealCursor)) dealCursor = (dealCursor + 1) % n;
  }
  if (dealCursor < 0 || dealCursor >= n) dealCursor = 0;
  if (carrier.count == 0 && wants(dealCursor) && deck.count > 0) {
    CardforgeStack& target = stacks[dealCursor];
    if (target.attributes[kAttrDuplicates] == 1) {
      // Turn the deck until a value new to the stack comes up, once round
      // at most: then the top card is dealt as it is.
      for (int turns = 0; turns < deck.count; ++turns) {
        const int32_t v = CardValueOf(deck.cardIds[deck.count - 1]);
        if (dealtValueToStack[v][dealCursor] <= 0) break;
        deck.BringToFront(deck.count - 1);
      }
      ++dealtValueToStack[CardValueOf(deck.cardIds[deck.count - 1])][dealCursor];
    }
    carrier.x = deck.x;
    carrier.y = deck.y;
    const int32_t numCards = std::clamp(definition.stacks[dealCursor].numCards, 0, kStackCards);
    // Cards leave the deck as they lie until the face-up share begins: with 5 wanted and 2 face
    // up, those landing on counts 3 and 4 are turned.
    const int64_t faceUp = target.faceUpOnDeal < 0 ? numCards : target.faceUpOnDeal;
    const int32_t faceMode = target.count >= numCards - faceUp ? kFaceUp : kFaceKeep;
    deck.MoveCardRange(&carrier, deck.count - 1, faceMode);
    // Laid out (not drawn) where it starts: its hit test on the way sees
    // this card, not where the last card's flight ended.
    LayoutStack(&carrier, -1, 1, 0, 0);
    carrier.source = deckStackIndex;
    dealTarget = dealCursor;
    const float s = std::max(gDealSlideFrames, 1.0f);
    const int dx = std::max(1, std::abs(static_cast<int>(deck.x - target.x)));
    const int dy = std::max(1, std::abs(static_cast<int>(deck.y - target.y)));
    // A distance of 240 over 8 frames gives steps of 30. The slide raises a step below 1 to 1, so
    // a short flight still arrives.
    slideStepX = dx / s;
    slideStepY = dy / s;
    dealCursor = (dealCursor + 1) % n;
  }
  DrawStackOutlines();
  for (int i = 0; i < n; ++i) LayoutStack(&stacks[i], -1, 0, 0, 0);
  bool done = carrier.count == 0;
  for (int i = 0; i < n && done; ++i) done = !wants(i);
  // An empty deck ends the deal too.
  if (carrier.count == 0 && (done || deck.count == 0)) return 0;
  if (carrier.count > 0 && dealTarget >= 0 && dealTarget < n) {
    CardforgeStack& target = stacks[dealTarget];
    if (carrier.SlideToward(target, 0, 0, std::max(slideStepX, 1.0f), std::max(slideStepY, 1.0f))) {
      LayoutStack(&carrier, -1, 0, 0, 0);
      return 1;
    }
    // A start value of 14 is settled by the first card to land on such a stack: a 7 sets 7 for
    // every stack still holding 14. An ace is stored as 1, or the next card would match 14 and
    // replace it.
    if (definition.rules[dealTarget].words[kRuleStartValue] == 14) {
      int32_t v = CardValueOf(carrier.cardIds[carrier.count - 1]);
      if (v == 14) v = 1;
      for (int i = 0; i < n; ++i) {
        if (definition.rules[i].words[kRuleStartValue] == 14) definition.rules[i].words[kRuleStartValue] = v;
      }
    }
    carrier.MoveCardRange(&target, 0, kFaceKeep);
  }
  return 1;
}

// Gathers cards into the target from the top of the other stacks. A value of 0 takes any stack;
// otherwise the bottom card must have that value, and since it leaves last, a chosen stack is
// emptied completely.
int CardTable::AnimateCollectCards(int32_t target, int32_t value, int32_t skipFoundations) {
  SpeedKeys(&gCollectSlideFrames);
  const int n = StackCount();
  CardforgeStack& carrier = Moving();
  if (target < 0 || target >= n) return 0;
  const auto qualifies = [&](int i) {
    const CardforgeStack& s = stacks[i];
    if (i == target || s.count <= 0) return false;
    if (skipFoundations == 1 && s.type == kStackFoundation) return false;
    return value == 0 || CardValueOf(s.cardIds[0]) == value;
  };
  for (int k = 0; k < n; ++k) {
    if (dealCursor < 0 || dealCursor >= n) dealCursor = 0;
    if (!qualifies(dealCursor)) dealCursor = (dealCursor + 1) % n;
  }
  if (dealCursor < 0 || dealCursor >= n) dealCursor = 0;
  if (carrier.count == 0 && qualifies(dealCursor)) {
    CardforgeStack& from = stacks[dealCursor];
    carrier.x = from.x;
    carrier.y = from.y;
    carrier.drawX = static_cast<int>(from.x);
    carrier.drawY = static_cast<int>(from.y);
    from.MoveCardRange(&carrier, from.count - 1, kFaceKeep);
    LayoutStack(&carrier, -1, 1, 0, 0);  // where it starts, as in the deal
    carrier.source = dealCursor;
    const float s = std::max(gCollectSlideFrames, 1.0f);
    const int dx = std::max(1, std::abs(static_cast<int>(from.x - stacks[target].x)));
    const int dy = std::max(1, std::abs(static_cast<int>(from.y - stacks[target].y)));
    slideStepX = dx / s;
    slideStepY = dy / s;
    dealCursor = (dealCursor + 1) % n;
  }
  DrawStackOutlines();
  for (int i = 0; i < n; ++i) LayoutStack(&stacks[i], -1, 0, 0, 0);
  bool any = false;
  for (int i = 0; i < n && !any; ++i) any = qualifies(i);
  // The last card may still be in flight when no stack qualifies, so an empty carrier is needed
  // too.
  if (!any && carrier.count == 0) return 0;
  if (carrier.count > 0) {
    if (carrier.SlideToward(stacks[target], 0, 0, std::max(slideStepX, 1.0f), std::max(slideStepY, 1.0f))) {
      LayoutStack(&carrier, -1, 0, 0, 0);
      return 1;
    }
    carrier.MoveCardRange(&stacks[target], 0, kFaceKeep);
  }
  return 1;
}
