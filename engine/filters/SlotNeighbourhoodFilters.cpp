// The slot filters that compute a pixel from its neighbours: the weighted
// 3 x 3 blur, the two block averages, pixelation, the pencil sketch and the
// glow. Which pixels a routine reads, as they were or as it has already
// rewritten them, is part of its result and is kept exactly.
#include "engine/Panels.h"
#include "engine/filters/FilterFrame.h"
#include "engine/filters/SlotFilters.h"

using namespace filters;

namespace {
// Rewrites a surface with pixels computed from their surroundings. Each routine locks the surface,
// gives up without a change if the lock fails, and then either reads from a copy or works in place
// in a fixed scan order. The three blurs that skip key pixels put the low 16 bits of the panel
// colour where a mean comes out as 0, and the pencil sketch does so where its grey equals the key.
// The glow blurs a reduced copy and adds it to the full picture.
uint16_t NeighbourPanel() { return static_cast<uint16_t>(gPanelColor); }
}  // namespace

// The table is built on the first call and shared by later ones; C++ makes the initialisation of a
// local static happen once even with several threads.
const SmallDivisions& filters::Divisions() {
  static const SmallDivisions table;
  return table;
}

void SlotFilterGaussianBlurV2(Surface* s, float strength, uint32_t key) {
  Locked lock(s);
  if (!lock.ok()) return;
  Scratch<uint16_t> out(lock.Pixels());
  if (!out.ok()) return;
  const uint16_t k = static_cast<uint16_t>(key);
  const SmallDivisions& div = Divisions();
  // min(trunc(quotient x strength), max) depends only on the quotient, 0..63.
  int scaled[64];
  // One table serves all three channels, since the channel's own maximum is applied afterwards.
  // With strength 1.5 a quotient of 31 gives 46.5, cut to 46; green keeps 46, while red and blue
  // are held to 31.
  for (int q = 0; q < 64; ++q) scaled[q] = Clamp(Trunc(static_cast<float>(q) * strength), 0, 63);
  auto channel = [&](int sum, int weights, int max) { return std::min(scaled[div.q[weights][sum]], max); };
  const bool done = Weighted3x3(
      lock, out.get(), [&](uint16_t p) { return p != k; },
      [&](int r, int g, int b, int weights) -> uint16_t {
        // No pixel other than the key contributed, so there is nothing to divide by and the key
        // colour is the result.
        if (weights == 0) return k;
        const uint16_t q = PackRaw(channel(r, weights, 31), channel(g, weights, 63), channel(b, weights, 31));
        return q == 0 ? NeighbourPanel() : q;
      });
  // The surface is written only after the whole result stands in the buffer; if the blur reports
  // failure, the picture stays as it was.
  if (done) lock.CopyIn(out.get());
}

void SlotFilterBiLinear(Surface* s, int32_t size, uint32_t key) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int n = AtLeast(size, 1, std::max(w, h));
  if (n >= w || n >= h) return;  // no pixel has a whole block
  Scratch<uint16_t> before(lock.Pixels());
  if (!before.ok()) return;
  // The sums are taken from this copy, so pixels already rewritten on the surface do not feed into
  // later blocks.
  lock.CopyOut(before.get());
  const uint16_t k = static_cast<uint16_t>(key);
  // A block has at most (n + 1) squared pixels, and the dividends fit 65535 because the sums are
  // cut to 16 bits before the division.
  const WindowDivision divide(int64_t{n + 1} * (n + 1), 65535);
  WindowSums(
      before.get(), w, h, 0, n, 0, n, [&](uint16_t p) { return p != k; },
      [&](int x, int y, const Sums& t) {
        // The block reaches n pixels right and down, so the last n columns and rows keep their old
        // values. With w = 10 and n = 2, columns 0..7 are rewritten and 8 and 9 stay.
        if (x >= w - n || y >= h - n) return;
        uint16_t q = 0;
        if (t.n > 0) {
          // Each sum is kept to 16 bits before the division.
          q = PackRaw(static_cast<int>(divide(static_cast<uint16_t>(t.r), t.n)),
                      static_cast<int>(divide(static_cast<uint16_t>(t.g), t.n)),
                      static_cast<int>(divide(static_cast<uint16_t>(t.b), t.n)));
          if (q == 0) q = NeighbourPanel();
        }
        lock.Row(y)[x] = q;
      });
}

