// The filters that follow the distance from the picture's centre: the
// vignette and the radial smear.
#include <cmath>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

namespace {
double Distance(int hw, int hh, int x, int y) {
  const double dx = hw - x, dy = hh - y;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void FilterVignette(Surface* s, float intensity) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int hw = w / 2, hh = h / 2;
  const int reach = std::max(hw, hh);
  if (reach == 0) return;  // a single pixel is its own centre: no distance to darken by
  Scratch<double> factor(static_cast<size_t>(w));
  if (!factor.ok()) return;
  // The distance is at most 1.5 times the reach, so a factor lies within
  // 1 +- 1.5 x |intensity|.
  const bool plain = std::fabs(intensity) <= 1.0e6f;
  // Rows hh - d and hh + d, and columns hw - e and hw + e, lie equally far
  // from the centre: each factor is worked out once for all of them.
  for (int d = 0; hh - d >= 0 || hh + d < h; ++d) {
    for (int x = 0; x < w; ++x) {
      const int mirror = 2 * hw - x;
      factor[x] = x > hw && mirror >= 0 ? factor[mirror] : 1.0 - intensity * Distance(hw, hh, x, hh - d) / reach;
    }
    for (int y : {hh - d, hh + d}) {
      if (y < 0 || y >= h || (d == 0 && y != hh)) continue;
      uint16_t* row = lock.Row(y);
      if (plain) {
        // Every product lies well inside the i32 range: plain truncation.
        for (int x = 0; x < w; ++x) {
          const double f = factor[x];
          const uint16_t p = row[x];
          row[x] = PackRaw(Clamp(static_cast<int>(R5(p) * f), 0, 31), Clamp(static_cast<int>(G6(p) * f), 0, 63),
                           Clamp(static_cast<int>(B5(p) * f), 0, 31));
        }
      } else {
        for (int x = 0; x < w; ++x) {
          const double f = factor[x];
          const uint16_t p = row[x];
          row[x] = Pack(Trunc(R5(p) * f), Trunc(G6(p) * f), Trunc(B5(p) * f));
        }
      }
      if (d == 0) break;
    }
  }
}

void FilterRadialBlur(Surface* s, int32_t k) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int div = AtLeast(k, 1, 1 << 30);
  const int hw = w / 2, hh = h / 2;
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  lock.CopyOut(before.get());
  for (int y = 0; y < h; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const int64_t d = Trunc(Distance(hw, hh, x, y) / div);
      const int sx = static_cast<int>(Clamp<int64_t>(x + d, 0, w - 1));
      const int sy = static_cast<int>(Clamp<int64_t>(y + d, 0, h - 1));
      row[x] = before[static_cast<size_t>(sy) * w + sx];
    }
  }
}
