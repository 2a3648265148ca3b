// What reaches the filters from outside their ranges: sizes and divisors of
// 0 or below (the sliders' Alt+= widening, a last-run record that holds
// anything) work as the smallest size that makes sense, huge values end,
// and empty, single-pixel and odd surfaces pass every filter.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/Random.h"
#include "tests/engine/FilterFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace filtertest;

struct Clamped {
  const char* what;
  std::function<void(Surface*, int)> run;
  int smallest;  // what 0 and below work as
};

const Clamped kClamped[] = {
    {"HalftoneV2's dark", [](Surface* s, int v) { FilterHalftoneV2(s, 2, v); }, 1},
    {"slot HalftoneV2's darken", [](Surface* s, int v) { SlotFilterHalftoneV2(s, 0xF81F, 2, v); }, 1},
    {"slot Posterize's levels", [](Surface* s, int v) { SlotFilterPosterizeFilter(s, v, 0xF81F); }, 1},
    {"Noise's k", [](Surface* s, int v) { plat::SeedRandom(3); FilterNoise(s, v); }, 0},
    {"Old Grain's grain", [](Surface* s, int v) { plat::SeedRandom(3); FilterOldGrain(s, v, 4); }, 1},
    {"Old Color's grain", [](Surface* s, int v) { plat::SeedRandom(3); FilterOldColor(s, v, 4, 1, 1, 1); }, 1},
    {"Natural Old Film's grain", [](Surface* s, int v) { plat::SeedRandom(3); FilterNaturalOldFilm(s, v, 4); }, 1},
    {"Mosaic's block", [](Surface* s, int v) { FilterMosaic(s, v); }, 1},
    {"Pixelate's block", [](Surface* s, int v) { FilterPixelate(s, v); }, 1},
    {"slot Pixelate's block", [](Surface* s, int v) { SlotFilterPixelate(s, v, 0); }, 1},
    {"GlowV2's reduction", [](Surface* s, int v) { FilterGlowV2(s, 2, v); }, 1},
    {"GlowV2's radius", [](Surface* s, int v) { FilterGlowV2(s, v, 2); }, 0},
    {"slot glow's reduction", [](Surface* s, int v) { SlotFilterGlowFilter(s, 2, v, 0xF81F); }, 1},
    {"slot glow's radius", [](Surface* s, int v) { SlotFilterGlowFilter(s, v, 2, 0xF81F); }, 0},
    {"Glow's radius", [](Surface* s, int v) { FilterGlow(s, v); }, 0},
    {"Radial Blur's k", [](Surface* s, int v) { FilterRadialBlur(s, v); }, 1},
    {"BiLinear's size", [](Surface* s, int v) { FilterBiLinear(s, v); }, 1},
    {"slot BiLinear's size", [](Surface* s, int v) { SlotFilterBiLinear(s, v, 0xF81F); }, 1},
    {"Box Blur's radius", [](Surface* s, int v) { FilterBoxBlur(s, v, 1.0f, 0); }, 0},
    {"Gaussian's iterations", [](Surface* s, int v) { FilterGaussianBlur(s, v); }, 0},
};

TEST_F(FilterTest, SizesAndDivisorsBelowTheirRangeWorkAsTheSmallest) {
  const Surface in = Noise(13, 9, 21);
  for (const Clamped& c : kClamped) {
    Surface expected = in;
    c.run(&expected, c.smallest);
    for (int bad : {0, -1, -200, INT_MIN}) {
      if (bad >= c.smallest) continue;
      Surface s = in;
      c.run(&s, bad);
      EXPECT_EQ(Pixels(s), Pixels(expected)) << c.what << " at " << bad;
    }
  }
}

