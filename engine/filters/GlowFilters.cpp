// Glows: the picture with a blurred copy of itself added back onto it.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

namespace {
uint16_t AddClamped(uint16_t p, uint16_t q) {
  return PackRaw(std::min(R5(p) + R5(q), 31), std::min(G6(p) + G6(q), 63), std::min(B5(p) + B5(q), 31));
}
uint16_t Mean(const Sums& t) { return MeanColour(t); }
}  // namespace

void FilterGlow(Surface* s, int32_t radius) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int q = AtLeast(radius, 0, std::max(w, h));
  Scratch<uint16_t> snap(lock.Pixels());
  if (!snap.ok()) return;
  lock.CopyOut(snap.get());
  // The square's mean, as the snapshot has it, added to the snapshot pixel.
  const int64_t whole = int64_t{2 * q + 1} * (2 * q + 1);
  const WindowDivision mean(whole, whole * 63);
  WindowSums(
      snap.get(), w, h, -q, q, -q, q, [](uint16_t) { return true; },
      [&](int x, int y, const Sums& t) {
        lock.Row(y)[x] = AddClamped(snap[static_cast<size_t>(y) * w + x], mean.Mean(t));
      });
}

void FilterGlowV2(Surface* s, int32_t radius, int32_t reduction) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int W = lock.Width(), H = lock.Height();
  const int R = AtLeast(reduction, 1, std::max(W, H) + 1);
  const int sw = W / R, sh = H / R;
  if (sw == 0 || sh == 0) return;
  Scratch<uint16_t> small(static_cast<size_t>(sw) * sh);
  if (!small.ok()) return;
  for (int j = 0; j < sh; ++j) {
    const uint16_t* row = lock.Row(j * R);
    for (int i = 0; i < sw; ++i) small[static_cast<size_t>(j) * sw + i] = row[i * R];
  }
  // The small picture is blurred in place in row order.
  if (!BlurInPlaceInRowOrder(small.get(), sw, sh, std::max(radius, 0), [](uint16_t) { return true; }, Mean)) return;
  // Each pixel plus the small pixel over it; working in place reads only
  // the pixel itself, so it equals the buffer.
  for (int y = 0; y < H; ++y) {
    uint16_t* row = lock.Row(y);
    const uint16_t* srow = small.get() + static_cast<size_t>(std::min(y / R, sh - 1)) * sw;
    for (int x = 0; x < W; ++x) row[x] = AddClamped(row[x], srow[std::min(x / R, sw - 1)]);
  }
}
