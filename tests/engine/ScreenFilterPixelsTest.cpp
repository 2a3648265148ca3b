// The screen-filter dispatch and the filters that map each pixel on its
// own, through ApplyScreenFilter with the catalogue's values: golden pixels
// worked out by hand from each formula.
#include <gtest/gtest.h>

#include "tests/engine/FilterFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace filtertest;

// One filter run on one pixel: the filter's catalogue number, what goes in, and the pixel that
// must come out.
struct Case {
  int filter;
  uint16_t pixel;
  uint32_t color;  // the caller's colour
  uint16_t expected;
  const char* what;
};

// Pixels are packed 5-6-5, so white is 31, 63, 31. A grey v is written as v, 2v, v: luminance 49
// stops at 31 and gives 31, 62, 31 = 0xFFDF, and 7 gives 7, 14, 7 = 0x39C7. Tint covers six tenths
// of the way to the target: 10 toward 20 becomes 16, and 30 toward 20 becomes 24. Neighbouring
// inputs, such as green 22 and 23 for filter 30 or averages 5 and 6 for filter 40, sit on the two
// sides of a step.
const Case kDefaults[] = {
    {1, 0xFFFF, 0, 0xFFDF, "grayscale of white: luminance 49 stops at 31"},
    {1, Rgb(5, 10, 5), 0, 0x39C7, "grayscale: luminance 7"},
    {2, 0xFFFF, 0, 0xF2F3, "sepia of white: 25, 18, 14, each raised by 5"},
    {2, 0x0000, 0, Rgb(5, 5, 5), "sepia of black"},
    {3, 0xFFFF, 0, Rgb(25, 22, 17), "chroma-tone sepia of white"},
    {4, 0x0000, 0, 0xFFFF, "invert: black to white"},
    {4, 0xFFFF, 0, 0x0000, "invert: white to black"},
    {4, 0xA000, 0x57FF, 0xB7FF, "invert with the caller's colour: red 10 - 20 wraps to 22"},
    {45, 0xA000, 0x57FF, 0x07FF, "invert min: the negative red stops at 0"},
    {45, 0x0000, 0, 0xFFFF, "invert min of black"},
    {5, Rgb(10, 30, 10), Rgb(20, 40, 20), Rgb(16, 36, 16), "tint: 10 below the target rises by 6"},
    {5, Rgb(20, 40, 20), Rgb(20, 40, 20), Rgb(20, 40, 20), "tint: the target stays"},
    {5, Rgb(30, 60, 30), Rgb(20, 40, 20), Rgb(24, 48, 24), "tint: from above, toward the old value"},
    {6, Rgb(10, 20, 10), 0, Rgb(20, 40, 20), "brightness at 10: doubled"},
    {6, Rgb(20, 40, 20), 0, 0xFFFF, "brightness clamps each channel"},
    {7, 0x0000, 0, 0x0000, "contrast at 0.5 leaves black black (-2 and -8 clamp)"},
    {7, Rgb(16, 32, 16), 0, Rgb(22, 40, 22), "contrast of a mid grey"},
    {7, 0xFFFF, 0, 0xFFFF, "contrast clamps white"},
    {8, Rgb(16, 32, 16), 0, Rgb(22, 22, 22), "contrast v2: green on the lower scale"},
    {8, 0xFFFF, 0, Rgb(31, 31, 31), "contrast v2: green limited to 31"},
    {9, Rgb(20, 10, 0), 0, Rgb(25, 10, 0), "saturate: away from the mean, blue stops at 0"},
    {9, 0xFFFF, 0, Rgb(26, 31, 26), "saturate: green limited to 31"},
    {10, Rgb(28, 60, 2), 0, Rgb(31, 63, 7), "vibrance adds 5 and clamps"},
    {11, Rgb(10, 20, 30), 0, Rgb(12, 24, 31), "intensity 1.2 up to the maxima"},
    {16, Rgb(31, 40, 31), 0, Rgb(7, 63, 7), "night vision"},
    {17, 0x0000, 0, Rgb(0, 0, 31), "thermal: cold"},
    {17, Rgb(10, 10, 10), 0, Rgb(0, 31, 29), "thermal: average 10"},
    {17, Rgb(20, 20, 20), 0, Rgb(8, 31, 0), "thermal: average 20"},
    {17, 0xFFFF, 0, Rgb(31, 23, 0), "thermal: average 41"},
    {18, 0xFFFF, 0, Rgb(31, 0, 0), "thermal v2 of white: green 63 - 82 clamps to 0"},
    {18, Rgb(4, 5, 6), 0, Rgb(0, 20, 31), "thermal v2: average 5"},
    {18, Rgb(10, 10, 10), 0, Rgb(8, 31, 23), "thermal v2: average 10"},
    {19, Rgb(3, 5, 7), 0, Rgb(7, 5, 3), "infrared swaps red and blue"},
    {28, 0xFFFF, 0, 0xC718, "poseterize keeps the top bits"},
    {30, 0xFFFF, 0, 0xFFFF, "gameboy white"},
    {30, 0x0000, 0, 0x0000, "gameboy black"},
    {30, Rgb(0, 22, 0), 0, 0x0000, "gameboy: luminance 12"},
    {30, Rgb(0, 23, 0), 0, 0x04E0, "gameboy: luminance 13"},
    {30, Rgb(0, 42, 0), 0, 0x04E0, "gameboy: luminance 24"},
    {30, Rgb(0, 43, 0), 0, 0x07E0, "gameboy: luminance 25"},
    {32, 0x0000, 0, 0x0001, "overlay never writes black"},
    {32, 0xFFFF, 0, Rgb(31, 38, 31), "overlay of white with 0x801F at 100"},
    {34, 0xF800, 0, 0xF800, "halftone keeps pure red"},
    {34, Rgb(10, 20, 4), 0, Rgb(0, 20, 0), "halftone: only green reaches 12"},
    {35, Rgb(4, 8, 4), 0, Rgb(4, 8, 4), "halftone v2 below the threshold, divided by 1"},
    {35, Rgb(10, 20, 10), 0, Rgb(20, 40, 20), "halftone v2 above 16: lightened"},
    {40, Rgb(5, 5, 5), 0, 0x0000, "threshold: average 5 is not above 5"},
    {40, Rgb(6, 6, 6), 0, 0xFFFF, "threshold: average 6"},
    {41, Rgb(6, 6, 6), 0, Rgb(1, 1, 1), "threshold v2 scales by the average"},
    {41, 0xFFFF, 0, 0xFFFF, "threshold v2 clamps"},
    {41, Rgb(20, 10, 0), 0, Rgb(6, 3, 0), "threshold v2: average 10"},
    {46, 0x1234, 0, 0x1234, "brightness & contrast at 0 and 1.0 leaves the pixel"},
};

