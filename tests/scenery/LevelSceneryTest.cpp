// The level scenery object: its defaults, the arena geometry of the
// display-size option, the freeing of a level, and the picture words that
// the play step's digit keys read.
#include <gtest/gtest.h>

#include <array>

#include "tests/scenery/SceneryFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// These tests check the scenery object around the load itself: the values a new one starts with,
// the arena geometry, what a free removes, the backdrop, and the lookup of single words of a
// picture. SetArenaGeometry reads the display-size option and writes its results into the arena,
// the settings and the scenery, so the tests set the option first and then read all three. The
// tests of freeing, backdrop and words load a level written to disk before they look at the
// scenery.
class LevelSceneryTest : public SceneryTest {};

TEST_F(LevelSceneryTest, ANewSceneryChoosesAtRandomForItsFirstThirtyPicturesOnly) {
  // A separate object is made here, because the fixture's own scenery may already have been set up
  // for loading.
  const LevelScenery fresh;
  // A value of -1 leaves the choice to chance, while 0 fixes the base frame or bitmap. Slots 29
  // and 30 lie on the two sides of the limit.
  EXPECT_EQ(fresh.forcedFrame[0], -1);
  EXPECT_EQ(fresh.forcedFrame[29], -1);
  EXPECT_EQ(fresh.forcedFrame[30], 0);
  EXPECT_EQ(fresh.forcedAlternate[29], -1);
  EXPECT_EQ(fresh.forcedAlternate[99], 0);
  EXPECT_EQ(fresh.arenaScreenX, 260);
  EXPECT_EQ((std::array<uint32_t, 3>{fresh.ambientSoundPending[0], fresh.ambientSoundPending[1],
                                     fresh.ambientSoundPending[2]}),
            (std::array<uint32_t, 3>{1, 1, 1}));
  EXPECT_EQ(fresh.frameStyle, 1u);
  EXPECT_EQ(fresh.frameStyleSaved, 1u);
  EXPECT_EQ(fresh.lavaSet, 0);
  EXPECT_EQ(fresh.backdropBuilt, 0u);
  EXPECT_EQ((std::array<int, 8>{fresh.skySpeed, fresh.floorScrollSpeed, fresh.spriteAnimSpeed,
                                fresh.level1ScrollSpeed, fresh.level1AnimSpeed, fresh.starsPerTile,
                                fresh.starSpeed, fresh.level3AnimSpeed}),
            (std::array<int, 8>{1, 2, 4, 3, 4, 6, 1, 4}));
}

TEST_F(LevelSceneryTest, TheDisplaySizeOptionSetsTheArenaGeometry) {
  struct Case {
    int option;
    uint32_t small;
    float uiScale;
    int cell, originX, originY, height, width;
    float sensitivity;
  };
  // Option 0 scales its cell of 20 by gUiScale, so 0.8 gives 16. Option 1 in small mode falls back
  // to the 640 x 480 layout with a cell of 16, and option 2 comes out the same with small mode on
  // or off.
  const Case cases[] = {
      {0, 0, 1.0f, 20, 208, 16, 480, 640, 4.0f},
      {0, 0, 0.8f, 16, 208, 16, 480, 640, 4.0f},
      {1, 1, 1.0f, 16, 208, 16, 480, 640, 4.8f},
      {1, 0, 1.0f, 20, 260, 20, 600, 800, 6.0f},
      {2, 0, 1.0f, 26, 330, 25, 768, 1024, 8.0f},
      {2, 1, 1.0f, 26, 330, 25, 768, 1024, 8.0f},
  };
  for (const Case& c : cases) {
    gSmallMode = c.small;
    gUiScale = c.uiScale;
    arena->settings->arenaLayout = c.option;
    scenery->SetArenaGeometry();
    const Arena& a = *arena;
    EXPECT_EQ((std::array<int, 5>{a.cellSize, a.originX, a.originY, a.screenHeight, a.screenWidth}),
              (std::array<int, 5>{c.cell, c.originX, c.originY, c.height, c.width}))
        << c.option << " small " << c.small;
    EXPECT_FLOAT_EQ(arena->settings->xSensitivity, c.sensitivity) << c.option;
    EXPECT_EQ(scenery->arenaScreenX, c.originX) << c.option;
  }
  // Any other value changes nothing.
  for (int option : {3, -1}) {
    // The numbers checked below are those of the last case above, option 2, which must still be in
    // place.
    arena->settings->arenaLayout = option;
    scenery->SetArenaGeometry();
    EXPECT_EQ(arena->cellSize, 26);
    EXPECT_EQ(arena->originX, 330);
  }
  gSmallMode = 0;
  gUiScale = 1.0f;
}

