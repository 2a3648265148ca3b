// Colour maths: RGB and HSV both ways, the four colour animations of an
// emitter at two speed factors, and the packing of its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/ColorMath.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ColorMathTest : public ::testing::Test {
 protected:
  void SetUp() override { gSpeedFactor = 1.0f; }
  void TearDown() override { gSpeedFactor = 1.0f; }
  static Emitter Active(int mode, float speed, float phase = 0.0f) {
    Emitter e;
    e.active = 1;
    e.mode = mode;
    e.speed = speed;
    e.phase = phase;
    e.step = 1;
    return e;
  }
  static void Set(float out[3], float r, float g, float b) { out[0] = r, out[1] = g, out[2] = b; }
  static void ExpectColour(const float c[3], float r, float g, float b, const char* what) {
    EXPECT_NEAR(c[0], r, 1e-5f) << what;
    EXPECT_NEAR(c[1], g, 1e-5f) << what;
    EXPECT_NEAR(c[2], b, 1e-5f) << what;
  }
};

TEST_F(ColorMathTest, RgbToHsvTable) {
  struct Case {
    float r, g, b;
    float hue, saturation, value;
  } cases[] = {
      {1, 0, 0, 0, 1, 1},       {1, 1, 0, 60, 1, 1},        {0, 0, 1, 240, 1, 1},
      {1, 0, 0.5f, 330, 1, 1},  {0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, {0, 0, 0, 0, 0, 0},
      {0, 1, 0, 120, 1, 1},     {0, 0.5f, 0.5f, 180, 1, 0.5f},  {31, 0, 31, 300, 1, 31},  // any scale
  };
  for (const Case& c : cases) {
    const HsvColor h = RgbToHsv(c.r, c.g, c.b);
    EXPECT_NEAR(h.hue, c.hue, 1e-4f) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(h.saturation, c.saturation, 1e-6f) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(h.value, c.value, 1e-6f) << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(ColorMathTest, HsvToRgbTable) {
  struct Case {
    float hue, saturation, value;
    float r, g, b;
  } cases[] = {
      {0, 1, 1, 1, 0, 0},         {60, 1, 1, 1, 1, 0},        {120, 1, 1, 0, 1, 0},
      {180, 1, 1, 0, 1, 1},       {240, 1, 1, 0, 0, 1},       {300, 1, 1, 1, 0, 1},
      {330, 1, 1, 1, 0, 0.5f},    {90, 0.5f, 0.8f, 0.6f, 0.8f, 0.4f},
      {123, 0, 0.25f, 0.25f, 0.25f, 0.25f},  // no saturation: grey at the value, any hue
      {360, 0.5f, 1, 1, 0.5f, 1},  // sector 6 takes the sector-5 formula: (v, p, v), not red
  };
  for (const Case& c : cases) {
    const HsvColor h{c.hue, c.saturation, c.value};
    const RgbColor rgb = HsvToRgb(&h);
    EXPECT_NEAR(rgb.red, c.r, 1e-5f) << c.hue;
    EXPECT_NEAR(rgb.green, c.g, 1e-5f) << c.hue;
    EXPECT_NEAR(rgb.blue, c.b, 1e-5f) << c.hue;
  }
}

// Mode 1 turns the start colour's hue by phase x 360 at the stored
// saturation and value; the phase advances by speed x 0.00001 x step per
// frame unit and restarts at 0 once it reaches 1.
TEST_F(ColorMathTest, HueRotationAtBothSpeedFactors) {
  for (float sf : {1.0f, 2.0f}) {
    gSpeedFactor = sf;
    Emitter e = Active(1, 1000.0f, 0.5f);
    Set(e.startColour, 1, 0, 0);
    e.saturation = 0.5f;
    e.value = 0.8f;
    AnimateColor(&e);
    ExpectColour(e.colour, 0.4f, 0.8f, 0.8f, "hue 180 at saturation 0.5, value 0.8");
    EXPECT_NEAR(e.phase, 0.5f + 0.01f / sf, 1e-6f) << sf;
    e.step = -1;
    AnimateColor(&e);
    EXPECT_NEAR(e.phase, 0.5f, 1e-6f) << sf;
    e.step = 1;
    e.phase = 0.999f;
    AnimateColor(&e);
    EXPECT_EQ(e.phase, 0.0f) << "carried to 1 or beyond: starts again at " << sf;
  }
}

// Mode 2: at a phase of 1 the end colour becomes the start and a new random
// end colour is drawn (components in 32 steps of 1/31); the phase moves ten
// times as fast as in the other modes, and the colour is the HSV blend.
TEST_F(ColorMathTest, RandomCrossfadeAtBothSpeedFactors) {
  for (float sf : {1.0f, 2.0f}) {
    gSpeedFactor = sf;
    plat::SeedRandom(7);
    Emitter e = Active(2, 1000.0f, 1.0f);
    Set(e.startColour, 0, 0, 1);
    Set(e.endColour, 1, 0, 0);
    AnimateColor(&e);
    ExpectColour(e.startColour, 1, 0, 0, "the old end colour starts");
    for (float c : e.endColour) {
      EXPECT_NEAR(c * 31.0f, std::round(c * 31.0f), 1e-4f);
      EXPECT_GE(c, 0.0f);
      EXPECT_LE(c, 1.0f);
    }
    EXPECT_NEAR(e.phase, 0.1f / sf, 1e-6f);
    const HsvColor a = RgbToHsv(1, 0, 0), b = RgbToHsv(e.endColour[0], e.endColour[1], e.endColour[2]);
    const float u = e.phase;
    const HsvColor mix{a.hue + (b.hue - a.hue) * u, a.saturation + (b.saturation - a.saturation) * u,
                       a.value + (b.value - a.value) * u};
    const RgbColor want = HsvToRgb(&mix);
    ExpectColour(e.colour, want.red, want.green, want.blue, "the HSV blend");
    EXPECT_NEAR(e.saturation, mix.saturation, 1e-6f);
    EXPECT_NEAR(e.value, mix.value, 1e-6f);
  }
}

// Mode 3 swings the hue from startHue to endHue; with a black end it fades
// in RGB through darker shades instead. The step turns at either end.
TEST_F(ColorMathTest, TwoColourSwingAtBothSpeedFactors) {
  for (float sf : {1.0f, 2.0f}) {
    gSpeedFactor = sf;
    Emitter fade = Active(3, 1000.0f, 0.25f);
    Set(fade.startColour, 1, 0.5f, 0);
    Set(fade.endColour, 0, 0, 0);
    AnimateColor(&fade);
    ExpectColour(fade.colour, 0.75f, 0.375f, 0, "a darker shade of the start colour");
    EXPECT_NEAR(fade.phase, 0.25f + 0.01f / sf, 1e-6f);

    Emitter hue = Active(3, 1000.0f, 0.5f);
    Set(hue.startColour, 1, 0, 0);
    Set(hue.endColour, 0, 0, 1);
    hue.startHue = 360.0f;  // red taken the short way round to blue
    hue.endHue = 240.0f;
    AnimateColor(&hue);
    ExpectColour(hue.colour, 1, 0, 1, "hue 300 halfway");

    Emitter turn = Active(3, 1000.0f, 0.993f);
    Set(turn.startColour, 1, 0, 0);
    turn.endColour[0] = 0.5f;
    AnimateColor(&turn);
    if (sf == 1.0f) {
      EXPECT_EQ(turn.step, -1) << "the phase reached 1: the swing turns";
    } else {
      EXPECT_EQ(turn.step, 1) << "at half the pace 0.993 + 0.005 is not yet 1";
      AnimateColor(&turn);
      EXPECT_EQ(turn.step, -1);
    }
    turn.phase = 0.004f / sf;
    turn.step = -1;
    AnimateColor(&turn);
    EXPECT_EQ(turn.step, 1) << "and at 0 it turns back";
  }
}

// Mode 4 walks the colour list: after each transition the new colour is held
// for (2 to 6) x 30 frames before the next starts.
TEST_F(ColorMathTest, ColourListHoldsEachColourAtBothSpeedFactors) {
  for (float sf : {1.0f, 2.0f}) {
    gSpeedFactor = sf;
    plat::SeedRandom(11);
    Emitter e = Active(4, 12500.0f);
    e.colourCount = 3;
    Set(e.colourList[0], 1, 0, 0);
    Set(e.colourList[1], 0, 1, 0);
    Set(e.colourList[2], 0, 0, 1);
    // Run to the first change of list entry.
    int frames = 0;
    while (e.listIndex == 0 && frames < 1000) AnimateColor(&e), ++frames;
    EXPECT_EQ(frames, sf == 1.0f ? 8 : 16) << "a transition takes 1 / (speed x 0.00001) frame units";
    ASSERT_EQ(e.listIndex, 1);
    ExpectColour(e.colour, 0, 1, 0, "the next list colour, reached");
    const float hold = e.holdLength;
    const int units = static_cast<int>(std::lround(hold / sf));
    EXPECT_TRUE(units % 30 == 0 && units >= 60 && units <= 180) << hold;
    EXPECT_EQ(e.holdTimer, hold);
    // The colour holds while the timer runs down by the speed factor.
    int held = 0;
    do {
      AnimateColor(&e);
      ExpectColour(e.colour, 0, 1, 0, "held");
      EXPECT_EQ(e.holding, 1);
      ++held;
    } while (e.holdTimer > 0.0f && held < 1000);
    EXPECT_EQ(held, units);
    AnimateColor(&e);
    EXPECT_EQ(e.holding, 0);
    EXPECT_EQ(e.holdLength, 0.0f);
    EXPECT_GT(e.phase, 0.0f) << "the next transition starts";
    ExpectColour(e.endColour, 0, 0, 1, "toward entry 2");
  }
}

TEST_F(ColorMathTest, ColourListOfOneHoldsItsColour) {
  plat::SeedRandom(3);
  Emitter e = Active(4, 10000.0f);
  e.colourCount = 1;
  Set(e.colourList[0], 0.2f, 0.4f, 0.6f);
  const HsvColor h = RgbToHsv(0.2f, 0.4f, 0.6f);
  const RgbColor want = HsvToRgb(&h);
  int paused = 0;
  for (int i = 0; i < 400; ++i) {
    AnimateColor(&e);
    ExpectColour(e.colour, want.red, want.green, want.blue, "the one colour");
    paused += e.holding;
  }
  EXPECT_GT(paused, 100) << "pausing between phase cycles";
}

// What the animation leaves alone, and the list's bounds.
TEST_F(ColorMathTest, BadRecordsAndListBounds) {
  struct Case {
    const char* name;
    uint8_t active;
    float speed;
    int mode;
  } unchanged[] = {
      {"inactive", 0, 100.0f, 1},     {"speed 0", 1, 0.0f, 1},  {"negative speed", 1, -5.0f, 3},
      {"speed NaN", 1, std::numeric_limits<float>::quiet_NaN(), 2},
      {"mode 0", 1, 100.0f, 0},       {"mode 5", 1, 100.0f, 5}, {"mode -1", 1, 100.0f, -1},
  };
  for (const Case& c : unchanged) {
    Emitter e = Active(c.mode, c.speed, 0.3f);
    e.active = c.active;
    Set(e.startColour, 0.1f, 0.2f, 0.3f);
    Set(e.colour, 0.4f, 0.5f, 0.6f);
    e.colourCount = 2;
    Emitter before = e;
    AnimateColor(&e);
    EXPECT_EQ(std::memcmp(&before, &e, sizeof e), 0) << c.name;
  }
  AnimateColor(nullptr);  // nothing to animate

  // A count of 0 or less keeps the colour.
  for (int count : {0, -3}) {
    Emitter e = Active(4, 10000.0f, 0.95f);
    e.colourCount = count;
    Set(e.colour, 0.4f, 0.5f, 0.6f);
    const Emitter before = e;
    for (int i = 0; i < 5; ++i) AnimateColor(&e);
    EXPECT_EQ(std::memcmp(&before, &e, sizeof e), 0) << count;
  }
  // A count above 20 walks the twenty entries the list holds; an index out
  // of the list goes modulo the count.
  {
    Emitter e = Active(4, 1.0f, 0.0f);
    e.colourCount = 500;
    e.listIndex = 19;
    Set(e.colourList[19], 1, 0, 0);
    Set(e.colourList[0], 0, 0, 1);
    AnimateColor(&e);
    ExpectColour(e.startColour, 1, 0, 0, "entry 19");
    ExpectColour(e.endColour, 0, 0, 1, "then entry 0: 20 entries");
  }
  {
    Emitter e = Active(4, 1.0f, 0.0f);
    e.colourCount = 3;
    e.listIndex = 7;
    e.step = -1;
    Set(e.colourList[1], 0, 1, 0);
    Set(e.colourList[0], 1, 0, 0);
    AnimateColor(&e);
    ExpectColour(e.startColour, 0, 1, 0, "index 7 of 3 is entry 1");
    ExpectColour(e.endColour, 1, 0, 0, "a step back: entry 0");
  }
}

TEST_F(ColorMathTest, PackedColours) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float r, g, b;
    uint16_t packed;
  } cases[] = {
      {1, 1, 1, 0xFFDF},   {0, 0, 0, 0x0000},   {1, 0, 0, 0xF800},  {0, 1, 0, 0x07C0},
      {0, 0, 1, 0x001F},   {0.5f, 0.5f, 0.5f, 15 << 11 | 15 << 6 | 15},
      {nan, 1, 1, 0x07DF}, {1, inf, 1, 0xF81F}, {1, 1, -inf, 0xFFC0}, {nan, nan, nan, 0},
  };
  for (const Case& c : cases) {
    const float rgb[3] = {c.r, c.g, c.b};
    EXPECT_EQ(PackEmitterColor(rgb), c.packed) << c.r << "," << c.g << "," << c.b;
  }
}

// The tints that text is written on: over the whole range a colour cycle
// can take, each keeps its hue and reaches its bound, the least mix that
// does; a colour already within the bound packs as it stands.
TEST_F(ColorMathTest, TintsUnderTextKeepTheirHueAndReachTheirBound) {
  const auto unpack = [](uint16_t p) {
    return RgbToHsv((p >> 11) / 31.0f, ((p >> 5) & 63) / 63.0f, (p & 31) / 31.0f);
  };
  const auto hueNear = [](float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d) < 8.0f;
  };
  struct Case {
    float r, g, b;
  } cases[] = {{1, 0, 0},        {1, 1, 0},       {0, 1, 0},     {0, 1, 1},  {0, 0, 1},    {0.5f, 0, 1},
               {1, 0, 1},        {0, 0, 0},       {1, 1, 1},     {0.5f, 0.5f, 0.5f}, {0, 0, 0.3f}, {0.9f, 0.8f, 0.1f},
               {3.0f, -1.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.9f}};
  for (const Case& c : cases) {
    const float rgb[3] = {c.r, c.g, c.b};
    SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b);
    const uint16_t as = PackEmitterColor(rgb);
    const uint16_t light = PackTintUnderDarkText(rgb), dark = PackTintUnderLightText(rgb);
    EXPECT_GE(PixelLuminance565(light), kTintUnderDarkText);
    EXPECT_LE(PixelLuminance565(dark), kTintUnderLightText);
    if (PixelLuminance565(as) >= kTintUnderDarkText) {
      EXPECT_EQ(light, as);
    } else {
      // The least lift: not far above the floor.
      EXPECT_LT(PixelLuminance565(light), kTintUnderDarkText + 0.03);
    }
    if (PixelLuminance565(as) <= kTintUnderLightText) {
      EXPECT_EQ(dark, as);
    } else {
      EXPECT_GT(PixelLuminance565(dark), kTintUnderLightText - 0.03);
    }
    // A saturated colour in range keeps its hue both ways.
    const HsvColor h = RgbToHsv(c.r, c.g, c.b);
    const bool inRange = c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1;
    if (inRange && h.saturation > 0.5f && h.value > 0.2f) {
      EXPECT_TRUE(hueNear(unpack(light).hue, h.hue)) << unpack(light).hue << " for " << h.hue;
      if (unpack(dark).value > 0.2f) {
        EXPECT_TRUE(hueNear(unpack(dark).hue, h.hue)) << unpack(dark).hue << " for " << h.hue;
      }
    }
  }
  // The text's own colour picks the way: black and navy lift the tint,
  // white and pale yellow lower it.
  const float blue[3] = {0, 0, 1}, yellow[3] = {1, 1, 0};
  EXPECT_EQ(PackTintUnderText(blue, 0x000000), PackTintUnderDarkText(blue));
  EXPECT_EQ(PackTintUnderText(blue, 0x601000), PackTintUnderDarkText(blue));
  EXPECT_EQ(PackTintUnderText(yellow, 0xFFFFFF), PackTintUnderLightText(yellow));
  EXPECT_EQ(PackTintUnderText(yellow, 0x80FFFF), PackTintUnderLightText(yellow));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
