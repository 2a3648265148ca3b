/*
 * Swings a colour between two ends along a cosine and packs it into 16 bits; SetColorCycle starts
 * it at the first colour, and each AnimateColor call moves the phase on.
 */
#include "engine/ColorCycle.h"

#include <cmath>

#include "engine/FrameTiming.h"

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

void SetColorCycle(ColorCycle* cycle, const float from[3], const float to[3], float step) {
  if (!cycle) return;
  for (int i = 0; i < 3; ++i) {
    cycle->from[i] = from[i];
    cycle->to[i] = to[i];
    cycle->rgb[i] = from[i];
  }
  cycle->phase = 0.0f;
  cycle->step = step;
}

int AnimateColor(ColorCycle* cycle) {
  if (!cycle) return 0;
  const float factor = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  cycle->phase += cycle->step / factor;
  // Keeps only the fraction, so a negative step wraps too: -0.1 becomes 0.9.
  cycle->phase -= std::floor(cycle->phase);
  // A smooth back-and-forth: 0 at phase 0, 1 at phase 0.5.
  const float t = 0.5f - 0.5f * std::cos(cycle->phase * 6.2831853f);
  for (int i = 0; i < 3; ++i) cycle->rgb[i] = Clamp01(cycle->from[i] + (cycle->to[i] - cycle->from[i]) * t);
  return 1;
}

uint16_t PackCycleColor(const float rgb[3]) {
  const int r = static_cast<int>(Clamp01(rgb[0]) * 31.0f) & 31;
  // Green is scaled to 31 like the others and shifted by 6, leaving bit 5 clear: white packs to
  // 0xFFDF.
  const int g = static_cast<int>(Clamp01(rgb[1]) * 31.0f) & 63;
  const int b = static_cast<int>(Clamp01(rgb[2]) * 31.0f) & 31;
  return static_cast<uint16_t>((r << 11) | (g << 6) | b);
}
