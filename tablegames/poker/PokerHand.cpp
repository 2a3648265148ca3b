// The five-card evaluator of Plexorn poker.
#include <algorithm>

#include "tablegames/Card.h"
#include "tablegames/piles/Pile.h"

namespace {

// How many of sorted values v[k..4] equal v[k].
int Run(const int32_t* v, int k) {
  // Counting starts at k, so in 5 5 5 9 9 index 0 gives 3 but index 1 gives 2.
  int n = 0;
  for (int j = k; j < 5; ++j) n += v[j] == v[k] ? 1 : 0;
  return n;
}

// The first of v[0..last] that occurs exactly `times` in its suffix and is
// not `other`; -1 when none.
int32_t Find(const int32_t* v, int last, int times, int32_t other) {
  for (int k = 0; k <= last; ++k) {
    if (Run(v, k) == times && v[k] != other) return v[k];
  }
  return -1;
}

}  // namespace

// Returns 1 for the best hand to 8 for two pair, or -1 for anything less, including a single pair
// and a pile under five cards. Marks are cleared first, so a failed rating leaves none.
int Pile::EvaluatePokerHand() {
  for (int32_t& m : handMarks) m = 0;
  if (count < 5) return -1;
  int32_t v[5], suit[5];
  for (int i = 0; i < 5; ++i) {
    v[i] = CardValueOf(cardIds[i]);
    suit[i] = CardSuitOf(cardIds[i]);
  }
  int32_t w[5];
  // Only the copy is sorted; v stays in card order so the marks match the slots.
  std::copy(v, v + 5, w);
  std::sort(w, w + 5);
  bool flush = true, straight = true;
  for (int k = 0; k < 4; ++k) {
    flush = flush && suit[k + 1] == suit[0];
    // Needs five rising values, so 2 3 4 5 14 is no straight.
    straight = straight && w[k + 1] == w[k] + 1;
  }
  const bool royal = flush && w[0] == 10 && w[1] == 11 && w[2] == 12 && w[3] == 13 && w[4] == 14;
  const int32_t quad = Find(w, 1, 4, -1);
  const int32_t trip = Find(w, 2, 3, -1);
  const bool fullHouse = trip >= 0 && Find(w, 3, 2, trip) >= 0;
  const int32_t p1 = Find(w, 3, 2, -1);
  const int32_t p2 = p1 >= 0 ? Find(w, 3, 2, p1) : -1;
  int rating = -1;
  // The order matters: four equal cards also yield a trip and a pair from their suffixes, so the
  // stronger hands must be tested first.
  if (royal) rating = 1;
  else if (flush && straight) rating = 2;
  else if (quad >= 0) rating = 3;
  else if (fullHouse) rating = 4;
  else if (flush) rating = 5;
  else if (straight) rating = 6;
  else if (trip >= 0) rating = 7;
  else if (p1 >= 0 && p2 >= 0) rating = 8;
  for (int i = 0; i < 5; ++i) {
    bool mark = false;
    switch (rating) {
      case 1: case 2: case 4: case 5: case 6: mark = true; break;
      case 3: mark = v[i] == quad; break;
      case 7: mark = v[i] == trip; break;
      case 8: mark = v[i] == p1 || v[i] == p2; break;
      default: break;
    }
    handMarks[i] = mark ? 1 : 0;
  }
  return rating;
}
