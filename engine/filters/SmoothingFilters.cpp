// Smoothing and sharpening screen filters: the weighted 3 x 3 blur, the
// sharpen by differences and the block mean.
#include <cstdlib>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

void FilterGaussianBlur(Surface* s, int32_t iterations) {
  if (iterations <= 0 || !s) return;
  const SmallDivisions& div = Divisions();
  Scratch<uint16_t> out(static_cast<size_t>(std::max(s->Width(), 0)) * std::max(s->Height(), 0));
  if (!out.ok()) return;
  for (int32_t it = 0; it < iterations; ++it) {
    // Each iteration locks, blurs into the buffer and copies it back.
    Locked lock(s);
    if (!lock.ok()) return;
    const bool done = Weighted3x3(
        lock, out.get(), [](uint16_t) { return true; },
        [&](int r, int g, int b, int weights) {
          // Inside the picture all nine weights count: 16.
          const uint16_t q = weights == 16 ? PackRaw(r >> 4, g >> 4, b >> 4)
                                           : PackRaw(div.q[weights][r], div.q[weights][g], div.q[weights][b]);
          return q == 0 ? uint16_t{1} : q;
        });
    if (!done) return;
    // A picture the blur leaves as it is stays so in every further
    // iteration: the rest would change nothing.
    bool changed = false;
    for (int y = 0; y < lock.Height() && !changed; ++y)
      changed = std::memcmp(lock.Row(y), out.get() + static_cast<size_t>(y) * lock.Width(), lock.Width() * 2u) != 0;
    if (!changed) return;
    lock.CopyIn(out.get());
  }
}

void FilterSharpen(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  if (w < 3 || h < 3) return;  // all border
  Scratch<uint16_t> snap(lock.Pixels());
  if (!snap.ok()) return;
  lock.CopyOut(snap.get());
  static const int kOrder[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int y = 1; y <= h - 2; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 1; x <= w - 2; ++x) {
      const uint16_t p = snap[static_cast<size_t>(y) * w + x];
      int r = R5(p), g = G6(p), b = B5(p);
      for (const auto& d : kOrder) {
        const uint16_t n = snap[static_cast<size_t>(y + d[1]) * w + x + d[0]];
        r = std::abs(r - R5(n));
        g = std::abs(g - G6(n));
        b = std::abs(b - B5(n));
      }
      row[x] = PackRaw(r, g, b);
    }
  }
}

void FilterBiLinear(Surface* s, int32_t size) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int n = AtLeast(size, 1, std::max(w, h));
  if (n >= w || n >= h) return;  // no block fits: every pixel keeps its value
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  lock.CopyOut(before.get());
  WindowSums(
      before.get(), w, h, 0, n, 0, n, [](uint16_t) { return true; },
      [&](int x, int y, const Sums& t) {
        if (x >= w - n || y >= h - n) return;
        const uint16_t q = MeanColour(t);
        lock.Row(y)[x] = q == 0 ? uint16_t{1} : q;
      });
}
