// Block mosaics: square blocks from the top-left corner, cut at the right
// and bottom edges, each filled with the mean of its pixels. The blocks do
// not overlap, so working in place reads each block as it was.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

namespace {

void FillBlocksWithMean(Surface* s, int32_t block, bool neverBlack) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int b = AtLeast(block, 1, std::max(w, h));
  if (b == 1) {
    // Each pixel is its own block and its own mean.
    if (neverBlack) {
      for (int y = 0; y < h; ++y) std::replace(lock.Row(y), lock.Row(y) + w, uint16_t{0}, uint16_t{1});
    }
    return;
  }
  for (int y0 = 0; y0 < h; y0 += b) {
    const int y1 = std::min(y0 + b, h);
    for (int x0 = 0; x0 < w; x0 += b) {
      const int x1 = std::min(x0 + b, w);
      int64_t sr = 0, sg = 0, sb = 0;
      for (int y = y0; y < y1; ++y) {
        const uint16_t* row = lock.Row(y);
        for (int x = x0; x < x1; ++x) sr += R5(row[x]), sg += G6(row[x]), sb += B5(row[x]);
      }
      const int64_t n = int64_t{y1 - y0} * (x1 - x0);
      uint16_t c = MeanColour(Sums{sr, sg, sb, n});
      if (neverBlack && c == 0) c = 1;
      for (int y = y0; y < y1; ++y) std::fill(lock.Row(y) + x0, lock.Row(y) + x1, c);
    }
  }
}

}  // namespace

void FilterMosaic(Surface* s, int32_t block) { FillBlocksWithMean(s, block, false); }

void FilterPixelate(Surface* s, int32_t block) { FillBlocksWithMean(s, block, true); }
