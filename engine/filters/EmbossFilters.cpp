// Embosses: each pixel against its neighbour at a fixed offset (clamped to
// the picture), read from the picture as it was.
#include <cmath>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

namespace {

template <typename F>
void AgainstNeighbour(Surface* s, int32_t dx, int32_t dy, F f) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  lock.CopyOut(before.get());
  for (int y = 0; y < h; ++y) {
    const int ny = static_cast<int>(Clamp<int64_t>(int64_t{y} + dy, 0, h - 1));
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const int nx = static_cast<int>(Clamp<int64_t>(int64_t{x} + dx, 0, w - 1));
      row[x] = f(before[static_cast<size_t>(y) * w + x], before[static_cast<size_t>(ny) * w + nx]);
    }
  }
}

}  // namespace

void FilterEmboss(Surface* s, int32_t biasR, int32_t biasG, int32_t biasB, int32_t dx, int32_t dy, uint32_t color) {
  if (color != 0) {
    biasR = static_cast<int32_t>((color >> 11) & 31);
    biasG = static_cast<int32_t>((color >> 5) & 63);
    biasB = static_cast<int32_t>(color & 31);
  }
  AgainstNeighbour(s, dx, dy, [&](uint16_t p, uint16_t n) {
    // Each channel clamped 0..31, green included.
    return Pack(int64_t{biasR} + R5(p) - R5(n), std::min<int64_t>(int64_t{biasG} + G6(p) - G6(n), 31),
                int64_t{biasB} + B5(p) - B5(n));
  });
}

void FilterEmbossV2(Surface* s, int32_t dx, int32_t dy, double depth) {
  // Each step is at most 63: with a depth below a million every product
  // truncates plainly.
  const bool plain = std::fabs(depth) <= 1.0e6;
  AgainstNeighbour(s, dx, dy, [&](uint16_t p, uint16_t n) {
    if (plain) {
      auto channel = [&](int c, int m) { return Clamp(c + static_cast<int>((c - m) * depth), 0, 31); };
      return PackRaw(channel(R5(p), R5(n)), channel(G6(p), G6(n)), channel(B5(p), B5(n)));
    }
    auto channel = [&](int c, int m) { return std::min<int64_t>(c + int64_t{Trunc((c - m) * depth)}, 31); };
    return Pack(channel(R5(p), R5(n)), channel(G6(p), G6(n)), channel(B5(p), B5(n)));
  });
}
