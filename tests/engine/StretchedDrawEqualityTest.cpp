// The stretched alpha draws (BlitBobAlpha, DrawBobScaledAlpha,
// BlitSurfaceAlpha) stretch the source onto a work surface kept from one draw
// to the next. They give the very same pixels as the plain form: a fresh
// black surface, the source stretched onto it, then blended over the
// destination. Each case is drawn right after a draw of the same size from a
// different picture, so that a pixel the stretch left unwritten would show
// the earlier picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kKey = 0xF81F;

class StretchedDrawEquality : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    gAlphaBlitMethod = 0;
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    reference_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    ASSERT_NE(reference_, nullptr);
  }
  void TearDown() override {
    for (BOB* b : made_) {
      DestroyBob(b);
      delete b;
    }
    ReleaseSurface(reference_);
    ShutdownDirectDraw();
  }
  // A BOB at (x, y) whose frame holds a pattern made from `seed` (with the
  // colour key in it, which the stretch copies like any colour).
  BOB* Patterned(int w, int h, int x, int y, int seed) {
    auto* b = new BOB;
    EXPECT_EQ(CreateBob(b, x, y, w, h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        b->frames[0]->Row(r)[c] = (c + r + seed) % 7 == 0 ? kKey : static_cast<uint16_t>(seed * 977 + c * 37 + r * 2111);
    made_.push_back(b);
    return b;
  }
  // The same background on both surfaces.
  void Background() {
    for (Surface* s : {gBackBuffer, reference_})
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) s->Row(y)[x] = static_cast<uint16_t>(x * 13 + y * 1031);
  }
  // The plain form: the source rectangle stretched onto a fresh black surface
  // of the destination's size, blended over the reference at `alpha`.
  void PlainStretchedBlend(Surface* source, Rect src, Rect dst, int alpha) {
    Surface* t = CreateOffscreenSurface(dst.Width(), dst.Height(), kSystemMemory, 0);
    ASSERT_NE(t, nullptr);
    FillSurface(t, 0, nullptr);
    const Rect whole{0, 0, dst.Width(), dst.Height()};
    t->Blit(&whole, *source, &src, 0);
    AlphaBlit(t, reference_, dst.left, dst.top, whole, alpha, 0, 16);
    ReleaseSurface(t);
  }
  void ExpectSamePixels(const char* what) {
    int differ = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) differ += gBackBuffer->Row(y)[x] != reference_->Row(y)[x];
    EXPECT_EQ(differ, 0) << what;
  }
  Surface* reference_ = nullptr;
  std::vector<BOB*> made_;
};

struct StretchCase {
  int frameW, frameH;
  Rect src;  // within the frame
  Rect dst;  // on the screen, partly off it in some cases
  int alpha;
};

// Grown, shrunk, one way only, partly off each edge, a sub-rectangle, and
// the alphas the HUD and panels use.
const StretchCase kCases[] = {
    {20, 20, {0, 0, 20, 20}, {100, 100, 260, 180}, 140},
    {64, 48, {0, 0, 64, 48}, {10, 20, 42, 44}, 200},
    {30, 10, {0, 0, 30, 10}, {300, 50, 330, 250}, 90},
    {16, 16, {4, 2, 12, 14}, {500, 300, 640, 420}, 60},
    {40, 40, {0, 0, 40, 40}, {-30, -20, 90, 70}, 180},
    {40, 40, {0, 0, 40, 40}, {740, 560, 860, 650}, 120},
    {90, 30, {10, 5, 80, 25}, {200, 400, 233, 417}, 255},
};

TEST_F(StretchedDrawEquality, BlitBobAlphaStretchedGivesThePlainPixels) {
  for (const StretchCase& c : kCases) {
    Background();
    // A draw of the same size from another picture first: the work surface
    // of that size then holds its pixels.
    BOB* before = Patterned(c.frameW + 3, c.frameH + 5, 0, 0, 7);
    ASSERT_EQ(BlitBobAlpha(before, gBackBuffer, c.dst, Rect{0, 0, c.frameW + 3, c.frameH + 5}, c.alpha, 0), 1);
    PlainStretchedBlend(before->frames[0], Rect{0, 0, c.frameW + 3, c.frameH + 5}, c.dst, c.alpha);
    BOB* bob = Patterned(c.frameW, c.frameH, 0, 0, 3);
    ASSERT_EQ(BlitBobAlpha(bob, gBackBuffer, c.dst, c.src, c.alpha, 0), 1);
    PlainStretchedBlend(bob->frames[0], c.src, c.dst, c.alpha);
    ExpectSamePixels("BlitBobAlpha");
  }
}

TEST_F(StretchedDrawEquality, ScaledAndSurfaceAlphaDrawsGiveThePlainPixels) {
  for (const StretchCase& c : kCases) {
    const int w = c.dst.Width(), h = c.dst.Height();
    Background();
    BOB* before = Patterned(c.frameW + 1, c.frameH + 2, c.dst.left, c.dst.top, 11);
    ASSERT_EQ(DrawBobScaledAlpha(before, w, h, gBackBuffer, c.alpha), 1);
    PlainStretchedBlend(before->frames[0], Rect{0, 0, c.frameW + 1, c.frameH + 2}, c.dst,
                        AbsInt(c.alpha) < 4 ? 125 : c.alpha);
    BOB* bob = Patterned(c.frameW, c.frameH, c.dst.left, c.dst.top, 5);
    ASSERT_EQ(DrawBobScaledAlpha(bob, w, h, gBackBuffer, c.alpha), 1);
    PlainStretchedBlend(bob->frames[0], Rect{0, 0, c.frameW, c.frameH}, c.dst, AbsInt(c.alpha) < 4 ? 125 : c.alpha);
    ExpectSamePixels("DrawBobScaledAlpha");

    // BlitSurfaceAlpha stretches at 125 when the sizes differ.
    if (c.src.Width() == w && c.src.Height() == h) continue;
    Background();
    ASSERT_EQ(BlitSurfaceAlpha(before->frames[0], gBackBuffer, c.dst, Rect{0, 0, c.frameW + 1, c.frameH + 2}, 1, 0, 1.0f), 1);
    PlainStretchedBlend(before->frames[0], Rect{0, 0, c.frameW + 1, c.frameH + 2}, c.dst, 125);
    ASSERT_EQ(BlitSurfaceAlpha(bob->frames[0], gBackBuffer, c.dst, c.src, 1, 0, 1.0f), 1);
    PlainStretchedBlend(bob->frames[0], c.src, c.dst, 125);
    ExpectSamePixels("BlitSurfaceAlpha");
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
