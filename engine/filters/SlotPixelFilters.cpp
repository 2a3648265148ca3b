// The slot filters that map each pixel on its own. A pixel equal to the
// colour key (as 16 bits) stays; gPanelColor stands in where a result of
// pure black would read as a hole. Values that lie outside the catalogue's
// ranges never push a channel below 0 or a divisor below 1.
#include "engine/Panels.h"
#include "engine/filters/FilterFrame.h"
#include "engine/filters/SlotFilters.h"

using namespace filters;

namespace {

// Every pixel but the key through f(pixel).
template <typename F>
void EachPixel(Surface* s, uint32_t key, F f) {
  MapPixelsKeyed(s, key, f);
}

uint16_t Panel() { return static_cast<uint16_t>(gPanelColor); }

// The clamp that compares as a 16-bit unsigned number: a negative value
// also becomes the maximum.
int UClamp(int64_t v, int max) {
  const uint16_t u = static_cast<uint16_t>(v);
  return u > max ? max : u;
}

// Luminance on the raw channels, 0..49.
int Luma(uint16_t p) { return (151 * G6(p) + 77 * R5(p) + 28 * B5(p)) >> 8; }

}  // namespace

void SlotFilterGrayscale(Surface* s, int32_t rWeight, int32_t gWeight, int32_t bWeight, float contrast,
                         uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) {
    const int64_t v = (int64_t{G6(p)} * gWeight + int64_t{R5(p)} * rWeight + int64_t{B5(p)} * bWeight) >> 8;
    const int y = UClamp(Trunc(static_cast<float>(v) * contrast), 31);
    return y == 0 ? Panel() : Grey(y);
  });
}

void SlotFilterVibrance(Surface* s, int32_t increase, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) {
    const uint16_t q = Pack(int64_t{R5(p)} + increase, int64_t{G6(p)} + increase, int64_t{B5(p)} + increase);
    return q == 0 ? Panel() : q;
  });
}

void SlotFilterIntensity(Surface* s, float factor, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) {
    const int64_t r = std::min<int64_t>(Trunc(static_cast<float>(R5(p)) * factor), maxR);
    const int64_t g = std::min<int64_t>(Trunc(static_cast<float>(G6(p)) * factor), maxG);
    const int64_t b = std::min<int64_t>(Trunc(static_cast<float>(B5(p)) * factor), maxB);
    return Pack(r, g, b);
  });
}

void SlotFilterInvertColor(Surface* s, float intensity, uint32_t key) {
  const uint16_t k = static_cast<uint16_t>(key);
  EachPixel(s, key, [&](uint16_t p) {
    const int r = UClamp(Trunc(static_cast<float>(31 - R5(p)) * intensity), 31);
    const int g = UClamp(Trunc(static_cast<float>(63 - G6(p)) * intensity), 63);
    const int b = UClamp(Trunc(static_cast<float>(31 - B5(p)) * intensity), 31);
    const uint16_t q = PackRaw(r, g, b);
    return q == k ? static_cast<uint16_t>(q + 1) : q;
  });
}

void SlotFilterSepiaV2(Surface* s, double redTint, double greenTint, double blueTint, uint32_t key) {
  const uint16_t k = static_cast<uint16_t>(key);
  EachPixel(s, key, [&](uint16_t p) {
    const uint16_t q = PackRaw(UClamp(Trunc(R5(p) * redTint), 31), UClamp(Trunc(G6(p) * greenTint), 63),
                               UClamp(Trunc(B5(p) * blueTint), 31));
    return q == k ? Panel() : q;
  });
}

void SlotFilterCRTFilter(Surface* s, float scanline, float redAdjust, float greenAdjust, float blueAdjust,
                         uint32_t key) {
  const uint16_t k = static_cast<uint16_t>(key);
  // Two results per value: on odd rows, and on even rows with the scanline.
  MapPixelsChoosing<2>(
      s,
      [&](uint16_t p, uint16_t* out) {
        const int r = UClamp(Trunc(static_cast<float>(R5(p)) * redAdjust), 31);
        const int g = UClamp(Trunc(static_cast<float>(G6(p)) * greenAdjust), 63);
        const int b = UClamp(Trunc(static_cast<float>(B5(p)) * blueAdjust), 31);
        const uint16_t odd = PackRaw(r, g, b);
        const uint16_t even = PackRaw(Clamp(Trunc(static_cast<float>(r) * scanline), 0, 31),
                                      Clamp(Trunc(static_cast<float>(g) * scanline), 0, 63),
                                      Clamp(Trunc(static_cast<float>(b) * scanline), 0, 31));
        out[0] = p == k ? p : (even == k ? Panel() : even);
        out[1] = p == k ? p : (odd == k ? Panel() : odd);
      },
      [](const uint16_t* r, int, int y) { return r[y & 1]; });
}

