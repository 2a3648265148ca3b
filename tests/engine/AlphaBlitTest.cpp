#include <gtest/gtest.h>

#include <vector>

#include "engine/AlphaBlit.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint32_t kNoKey = 0x10000;  // compares equal to no 16-bit pixel

const uint16_t kSrc[4] = {0xF800, 0xFFFF, 0x07E0, 0x1234};
const uint16_t kDst[4] = {0x001F, 0x8410, 0x39E7, 0xABCD};

Surface Row(const uint16_t (&px)[4]) {
  Surface s(4, 1);
  for (int i = 0; i < 4; ++i) s.Row(0)[i] = px[i];
  return s;
}

class AlphaBlitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAlphaBlitMethod = 0;
    gAlphaBlitOption = 0;
    gAlphaWorkSurface = nullptr;
    gScreenWidth = 800;
    gScreenHeight = 600;
  }
  void TearDown() override { SetUp(); }
  // Blits the four source pixels over the four destination pixels.
  std::vector<uint16_t> Blend(int method, int alpha, uint32_t key = kNoKey, int bpp = 16) {
    Surface s = Row(kSrc), d = Row(kDst);
    gAlphaBlitMethod = method;
    AlphaBlit(&s, &d, 0, 0, Rect{0, 0, 4, 1}, alpha, key, bpp);
    return std::vector<uint16_t>(d.Row(0), d.Row(0) + 4);
  }
};

// Golden pixels: red over blue, white over mid grey, green over dark grey and
// two arbitrary colours, for each method at several alphas.
TEST_F(AlphaBlitTest, EachMethodGivesItsGoldenPixels) {
  struct Case {
    int method, alpha;
    uint16_t out[4];
  };
  const Case cases[] = {
      {0, 0, {0x001F, 0x8410, 0x39E7, 0xABCD}},
      {0, 64, {0x3817, 0x9CF3, 0x2B65, 0x834E}},
      {0, 128, {0x780F, 0xBDF7, 0x1CE3, 0x5AF0}},
      {0, 256, {0xF800, 0xFFFF, 0x07E0, 0x1234}},
      {5, 64, {0x3817, 0x9CF3, 0x2B65, 0x834E}},
      {5, 300, {0xF800, 0xFFFF, 0x07E0, 0x1234}},   // limited to 256
      {5, 0x10040, {0x3817, 0x9CF3, 0x2B65, 0x834E}},  // low 16 bits: 64
      {1, 64, {0x3807, 0x18E3, 0x0981, 0x2061}},
      {1, 256, {0xF81F, 0x7BEF, 0x3E07, 0x99A7}},
      {2, 128, {0x001F, 0xBDF7, 0x1AC3, 0x8ACE}},
      {2, 256, {0x001F, 0xFFFF, 0x03A0, 0x69F0}},
      {3, 128, {0x001F, 0x0821, 0x3807, 0xA2C3}},
      {3, 256, {0x001F, 0x0000, 0x3807, 0x99A0}},
      {4, 77, {0x0000, 0x7BEF, 0x01C0, 0x08E8}},
      {4, 256, {0x0000, 0x7BEF, 0x01C0, 0x08E8}},   // multiply ignores alpha
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> got = Blend(c.method, c.alpha);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], c.out[i]) << "method " << c.method << " alpha " << c.alpha << " pixel " << i;
    }
  }
}

TEST_F(AlphaBlitTest, SpecialCasesOfTheMethods) {
  // Difference of a picture with itself is black.
  Surface a = Row(kSrc), b = Row(kSrc);
  gAlphaBlitMethod = 1;
  AlphaBlit(&a, &b, 0, 0, Rect{0, 0, 4, 1}, 256, kNoKey, 16);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Row(0)[i], 0);
  // Subtracting white at full alpha clears every channel.
  const uint16_t white[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  Surface w = Row(white), d = Row(kDst);
  gAlphaBlitMethod = 3;
  AlphaBlit(&w, &d, 0, 0, Rect{0, 0, 4, 1}, 256, kNoKey, 16);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.Row(0)[i], 0);
  // Multiplying by white takes one step off each channel above 0.
  Surface full = Row(white);
  gAlphaBlitMethod = 4;
  AlphaBlit(&w, &full, 0, 0, Rect{0, 0, 4, 1}, 0, kNoKey, 16);
  EXPECT_EQ(full.Row(0)[0], (30 << 11) | (62 << 5) | 30);
}