void SlotFilterBiLinearV2(Surface* s, float strength, uint32_t key) {
  // Each pixel reads only pixels to its right and below, which this pass
  // has not reached yet: working in place reads the picture as it was.
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const uint16_t k = static_cast<uint16_t>(key);
  // trunc(sum x strength / count) for the counts 1..4 and sums up to 4 x 63.
  int16_t scaled[5][253];
  // The product is formed before the division and truncated once. Sum 103, count 4 and strength
  // 1.5 give 38.6, so 38; dividing to a whole number first would give 25 x 1.5, so 37.
  for (int c = 1; c <= 4; ++c)
    for (int v = 0; v <= 252; ++v)
      scaled[c][v] = static_cast<int16_t>(Clamp(Trunc(static_cast<float>(v) * strength / static_cast<float>(c)), 0, 63));
  auto channel = [&](int sum, int count, int max) { return std::min<int>(scaled[count][sum], max); };
  // The last row and the last column have no full 2 x 2 block and stay unchanged.
  for (int y = 0; y + 1 < h; ++y) {
    uint16_t* row = lock.Row(y);
    const uint16_t* next = lock.Row(y + 1);
    for (int x = 0; x + 1 < w; ++x) {
      const uint16_t block[4] = {row[x], row[x + 1], next[x], next[x + 1]};
      int r = 0, g = 0, b = 0, count = 0;
      for (uint16_t p : block) {
        if (p == k) continue;
        r += R5(p), g += G6(p), b += B5(p), ++count;
      }
      uint16_t q = 0;
      if (count > 0) {
        q = PackRaw(channel(r, count, 31), channel(g, count, 63), channel(b, count, 31));
        if (q == 0) q = NeighbourPanel();
      }
      row[x] = q;
    }
  }
}

void SlotFilterPixelate(Surface* s, int32_t blockSize, uint32_t key) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int b = AtLeast(blockSize, 1, std::max(w, h));
  if (b == 1) return;  // each pixel is its own block and its own mean
  // The key is a switch here, not a colour: only the value 1 protects black pixels, and with any
  // other value all pixels are averaged and overwritten.
  const bool skipBlack = key == 1;
  for (int y0 = 0; y0 < h; y0 += b) {
    // Blocks at the right and bottom edge are cut to the picture and averaged over the pixels they
    // really have. With w = 10 and b = 4 the columns split into 0..3, 4..7 and 8..9.
    const int y1 = std::min(y0 + b, h);
    for (int x0 = 0; x0 < w; x0 += b) {
      const int x1 = std::min(x0 + b, w);
      int64_t sr = 0, sg = 0, sb = 0, count = 0;
      for (int y = y0; y < y1; ++y) {
        const uint16_t* row = lock.Row(y);
        for (int x = x0; x < x1; ++x) {
          const uint16_t p = row[x];
          if (skipBlack && p == 0) continue;
          sr += R5(p), sg += G6(p), sb += B5(p), ++count;
        }
      }
      // Happens only when black is skipped and the block is entirely black; it also keeps the mean
      // from dividing by 0.
      if (count == 0) continue;
      const uint16_t c = MeanColour(Sums{sr, sg, sb, count});
      for (int y = y0; y < y1; ++y) {
        uint16_t* row = lock.Row(y);
        for (int x = x0; x < x1; ++x) {
          if (!(skipBlack && row[x] == 0)) row[x] = c;
        }
      }
    }
  }
}

