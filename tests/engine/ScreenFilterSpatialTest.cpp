// The screen filters that read neighbours or follow the distance from the
// centre, and the film grain: golden pixels of their edge cases, and the
// window filters against a pixel-by-pixel walk written straight from their
// description (the filters slide their windows; the sums must be the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/FilterFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace filtertest;

// The window filters as a plain walk would compute them.
uint16_t MeanOf(const Surface& s, int x0, int y0, int x1, int y1, bool skipBlack, int* count, int sums[3]) {
  sums[0] = sums[1] = sums[2] = 0;
  *count = 0;
  for (int y = std::max(y0, 0); y <= std::min(y1, s.Height() - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, s.Width() - 1); ++x) {
      const uint16_t p = s.Row(y)[x];
      if (skipBlack && p == 0) continue;
      sums[0] += R(p), sums[1] += G(p), sums[2] += B(p), ++*count;
    }
  return *count ? Rgb(sums[0] / *count, sums[1] / *count, sums[2] / *count) : 0;
}

Surface WalkGlow(const Surface& in, int q) {
  Surface out = in;
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      int n, s[3];
      const uint16_t m = MeanOf(in, x - q, y - q, x + q, y + q, false, &n, s);
      const uint16_t p = in.Row(y)[x];
      out.Row(y)[x] = Rgb(std::min(R(p) + R(m), 31), std::min(G(p) + G(m), 63), std::min(B(p) + B(m), 31));
    }
  return out;
}

Surface WalkBoxBlur(const Surface& in, int r, float strength, bool skipBlack) {
  Surface out = in;
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      if (skipBlack && in.Row(y)[x] == 0) continue;
      int n, s[3];
      MeanOf(in, x - r, y - r, x + r, y + r, skipBlack, &n, s);
      auto c = [&](int sum, int max) {
        return std::clamp(static_cast<int>(static_cast<float>(sum) * strength / static_cast<float>(n)), 0, max);
      };
      out.Row(y)[x] = Rgb(c(s[0], 31), c(s[1], 63), c(s[2], 31));
    }
  return out;
}

// The small picture blurred in place pixel by pixel, as the glow describes.
Surface WalkGlowV2(const Surface& in, int q, int red) {
  const int sw = in.Width() / red, sh = in.Height() / red;
  Surface small(sw, sh);
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i) small.Row(j)[i] = in.Row(j * red)[i * red];
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i) {
      int n, s[3];
      small.Row(j)[i] = MeanOf(small, i - q, j - q, i + q, j + q, false, &n, s);
    }
  Surface out = in;
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      const uint16_t p = in.Row(y)[x], m = small.Row(std::min(y / red, sh - 1))[std::min(x / red, sw - 1)];
      out.Row(y)[x] = Rgb(std::min(R(p) + R(m), 31), std::min(G(p) + G(m), 63), std::min(B(p) + B(m), 31));
    }
  return out;
}

Surface WalkGaussian(const Surface& in) {
  static const int kW[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
  Surface out = in;
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      int s[3] = {0, 0, 0}, w = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= in.Width() || yy >= in.Height()) continue;
          const uint16_t p = in.Row(yy)[xx];
          const int k = kW[dy + 1][dx + 1];
          s[0] += k * R(p), s[1] += k * G(p), s[2] += k * B(p), w += k;
        }
      const uint16_t q = Rgb(s[0] / w, s[1] / w, s[2] / w);
      out.Row(y)[x] = q == 0 ? 1 : q;
    }
  return out;
}

TEST_F(FilterTest, WindowFiltersMatchAPixelWalk) {
  const Surface pictures[] = {Noise(23, 17, 7), Noise(1, 9, 8), Noise(6, 1, 9),
                              Picture(19, 11, [](int x, int y) { return (x + y) % 4 == 0 ? 0 : Rgb(x, 2 * y, 31 - x); })};
  for (const Surface& in : pictures) {
    SCOPED_TRACE(std::to_string(in.Width()) + " x " + std::to_string(in.Height()));
    for (int q : {0, 1, 3, 10, 40}) {
      Surface s = in;
      FilterGlow(&s, q);
      EXPECT_EQ(Pixels(s), Pixels(WalkGlow(in, q))) << "glow " << q;
      for (bool skip : {false, true}) {
        Surface b = in;
        FilterBoxBlur(&b, q, 1.3f, skip ? 1u : 0u);
        EXPECT_EQ(Pixels(b), Pixels(WalkBoxBlur(in, q, 1.3f, skip))) << "box blur " << q << " " << skip;
      }
      for (int red : {1, 2, 3}) {
        if (in.Width() / red == 0 || in.Height() / red == 0) continue;
        Surface g = in;
        FilterGlowV2(&g, q, red);
        EXPECT_EQ(Pixels(g), Pixels(WalkGlowV2(in, q, red))) << "glow v2 " << q << " / " << red;
      }
    }
    Surface g = in;
    FilterGaussianBlur(&g, 3);
    EXPECT_EQ(Pixels(g), Pixels(WalkGaussian(WalkGaussian(WalkGaussian(in))))) << "gaussian";
  }
}