TEST_F(FilterTest, PerPixelFiltersAtTheirDefaults) {
  // No parameter is set here, so changing a catalogue default also changes the pixels expected
  // above.
  for (const Case& c : kDefaults) EXPECT_EQ(One(c.filter, c.pixel, c.color), c.expected) << c.what;
}

TEST_F(FilterTest, ParametersComeFromTheCatalogueAtTheCall) {
  struct Tuned {
    int filter, param;
    // Held as a float for both kinds of parameter and cast back for the integer ones; 0xF800 =
    // 63488 survives the trip exactly.
    float value;
    uint16_t pixel, expected;
    const char* what;
  };
  // The calls below pass 0 as the caller's colour. Tint therefore heads for black and keeps four
  // tenths, 10 to 4 and 30 to 12, whatever colour the catalogue holds. Brightness 5 adds the same
  // 5 to green as to red, and blue 30 + 5 stops at 31.
  const Tuned cases[] = {
      {3, 0, 2.0f, 0xFFFF, Rgb(31, 22, 17), "a red tint of 2"},
      {3, 1, 2.0f, 0xFFFF, Rgb(25, 31, 17), "a green tint of 2: green limited to 31"},
      {4, 0, 20, 0x0000, Rgb(20, 63, 31), "invert with a red maximum of 20"},
      {4, 3, 5, 0x0000, 0xFFFF, "the catalogue's custom colour does not reach the routine"},
      {5, 0, 0xF800, Rgb(10, 30, 10), Rgb(4, 12, 4), "tint: the catalogue's colour does not reach it either"},
      {32, 1, 0, 0x1234, 0x1234, "overlay at alpha 0"},
      {46, 0, 5, Rgb(10, 20, 30), Rgb(15, 25, 31), "brightness 5"},
      {44, 0, 0, Rgb(9, 9, 9), Rgb(9, 9, 9), "noise 0 changes nothing"},
  };
  for (const Tuned& t : cases) {
    // Puts back what the previous case changed, since Param hands out a reference into the shared
    // catalogue.
    InitFilterCatalogue();
    FilterParam& p = Param(t.filter, t.param);
    if (p.isFloat) p.floatValue = t.value;
    else p.intValue = static_cast<int32_t>(t.value);
    EXPECT_EQ(One(t.filter, t.pixel, 0), t.expected) << t.what;
  }
  // Brightness 5 with contrast 2.0: 15, 25, 31 spread from 16 and 32.
  InitFilterCatalogue();
  Param(46, 0).intValue = 5;
  Param(46, 1).floatValue = 2.0f;
  // Contrast 2.0 doubles the distance from the middle: 16 + 2 x (15 - 16) = 14, 32 + 2 x (25 - 32)
  // = 18, and blue 16 + 2 x (31 - 16) = 46 stops at 31.
  EXPECT_EQ(One(46, Rgb(10, 20, 30)), Rgb(14, 18, 31));
}

