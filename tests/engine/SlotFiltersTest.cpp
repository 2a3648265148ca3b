// Slot filters through ApplyFilterSlot with the values of the slot's block:
// golden pixels of the per-pixel and neighbourhood routines, the colour
// key, and the window routines against a pixel walk of their description.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Panels.h"
#include "tests/engine/FilterFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace filtertest;

constexpr int kSlot = 42;
const uint16_t kPanel = 0x0841;  // gPanelColor as built

class SlotFilterTest : public FilterTest {
 protected:
  void SetUp() override {
    FilterTest::SetUp();
    gPanelColor = kPanel;
  }
  void TearDown() override { gFilterSlotType[kSlot] = 0; }
  // The slot set to a type with its catalogue values.
  static FilterDefinition& Use(FilterType type) {
    gFilterSlotType[kSlot] = static_cast<int>(type);
    ResetFilterSlot(kSlot);
    return gFilterSlotParams[kSlot];
  }
  static void Set(int k, float v) {
    FilterParam& p = gFilterSlotParams[kSlot].params[k];
    if (p.isFloat) p.floatValue = v;
    else p.intValue = static_cast<int32_t>(v);
  }
  static uint16_t One(uint16_t p, uint32_t key) {
    Surface s = Uniform(1, 1, p);
    EXPECT_EQ(ApplyFilterSlot(kSlot, &s, key), 1);
    return s.Row(0)[0];
  }
};

struct Case {
  FilterType type;
  int param;  // -1: the catalogue's values
  float value;
  uint16_t pixel;
  uint32_t key;
  uint16_t expected;
  const char* what;
};

using T = FilterType;
const Case kCases[] = {
    {T::SlotFilterGrayscale, -1, 0, 0xFFFF, 0xF81F, 0xFFDF, "grayscale of white: v 49 clamped to 31"},
    {T::SlotFilterGrayscale, -1, 0, 0x0000, 0xF81F, kPanel, "grayscale of black: the panel colour"},
    {T::SlotFilterGrayscale, 3, -1.0f, Rgb(9, 9, 9), 0xF81F, 0xFFDF, "a negative grey clamps unsigned: 31"},
    {T::SlotFilterVibrance, -1, 0, Rgb(25, 60, 1), 0xF81F, Rgb(31, 63, 11), "vibrance 10"},
    {T::SlotFilterIntensity, 0, 2.0f, Rgb(10, 20, 20), 0xF81F, Rgb(20, 40, 31), "intensity 2 to the maxima"},
    {T::SlotFilterInvertColor, -1, 0, 0x0000, 0xF81F, 0xFFFF, "invert black"},
    {T::SlotFilterInvertColor, -1, 0, 0xFFFF, 0xF81F, 0x0000, "invert white"},
    {T::SlotFilterInvertColor, -1, 0, 0xFFFF, 0x0000, 0x0001, "invert white onto the key 0: one more"},
    {T::SlotFilterInvertColor, 0, 0.5f, Rgb(1, 3, 5), 0xF81F, Rgb(15, 30, 13), "invert at half intensity"},
    {T::SlotFilterSepiaV2, 0, 0.5f, Rgb(11, 20, 30), 0xF81F, Rgb(5, 20, 30), "sepia v2: half the red"},
    {T::SlotFilterSepiaV2, 2, 2.0f, Rgb(11, 20, 30), 0xF81F, Rgb(11, 20, 31), "sepia v2 clamps blue"},
    {T::SlotFilterPosterizeFilter, -1, 0, Rgb(20, 40, 10), 0xF81F, Rgb(18, 36, 6), "posterize to 5 levels"},
    {T::SlotFilterPosterizeFilter, -1, 0, Rgb(5, 10, 5), 0xF81F, kPanel, "posterize to black: the panel colour"},
    {T::SlotFilterGameboyColor, -1, 0, Rgb(0, 62, 0), 0xF81F, 0x07E0, "gameboy: luminance 36"},
    {T::SlotFilterGameboyColor, -1, 0, Rgb(0, 63, 0), 0xF81F, 0xFFFF, "gameboy: luminance 37"},
    {T::SlotFilterGameboyColor, -1, 0, Rgb(0, 35, 0), 0xF81F, 0x04E0, "gameboy: luminance 20"},
    {T::SlotFilterGameboyColor, -1, 0, Rgb(1, 2, 3), 0xF81F, Rgb(1, 2, 3), "gameboy: dark pixels stay"},
    {T::SlotFilterGameboyColor, -1, 0, 0x0000, 0xF81F, kPanel, "gameboy: black becomes the panel colour"},
    {T::SlotFilterColoredPencil, -1, 0, Rgb(1, 40, 20), 0xF81F, Rgb(4, 63, 31), "coloured pencil: doubled within 4..max"},
    {T::SlotFilterClassicSinCity, 0, 20, Rgb(0, 63, 0), 0xF81F, 0xFFDF, "classic sin city: luminance 37 above 20"},
    {T::SlotFilterClassicSinCity, 0, 37, Rgb(0, 63, 0), 0xF81F, kPanel, "classic sin city: 37 is not above 37"},
    {T::SlotFilterHalftone, -1, 0, 0xF800, 0xF81F, 0xF800, "halftone keeps pure red"},
    {T::SlotFilterHalftone, -1, 0, Rgb(4, 40, 4), 0xF81F, Rgb(0, 40, 0), "halftone: only green reaches 14"},
};

