// The box blur shared by slot type 1 and screen filter 20.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/SlotFilters.h"

using namespace filters;

// Reads come from a copy of the picture, so means already written never feed later windows. If the
// copy can't be allocated, the picture stays as it was.
void FilterBoxBlur(Surface* s, int32_t radius, float strength, uint32_t skipBlack) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int r = AtLeast(radius, 0, std::max(w, h));
  const bool skip = skipBlack != 0;
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  lock.CopyOut(before.get());
  // trunc(sum x strength / count) in single precision, clamped; tabled for
  // the count of a whole window.
  auto direct = [&](int64_t sum, int64_t count) {
    return Clamp(Trunc(static_cast<float>(sum) * strength / static_cast<float>(count)), 0, 63);
  };
  const int64_t whole = int64_t{2 * r + 1} * (2 * r + 1);
  // The largest sum is a window full of green 63, hence whole x 63 + 1 entries. Radius 64 is the
  // last to be tabled: 129 x 129 x 63 = 1048383, just under 1 << 20.
  const bool tabled = whole * 63 < (1 << 20);
  Scratch<uint8_t> table(tabled ? static_cast<size_t>(whole * 63 + 1) : 0);
  if (tabled && table.ok()) {
    for (int64_t v = 0; v <= whole * 63; ++v) table[static_cast<size_t>(v)] = static_cast<uint8_t>(direct(v, whole));
  }
  const bool useTable = tabled && table.ok();
  auto channel = [&](int64_t sum, int64_t count, int max) {
    // A window with skipped blacks has a smaller count and is divided directly. The count can't be
    // 0, as a pixel that gets a mean counts itself.
    const int v = useTable && count == whole ? table[static_cast<size_t>(sum)] : direct(sum, count);
    return std::min(v, max);
  };
  WindowSums(
      before.get(), w, h, -r, r, -r, r, [&](uint16_t p) { return !(skip && p == 0); },
      [&](int x, int y, const Sums& t) {
        const uint16_t p = before[static_cast<size_t>(y) * w + x];
        if (skip && p == 0) return;  // stays black
        lock.Row(y)[x] = PackRaw(channel(t.r, t.n, 31), channel(t.g, t.n, 63), channel(t.b, t.n, 31));
      });
}
