// The colour index tables, the surface colour statistics and the channel
// difference test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/ColorStats.h"
#include "engine/ColorTables.h"
#include "engine/Display.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(ColorTablesTest, EveryIndexNamesAndShowsOneColour) {
  struct Case {
    int index;
    const char* name;
    uint32_t rgb;
    uint16_t pixel;
  } cases[] = {
      {0, "White", 0xFFFFFF, 0xFFDF},   {1, "Black", 0x0A0A0A, 0x0841},   {2, "Red", 0x0000FF, 0xF800},
      {3, "Green", 0x00FF00, 0x07C0},   {4, "Blue", 0xFF0000, 0x001F},    {5, "Yellow", 0x00FFFF, 0xFFC0},
      {6, "Cyan", 0xFFFF00, 0x07DF},    {7, "Magenta", 0xFF00FF, 0xF81F}, {8, "Maroon", 0x000080, 0x8000},
      {9, "Olive", 0x008080, 0x8400},   {10, "Dark Grn", 0x008000, 0x0400}, {11, "Purple", 0x800080, 0x8010},
      {12, "Unknown", 0xFFFFFF, 0xFFDF}, {-1, "Unknown", 0xFFFFFF, 0xFFDF},
      {INT32_MIN, "Unknown", 0xFFFFFF, 0xFFDF},
  };
  for (const Case& c : cases) {
    char name[10];
    std::memset(name, 'x', sizeof name);
    GetColorName(c.index, name);
    EXPECT_STREQ(name, c.name) << c.index;
    EXPECT_EQ(ColorIndexToRgb(c.index), c.rgb) << c.index;
    EXPECT_EQ(ColorIndexTo565(c.index), c.pixel) << c.index;
    // The pixel is the Windows colour packed by the 24-bit rule.
    const uint32_t r = c.rgb & 0xFF, g = (c.rgb >> 8) & 0xFF, b = (c.rgb >> 16) & 0xFF;
    EXPECT_EQ(c.pixel, (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3)) << c.index;
  }
}

TEST(ColorTablesTest, FilterModeNames) {
  struct Case {
    int mode;
    const char* name;
  } cases[] = {{-1, "None"}, {0, "Greyscale"}, {1, "Unknown"}, {-2, "Unknown"}, {99, "Unknown"}};
  for (const Case& c : cases) {
    char name[10] = {};
    GetFilterModeName(c.mode, name);
    EXPECT_STREQ(name, c.name) << c.mode;
  }
}

class ColorStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { surface = CreateOffscreenSurface(64, 48, kSystemMemory, 0); }
  void TearDown() override { ReleaseSurface(surface); }
  static uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
  Surface* surface = nullptr;
};

// The mean is taken over the top-left block only, per channel on its own
// scale, truncated; the deviation averages the three channels' standard
// deviations.
TEST_F(ColorStatsTest, MeanAndDeviationOfTheTopLeftBlock) {
  ASSERT_NE(surface, nullptr);
  surface->Fill(Rgb(31, 63, 31), nullptr);  // outside the block: not measured
  const Rect left{0, 0, 5, 4}, right{5, 0, 10, 4};
  surface->Fill(Rgb(0, 10, 4), &left);
  surface->Fill(Rgb(31, 10, 4), &right);
  uint16_t mean = 1;
  float deviation = -1.0f;
  GetSurfaceColorStats(surface, 10, 4, &mean, &deviation);
  EXPECT_EQ(mean, Rgb(15, 10, 4));  // 31 x 20 / 40 = 15.5, truncated
  // Red strays 15 and 16 from 15 in equal shares; green and blue not at all.
  EXPECT_NEAR(deviation, std::sqrt((15.0 * 15 + 16.0 * 16) / 2) * 0.33333334, 1e-5);
  EXPECT_EQ(GetSurfaceAverageColor(surface, 10, 4), Rgb(15, 10, 4));
  EXPECT_EQ(GetSurfaceAverageColor(surface, 5, 4), Rgb(0, 10, 4));

  // One colour: no deviation.
  GetSurfaceColorStats(surface, 5, 4, &mean, &deviation);
  EXPECT_EQ(mean, Rgb(0, 10, 4));
  EXPECT_EQ(deviation, 0.0f);

  // The raw routines over locked memory, rows a pitch apart.
  int32_t pitch = 0;
  const uint16_t* pixels = LockSurface(surface, &pitch);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(SumSurfaceColor(pixels + 5, 5, 4, pitch), Rgb(31, 10, 4));
  EXPECT_EQ(GetSurfaceColorDeviation(pixels, 5, 4, pitch, Rgb(0, 10, 4)), 0.0f);
  EXPECT_NEAR(GetSurfaceColorDeviation(pixels, 5, 4, pitch, Rgb(2, 13, 0)), (2.0 + 3.0 + 4.0) / 3.0, 1e-5);
  UnlockSurface(surface);
}