TEST_F(AlphaBlitTest, ColourKeyOptionAndPixelDepth) {
  // Method 0 always skips the key; methods 1 to 5 skip it unless the option is set.
  EXPECT_EQ(Blend(0, 256, 0xFFFF)[1], 0x8410);
  EXPECT_EQ(Blend(5, 256, 0xFFFF)[1], 0x8410);
  gAlphaBlitOption = 1;
  EXPECT_EQ(Blend(5, 256, 0xFFFF)[1], 0xFFFF);
  EXPECT_EQ(Blend(0, 256, 0xFFFF)[1], 0x8410);
  gAlphaBlitOption = 0;
  // Methods 1 to 5 draw nothing at another depth; method 0 does not look.
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(Blend(m, 256, kNoKey, 15)[0], kDst[0]) << m;
  EXPECT_EQ(Blend(0, 256, kNoKey, 15)[0], kSrc[0]);
  // Methods outside 0..5 draw nothing.
  EXPECT_EQ(Blend(6, 256)[0], kDst[0]);
  EXPECT_EQ(Blend(-3, 256)[0], kDst[0]);
}

TEST_F(AlphaBlitTest, GuardedMethodsStopAtTheDisplayEdge) {
  Surface src(20, 4), dst(900, 4);
  src.Fill(0xFFFF, nullptr);
  for (int m : {0, 5}) {
    dst.Fill(0, nullptr);
    gAlphaBlitMethod = m;
    AlphaBlit(&src, &dst, 790, 0, Rect{0, 0, 20, 4}, 256, kNoKey, 16);
    EXPECT_EQ(dst.Row(2)[799], 0xFFFF) << m;
    EXPECT_EQ(dst.Row(2)[800], m == 0 ? 0xFFFF : 0) << m;
  }
}

// A blit hanging off the destination, a source rectangle past its surface
// and an inverted one touch nothing but the pixels they overlap: every other
// destination pixel and the whole source keep their values (and, under the
// sanitizers, no memory outside either surface is read or written).
TEST_F(AlphaBlitTest, NothingIsTouchedOutsideTheSurfaces) {
  struct Case {
    int x, y;
    Rect source;
    Rect touched;  // the destination pixels the blit may change
  } cases[] = {
      {-8, -8, Rect{0, 0, 16, 16}, Rect{0, 0, 8, 8}},
      {10, 10, Rect{0, 0, 16, 16}, Rect{10, 10, 16, 16}},
      {12, 0, Rect{0, 0, 16, 16}, Rect{12, 0, 16, 16}},
      {0, 0, Rect{-4, -4, 40, 40}, Rect{0, 0, 16, 16}},
      {0, 0, Rect{8, 8, 4, 4}, Rect{0, 0, 0, 0}},  // inverted: nothing
  };
  for (int m = 0; m <= 5; ++m) {
    gAlphaBlitMethod = m;
    for (const Case& c : cases) {
      Surface src(16, 16), dst(16, 16);
      src.Fill(0x1111, nullptr);
      dst.Fill(0x2222, nullptr);
      AlphaBlit(&src, &dst, c.x, c.y, c.source, 200, kNoKey, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          ASSERT_EQ(src.Row(y)[x], 0x1111) << "method " << m << " source " << x << "," << y;
          const bool inside = x >= c.touched.left && x < c.touched.right && y >= c.touched.top &&
                              y < c.touched.bottom;
          if (!inside) {
            ASSERT_EQ(dst.Row(y)[x], 0x2222) << "method " << m << " at " << x << "," << y;
          }
        }
      }
    }
  }
  Surface dst(4, 4);
  dst.Fill(0x2222, nullptr);
  gAlphaBlitMethod = 0;
  EXPECT_EQ(AlphaBlit(nullptr, &dst, 0, 0, Rect{0, 0, 4, 4}, 256, kNoKey, 16), 0);
  EXPECT_EQ(dst.Row(1)[1], 0x2222);
  Surface src(4, 4);
  EXPECT_EQ(AlphaBlit(&src, nullptr, 0, 0, Rect{0, 0, 4, 4}, 256, kNoKey, 16), 0);
}