void SlotFilterPencilSketch(Surface* s, uint32_t key, float intensity) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const uint16_t k = static_cast<uint16_t>(key);
  static const int kWeight[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
  // Works in place from top left to bottom right, so the neighbours above and to the left are
  // already sketched while those to the right and below are still original. Another scan order or
  // a separate buffer would give a different picture.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (lock.Row(y)[x] == k) continue;
      int sum = 0, weights = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        // Neighbours outside the picture add neither value nor weight. On a picture of at least 2
        // x 2 a corner has total weight 9 instead of 16, and the centre's own 4 keeps the divisor
        // above 0.
        if (yy < 0 || yy >= h) continue;
        const uint16_t* row = lock.Row(yy);
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx;
          if (xx < 0 || xx >= w) continue;
          const uint16_t p = row[xx];
          // Green has 6 bits, so the weighted sum can pass 31: white gives 12768 >> 8 = 49 and is
          // capped. The brightness is then inverted, so white adds 0 and black adds 31.
          // Key-coloured neighbours are counted like any others.
          const int l = std::min((151 * G6(p) + 77 * R5(p) + 28 * B5(p)) >> 8, 31);
          sum += (31 - l) * kWeight[dy + 1][dx + 1];
          weights += kWeight[dy + 1][dx + 1];
        }
      }
      // The division is a whole-number one and comes before the intensity: sum 200 over weight 16
      // gives 12, and intensity 1.5 makes it 18.
      const int v = Clamp(Trunc(static_cast<float>(sum / weights) * intensity), 0, 31);
      const uint16_t q = Grey(v);
      // A grey that happens to equal the key would read as a key pixel from then on, so the panel
      // colour takes its place.
      lock.Row(y)[x] = q == k ? NeighbourPanel() : q;
    }
  }
}

void SlotFilterGlowFilter(Surface* s, int32_t radius, int32_t reduction, uint32_t key) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int W = lock.Width(), H = lock.Height();
  const int f = AtLeast(reduction, 1, std::max(W, H) + 1);
  const int w = W / f, h = H / f;
  if (w == 0 || h == 0) return;  // no reduced picture to add
  Scratch<uint16_t> small(static_cast<size_t>(w) * h);
  if (!small.ok()) return;
  for (int sy = 0; sy < h; ++sy) {
    // The reduced picture takes the top left pixel of each f x f block, not a mean. The last row
    // read is (h - 1) * f, which lies inside the picture because h is H / f rounded down.
    const uint16_t* row = lock.Row(sy * f);
    for (int sx = 0; sx < w; ++sx) small[static_cast<size_t>(sy) * w + sx] = row[sx * f];
  }
  const uint16_t k = static_cast<uint16_t>(key);
  const bool blurred = BlurInPlaceInRowOrder(
      small.get(), w, h, std::max(radius, 0), [&](uint16_t p) { return p != k; },
      [](const Sums& t) -> uint16_t {
        // With only key pixels in the window the glow is 0, which adds nothing to the picture.
        if (t.n == 0) return 0;
        return MeanColour(t);
      });
  if (!blurred) return;
  for (int y = 0; y < H; ++y) {
    uint16_t* row = lock.Row(y);
    // When H is not a multiple of f, the leftover rows use the last small row. With H = 101 and f
    // = 2 there are 50 small rows, and y = 100 would give row 50, so it is held to 49. The columns
    // work the same way.
    const uint16_t* srow = small.get() + static_cast<size_t>(std::min(y / f, h - 1)) * w;
    for (int x = 0; x < W; ++x) {
      const uint16_t p = row[x];
      if (p == k) continue;
      const uint16_t q = srow[std::min(x / f, w - 1)];
      // Each channel is capped on its own, so a bright sum stays within its bits: green 40 + 30
      // becomes 63, not 70.
      row[x] = PackRaw(std::min(R5(p) + R5(q), 31), std::min(G6(p) + G6(q), 63), std::min(B5(p) + B5(q), 31));
    }
  }
}
