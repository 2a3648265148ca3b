// The screen emitters' start-up values, the random preset pick and the two
// shuffles of the picture settings, on the arena's own records.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Display.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ScreenEmitters.h"
#include "tests/TestArena.h"
#include "tumblix/ArenaLook.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Each test gets a fresh arena with a fixed random seed, so the random fades, picks and shuffles
// repeat from run to run. The interface scale and gArenaEmitters are globals shared with other
// tests, so SetUp saves them and TearDown puts them back.
class ScreenEmittersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedEffectRandom(8);
    savedScale_ = gUiScale;
    // A scale other than 1 is needed to tell scaled places from plain ones. It is set before the
    // arena is made and before InitScreenEmitters runs.
    gUiScale = 1.25f;
    std::memcpy(savedArena_, gArenaEmitters, sizeof savedArena_);
    arena_ = MakeTestArena();
  }
  void TearDown() override {
    gUiScale = savedScale_;
    std::memcpy(gArenaEmitters, savedArena_, sizeof savedArena_);
  }
  static void ExpectRect(const Emitter& e, int x, int y, int w, int h, const char* what) {
    EXPECT_EQ(e.x, x) << what;
    EXPECT_EQ(e.y, y) << what;
    EXPECT_EQ(e.w, w) << what;
    EXPECT_EQ(e.h, h) << what;
  }
  // The fields a copy carries (padding aside).
  static bool Same(const Emitter& a, const Emitter& b) {
    // The colour arrays are compared byte by byte and the rest field by field, so two emitters
    // count as the same only if their rectangles match too.
    return a.active == b.active && a.mode == b.mode && a.step == b.step && a.x == b.x && a.y == b.y &&
           a.w == b.w && a.h == b.h && a.speed == b.speed && a.colourCount == b.colourCount &&
           std::memcmp(a.startColour, b.startColour, sizeof a.startColour) == 0 &&
           std::memcmp(a.endColour, b.endColour, sizeof a.endColour) == 0 &&
           std::memcmp(a.colourList, b.colourList, sizeof a.colourList) == 0 && a.startHue == b.startHue &&
           a.endHue == b.endHue;
  }
  TestArena arena_;
  float savedScale_ = 1.0f;
  Emitter savedArena_[6];
};

