// The screen filters that map each pixel on its own: colour maps, palettes,
// thresholds and per-pixel noise. Unless a formula bounds a result itself,
// red and blue end in 0..31 and green in 0..63; decimals such as 1.0 and 0.8
// are worked in double precision, the factors said to be f32 in single.
#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"
#include "platform/Random.h"

using namespace filters;

namespace {

// Red, green and blue of a caller's colour.
struct Rgb {
  int r, g, b;
};
// Only the low 16 bits count, read as 5-6-5: 0xF81F gives 31, 0, 31.
Rgb Fields(uint32_t color) {
  return Rgb{static_cast<int>((color >> 11) & 31), static_cast<int>((color >> 5) & 63), static_cast<int>(color & 31)};
}

}  // namespace

// The weights are in 256ths and green enters on its 0..63 scale, so weights that add up to 256 can
// pass 31. With 77, 151 and 28, white gives 12768 >> 8 = 49, which the limit brings to 31 at
// contrast 1.
void FilterGrayscale(Surface* s, int32_t rWeight, int32_t gWeight, int32_t bWeight, float contrast) {
  MapPixels(s, [&](uint16_t p) {
    const int64_t lum = (int64_t{G6(p)} * gWeight + int64_t{R5(p)} * rWeight + int64_t{B5(p)} * bWeight) >> 8;
    return Grey(std::min(Trunc(static_cast<float>(lum) * contrast), 31));
  });
}

// The 5 added at the end lifts the dark end as well: black becomes (5, 5, 5), and white (30, 23,
// 19).
void FilterSepia(Surface* s) {
  MapPixels(s, [](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    const int nr = std::min(31, (60 * r + 66 * g + 15 * b) >> 8);
    const int ng = std::min(63, (28 * r + 56 * g + 12 * b) >> 8);
    const int nb = std::min(31, (22 * r + 44 * g + 10 * b) >> 8);
    return PackRaw(std::min(31, nr + 5), std::min(63, ng + 5), std::min(31, nb + 5));
  });
}

void FilterChromaToneSepia(Surface* s, double redTint, double greenTint, double blueTint) {
  MapPixels(s, [&](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    // Green is limited to 31, not 63.
    return Pack(std::min(31, Trunc((38 * r + 75 * g + 18 * b) * redTint / 256)),
                std::min(31, Trunc((34 * r + 67 * g + 16 * b) * greenTint / 256)),
                std::min(31, Trunc((26 * r + 52 * g + 13 * b) * blueTint / 256)));
  });
}

void FilterInvertColor(Surface* s, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t color) {
  // A nonzero colour replaces all three maxima, so 0 means "use the maxima passed in" and can't
  // ask for black.
  if (color != 0) {
    const Rgb c = Fields(color);
    maxR = c.r, maxG = c.g, maxB = c.b;
  }
  // Each difference shifted as a two's-complement number: a negative one
  // also sets every bit above its field.
  MapPixels(s, [&](uint16_t p) {
    // With maxG 10 and a green of 12, the -2 leaves 62 in the green field and fills red with 31,
    // whatever red's own difference was.
    const uint32_t r = static_cast<uint32_t>(int64_t{maxR} - R5(p));
    const uint32_t g = static_cast<uint32_t>(int64_t{maxG} - G6(p));
    const uint32_t b = static_cast<uint32_t>(int64_t{maxB} - B5(p));
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
  });
}

void FilterInvertColorMin(Surface* s, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t color) {
  if (color != 0) {
    const Rgb c = Fields(color);
    maxR = c.r, maxG = c.g, maxB = c.b;
  }
  MapPixels(s, [&](uint16_t p) {
    // Here a channel brighter than its maximum ends at 0 and leaves its neighbours alone, unlike
    // in FilterInvertColor.
    return Pack(int64_t{maxR} - R5(p), int64_t{maxG} - G6(p), int64_t{maxB} - B5(p));
  });
}