TEST_F(AlphaBlitTest, NegativeAlphaLaysTheOldPictureBackOver) {
  Surface work(8, 8);
  gAlphaWorkSurface = &work;
  struct Case {
    int alpha;
    uint16_t out[4];
  };
  // -A: the source at 256 - A over the old destination.
  const Case cases[] = {
      {-256, {0x001F, 0x8410, 0x39E7, 0xABCD}},  // unchanged
      {-0x7FFFFFFF, {0x001F, 0x8410, 0x39E7, 0xABCD}},
      {0, {0x001F, 0x8410, 0x39E7, 0xABCD}},
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> got = Blend(0, c.alpha);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.out[i]) << c.alpha << " " << i;
  }
  // A = 128: the old picture at 128 over the full source, pixel by pixel.
  const std::vector<uint16_t> half = Blend(0, -128);
  for (int i = 0; i < 4; ++i) {
    Surface old = Row(kDst);
    Surface base(4, 1);
    base.Fill(kSrc[i], nullptr);
    AlphaBlit(&old, &base, 0, 0, Rect{0, 0, 4, 1}, 128, kNoKey, 16);
    EXPECT_EQ(half[i], base.Row(0)[i]) << i;
  }
  // Where the source is the key the destination comes back unchanged.
  EXPECT_EQ(Blend(0, -100, 0xFFFF)[1], 0x8410);
  // Without a work surface large enough nothing is drawn.
  Surface tiny(2, 1);
  gAlphaWorkSurface = &tiny;
  EXPECT_EQ(Blend(0, -10)[0], kDst[0]);
  gAlphaWorkSurface = nullptr;
  EXPECT_EQ(Blend(0, -10)[0], kDst[0]);
}

TEST(AbsIntTest, MostNegativeStaysAsItIs) {
  EXPECT_EQ(AbsInt(-5), 5);
  EXPECT_EQ(AbsInt(7), 7);
  EXPECT_EQ(AbsInt(INT32_MIN), INT32_MIN);
}

// Long rows go through the wide path: every pixel must still follow the
// formula d + (((s - d + 64) x a) >> 8) - (a >> 2), key pixels left alone.
TEST_F(AlphaBlitTest, WideRowsFollowTheFormulaPixelByPixel) {
  Surface src(37, 3), dst(37, 3);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint16_t>(seed >> 12);
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 37; ++x) {
      src.Row(y)[x] = (x % 5 == 0) ? 0xF81F : next();
      dst.Row(y)[x] = next();
    }
  const Surface before = dst;
  for (int alpha : {0, 77, 200, 256}) {
    dst = before;
    gAlphaBlitMethod = alpha == 200 ? 5 : 0;
    AlphaBlit(&src, &dst, 0, 0, Rect{0, 0, 37, 3}, alpha, 0xF81F, 16);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 37; ++x) {
        const uint16_t p = src.Row(y)[x], q = before.Row(y)[x];
        uint16_t want = q;
        if (p != 0xF81F) {
          const int sc[3] = {p >> 11, (p >> 5) & 63, p & 31}, dc[3] = {q >> 11, (q >> 5) & 63, q & 31};
          int out[3];
          for (int c = 0; c < 3; ++c) out[c] = dc[c] + (((sc[c] - dc[c] + 64) * alpha) >> 8) - (alpha >> 2);
          want = static_cast<uint16_t>((out[0] << 11) | (out[1] << 5) | out[2]);
        }
        ASSERT_EQ(dst.Row(y)[x], want) << "alpha " << alpha << " at " << x << "," << y;
      }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
