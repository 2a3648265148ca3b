#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/Bob.h"
#include "tests/tumblix/SkinFixture.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

class BlockSkinsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    gSmallMode = 0;
    arena = MakeTestArena();
  }
  void TearDown() override {
    arena->FreeBlockGraphics();
    gBlockStyleCount = 0;
    TempFolderTest::TearDown();
  }
  // One style in "zelart/shapes/a/" whose frame f pixel (x, y) is FrameCode.
  void CodedStyle(int layout) {
    for (int s = 0; s < 7; ++s) {
      const int cols = layout == 0 ? 4 : 6, rows = layout == 0 ? 9 : (layout == 1 ? 3 : 6);
      WriteBytes("zelart/shapes/a/shape" + std::to_string(s) + ".bmp",
                 SkinSheet(cols, rows, [&](int cx, int cy, int x, int y) {
                   // Layout 0 holds frame 4 row + column; the others 12 row + column.
                   const int f = layout == 0 ? 4 * cy + cx : 12 * cy + cx;
                   return FrameCode(f, x, y);
                 }));
    }
    std::snprintf(gStyleFolders[0], 64, "zelart/shapes/a/");
    gStyleFrameLayout[0] = static_cast<uint32_t>(layout);
    gStyleWhiteKey[0] = 0;
    gBlockStyleCount = 1;
    arena->blockStyle = 0;
  }
  uint16_t Px(const BOB* b, int frame, int x, int y) { return b->frames[frame]->Row(y)[x]; }
  TestArena arena;
};

// The block-cut rule: a block's frame k is the 20 x 20 square of whole-shape
// frame 3r + 12k at ((x + 1) 20, 20 y), half a cell right and down for
// rotations 1 and 3 of every shape but the square. Origins worked by hand.
TEST_F(BlockSkinsTest, BlocksAreCutFromTheirRotationAtTheRuleOrigin) {
  CodedStyle(0);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  struct Case {
    int value, rotation, sx, sy;
  } cases[] = {
      {1, 0, 20, 40},    // I flat, first cell: template (2, 0)
      {4, 0, 80, 40},    // I flat, last cell: template (2, 3)
      {8, 1, 50, 10},    // I upright, top cell (0, 1), shifted half a cell
      {16, 3, 50, 70},   // I upright again, bottom cell (3, 1), shifted
      {22, 1, 40, 20},   // the square's rotation 1 is never shifted: (1, 1)
      {32, 3, 40, 40},   // square, rotation 3, (2, 1)
      {40, 1, 70, 10},   // Z rotation 1, (0, 2): (2 + 1) 20 + 10
      {112, 3, 30, 10},  // J rotation 3, (0, 0)
  };
  for (const Case& c : cases) {
    const BOB* block = arena->blockBobs[c.value - 1];
    for (int k = 0; k < 3; ++k) {
      const int f = 3 * c.rotation + 12 * k;
      EXPECT_EQ(Px(block, k, 0, 0), FrameCode(f, c.sx, c.sy)) << "value " << c.value << " frame " << k;
      EXPECT_EQ(Px(block, k, 19, 19), FrameCode(f, c.sx + 19, c.sy + 19)) << "value " << c.value;
      EXPECT_EQ(Px(block, k, 7, 12), FrameCode(f, c.sx + 7, c.sy + 12)) << "value " << c.value;
    }
  }
}

TEST_F(BlockSkinsTest, OutlinesMirrorTheCutFrames) {
  CodedStyle(0);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  const BOB* b = arena->blockBobs[0];
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Px(b, 3 + k, 0, 0), Px(b, k, 19, 0));   // horizontal
    EXPECT_EQ(Px(b, 6 + k, 0, 0), Px(b, k, 19, 19));  // both axes
    EXPECT_EQ(Px(b, 9 + k, 0, 0), Px(b, k, 0, 19));   // vertical
    EXPECT_EQ(Px(b, 3 + k, 4, 9), Px(b, k, 15, 9));
  }
  ASSERT_NE(b->animations[3], nullptr);
  EXPECT_EQ(b->animations[3][0], 9);
  EXPECT_EQ(b->animations[3][3], 10);
}

// Each layout puts its sheet cells into the documented frames.
TEST_F(BlockSkinsTest, LayoutsMapSheetCellsToFrames) {
  // Layout 0: frame 4r + k from cell (k, r): frame 35 is cell (3, 8).
  CodedStyle(0);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  EXPECT_EQ(Px(arena->shapeBobs[3], 35, 5, 6), FrameCode(35, 5, 6));
  EXPECT_EQ(arena->skinLayout, 0);

  // Layout 3: frames 12g + 6 + m come from cells (5 - m, 5 - g); the coded
  // sheet stores 12 row + column there, so frame 12g + 6 + m reads the code
  // of frame 12 (5 - g) + 5 - m.
  CodedStyle(3);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  EXPECT_EQ(Px(arena->shapeBobs[2], 12 + 6 + 1, 3, 4), FrameCode(12 * 4 + 4, 3, 4));
  EXPECT_EQ(Px(arena->shapeBobs[2], 5, 3, 4), FrameCode(5, 3, 4));
  EXPECT_EQ(arena->skinLayout, 3);

  // Layout 1: frames 12g + 6 + j are frame 12g + j turned half a circle and
  // moved by (+20, -20) for shape 2, (0, -20) for the square, (0, 0) for I.
  CodedStyle(1);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  // Turned pixel (x, y) lands at (119 - x + dx, 99 - y + dy).
  EXPECT_EQ(Px(arena->shapeBobs[2], 6, 119 - 30 + 20, 99 - 50 - 20), FrameCode(0, 30, 50));
  EXPECT_EQ(Px(arena->shapeBobs[1], 18, 119 - 30, 99 - 50 - 20), FrameCode(12, 30, 50));
  EXPECT_EQ(Px(arena->shapeBobs[0], 7, 119 - 30, 99 - 50), FrameCode(1, 30, 50));
  // What moved out of the frame leaves the key behind.
  EXPECT_EQ(Px(arena->shapeBobs[2], 6, 0, 99), 0);
}

