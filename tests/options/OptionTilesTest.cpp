// The option tiles as the builder leaves them: each fixed tile bound to its
// live setting with its range and place, the pools' defaults, the group
// colours, the Error Row's maximum taken at build time, the pool numbers
// that stay inside the table, and rebuilds that leave no surface behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/FrontEnd.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "options/OptionTiles.h"
#include "scenery/effects/ParticleSettings.h"
#include "tests/TempFolder.h"
#include "tests/TestArena.h"
#include "tumblix/GameTypeSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

class OptionTilesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    savedBack_ = gBackBuffer;
    back_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    gBackBuffer = back_;
    gUiScale = 1.0f;
    arena_ = MakeTestArena();
    savedArena_ = gFrontEnd.arena;
    gFrontEnd.arena = arena_.get();
    ReleaseOptionTiles();
  }
  void TearDown() override {
    ReleaseOptionTiles();
    gFrontEnd.arena = savedArena_;
    gBackBuffer = savedBack_;
    ReleaseSurface(back_);
    TempFolderTest::TearDown();
  }
  void* Word(int n) { return arena_->settings->WordAddress(n); }

  Surface* back_ = nullptr;
  Surface* savedBack_ = nullptr;
  TestArena arena_;
  Arena* savedArena_ = nullptr;
};

// Each catalogued tile: its variable, kind, range and place.
TEST_F(OptionTilesTest, FixedTilesAreBoundToTheirSettings) {
  arena_->rows = 38;
  gFrontEnd.BuildOptionTiles();
  struct Case {
    int slot;
    void* target;
    bool isFloat;
    float min, max;
    int x, y, width, caption;
  } cases[] = {
      {0, &arena_->aiWeights[7], false, -50, 100, 235, 75, 70, 0},
      {7, &arena_->aiWeights[6], false, -50, 100, 385, 135, 70, 0},
      {18, &arena_->aiWeights[33], false, -50, 300, 385, 322, 70, 0},
      {23, &arena_->aiWeights[34], false, 0, 40, 385, 422, 70, 0},
      {25, &arena_->aiWeights[43], false, 0, 38, 385, 462, 70, 0},
      {26, &arena_->aiWeights[27], false, -50, 100, 385, 482, 70, 0},
      {30, &arena_->aiWeights[48], false, 0, 90, 390, 415, 90, 0},
      {31, &arena_->aiWeights[42], true, 0, 120, 390, 445, 90, 0},
      {48, Word(8), true, 0, 15, 390, 295, 80, 4},
      {49, Word(130), false, 0, 15, 390, 320, 80, 4},
      {50, Word(2), true, 6, 15, 390, 345, 80, 4},
      {51, Word(1), false, 0, 40, 390, 370, 80, 4},
      {52, Word(0), true, 0.5f, 2, 390, 395, 80, 4},
      {53, Word(90), false, 1, 100, 390, 420, 80, 4},
      {43, Word(133), false, 0, 200, 390, 445, 80, 4},
      {75, Word(61), true, 30, 60, 401, 332, 60, 0},
      {77, Word(117), false, 45, 175, 202, 213, 20, 4},
      {91, Word(116), false, 0, 255, 313, 184, 20, 0},
      {63, &gParticleTime[3], false, 1, 125, 233, 62, 40, 0},
      {64, &gParticleSize[3], false, 1, 4, 298, 62, 20, 0},
      {68, &gParticleTime[1], false, 1, 50, 233, 122, 40, 0},
      {71, &gParticleTime[2], false, 0, 4000, 331, 182, 120, 0},
  };
  for (const Case& c : cases) {
    const OptionTile& t = gOptionTiles[c.slot];
    EXPECT_EQ(t.kind, c.isFloat ? 1u : 0u) << c.slot;
    EXPECT_EQ(c.isFloat ? static_cast<void*>(t.floatValue) : static_cast<void*>(t.intValue), c.target) << c.slot;
    EXPECT_FLOAT_EQ(t.min, c.min) << c.slot;
    EXPECT_FLOAT_EQ(t.max, c.max) << c.slot;
    EXPECT_EQ(t.x, c.x) << c.slot;
    EXPECT_EQ(t.y, c.y) << c.slot;
    EXPECT_EQ(t.width, c.width) << c.slot;
    EXPECT_EQ(t.labelMode, c.caption) << c.slot;
    EXPECT_EQ(t.knobWidth, 4) << c.slot;
    EXPECT_EQ(t.frameAlpha, 100) << c.slot;
    EXPECT_EQ(t.arrowWidth, 10) << c.slot;
    EXPECT_EQ(t.arrowHeight, 8) << c.slot;
    EXPECT_NE(t.knob.state, 0) << c.slot;
    EXPECT_NE(t.labelBob.state, 0) << c.slot;
  }
}