TEST_F(FilterTest, FilmGrain) {
  // No noise and contrast 10 on white: grey 31, not a wrapped value.
  Param(12, 0).intValue = 0;
  Param(12, 1).intValue = 10;
  EXPECT_EQ(One(12, 0xFFFF), 0xFFDF);
  // Old grain, contrast 0, on black with tiles of 3: each tile takes its
  // draw, and a draw below zero leaves it black rather than white.
  plat::SeedRandom(31);
  Surface s = Uniform(7, 4, 0);
  FilterOldGrain(&s, 3, 0);
  plat::RandomState r{31};
  for (int ty = 0; ty < 2; ++ty)
    for (int tx = 0; tx < 3; ++tx) {
      const int n = r.Next() % 4 - 1;
      for (int y = ty * 3; y < std::min(ty * 3 + 3, 4); ++y)
        for (int x = tx * 3; x < std::min(tx * 3 + 3, 7); ++x)
          EXPECT_EQ(s.Row(y)[x], n > 0 ? Rgb(n, 2 * n, n) : 0) << "tile " << tx << "," << ty << " draw " << n;
    }
  // Old film draws once a pixel: grey 0 plus the draw, then 3v / 4 + 1.
  plat::SeedRandom(4);
  Surface f = Uniform(3, 2, 0);
  FilterOldFilm(&f, 2, 1);
  plat::RandomState q{4};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const int v = std::clamp(q.Next() % 5 - 2, 0, 31) * 3 / 4 + 1;
      EXPECT_EQ(f.Row(y)[x], Rgb(v, 2 * v, v));
    }
  // Natural old film: red and blue up by 3 before its grain; its contrast
  // does nothing.
  plat::SeedRandom(6);
  Surface a = Uniform(2, 2, Rgb(10, 20, 30));
  FilterNaturalOldFilm(&a, 5, 8);
  plat::SeedRandom(6);
  Surface b = Uniform(2, 2, Rgb(10, 20, 30));
  FilterNaturalOldFilm(&b, 5, -99);
  EXPECT_EQ(Pixels(a), Pixels(b));
  plat::RandomState t{6};
  const int n = t.Next() % 6 - 2;
  EXPECT_EQ(a.Row(1)[1], Rgb(13 + n, 20 + n, std::min(31 + n, 31)));
  // Old colour: (3 x grey) / 4 + contrast, boosted per channel.
  plat::SeedRandom(6);
  Surface c = Uniform(1, 1, 0xFFFF);
  FilterOldColor(&c, 1, 2, 4, 3, 2);
  plat::RandomState u{6};
  const int m = u.Next() % 2;
  EXPECT_EQ(c.Row(0)[0], Rgb(std::min(29 + m, 31), 28 + m, 23 + m));  // grey 31: t = 25
}