TEST_F(BlockSkinsTest, SpriteSequencesAndRestAnimation) {
  CodedStyle(0);
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  BOB* s = arena->shapeBobs[4];
  EXPECT_EQ(s->animations[0][4], 4);
  EXPECT_EQ(s->animations[6][1], 21);
  // A rest frame picks its rest sequence; a spin frame its spin sequence.
  s->currFrame = 18;
  s->workInts[0] = 6;
  arena->UpdateBlockAnimation(s);
  EXPECT_EQ(s->currAnim, 5);
  EXPECT_EQ(s->animations[s->currAnim][s->animIndex], 18);
  s->currFrame = 3;
  s->workInts[0] = 7;
  arena->UpdateBlockAnimation(s);
  EXPECT_EQ(s->currAnim, 1);
  EXPECT_EQ(s->animations[1][s->animIndex], 3);
}

// The turned-copy layout (2) reads "shape%d.bmp" from the run folder, row i
// for shape i, and moves its half-turned frames by 20 pixels whatever the
// cell size: (+20, -20) for shape 2, (-20, -20) for shapes 3 to 6.
TEST_F(BlockSkinsTest, TurnedCopyLayoutMovesByTwentyPixelsInBothCellSizes) {
  for (int s = 0; s < 7; ++s)
    WriteBytes("shape" + std::to_string(s) + ".bmp",
               SkinSheet(6, 7, [](int cx, int cy, int x, int y) { return FrameCode(6 * cy + cx, x, y); }));
  std::snprintf(gStyleFolders[0], 64, "zelart/shapes/turned/");
  gStyleFrameLayout[0] = 2;
  gStyleWhiteKey[0] = 0;
  gBlockStyleCount = 1;
  arena->blockStyle = 0;
  const struct {
    uint32_t small;
    int shape, dx, dy;
  } cases[] = {{0, 2, 20, -20}, {1, 2, 20, -20}, {0, 4, -20, -20}, {1, 4, -20, -20}, {1, 0, 0, 0}};
  for (const auto& c : cases) {
    gSmallMode = c.small;
    ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
    const BOB* b = arena->shapeBobs[c.shape];
    ASSERT_EQ(b->width, c.small ? 96 : 120);
    for (int g = 0; g < 3; ++g) {
      // Frame 12g + 3 comes from sheet cell (2g + 1, row of the shape).
      const uint16_t source = Px(b, 12 * g + 3, 30, 50);
      ASSERT_NE(source, 0) << "small " << c.small;
      // Turned pixel (x, y) lands at (w - 1 - x + dx, h - 1 - y + dy).
      EXPECT_EQ(Px(b, 12 * g + 9, b->width - 1 - 30 + c.dx, b->height - 1 - 50 + c.dy), source)
          << "small " << c.small << " shape " << c.shape << " group " << g;
    }
  }
  EXPECT_EQ(arena->skinLayout, 2);
  gSmallMode = 0;
}

// Without any style or set the skins are blank sprites: nothing crashes and
// the grid draws nothing.
TEST_F(BlockSkinsTest, MissingSkinsLeaveBlankSprites) {
  gBlockStyleCount = 0;
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  for (BOB* b : arena->shapeBobs) EXPECT_EQ(b->state, 1u);
  EXPECT_EQ(Px(arena->blockBobs[0], 0, 5, 5), kBlockKey);
  EXPECT_FALSE(std::filesystem::exists("ZelArt/shape0.shp"));  // a missing set stays missing
}

// A .shp set stands in when no style folder exists.
TEST_F(BlockSkinsTest, BitmapSetStandsInForMissingStyles) {
  std::vector<uint8_t> set;
  for (int s = 0; s < 7; ++s) {
    const std::vector<uint8_t> sheet =
        SkinSheet(4, 9, [&](int cx, int cy, int x, int y) { return FrameCode(4 * cy + cx + s, x, y); });
    // A set record is a .bmp's 54 header bytes and its 16-bit rows without
    // the file's row padding, read as stored: the picture's top row first
    // (the .bmp stores it last).
    set.insert(set.end(), sheet.begin(), sheet.begin() + 54);
    const int w = 4 * 121 + 1, h = 9 * 101 + 1, stored = (w * 2 + 3) & ~3;
    for (int y = 0; y < h; ++y) {
      const int at = 54 + (h - 1 - y) * stored;
      set.insert(set.end(), sheet.begin() + at, sheet.begin() + at + w * 2);
    }
  }
  WriteBytes("ZelArt/shape0.shp", set);
  gBlockStyleCount = 0;
  ASSERT_EQ(arena->LoadBlockGraphics(0), 1);
  EXPECT_EQ(Px(arena->shapeBobs[5], 0, 10, 20), FrameCode(5, 10, 20));
  EXPECT_EQ(Px(arena->blockBobs[0], 0, 0, 0), FrameCode(0, 20, 40));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
