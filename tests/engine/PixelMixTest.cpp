// The mixes at a strength out of 255, against the formula with a true
// division, over every RGB565 colour both as the colour laid on and as the
// pixel beneath; the solid colour through every form of the pixel loops this
// machine runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PixelMix.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

// (c x a + o x (255 - a)) / 255 in each channel, with a true division.
uint16_t Reference(uint16_t c, uint16_t o, int alpha) {
  const int a = alpha > 255 ? 255 : alpha, na = 255 - a;
  const int r = (((c >> 11) & 31) * a + ((o >> 11) & 31) * na) / 255;
  const int g = (((c >> 5) & 63) * a + ((o >> 5) & 63) * na) / 255;
  const int b = ((c & 31) * a + (o & 31) * na) / 255;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// 256 x 256 pixels holding every colour once, pixel (x, y) = y * 256 + x.
Surface AllColours() {
  Surface s(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) s.Row(y)[x] = static_cast<uint16_t>(y * 256 + x);
  return s;
}

const int kAlphas[] = {1, 6, 55, 77, 128, 150, 200, 254, 255, 256, 1000};

TEST(PixelMix, Div255IsExactForEverySixteenBitValue) {
  for (uint32_t x = 0; x <= 0xFFFF; ++x) ASSERT_EQ(Div255(static_cast<uint16_t>(x)), x / 255) << x;
}

TEST(PixelMix, SolidColourOverEveryColour) {
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (uint16_t colour : {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x5ACB, 0xA514}) {
      for (int alpha : kAlphas) {
        Surface s = AllColours();
        MixColorIntoRect(&s, Rect{-10, -10, 300, 300}, colour, alpha);
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
          for (int x = 0; x < 256; ++x)
            wrong += s.Row(y)[x] != Reference(colour, static_cast<uint16_t>(y * 256 + x), alpha);
        EXPECT_EQ(wrong, 0) << std::hex << colour << std::dec << " at " << alpha << ", "
                            << testsupport::PixelLoopName(form);
      }
    }
  }
}

TEST(PixelMix, SolidColourStaysInItsRectangle) {
  struct Case {
    Rect r;
    int alpha;
    Rect changed;  // where pixels may change
  } cases[] = {
      {{3, 5, 17, 9}, 128, {3, 5, 17, 9}},    {{-4, -4, 2, 3}, 200, {0, 0, 2, 3}},
      {{250, 250, 400, 400}, 77, {250, 250, 256, 256}}, {{3, 5, 17, 9}, 0, {0, 0, 0, 0}},
      {{3, 5, 17, 9}, -20, {0, 0, 0, 0}},    {{9, 9, 9, 20}, 255, {0, 0, 0, 0}},
      // Widths around the loops' steps (16 and 32 pixels), at odd places.
      {{1, 2, 32, 4}, 99, {1, 2, 32, 4}},    {{7, 2, 40, 4}, 180, {7, 2, 40, 4}},
      {{5, 3, 70, 6}, 33, {5, 3, 70, 6}},    {{200, 7, 300, 12}, 250, {200, 7, 256, 12}},
      // Tall, as the arena's back frame: the rows ahead fetched stay inside.
      {{41, 10, 183, 203}, 120, {41, 10, 183, 203}}, {{0, 250, 256, 256}, 64, {0, 250, 256, 256}},
  };
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (const Case& c : cases) {
      Surface s = AllColours();
      MixColorIntoRect(&s, c.r, 0xFFFF, c.alpha);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
          const uint16_t o = static_cast<uint16_t>(y * 256 + x);
          const bool inside = x >= c.changed.left && x < c.changed.right && y >= c.changed.top && y < c.changed.bottom;
          ASSERT_EQ(s.Row(y)[x], inside ? Reference(0xFFFF, o, c.alpha) : o)
              << x << "," << y << ", " << testsupport::PixelLoopName(form);
        }
    }
  }
  MixColorIntoRect(nullptr, Rect{0, 0, 5, 5}, 1, 100);  // no surface: nothing
}

TEST(PixelMix, LayerOverEveryColour) {
  // The layer holds every colour too, turned so that each pixel meets a
  // different one beneath; its zero pixel leaves the screen alone.
  Surface layer(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) layer.Row(y)[x] = static_cast<uint16_t>((y * 256 + x) * 40503u);
  for (int alpha : kAlphas) {
    Surface s = AllColours();
    MixLayerInto(&s, &layer, Rect{0, 0, 256, 256}, 0, alpha);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const uint16_t c = layer.Row(y)[x], o = static_cast<uint16_t>(y * 256 + x);
        wrong += s.Row(y)[x] != (c != 0 ? Reference(c, o, alpha) : o);
      }
    EXPECT_EQ(wrong, 0) << alpha;
  }
}

TEST(PixelMix, LayerIsPlacedAndCutToBothSurfaces) {
  Surface layer(40, 30);
  layer.Fill(0xFFFF, nullptr);
  layer.Row(10)[12] = 0;  // nothing painted here
  struct Case {
    const char* name;
    Rect painted;
    int x0;
  } cases[] = {
      {"inside", {5, 5, 20, 25}, 7},          {"shifted left past the edge", {0, 0, 40, 30}, -15},
      {"shifted right past the edge", {0, 0, 40, 30}, 50}, {"painted rectangle past the layer", {-5, -5, 60, 60}, 3},
      {"empty", {10, 10, 10, 20}, 0},
  };
  for (const Case& c : cases) {
    Surface s(64, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x) s.Row(y)[x] = static_cast<uint16_t>(y * 64 + x + 1);
    MixLayerInto(&s, &layer, c.painted, c.x0, 128);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint16_t o = static_cast<uint16_t>(y * 64 + x + 1);
        const int lx = x - c.x0;
        const bool covered = lx >= std::max(c.painted.left, 0) && lx < std::min(c.painted.right, 40) &&
                             y >= std::max(c.painted.top, 0) && y < std::min(c.painted.bottom, 30) &&
                             layer.Row(y)[lx] != 0;
        ASSERT_EQ(s.Row(y)[x], covered ? Reference(0xFFFF, o, 128) : o) << c.name << " at " << x << "," << y;
      }
  }
  Surface s(8, 8);
  MixLayerInto(&s, nullptr, Rect{0, 0, 8, 8}, 0, 100);  // no layer: nothing
  MixLayerInto(&s, &layer, Rect{0, 0, 8, 8}, 0, 0);
  EXPECT_EQ(s.Row(3)[3], 0);
  Surface self = AllColours();
  MixLayerInto(&self, &self, Rect{0, 0, 256, 256}, 3, 100);  // its own layer: nothing
  EXPECT_EQ(self.Row(10)[10], 10 * 256 + 10);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
