// The stretched blit copies a destination row from the row above where both
// come from the same source row, and a keyed blit that grows a picture
// gathers each source row once and copies it as the keyed copy does. It gives
// the very same pixels as the plain form kept here: every destination pixel
// of the clipped area looked up in the source on its own. A table of grown,
// shrunk, mirrored, keyed, clipped and clip-listed blits, onto a patterned
// destination, through every form of the pixel loops this machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Surface.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

constexpr uint16_t kKey = 0xF81F;

Surface Patterned(int w, int h, int seed) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.Row(y)[x] = (x * 3 + y + seed) % 5 == 0 ? kKey : static_cast<uint16_t>(seed * 4099 + x * 31 + y * 1777);
  return s;
}

// The plain stretched blit of `sr` onto `dr` within `clip`.
void PlainBlit(Surface& d, const Rect& clip, const Rect& dr, const Surface& s, const Rect& sr, uint32_t flags) {
  const bool keyed = (flags & plat::kBlitKeySource) && s.HasColorKey();
  const Rect out = plat::Intersect(plat::Intersect(clip, d.Bounds()), dr);
  if (out.Empty()) return;
  const int64_t sw = sr.Width(), sh = sr.Height(), dw = dr.Width(), dh = dr.Height();
  for (int y = out.top; y < out.bottom; ++y) {
    const int64_t oy = (static_cast<int64_t>(y - dr.top) * sh) / dh;
    const int sy = static_cast<int>((flags & plat::kBlitMirrorUpDown) ? sr.bottom - 1 - oy : sr.top + oy);
    for (int x = out.left; x < out.right; ++x) {
      const int64_t ox = (static_cast<int64_t>(x - dr.left) * sw) / dw;
      const int sx = static_cast<int>((flags & plat::kBlitMirrorLeftRight) ? sr.right - 1 - ox : sr.left + ox);
      const uint16_t p = s.Row(sy)[sx];
      if (!keyed || p != s.ColorKey()) d.Row(y)[x] = p;
    }
  }
}

struct StretchCase {
  int srcW, srcH;
  Rect sr, dr;
  uint32_t flags;
  std::vector<Rect> clips;  // none: the whole surface
};

