// The emitters' set-up: the setter, the copy, colour schemes, hue ranges,
// far colours and the 64 preset swatches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Display.h"
#include "scenery/Emitters.h"
#include "scenery/effects/EffectRandom.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The setter's arguments are positional, so nearly every one gets its own value here, and a
// swapped pair shows up as a wrong field.
TEST(Emitters, SetEmitterSetsItsFieldsAndKeepsTheList) {
  Emitter e;
  // These three are filled before the call, so a 0 in listIndex and spare4 afterwards proves a
  // reset, and the surviving 0.25 proves that the list was not touched.
  e.colourList[3][1] = 0.25f;
  e.listIndex = 7;
  e.spare4 = 9;
  SetEmitter(&e, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 12, 3, 10, 20, 30, 40, 5, 4, -1, 0, 2, 6.0f, 1.0f, 1, 8, 0.5f,
             0.75f);
  EXPECT_FLOAT_EQ(e.colour[1], 0.5f);
  EXPECT_FLOAT_EQ(e.endColour[2], 1.0f);
  EXPECT_FLOAT_EQ(e.speed, 12.0f);
  EXPECT_EQ(e.mode, 3);
  EXPECT_EQ(e.w, 30);
  EXPECT_EQ(e.flag, 1);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.colourCount, 4);
  EXPECT_EQ(e.step, -1);
  EXPECT_EQ(e.spare1, 8);
  EXPECT_EQ(e.listIndex, 0);
  EXPECT_EQ(e.spare4, 0);
  EXPECT_FLOAT_EQ(e.value, 0.75f);
  EXPECT_FLOAT_EQ(e.colourList[3][1], 0.25f);  // the list is left alone
}

TEST(Emitters, CopyKeepsSpare1TheUnusedListAndOnRequestTheRectangle) {
  Emitter src, dst;
  // The colour count here is 2 and spare1 is 11. The copy should therefore bring list entries 0
  // and 1, and the destination's 99 must not turn into 11.
  SetEmitter(&src, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 7, 4, 1, 2, 3, 4, 0, 2, 1, 0, 1, 0, 0, 0, 11, 1, 1);
  src.colourList[0][0] = 0.9f;
  src.colourList[1][0] = 0.8f;
  src.colourList[2][0] = 0.7f;  // past the count: not copied
  dst.spare1 = 99;
  dst.colourList[2][0] = 0.1f;
  dst.x = 500, dst.y = 501, dst.w = 502, dst.h = 503;
  struct Case {
    int keepRect;
    int x, w;
  } cases[] = {{1, 500, 502}, {0, 1, 3}};
  for (const Case& c : cases) {
    // Each case starts from a fresh copy of dst, otherwise the first copy's results would hide
    // what the second one did.
    Emitter d = dst;
    EXPECT_EQ(CopyEmitter(&src, &d, c.keepRect), 1);
    EXPECT_EQ(d.x, c.x) << c.keepRect;
    EXPECT_EQ(d.w, c.w) << c.keepRect;
    EXPECT_EQ(d.spare1, 99);
    EXPECT_FLOAT_EQ(d.colourList[1][0], 0.8f);
    EXPECT_FLOAT_EQ(d.colourList[2][0], 0.1f);
    EXPECT_EQ(d.mode, 4);
    EXPECT_FLOAT_EQ(d.speed, 7.0f);
  }
}

TEST(Emitters, ColourSchemes) {
  struct Case {
    int scheme;
    int count;
    // Partners are offsets from hue 100: scheme 1 adds 180, scheme 2 adds 150 and 210, and scheme
    // 5 adds and subtracts 30. Scheme 4 steps by 90, so its last hue is 370, which wraps to 10.
    // Schemes 0 and 9 give the base colour alone.
    float hues[4];
  } cases[] = {
      {1, 2, {100, 280}},           {2, 3, {100, 250, 310}},      {3, 3, {100, 220, 340}},
      {4, 4, {100, 190, 280, 10}},  {5, 3, {100, 130, 70}},       {6, 3, {100, 100, 100}},
      {0, 1, {100}},                {9, 1, {100}},
  };
  for (const Case& c : cases) {
    float out[4][3];
    // The count must match before the hues are read, because entries of out past the returned
    // count may never have been written.
    ASSERT_EQ(MakeColorScheme(100.0f, 0.5f, 1.0f, c.scheme, out), c.count) << c.scheme;
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(out[i][0], c.hues[i]) << c.scheme << " " << i;
  }
  // Below 0 a hue wraps like the hue + 360; scheme 6 wraps the saturation.
  float out[4][3];
  // Hue 10 less 30 is -20, which must come back as 340.
  MakeColorScheme(10.0f, 0.9f, 1.0f, 5, out);
  EXPECT_FLOAT_EQ(out[2][0], 340.0f);
  MakeColorScheme(10.0f, 0.9f, 1.0f, 6, out);
  EXPECT_NEAR(out[1][1], 0.1f, 1e-5);
  EXPECT_NEAR(out[2][1], 0.7f, 1e-5);
}