void SlotFilterPosterizeFilter(Surface* s, int32_t levels, uint32_t key) {
  const int64_t n = AtLeast(levels, 1, 1 << 20);
  EachPixel(s, key, [&](uint16_t p) {
    const uint16_t q = Pack(R5(p) * n / 31 * (31 / n), G6(p) * n / 63 * (63 / n), B5(p) * n / 31 * (31 / n));
    return q == 0 ? Panel() : q;
  });
}

void SlotFilterGameboyColor(Surface* s, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) -> uint16_t {
    const int l = Luma(p);
    if (l > 36) return 0xFFFF;
    if (l > 24) return 0x07E0;
    if (l > 12) return 0x04E0;
    return p == 0 ? Panel() : p;
  });
}

void SlotFilterColoredPencil(Surface* s, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) {
    return PackRaw(Clamp(2 * R5(p), 4, 31), Clamp(2 * G6(p), 4, 63), Clamp(2 * B5(p), 4, 31));
  });
}

void SlotFilterSinCityStyle(Surface* s, int32_t threshold, uint32_t key, int32_t red, int32_t green, int32_t blue) {
  // Red in its five bits at 11, green in its six at 5, blue at 0.
  const uint16_t highlight = static_cast<uint16_t>((red & 31) << 11 | (green & 63) << 5 | (blue & 31));
  const uint16_t k = static_cast<uint16_t>(key);
  EachPixel(s, key, [&](uint16_t p) {
    const int32_t v = Trunc((G6(p) * 0.587 + B5(p) * 0.114 + R5(p) * 0.299) * 8.2258062);
    const uint16_t q = static_cast<uint16_t>(v) > threshold ? highlight : 0;
    return q == k ? static_cast<uint16_t>(q + 1) : q;
  });
}

void SlotFilterClassicSinCity(Surface* s, int32_t threshold, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) { return Luma(p) > threshold ? uint16_t{0xFFDF} : Panel(); });
}

void SlotFilterHalftone(Surface* s, uint32_t key) {
  EachPixel(s, key, [&](uint16_t p) {
    const int r = R5(p), g = G6(p), b = B5(p);
    const int a = (g / 2 + r + b) / 2;
    return PackRaw(r >= a ? r : 0, g >= a ? g : 0, b >= a ? b : 0);
  });
}

void SlotFilterHalftoneV2(Surface* s, uint32_t key, int32_t lighten, int32_t darken) {
  static const int kMatrix[3][3] = {{16, 24, 16}, {8, 0, 8}, {16, 24, 16}};
  const int d = AtLeast(darken, 1, 64);
  const uint16_t k = static_cast<uint16_t>(key);
  // Per value: its brightness, the lightened and the darkened pixel.
  MapPixelsChoosing<3>(
      s,
      [&](uint16_t p, uint16_t* out) {
        const int r = R5(p), g = G6(p), b = B5(p);
        out[0] = static_cast<uint16_t>(p == k ? 0xFFFF : (2 * r + 3 * g + b) >> 2);
        out[1] = Pack(std::min<int64_t>(int64_t{r} * lighten, 31), std::min<int64_t>(int64_t{g} * lighten, 63),
                      std::min<int64_t>(int64_t{b} * lighten, 31));
        out[2] = p == k ? p : PackRaw(r / d, g / d, b / d);
      },
      [](const uint16_t* r, int x, int y) { return r[0] == 0xFFFF ? r[2] : r[r[0] > kMatrix[y % 3][x % 3] ? 1 : 2]; });
}

void SlotFilterColorOverlay(Surface* s, int32_t alpha, int32_t red, int32_t green, int32_t blue, uint32_t key) {
  // The overlay colour's channels are the parameters themselves, each kept
  // to its field's width.
  const int64_t ro = red & 31, go = green & 63, bo = blue & 31;
  const int64_t a = alpha;
  auto mix = [&](int64_t c, int64_t t) { return c + (((t - c + 64) * a) >> 8) - (a >> 2); };
  EachPixel(s, key, [&](uint16_t p) {
    const int64_t r = R5(p), g = G6(p), b = B5(p);
    const int64_t nr = mix(r, (r * ro * 2) >> 5), ng = mix(g, (g * go * 2) >> 6), nb = mix(b, (b * bo * 2) >> 5);
    // The three fields are combined as they come, without masking.
    const uint64_t bits = static_cast<uint64_t>(nr) << 11 | static_cast<uint64_t>(ng) << 5 | static_cast<uint64_t>(nb);
    const uint16_t q = static_cast<uint16_t>(bits);
    return q == 0 ? uint16_t{1} : q;
  });
}