void FilterColorTint(Surface* s, uint32_t color) {
  const Rgb t = Fields(color);
  // Each channel moves 60 % of the way toward the target, truncated toward
  // the old value.
  auto toward = [](int c, int target) { return c - Trunc(static_cast<float>(target - c) * -0.6f); };
  MapPixels(s, [&](uint16_t p) { return Pack(toward(R5(p), t.r), toward(G6(p), t.g), toward(B5(p), t.b)); });
}

void FilterBrightnessAdjust(Surface* s, int32_t k) {
  // Each unit of k is a tenth: 5 scales by 1.5, and -10 or lower gives black.
  const float f = static_cast<float>(k) * 0.1f + 1.0f;
  MapPixels(s, [&](uint16_t p) {
    return Pack(Trunc(static_cast<float>(R5(p)) * f), Trunc(static_cast<float>(G6(p)) * f),
                Trunc(static_cast<float>(B5(p)) * f));
  });
}

// Fixed-point scaling about a pivot, 4 for red and blue and 16 for green. Factor 0 gives k1 = 16
// and k2 = 32, which return each channel unchanged; factor 1 doubles the distance from the pivot,
// so red 10 becomes 16 and green 20 becomes 24.
void FilterContrastAdjust(Surface* s, float factor) {
  const int64_t k1 = Trunc((factor + 1.0) * 16), k2 = Trunc((factor + 1.0) * 32);
  MapPixels(s, [&](uint16_t p) {
    const int64_t r = (((((R5(p) - 4) * k1 * 4) >> 4) + 16) >> 2);
    const int64_t g = (((((G6(p) - 16) * k2 * 2) >> 5) + 32) >> 1);
    const int64_t b = (((((B5(p) - 4) * k1 * 4) >> 4) + 16) >> 2);
    return Pack(r, g, b);
  });
}

void FilterContrastAdjustV2(Surface* s, float factor) {
  const int64_t k = Trunc((factor + 1.0) * 16);
  MapPixels(s, [&](uint16_t p) {
    const int64_t r = (((((R5(p) - 4) * k * 4) >> 4) + 16) >> 2);
    // The last shift is 2 where FilterContrastAdjust has 1, so green comes out on red's scale: at
    // factor 0 a green of 40 becomes 20.
    const int64_t g = (((((G6(p) - 8) * k * 2) >> 4) + 16) >> 2);
    const int64_t b = (((((B5(p) - 4) * k * 4) >> 4) + 16) >> 2);
    // Green too is limited to 31: it stays in the lower half of its field.
    return Pack(r, std::min<int64_t>(g, 31), b);
  });
}

// Pushes each channel away from the plain mean of the three raw fields, green by 0.8 of the
// factor. With factor 1, (20, 30, 10) has mean 20 and becomes (20, 31, 0), green being cut from
// 38. Factor 0 still limits green to 31.
void FilterSaturate(Surface* s, float factor) {
  MapPixels(s, [&](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    const int avg = (r + g + b) / 3;
    const int32_t nr = Trunc(static_cast<float>(r - avg) * factor + static_cast<float>(r));
    const int32_t ng = Trunc((g - avg) * (factor * 0.8) + g);
    const int32_t nb = Trunc(static_cast<float>(b - avg) * factor + static_cast<float>(b));
    return Pack(nr, std::min(ng, 31), nb);
  });
}

// The same amount goes to all three fields, which is half as strong a change for green on its
// 0..63 scale. The sums are 64-bit, so an extreme increase can't overflow.
void FilterVibrance(Surface* s, int32_t increase) {
  MapPixels(s, [&](uint16_t p) {
    return Pack(int64_t{R5(p)} + increase, int64_t{G6(p)} + increase, int64_t{B5(p)} + increase);
  });
}

void FilterIntensityFilter(Surface* s, float factor, int32_t maxR, int32_t maxG, int32_t maxB) {
  MapPixels(s, [&](uint16_t p) {
    return Pack(std::min(maxR, Trunc(static_cast<float>(R5(p)) * factor)),
                std::min(maxG, Trunc(static_cast<float>(G6(p)) * factor)),
                std::min(maxB, Trunc(static_cast<float>(B5(p)) * factor)));
  });
}

