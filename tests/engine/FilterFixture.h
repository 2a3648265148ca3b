#pragma once
// Pictures for the filter tests: made pixel by pixel, read back, and the
// catalogues built afresh for every test so that values a test changes do
// not leak into the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/filters/ScreenFilters.h"
#include "platform/Random.h"

namespace filtertest {

inline uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
inline int R(uint16_t p) { return p >> 11; }
inline int G(uint16_t p) { return (p >> 5) & 63; }
inline int B(uint16_t p) { return p & 31; }

inline Surface Picture(int w, int h, const std::function<uint16_t(int, int)>& f) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = f(x, y);
  return s;
}
inline Surface Uniform(int w, int h, uint16_t p) {
  return Picture(w, h, [p](int, int) { return p; });
}
// A picture of noise from its own generator (the shared one is left alone).
inline Surface Noise(int w, int h, uint32_t seed) {
  plat::RandomState r{seed};
  return Picture(w, h, [&r](int, int) { return static_cast<uint16_t>(r.Next() * 2 + (r.Next() & 1)); });
}
inline std::vector<uint16_t> Pixels(const Surface& s) {
  std::vector<uint16_t> v;
  for (int y = 0; y < s.Height(); ++y) v.insert(v.end(), s.Row(y), s.Row(y) + s.Width());
  return v;
}

class FilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SeedRandom(1);
    InitBlendModeNames();
    InitFilterCatalogue();
  }
  // Record n's parameter k.
  static FilterParam& Param(int n, int k) { return gScreenFilterCatalogue[n].params[k]; }
  // One pixel through screen filter n.
  static uint16_t One(int filter, uint16_t p, uint32_t color = 0) {
    Surface s = Uniform(1, 1, p);
    EXPECT_EQ(ApplyScreenFilter(filter, &s, color), 1);
    return s.Row(0)[0];
  }
};

}  // namespace filtertest
