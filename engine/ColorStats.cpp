// Mean colour, deviation and the channel difference test.
#include "engine/ColorStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The fields come back as signed ints, so callers can subtract two of them and get a negative
// difference.
int Red(uint32_t p) { return static_cast<int>((p >> 11) & 31); }
int Green(uint32_t p) { return static_cast<int>((p >> 5) & 63); }
int Blue(uint32_t p) { return static_cast<int>(p & 31); }

// The block cut to the surface.
void CutToSurface(const Surface* s, int* w, int* h) {
  *w = std::clamp(*w, 0, s->Width());
  *h = std::clamp(*h, 0, s->Height());
}

}  // namespace

uint16_t SumSurfaceColor(const uint16_t* pixels, int w, int h, int32_t pitch) {
  if (!pixels || w <= 0 || h <= 0) return 0;
  // The pitch is in bytes but the row pointer steps in 16-bit pixels, hence the halving.
  const int32_t stride = pitch >> 1;
  uint64_t r = 0, g = 0, b = 0;
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      r += Red(row[x]);
      g += Green(row[x]);
      b += Blue(row[x]);
    }
  }
  const uint64_t n = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  // Each mean is cut to a whole number: reds 10 and 11 give 21 / 2 = 10. A mean never exceeds its
  // field's maximum, so the shifted parts cannot overlap.
  return static_cast<uint16_t>(((r / n) << 11) | ((g / n) << 5) | (b / n));
}

float GetSurfaceColorDeviation(const uint16_t* pixels, int w, int h, int32_t pitch, uint16_t mean) {
  if (!pixels || w <= 0 || h <= 0) return 0.0f;
  const int32_t stride = pitch >> 1;
  const int mr = Red(mean), mg = Green(mean), mb = Blue(mean);
  double sr = 0.0, sg = 0.0, sb = 0.0;
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const int dr = Red(row[x]) - mr, dg = Green(row[x]) - mg, db = Blue(row[x]) - mb;
      // Measured from the truncated mean passed in, so the result can exceed the true deviation:
      // reds 10 and 11 around 10 give sqrt(1 / 2), about 0.71, not 0.5.
      sr += dr * dr;
      sg += dg * dg;
      sb += db * db;
    }
  }
  const double n = static_cast<double>(w) * static_cast<double>(h);
  return static_cast<float>((std::sqrt(sr / n) + std::sqrt(sg / n) + std::sqrt(sb / n)) * 0.33333334f);
}

void GetSurfaceColorStats(Surface* surface, int w, int h, uint16_t* mean, float* deviation) {
  uint16_t m = 0;
  float d = 0.0f;
  int32_t pitch = 0;
  // Only read: the picture is not locked, so its generation stays.
  const uint16_t* pixels = PixelsToRead(surface, &pitch);
  if (pixels) {
    // The cut must come before the sums, which read w x h pixels unchecked; a negative size
    // becomes 0 and yields 0.
    CutToSurface(surface, &w, &h);
    m = SumSurfaceColor(pixels, w, h, pitch);
    d = GetSurfaceColorDeviation(pixels, w, h, pitch, m);
  }
  // Either output may be null when the caller wants only the other.
  if (mean) *mean = m;
  if (deviation) *deviation = d;
}

uint16_t GetSurfaceAverageColor(Surface* surface, int w, int h) {
  int32_t pitch = 0;
  const uint16_t* pixels = PixelsToRead(surface, &pitch);
  if (!pixels) return 0;
  CutToSurface(surface, &w, &h);
  return SumSurfaceColor(pixels, w, h, pitch);
}

int ColoursDiffer(uint32_t a, uint32_t b, uint32_t t) {
  // One close channel is enough for 0: pure red 0xF800 against black with threshold 0x0841 passes
  // on red (31 against 1) but fails on green (0 against 2). A zero threshold gives 1 even for
  // equal colours.
  if (std::abs(Red(a) - Red(b)) < Red(t)) return 0;
  if (std::abs(Green(a) - Green(b)) < Green(t)) return 0;
  if (std::abs(Blue(a) - Blue(b)) < Blue(t)) return 0;
  return 1;
}
