#include <gtest/gtest.h>

#include <vector>

#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kKey = 0xF81F;

class BobDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, 0x0841, nullptr);
    gAlphaBlitMethod = 0;
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
  }
  void TearDown() override {
    for (BOB* b : made_) {
      DestroyBob(b);
      delete b;
    }
    ShutdownDirectDraw();
  }
  // A BOB whose frame pixel (x, y) is 1 + x + 64 y (never the key).
  BOB* Coded(int w, int h, int x = 0, int y = 0) {
    auto* b = new BOB;
    EXPECT_EQ(CreateBob(b, x, y, w, h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) b->frames[0]->Row(r)[c] = static_cast<uint16_t>(1 + c + 64 * r);
    made_.push_back(b);
    return b;
  }
  static uint16_t Code(int c, int r) { return static_cast<uint16_t>(1 + c + 64 * r); }
  static uint16_t At(int x, int y) { return gBackBuffer->Row(y)[x]; }
  std::vector<BOB*> made_;
};

TEST_F(BobDrawTest, OverlapRules) {
  BOB pointer, a, b;
  pointer.width = pointer.height = 1;
  a.width = a.height = b.width = b.height = 20;
  struct Case {
    int px, py;
    int expected;  // pointer over the rectangle (100, 100, 20, 20), edges included
  };
  const Case hover[] = {{120, 110, 1}, {121, 110, 0}, {99, 110, 1}, {98, 110, 0},
                        {110, 120, 1}, {110, 121, 0}, {100, 100, 1}};
  for (const Case& c : hover) {
    pointer.x = c.px;
    pointer.y = c.py;
    EXPECT_EQ(BobOverlapsRect(&pointer, 100, 100, 20, 20), c.expected) << c.px << "," << c.py;
  }
  a.x = 100;
  b.x = 120;
  EXPECT_EQ(BobsOverlap(&a, &b), 0);  // edges touching do not count
  b.x = 119;
  EXPECT_EQ(BobsOverlap(&a, &b), 1);
  b.y = 20;
  EXPECT_EQ(BobsOverlap(&a, &b), 0);
  EXPECT_EQ(BobsOverlap(&a, nullptr), 0);
  EXPECT_EQ(BobOverlapsRect(nullptr, 0, 0, 1, 1), 0);
  const int rects[][9] = {{0, 0, 10, 10, 9, 9, 10, 10, 1},  {0, 0, 10, 10, 10, 0, 5, 5, 0},
                          {0, 0, 10, 10, -5, -5, 5, 5, 0},  {0, 0, 10, 10, -5, -5, 6, 6, 1},
                          {0, 0, 10, 10, 2, 2, 1, 1, 1},    {0, 0, 0, 0, 0, 0, 5, 5, 0}};
  for (const auto& r : rects) {
    EXPECT_EQ(RectsOverlap(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]), r[8]);
  }
}

TEST_F(BobDrawTest, PlainDrawsKeyVisibilityAndNull) {
  BOB* b = Coded(8, 4, 10, 20);
  b->frames[0]->Row(0)[0] = kKey;
  EXPECT_EQ(DrawBob(b, gBackBuffer), 1);
  EXPECT_EQ(At(10, 20), 0x0841);  // key pixel skipped
  EXPECT_EQ(At(11, 20), Code(1, 0));
  EXPECT_EQ(At(17, 23), Code(7, 3));
  EXPECT_EQ(At(18, 23), 0x0841);   // the width padding is not drawn
  b->attr &= ~BobAttrVisible;
  b->x = 100;
  EXPECT_EQ(DrawBob(b, gBackBuffer), 1);
  EXPECT_EQ(DrawBobAlpha(b, gBackBuffer, 100, 0, 0), 1);
  EXPECT_EQ(At(101, 20), 0x0841);  // nothing drawn for an invisible BOB
  EXPECT_EQ(DrawBob(nullptr, gBackBuffer), 0);
  EXPECT_EQ(DrawBobScaled(nullptr, 5, 5, gBackBuffer, 0), 0);
}

