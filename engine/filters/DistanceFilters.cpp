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
  for (int y = 0; y < h; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const double f = 1.0 - intensity * Distance(hw, hh, x, y) / reach;
      const uint16_t p = row[x];
      row[x] = Pack(Trunc(R5(p) * f), Trunc(G6(p) * f), Trunc(B5(p) * f));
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