TEST_F(FilterTest, HugeValuesEnd) {
  for (const Clamped& c : kClamped) {
    if (std::string(c.what) == "Gaussian's iterations") continue;  // a count, not a size
    // It ends, and it ends the same way every time (nothing read from
    // outside the picture).
    Surface s = Noise(13, 9, 22), again = s;
    plat::SeedRandom(7);  // some draw grain
    c.run(&s, INT_MAX);
    plat::SeedRandom(7);
    c.run(&again, INT_MAX);
    EXPECT_EQ(Pixels(s), Pixels(again)) << c.what;
    EXPECT_EQ(s.Width(), 13) << c.what;
    EXPECT_EQ(s.Height(), 9) << c.what;
  }
  // Sizes as large as the picture or larger give the same picture.
  Surface a = Noise(13, 9, 23), b = a;
  FilterGlow(&a, 13);
  FilterGlow(&b, INT_MAX);
  EXPECT_EQ(Pixels(a), Pixels(b));
  // Weights and factors of any size and NaN stay inside the channels, and
  // give the same picture every time.
  auto extremes = [](Surface* p) {
    plat::SeedRandom(7);  // the film filters draw their grain
    FilterGrayscale(p, INT_MAX, INT_MIN, INT_MAX, NAN);
    FilterChromaToneSepia(p, INFINITY, -INFINITY, NAN);
    FilterBrightnessAndContrast(p, INT_MIN, INFINITY);
    FilterEmbossV2(p, INT_MIN, INT_MAX, 1e300);
    FilterEmboss(p, INT_MAX, INT_MIN, 0, INT_MIN, INT_MAX, 0);
    FilterOverlay(p, -1, INT_MIN);
    FilterOldFilm(p, INT_MIN, INT_MAX);
    FilterOldFilm(p, INT_MAX, INT_MIN);
    FilterVignette(p, NAN);
    FilterContrastAdjust(p, 3e38f);
    SlotFilterColorOverlay(p, INT_MAX, -1, -1, -1, 0xF81F);
    SlotFilterCRTFilter(p, -5.0f, NAN, INFINITY, -INFINITY, 0xF81F);
    SlotFilterGaussianBlurV2(p, NAN, 0xF81F);
  };
  Surface w = Noise(6, 6, 24), again = w;
  extremes(&w);
  extremes(&again);
  EXPECT_EQ(Pixels(w), Pixels(again));
}

TEST_F(FilterTest, EmptySinglePixelAndOddSurfaces) {
  for (int w : {0, 1, 3}) {
    for (int h : {0, 1, 5}) {
      for (int n = 1; n <= 46; ++n) {
        Surface s = Noise(w, h, static_cast<uint32_t>(n));
        EXPECT_EQ(ApplyScreenFilter(n, &s, 0x1234), 1) << n;
      }
      for (int type = -1; type <= 20; ++type) {
        gFilterSlotType[5] = type;
        ResetFilterSlot(5);
        Surface s = Noise(w, h, static_cast<uint32_t>(type + 2));
        EXPECT_EQ(ApplyFilterSlot(5, &s, 0xF81F), 1) << type;
        EXPECT_EQ(ApplyFilterSlot(5, nullptr, 0), 1) << type;  // cannot be locked: nothing
      }
    }
  }
  gFilterSlotType[5] = 0;
  // A single pixel is its own centre: the vignette keeps it.
  Surface one = Uniform(1, 1, 0xFFFF);
  FilterVignette(&one, 1.0f);
  EXPECT_EQ(one.Row(0)[0], 0xFFFF);
}

// A large picture goes through a table of every pixel value's result: the
// same pixels as the filter worked out pixel by pixel on small strips.
TEST_F(FilterTest, LargePicturesGiveWhatSmallOnesGive) {
  constexpr int kW = 512, kH = 300, kStrip = 6;  // strips keep every row's place modulo 2 and 3
  const Surface big = Noise(kW, kH, 31);
  auto inStrips = [&](const std::function<void(Surface*)>& run) {
    Surface out = big;
    for (int y0 = 0; y0 < kH; y0 += kStrip) {
      Surface strip = Picture(kW, kStrip, [&](int x, int y) { return big.Row(y0 + y)[x]; });
      run(&strip);
      for (int y = 0; y < kStrip; ++y) std::copy(strip.Row(y), strip.Row(y) + kW, out.Row(y0 + y));
    }
    return Pixels(out);
  };
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 28, 30, 31, 32, 34, 35, 40, 41, 44, 45, 46}) {
    plat::SeedRandom(8);
    Surface whole = big;
    ApplyScreenFilter(n, &whole, 0x1234);
    plat::SeedRandom(8);
    EXPECT_EQ(Pixels(whole), inStrips([n](Surface* s) { ApplyScreenFilter(n, s, 0x1234); })) << "screen filter " << n;
  }
  for (int type : {0, 2, 3, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20}) {
    gFilterSlotType[5] = type;
    ResetFilterSlot(5);
    for (uint32_t key : {0u, 0xF81Fu, static_cast<uint32_t>(big.Row(0)[0])}) {
      Surface whole = big;
      ApplyFilterSlot(5, &whole, key);
      EXPECT_EQ(Pixels(whole), inStrips([key](Surface* s) { ApplyFilterSlot(5, s, key); })) << "slot type " << type;
    }
  }
  gFilterSlotType[5] = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
