// Strips of three copies and grids of 5 x 5 tiles: their frame tables, how
// they scroll and wrap, and where their copies are drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/AlphaBlit.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "scenery/TileStrips.h"

namespace {
namespace PEXMORA_UNITY_ID {

std::array<int32_t, 3> Frames(const TileRow& r) { return {r.frames[0], r.frames[1], r.frames[2]}; }

TEST(TileStripsTest, AMirroredStripMovingRightWrapsWithoutASeam) {
  // A 300-pixel picture moving right at 2.0 a frame unit from just past 0.
  TileRow row{{0, 1, 0}};
  float offset = 0.5f;
  for (int frame = 0; frame < 149; ++frame) ScrollStripF(&row, 4, 2.0f, &offset, 3, 300);
  EXPECT_FLOAT_EQ(offset, 298.5f);
  EXPECT_EQ(Frames(row), (std::array<int32_t, 3>{0, 1, 0}));
  ScrollStripF(&row, 4, 2.0f, &offset, 3, 300);  // past 300
  EXPECT_EQ(Frames(row), (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_FLOAT_EQ(offset, 0.5f);
  ScrollStripF(&row, 3, 700.0f, &offset, 3, 300);  // left past -300: wraps once by the remainder
  EXPECT_EQ(Frames(row), (std::array<int32_t, 3>{0, 1, 0}));
  EXPECT_FLOAT_EQ(offset, 200.5f);
}

TEST(TileStripsTest, IntegerStripsWrapOnceByTheRemainder) {
  struct Case {
    int dir, step, start, size;
    int offset;
    std::array<int32_t, 3> row;
  };
  const Case cases[] = {
      {2, 30, 0, 100, 30, {0, 1, 0}},     // within a tile: no wrap
      {2, 100, 0, 100, 100, {0, 1, 0}},   // exactly a tile: not past it
      {2, 130, 0, 100, 30, {1, 0, 1}},    // past one tile
      {2, 350, 0, 100, 50, {1, 0, 1}},    // overshoot by three tiles: one wrap by the remainder
      {1, 130, 0, 100, -30, {1, 0, 1}},   // upwards: the remainder keeps its sign
      {1, 50, 0, 100, -50, {0, 1, 0}},
      {2, 500, 0, 0, 500, {0, 1, 0}},     // a tile size of 0 never wraps
      {1, 500, 0, -4, -500, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    TileRow row{{0, 1, 0}};
    int32_t offset = c.start;
    EXPECT_EQ(ScrollTileRow(&row, c.dir, c.step, &offset, 3, c.size), 1);
    EXPECT_EQ(offset, c.offset) << c.dir << " " << c.step << " " << c.size;
    EXPECT_EQ(Frames(row), c.row) << c.dir << " " << c.step << " " << c.size;
  }
  float f = 10.0f;
  TileRow row{{0, 1, 0}};
  ScrollStripF(&row, 4, 1.0e9f, &f, 3, 0);
  EXPECT_EQ(Frames(row), (std::array<int32_t, 3>{0, 1, 0}));
}

TEST(TileStripsTest, ShiftingARowMovesItsEntriesAndCopiesTheFarOne) {
  TileRow down{{5, 6, 7}}, up{{5, 6, 7}};
  ShiftTileRow(&down, 3, 2);
  ShiftStripRow(&up, 3, 3);
  EXPECT_EQ(Frames(down), (std::array<int32_t, 3>{6, 7, 6}));
  EXPECT_EQ(Frames(up), (std::array<int32_t, 3>{6, 5, 6}));
  int32_t offset = 4;
  ShiftOffset(nullptr, 2, 3, &offset, 0, 0);
  ShiftOffset(nullptr, 1, 10, &offset, 0, 0);
  EXPECT_EQ(offset, -3);
}

TEST(TileStripsTest, GridsShiftAndMirrorTheirNewEdge) {
  TileGrid start;
  for (int i = 0; i < 25; ++i) start.cells[i] = (i * 7 + i / 5) % 4;
  auto at = [](const TileGrid& g, int r, int c) { return g.cells[r * 5 + c]; };
  const int acrossColumns[4] = {1, 0, 3, 2}, acrossRows[4] = {3, 2, 1, 0};
  {
    // Scrolled left past one tile width: old column 1 in column 0, a new
    // column 4 mirroring column 3.
    TileGrid g = start;
    int32_t x = -300, y = 0;
    ScrollTileGrid(&g, 4, 40, &x, &y, 320, 240);
    EXPECT_EQ(x, -20);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 4; ++c) EXPECT_EQ(at(g, r, c), at(start, r, c + 1));
      EXPECT_EQ(at(g, r, 4), acrossColumns[at(g, r, 3)]);
    }
  }
  {
    TileGrid g = start;
    int32_t x = 300, y = 0;
    ScrollTileGrid(&g, 3, 40, &x, &y, 320, 240);
    EXPECT_EQ(x, 20);
    for (int r = 0; r < 5; ++r) {
      for (int c = 1; c < 5; ++c) EXPECT_EQ(at(g, r, c), at(start, r, c - 1));
      EXPECT_EQ(at(g, r, 0), acrossColumns[at(g, r, 1)]);
    }
  }
  {
    TileGrid g = start;
    int32_t x = 0, y = 230;
    ScrollTileGrid(&g, 2, 20, &x, &y, 320, 240);
    EXPECT_EQ(y, 10);
    for (int c = 0; c < 5; ++c) {
      for (int r = 1; r < 5; ++r) EXPECT_EQ(at(g, r, c), at(start, r - 1, c));
      EXPECT_EQ(at(g, 0, c), acrossRows[at(g, 1, c)]);
    }
  }
  {
    TileGrid g = start;
    int32_t x = 0, y = -230;
    ScrollTileGrid(&g, 1, 20, &x, &y, 320, 240);
    EXPECT_EQ(y, -10);
    for (int c = 0; c < 5; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_EQ(at(g, r, c), at(start, r + 1, c));
      EXPECT_EQ(at(g, 4, c), acrossRows[at(g, 3, c)]);
    }
  }
  {
    // A tile of no size never wraps.
    TileGrid g = start;
    int32_t x = 0, y = 0;
    ScrollTileGrid(&g, 4, 5000, &x, &y, 0, 0);
    ScrollTileGrid(&g, 2, 5000, &x, &y, 0, 0);
    EXPECT_EQ(x, -5000);
    EXPECT_EQ(y, 5000);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(g.cells[i], start.cells[i]);
  }
}

TEST(TileStripsTest, ClipToBoxCutsBothRectangles) {
  struct Case {
    int x, y;
    Rect clip;
    int result;
    Rect source, destination;
  };
  const Case cases[] = {
      {10, 20, {0, 0, 800, 600}, 1, {0, 0, 50, 40}, {10, 20, 60, 60}},
      {-10, 580, {0, 0, 800, 600}, 1, {10, 0, 50, 20}, {0, 580, 40, 600}},
      {100, 100, {120, 110, 130, 200}, 1, {20, 10, 30, 40}, {120, 110, 130, 140}},
      {900, 0, {0, 0, 800, 600}, 0, {}, {}},
      {0, 0, {0, 0, 0, 0}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    Rect source{0, 0, 50, 40}, destination{};
    EXPECT_EQ(ClipToBox(&source, &destination, c.x, c.y, &c.clip), c.result) << c.x << "," << c.y;
    if (!c.result) continue;
    EXPECT_EQ(source, c.source) << c.x << "," << c.y;
    EXPECT_EQ(destination, c.destination) << c.x << "," << c.y;
  }
}

// A sprite of two frames of 40 x 10: frame 0 red on its left half and green
// on its right, frame 1 its mirror image.
class StripDrawTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
  void SetUp() override {
    ASSERT_EQ(CreateBob(&sprite, 0, 100, 40, 10, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
    for (int f = 0; f < 2; ++f) {
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) sprite.frames[f]->Row(y)[x] = (x < 20) == (f == 0) ? kRed : kGreen;
    }
    target = new Surface(800, 600);
    target->Fill(kBlue, nullptr);
  }
  void TearDown() override {
    DestroyBob(&sprite);
    delete target;
  }
  uint16_t At(int x, int y) const { return target->Row(y)[x]; }
  BOB sprite;
  Surface* target = nullptr;
};

TEST_F(StripDrawTest, HorizontalCopiesSitAWidthApartWithTheirRowsFrames) {
  const TileRow row{{0, 1, 0}};
  const float offset = 15.5f;
  const Rect clip{0, 0, 800, 600};
  EXPECT_EQ(DrawMirroredStrip(&row, 3, &offset, &sprite, &clip, target, 1, nullptr, 0, 0, 0, 0), 1);
  // Copy 0 at trunc(-40 + 15.5) = -24, copy 1 at 15, copy 2 at 55.
  EXPECT_EQ(At(0, 105), kGreen);    // copy 0, frame 0: x 16 of it
  EXPECT_EQ(At(14, 105), kGreen);
  EXPECT_EQ(At(15, 105), kGreen);   // copy 1, frame 1 (mirrored): green first
  EXPECT_EQ(At(35, 105), kRed);
  EXPECT_EQ(At(55, 105), kRed);     // copy 2, frame 0 again
  EXPECT_EQ(At(94, 105), kGreen);
  EXPECT_EQ(At(95, 105), kBlue);
  EXPECT_EQ(At(20, 99), kBlue);     // the sprite's own y
  EXPECT_EQ(At(20, 110), kBlue);
  EXPECT_EQ(sprite.x, 0);           // the sprite keeps its place and frame
  EXPECT_EQ(sprite.currFrame, 0);
  EXPECT_EQ(gAlphaBlitMethod, 0);
  EXPECT_EQ(gAlphaBlitOption, 0);
}

TEST_F(StripDrawTest, AnimatedCopiesShowTheCurrentFrameOrItsMirror) {
  const TileRow row{{1, 0, 1}};
  const float offset = 0.0f;
  const Rect clip{0, 0, 70, 600};  // the clip box cuts copy 2
  sprite.currFrame = 0;
  DrawAnimatedMirroredStrip(&row, 3, &offset, &sprite, &clip, target, 1, 1, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(At(0, 105), kRed);      // copy 1 at 0 shows frame 0
  EXPECT_EQ(At(40, 105), kGreen);   // copy 2 at 40 shows frame 0 + 1
  EXPECT_EQ(At(69, 105), kRed);
  EXPECT_EQ(At(70, 105), kBlue);    // clipped
  EXPECT_EQ(sprite.currFrame, 0);
  // The animated drawer puts back only the blit's flag; its method stays 5.
  EXPECT_EQ(gAlphaBlitOption, 0);
  EXPECT_EQ(gAlphaBlitMethod, 5);
  gAlphaBlitMethod = 0;
}

TEST_F(StripDrawTest, VerticalCopiesStandAtTheClipBoxLeftAHeightApart) {
  const TileRow row{{0, 1, 0}};
  const int32_t offset = 4;
  const Rect clip{300, -50, 800, 900};  // cut to the screen's rows
  DrawTileStrip(&row, 3, &offset, &sprite, &clip, target, 1, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(At(300, 0), kRed);    // copy 0 at y -6..4, frame 0
  EXPECT_EQ(At(300, 4), kGreen);  // copy 1 at 4..14, frame 1
  EXPECT_EQ(At(300, 14), kRed);   // copy 2 at 14..24
  EXPECT_EQ(At(300, 24), kBlue);
  EXPECT_EQ(At(299, 5), kBlue);
}

TEST_F(StripDrawTest, ABlendSpriteTintsEachCopysVisiblePart) {
  BOB blend;
  ASSERT_EQ(CreateBob(&blend, 0, 0, 40, 10, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
  blend.frames[0]->Fill(0, nullptr);
  const TileRow row{{0, 0, 0}};
  const float offset = 0.0f;
  const Rect clip{0, 0, 800, 600};
  // Grayscale (20) at full strength turns the copies grey.
  DrawMirroredStrip(&row, 3, &offset, &sprite, &clip, target, 1, &blend, 0xFFFF, 255, 20, 0);
  const uint16_t left = At(5, 105), right = At(25, 105);
  EXPECT_NE(left, kRed);
  EXPECT_NE(right, kGreen);
  EXPECT_EQ(left >> 11, left & 31) << std::hex << left;  // red and blue alike: grey
  EXPECT_EQ(At(45, 105), left);                          // the next copy as well
  DestroyBob(&blend);
}

TEST_F(StripDrawTest, TilePictureAlternatesMirrorsAlongRowsAndDownTheRows) {
  Surface source(20, 10), destination(50, 25);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) source.Row(y)[x] = static_cast<uint16_t>((x < 10 ? kRed : kGreen) | (y < 5 ? 1 : 2));
  EXPECT_EQ(TilePicture(&source, &destination, 20, 10, 50, 25, 1, 1, 1, 0), 1);
  // Row 0: modes 0, 1, 0; row 1: 2, 3, 2; row 2: 0, 1, 0.
  EXPECT_EQ(destination.Row(0)[0], kRed | 1);
  EXPECT_EQ(destination.Row(0)[20], kGreen | 1);  // mirrored left-right
  EXPECT_EQ(destination.Row(0)[40], kRed | 1);
  EXPECT_EQ(destination.Row(10)[0], kRed | 2);    // mirrored top-bottom
  EXPECT_EQ(destination.Row(10)[20], kGreen | 2); // both ways
  EXPECT_EQ(destination.Row(20)[0], kRed | 1);
  // Align 1 takes the centre tile (10 x 5 of 2 x 2 tiles) unless whole is set.
  EXPECT_EQ(TilePicture(&source, &destination, 20, 10, 50, 25, 2, 2, 0, 1), 1);
  EXPECT_EQ(destination.Row(0)[0], kRed | 1);   // the centre's top-left: x 5, y 2
  EXPECT_EQ(destination.Row(4)[9], kGreen | 2); // its bottom-right: x 14, y 6
  EXPECT_EQ(TilePicture(&source, &destination, 20, 10, 50, 25, 0, 1, 0, 0), 0);
}

TEST(TileGridDrawTest, TilesShowTheirVariantAndStarsSitAtTheirBase) {
  const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
  BOB tile;
  ASSERT_EQ(CreateBob(&tile, 0, 0, 320, 240, 4, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
  for (int f = 0; f < 4; ++f) tile.frames[f]->Fill(colours[f], nullptr);
  TileGrid grid;
  for (int i = 0; i < 25; ++i) grid.cells[i] = i % 4;
  Surface target(800, 600);
  target.Fill(0x0841, nullptr);
  const int32_t x = 10, y = 20;
  EXPECT_EQ(DrawTileGridLayer(&grid, &x, &y, &tile, &target), 1);
  // Tile (r, c) at (320 (c - 1) + 10, 240 (r - 1) + 20).
  EXPECT_EQ(target.Row(25)[15], colours[6 % 4]);
  EXPECT_EQ(target.Row(25)[335], colours[7 % 4]);
  EXPECT_EQ(target.Row(265)[15], colours[11 % 4]);
  EXPECT_EQ(target.Row(5)[5], colours[0]);
  DestroyBob(&tile);

  // Star grids: the first `stars` stars of bank row v, at the tile's origin
  // plus their base.
  static BOB bank[4][25];
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(CreateBob(&bank[v][k], 0, 0, 2, 2, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
      bank[v][k].frames[0]->Fill(colours[v], nullptr);
      bank[v][k].xv = 30 + 100 * k;
      bank[v][k].yv = 40;
    }
  }
  target.Fill(0, nullptr);
  EXPECT_EQ(DrawTileGrid(&grid, &x, &y, bank, 320, 240, &target, 1), 1);
  EXPECT_NE(target.Row(60)[40], 0);        // tile (1, 1), variant 2: star 0 at (40, 60)
  EXPECT_EQ(target.Row(60)[140], 0);       // star 1 is beyond the count
  EXPECT_NE(target.Row(60)[360], 0);       // tile (1, 2) at (330, 20)
  for (auto& row : bank)
    for (BOB& star : row) DestroyBob(&star);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