TEST(StretchedBlitEquality, EveryStretchGivesThePlainPixels) {
  const uint32_t key = plat::kBlitKeySource, lr = plat::kBlitMirrorLeftRight, ud = plat::kBlitMirrorUpDown;
  const StretchCase cases[] = {
      {8, 6, {0, 0, 8, 6}, {10, 10, 90, 70}, 0, {}},            // grown ten times
      {8, 6, {0, 0, 8, 6}, {10, 10, 90, 70}, key, {}},          // grown, keyed
      {40, 30, {0, 0, 40, 30}, {5, 5, 25, 20}, 0, {}},          // shrunk
      {20, 20, {3, 4, 17, 19}, {-7, -9, 60, 50}, 0, {}},        // off the top left
      {20, 20, {0, 0, 20, 20}, {100, 60, 170, 140}, 0, {}},     // off the bottom right
      {12, 9, {0, 0, 12, 9}, {20, 15, 77, 91}, ud, {}},         // mirrored up-down
      {12, 9, {0, 0, 12, 9}, {20, 15, 77, 91}, lr | ud, {}},    // mirrored both ways
      {12, 9, {0, 0, 12, 9}, {20, 15, 77, 91}, lr | key, {}},   // mirrored and keyed
      {10, 7, {0, 0, 10, 7}, {0, 0, 120, 100}, 0, {{5, 5, 40, 30}, {30, 25, 110, 95}}},  // a clip list
      {16, 3, {0, 0, 16, 3}, {8, 40, 24, 97}, 0, {}},           // only taller
      {3, 16, {0, 0, 3, 16}, {8, 40, 77, 56}, 0, {}},           // only wider
      {16, 3, {0, 0, 16, 3}, {8, 40, 24, 97}, key, {}},         // only taller, keyed
      {16, 3, {0, 0, 16, 3}, {8, 40, 24, 97}, key | ud, {}},    // taller, keyed, mirrored up-down
      {9, 7, {1, 1, 8, 6}, {-20, -30, 100, 70}, key, {}},       // grown and keyed off the top left
      {9, 7, {0, 0, 9, 7}, {60, 50, 160, 140}, key | lr, {}},   // grown, keyed, mirrored, off the bottom right
      {40, 30, {0, 0, 40, 30}, {5, 5, 90, 20}, key, {}},        // wider but shorter, keyed
      {40, 30, {0, 0, 40, 30}, {5, 5, 25, 20}, key, {}},        // shrunk, keyed
      {10, 7, {0, 0, 10, 7}, {0, 0, 120, 100}, key, {{5, 5, 40, 30}, {30, 25, 110, 95}}},  // keyed, a clip list
      {1, 1, {0, 0, 1, 1}, {3, 3, 70, 90}, key, {}},            // one pixel grown
      {40, 30, {2, 1, 38, 29}, {-6, 9, 20, 30}, key | lr | ud, {}},  // shrunk, keyed, mirrored both ways, off the left
      {40, 12, {0, 0, 40, 12}, {30, 30, 61, 42}, key, {{35, 25, 50, 40}}},  // only narrower, keyed, a clip list
  };
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (const StretchCase& c : cases) {
      Surface src = Patterned(c.srcW, c.srcH, 3);
      src.SetColorKey(kKey);
      Surface fast = Patterned(120, 100, 9), plain = Patterned(120, 100, 9);
      fast.SetClipList(c.clips);
      ASSERT_TRUE(fast.Blit(&c.dr, src, &c.sr, c.flags));
      if (c.clips.empty()) {
        PlainBlit(plain, plain.Bounds(), c.dr, src, c.sr, c.flags);
      } else {
        for (const Rect& clip : c.clips) PlainBlit(plain, clip, c.dr, src, c.sr, c.flags);
      }
      int differ = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) differ += fast.Row(y)[x] != plain.Row(y)[x];
      EXPECT_EQ(differ, 0) << "case to " << c.dr.left << "," << c.dr.top << " flags " << c.flags << ", "
                           << testsupport::PixelLoopName(form);
    }
  }
}

// A keyed stretch of a surface onto itself reads pixels that it may already
// have written, one by one as the plain form does: cases where the grown
// rows run over the source rows they are made from.
TEST(StretchedBlitEquality, AKeyedStretchOntoItselfGivesThePlainPixels) {
  struct SelfCase {
    Rect sr, dr;
  } cases[] = {
      {{0, 0, 12, 9}, {6, 4, 70, 60}},
      {{30, 20, 42, 31}, {10, 10, 76, 71}},
      {{50, 40, 60, 48}, {20, 5, 110, 95}},
  };
  for (const SelfCase& c : cases) {
    Surface fast = Patterned(120, 100, 4), plain = Patterned(120, 100, 4);
    fast.SetColorKey(kKey);
    plain.SetColorKey(kKey);
    ASSERT_TRUE(fast.Blit(&c.dr, fast, &c.sr, plat::kBlitKeySource));
    const int64_t sw = c.sr.Width(), sh = c.sr.Height(), dw = c.dr.Width(), dh = c.dr.Height();
    for (int y = std::max(c.dr.top, 0); y < std::min(c.dr.bottom, 100); ++y)
      for (int x = std::max(c.dr.left, 0); x < std::min(c.dr.right, 120); ++x) {
        const int sy = static_cast<int>(c.sr.top + (y - c.dr.top) * sh / dh);
        const int sx = static_cast<int>(c.sr.left + (x - c.dr.left) * sw / dw);
        const uint16_t p = plain.Row(sy)[sx];
        if (p != kKey) plain.Row(y)[x] = p;
      }
    int differ = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 120; ++x) differ += fast.Row(y)[x] != plain.Row(y)[x];
    EXPECT_EQ(differ, 0) << "from " << c.sr.left << "," << c.sr.top << " to " << c.dr.left << "," << c.dr.top;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
