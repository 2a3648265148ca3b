// The blends of the HUD and the panels give the very same pixels in every
// form of the pixel loops this machine runs: the alpha blit against its
// formula pixel by pixel, its other methods against the same blit drawn one
// pixel at a time, and the level and upright blended lines against the
// plain walk along the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/AlphaBlit.h"
#include "engine/Panels.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint32_t kNoKey = 0x10000;  // compares equal to no 16-bit pixel

class BlendEquality : public ::testing::Test {
 protected:
  void SetUp() override {
    gAlphaBlitMethod = 0;
    gAlphaBlitOption = 0;
    gAlphaWorkSurface = nullptr;
    gScreenWidth = 800;
    gScreenHeight = 600;
  }
  void TearDown() override { SetUp(); }
};

uint32_t gSeed = 1;
uint16_t Next() {
  gSeed = gSeed * 1103515245u + 12345u;
  return static_cast<uint16_t>(gSeed >> 9);
}

// A picture of random colours with the key at every fifth place along a
// diagonal, and the extreme colours among them.
Surface Source(int w, int h, uint16_t key) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = Next();
      if ((x + 2 * y) % 5 == 0) p = key;
      if ((x * 3 + y) % 13 == 0) p = (x & 1) ? 0xFFFF : 0x0000;
      s.Row(y)[x] = p;
    }
  return s;
}

Surface Destination(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = (x + y) % 17 == 0 ? static_cast<uint16_t>((x & 1) ? 0xFFFF : 0) : Next();
  return s;
}

// d + (((s - d + 64) x a) >> 8) - (a >> 2) in each channel.
uint16_t Formula(uint16_t p, uint16_t q, int a) {
  const int sc[3] = {p >> 11, (p >> 5) & 63, p & 31}, dc[3] = {q >> 11, (q >> 5) & 63, q & 31};
  int out[3];
  for (int c = 0; c < 3; ++c) out[c] = dc[c] + (((sc[c] - dc[c] + 64) * a) >> 8) - (a >> 2);
  return static_cast<uint16_t>((out[0] << 11) | (out[1] << 5) | out[2]);
}

struct BlitCase {
  int srcW, srcH;
  Rect sr;       // may reach past the source
  int x, y;      // on a 900 x 620 destination, past the display in some cases
  int alpha;
  uint32_t key;  // kNoKey: none
};

std::vector<BlitCase> Cases() {
  std::vector<BlitCase> cases = {
      {58, 58, {0, 0, 58, 58}, 100, 100, 140, 0},           // a panel
      {84, 104, {0, 0, 84, 104}, 10, 20, 10, 0},            // a texture at 10
      {40, 30, {0, 0, 40, 30}, -13, -7, 200, 0xF81F},       // off the top left
      {40, 30, {0, 0, 40, 30}, 780, 590, 77, 0xF81F},       // past the display, onto the surface
      {40, 30, {0, 0, 40, 30}, 880, 610, 256, 0},           // past the surface
      {50, 20, {-6, -3, 45, 25}, 30, 30, 128, 0},           // the source rectangle past its surface
      {33, 9, {2, 1, 31, 8}, 300, 5, 0, 0},                 // alpha 0
      {33, 9, {0, 0, 33, 9}, 300, 5, 255, kNoKey},          // no key
      {33, 9, {0, 0, 33, 9}, 300, 5, 1, 0xFFFF},            // white as the key
  };
  // Widths around the loops' steps, each with a key and alphas spread out.
  int alpha = 3;
  for (int w : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 275}) {
    cases.push_back(BlitCase{w, 3, Rect{0, 0, w, 3}, 7, 11, alpha, 0});
    alpha = (alpha * 7 + 29) % 257;
  }
  return cases;
}

