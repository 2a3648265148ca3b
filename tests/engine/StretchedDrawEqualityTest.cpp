// The stretched alpha draws (BlitBobAlpha, DrawBobScaledAlpha,
// BlitSurfaceAlpha) stretch the source onto a work surface kept from one draw
// to the next; a one-colour source fills it instead (or finds it filled), and
// a picture whose surface has not changed since the same stretch finds it
// ready. They give the very same pixels as the plain form: a fresh black
// surface, the source stretched onto it, then blended over the destination.
// Each case is drawn right after a draw of the same size from a different
// picture, or after the picture changed in one of the ways a surface can, so
// that a pixel the draw took from its work surface unchanged would show the
// earlier picture. The panels (DrawRoundedBox) go through the same draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Statics.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Panels.h"
#include "tests/support/PixelLoopForms.h"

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
    DestroyBob(&gPanelTexture);
    gPanelTexture = BOB{};
    gFrontEnd.ReleaseSprites();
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
  // A BOB at (x, y) whose frame is one colour.
  BOB* OneColour(int w, int h, int x, int y, uint16_t colour) {
    auto* b = new BOB;
    EXPECT_EQ(CreateBob(b, x, y, w, h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    b->frames[0]->Fill(colour, nullptr);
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

// One-colour pictures, the key colour (black) among them, one after another
// at the same size: each fills the work surface or finds it filled, and
// never shows the colour before.
TEST_F(StretchedDrawEquality, OneColourStretchesGiveThePlainPixels) {
  const uint16_t colours[] = {0x0841, 0xF800, 0x0841, 0x0000, 0xFFFF, kKey, 0x0841};
  const Rect dst{120, 90, 178, 148};
  Background();
  int i = 0;
  for (uint16_t colour : colours) {
    BOB* bob = OneColour(8, 8, dst.left, dst.top, colour);
    const int alpha = 40 + 30 * i++;
    ASSERT_EQ(BlitBobAlpha(bob, gBackBuffer, dst, Rect{0, 0, 8, 8}, alpha, 0), 1);
    PlainStretchedBlend(bob->frames[0], Rect{0, 0, 8, 8}, dst, alpha);
    // The same size from a picture, then the colour again.
    BOB* picture = Patterned(8, 8, 0, 0, i);
    ASSERT_EQ(BlitBobAlpha(picture, gBackBuffer, dst, Rect{0, 0, 8, 8}, 90, 0), 1);
    PlainStretchedBlend(picture->frames[0], Rect{0, 0, 8, 8}, dst, 90);
    ASSERT_EQ(DrawBobScaledAlpha(bob, dst.Width(), dst.Height(), gBackBuffer, alpha), 1);
    PlainStretchedBlend(bob->frames[0], Rect{0, 0, 8, 8}, dst, alpha);
    ASSERT_EQ(BlitSurfaceAlpha(bob->frames[0], gBackBuffer, dst, Rect{0, 0, 8, 8}, 1, 0, 1.0f), 1);
    PlainStretchedBlend(bob->frames[0], Rect{0, 0, 8, 8}, dst, 125);
    ExpectSamePixels("one colour");
  }
  // A one-colour part of a picture, shrunk and grown.
  BOB* parts = Patterned(30, 20, 0, 0, 4);
  for (int y = 5; y < 15; ++y)
    for (int x = 10; x < 22; ++x) parts->frames[0]->Row(y)[x] = 0x39E7;
  for (const Rect& d : {Rect{300, 300, 306, 304}, Rect{300, 300, 400, 380}}) {
    ASSERT_EQ(BlitBobAlpha(parts, gBackBuffer, d, Rect{10, 5, 22, 15}, 150, 0), 1);
    PlainStretchedBlend(parts->frames[0], Rect{10, 5, 22, 15}, d, 150);
    ASSERT_EQ(BlitBobAlpha(parts, gBackBuffer, d, Rect{9, 5, 22, 15}, 150, 0), 1);  // one column more
    PlainStretchedBlend(parts->frames[0], Rect{9, 5, 22, 15}, d, 150);
  }
  ExpectSamePixels("one-colour part");
  // A sprite wider than its frame: the stretch is refused and the surface
  // stays black (the key of the blend: nothing is drawn).
  BOB* wide = Patterned(20, 20, 500, 40, 6);
  wide->width = 26;
  ASSERT_EQ(DrawBobScaledAlpha(wide, 40, 40, gBackBuffer, 200), 1);
  ExpectSamePixels("refused stretch");
}

// A picture stretched again at the same size after its surface changed, in
// every way a surface changes, and after another picture took the place of
// a freed one: every draw shows the picture as it is now.
TEST_F(StretchedDrawEquality, AChangedPictureIsStretchedAgain) {
  const Rect dst{200, 150, 290, 210}, src{0, 0, 30, 20};
  Background();
  BOB* bob = Patterned(30, 20, 0, 0, 8);
  Surface* frame = bob->frames[0];
  BOB* other = Patterned(12, 12, 0, 0, 2);
  auto drawBoth = [&](const char* what) {
    ASSERT_EQ(BlitBobAlpha(bob, gBackBuffer, dst, src, 160, 0), 1);
    PlainStretchedBlend(frame, src, dst, 160);
    ExpectSamePixels(what);
  };
  drawBoth("first");
  drawBoth("unchanged");
  frame->Row(3)[4] ^= 0x1111;
  drawBoth("a pixel written through its row");
  const Rect part{5, 5, 9, 8};
  FillSurface(frame, 0x4208, &part);
  drawBoth("a part filled");
  int32_t pitch = 0;
  uint16_t* memory = LockSurface(frame, &pitch);
  memory[(pitch / 2) * 10 + 20] = 0x7777;
  UnlockSurface(frame);
  drawBoth("a pixel written under a lock");
  const Rect onto{0, 0, 12, 12};
  frame->Blit(&onto, *other->frames[0], &onto, 0);
  drawBoth("a picture blitted onto it");
  // Written while it stays locked: drawn as it is each time.
  memory = LockSurface(frame, &pitch);
  drawBoth("locked");
  memory[(pitch / 2) * 15 + 25] = 0x1234;
  drawBoth("written while locked");
  memory[(pitch / 2) * 16 + 26] = 0x4321;
  UnlockSurface(frame);
  drawBoth("unlocked");
  // Another part of the same picture.
  ASSERT_EQ(BlitBobAlpha(bob, gBackBuffer, dst, Rect{2, 1, 30, 20}, 160, 0), 1);
  PlainStretchedBlend(frame, Rect{2, 1, 30, 20}, dst, 160);
  ExpectSamePixels("another part");
  // Pictures freed and made again at the same size, one after another.
  for (int seed = 20; seed < 26; ++seed) {
    BOB* fresh = Patterned(30, 20, 0, 0, seed);
    ASSERT_EQ(BlitBobAlpha(fresh, gBackBuffer, dst, src, 160, 0), 1);
    PlainStretchedBlend(fresh->frames[0], src, dst, 160);
    DestroyBob(fresh);
    made_.erase(std::find(made_.begin(), made_.end(), fresh));
    delete fresh;
    ExpectSamePixels("a picture made where one was freed");
  }
}

// Panels: the fill and the tiled texture, one panel after another at the
// same size in other colours, the texture changed between them, through
// every form of the pixel loops. The plain form draws each layer on its own.
TEST_F(StretchedDrawEquality, PanelsGiveThePlainPixels) {
  ASSERT_EQ(CreateBob(&gPanelTexture, 0, 0, 64, 48, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
  Surface* texture = gPanelTexture.frames[0];
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) texture->Row(y)[x] = static_cast<uint16_t>(((x ^ y) & 31) << 6 | (x % 9 == 0 ? 0 : 0x0841));
  gPanelNoTexture = 0;
  struct PanelCase {
    Rect box;
    uint16_t fill;
    int alpha, textureAlpha, method;
  } panels[] = {
      {{100, 100, 158, 158}, 0x0841, 140, 10, 0}, {{300, 100, 358, 158}, 0xF800, 140, 10, 0},
      {{100, 300, 250, 400}, 0x39E7, 90, 10, 0},  {{100, 100, 158, 158}, 0x0841, 140, 10, 0},
      {{500, 100, 558, 158}, 0x0000, 200, 30, 0}, {{500, 300, 508, 308}, 0x07E0, 5, 10, 5},
      {{600, 400, 664, 448}, 0xFFFF, 60, 0, 5},   {{10, 500, 795, 595}, 0x2104, 110, 10, 5},
  };
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    Background();
    for (int round = 0; round < 2; ++round) {
      for (const PanelCase& p : panels) {
        const Rect& b = p.box;
        DrawRoundedBox(gBackBuffer, b.left, b.top, b.Width(), b.Height(), p.fill, 0xFFFF, p.alpha, 0, p.textureAlpha,
                       0, p.method);
        const int32_t saved = gAlphaBlitMethod;
        gAlphaBlitMethod = p.method;
        Surface* fill = CreateOffscreenSurface(8, 8, kSystemMemory, 0);
        fill->Fill(p.fill, nullptr);
        PlainStretchedBlend(fill, Rect{0, 0, 8, 8}, b, std::max(p.alpha, 20));
        ReleaseSurface(fill);
        for (int ty = 0; p.textureAlpha != 0 && ty < b.Height(); ty += 48)
          for (int tx = 0; tx < b.Width(); tx += 64) {
            const Rect tile{b.left + tx, b.top + ty, b.left + tx + std::min(64, b.Width() - tx),
                            b.top + ty + std::min(48, b.Height() - ty)};
            PlainStretchedBlend(texture, Rect{0, 0, 64, 48}, tile, p.textureAlpha);
          }
        gAlphaBlitMethod = saved;
      }
      ExpectSamePixels(testsupport::PixelLoopName(form).c_str());
      // The texture changes before the second round.
      for (int x = 0; x < 64; ++x) texture->Row(20)[x] = static_cast<uint16_t>(x * 999 + round);
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