TEST_F(BobDrawTest, AlphaPulseBouncesBetween85And255) {
  BOB* b = Coded(4, 4);
  b->workInts[5] = 90;
  b->workInts[6] = -5;
  std::vector<int> alphas;
  for (int i = 0; i < 4; ++i) {
    DrawBobAlpha(b, gBackBuffer, 1, 1, 0);
    alphas.push_back(b->workInts[5]);
  }
  EXPECT_EQ(alphas, (std::vector<int>{85, 90, 95, 100}));
  b->workInts[5] = 252;
  b->workInts[6] = 5;
  DrawBobAlpha(b, gBackBuffer, 1, 1, 0);
  EXPECT_EQ(b->workInts[5], 255);
  EXPECT_EQ(b->workInts[6], -5);
  // Ramp toward a target: one step a call while below it.
  b->workInts[5] = 100;
  b->workInts[6] = 10;
  DrawBobAlpha(b, gBackBuffer, 1, 1, 115);
  DrawBobAlpha(b, gBackBuffer, 1, 1, 115);
  DrawBobAlpha(b, gBackBuffer, 1, 1, 115);
  EXPECT_EQ(b->workInts[5], 120);
}

TEST_F(BobDrawTest, ScaledAlphaModesPickTheirAlpha) {
  // A white frame over black: the drawn level tells the alpha used.
  BOB* b = Coded(10, 10, 0, 0);
  FillSurface(b->frames[0], 0xFFFF, nullptr);
  FillSurface(gBackBuffer, 0, nullptr);
  DrawBobScaled(b, 10, 10, gBackBuffer, 2);  // same size: 140
  const int sameSize = At(5, 5) >> 11;
  EXPECT_EQ(sameSize, 0 + (((31 + 64) * 140) >> 8) - 35);
  FillSurface(gBackBuffer, 0, nullptr);
  DrawBobScaled(b, 20, 20, gBackBuffer, 2);  // stretched: alpha 1
  EXPECT_EQ(At(15, 15) >> 11, (((31 + 64) * 1) >> 8) - 0);
  FillSurface(gBackBuffer, 0, nullptr);
  BuildBobFrameCache(b);
  b->x = b->y = 0;
  DrawBobScaled(b, 10, 10, gBackBuffer, 2);  // from the frame cache: 100
  EXPECT_EQ(At(5, 5) >> 11, (((31 + 64) * 100) >> 8) - 25);
  // The shared pulse advances once per pulsing stretched draw.
  const float before = gBobPulseValue;
  DrawBobScaled(b, 20, 20, gBackBuffer, 1);
  EXPECT_FLOAT_EQ(gBobPulseValue, before + (gBobPulseFalling ? -1.0f : 1.0f));
}

TEST_F(BobDrawTest, ClippingCutsTheSourceInProportion) {
  // An 80-pixel source drawn into 40 pixels whose right 10 pass the clip.
  BOB* b = Coded(80, 2);
  const Rect clip{0, 0, 130, 600};
  EXPECT_EQ(BlitBobClipped(b, gBackBuffer, clip, Rect{0, 0, 80, 2}, Rect{100, 10, 140, 12}, 0), 1);
  EXPECT_EQ(At(100, 10), Code(0, 0));
  EXPECT_EQ(At(129, 10), Code(58, 0));  // source columns 0..59: the right 20 are cut
  EXPECT_EQ(At(130, 10), 0x0841);
  // Left and top cuts move the source's start.
  BOB* c = Coded(10, 10, 45, 45);
  EXPECT_EQ(DrawBobClipped(c, gBackBuffer, Rect{50, 50, 200, 200}, 0, 0), 1);
  EXPECT_EQ(At(50, 50), Code(5, 5));
  EXPECT_EQ(At(49, 50), 0x0841);
  // Wholly outside: nothing drawn, still success.
  EXPECT_EQ(BlitBobClipped(b, gBackBuffer, clip, Rect{0, 0, 80, 2}, Rect{131, 0, 171, 2}, 0), 1);
  EXPECT_EQ(At(131, 0), 0x0841);
}

