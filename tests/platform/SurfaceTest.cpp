/*
 * Checks fills, blits, clipping, mirroring and lock counting on surfaces small enough to work out
 * by hand. Each test builds its own surfaces, draws on them and reads single pixels back through
 * Row, so the tests share no state and can run in any order. A fresh surface reads as 0, which
 * lets several tests take 0 to mean that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "platform/Surface.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

// Each value tells its row and column: 102 is row 1, column 1. The added 1 keeps pixel (0, 0) from
// being 0, so a copied pixel differs from an untouched one.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = static_cast<uint16_t>(y * 100 + x + 1);
  return s;
}

TEST(Surface, FillClipsToTheSurface) {
  Surface s(10, 10);
  // Clipped to 10 by 10 this leaves columns 0 to 2 of rows 8 and 9, as right and bottom are
  // exclusive.
  const Rect r{-5, 8, 3, 20};
  s.Fill(0x1234, &r);
  EXPECT_EQ(s.Row(8)[0], 0x1234);
  EXPECT_EQ(s.Row(9)[2], 0x1234);
  EXPECT_EQ(s.Row(9)[3], 0);
  EXPECT_EQ(s.Row(7)[0], 0);
  s.Fill(7, nullptr);
  EXPECT_EQ(s.Row(0)[0], 7);
  EXPECT_EQ(s.Row(9)[9], 7);
}

TEST(Surface, KeyedBlitSkipsKeyPixelsAndClipsAtEdges) {
  Surface src(3, 3);
  src.Fill(5, nullptr);
  src.Row(1)[1] = 0xF81F;
  src.SetColorKey(0xF81F);
  Surface dst(4, 4);
  dst.Fill(1, nullptr);
  EXPECT_TRUE(dst.BlitAt(2, 2, src, nullptr, plat::kBlitKeySource));
  EXPECT_EQ(dst.Row(2)[2], 5);
  EXPECT_EQ(dst.Row(3)[3], 1);  // the key pixel lands here and is skipped
  EXPECT_EQ(dst.Row(1)[1], 1);
  // Unkeyed, the key colour is copied.
  EXPECT_TRUE(dst.BlitAt(2, 2, src, nullptr, 0));
  EXPECT_EQ(dst.Row(3)[3], 0xF81F);
  // Entirely outside: nothing drawn, nothing broken.
  EXPECT_TRUE(dst.BlitAt(-10, 50, src, nullptr, 0));
}

// Growing 2 to 4 maps destination x to x * 2 / 4 rounded down, so columns 0 to 3 read source
// columns 0, 0, 1, 1. A mirror counts the same steps from the far edge.
TEST(Surface, StretchAndMirror) {
  Surface src = Numbered(2, 2);  // 1 2 / 101 102
  Surface dst(4, 4);
  const Rect all{0, 0, 4, 4};
  ASSERT_TRUE(dst.Blit(&all, src, nullptr, 0));
  EXPECT_EQ(dst.Row(0)[0], 1);
  EXPECT_EQ(dst.Row(0)[1], 1);
  EXPECT_EQ(dst.Row(0)[2], 2);
  EXPECT_EQ(dst.Row(3)[3], 102);
  ASSERT_TRUE(dst.Blit(&all, src, nullptr, plat::kBlitMirrorLeftRight));
  EXPECT_EQ(dst.Row(0)[0], 2);
  EXPECT_EQ(dst.Row(3)[3], 101);
  ASSERT_TRUE(dst.Blit(&all, src, nullptr, plat::kBlitMirrorUpDown));
  EXPECT_EQ(dst.Row(0)[0], 101);
  EXPECT_EQ(dst.Row(3)[3], 2);
}

TEST(Surface, StretchedBlitClipsAndKeepsTheMapping) {
  Surface src = Numbered(4, 1);  // 1 2 3 4
  Surface dst(4, 1);
  const Rect wide{-4, 0, 4, 1};  // 8 wide: each source pixel twice; left half off screen
  ASSERT_TRUE(dst.Blit(&wide, src, nullptr, 0));
  // The mapping starts at the unclipped left edge: column 0 is 4 pixels in, and 4 * 4 / 8 gives
  // source column 2, which holds 3.
  EXPECT_EQ(dst.Row(0)[0], 3);
  EXPECT_EQ(dst.Row(0)[1], 3);
  EXPECT_EQ(dst.Row(0)[2], 4);
}

TEST(Surface, ClipListLimitsBlits) {
  Surface src(4, 4);
  src.Fill(9, nullptr);
  Surface dst(4, 4);
  dst.SetClipList({Rect{0, 0, 1, 4}, Rect{3, 0, 4, 4}});
  const Rect all{0, 0, 4, 4};
  ASSERT_TRUE(dst.Blit(&all, src, nullptr, 0));
  EXPECT_EQ(dst.Row(2)[0], 9);
  EXPECT_EQ(dst.Row(2)[1], 0);
  EXPECT_EQ(dst.Row(2)[3], 9);
}

TEST(Surface, BadRectanglesAreRefused) {
  Surface src(4, 4), dst(4, 4);
  // A source rectangle reaching past its surface is refused, not clipped as a destination is.
  const Rect outside{2, 2, 6, 6};
  const Rect empty{1, 1, 1, 3};
  EXPECT_FALSE(dst.Blit(nullptr, src, &outside, 0));
  EXPECT_FALSE(dst.Blit(nullptr, src, &empty, 0));
  EXPECT_FALSE(dst.Blit(&empty, src, nullptr, 0));
  EXPECT_FALSE(dst.BlitAt(0, 0, src, &outside, 0));
}

TEST(Surface, LockCountsAndHandsOutThePitch) {
  Surface s(7, 3);
  int32_t pitch = 0;
  uint16_t* p = s.Lock(&pitch);
  EXPECT_EQ(p, s.Pixels());
  // The pitch is in bytes: 7 pixels of 2 bytes each.
  EXPECT_EQ(pitch, 14);
  EXPECT_TRUE(s.IsLocked());
  EXPECT_TRUE(s.Unlock());
  EXPECT_FALSE(s.IsLocked());
  EXPECT_FALSE(s.Unlock());
}

TEST(Surface, BlitWithinTakesItsClipInPlaceOfTheClipList) {
  Surface src = Numbered(2, 2);  // 1 2 / 101 102
  // The key is set for every case but counts only with the key flag, so the unkeyed cases still
  // expect the 2s.
  src.SetColorKey(2);
  struct Case {
    const char* name;
    Rect clip;
    uint32_t flags;
    uint16_t want[4][4];  // 0: left as it was
  } cases[] = {
      {"whole surface, stretched", {0, 0, 4, 4}, 0, {{1, 1, 2, 2}, {1, 1, 2, 2}, {101, 101, 102, 102}, {101, 101, 102, 102}}},
      {"left column and bottom row cut off", {1, 0, 4, 3}, 0, {{0, 1, 2, 2}, {0, 1, 2, 2}, {0, 101, 102, 102}, {0, 0, 0, 0}}},
      {"clip reaching past the surface", {-5, 2, 9, 9}, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {101, 101, 102, 102}, {101, 101, 102, 102}}},
      {"keyed", {0, 0, 4, 4}, plat::kBlitKeySource, {{1, 1, 0, 0}, {1, 1, 0, 0}, {101, 101, 102, 102}, {101, 101, 102, 102}}},
      {"empty clip", {2, 2, 2, 4}, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Surface dst(4, 4);
    // This list would let only pixel (0, 0) through, so the wider results show that it was
    // ignored.
    dst.SetClipList({Rect{0, 0, 1, 1}});  // neither used nor changed
    const Rect all{0, 0, 4, 4};
    EXPECT_TRUE(dst.BlitWithin(c.clip, &all, src, nullptr, c.flags)) << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Row(y)[x], c.want[y][x]) << c.name << " at " << x << "," << y;
    ASSERT_EQ(dst.ClipList().size(), 1u);
    EXPECT_EQ(dst.ClipList()[0], (Rect{0, 0, 1, 1}));
  }
  Surface dst(4, 4);
  const Rect outside{0, 0, 3, 3};
  EXPECT_FALSE(dst.BlitWithin(Rect{0, 0, 4, 4}, nullptr, src, &outside, 0));
}

TEST(Surface, KeyedBlitWithinOneSurfaceCopiesAsItGoes) {
  // Rows overlapping themselves: each pixel is taken after the ones before
  // it in the row were written, as the blit has always done.
  Surface s = Numbered(6, 2);  // 1..6 / 101..106
  s.SetColorKey(1);
  // Column 1 keeps its 2 because the key 1 is skipped; column 2 then reads that 2, column 3 reads
  // the new 2, and so on. Copying from an untouched snapshot would give 1 2 2 3 4 5 instead.
  const Rect src{0, 0, 5, 1};
  ASSERT_TRUE(s.BlitAt(1, 0, s, &src, plat::kBlitKeySource));
  const uint16_t want[6] = {1, 2, 2, 2, 2, 2};  // the key skipped, then the 2 carried along
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.Row(0)[x], want[x]) << x;
  EXPECT_EQ(s.Row(1)[0], 101);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
