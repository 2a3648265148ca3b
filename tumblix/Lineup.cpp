// The lineup of coming shapes: a queue of two halves in the game-type
// settings, generated from one preset slot per position, with weighted
// random picks, shuffled bags of fixed shapes and special values.
#include <algorithm>
#include <cstring>

#include "platform/Random.h"
#include "tumblix/Arena.h"

uint8_t gLineupFirst = 1;
int32_t gRefillCounter = 0;
int32_t gLineupLastSize = 0;
uint8_t gTargetAbove = 1;
bool gLineupSizeTaken = false;

namespace {

constexpr int kMaxHalf = 100;  // the queue holds two halves in 200 words

// The half length N, bounded to what the queue can hold.
int HalfLength(const GameTypeSettings& s) { return std::clamp(s.lineupSize, 1, kMaxHalf); }

}  // namespace

void ShuffleInts(int32_t* a, int n) {
  for (int i = n - 1; i >= 1; --i) {
    const int j = plat::Random() % (i + 1);
    std::swap(a[i], a[j]);
  }
}

int Arena::NextShape() {
  GameTypeSettings& s = *settings;
  const int n = HalfLength(s);
  if (!gLineupSizeTaken) {
    gLineupSizeTaken = true;
    gLineupLastSize = n;
  }
  if (n != gLineupLastSize) {
    RefillLineup(1);
    s.lineupIndex = 0;
    gLineupLastSize = n;
  }
  // An index outside the current half (a value read from a record may be
  // anything) takes a refill, as a used-up half does.
  if (s.lineupIndex >= n || s.lineupIndex < 0) {
    RefillLineup(0);
    s.lineupIndex = 0;
  }
  currentShape = s.lineupQueue[s.lineupIndex];
  ++s.lineupIndex;
  return 0;
}

int Arena::RefillLineup(int forced) {
  GameTypeSettings& s = *settings;
  const int n = HalfLength(s);
  if (forced) {
    gLineupFirst = 1;
    s.lineupIndex = 200;
  }
  ++gRefillCounter;
  if (gRefillCounter < s.refillPeriod && !forced) return 0;
  gRefillCounter = 0;
  if (s.lineupIndex >= n || s.lineupIndex < 0) {
    if (gLineupFirst) {
      GenerateLineupHalf(s.lineupQueue, n);
      GenerateLineupHalf(s.lineupQueue + n, n);
      gLineupFirst = 0;
    } else {
      std::memmove(s.lineupQueue, s.lineupQueue + n, sizeof(int32_t) * n);
      GenerateLineupHalf(s.lineupQueue + n, n);
    }
    s.lineupIndex = 0;
  }
  return 1;
}

void Arena::GenerateLineupHalf(int32_t* destination, int n) {
  GameTypeSettings& s = *settings;
  n = std::clamp(n, 0, kMaxHalf);
  int32_t fixed[kMaxHalf];
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (s.lineupSlots[i] >= 0 && s.lineupSlots[i] <= 6) fixed[m++] = s.lineupSlots[i];
  ShuffleInts(fixed, m);

  int k = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t v = s.lineupSlots[i];
    if (v == -1) {
      destination[i] = PickWeightedShape();
    } else if (v >= 7) {
      // A special value is copied; one that names no shape (or lies past the
      // record) is drawn at random instead, so the queue only holds shapes.
      const int32_t special = s.ReadWord(345 + v);
      destination[i] = (special >= 0 && special <= 6) ? special : PickWeightedShape();
    } else if (m > 0) {
      destination[i] = fixed[k % m];
      ++k;
    } else {
      // A slot below -1 with no fixed shape in the half has nothing to deal.
      destination[i] = PickWeightedShape();
    }
  }
}

void Arena::FillLineupBag() {
  GameTypeSettings& s = *settings;
  s.lineupSize = std::clamp(7 * s.bagCopies, 1, kMaxHalf);
  for (int i = 0; i < s.lineupSize; ++i) s.lineupSlots[i] = i % 7;
  RefillLineup(1);
}

int Arena::SetShapeWeights(const int32_t* list) {
  static const int32_t kDefaults[7] = {16, 14, 14, 14, 14, 14, 14};
  const int32_t* w = list ? list : kDefaults;
  for (int k = 0; k < 7; ++k) shapeWeights[k].weight = w[k];
  return BuildShapeWeightRanges();
}

int Arena::PickWeightedShape() const {
  int32_t m = shapeWeights[6].hi;
  if (m <= 0) {
    // The last shape has no weight, so its range gives no total: draw over
    // the ranges of the shapes that have one. With no weight at all, shape 0.
    for (const ShapeWeight& sw : shapeWeights) m = std::max(m, sw.hi);
    if (m <= 0) return 0;
  }
  const int32_t r = plat::Random() % m + 1;
  for (int k = 0; k < 7; ++k) {
    const ShapeWeight& sw = shapeWeights[k];
    if (sw.weight > 0 && sw.lo <= r && r < sw.hi) return k;
  }
  return 0;
}

int Arena::PickTargetRow() {
  const int e = errorRow();
  const int p = highRow();
  int t = targetRow();
  const int margin = rows > 28 ? 10 : 0;
  const int span = std::max(rows - e - margin - 3, 1);
  if (t < e + margin || t > rows - 4) t = plat::Random() % span + e + margin;
  if (gTargetAbove) {
    if (t > p) {
      const int lo = t + 1, hi = rows - 4;
      if (lo <= hi) t = lo + plat::Random() % (hi - lo + 1);
      gTargetAbove = 0;
    }
  } else if (t <= p) {
    const int lo = e + margin, hi = t - 1;
    if (lo <= hi) t = lo + plat::Random() % (hi - lo + 1);
    gTargetAbove = 1;
  }
  targetRow() = t;
  return 1;
}