TEST_F(SlotFilterTest, PerPixelGoldens) {
  for (const Case& c : kCases) {
    Use(c.type);
    if (c.param >= 0) Set(c.param, c.value);
    EXPECT_EQ(One(c.pixel, c.key), c.expected) << c.what;
  }
}

TEST_F(SlotFilterTest, SlotsAndTypesOutsideTheirRanges) {
  Surface s = Noise(4, 4, 5);
  const auto before = Pixels(s);
  gFilterSlotType[kSlot] = -1;
  EXPECT_EQ(ApplyFilterSlot(kSlot, &s, 0), 1);
  for (int type : {-2, 21, 1000}) {
    gFilterSlotType[kSlot] = type;
    EXPECT_EQ(ApplyFilterSlot(kSlot, &s, 0), 0) << type;
  }
  gFilterSlotType[kSlot] = 0;
  EXPECT_EQ(ApplyFilterSlot(100, &s, 0), 0);
  EXPECT_EQ(ApplyFilterSlot(-1, &s, 0), 0);
  EXPECT_EQ(Pixels(s), before);
}

TEST_F(SlotFilterTest, TheColourKeyIsNeverChangedByThePerPixelFilters) {
  const T perPixel[] = {T::SlotFilterGrayscale,  T::SlotFilterVibrance,     T::SlotFilterIntensity,
                        T::SlotFilterInvertColor, T::SlotFilterSepiaV2,     T::SlotFilterCRTFilter,
                        T::SlotFilterPosterizeFilter, T::SlotFilterGameboyColor, T::SlotFilterColoredPencil,
                        T::SlotFilterSinCityStyle, T::SlotFilterClassicSinCity, T::SlotFilterHalftone,
                        T::SlotFilterHalftoneV2,  T::SlotFilterColorOverlay};
  for (uint16_t key : {uint16_t{0}, uint16_t{0xF81F}, uint16_t{0x1234}}) {
    for (T type : perPixel) {
      Use(type);
      Surface s = Picture(5, 4, [key](int x, int y) { return (x + y) % 2 ? key : Rgb(x * 6, y * 15, 31 - x); });
      ASSERT_EQ(ApplyFilterSlot(kSlot, &s, key), 1);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
          if ((x + y) % 2) {
            EXPECT_EQ(s.Row(y)[x], key) << static_cast<int>(type) << " at " << x << "," << y;
          }
    }
  }
  // Black pixels are kept with the level renderer's key 0.
  Use(T::SlotFilterGrayscale);
  EXPECT_EQ(One(0x0000, 0), 0x0000);
}

TEST_F(SlotFilterTest, CrtAndHalftoneV2ByPlace) {
  Use(T::SlotFilterCRTFilter);
  Set(1, 0.5f);  // red adjust
  Surface s = Uniform(2, 4, Rgb(20, 40, 30));
  ASSERT_EQ(ApplyFilterSlot(kSlot, &s, 0xF81F), 1);
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(s.Row(y)[1], y % 2 == 0 ? Rgb(5, 20, 15) : Rgb(10, 40, 30)) << "row " << y;
  // HalftoneV2: brightness 24 is not above the 24 at column 1, row 0, and
  // above the 0 at column 1, row 1.
  Use(T::SlotFilterHalftoneV2);
  Surface h = Uniform(2, 2, Rgb(0, 32, 0));
  ASSERT_EQ(ApplyFilterSlot(kSlot, &h, 0xF81F), 1);
  EXPECT_EQ(h.Row(0)[1], Rgb(0, 16, 0));
  EXPECT_EQ(h.Row(1)[1], Rgb(0, 63, 0));
  EXPECT_EQ(h.Row(0)[0], Rgb(0, 63, 0));  // 16 at column 0, row 0
}