// Methods 0 and 5: every pixel of the area the blit covers follows the
// formula (method 5 stops at the display's edge and takes the alpha's low 16
// bits, at most 256); the source, and every pixel outside, are left alone.
TEST_F(BlendEquality, PlainBlendFollowsTheFormulaPixelByPixel) {
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (int method : {0, 5}) {
      gAlphaBlitMethod = method;
      for (const BlitCase& c : Cases()) {
        const Surface src = Source(c.srcW, c.srcH, static_cast<uint16_t>(c.key));
        const Surface before = Destination(900, 620);
        Surface src2 = src, dst = before;
        AlphaBlit(&src2, &dst, c.x, c.y, c.sr, c.alpha, c.key, 16);
        const int a = method == 0 ? std::clamp(c.alpha, 0, 256) : std::min(c.alpha & 0xFFFF, 256);
        const int right = method == 5 ? 800 : 900, bottom = method == 5 ? 600 : 620;
        int differ = 0;
        for (int y = 0; y < 620; ++y)
          for (int x = 0; x < 900; ++x) {
            const int sx = c.sr.left + x - c.x, sy = c.sr.top + y - c.y;
            const uint16_t q = before.Row(y)[x];
            uint16_t want = q;
            const bool covered = x >= c.x && y >= c.y && x - c.x < c.sr.Width() && y - c.y < c.sr.Height() &&
                                 sx >= 0 && sy >= 0 && sx < c.srcW && sy < c.srcH && x < right && y < bottom;
            if (covered && (c.key > 0xFFFF || src.Row(sy)[sx] != c.key)) want = Formula(src.Row(sy)[sx], q, a);
            differ += dst.Row(y)[x] != want;
          }
        EXPECT_EQ(differ, 0) << "method " << method << ", " << c.srcW << " x " << c.srcH << " at " << c.x << ","
                             << c.y << " alpha " << c.alpha << ", " << testsupport::PixelLoopName(form);
        int touched = 0;
        for (int y = 0; y < c.srcH; ++y)
          for (int x = 0; x < c.srcW; ++x) touched += src2.Row(y)[x] != src.Row(y)[x];
        EXPECT_EQ(touched, 0);
      }
    }
  }
}

// Methods 1 to 4 over a whole area give what the same blit gives drawn one
// pixel at a time, with the key skipped or, with the option, blended too.
TEST_F(BlendEquality, OtherMethodsGiveWhatSinglePixelsGive) {
  for (int method = 1; method <= 4; ++method) {
    for (int option : {0, 1}) {
      gAlphaBlitMethod = method;
      gAlphaBlitOption = option;
      for (const BlitCase& c : Cases()) {
        Surface src = Source(c.srcW, c.srcH, static_cast<uint16_t>(c.key));
        const Surface before = Destination(900, 620);
        Surface whole = before, single = before;
        AlphaBlit(&src, &whole, c.x, c.y, c.sr, c.alpha, c.key, 16);
        for (int y = 0; y < c.sr.Height(); ++y)
          for (int x = 0; x < c.sr.Width(); ++x) {
            const Rect one{c.sr.left + x, c.sr.top + y, c.sr.left + x + 1, c.sr.top + y + 1};
            AlphaBlit(&src, &single, c.x + x, c.y + y, one, c.alpha, c.key, 16);
          }
        int differ = 0;
        for (int y = 0; y < 620; ++y)
          for (int x = 0; x < 900; ++x) differ += whole.Row(y)[x] != single.Row(y)[x];
        EXPECT_EQ(differ, 0) << "method " << method << " option " << option << ", " << c.srcW << " x " << c.srcH
                             << " at " << c.x << "," << c.y;
      }
    }
  }
}

// The plain walk along a line from (x0, y0) to (x1, y1), each pixel blended.
void WalkLine(int x0, int y0, int x1, int y1, uint16_t colour, Surface& s, int alpha) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int x = x0, y = y0;
  const int steps = std::max(dx, dy);
  int err = dx > dy ? 2 * dy - dx : 2 * dx - dy;
  for (int i = 0; i <= steps; ++i) {
    s.Row(y)[x] = BlendPixel565(s.Row(y)[x], colour, alpha);
    if (dx > dy) {
      if (err >= 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x += sx;
    } else {
      if (err >= 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
}

TEST_F(BlendEquality, BlendedLinesGiveThePlainWalksPixels) {
  struct LineCase {
    int x0, y0, x1, y1, alpha;
  } cases[] = {
      {10, 5, 70, 5, 255},  {70, 6, 10, 6, 128},   {3, 3, 3, 3, 200},    {40, 2, 40, 50, 90},
      {41, 50, 41, 2, 255}, {0, 0, 99, 0, -40},    {0, 59, 0, 0, 300},   {5, 9, 60, 30, 170},
      {60, 30, 5, 9, 60},   {20, 55, 25, 1, 255},  {12, 40, 13, 41, 1},  {50, 10, 90, 10, 0},
  };
  for (const LineCase& c : cases) {
    Surface fast = Destination(100, 60);
    Surface plain = fast;
    int32_t pitch = 0;
    uint16_t* memory = fast.Lock(&pitch);
    EXPECT_EQ(DrawBlendedLine(c.x0, c.y0, c.x1, c.y1, 0x7BEF, memory, pitch, c.alpha), 1);
    fast.Unlock();
    WalkLine(c.x0, c.y0, c.x1, c.y1, 0x7BEF, plain, c.alpha);
    int differ = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x) differ += fast.Row(y)[x] != plain.Row(y)[x];
    EXPECT_EQ(differ, 0) << "(" << c.x0 << "," << c.y0 << ") to (" << c.x1 << "," << c.y1 << ") at " << c.alpha;
  }
  EXPECT_EQ(DrawBlendedLine(0, 0, 5, 0, 0xFFFF, nullptr, 200, 255), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
