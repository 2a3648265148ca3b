// The box blur shared by slot type 1 and screen filter 20.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/SlotFilters.h"

using namespace filters;

void FilterBoxBlur(Surface* s, int32_t radius, float strength, uint32_t skipBlack) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int r = AtLeast(radius, 0, std::max(w, h));
  const bool skip = skipBlack != 0;
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  lock.CopyOut(before.get());
  // trunc(sum x strength / count) in single precision, clamped.
  auto channel = [&](int64_t sum, int64_t count, int max) {
    return Clamp(Trunc(static_cast<float>(sum) * strength / static_cast<float>(count)), 0, max);
  };
  WindowSums(
      before.get(), w, h, -r, r, -r, r, [&](uint16_t p) { return !(skip && p == 0); },
      [&](int x, int y, const Sums& t) {
        const uint16_t p = before[static_cast<size_t>(y) * w + x];
        if (skip && p == 0) return;  // stays black
        lock.Row(y)[x] = PackRaw(channel(t.r, t.n, 31), channel(t.g, t.n, 63), channel(t.b, t.n, 31));
      });
}