TEST_F(SlotFilterTest, SinCityBuildsItsHighlightFromTheThreeChannels) {
  // Red in bits 11..15, green in 5..10, blue in 0..4, each kept to its field.
  struct H {
    int red, green, blue;
    uint16_t colour;
  };
  const H highlights[] = {{1, 0, 0, 0x0800}, {0, 1, 0, 0x0020}, {0, 0, 1, 0x0001},
                          {31, 63, 31, 0xFFFF}, {10, 20, 5, 0x5285}, {33, 65, 40, Rgb(1, 1, 8)}};
  for (const H& h : highlights) {
    Use(T::SlotFilterSinCityStyle);
    Set(0, 100);  // threshold
    Set(1, static_cast<float>(h.red));
    Set(2, static_cast<float>(h.green));
    Set(3, static_cast<float>(h.blue));
    // White: s = trunc(49.78 x 8.2258062) = 409 > 100; black: 0.
    EXPECT_EQ(One(0xFFFF, 0xF81F), h.colour) << h.red << " " << h.green << " " << h.blue;
    EXPECT_EQ(One(Rgb(1, 1, 1), 0xF81F), 0x0000);
  }
  // A result equal to the key is raised by one.
  Use(T::SlotFilterSinCityStyle);
  Set(0, 100);
  Set(1, 0), Set(2, 0), Set(3, 0);
  EXPECT_EQ(One(Rgb(1, 1, 1), 0x1234), 0x0000);
  EXPECT_EQ(One(Rgb(1, 1, 1), 0x0000), 0x0001);
}

TEST_F(SlotFilterTest, ColourOverlay) {
  Use(T::SlotFilterColorOverlay);
  Set(0, 128), Set(1, 31), Set(2, 0), Set(3, 16);
  // Red: t = (20 x 31 x 2) >> 5 = 38, 20 + ((38 - 20 + 64) x 128 >> 8) - 32 = 29;
  // green: t = 0, 40 + ((0 - 40 + 64) x 128 >> 8) - 32 = 20;
  // blue: t = (10 x 16 x 2) >> 5 = 10, 10 + (64 x 128 >> 8) - 32 = 10.
  EXPECT_EQ(One(Rgb(20, 40, 10), 0xF81F), Rgb(29, 20, 10));
  // Black at alpha 0 stays black but is written as 1.
  Set(0, 0);
  EXPECT_EQ(One(0x0000, 0xF81F), 0x0001);
}

TEST_F(SlotFilterTest, NeighbourhoodEdgeCases) {
  // BiLinear of 10 on a 10 x 10 picture: no pixel has a whole block.
  Use(T::SlotFilterBiLinear);
  Set(0, 10);
  Surface b = Noise(10, 10, 3);
  const auto bBefore = Pixels(b);
  ApplyFilterSlot(kSlot, &b, 0);
  EXPECT_EQ(Pixels(b), bBefore);
  // Pixelate of 1 leaves every pixel.
  Use(T::SlotFilterPixelate);
  Set(0, 1);
  Surface p = Noise(7, 5, 4);
  const auto pBefore = Pixels(p);
  ApplyFilterSlot(kSlot, &p, 0);
  EXPECT_EQ(Pixels(p), pBefore);
  // Gaussian v2 at 1.0 leaves a uniform colour, also at the edges.
  Use(T::SlotFilterGaussianBlurV2);
  Surface g = Uniform(5, 4, Rgb(7, 33, 19));
  ApplyFilterSlot(kSlot, &g, 0xF81F);
  EXPECT_EQ(Pixels(g), Pixels(Uniform(5, 4, Rgb(7, 33, 19))));
  // A key pixel takes its neighbours' blur; one among keys only becomes the key.
  Surface k = Picture(3, 3, [](int x, int y) { return x == 1 && y == 1 ? uint16_t{0xF81F} : Rgb(4, 8, 12); });
  ApplyFilterSlot(kSlot, &k, 0xF81F);
  EXPECT_EQ(k.Row(1)[1], Rgb(4, 8, 12));
  Surface lone = Picture(3, 1, [](int x, int) { return x == 1 ? Rgb(4, 8, 12) : uint16_t{0xF81F}; });
  Use(T::SlotFilterGaussianBlurV2);
  ApplyFilterSlot(kSlot, &lone, 0xF81F);
  EXPECT_EQ(lone.Row(0)[1], Rgb(4, 8, 12));
  // Glow of reduction 1, radius 1: a uniform grey (8, 16, 8) doubles.
  Use(T::SlotFilterGlowFilter);
  Set(0, 1), Set(1, 1);
  Surface w = Uniform(6, 5, Rgb(8, 16, 8));
  ApplyFilterSlot(kSlot, &w, 0xF81F);
  EXPECT_EQ(Pixels(w), Pixels(Uniform(6, 5, Rgb(16, 32, 16))));
  // Pencil sketch on white: the top-left black (the panel colour where 0 is
  // the key), its right neighbour grey 5 from the changed pixel.
  for (uint32_t key : {0xF81Fu, 0u}) {
    Use(T::SlotFilterPencilSketch);
    Surface s = Uniform(3, 3, 0xFFFF);
    ApplyFilterSlot(kSlot, &s, key);
    EXPECT_EQ(s.Row(0)[0], key == 0 ? kPanel : 0x0000);
    EXPECT_EQ(s.Row(0)[1], Rgb(5, 10, 5));
  }
  // BiLinear v2: the 2 x 2 mean times the strength; the last row and
  // column stay.
  Use(T::SlotFilterBiLinearV2);
  Set(0, 2.0f);
  Surface v = Picture(2, 2, [](int x, int y) { return Rgb(2 + x, 4 + y, 1); });
  ApplyFilterSlot(kSlot, &v, 0xF81F);
  EXPECT_EQ(v.Row(0)[0], Rgb(5, 9, 2));
  EXPECT_EQ(v.Row(1)[1], Rgb(3, 5, 1));
  // Pixelate with the key 1 skips black.
  Use(T::SlotFilterPixelate);
  Set(0, 2);
  Surface sk = Picture(2, 2, [](int x, int y) { return x == 0 && y == 0 ? uint16_t{0} : Rgb(3, 6, 9); });
  ApplyFilterSlot(kSlot, &sk, 1);
  EXPECT_EQ(sk.Row(0)[0], 0);
  EXPECT_EQ(sk.Row(1)[1], Rgb(3, 6, 9));
  Surface nk = Picture(2, 2, [](int x, int y) { return x == 0 && y == 0 ? uint16_t{0} : Rgb(4, 8, 12); });
  ApplyFilterSlot(kSlot, &nk, 0);
  EXPECT_EQ(nk.Row(0)[0], Rgb(3, 6, 9));
}

