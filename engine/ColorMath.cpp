// RGB and HSV, and the per-frame colour animation of the emitters.
#include "engine/ColorMath.h"

#include <algorithm>
#include <cmath>

#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"

HsvColor RgbToHsv(float r, float g, float b) {
  // The largest and smallest component; a tie keeps the earlier one.
  int top = 0;
  float max = r, min = r;
  if (g > max) max = g, top = 1;
  if (b > max) max = b, top = 2;
  if (g < min) min = g;
  if (b < min) min = b;
  HsvColor out;
  if (max != min) {
    const float span = max - min;
    if (top == 0) {
      out.hue = (g - b) / span * 60.0f + 360.0f;
      if (out.hue >= 360.0f) out.hue -= 360.0f;
    } else if (top == 1) {
      out.hue = (b - r) / span * 60.0f + 120.0f;
    } else {
      out.hue = (r - g) / span * 60.0f + 240.0f;
    }
  }
  out.saturation = max == 0.0f ? 0.0f : (max - min) / max;
  out.value = max;
  return out;
}

RgbColor HsvToRgb(const HsvColor* hsv) {
  const float h = hsv->hue, s = hsv->saturation, v = hsv->value;
  if (s == 0.0f) return RgbColor{v, v, v};
  const double x = static_cast<double>(h) / 60.0;
  const double fl = std::floor(x);
  // A sector outside the int range (a hue that is not finite or huge) takes
  // the last formula, as every sector past 5 does.
  const int i = std::isfinite(fl) && std::fabs(fl) < 1e9 ? static_cast<int>(fl) : 5;
  const double f = x - fl;
  const float p = static_cast<float>((1.0 - s) * v);
  const float q = static_cast<float>((1.0 - f * s) * v);
  const float t = static_cast<float>((1.0 - (1.0 - f) * s) * v);
  switch (i) {
    case 0: return RgbColor{v, t, p};
    case 1: return RgbColor{q, v, p};
    case 2: return RgbColor{p, v, t};
    case 3: return RgbColor{p, q, v};
    case 4: return RgbColor{t, p, v};
    default: return RgbColor{v, p, q};
  }
}

namespace {

void Store(float out[3], const RgbColor& c) {
  out[0] = c.red;
  out[1] = c.green;
  out[2] = c.blue;
}

HsvColor HsvOf(const float c[3]) { return RgbToHsv(c[0], c[1], c[2]); }

bool IsBlack(const float c[3]) { return c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f; }

// n modulo a positive count, never negative.
int Wrap(int64_t n, int count) {
  const int64_t m = n % count;
  return static_cast<int>(m < 0 ? m + count : m);
}

void HueCycle(Emitter* e, float sf) {
  const HsvColor start = HsvOf(e->startColour);
  const HsvColor now{std::fmod(e->phase * 360.0f + start.hue, 360.0f), e->saturation, e->value};
  Store(e->colour, HsvToRgb(&now));
  e->phase += e->speed * 0.00001f * static_cast<float>(e->step) / sf;
  if (e->phase >= 1.0f) e->phase = 0.0f;
}

void RandomFade(Emitter* e, float sf) {
  if (e->phase >= 1.0f) {
    for (int i = 0; i < 3; ++i) {
      e->startColour[i] = e->endColour[i];
      e->endColour[i] = static_cast<float>(plat::Random() % 32) * (1.0f / 31.0f);
    }
    e->phase = 0.0f;
  }
  e->phase += e->speed * 0.0001f * static_cast<float>(e->step) / sf;
  const HsvColor a = HsvOf(e->startColour), b = HsvOf(e->endColour);
  const HsvColor now{LerpFloat(a.hue, b.hue, e->phase), LerpFloat(a.saturation, b.saturation, e->phase),
                     LerpFloat(a.value, b.value, e->phase)};
  e->saturation = now.saturation;
  e->value = now.value;
  Store(e->colour, HsvToRgb(&now));
}

void Swing(Emitter* e, float sf) {
  if (IsBlack(e->startColour) || IsBlack(e->endColour)) {
    for (int i = 0; i < 3; ++i) e->colour[i] = LerpFloat(e->startColour[i], e->endColour[i], e->phase);
  } else {
    const HsvColor now{LerpFloat(e->startHue / 360.0f, e->endHue / 360.0f, e->phase) * 360.0f, e->saturation,
                       e->value};
    Store(e->colour, HsvToRgb(&now));
  }
  e->phase += e->speed * 0.00001f * static_cast<float>(e->step) / sf;
  if (e->phase >= 1.0f || e->phase <= 0.0f) e->step = -e->step;
}

void ListWalk(Emitter* e, float sf) {
  // A list of no entries keeps the colour; more than twenty count as twenty.
  if (e->colourCount <= 0) return;
  const int count = e->colourCount > 20 ? 20 : e->colourCount;
  if (e->holdTimer > 0.0f) {
    e->holdTimer -= sf;
    e->holding = 1;
    return;
  }
  e->holding = 0;
  if (e->holdLength > 0.0f) e->holdLength = e->holdTimer = 0.0f;
  e->phase += e->speed * 0.00001f / sf;
  if (e->phase >= 1.0f) {
    const float hold = static_cast<float>(plat::Random() % 5 + 2) * sf * 30.0f;
    e->holdLength = e->holdTimer = hold;
    e->phase = 0.0f;
    e->listIndex = Wrap(static_cast<int64_t>(e->step) + count + e->listIndex, count);
  }
  const int from = Wrap(e->listIndex, count);
  const int to = Wrap(static_cast<int64_t>(e->step) + count + from, count);
  const HsvColor a = HsvOf(e->colourList[from]), b = HsvOf(e->colourList[to]);
  const HsvColor now{LerpFloat(a.hue / 360.0f, b.hue / 360.0f, e->phase) * 360.0f,
                     LerpFloat(a.saturation, b.saturation, e->phase), LerpFloat(a.value, b.value, e->phase)};
  e->saturation = now.saturation;
  e->value = now.value;
  Store(e->colour, HsvToRgb(&now));
  Store(e->startColour, HsvToRgb(&a));
  Store(e->endColour, HsvToRgb(&b));
}

}  // namespace