void FilterNightVision(Surface* s) {
  MapPixels(s, [](uint16_t p) { return PackRaw(R5(p) >> 2, std::min(63, 2 * G6(p)), B5(p) >> 2); });
}

// The mean of the raw fields runs from 0 to 41, as white gives 125 / 3. The bands go from blue
// through green to red, and the last one lowers green from 31 to 23 at the top.
void FilterThermalVision(Surface* s) {
  MapPixels(s, [](uint16_t p) {
    const int avg = (R5(p) + G6(p) + B5(p)) / 3;
    if (avg < 8) return PackRaw(0, 0, 31);
    if (avg < 16) return PackRaw(0, 31, 39 - avg);
    if (avg < 24) return PackRaw(2 * avg - 32, 31, 0);
    return PackRaw(31, 31 - ((avg - 24) >> 1), 0);
  });
}

void FilterThermalVisionV2(Surface* s) {
  MapPixels(s, [](uint16_t p) {
    const int avg = (R5(p) + G6(p) + B5(p)) / 3;
    if (avg < 8) return PackRaw(0, 4 * avg, 31);
    if (avg < 16) return PackRaw(4 * avg - 32, 31, 63 - 4 * avg);
    // Green falls from 31 at mean 16 to 0 at 32; means up to 41 would make it negative, hence the
    // lower bound.
    return PackRaw(31, std::max(0, 63 - 2 * avg), 0);
  });
}

void FilterInfrared(Surface* s) {
  MapPixels(s, [](uint16_t p) { return PackRaw(B5(p), G6(p), R5(p)); });
}

void FilterPoseterize(Surface* s) {
  // The mask keeps the top two bits of red and blue and the top three of green: four levels (0, 8,
  // 16, 24) and eight (0 to 56).
  MapPixels(s, [](uint16_t p) { return static_cast<uint16_t>(p & 0xC718); });
}

void FilterGameboy(Surface* s) {
  MapPixels(s, [](uint16_t p) -> uint16_t {
    // The weights add up to 256 but green reaches 63, so the result runs to 49 and the three
    // limits cut that range into nearly equal bands.
    const int lum = (151 * G6(p) + 77 * R5(p) + 28 * B5(p)) >> 8;
    if (lum >= 37) return 0xFFFF;
    if (lum >= 25) return 0x07E0;
    if (lum >= 13) return 0x04E0;
    return 0x0000;
  });
}

void FilterCRT(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  for (int y = 0; y < lock.Height(); y += 2) {
    uint16_t* row = lock.Row(y);
    // The shift halves all three fields at once; the mask clears the low bits of red and green
    // that would land on top of the field below. White becomes 0x7BEF.
    for (int x = 0; x < lock.Width(); ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & 0x7BEF);
  }
}

void FilterOverlay(Surface* s, int32_t color, int32_t alpha) {
  const Rgb t = Fields(static_cast<uint32_t>(color));
  const int64_t a = alpha & 0xFFFF, quarter = a >> 2;
  // The 64 keeps the shifted number from going negative, and the quarter of a takes it out again.
  // With a = 128, c = 20 and ov = 38: 20 + (82 x 128 >> 8) - 32 = 29. At 256 the result is ov
  // itself.
  auto mix = [&](int64_t c, int64_t ov) { return c + (((ov - c + 64) * a) >> 8) - quarter; };
  MapPixels(s, [&](uint16_t p) {
    const int64_t r = R5(p), g = G6(p), b = B5(p);
    const uint16_t q = Pack(mix(r, (2 * r * t.r) >> 5), mix(g, (2 * g * t.g) >> 6), mix(b, (2 * b * t.b) >> 5));
    return q == 0 ? uint16_t{1} : q;
  });
}

void FilterHalftone(Surface* s) {
  MapPixels(s, [](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    // The sum is halved, not divided by three, so an even grey keeps only its green: (10, 20, 10)
    // gives 15 and becomes (0, 20, 0).
    const int avg = (r + (g >> 1) + b) / 2;
    return PackRaw(r >= avg ? r : 0, g >= avg ? g : 0, b >= avg ? b : 0);
  });
}