TEST_F(ScreenEmittersTest, StartUpPlacesAndStartsEveryGroup) {
  Arena& a = *arena_;
  a.InitScreenEmitters();
  // The presets animate (spread 0).
  for (const Emitter& e : a.emitterPresets) EXPECT_EQ(e.active, 1);
  // The rainbow bars: six hues cycling, then a random fade.
  const float kStarts[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  for (int k = 0; k < 7; ++k) {
    const Emitter& e = a.blendPalettes[k];
    ExpectRect(e, 242 + 35 * k, 282, 30, 15, "rainbow");
    EXPECT_EQ(e.mode, k < 6 ? 1 : 2) << k;
    EXPECT_EQ(e.colourCount, 7) << k;
    EXPECT_GE(e.speed, 1.0f);
    EXPECT_LE(e.speed, 10.0f);
    // The seventh bar has no row in kStarts, so the k < 6 condition also keeps the index inside
    // the table.
    for (int i = 0; i < 3 && k < 6; ++i) {
      EXPECT_EQ(e.startColour[i], kStarts[k][i]) << k;
    }
  }
  // Scaled places keep them after their preset was copied in.
  ExpectRect(a.pickerBar, 407, 508, 60, 30, "picker bar");
  // Unscaled y values; the product is cut, not rounded. For k = 3, 118 x 1.25 = 147.5 gives 147,
  // the same y the arena emitters and templates are checked for below.
  const int kBannerY[5] = {87, 73, 28, 118, 163};
  for (int k = 0; k < 5; ++k) {
    ExpectRect(a.menuColorCycles[k], 450, static_cast<int>(kBannerY[k] * 1.25f), 120, 20, "menu cycle");
    EXPECT_EQ(a.menuColorCycles[k].active, 1);
  }
  for (int k = 0; k < 10; ++k) ExpectRect(a.swatchColumn[k], 235, 205 + 23 * k, 13, 13, "swatch");
  for (const Emitter& e : gArenaEmitters) ExpectRect(e, 450, 147, 120, 20, "arena emitter");
  for (const Emitter& e : a.look.pictureBlends) {
    ExpectRect(e, 450, 147, 120, 20, "template");
    EXPECT_EQ(e.active, 1);
  }
  // The blend source and its copy (rectangle and all).
  EXPECT_EQ(a.blendSource.speed, 25.0f);
  EXPECT_EQ(a.blendSource.colourCount, 2);
  EXPECT_EQ(a.blendSource.mode, 1);
  EXPECT_TRUE(Same(a.blendSource, a.blendSourceCopy));
  // The first of each row of schemes takes the four-colour scheme.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(a.schemeEmitters[k].colourCount, k % 5 == 0 ? 4 : 7) << k;
  EXPECT_EQ(a.slowEmitter.mode, 3);
  EXPECT_EQ(a.slowEmitter.speed, 10.0f);
  EXPECT_EQ(a.singleEmitter.mode, 1);
  // The options page's cycle starts from the second menu cycle.
  EXPECT_TRUE(Same(a.optionsPageCycle, a.menuColorCycles[1]));
}

// The picked preset's speed travels with it into the target, so a distinct speed on each source
// tells where a pick came from. The target's own rectangle has to survive every pick.
TEST_F(ScreenEmittersTest, ARandomPresetIsARainbowBarOrAPresetOfEitherHalf) {
  Arena& a = *arena_;
  a.InitScreenEmitters();
  // Mark every source by its speed.
  for (int i = 0; i < 64; ++i) a.emitterPresets[i].speed = 100.0f + static_cast<float>(i);
  // The marks do not overlap: presets hold 100 to 163, with the upper half starting at 132, and
  // the bars hold 200 to 206.
  for (int k = 0; k < 7; ++k) a.blendPalettes[k].speed = 200.0f + static_cast<float>(k);
  int rainbow = 0, low = 0, high = 0;
  Emitter target;
  target.x = 1, target.y = 2, target.w = 3, target.h = 4;
  for (int n = 0; n < 3000; ++n) {
    a.PickRandomPreset(&target);
    ASSERT_EQ(target.x, 1);
    ASSERT_EQ(target.h, 4);
    if (target.speed >= 200.0f) ++rainbow;
    else if (target.speed >= 132.0f) ++high;
    else if (target.speed >= 100.0f) ++low;
  }
  // A pick from an unmarked source would fall below 100 and be counted nowhere, leaving the sum
  // short of 3000.
  EXPECT_EQ(rainbow + low + high, 3000);
  // Three equally likely groups give about 1000 picks each with a standard deviation near 26, so
  // the limits leave more than five deviations on either side.
  for (int count : {rainbow, low, high}) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST_F(ScreenEmittersTest, TheShufflesRedrawThePalettesAndTemplates) {
  Arena& a = *arena_;
  a.InitScreenEmitters();
  Emitter before[100];
  std::memcpy(before, a.look.pictureBlends, sizeof before);
  // An argument of 1 has to leave the templates untouched to the byte; 0 redraws them but keeps
  // their rectangle.
  a.ShufflePictureBlends(1);
  EXPECT_EQ(std::memcmp(before, a.look.pictureBlends, sizeof before), 0);
  a.ShufflePictureBlends(0);
  EXPECT_NE(std::memcmp(before, a.look.pictureBlends, sizeof before), 0);
  for (const Emitter& e : a.look.pictureBlends) ExpectRect(e, 450, 147, 120, 20, "template");

  // This shuffle moves the bars as well: start-up set them side by side at x = 242 + 35 k, and
  // afterwards they all share one rectangle.
  a.ShuffleBlendPalettes();
  for (const Emitter& e : a.blendPalettes) {
    ExpectRect(e, 450, 147, 120, 20, "palette");
    EXPECT_GE(e.mode, 1);
    EXPECT_LE(e.mode, 3);
    EXPECT_GE(e.speed, 1.0f);
    EXPECT_LE(e.speed, 10.0f);
    EXPECT_EQ(e.colourCount, 7);
    EXPECT_EQ(e.active, 1);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