TEST_F(FilterTest, EdgesAndPencils) {
  const uint16_t c = Rgb(9, 18, 27);
  Surface e = Uniform(5, 4, c);
  ASSERT_EQ(ApplyScreenFilter(24, &e, 0), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(e.Row(y)[x], (x == 4 || y == 3) ? c : 0) << "edge detection at " << x << "," << y;
  // A step of 16 is an edge, one of 15 is not.
  Surface step = Picture(3, 2, [](int x, int) { return x == 0 ? Rgb(0, 0, 0) : (x == 1 ? Rgb(0, 16, 0) : Rgb(0, 31, 0)); });
  FilterEdgeDetection(&step);
  EXPECT_EQ(step.Row(0)[0], 0xFFFF);
  EXPECT_EQ(step.Row(0)[1], 0x0000);

  // Sharpen: each channel replaced by its distance to each neighbour in
  // turn. Eight equal neighbours bring a flat area back to itself; a 10
  // among 4s goes 6, 2, 2, ... The border stays.
  Surface sh = Picture(4, 4, [](int x, int y) { return x == 1 && y == 1 ? Rgb(10, 10, 10) : Rgb(4, 4, 4); });
  ASSERT_EQ(ApplyScreenFilter(22, &sh, 0), 1);
  EXPECT_EQ(sh.Row(1)[1], Rgb(2, 2, 2));
  EXPECT_EQ(sh.Row(2)[2], Rgb(2, 2, 2));  // 4 against the 10 first: 6, then 2, 2, ...
  EXPECT_EQ(sh.Row(1)[2], Rgb(2, 2, 2));  // 0, 4, 0, then the 10: 10, 6, 2, 2, 2
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sh.Row(0)[i], Rgb(4, 4, 4));
    EXPECT_EQ(sh.Row(i)[3], Rgb(4, 4, 4));
  }

  // Edge colour: |P - UL| + |P - DR| of the whole pixel values.
  Surface ec = Picture(3, 3, [](int x, int y) { return static_cast<uint16_t>(100 * (y * 3 + x) + 7); });
  ASSERT_EQ(ApplyScreenFilter(25, &ec, 0), 1);
  EXPECT_EQ(ec.Row(1)[1], 400 + 400);
  EXPECT_EQ(ec.Row(0)[0], 7);

  // Pencil on white: the first pixel sees only white (31 - 31 = 0); its
  // right neighbour already reads that black pixel (weight 2 of 12).
  Surface p = Uniform(3, 3, 0xFFFF);
  ASSERT_EQ(ApplyScreenFilter(27, &p, 0), 1);
  EXPECT_EQ(p.Row(0)[0], 0);
  EXPECT_EQ(p.Row(0)[1], Rgb(5, 10, 5));
  // Coloured pencil: the weighted mean, doubled where it is low.
  Surface cp = Uniform(2, 2, Rgb(5, 30, 20));
  ASSERT_EQ(ApplyScreenFilter(26, &cp, 0), 1);
  EXPECT_EQ(cp.Row(0)[0], Rgb(10, 30, 20));
  // The next pixel's window holds the first pixel as rewritten.
  EXPECT_EQ(cp.Row(0)[1], Rgb((10 * 2 + 5 * 7) / 9 <= 10 ? 2 * ((10 * 2 + 5 * 7) / 9) : (10 * 2 + 5 * 7) / 9, 30, 20));
}

TEST_F(FilterTest, BlurAndBlocks) {
  // Gaussian: no iteration changes nothing; black turns 0x0001.
  Param(21, 0).intValue = 0;
  Surface n = Noise(6, 5, 2);
  const auto before = Pixels(n);
  ApplyScreenFilter(21, &n, 0);
  EXPECT_EQ(Pixels(n), before);
  Param(21, 0).intValue = 2;
  Surface black = Uniform(4, 3, 0);
  ApplyScreenFilter(21, &black, 0);
  EXPECT_EQ(Pixels(black), Pixels(Uniform(4, 3, 1)));

  // BiLinear of size 1: the mean of each 2 x 2 block to the right and
  // below; the last row and column keep their pixels.
  Surface bl = Picture(3, 3, [](int x, int y) { return Rgb(4 * x, 4 * y, 8); });
  ApplyScreenFilter(23, &bl, 0);
  EXPECT_EQ(bl.Row(0)[0], Rgb(2, 2, 8));
  EXPECT_EQ(bl.Row(1)[1], Rgb(6, 6, 8));
  EXPECT_EQ(bl.Row(2)[1], Rgb(4, 8, 8));
  EXPECT_EQ(bl.Row(1)[2], Rgb(8, 4, 8));

  // Mosaic of 20 on 800 x 600: 40 x 30 whole blocks. Of 7: the last column
  // of blocks 2 pixels wide, the last row 5 pixels high.
  auto ramp = [](int x, int y) { return Rgb(x % 32, y % 64, 0); };
  for (int block : {20, 7}) {
    Param(29, 0).intValue = block;
    Surface m = Picture(800, 600, ramp);
    ApplyScreenFilter(29, &m, 0);
    int columns = 1, rows = 1;
    for (int x = 1; x < 800; ++x) columns += m.Row(0)[x] != m.Row(0)[x - 1];
    for (int y = 1; y < 600; ++y) rows += m.Row(y)[0] != m.Row(y - 1)[0];
    if (block == 20) {
      EXPECT_EQ(columns, 40);
      EXPECT_EQ(rows, 30);
    } else {
      EXPECT_EQ(m.Row(599)[798], m.Row(595)[799]);
      EXPECT_NE(m.Row(599)[797], m.Row(599)[798]);
      EXPECT_NE(m.Row(594)[799], m.Row(595)[799]);
      EXPECT_EQ(m.Row(599)[798], Rgb((30 + 31) / 2, (595 % 64 + 596 % 64 + 597 % 64 + 598 % 64 + 599 % 64) / 5, 0));
    }
  }
  // Mosaic writes black where the mean is black; pixelate never does.
  Surface mb = Uniform(4, 4, 0), pb = Uniform(4, 4, 0);
  ApplyScreenFilter(29, &mb, 0);
  ApplyScreenFilter(33, &pb, 0);
  EXPECT_EQ(mb.Row(3)[3], 0);
  EXPECT_EQ(pb.Row(3)[3], 1);
}

