#pragma once
// A colour that drifts smoothly between two colours: the arena's frame, its
// blend layers and the shapes' particle tints are painted with these.
#include <cstdint>

struct ColorCycle {
  float rgb[3] = {1.0f, 1.0f, 1.0f};  // the colour now, each component 0..1
  float from[3] = {1.0f, 1.0f, 1.0f};
  float to[3] = {1.0f, 1.0f, 1.0f};
  float phase = 0.0f;  // 0..1 across the swing
  float step = 0.0f;   // phase gained per frame unit; 0 holds the colour
};

// Sets a cycle that swings between two colours at `step` per frame unit.
void SetColorCycle(ColorCycle* cycle, const float from[3], const float to[3], float step);
// One frame unit of the cycle (divided by the speed factor); returns 1.
int AnimateColor(ColorCycle* cycle);
// The colour packed by the game's own rule: trunc(r x 31) << 11 |
// (trunc(g x 31) & 63) << 6 | trunc(b x 31), components clamped to 0..1.
uint16_t PackCycleColor(const float rgb[3]);