// Blocks of no pixels and surfaces that cannot be had measure as 0, 0.
TEST_F(ColorStatsTest, EmptyBlocksAndMissingSurfaces) {
  surface->Fill(Rgb(20, 40, 20), nullptr);
  struct Case {
    int w, h;
  } sizes[] = {{0, 0}, {0, 10}, {10, 0}, {-5, 10}, {10, -5}};
  for (const Case& c : sizes) {
    uint16_t mean = 1;
    float deviation = 1.0f;
    GetSurfaceColorStats(surface, c.w, c.h, &mean, &deviation);
    EXPECT_EQ(mean, 0) << c.w << "x" << c.h;
    EXPECT_EQ(deviation, 0.0f) << c.w << "x" << c.h;
    EXPECT_EQ(GetSurfaceAverageColor(surface, c.w, c.h), 0) << c.w << "x" << c.h;
  }
  int32_t pitch = 0;
  const uint16_t* pixels = LockSurface(surface, &pitch);
  EXPECT_EQ(SumSurfaceColor(pixels, 0, 3, pitch), 0);
  EXPECT_EQ(GetSurfaceColorDeviation(pixels, 3, 0, pitch, 0), 0.0f);
  UnlockSurface(surface);
  uint16_t mean = 1;
  float deviation = 1.0f;
  GetSurfaceColorStats(nullptr, 10, 10, &mean, &deviation);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(deviation, 0.0f);
  EXPECT_EQ(GetSurfaceAverageColor(nullptr, 10, 10), 0);
  // A block larger than the surface measures the surface.
  GetSurfaceColorStats(surface, 1000, 1000, &mean, &deviation);
  EXPECT_EQ(mean, Rgb(20, 40, 20));
}

TEST(ColoursDifferTest, EveryChannelMustReachItsThreshold) {
  auto rgb = [](int r, int g, int b) { return static_cast<uint32_t>(r << 11 | g << 5 | b); };
  struct Case {
    uint32_t a, b, threshold;
    int differ;
  } cases[] = {
      {0xFFFF, 0x0000, 0x0000, 1},
      {rgb(10, 20, 5), rgb(10, 50, 25), rgb(1, 0, 0), 0},   // red equal, red threshold 1
      {rgb(10, 20, 5), rgb(20, 20, 25), rgb(0, 1, 0), 0},   // green equal
      {rgb(10, 20, 5), rgb(20, 40, 5), rgb(0, 0, 1), 0},    // blue equal
      {rgb(10, 20, 5), rgb(20, 40, 15), rgb(10, 20, 10), 1},  // each just reaches its threshold
      {rgb(10, 20, 5), rgb(20, 40, 15), rgb(10, 21, 10), 0},  // green one short (six-bit values)
      {rgb(20, 40, 15), rgb(10, 20, 5), rgb(10, 20, 10), 1},  // either way round
      {rgb(0, 0, 0), rgb(31, 63, 31), rgb(31, 63, 31), 1},
      {0x10000, 0x0000, rgb(1, 0, 0), 0},  // only the low 16 bits count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColoursDiffer(c.a, c.b, c.threshold), c.differ)
        << std::hex << c.a << " " << c.b << " " << c.threshold;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
