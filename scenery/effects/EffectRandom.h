#pragma once
// The random numbers of the pixel effects: the game's generator (the same
// 15-bit sequence) with a state of its own, so that how many particles a
// frame happens to draw never changes the shapes, the computer's plans or a
// replay that the shared generator decides.
#include <cstdint>

int EffectRandom();  // 0..32767
void SeedEffectRandom(uint32_t seed);
