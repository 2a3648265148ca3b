// Smoothing and sharpening screen filters: the weighted 3 x 3 blur, the
// sharpen by differences and the block mean.
#include <cstdlib>
#include <utility>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

void FilterGaussianBlur(Surface* s, int32_t iterations) {
  if (iterations <= 0) return;
  // The picture's channels are blurred as three planes from one iteration
  // to the next and packed back at the end; a pixel's channels after an
  // iteration are exactly those of its packed result (black written as
  // 0x0001), so the planes carry the picture each iteration leaves.
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const size_t n = lock.Pixels();
  Scratch<uint16_t> planes(n * 6), rows(static_cast<size_t>(w) * 9);
  if (!planes.ok() || !rows.ok()) return;
  uint16_t* in[3] = {planes.get(), planes.get() + n, planes.get() + 2 * n};
  uint16_t* out[3] = {planes.get() + 3 * n, planes.get() + 4 * n, planes.get() + 5 * n};
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      in[0][i] = static_cast<uint16_t>(R5(row[x]));
      in[1][i] = static_cast<uint16_t>(G6(row[x]));
      in[2][i] = static_cast<uint16_t>(B5(row[x]));
    }
  }
  const SmallDivisions& div = Divisions();
  // Row sums 1 2 1 of channel c, row y, into a ring of three rows.
  auto rowSums = [&](int c, int y) -> uint16_t* {
    uint16_t* dst = rows.get() + static_cast<size_t>(c * 3 + y % 3) * w;
    const uint16_t* src = in[c] + static_cast<size_t>(y) * w;
    if (w == 1) {
      dst[0] = static_cast<uint16_t>(2 * src[0]);
      return dst;
    }
    dst[0] = static_cast<uint16_t>(2 * src[0] + src[1]);
    for (int x = 1; x < w - 1; ++x) dst[x] = static_cast<uint16_t>(src[x - 1] + 2 * src[x] + src[x + 1]);
    dst[w - 1] = static_cast<uint16_t>(src[w - 2] + 2 * src[w - 1]);
    return dst;
  };
  for (int32_t it = 0; it < iterations; ++it) {
    for (int c = 0; c < 3; ++c) {
      rowSums(c, 0);
      if (h > 1) rowSums(c, 1);
      for (int y = 0; y < h; ++y) {
        if (y >= 1 && y + 1 < h) rowSums(c, y + 1);
        const uint16_t* mid = rows.get() + static_cast<size_t>(c * 3 + y % 3) * w;
        const uint16_t* up = y > 0 ? rows.get() + static_cast<size_t>(c * 3 + (y - 1) % 3) * w : nullptr;
        const uint16_t* down = y + 1 < h ? rows.get() + static_cast<size_t>(c * 3 + (y + 1) % 3) * w : nullptr;
        uint16_t* o = out[c] + static_cast<size_t>(y) * w;
        const int wy = 2 + (y > 0) + (y + 1 < h);
        auto edge = [&](int x) {
          const int wx = 2 + (x > 0) + (x + 1 < w);
          const int v = (up ? up[x] : 0) + 2 * mid[x] + (down ? down[x] : 0);
          o[x] = div.q[wx * wy][v];
        };
        if (up && down) {
          // The weights inside the picture sum to 16.
          for (int x = 1; x < w - 1; ++x) o[x] = static_cast<uint16_t>((up[x] + 2 * mid[x] + down[x]) >> 4);
          edge(0);
          if (w > 1) edge(w - 1);
        } else {
          for (int x = 0; x < w; ++x) edge(x);
        }
      }
    }
    // A packed 0 is written as 1: blue 1.
    uint16_t* r = out[0];
    uint16_t* g = out[1];
    uint16_t* b = out[2];
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint16_t>(b[i] + ((r[i] | g[i] | b[i]) == 0));
    bool changed = false;
    for (int c = 0; c < 3 && !changed; ++c) changed = std::memcmp(out[c], in[c], n * 2) != 0;
    std::swap(in[0], out[0]);
    std::swap(in[1], out[1]);
    std::swap(in[2], out[2]);
    // A picture the blur leaves as it is stays so in every further
    // iteration: the rest would change nothing.
    if (!changed) break;
  }
  for (int y = 0; y < h; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      row[x] = PackRaw(in[0][i], in[1][i], in[2][i]);
    }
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
  const int64_t whole = int64_t{n + 1} * (n + 1);
  const WindowDivision mean(whole, whole * 63);
  WindowSums(
      before.get(), w, h, 0, n, 0, n, [](uint16_t) { return true; },
      [&](int x, int y, const Sums& t) {
        if (x >= w - n || y >= h - n) return;
        const uint16_t q = mean.Mean(t);
        lock.Row(y)[x] = q == 0 ? uint16_t{1} : q;
      });
}