void AnimateColor(Emitter* e) {
  if (!e || !e->active || !(e->speed > 0.0f)) return;
  const float sf = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  switch (e->mode) {
    case 1: HueCycle(e, sf); break;
    case 2: RandomFade(e, sf); break;
    case 3: Swing(e, sf); break;
    case 4: ListWalk(e, sf); break;
    default: break;
  }
}

namespace {
// The low bits of trunc(v x 31) as the two's-complement mask would give them.
int Bits(float v, int mask) {
  const double scaled = std::trunc(static_cast<double>(v) * 31.0);
  if (!std::isfinite(scaled)) return 0;
  double m = std::fmod(scaled, 64.0);
  if (m < 0.0) m += 64.0;
  return static_cast<int>(m) & mask;
}
}  // namespace

uint16_t PackEmitterColor(const float rgb[3]) {
  return static_cast<uint16_t>((Bits(rgb[0], 31) << 11) | (Bits(rgb[1], 63) << 6) | Bits(rgb[2], 31));
}

namespace {
double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Linear() of every value a channel of `levels` steps takes (k / (levels -
// 1)), worked out once: the texts of a frame each weigh many pixels.
template <int levels>
struct LinearLevels {
  double of[levels];
  LinearLevels() {
    for (int k = 0; k < levels; ++k) of[k] = Linear(k / static_cast<double>(levels - 1));
  }
};
// Made on first use, so that a table made at start-up may already use them.
template <int levels>
const LinearLevels<levels>& LinearOf() {
  static const LinearLevels<levels> table;
  return table;
}
}  // namespace

double PixelLuminance565(uint16_t p) {
  const LinearLevels<32>& five = LinearOf<32>();
  return 0.2126 * five.of[p >> 11] + 0.7152 * LinearOf<64>().of[(p >> 5) & 63] + 0.0722 * five.of[p & 31];
}

namespace {
// The colour mixed toward white (toward 1) or black (toward 0) the least
// that makes `reads` hold of its pixel: every channel moves one way with the
// mix, so the least mix is found by halving. When not even white or black
// makes it hold, white or black.
template <class Reads>
uint16_t MixedUntil(const float rgb[3], float toward, const Reads& reads) {
  const uint16_t as = PackEmitterColor(rgb);
  if (reads(as)) return as;
  float c[3];
  for (int i = 0; i < 3; ++i) c[i] = std::isfinite(rgb[i]) ? std::clamp(rgb[i], 0.0f, 1.0f) : 0.0f;
  const auto mixed = [&](float t) {
    float m[3];
    for (int i = 0; i < 3; ++i) m[i] = c[i] + (toward - c[i]) * t;
    return PackEmitterColor(m);
  };
  float near = 0.0f, far = 1.0f;
  for (int step = 0; step < 20; ++step) {
    const float t = (near + far) * 0.5f;
    (reads(mixed(t)) ? far : near) = t;
  }
  return mixed(far);
}

// The colour mixed toward white or black the least that brings its pixel's
// luminance to the bound.
uint16_t MixedToBound(const float rgb[3], float toward, double bound) {
  const bool lighten = toward > 0.5f;
  return MixedUntil(rgb, toward, [&](uint16_t p) {
    const double l = PixelLuminance565(p);
    return lighten ? l >= bound : l <= bound;
  });
}

}  // namespace

uint16_t PackTintUnderDarkText(const float rgb[3], double floor) { return MixedToBound(rgb, 1.0f, floor); }

uint16_t PackTintUnderLightText(const float rgb[3], double ceiling) { return MixedToBound(rgb, 0.0f, ceiling); }

uint16_t LettersOver(uint16_t behind, uint32_t colourRef, double share) {
  const int a = static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 255.0));
  const auto mix = [a](int under, int over) { return under + (over - under) * a / 255; };
  const int r = mix((behind >> 11) << 3, static_cast<int>(colourRef & 0xFF));
  const int g = mix(((behind >> 5) & 63) << 2, static_cast<int>((colourRef >> 8) & 0xFF));
  const int b = mix((behind & 31) << 3, static_cast<int>((colourRef >> 16) & 0xFF));
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool LettersReadOver(uint16_t ground, uint32_t colourRef, double share, double ratio, uint16_t under) {
  const double g = PixelLuminance565(ground);
  const double l =
      share >= 1.0 ? ColourRefLuminance(colourRef) : PixelLuminance565(LettersOver(under, colourRef, share));
  return (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05) >= ratio;
}

uint16_t PackTintApartOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind, double apart) {
  const double l = ColourRefLuminance(colourRef);
  // A text that reads better on black than on white wants a dark box.
  const bool darkBox = BlackStandsOutMore(l);
  const double lb = PixelLuminance565(behind);
  double lo = darkBox ? (lb + 0.05) * apart - 0.05 : 5.0 * (l + 0.05) - 0.05;
  double hi = darkBox ? (l + 0.05) / 5.0 - 0.05 : (lb + 0.05) / apart - 0.05;
  if (lo > hi) {
    // Both cannot hold: as far apart as the text lets it, at the text's bound.
    if (darkBox) lo = hi;
    else hi = lo;
  }
  const int a = std::clamp(alpha, 0, 255);
  const auto seen = [&](uint16_t fill) {
    return PixelLuminance565(a == 255 ? fill : AlphaBlendPixel(fill, behind, a));
  };
  const double now = seen(PackEmitterColor(rgb));
  uint16_t tint = PackEmitterColor(rgb);
  if (now > hi) tint = MixedUntil(rgb, 0.0f, [&](uint16_t p) { return seen(p) <= hi; });
  else if (now < lo) tint = MixedUntil(rgb, 1.0f, [&](uint16_t p) { return seen(p) >= lo; });
  return tint == 0x0000 ? 0x0001 : tint;
}

