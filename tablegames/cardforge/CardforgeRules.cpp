// The Cardforge rule checks: may a run be taken from a stack, may a run land
// on a stack, and the gaps that emptied stacks leave.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tablegames/CardTable.h"

namespace {

bool Red(int32_t suit) { return suit == kSuitDiamond || suit == kSuitHeart; }

}  // namespace

// The count comes from the definition, so it is clamped here; loops and index checks that use it
// stay inside the stacks array.
int CardTable::StackCount() const { return std::clamp(definition.stackCount, 0, kCardforgeStacks); }

// Gives the values one step above and below v, using stack s's card value as the step. Either
// pointer may be null.
int CardTable::NextValues(int32_t s, int32_t v, int32_t* up, int32_t* down) {
  const int32_t* r = definition.rules[std::clamp(s, 0, kCardforgeStacks - 1)].words;
  // Words read from a file may hold any value: the sums are taken wide.
  int64_t u = static_cast<int64_t>(v) + r[kRuleCardValue], d = static_cast<int64_t>(v) - r[kRuleCardValue];
  // Ace setting 2 closes the values 2..14 into a ring: with a step of 1, an ace (14) goes up to
  // 15, which becomes 2, and a 2 goes down to 1, which becomes 14. One wrap is applied per
  // direction.
  if (r[kRuleAceWith] == 2) {
    if (u > 14) u -= 13;
    if (d < 2) d += 13;
  }
  if (up) *up = static_cast<int32_t>(std::clamp<int64_t>(u, INT32_MIN, INT32_MAX));
  if (down) *down = static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
  return 0;
}

// Judges the run from index k to the top of stack s. Size is tested first, then suits, then the
// value sequence.
int CardTable::CanTakeCards(int32_t s, int32_t k) {
  if (s < 0 || s >= kCardforgeStacks) return 0;
  const CardforgeStack& st = stacks[s];
  const int32_t* r = definition.rules[s].words;
  const int n = std::clamp(st.count, 0, kStackCards);
  if (k < 0 || k >= n) return 0;
  const int m = n - k;
  int64_t max = r[kRuleTakeMax];
  // The limit grows with the empty regular stacks: one that holds a single card adds a place, any
  // other doubles the total. Two free cells and one empty column give 2 * 3 = 6 cards.
  if (max == -2) {
    int freeCells = 0, columns = 0;
    for (int i = 0; i < StackCount(); ++i) {
      const CardforgeStack& e = stacks[i];
      if (e.count != 0 || e.type != kStackRegular) continue;
      if (e.attributes[kAttrMaxCards] == 1) ++freeCells;
      else ++columns;
    }
    // Past 2^9 the bound is beyond any stack's 416 cards.
    max = columns >= 20 ? kStackCards : (int64_t{1} << columns) * (freeCells + 1);
  } else if (max == -1) {
    max = kStackCards;
  }
  const int32_t min = r[kRuleTakeMin] == -1 ? 0 : r[kRuleTakeMin];
  const int32_t takeSuit = r[kRuleTakeSuit];
  // -5 skips the size limits as well, while -4 below still obeys them and skips the suit and
  // sequence tests.
  if (takeSuit == -5) return 1;
  if (m > max || m < min) return 0;
  if (takeSuit == -4) return 1;
  const auto suit = [&](int j) { return CardSuitOf(st.cardIds[j]); };
  // -3 and -2 compare with the run's first card; -1 compares neighbours, so the colours must
  // alternate.
  for (int j = k + 1; j < n; ++j) {
    if (takeSuit == -3 && suit(j) != suit(k)) return 0;
    if (takeSuit == -2 && Red(suit(j)) != Red(suit(k))) return 0;
    if (takeSuit == -1 && Red(suit(j)) == Red(suit(j - 1))) return 0;
  }
  // Negative card values are codes, not steps, so there is no sequence to check.
  if (r[kRuleCardValue] < 0) return 1;
  for (int j = k + 1; j < n; ++j) {
    int32_t p = CardValueOf(st.cardIds[j - 1]), c = CardValueOf(st.cardIds[j]);
    if (r[kRuleAceWith] == 1) {
      if (p == 14) p = 1;
      if (c == 14) c = 1;
    }
    int32_t up = 0, down = 0;
    NextValues(s, p, &up, &down);
    const int32_t rel = r[kRuleValueRelation];
    if (rel == 0 && c != up) return 0;
    if (rel == 1 && c != down) return 0;
    if (rel == 2 && c != up && c != down) return 0;
  }
  return 1;
}