TEST_F(FilterTest, NumbersOutsideTheCatalogueDoNothing) {
  // The numbers just outside 1 to 46 on both sides, and some further off. The answer tells whether
  // the number names a filter, not whether a pixel changed.
  for (int n : {0, -1, 47, 48, 49, 1000}) {
    Surface s = Noise(5, 4, 3);
    const auto before = Pixels(s);
    EXPECT_EQ(ApplyScreenFilter(n, &s, 0x1234), 0) << n;
    EXPECT_EQ(Pixels(s), before) << n;
  }
  // A surface that cannot be locked: the filter still answers 1.
  for (int n = 1; n <= 46; ++n) EXPECT_EQ(ApplyScreenFilter(n, nullptr, 0), 1) << n;
}

TEST_F(FilterTest, CrtHalvesEvenRowsAndHalftoneV2FollowsItsMatrix) {
  // Halving is done per channel and rounds down: 31, 63, 31 becomes 15, 31, 15, which is 0x7BEF.
  Surface crt = Uniform(3, 4, 0xFFFF);
  ASSERT_EQ(ApplyScreenFilter(31, &crt, 0), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(crt.Row(y)[x], y % 2 == 0 ? 0x7BEF : 0xFFFF) << x << "," << y;
  // Brightness 24 (green 32): above the matrix's 16 at (0, 0) and 0 at
  // (1, 1), not above the 24 at (1, 0).
  Surface h = Uniform(3, 3, Rgb(0, 32, 0));
  // With the default divisor of 1 the darkened pixel would equal the original and the branch could
  // not be seen.
  Param(35, 1).intValue = 2;  // darken by halving
  ASSERT_EQ(ApplyScreenFilter(35, &h, 0), 1);
  // Lightening doubles green 32 to 64, which stops at 63; the one darkened pixel beside it gets 32
  // / 2 = 16.
  EXPECT_EQ(h.Row(0)[0], Rgb(0, 63, 0));
  EXPECT_EQ(h.Row(0)[1], Rgb(0, 16, 0));
  EXPECT_EQ(h.Row(1)[1], Rgb(0, 63, 0));
  EXPECT_EQ(h.Row(1)[0], Rgb(0, 63, 0));
}

TEST_F(FilterTest, NoiseDrawsOnceAPixelInVisitingOrder) {
  const int k = 6;
  Param(44, 0).intValue = k;
  Surface s = Uniform(4, 3, Rgb(16, 32, 16));
  // Seeded right before the filter, so that r below, started from the same 99, replays the same
  // draws row by row.
  plat::SeedRandom(99);
  ASSERT_EQ(ApplyScreenFilter(44, &s, 0), 1);
  plat::RandomState r{99};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // With k = 6 a remainder of 0 takes 3 off and one of 6 adds 3. The same n goes to all three
      // channels, and 16 and 32 are far enough from the limits that nothing clamps.
      const int n = r.Next() % (k + 1) - k / 2;
      EXPECT_EQ(s.Row(y)[x], Rgb(16 + n, 32 + n, 16 + n)) << x << "," << y;
    }
  // At 0 the picture stays, and the twelve draws are still taken.
  Param(44, 0).intValue = 0;
  plat::SeedRandom(5);
  Surface t = Uniform(4, 3, 0x1234);
  ApplyScreenFilter(44, &t, 0);
  EXPECT_EQ(Pixels(t), Pixels(Uniform(4, 3, 0x1234)));
  plat::RandomState q{5};
  for (int i = 0; i < 12; ++i) q.Next();
  // The shared generator must now stand where q stands after 12 draws, one for each of the 4 x 3
  // pixels; a filter that returned early at 0 would fail here.
  EXPECT_EQ(plat::Random(), q.Next());
}

// The frame's pass: the back buffer through the filter sprite and back,
// with the caller's colour, exactly as the filter alone would leave it.
TEST_F(FilterTest, BackBufferPassesThroughTheFilterSprite) {
  // FilterBackBuffer takes no surface and works on this global, so the test puts in a buffer of
  // its own and hands the old one back at the end.
  Surface* savedBack = gBackBuffer;
  gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  ASSERT_EQ(CreateBob(&gFilterBob, 0, 0, 800, 600, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
  const Surface picture = Noise(800, 600, 17);
  for (int n : {4, 22, 42}) {
    // The previous round left its filtered picture in the buffer, so the source is copied in
    // again.
    gBackBuffer->Blit(nullptr, picture, nullptr, 0);
    Surface expected = picture;
    ApplyScreenFilter(n, &expected, Rgb(3, 9, 27));
    EXPECT_EQ(FilterBackBuffer(n, Rgb(3, 9, 27)), 1);
    EXPECT_EQ(Pixels(*gBackBuffer), Pixels(expected)) << n;
  }
  gBackBuffer->Blit(nullptr, picture, nullptr, 0);
  // A number outside the catalogue must leave the frame as it was, not half copied.
  EXPECT_EQ(FilterBackBuffer(47, 0), 0);
  EXPECT_EQ(Pixels(*gBackBuffer), Pixels(picture));
  DestroyBob(&gFilterBob);
  ReleaseSurface(gBackBuffer);
  gBackBuffer = savedBack;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