TEST_F(SlotFilterTest, WindowRoutinesMatchAPixelWalk) {
  const uint16_t key = 0xF81F;
  // A picture with keys, blacks and noise.
  plat::RandomState r{9};
  Surface in = Picture(21, 13, [&r](int, int) {
    const int k = r.Next() % 7;
    return k == 0 ? key : (k == 1 ? uint16_t{0} : static_cast<uint16_t>(r.Next() * 2));
  });
  // BiLinear: the (n + 1)-square to the right and below, keys left out,
  // sums kept to 16 bits.
  for (int n : {1, 2, 5, 12}) {
    Use(T::SlotFilterBiLinear);
    Set(0, static_cast<float>(n));
    Surface s = in;
    ApplyFilterSlot(kSlot, &s, key);
    Surface e = in;
    for (int y = 0; y < in.Height() - n; ++y)
      for (int x = 0; x < in.Width() - n; ++x) {
        int sr = 0, sg = 0, sb = 0, c = 0;
        for (int yy = y; yy <= y + n; ++yy)
          for (int xx = x; xx <= x + n; ++xx) {
            const uint16_t p = in.Row(yy)[xx];
            if (p == key) continue;
            sr += R(p), sg += G(p), sb += B(p), ++c;
          }
        uint16_t q = 0;
        if (c) {
          q = Rgb((sr & 0xFFFF) / c, (sg & 0xFFFF) / c, (sb & 0xFFFF) / c);
          if (q == 0) q = kPanel;
        }
        e.Row(y)[x] = q;
      }
    EXPECT_EQ(Pixels(s), Pixels(e)) << "bilinear " << n;
  }
  // Glow: the reduced picture blurred in place in row order, keys left out.
  for (int f : {1, 2, 3}) {
    for (int q : {0, 1, 2, 6}) {
      Use(T::SlotFilterGlowFilter);
      Set(0, static_cast<float>(q)), Set(1, static_cast<float>(f));
      Surface s = in;
      ApplyFilterSlot(kSlot, &s, key);
      const int w = in.Width() / f, h = in.Height() / f;
      Surface small(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) small.Row(y)[x] = in.Row(y * f)[x * f];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          int sr = 0, sg = 0, sb = 0, c = 0;
          for (int yy = std::max(y - q, 0); yy <= std::min(y + q, h - 1); ++yy)
            for (int xx = std::max(x - q, 0); xx <= std::min(x + q, w - 1); ++xx) {
              const uint16_t p = small.Row(yy)[xx];
              if (p == key) continue;
              sr += R(p), sg += G(p), sb += B(p), ++c;
            }
          small.Row(y)[x] = c ? Rgb(sr / c, sg / c, sb / c) : 0;
        }
      Surface e = in;
      for (int y = 0; y < in.Height(); ++y)
        for (int x = 0; x < in.Width(); ++x) {
          const uint16_t p = in.Row(y)[x];
          if (p == key) continue;
          const uint16_t m = small.Row(std::min(y / f, h - 1))[std::min(x / f, w - 1)];
          e.Row(y)[x] = Rgb(std::min(R(p) + R(m), 31), std::min(G(p) + G(m), 63), std::min(B(p) + B(m), 31));
        }
      EXPECT_EQ(Pixels(s), Pixels(e)) << "glow " << q << " / " << f;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
