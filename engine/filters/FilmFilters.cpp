// The film-grain screen filters: a grey or tinted film, then noise per pixel
// or grain per square tile, drawn from rand() in visiting order.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"
#include "platform/Random.h"

using namespace filters;

namespace {

// The film grey level of every pixel value: trunc(0.59 g + 0.11 b + 0.3 r),
// green on its six-bit scale, at most 31.
const uint8_t* FilmGreys() {
  struct Table {
    uint8_t grey[65536];
    Table() {
      for (uint32_t v = 0; v < 65536; ++v) {
        const uint16_t q = static_cast<uint16_t>(v);
        grey[v] = static_cast<uint8_t>(std::min(Trunc(0.59 * G6(q) + 0.11 * B5(q) + 0.3 * R5(q)), 31));
      }
    }
  };
  static const Table table;
  return table.grey;
}
int FilmGrey(uint16_t p) { return FilmGreys()[p]; }

// Tiles of side `side` from the top-left corner, row of tiles by row of
// tiles; one draw n = rand() mod (side + 1) - side / 2 per tile, and
// apply(pixel, n) for each of its pixels.
template <typename Apply>
void GrainPass(Surface* s, int64_t side, Apply apply) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  const int t = static_cast<int>(std::min<int64_t>(side, std::max(w, h)));
  const int across = (w + t - 1) / t;
  Scratch<int64_t> draws(static_cast<size_t>(across));
  Scratch<int> raw(static_cast<size_t>(across));
  if (!draws.ok() || !raw.ok()) return;
  RandomModulo draw(side + 1);
  for (int y0 = 0; y0 < h; y0 += t) {
    // The draws of a row of tiles, left to right, then its pixels.
    draw.Fill(draws.get(), raw.get(), static_cast<size_t>(across));
    for (int i = 0; i < across; ++i) draws[i] -= side / 2;
    for (int y = y0; y < std::min(y0 + t, h); ++y) {
      uint16_t* row = lock.Row(y);
      if (t == 1) {
        for (int x = 0; x < w; ++x) row[x] = apply(row[x], draws[x]);
        continue;
      }
      for (int i = 0; i < across; ++i) {
        const int64_t n = draws[i];
        for (int x = i * t; x < std::min(i * t + t, w); ++x) row[x] = apply(row[x], n);
      }
    }
  }
}

// The grain of the coloured films: n added to each channel.
void ColourGrain(Surface* s, int64_t side) {
  // Sides are at most 2^20, so a draw and its channel sums fit 32 bits.
  GrainPass(s, side, [](uint16_t p, int64_t n) {
    const int d = static_cast<int>(n);
    return PackRaw(Clamp(R5(p) + d, 0, 31), Clamp(G6(p) + d, 0, 63), Clamp(B5(p) + d, 0, 31));
  });
}

}  // namespace

void FilterOldFilm(Surface* s, int32_t noise, int32_t contrast) {
  const int64_t k = noise;
  // 2k + 1 is odd, never 0; below 0 the remainder keeps the draw's sign.
  const int64_t d = 2 * k + 1;
  RandomModulo draw(d < 0 ? -d : d);
  Locked lock(s);
  if (!lock.ok()) return;
  Scratch<int64_t> draws(static_cast<size_t>(lock.Width()));
  Scratch<int> raw(static_cast<size_t>(lock.Width()));
  if (!draws.ok() || !raw.ok()) return;
  const uint8_t* greys = FilmGreys();
  for (int y = 0; y < lock.Height(); ++y) {
    // One draw per pixel, in visiting order.
    draw.Fill(draws.get(), raw.get(), static_cast<size_t>(lock.Width()));
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < lock.Width(); ++x) {
      const int64_t v = Clamp<int64_t>(greys[row[x]] + draws[x] - k, 0, 31);
      row[x] = Grey(std::min<int64_t>(3 * v / 4 + contrast, 31));
    }
  }
}

void FilterOldGrain(Surface* s, int32_t grain, int32_t contrast) {
  MapPixels(s, [&](uint16_t p) { return Grey(std::min<int64_t>(3 * FilmGrey(p) / 4 + int64_t{contrast}, 31)); });
  // A tile whose grey falls below zero turns black.
  GrainPass(s, AtLeast(grain, 1, 1 << 20), [](uint16_t p, int64_t n) { return Grey(R5(p) + n); });
}

void FilterOldColor(Surface* s, int32_t grain, int32_t contrast, int32_t rBoost, int32_t gBoost, int32_t bReduction) {
  MapPixels(s, [&](uint16_t p) {
    const int64_t t = 3 * FilmGrey(p) / 4 + int64_t{contrast};
    return Pack(t + rBoost, t + gBoost, t - bReduction);
  });
  ColourGrain(s, AtLeast(grain, 1, 1 << 20));
}

void FilterNaturalOldFilm(Surface* s, int32_t grain, int32_t /*contrast*/) {
  // The contrast value has no effect on this film.
  MapPixels(s, [](uint16_t p) { return PackRaw(std::min(31, R5(p) + 3), G6(p), std::min(31, B5(p) + 3)); });
  ColourGrain(s, AtLeast(grain, 1, 1 << 20));
}
