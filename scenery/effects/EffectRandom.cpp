/*
 * Keeps one generator state for the effects, which callers draw from, reseed or borrow.
 */
#include "scenery/effects/EffectRandom.h"

namespace {
plat::RandomState gEffectRandom;
}  // namespace

int EffectRandom() { return gEffectRandom.Next(); }

void SeedEffectRandom(uint32_t seed) { gEffectRandom.state = seed; }

plat::RandomState& EffectRandomGenerator() { return gEffectRandom; }