bool BlackStandsOutMore(double l) { return (l + 0.05) * (l + 0.05) >= 1.05 * 0.05; }

double ColourRefLuminance(uint32_t colourRef) {
  const LinearLevels<256>& eight = LinearOf<256>();
  return 0.2126 * eight.of[colourRef & 0xFF] + 0.7152 * eight.of[(colourRef >> 8) & 0xFF] +
         0.0722 * eight.of[(colourRef >> 16) & 0xFF];
}

uint16_t PackTintUnderText(const float rgb[3], uint32_t colourRef) {
  return BlackStandsOutMore(ColourRefLuminance(colourRef)) ? PackTintUnderLightText(rgb) : PackTintUnderDarkText(rgb);
}

uint16_t PackTintOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind) {
  return PackTintOver(rgb, colourRef, alpha, behind, 1.0, behind);
}

uint16_t PackTintOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind, double share,
                      uint16_t underLetters) {
  const double l = ColourRefLuminance(colourRef);
  const bool lighten = !BlackStandsOutMore(l);
  // The luminance behind the text at which it reads at 5 : 1.
  const double bound = lighten ? 5.0 * (l + 0.05) - 0.05 : (l + 0.05) / 5.0 - 0.05;
  const int a = std::clamp(alpha, 0, 255);
  const auto blend = [&](uint16_t fill) { return a == 255 ? fill : AlphaBlendPixel(fill, behind, a); };
  const auto under = [&](uint16_t fill) { return a == 255 ? fill : AlphaBlendPixel(fill, underLetters, a); };
  const uint16_t tint = MixedUntil(rgb, lighten ? 1.0f : 0.0f, [&](uint16_t fill) {
    // The letters as they show over the box's blend there.
    if (share < 1.0) return LettersReadOver(blend(fill), colourRef, share, 5.0, under(fill));
    const double seen = PixelLuminance565(blend(fill));
    return lighten ? seen >= bound : seen <= bound;
  });
  // Black is the panels' colour key: a box of it would draw nothing.
  return tint == 0x0000 ? 0x0001 : tint;
}