void FilterHalftoneV2(Surface* s, int32_t light, int32_t dark) {
  static const int kMatrix[3][3] = {{16, 24, 16}, {8, 0, 8}, {16, 24, 16}};
  // At least 1, so the divisions below can't be by zero; at 64 every channel is already 0.
  const int d = AtLeast(dark, 1, 64);
  // Per value: its brightness, the lightened and the darkened pixel.
  MapPixelsChoosing<3>(
      s,
      [&](uint16_t p, uint16_t* out) {
        const int r = R5(p), g = G6(p), b = B5(p);
        out[0] = static_cast<uint16_t>((3 * g + b + 2 * r) >> 2);
        out[1] = Pack(std::min<int64_t>(int64_t{r} * light, 31), std::min<int64_t>(int64_t{g} * light, 63),
                      std::min<int64_t>(int64_t{b} * light, 31));
        out[2] = PackRaw(r / d, g / d, b / d);
      },
      [](const uint16_t* r, int x, int y) { return r[r[0] > kMatrix[y % 3][x % 3] ? 1 : 2]; });
}

void FilterThreshold(Surface* s, int32_t t) {
  // The mean never passes 41, so a t of 41 or more turns the whole picture black and a negative
  // one turns it white.
  MapPixels(s, [&](uint16_t p) { return (R5(p) + G6(p) + B5(p)) / 3 > t ? uint16_t{0xFFFF} : uint16_t{0}; });
}

void FilterThresholdV2(Surface* s, int32_t t) {
  MapPixels(s, [&](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    const int avg = (r + g + b) / 3;
    if (avg <= t) return uint16_t{0};
    // Pixels above the limit are scaled by mean / 31: (20, 40, 15) has mean 25 and becomes (16,
    // 32, 12), while means above 31 brighten.
    return PackRaw(std::min(31, avg * r / 31), std::min(63, avg * g / 31), std::min(31, avg * b / 31));
  });
}

void FilterNoise(Surface* s, int32_t k) {
  // One draw per pixel in visiting order, also when k is 0.
  const int32_t n = std::max(k, 0);
  // Draws fall in 0..n; the sum is 64-bit because n + 1 would overflow at the largest k.
  RandomModulo draw(int64_t{n} + 1);
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width();
  Scratch<int64_t> draws(static_cast<size_t>(w));
  Scratch<int> raw(static_cast<size_t>(w));
  if (!draws.ok() || !raw.ok()) return;
  for (int y = 0; y < lock.Height(); ++y) {
    draw.Fill(draws.get(), raw.get(), static_cast<size_t>(w));
    // The draw and n / 2 both lie within 0 .. 2^31: in 32 bits the sums
    // stay exact.
    int* d = raw.get();
    // Centres the draw: n = 10 gives -5..5, an odd n = 5 gives -2..3. One offset serves all three
    // channels of a pixel.
    for (int x = 0; x < w; ++x) d[x] = static_cast<int>(draws[x] - n / 2);
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      const int r = Clamp(R5(p) + d[x], 0, 31), g = Clamp(G6(p) + d[x], 0, 63), b = Clamp(B5(p) + d[x], 0, 31);
      row[x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }
  }
}

void FilterBrightnessAndContrast(Surface* s, int32_t brightness, float contrast) {
  MapPixels(s, [&](uint16_t p) {
    // Brightness is limited before the contrast, so what it cuts off doesn't come back: red 25
    // with +10 becomes 31, and contrast 0.5 about 16 then gives 23, not 25.
    const int64_t r1 = Clamp<int64_t>(R5(p) + int64_t{brightness}, 0, 31);
    const int64_t g1 = Clamp<int64_t>(G6(p) + int64_t{brightness}, 0, 63);
    const int64_t b1 = Clamp<int64_t>(B5(p) + int64_t{brightness}, 0, 31);
    return Pack(Trunc(static_cast<float>(r1 - 16) * contrast + 16.0), Trunc(static_cast<float>(g1 - 32) * contrast + 32.0),
                Trunc(static_cast<float>(b1 - 16) * contrast + 16.0));
  });
}