TEST_F(LevelSceneryTest, FreeingOnePictureLeavesTheOthersAndTheBackdrop) {
  for (int p = 0; p < 3; ++p) {
    Still(p, 0, 0, 0, 8, 8);
    // Each picture starts a burst group, so the free can be seen to stop group 1 and leave group 2
    // running.
    Frame().effectBlock[p].particleEffect = 1.0f;
  }
  Bitmap("pic0.bmp", Solid(8, 8, 0x1234));
  WriteLevel();
  WriteBytes("opt_arena.bmp", Solid(304, 571, 0x2345));
  ASSERT_EQ(Load(), 1);
  ASSERT_NE(scenery->arenaBackdropBob.frames[0], nullptr);
  // The second argument names the one picture to free. The backdrop belongs to the whole level and
  // goes only with -1.
  scenery->FreeLevel(0, 1);
  EXPECT_EQ(scenery->pictureBobs[1].frames[0], nullptr);
  EXPECT_EQ(scenery->blendBobs[1].frames[0], nullptr);
  EXPECT_EQ(scenery->alphaWorkBobs[1].frames[0], nullptr);
  EXPECT_EQ(scenery->burstGroups[1].started, 0u);
  EXPECT_NE(scenery->pictureBobs[0].frames[0], nullptr);
  EXPECT_NE(scenery->pictureBobs[2].frames[0], nullptr);
  EXPECT_EQ(scenery->burstGroups[2].started, 1u);
  EXPECT_NE(scenery->arenaBackdropBob.frames[0], nullptr);
  // The whole level, twice: harmless the second time.
  for (int i = 0; i < 2; ++i) {
    scenery->FreeLevel(0, -1);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(scenery->pictureBobs[p].frames[0], nullptr);
      EXPECT_EQ(scenery->blendBobs[p].frames[0], nullptr);
      EXPECT_EQ(scenery->burstGroups[p].started, 0u);
    }
    EXPECT_EQ(scenery->arenaBackdropBob.frames[0], nullptr);
  }
}

TEST_F(LevelSceneryTest, TheArenaBackdropIsReadFromTheRunFoldersRoot) {
  WriteBytes("opt_arena.bmp", Solid(304, 571, 0x2345));
  WriteLevel();
  struct Case {
    int scrolling;
    int height;
  };
  // Only scrolling mode 2 makes the backdrop taller, by 200 pixels: 571 + 200 = 771.
  for (const Case c : {Case{0, 571}, Case{1, 571}, Case{2, 771}}) {
    arena->settings->scrollingMode = c.scrolling;
    ASSERT_EQ(Load(), 1);
    const BOB& b = scenery->arenaBackdropBob;
    EXPECT_EQ((std::array<int, 4>{b.x, b.y, b.width, b.height}), (std::array<int, 4>{500, 20, 304, c.height}));
    EXPECT_EQ(BobCurrentFrame(&b)->Row(10)[10], 0x2345);
    EXPECT_EQ(scenery->arenaBackdropRects[0], (Rect{500, 0, 800, 250}));
  }
}

TEST_F(LevelSceneryTest, TheDigitKeysReadPictureWordsOfTheFrameInForce) {
  Still(0, 0, 0, 0, 8, 8);
  Still(1, 0, 0, 0, 8, 8);
  PictureRecord& r = Frame().pictureRecord[1];
  r.alternatePictures = 4;
  r.loadOrder = 3;
  r.loadOrderAlt = 2;
  WriteLevel();
  // No bitmap was written, but still pictures then get empty sprites and the load succeeds, which
  // is enough for reading their words.
  ASSERT_EQ(Load(), 1);
  struct Case {
    int picture, word, value;
  };
  // Words 12, 15 and 20 give back the 4, 3 and 2 set above. A picture or word outside its range
  // must give 0 instead of reading memory beyond the records; with two pictures, index 2 is
  // already outside.
  const Case cases[] = {{1, 11, 1}, {1, 12, 4}, {1, 15, 3}, {1, 20, 2}, {0, 12, 0},
                        {2, 11, 0},  // beyond the picture count
                        {-1, 11, 0}, {1, 50, 0}, {1, -1, 0}};
  EXPECT_EQ(scenery->PictureCount(), 2);
  for (const Case& c : cases) {
    EXPECT_EQ(scenery->PictureWord(c.picture, c.word), c.value) << c.picture << " " << c.word;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