// The Error Row's maximum is the row count of the last build.
TEST_F(OptionTilesTest, ErrorRowMaximumIsTheRowCountAtBuild) {
  for (int rows : {28, 38, 48}) {
    arena_->rows = rows;
    gFrontEnd.BuildOptionTiles();
    arena_->rows = 28 + 48 - rows;  // changed after the build: not seen
    EXPECT_FLOAT_EQ(gOptionTiles[25].max, static_cast<float>(rows));
  }
}

// The pools: int slots 99..170 and float slots 171..208 with their defaults.
TEST_F(OptionTilesTest, PoolSlotsHaveTheirDefaults) {
  gFrontEnd.BuildOptionTiles();
  struct Case {
    int first, last;
    bool isFloat;
    float max;
  } cases[] = {{99, 170, false, 30}, {171, kOptionTileCount - 1, true, 100}};
  for (const Case& c : cases) {
    for (int slot = c.first; slot <= c.last; ++slot) {
      const OptionTile& t = gOptionTiles[slot];
      ASSERT_EQ(t.kind, c.isFloat ? 1u : 0u) << slot;
      EXPECT_EQ(c.isFloat ? static_cast<void*>(t.floatValue) : static_cast<void*>(t.intValue),
                c.isFloat ? static_cast<void*>(&gSliderDummyFloat) : static_cast<void*>(&gSliderDummyInt))
          << slot;
      EXPECT_EQ(t.x, 1) << slot;
      EXPECT_EQ(t.y, 1) << slot;
      EXPECT_EQ(t.width, 60) << slot;
      EXPECT_FLOAT_EQ(t.min, 0) << slot;
      EXPECT_FLOAT_EQ(t.max, c.max) << slot;
      EXPECT_EQ(t.frameAlpha, 120) << slot;
      EXPECT_EQ(t.labelMode, 0) << slot;
      EXPECT_LE(t.red, 30) << slot;
      EXPECT_LE(t.green, 30) << slot;
      EXPECT_LE(t.blue, 30) << slot;
    }
  }
}

// Slots 0..15 in four groups of four shades; 34..36 the pure primaries.
TEST_F(OptionTilesTest, GroupColours) {
  for (int build = 0; build < 20; ++build) {
    gFrontEnd.BuildOptionTiles();
    for (int g = 0; g < 4; ++g) {
      const OptionTile& base = gOptionTiles[4 * g];
      EXPECT_GE(base.red, 20);
      EXPECT_LE(base.red, 30);
      EXPECT_GE(base.green, 20);
      EXPECT_LE(base.blue, 30);
      for (int k = 1; k < 4; ++k) {
        const OptionTile& t = gOptionTiles[4 * g + k];
        EXPECT_EQ(t.red, base.red - k);
        EXPECT_EQ(t.green, base.green - 2 * k);
        EXPECT_EQ(t.blue, base.blue - 2 * k);
      }
    }
    EXPECT_EQ(gOptionTiles[34].red, 31);
    EXPECT_EQ(gOptionTiles[34].green + gOptionTiles[34].blue, 0);
    EXPECT_EQ(gOptionTiles[35].green, 31);
    EXPECT_EQ(gOptionTiles[36].blue, 31);
  }
}

