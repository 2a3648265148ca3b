#pragma once
// The random numbers of the pixel effects: the game's generator (the same
// 15-bit sequence) with a state of its own, so that how many particles a
// frame happens to draw never changes the shapes, the computer's plans or a
// replay that the shared generator decides.
#include <cstdint>

#include "platform/Random.h"

int EffectRandom();  // 0..32767
void SeedEffectRandom(uint32_t seed);

// The effects' generator itself.
plat::RandomState& EffectRandomGenerator();

// For the loops that draw many numbers: takes the effects' sequence over
// while it lives and draws from it inline, the very numbers EffectRandom
// would give in turn, and hands the sequence back where it stands when it
// ends. Nothing calls EffectRandom while one lives.
class EffectDraws {
 public:
  EffectDraws() : shared_(EffectRandomGenerator()), local_(shared_) {}
  ~EffectDraws() { shared_ = local_; }
  EffectDraws(const EffectDraws&) = delete;
  EffectDraws& operator=(const EffectDraws&) = delete;

  int Next() { return local_.Next(); }

 private:
  plat::RandomState& shared_;
  plat::RandomState local_;
};
