/*
 * Keeps one unlocked state that every draw advances; unseeded it starts at 1, so Random() first
 * gives 41.
 */
#include "Random.h"

namespace plat {

namespace {
RandomState gShared;
}

void SeedRandom(uint32_t seed) { gShared.state = seed; }
uint32_t RandomSeedNow() { return gShared.state; }
int Random() { return gShared.Next(); }

void RandomFill(int* out, size_t n) {
  RandomState r = gShared;
  for (size_t i = 0; i < n; ++i) out[i] = r.Next();
  gShared = r;
}

}  // namespace plat
