// A large keyed blit from rows that hold no key pixel runs as a plain copy,
// the rows scanned once at the picture's second keyed use with the same
// pixels and the scan kept until they change. It gives the very same pixels
// as the plain keyed blit kept here, pixel by pixel, at every use: the first
// (no scan yet), the second (the scan) and the later ones (the kept scan),
// and after every way of changing the picture (a written pixel, a fill, a
// blit onto it, a lock, another key, an assignment). A table of pictures
// without the key, with it in a few rows only, copied whole, in part,
// stretched, mirrored and onto themselves, through every form of the pixel
// loops this machine runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

constexpr uint16_t kKey = 0xF81F;
constexpr uint32_t kKeyed = plat::kBlitKeySource;

// A picture of w x h that holds the key nowhere but in the rows listed.
Surface Picture(int w, int h, std::vector<int> keyRows = {}) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = static_cast<uint16_t>(x * 2741 + y * 977 + 5);
      if (p == kKey) p ^= 0x0101;
      s.Row(y)[x] = p;
    }
  for (int y : keyRows)
    for (int x = y % 7; x < w; x += 9) s.Row(y)[x] = kKey;
  s.SetColorKey(kKey);
  return s;
}

Surface Backdrop(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = static_cast<uint16_t>(0x8000 ^ (x * 131 + y * 7919));
  return s;
}

// The plain blit of sr onto dr, keyed, stretched and mirrored as the flags
// ask, every pixel looked up on its own.
void PlainBlit(Surface& d, const Rect& dr, const Surface& s, const Rect& sr, uint32_t flags) {
  const bool keyed = (flags & kKeyed) && s.HasColorKey();
  const Rect out = plat::Intersect(d.Bounds(), dr);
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

int Differ(const Surface& a, const Surface& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.Row(y)[x] != b.Row(y)[x];
  return n;
}

struct Blit {
  Rect sr, dr;
  uint32_t flags;
};

struct KeyFreeCase {
  const char* what;
  std::function<Surface()> picture;
  std::vector<Blit> blits;
  // What happens to the picture between rounds of the blits (none: nothing).
  std::function<void(Surface&)> change;
};

TEST(KeyFreeCopyEquality, EveryUseGivesThePlainKeyedPixels) {
  const Rect whole{0, 0, 240, 150};
  Surface other = Picture(240, 150);
  const std::vector<KeyFreeCase> cases = {
      {"a picture without the key, over the whole destination", [] { return Picture(240, 150); },
       {{whole, whole, kKeyed}}, nullptr},
      {"a picture without the key, off the edges", [] { return Picture(240, 150); },
       {{whole, {-17, 9, 223, 159}, kKeyed}, {{5, 3, 200, 140}, {30, -20, 225, 117}, kKeyed}}, nullptr},
      {"the key in the top rows, copied below them and whole", [] { return Picture(240, 150, {0, 3, 9}); },
       {{{0, 10, 240, 150}, {0, 10, 240, 150}, kKeyed}, {whole, whole, kKeyed}, {{0, 9, 240, 150}, {0, 0, 240, 141}, kKeyed}},
       nullptr},
      {"the key in the bottom row only", [] { return Picture(240, 150, {149}); },
       {{{0, 0, 240, 149}, {0, 1, 240, 150}, kKeyed}, {whole, whole, kKeyed}}, nullptr},
      {"stretched and mirrored", [] { return Picture(160, 110); },
       {{{0, 0, 160, 110}, {0, 0, 240, 150}, kKeyed | plat::kBlitMirrorLeftRight},
        {{0, 0, 160, 110}, {-10, -10, 200, 130}, kKeyed | plat::kBlitMirrorUpDown},
        {{10, 10, 150, 100}, {0, 0, 240, 150}, kKeyed}},
       nullptr},
      {"a key pixel written between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) { s.Row(70)[100] = kKey; }},
      {"a key pixel written into all the pixels", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) { s.Pixels()[240 * 149 + 239] = kKey; }},
      {"a key row filled between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) {
         const Rect row{0, 40, 240, 41};
         s.Fill(kKey, &row);
       }},
      {"a keyed picture blitted onto it between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) {
         const Surface keyed = Picture(30, 20, {0, 5, 19});
         const Rect place{50, 50, 80, 70};
         s.Blit(&place, keyed, nullptr, 0);
       }},
      {"written under a lock between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) {
         uint16_t* p = s.Lock(nullptr);
         p[240 * 10 + 10] = kKey;
         s.Unlock();
       }},
      {"another key between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) { s.SetColorKey(s.Row(0)[0]); }},
      {"another picture assigned between rounds", [] { return Picture(240, 150); }, {{whole, whole, kKeyed}},
       [](Surface& s) { s = Picture(240, 150, {20, 21, 100}); }},
      {"a picture without the key the others assigned", [] { return Picture(240, 150, {20}); },
       {{whole, whole, kKeyed}}, [&](Surface& s) { s = other; }},
  };
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (const KeyFreeCase& c : cases) {
      Surface src = c.picture();
      for (int round = 0; round < 3; ++round) {
        if (round > 0 && c.change) c.change(src);
        for (int use = 0; use < 3; ++use) {
          for (const Blit& b : c.blits) {
            Surface fast = Backdrop(240, 150), plain = Backdrop(240, 150);
            ASSERT_TRUE(fast.Blit(&b.dr, src, &b.sr, b.flags)) << c.what;
            PlainBlit(plain, b.dr, src, b.sr, b.flags);
            EXPECT_EQ(Differ(fast, plain), 0) << c.what << ", round " << round << ", use " << use << ", "
                                              << testsupport::PixelLoopName(form);
          }
        }
      }
    }
  }
}

// A keyed blit of a picture without the key onto itself keeps the pixel by
// pixel order of the keyed copy within one surface (rows that overlap read
// what the copy has just written).
TEST(KeyFreeCopyEquality, AKeyedCopyOntoItselfStaysPixelByPixel) {
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    Surface fast = Picture(240, 150), plain = Picture(240, 150);
    const Rect sr{0, 0, 239, 150}, dr{1, 0, 240, 150};
    for (int use = 0; use < 3; ++use) {
      ASSERT_TRUE(fast.Blit(&dr, fast, &sr, kKeyed));
      for (int y = dr.top; y < dr.bottom; ++y)
        for (int x = dr.left; x < dr.right; ++x) {
          const uint16_t p = plain.Row(y)[x - 1];
          if (p != kKey) plain.Row(y)[x] = p;
        }
      EXPECT_EQ(Differ(fast, plain), 0) << "use " << use << ", " << testsupport::PixelLoopName(form);
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