TEST_F(FilterTest, GlowV2TakesTheEdgesFromTheLastSmallPixels) {
  // Reduction 7 on 800 x 600: a small picture of 114 x 85 covering x < 798
  // and y < 595; radius 0 keeps the small pixels as sampled. Column 791 and
  // row 588 are sampled into the last small column and row.
  Surface s = Picture(800, 600, [](int x, int y) { return x == 791 ? Rgb(0, 0, 5) : (y == 588 ? Rgb(3, 0, 0) : 0); });
  FilterGlowV2(&s, 0, 7);
  EXPECT_EQ(s.Row(10)[799], Rgb(0, 0, 5));  // the last two columns
  EXPECT_EQ(s.Row(10)[798], Rgb(0, 0, 5));
  EXPECT_EQ(s.Row(10)[790], 0);
  EXPECT_EQ(s.Row(599)[10], Rgb(3, 0, 0));  // the last five rows
  EXPECT_EQ(s.Row(595)[10], Rgb(3, 0, 0));
  EXPECT_EQ(s.Row(587)[10], 0);
  // The catalogue's default runs too, and a reduction wider than the
  // picture leaves it as it is.
  Surface t = Noise(5, 5, 1);
  const auto before = Pixels(t);
  FilterGlowV2(&t, 2, 6);
  EXPECT_EQ(Pixels(t), before);
}

TEST_F(FilterTest, DistanceFromTheCentre) {
  // Vignette at the default 0.5: the corners keep 37.5 %.
  Surface v = Uniform(800, 600, 0xFFFF);
  ApplyScreenFilter(38, &v, 0);
  EXPECT_EQ(v.Row(0)[0], Rgb(11, 23, 11));
  EXPECT_EQ(v.Row(300)[400], 0xFFFF);
  // At 1.0, black beyond 400 pixels, not a wrapped colour.
  Param(38, 0).floatValue = 1.0f;
  Surface w = Uniform(800, 600, 0xFFFF);
  ApplyScreenFilter(38, &w, 0);
  EXPECT_EQ(w.Row(0)[0], 0);
  EXPECT_EQ(w.Row(599)[799], 0);
  EXPECT_EQ(w.Row(300)[0], 0);  // exactly 400 away: factor 0

  // Radial blur with k = 1: the centre keeps its pixel, (0, 0) takes (500, 500).
  Param(39, 0).intValue = 1;
  Surface r = Picture(800, 600, [](int x, int y) { return static_cast<uint16_t>(x * 7 + y * 13); });
  ApplyScreenFilter(39, &r, 0);
  EXPECT_EQ(r.Row(300)[400], 400 * 7 + 300 * 13);
  EXPECT_EQ(r.Row(0)[0], 500 * 7 + 500 * 13);
  EXPECT_EQ(r.Row(599)[799], 799 * 7 + 599 * 13);
}

TEST_F(FilterTest, Embosses) {
  // Defaults on a flat area: (16, 31, 16).
  Surface flat = Uniform(4, 3, Rgb(9, 9, 9));
  ApplyScreenFilter(42, &flat, 0);
  EXPECT_EQ(Pixels(flat), Pixels(Uniform(4, 3, Rgb(16, 31, 16))));
  // X offset -10 reads column 0 for x = 0..10.
  Param(42, 3).intValue = -10;
  Surface e = Picture(14, 1, [](int x, int) { return Rgb(x, 0, 0); });
  ApplyScreenFilter(42, &e, 0);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(R(e.Row(0)[x]), std::min(16 + x, 31)) << x;
  EXPECT_EQ(R(e.Row(0)[11]), 16 + 10);
  // The caller's colour replaces the biases.
  Surface c = Uniform(2, 2, Rgb(9, 9, 9));
  ApplyScreenFilter(42, &c, Rgb(3, 4, 5));
  EXPECT_EQ(c.Row(0)[0], Rgb(3, 4, 5));
  // Emboss v2 at depth 10: each channel plus ten times its step, clamped
  // 0..31, green included.
  Surface v = Picture(3, 1, [](int x, int) { return Rgb(10 + x, 20 + x, 12 - x); });
  ApplyScreenFilter(43, &v, 0);
  EXPECT_EQ(v.Row(0)[0], Rgb(0, 10, 22));
  EXPECT_EQ(v.Row(0)[2], Rgb(12, 22, 10));  // the last column is its own neighbour
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