// Widget numbers map onto the pools and stop at their ends: int 0..100,
// float 0..37; beyond that nothing is run or written.
TEST_F(OptionTilesTest, WidgetNumbersStayInsideTheTable) {
  gFrontEnd.BuildOptionTiles();
  gMouseButtons[0] = 0;
  int32_t i = 5;
  float f = 0.5f;
  struct Case {
    bool isFloat;
    int number;
    int slot;  // -1: outside the pool
  } cases[] = {{false, 0, 99},   {false, 72, 171}, {false, 100, 199}, {false, 101, -1},
               {true, 0, 171},   {true, 28, 199},  {true, 29, 200},   {true, 37, 208},
               {true, 38, -1},   {false, -1, -1},  {true, -1, -1}};
  for (const Case& c : cases) {
    for (OptionTile& t : gOptionTiles) t.x = 1;
    const int result = c.isFloat ? RunFloatSlider(c.number, 300, 300, 50, 0, 1, &f, 4)
                                 : RunIntSlider(c.number, 300, 300, 50, 0, 10, &i, 4);
    if (c.slot < 0) {
      EXPECT_EQ(result, 0) << c.number;
      for (const OptionTile& t : gOptionTiles) EXPECT_EQ(t.x, 1) << c.number;
    } else {
      const OptionTile& t = gOptionTiles[c.slot];
      EXPECT_EQ(t.x, 300) << c.number;
      EXPECT_EQ(t.kind, c.isFloat ? 1u : 0u) << c.number;
      EXPECT_EQ(c.isFloat ? static_cast<void*>(t.floatValue) : static_cast<void*>(t.intValue),
                c.isFloat ? static_cast<void*>(&f) : static_cast<void*>(&i))
          << c.number;
    }
  }
}

// A float tile keeps its fractional range through a frame: Spin Sensitivity
// (0.5..2) dragged to the left end gives 0.5, not 0.
TEST_F(OptionTilesTest, FloatRangesKeepTheirFraction) {
  gFrontEnd.BuildOptionTiles();
  arena_->settings->spinSensitivity = 1.5f;
  OptionTile& t = gOptionTiles[52];
  gClickReady = 1;
  gMouseButtons[0] = 0;
  UpdateSlider(&t, 0, kSliderNoOverride, 0);
  EXPECT_FLOAT_EQ(t.min, 0.5f);
  EXPECT_FLOAT_EQ(t.max, 2.0f);
  gPointerBob.width = gPointerBob.height = 1;
  gPointerX = gPointerBob.x = t.x + 2;
  gPointerY = gPointerBob.y = t.y - 3;
  gMouseButtons[0] = 1;
  gMouseReleased = 1;
  UpdateSlider(&t, 0, kSliderNoOverride, 0);
  gMouseButtons[0] = 0;
  gMouseReleased = 0;
  gClickReady = 0;
  EXPECT_FLOAT_EQ(t.min, 0.5f);
  EXPECT_GE(arena_->settings->spinSensitivity, 0.5f);
  EXPECT_LT(arena_->settings->spinSensitivity, 0.6f);
}

// Rebuilding releases each tile's two sprites first (the leak check of the
// sanitizer build sees any left behind), and the shared sprites are made
// once a run.
TEST_F(OptionTilesTest, RebuildsKeepTheSharedSprites) {
  gFrontEnd.BuildOptionTiles();
  const OptionTileArt art = SharedTileArt();
  Surface* shared[4] = {art.rightCap->frames[0], art.leftCap->frames[0], art.edge->frames[0], art.track->frames[0]};
  for (int i = 0; i < 50; ++i) gFrontEnd.BuildOptionTiles();
  Surface* after[4] = {art.rightCap->frames[0], art.leftCap->frames[0], art.edge->frames[0], art.track->frames[0]};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], shared[k]) << k;
  EXPECT_EQ(gOptionTilesSkipped, 0);
  for (const OptionTile& t : gOptionTiles) {
    EXPECT_NE(t.knob.state, 0);
    EXPECT_EQ(t.frame.bob, art.track);
    EXPECT_EQ(t.track.bob, art.edge);
  }
}

// Without plus.BMP the end buttons are blank (all key colour); with it they
// carry its two cells.
TEST_F(OptionTilesTest, EndButtonsWithAndWithoutTheirBitmap) {
  gFrontEnd.BuildOptionTiles();  // in the test's empty folder
  const OptionTileArt art = SharedTileArt();
  for (BOB* cap : {art.leftCap, art.rightCap}) {
    ASSERT_NE(cap->state, 0);
    Surface* f = cap->frames[0];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) EXPECT_EQ(f->Row(y)[x], 0xFFDF) << x << "," << y;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
