// The keyed copy of a picture the same size (the blit the level pictures,
// the blocks and the sprites go through) gives the very same pixels as the
// plain form kept here, pixel by pixel: every source pixel that is not the
// key lands on its place, the rest of the destination stays. A table of
// widths around the loops' steps (16 and 32 pixels), places off each edge,
// keys and pictures that are all key, never key or striped, through every
// form of the pixel loops this machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

enum class Look { kStriped, kAllKey, kNoKey, kKeyEdges };

Surface Picture(int w, int h, uint16_t key, Look look) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = static_cast<uint16_t>(x * 2741 + y * 977 + 5);
      if (p == key) p ^= 0x0101;
      bool isKey = false;
      switch (look) {
        case Look::kStriped: isKey = (x / 3 + y) % 4 == 0 || (x * 7 + y) % 11 == 0; break;
        case Look::kAllKey: isKey = true; break;
        case Look::kNoKey: isKey = false; break;
        case Look::kKeyEdges: isKey = x < 5 || x >= w - 3; break;
      }
      s.Row(y)[x] = isKey ? key : p;
    }
  s.SetColorKey(key);
  return s;
}

Surface Backdrop(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = static_cast<uint16_t>(0x8000 ^ (x * 131 + y * 7919));
  return s;
}

// The plain keyed copy of sr onto (x, y), within clip.
void PlainCopy(Surface& d, const Rect& clip, int x, int y, const Surface& s, const Rect& sr) {
  const Rect out = plat::Intersect(plat::Intersect(clip, d.Bounds()), Rect{x, y, x + sr.Width(), y + sr.Height()});
  for (int dy = out.top; dy < out.bottom; ++dy)
    for (int dx = out.left; dx < out.right; ++dx) {
      const uint16_t p = s.Row(sr.top + dy - y)[sr.left + dx - x];
      if (p != s.ColorKey()) d.Row(dy)[dx] = p;
    }
}

struct CopyCase {
  int w, h;        // the picture
  Rect sr;         // the part copied
  int x, y;        // its place on the 100 x 60 destination
  uint16_t key;
  Look look;
};

TEST(KeyedBlitEquality, EveryKeyedCopyGivesThePlainPixels) {
  std::vector<CopyCase> cases = {
      {1, 1, {0, 0, 1, 1}, 4, 4, 0, Look::kNoKey},
      {100, 60, {0, 0, 100, 60}, 0, 0, 0, Look::kStriped},       // the whole destination
      {100, 60, {0, 0, 100, 60}, 0, 0, 0, Look::kNoKey},         // opaque, as a level picture
      {100, 60, {0, 0, 100, 60}, 0, 0, 0, Look::kAllKey},        // nothing to copy
      {40, 20, {3, 2, 37, 19}, -9, -4, 0xF81F, Look::kStriped},  // off the top left
      {40, 20, {0, 0, 40, 20}, 75, 50, 0xF81F, Look::kKeyEdges}, // off the bottom right
      {90, 8, {0, 0, 90, 8}, 5, 30, 0xFFFF, Look::kStriped},
      {70, 9, {1, 0, 70, 9}, 2, 1, 0x0001, Look::kKeyEdges},
  };
  // Widths around the loops' steps, at an odd place.
  for (int w : {2, 7, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 97})
    cases.push_back(CopyCase{w, 5, Rect{0, 0, w, 5}, 1, 3, 0, Look::kStriped});
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (const CopyCase& c : cases) {
      const Surface src = Picture(c.w, c.h, c.key, c.look);
      Surface fast = Backdrop(100, 60), plain = Backdrop(100, 60);
      ASSERT_TRUE(fast.BlitAt(c.x, c.y, src, &c.sr, plat::kBlitKeySource));
      PlainCopy(plain, plain.Bounds(), c.x, c.y, src, c.sr);
      int differ = 0;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) differ += fast.Row(y)[x] != plain.Row(y)[x];
      EXPECT_EQ(differ, 0) << c.w << " x " << c.h << " to " << c.x << "," << c.y << ", "
                           << testsupport::PixelLoopName(form);
    }
  }
}

// The same copy through a clip list and a clip rectangle: nothing lands
// outside them.
TEST(KeyedBlitEquality, ClippedKeyedCopiesGiveThePlainPixels) {
  const Surface src = Picture(80, 50, 0, Look::kStriped);
  const Rect sr{0, 0, 80, 50};
  const std::vector<Rect> clips = {{5, 5, 41, 30}, {33, 20, 99, 59}};
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    Surface listed = Backdrop(100, 60), within = Backdrop(100, 60), plain = Backdrop(100, 60), plainWithin = Backdrop(100, 60);
    listed.SetClipList(clips);
    const Rect dst{10, 7, 90, 57};
    ASSERT_TRUE(listed.Blit(&dst, src, &sr, plat::kBlitKeySource));
    ASSERT_TRUE(within.BlitWithin(clips[1], &dst, src, &sr, plat::kBlitKeySource));
    for (const Rect& clip : clips) PlainCopy(plain, clip, 10, 7, src, sr);
    PlainCopy(plainWithin, clips[1], 10, 7, src, sr);
    int differ = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x) {
        differ += listed.Row(y)[x] != plain.Row(y)[x];
        differ += within.Row(y)[x] != plainWithin.Row(y)[x];
      }
    EXPECT_EQ(differ, 0) << testsupport::PixelLoopName(form);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
