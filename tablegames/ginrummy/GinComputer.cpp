// Gin rummy's computer player and scoring: card weights, the discard
// choice, the wish for the offered card, the greedy deadwood count and the
// points of a finished hand.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Random.h"
#include "tablegames/Card.h"
#include "tablegames/CardTable.h"
#include "tablegames/ginrummy/GinRummy.h"

namespace {

// A card's gin value: the ace counts 1; 0 for no card.
int32_t GinValue(int32_t id) {
  const int32_t v = CardValueOf(id);
  return v == kCardAce ? 1 : v;
}

int Count(const CardforgeStack& s) { return std::clamp(s.count, 0, kStackCards); }

bool Real(int32_t id) { return id >= 0 && id < 52; }

// The id must be a real card. The reference points into the table that WeighHand fills, so choices
// made through it are only as current as the last WeighHand call.
float& Weight(CardTable& t, int32_t id) { return t.ginWeights[GinValue(id)][CardSuitOf(id) & 3]; }

// The present cards of suit s in a run through value v: v upward to v + 3
// and v - 1 downward to v - 3, each way up to the first gap.
int RunThrough(const bool (&present)[14][4], int v, int s) {
  // The card itself is counted only in the upward loop. With 5, 6 and 7 present, v = 6 gives 2
  // upward and 1 downward, so 3.
  int n = 0;
  for (int u = v; u <= v + 3 && u <= 13 && present[u][s]; ++u) ++n;
  for (int u = v - 1; u >= v - 3 && u >= 1 && present[u][s]; --u) ++n;
  return n;
}

}  // namespace

// Rebuilds ginWeights from nothing, so adjustments made by CountDeadwood last only until the next
// call.
int CardTable::WeighHand(const CardforgeStack& hand) {
  for (int v = 1; v <= 13; ++v) {
    for (float& w : ginWeights[v]) w = 0;
  }
  int n[14] = {};
  const int cards = Count(hand);
  for (int i = 0; i < cards; ++i) {
    if (Real(hand.cardIds[i])) ++n[GinValue(hand.cardIds[i])];
  }
  static const int kNear[4] = {3, 3, 2, 1};
  for (int i = 0; i < cards; ++i) {
    const int32_t id = hand.cardIds[i];
    if (!Real(id)) continue;
    const int v = GinValue(id), s = CardSuitOf(id) & 3, c = n[v];
    // Each card adds its rank's count to all four suits, so a pair adds 2 twice, 4 in all, even to
    // the suits not held.
    for (float& w : ginWeights[v]) w += static_cast<float>(c);
    // Three or more of a rank already form a set, so these cards give their neighbours no run
    // weight.
    if (c >= 3) continue;
    // A lone 7 adds 3 to its own cell and to the 6 and 8 of its suit, 2 to the 5 and 9, and 1 to
    // the 4 and 10.
    for (int d = 0; d <= 3; ++d) {
      if (v + d <= 13) ginWeights[v + d][s] += static_cast<float>(kNear[d]);
      if (d > 0 && v - d >= 1) ginWeights[v - d][s] += static_cast<float>(kNear[d]);
    }
  }
  return 1;
}

int CardTable::ChooseDiscard(const CardforgeStack& hand) {
  const int cards = Count(hand);
  int candidate = 0;
  int32_t lowest = 0;
  std::vector<int> ties;
  bool first = true;
  for (int i = 0; i < cards; ++i) {
    const int32_t id = hand.cardIds[i];
    const int32_t w = Real(id) ? static_cast<int32_t>(Weight(*this, id)) : 0;
    if (first || w < lowest) {
      first = false;
      lowest = w;
      candidate = i;
      ties.clear();
    } else if (w == lowest) {
      ties.push_back(i);
    }
  }
  if (!ties.empty()) return ties[plat::Random() % static_cast<int>(ties.size())];
  return candidate;
}

// A weight above that of any single held card is enough to want the offer; a mere tie is accepted
// about one time in five.
int CardTable::WantsDiscard(const CardforgeStack& hand, int32_t weight) {
  const int cards = Count(hand);
  bool tie = false;
  for (int i = 0; i < cards; ++i) {
    const int32_t id = hand.cardIds[i];
    const int32_t h = Real(id) ? static_cast<int32_t>(Weight(*this, id)) : 0;
    if (weight > h) return 1;
    if (weight == h) tie = true;
  }
  return tie && plat::Random() % 5 == 0 ? 1 : 0;
}

int CardTable::CountDeadwood(const CardforgeStack& hand, int32_t* deadwood, int32_t* deadCards, int adjust) {
  bool present[14][4] = {};
  const int cards = Count(hand);
  for (int i = 0; i < cards; ++i) {
    const int32_t id = hand.cardIds[i];
    if (Real(id)) present[GinValue(id)][CardSuitOf(id) & 3] = true;
  }
  int32_t wood = 0, dead = 0;
  for (int i = 0; i < cards; ++i) {
    const int32_t id = hand.cardIds[i];
    if (!Real(id)) continue;
    const int v = GinValue(id), s = CardSuitOf(id) & 3;
    // Cards already cleared as part of a set are skipped here.
    if (!present[v][s]) continue;
    int k = 0;
    for (int t = 0; t < 4; ++t) k += present[v][t] ? 1 : 0;
    if (k >= 3) {
      int crossing = -1;
      // Four of a kind can spare one card, so a suit that also runs through this value stays
      // present for its run.
      if (k == 4) {
        for (int t = 0; t < 4; ++t) {
          if (RunThrough(present, v, t) >= 3) crossing = t;
        }
      }
      for (int t = 0; t < 4; ++t) {
        if (t != crossing) present[v][t] = false;
      }
      continue;
    }
    // Run cards stay marked, because their neighbours still need them to reach three.
    if (RunThrough(present, v, s) >= 3) continue;
    ++dead;
    wood += std::min(v, 10);
    // Lowers the weight of a deadwood card, which makes ChooseDiscard likelier to pick it.
    if (adjust == 1) ginWeights[v][s] -= 3;
  }
  if (deadwood) *deadwood = wood;
  if (deadCards) *deadCards = dead;
  return wood < 10 ? 1 : 0;
}

int32_t GinHandPoints(int32_t knocker, int32_t other, bool* knockerScores) {
  const int32_t d = std::abs(knocker - other);
  bool mine = true;
  int32_t points = d;
  // Tested first, so a knocker with 0 scores the bonus even against another 0. Otherwise 4 against
  // 20 gives the knocker 16, while 8 against 5 gives the other player 3 + 25 = 28.
  if (knocker == 0) points = d + 25;
  else if (knocker >= other) {
    mine = false;
    points = d + 25;
  }
  if (knockerScores) *knockerScores = mine;
  return points;
}