TEST_F(BobDrawTest, VerticalWrapDrawsTheOverflowAtTheTop) {
  BOB* b = Coded(4, 30, 10, 580);
  EXPECT_EQ(DrawBobClipped(b, gBackBuffer, Rect{0, 0, 800, 600}, 1, 0), 1);
  EXPECT_EQ(At(10, 580), Code(0, 0));
  EXPECT_EQ(At(10, 599), Code(0, 19));
  EXPECT_EQ(At(10, 0), Code(0, 20));    // rows 20..29 stretched into 0..579
  EXPECT_EQ(At(10, 579), Code(0, 29));
  // A strip as tall as the area wraps without stretching.
  BOB* s = Coded(4, 100, 40, 150);
  DrawBobClipped(s, gBackBuffer, Rect{0, 100, 800, 200}, 1, 0);
  EXPECT_EQ(At(40, 199), Code(0, 49));
  EXPECT_EQ(At(40, 100), Code(0, 50));
  EXPECT_EQ(At(40, 149), Code(0, 99));
}

TEST_F(BobDrawTest, MirroredAndRotatedCopies) {
  BOB* b = Coded(4, 3, 0, 0);
  b->frames[0]->Row(0)[0] = kKey;  // mirrored draws carry no key
  struct Case {
    int mode;
    uint16_t topLeft;
  };
  const Case cases[] = {{0, kKey}, {1, Code(3, 0)}, {2, Code(0, 2)}, {3, Code(3, 2)}, {7, kKey}};
  for (const Case& c : cases) {
    EXPECT_EQ(DrawBobMirrored(b, gBackBuffer, c.mode), 1);
    EXPECT_EQ(At(0, 0), c.topLeft) << c.mode;
  }
  BuildSinCosTables();
  BOB* sq = Coded(8, 8, 300, 300);
  Surface target(20, 20);
  target.Fill(0x0101, nullptr);
  EXPECT_EQ(DrawBobRotated(sq, &target, 0, -1, -1), 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(target.Row(y)[x], Code(x, y));
  EXPECT_EQ(target.Row(8)[8], 0x0101);
  // A half turn about the middle maps each pixel through the centre.
  EXPECT_EQ(DrawBobRotated(sq, &target, 180, -1, -1), 1);
  EXPECT_EQ(target.Row(4)[4], Code(4, 4));
  EXPECT_EQ(target.Row(1)[1], Code(7, 7));
  EXPECT_EQ(DrawBobRotated(sq, &target, -90, 4, 4), 1);  // any angle is taken mod 360
}

TEST_F(BobDrawTest, KeyedCopyModes) {
  Surface src(10, 2), dst(10, 2);
  for (int x = 0; x < 10; ++x) src.Row(0)[x] = static_cast<uint16_t>(100 + x);
  // Fast copy from x = -5: the first 5 columns of the source are skipped.
  dst.Fill(7, nullptr);
  KeyedAlphaBlit(&src, &dst, Rect{-5, 0, 5, 1}, Rect{0, 0, 10, 1}, 0, 1, 0, 0, 1);
  EXPECT_EQ(dst.Row(0)[4], 7);
  EXPECT_EQ(dst.Row(0)[5], 100);
  EXPECT_EQ(dst.Row(0)[9], 104);
  // Pixel by pixel: key mode 1 writes where the destination is the key, 2 where not.
  dst.Fill(0, nullptr);
  dst.Row(0)[1] = 55;
  KeyedAlphaBlit(&src, &dst, Rect{0, 0, 3, 1}, Rect{0, 0, 3, 1}, 0, 1, 1, 0, 0);
  EXPECT_EQ(dst.Row(0)[0], 100);
  EXPECT_EQ(dst.Row(0)[1], 55);
  KeyedAlphaBlit(&src, &dst, Rect{0, 0, 3, 1}, Rect{0, 0, 3, 1}, 0, 2, 2, 0, 0);
  EXPECT_EQ(dst.Row(0)[1], 101 + 960);
  // Key mode 0 fills where the source is not the key, colour mode 3 only.
  src.Row(0)[2] = 0;
  dst.Fill(0, nullptr);
  KeyedAlphaBlit(&src, &dst, Rect{0, 0, 3, 1}, Rect{0, 0, 3, 1}, 0, 3, 0, 0x4444, 0);
  EXPECT_EQ(dst.Row(0)[0], 0x4444);
  EXPECT_EQ(dst.Row(0)[2], 0);
  // Colour mode 3 adds 30,720 (and 64 for a bright green field); sums wrap.
  src.Row(1)[0] = static_cast<uint16_t>(40 << 6);
  dst.Fill(1, nullptr);
  KeyedAlphaBlit(&src, &dst, Rect{0, 1, 1, 2}, Rect{0, 1, 1, 2}, 0, 3, 2, 0, 0);
  EXPECT_EQ(dst.Row(1)[0], static_cast<uint16_t>((40 << 6) + 30720 + 64));
  // Rectangles past the surfaces copy only what lies on both.
  KeyedAlphaBlit(&src, &dst, Rect{0, 0, 800, 600}, Rect{5, 1, 805, 601}, 0, 1, 2, 0, 1);
  KeyedAlphaBlit(&src, &dst, Rect{0, 0, 800, 600}, Rect{5, 1, 805, 601}, 0, 1, 2, 0, 0);
  EXPECT_EQ(dst.Row(1)[5], 100);
}

TEST_F(BobDrawTest, TilesFollowTheMirroredPattern) {
  auto* b = new BOB;
  made_.push_back(b);
  ASSERT_EQ(CreateBob(b, 0, 0, 4, 4, 12, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
  for (int f = 0; f < 12; ++f) FillSurface(b->frames[f], static_cast<uint16_t>(f + 1), nullptr);
  FillRectWithTiles(b, gBackBuffer, 0, 0, 12, 8, 0);
  // Row 0 alternates frames 0 and 3, row 1 frames 9 and 6.
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(4, 0), 4);
  EXPECT_EQ(At(8, 0), 1);
  EXPECT_EQ(At(0, 4), 10);
  EXPECT_EQ(At(4, 4), 7);
  EXPECT_EQ(At(12, 0), 0x0841);  // clipped to the rectangle
  b->currFrame = 2;
  FillWithTilesAt(b, gBackBuffer, 10, 6, 0, 100, 100);
  EXPECT_EQ(At(100, 100), 3);
  EXPECT_EQ(At(109, 105), 3);
  EXPECT_EQ(At(110, 100), 0x0841);
  EXPECT_EQ(At(100, 106), 0x0841);
}

TEST_F(BobDrawTest, SurfacePulseSweepsUpAndBack) {
  Surface src(4, 4), dst(4, 4);
  src.Fill(0xFFFF, nullptr);
  gSurfacePulseValue = 253.5f;
  gSurfacePulseAlpha = 253;
  gSurfacePulseRising = 1;
  BlitSurfaceAlpha(&src, &dst, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, 1, 1, 1.0f);
  EXPECT_EQ(gSurfacePulseAlpha, 254);
  BlitSurfaceAlpha(&src, &dst, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, 1, 1, 1.0f);
  EXPECT_EQ(gSurfacePulseAlpha, 255);
  EXPECT_EQ(gSurfacePulseRising, 0u);
  BlitSurfaceAlpha(&src, &dst, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, 1, 1, 2.0f);
  EXPECT_FLOAT_EQ(gSurfacePulseValue, 255.0f);
  EXPECT_EQ(BlitSurfaceAlpha(&src, &dst, Rect{0, 0, 0, 4}, Rect{0, 0, 4, 4}, 1, 0, 1.0f), 0);
  // Clipped surface copy, wholly outside: nothing drawn.
  EXPECT_EQ(BlitSurfaceClipped(&src, &dst, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, Rect{10, 10, 14, 14}, 0), 1);
}

TEST(LerpFloatTest, Interpolates) {
  EXPECT_FLOAT_EQ(LerpFloat(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(LerpFloat(1.0f, -1.0f, 1.0f), -1.0f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