TEST(Emitters, ApplyColorSchemeWritesTheStartAndItsPartners) {
  Emitter e;
  e.startColour[0] = 1.0f;  // red
  // One emitter goes through all the schemes, so each call has to rewrite entry 0 and the count
  // over what the previous scheme left.
  for (int scheme : {1, 2, 3, 4, 5, 6, 0}) {
    ApplyColorScheme(&e, scheme);
    EXPECT_LE(e.colourCount, 20);
    EXPECT_FLOAT_EQ(e.colourList[0][0], 1.0f);
  }
  // Red is hue 0 and its partner lies at 180, which is cyan: no red, full green and full blue.
  ApplyColorScheme(&e, 1);
  ASSERT_EQ(e.colourCount, 2);
  EXPECT_NEAR(e.colourList[1][0], 0.0f, 1e-5);  // cyan
  EXPECT_NEAR(e.colourList[1][1], 1.0f, 1e-5);
  EXPECT_NEAR(e.colourList[1][2], 1.0f, 1e-5);
}

TEST(Emitters, HueRangeTakesTheShortWayRound) {
  struct Case {
    float start[3], end[3];
    // Red can be hue 0 or 360. Next to magenta at 300 it has to be 360, a span of 60 degrees
    // instead of 300; next to green at 120 it stays 0.
    float startHue, endHue;
  } cases[] = {
      {{1, 0, 0}, {1, 0, 1}, 360, 300},  // red and magenta
      {{1, 0, 1}, {1, 0, 0}, 300, 360},
      {{1, 0, 0}, {0, 1, 0}, 0, 120},
  };
  for (const Case& c : cases) {
    Emitter e;
    std::copy(c.start, c.start + 3, e.startColour);
    std::copy(c.end, c.end + 3, e.endColour);
    SetEmitterHueRange(&e);
    EXPECT_FLOAT_EQ(e.startHue, c.startHue);
    EXPECT_FLOAT_EQ(e.endHue, c.endHue);
  }
}

TEST(Emitters, RandomColoursStayInRangeAndFarColoursAreFar) {
  // A fixed seed makes the 200 rounds draw the same colours in every run.
  SeedEffectRandom(17);
  const RgbColor base{0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 200; ++i) {
    const RgbColor c = MakeRandomColor();
    for (float v : {c.red, c.green, c.blue}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      EXPECT_FLOAT_EQ(std::round(v * 31.0f), v * 31.0f);  // a 32nd step
    }
    const RgbColor far = RandomColorFarFrom(base);
    // Grey is the centre of the colour cube and the corners are about 0.87 away, so 0.5 can be
    // reached. Roughly half of single draws fall nearer than that, so the check depends on
    // redrawing and on the seeded sequence.
    EXPECT_GE(ColorDistance(far, base), 0.5f);  // from grey a far colour is found within nine draws
  }
  EXPECT_FLOAT_EQ(ColorDistance({0, 0, 0}, {1, 1, 1}), std::sqrt(3.0f));
  Emitter e;
  e.colourCount = 25;  // more than the list holds: the fields after it stay
  RandomizeEmitterColors(&e);
  EXPECT_EQ(e.colourCount, 25);
  EXPECT_EQ(e.listIndex, 0);
}

TEST(Emitters, PresetsCoverTheHueCircle) {
  struct Case {
    int spread;
    // With spread 0 each row of 16 goes once round the circle (16 x 22.5 = 360). With spread 1 all
    // 64 presets share one turn (64 x 5.625 = 360).
    float hueStep;
    uint8_t active;
  } cases[] = {{0, 22.5f, 1}, {1, 5.625f, 0}};
  for (const Case& c : cases) {
    Emitter presets[kEmitterPresets];
    InitEmitterPresets(presets, c.spread);
    for (int i = 0; i < kEmitterPresets; ++i) {
      const Emitter& e = presets[i];
      const float hue = RgbToHsv(e.startColour[0], e.startColour[1], e.startColour[2]).hue;
      EXPECT_NEAR(hue, std::fmod(i * c.hueStep, 360.0f), 0.01f) << i;
      EXPECT_EQ(e.active, c.active) << i;
      // Swatches stand in four rows of 16, 15 pixels apart both ways: x runs from 240 to 465 and y
      // from 204 to 249. A width of 10 leaves a gap of 5 between neighbours.
      EXPECT_EQ(e.x, (3 * (i % 16) + 48) * 5);
      EXPECT_EQ(e.y, 15 * (i / 16) + 204);
      EXPECT_EQ(e.w, 10);
      EXPECT_FLOAT_EQ(e.speed, 50.0f);
      const int expectedMode = c.spread ? 4 : (i / 16 == 0 || i / 16 == 1 ? 3 : 4);
      EXPECT_EQ(e.mode, expectedMode) << i;
      // The count depends on the row alone, 2, 2, 3 and 4 from the top, whereas the mode above
      // also depends on the spread.
      const int expectedCount = i / 16 == 0 || i / 16 == 1 ? 2 : i / 16 == 2 ? 3 : 4;
      EXPECT_EQ(e.colourCount, expectedCount) << i;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
