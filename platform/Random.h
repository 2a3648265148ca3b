#pragma once
// The one random generator of both programs: a 15-bit linear congruential
// generator (state x 214013 + 2531011, result bits 16..30), so that every seed
// gives the same sequence on every machine.
#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int kRandMax = 32767;

void SeedRandom(uint32_t seed);
// The shared generator's state: SeedRandom(RandomSeedNow()) takes the
// sequence up again where it stands.
uint32_t RandomSeedNow();
int Random();  // 0..kRandMax
// The next n numbers of the shared sequence, in order, into out: what n
// calls of Random() would give.
void RandomFill(int* out, size_t n);

// A generator with its own state, for code that must not disturb the shared one.
struct RandomState {
  uint32_t state = 1;
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

}  // namespace plat