// Tests whether the moving stack m may land on d. Putting it back on its source passes before any
// rule is read.
int CardTable::CanPlayOnStack(const CardforgeStack& m, int32_t d) {
  const int32_t src = m.source;
  if (d == src) return 1;
  if (d < 0 || d >= StackCount()) return 0;
  // Read before d can be redirected, so the operator stays that of the stack pointed at.
  const bool orMode = definition.rules[d].words[kRuleOperator] == 1;
  bool playedOff = false;
  const int32_t playOff = definition.rules[d].words[kRulePlayOffStack];
  if (playOff > 0) {
    const CardforgeStack& first = stacks[d];
    const int32_t full = first.attributes[kAttrMaxCards];
    if (full > 0 && first.count >= full) return 0;
    playedOff = true;
    // The drop is judged against another stack from here on: pointing at stack 7 with an offset of
    // 3 tests stack 4's rules and cards.
    if (definition.rules[d].words[kRulePlayOffDirection] == 0) {
      d = d - playOff;
      playOffTarget = d;
      // A target outside the game's stacks refuses the drop.
      if (d < 0 || d >= StackCount() || d == src) return 0;
    }
  }
  const int32_t* r = definition.rules[d].words;
  const CardforgeStack& D = stacks[d];
  // Which stacks may feed this one.
  if (r[kRulePlayOnDirection] > 0) {
    const int64_t a1 = r[kRulePlayOnAmount1], a2 = r[kRulePlayOnAmount2];
    const int64_t to = d, from = src;
    // Left means the destination has the lower index: from 5 with amount 2 reaches 3. A zero
    // second amount is ignored.
    const bool left = to == from - a1 || (a2 > 0 && to == from - a2);
    const bool right = to == from + a1 || (a2 > 0 && to == from + a2);
    bool ok = false;
    switch (r[kRulePlayOnDirection]) {
      case 1: ok = left; break;
      case 2: ok = right; break;
      case 3: ok = left || right; break;
      case 4: {
        const int32_t id = src >= 0 && src < kCardforgeStacks ? stacks[src].attributes[kAttrStackId] : -1;
        ok = id == a1 || id == a2;
        break;
      }
      default: ok = true; break;
    }
    if (!ok) return 0;
  }
  const int mn = std::clamp(m.count, 0, kStackCards);
  if (mn == 0) return 0;
  // With the grab-all attribute the run is judged by its last card, otherwise by its first.
  const int movingCard = D.attributes[kAttrGrabAll] == 1 ? mn - 1 : 0;
  int32_t mv = CardValueOf(m.cardIds[movingCard]);
  const int32_t ms = CardSuitOf(m.cardIds[movingCard]);
  const int dn = std::clamp(D.count, 0, kStackCards);
  int32_t t = dn > 0 ? CardValueOf(D.cardIds[dn - 1]) : 0;
  const int32_t ts = dn > 0 ? CardSuitOf(D.cardIds[dn - 1]) : -1;
  // The ladder of values the destination's top card must stand on; an empty
  // destination has no top card and is judged by its starting value alone.
  const int32_t inc = r[kRuleCardIncrement];
  if (inc > 0 && dn > 0) {
    bool on = false;
    // Start 2 with increment 4 allows 2, 6, 10 and 14. This runs before the ace is lowered, so an
    // ace counts as 14 here.
    for (int64_t k = 0; k < 30 && !on; ++k) on = t == r[kRuleStartIncrement] + k * inc;
    if (!on) return 0;
  }
  if (D.type == kStackDiscard) t = 0;
  // A maximum of -1 switches off the minimum too.
  if (r[kRuleAcceptMax] != -1 && (mn > r[kRuleAcceptMax] || mn < r[kRuleAcceptMin])) return 0;
  if (dn > 0 && !D.FaceUp(dn - 1)) return 0;
  const int32_t full = D.attributes[kAttrMaxCards];
  if (full > 0 && dn >= full && !playedOff) return 0;
  if (r[kRuleAceWith] == 1) {
    if (mv == 14) mv = 1;
    if (t == 14) t = 1;
  }
  // An empty destination is settled here, before the value and suit rules. A start value of 1 also
  // takes an ace still held as 14; zero or less takes any card.
  if (dn == 0) {
    if (r[kRuleCardValue] == -3) return 0;
    const int32_t sv = r[kRuleStartValue];
    if (mv == sv) return 1;
    if (sv == 1) return mv == 14 ? 1 : 0;
    return sv <= 0 ? 1 : 0;
  }
  bool valueOk = true;
  const int32_t cv = r[kRuleCardValue];
  if (cv == -1) {
    valueOk = mv <= t;
  } else if (cv == -2) {
    valueOk = mv >= t;
  } else if (cv == -3) {
    return 0;
  } else if (cv >= 0) {
    int64_t up = static_cast<int64_t>(t) + cv, down = static_cast<int64_t>(t) - cv;
    if (r[kRuleAceWith] == 2) {
      if (up > 14) up -= 13;
      if (down < 2) down += 13;
    }
    switch (r[kRuleValueRelation]) {
      case 0: valueOk = mv == up; break;
      case 1: valueOk = mv == down; break;
      case 2: valueOk = mv == up || mv == down; break;
      // Here the card value is a sum: with 13, a 5 on top takes an 8.
      case 3: valueOk = static_cast<int64_t>(t) + mv == cv; break;
      default: break;
    }
  }
  // In "or" mode a failed value can still be saved by the suit test below, and a failed suit by a
  // good value.
  if (!valueOk && !orMode) return 0;
  bool suitOk = true;
  switch (r[kRuleSuit]) {
    case 0: suitOk = ms == ts; break;
    case 1: suitOk = Red(ms) == Red(ts); break;
    case 2: suitOk = Red(ms) != Red(ts); break;
    default: break;
  }
  if (!suitOk && !(orMode && valueOk)) return 0;
  return 1;
}

// Returns the last empty regular stack before the next stack with cards: counts 3, 0, 0, 5 give
// index 2. Empty stacks at the end are no gap and give -1.
int CardTable::FirstEmptyStack() {
  int candidate = -1;
  for (int i = 0; i < StackCount(); ++i) {
    const CardforgeStack& s = stacks[i];
    if (s.count == 0) {
      if (s.type == kStackRegular) candidate = i;
    } else if (candidate >= 0) {
      return candidate;
    }
  }
  return -1;
}

int CardTable::CloseStackGap(int32_t k) {
  // Works left to right so each stack passes its cards on before taking its right neighbour's. The
  // first neighbour that is not regular ends the shift.
  for (int i = std::max(k, 0); i < StackCount() - 1; ++i) {
    if (stacks[i + 1].type != kStackRegular) break;
    stacks[i + 1].MoveAllCards(&stacks[i], 0, kFaceKeep);
  }
  return 0;
}
