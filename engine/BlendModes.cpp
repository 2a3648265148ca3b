/*
 * Recolours 16-bit 5-6-5 pixels with one constant colour on their way from one surface to another.
 * BlendBlit picks a routine by mode number, and each routine is Run compiled for that mode. Run
 * cuts the rectangle to both surfaces, works out a Tint once and, for modes that treat the
 * channels separately, fills three small tables through Compute, so the inner loop only looks
 * results up. Sepia has a table over whole pixels, and the remaining modes call Compute for each
 * pixel. BlendPixel uses the same Compute, so single pixels and blits agree.
 */
#include "engine/BlendModes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Everything that depends only on the colour and the strength, worked out once a call.
struct Tint {
  // Kept as given, without a clamp; the formulas that use it widen to 64 bits so that extreme
  // strengths do not overflow.
  int32_t s;        // strength
  int32_t s16;      // its low 16 bits, unsigned
  double t;         // s x (1/255) rounded to single precision
  double oneMinusT; // 1 - t in double precision
  double burnT, burnU;  // s/255 and (255 - s)/255 rounded to single precision
  int k[3];         // red 0..31, green 0..63, blue 0..31
};

constexpr int kMax[3] = {31, 63, 31};
// Strength 255 times this rounds to exactly 1 in single precision, so at full strength t is 1 and
// oneMinusT is 0.
constexpr float kInv255 = 0.003921569f;

// Only the low 16 bits of the colour count. The casts to float and back to double fix where each
// factor is rounded; the formulas truncate to whole levels, so dropping a cast can move a result
// by one.
Tint MakeTint(uint32_t color, int32_t strength) {
  Tint k{};
  k.s = strength;
  k.s16 = strength & 0xFFFF;
  k.t = static_cast<double>(static_cast<float>(static_cast<float>(strength) * kInv255));
  k.oneMinusT = 1.0 - k.t;
  k.burnT = static_cast<double>(static_cast<float>(strength / 255.0));
  k.burnU = static_cast<double>(static_cast<float>((255 - static_cast<int64_t>(strength)) / 255.0));
  const uint16_t c = static_cast<uint16_t>(color);
  k.k[0] = c >> 11;
  k.k[1] = (c >> 5) & 63;
  k.k[2] = c & 31;
  return k;
}

inline void Split(uint16_t p, int ch[3]) {
  ch[0] = p >> 11;
  ch[1] = (p >> 5) & 63;
  ch[2] = p & 31;
}

// Packs channels that the formulas keep in 0..M; strengths outside 0..255
// can push them out, so they are held there rather than spilling into the
// neighbouring field.
inline uint16_t Pack(int r, int g, int b) {
  r = std::clamp(r, 0, 31);
  g = std::clamp(g, 0, 63);
  b = std::clamp(b, 0, 31);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Fades from c to x by t, truncating toward zero. At strength 0 it gives c and at 255 it gives x.
inline int FloatFade(int c, int x, const Tint& k) {
  return static_cast<int>(c * k.oneMinusT + x * k.t);
}
// Integer fade that is exact at both ends: strength 0 gives c, 255 gives x.
inline int Fade255(int c, int x, const Tint& k) {
  return static_cast<int>((static_cast<int64_t>(x) * k.s + static_cast<int64_t>(c) * (255 - static_cast<int64_t>(k.s))) / 255);
}
// The weights add to 255 but the shift divides by 256, so results land a little lower than those
// of Fade255: c 31 at strength 0 gives 7905 >> 8 = 30. The two are not interchangeable.
inline int Fade256Shift(int c, int x, const Tint& k) {
  return static_cast<int>((static_cast<int64_t>(x) * k.s + static_cast<int64_t>(c) * (255 - static_cast<int64_t>(k.s))) >> 8);
}
// The 64 keeps the shifted product from going negative, since x - c is at least -63; taking off
// s16 >> 2 removes that bias again. With c 10, x 20 and strength 128: 10 + (74 * 128 >> 8) - 32 =
// 10 + 37 - 32 = 15.
inline int OverlayFade(int c, int x, const Tint& k) {
  return c + (((x - c + 64) * k.s16) >> 8) - (k.s16 >> 2);
}

// Applies a per-channel formula f(c, k, M, channel) to the three channels.
template <typename F>
inline uint16_t PerChannel(uint16_t p, const Tint& k, F f) {
  int c[3];
  Split(p, c);
  return Pack(f(c[0], k.k[0], 31, 0), f(c[1], k.k[1], 63, 1), f(c[2], k.k[2], 31, 2));
}

// The single-precision constants 1/31 and 1/63 of the burn and dodge modes.
inline double Inverse(int channel) {
  return channel == 1 ? static_cast<double>(1.0f / 63.0f) : static_cast<double>(1.0f / 31.0f);
}

// Inlined into each routine, where the mode is a constant and the switch folds away.
[[gnu::always_inline]] inline uint16_t Compute(int32_t mode, uint16_t p, const Tint& k) {
  switch (mode) {
    case BlendModeOverlay:
    case BlendModeOverlayV2:
      return PerChannel(p, k, [&](int c, int kc, int m, int ch) {
        // The shift stands in for dividing by m, so x can pass the channel's top: c 31 and kc 31
        // give 1922 >> 5 = 60. The min below brings the faded value back to m.
        const int x = (2 * c * kc) >> (ch == 1 ? 6 : 5);
        return std::min(OverlayFade(c, x, k), m);
      });
    case BlendModeMultiply:
      return PerChannel(p, k, [&](int c, int kc, int m, int) { return Fade255(c, (kc * c) / m, k); });
    case BlendModeSubtractive:
      return PerChannel(p, k, [&](int c, int kc, int, int) { return std::max(0, c - ((kc * k.s16) >> 8)); });
    case BlendModeHardLight:
      return PerChannel(p, k, [&](int c, int kc, int m, int ch) {
        int x;
        // Dark and bright halves of the channel take different formulas; green splits at 32
        // because it has twice the levels.
        if (c <= (ch == 1 ? 32 : 16)) {
          x = (2 * kc * c) >> (ch == 1 ? 6 : 5);
        } else {
          // Capping q at m keeps x from going negative. For red with c 20, kc 30 gives q = 256 /
          // 21 = 12 and x = 19, while kc 28 gives 36, capped to 31, and x = 0.
          const int q = std::min(((m - kc) * 256) / (c + 1), m);
          x = m - q;
        }
        return Fade256Shift(c, x, k);
      });
    case BlendModeColorBurn:
      return PerChannel(p, k, [&](int c, int kc, int m, int ch) {
        int x = 0;
        // A zero colour channel would divide by zero, so x stays 0, the darkest result. Otherwise,
        // for red with c 20 and kc 20, x is 31 * (1 - 11/20) = 13.95, cut to 13.
        if (kc != 0) {
          const double i = Inverse(ch);
          x = static_cast<int>(m * std::max(0.0, 1.0 - (1.0 - c * i) / (kc * i)));
        }
        return static_cast<int>(x * k.burnT + c * k.burnU);
      });
    case BlendModeSoftSubtractive:
      return PerChannel(p, k, [&](int c, int kc, int, int) {
        const int64_t v = c - ((static_cast<int64_t>(kc) * k.s) >> 8);
        // The limit is 63 for all three channels; Pack then cuts red and blue to 31.
        return static_cast<int>(std::clamp<int64_t>(v, 0, 63));
      });
    case BlendModeSoftAdditive:
      return PerChannel(p, k, [&](int c, int kc, int m, int) {
        // The fade toward the colour is added on top of the pixel: c 10 and kc 20 at strength 255
        // give 30. Sums that reach m are held there.
        const double v = c + (kc * k.t + c * k.oneMinusT);
        return v >= m ? m : static_cast<int>(v);
      });
    case BlendModeDarken: {
      int c[3];
      Split(p, c);
      // Weighted brightness from the raw channels. Green counts 0..63, so a white pixel gives 4988
      // / 100 = 49, which is why red and blue need the cap at 31 while green stays below 63
      // anyway. Strength plays no part in this mode.
      const int y = (30 * c[0] + 59 * c[1] + 11 * c[2]) / 100;
      return Pack(std::min((k.k[0] * y) / 31, 31), (k.k[1] * y) / 63, std::min((k.k[2] * y) / 31, 31));
    }
    case BlendModeLuminance:
      return PerChannel(p, k, [&](int c, int kc, int, int) { return Fade255(c, std::min(kc, c), k); });
    case BlendModeDivide:
      return PerChannel(p, k, [&](int c, int kc, int m, int) {
        // A zero colour channel leaves the pixel's channel as it is, at any strength.
        if (kc == 0) return c;
        // The result shrinks as strength grows and reaches 0 at 255. For red with c 10, kc 15 and
        // strength 0 it is 10 * 31 / 16 = 19.
        const int64_t v = (static_cast<int64_t>(c) * (255 - static_cast<int64_t>(k.s)) * m) / ((kc + 1) * 255);
        return static_cast<int>(std::min<int64_t>(v, m));
      });
    case BlendModeSoftLight:
      return PerChannel(p, k, [&](int c, int kc, int, int ch) {
        // A colour channel in its lower half leaves the pixel's channel unchanged, because the
        // fade then runs from c to c.
        const int x = kc > (ch == 1 ? 31 : 15) ? kc : c;
        return FloatFade(c, x, k);
      });
    case BlendModeExclusion:
      // A zero colour channel keeps c, and a full one aims at m - c, the inverted channel.
      return PerChannel(p, k, [&](int c, int kc, int m, int) { return FloatFade(c, c + kc - (2 * c * kc) / m, k); });
    case BlendModeDesaturation: {
      int c[3];
      Split(p, c);
      // The average of a white pixel is 125 / 3 = 41, past what red and blue can hold, hence the
      // cap. Strength then runs from this average at 0 to the constant colour at 255.
      const int a = std::min((c[0] + c[1] + c[2]) / 3, 31);
      auto mix = [&](int kc) { return static_cast<int>(kc * k.t + a * k.oneMinusT); };
      return Pack(mix(k.k[0]), mix(k.k[1]), mix(k.k[2]));
    }
    case BlendModeSoftLightV2:
      return PerChannel(p, k, [&](int c, int kc, int m, int) {
        const double cc = static_cast<double>(c) / m, kk = static_cast<double>(kc) / m;
        // On a 0..1 scale, a colour of one half gives the pixel back; darker colours pull it down
        // and brighter ones move it toward its square root.
        const double s = kk <= 0.5 ? cc - (1 - 2 * kk) * cc * (1 - cc) : cc + (2 * kk - 1) * (std::sqrt(cc) - cc);
        return std::min(FloatFade(c, static_cast<int>(s * m), k), m);
      });
    case BlendModeScreen:
      // A zero colour channel aims at c itself and a full one at m.
      return PerChannel(p, k, [&](int c, int kc, int m, int) { return Fade255(c, m - ((m - kc) * (m - c)) / m, k); });
    case BlendModeDifference:
      return PerChannel(p, k, [&](int c, int kc, int, int) { return Fade255(c, std::abs(kc - c), k); });
    case BlendModeContrastDiff:
      return PerChannel(p, k, [&](int c, int kc, int, int ch) {
        const int f = Fade255(c, std::abs(kc - c), k);
        // Scales the faded difference by the colour: a full channel keeps f whole (31 + 1 over 32,
        // or 63 + 1 over 64), and a zero one brings it to 0.
        return (f * (kc + 1)) >> (ch == 1 ? 6 : 5);
      });
    case BlendModeSepia: {
      int c[3];
      Split(p, c);
      const double r = c[0], g = c[1], b = c[2];
      return Pack(std::min(static_cast<int>(0.393 * r + 0.769 * g + 0.189 * b), 31),
                  std::min(static_cast<int>(0.349 * r + 0.686 * g + 0.168 * b), 63),
                  std::min(static_cast<int>(0.272 * r + 0.534 * g + 0.131 * b), 31));
    }
    case BlendModeGrayscale: {
      int c[3];
      Split(p, c);
      // The weights add to 256, so the shift is an exact division, and green is halved first to
      // put all three on 0..31. Writing y at bit 6 leaves green's lowest bit 0: white 0xFFFF
      // becomes 0xFFDF.
      const int y = (77 * c[0] + 151 * (c[1] >> 1) + 28 * c[2]) >> 8;
      return static_cast<uint16_t>((y << 11) | (y << 6) | y);
    }
    case BlendModeGrayscaleV2: {
      int c[3];
      Split(p, c);
      const int g5 = c[1] >> 1;
      const long double luma = static_cast<long double>(0.587) * g5 +
                               static_cast<long double>(0.299) * c[0] +
                               static_cast<long double>(0.114) * c[2];
      // Truncated, not rounded, so the type and order of the sum above can decide a level when it
      // falls close to a whole number.
      const int y = static_cast<int>(luma);
      auto mix = [&](int v) { return std::clamp(static_cast<int>(v * k.oneMinusT + y * k.t), 0, 31); };
      return static_cast<uint16_t>((mix(c[0]) << 11) | (mix(g5) << 6) | mix(c[2]));
    }
    case BlendModeLighten:
      return PerChannel(p, k, [&](int c, int kc, int, int) { return Fade255(c, std::max(kc, c), k); });
    case BlendModeAdditive:
      // This is a fade and not a sum. The weights add to 256, so strength 0 returns c, while 255
      // stops just short of the colour: c 0 and kc 31 give 7905 >> 8 = 30.
      return PerChannel(p, k, [&](int c, int kc, int, int) { return (kc * k.s16 + c * (256 - k.s16)) >> 8; });
    case BlendModeSaturation: {
      int c[3];
      Split(p, c);
      const int kSpread = std::max({k.k[0], k.k[1], k.k[2]}) - std::min({k.k[0], k.k[1], k.k[2]});
      const int pSpread = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
      // One offset goes to all three channels, positive when the colour's spread is the wider.
      // Spreads of 31 and 11 at strength 255 add 20 to each, so this mode relies on Pack to hold
      // the channels in range.
      const double d = (kSpread - pSpread) * k.t;
      return Pack(static_cast<int>(c[0] + d), static_cast<int>(c[1] + d), static_cast<int>(c[2] + d));
    }
    case BlendModeColorDodge:
      return PerChannel(p, k, [&](int c, int kc, int m, int ch) {
        int x = m;
        // A full colour channel would divide by about zero, so it goes straight to m. For red with
        // c 10 and kc 15, v is 10 / (16/31) = 19.4, cut to 19.
        if (kc != m) {
          const double v = c / (1.0 - kc * Inverse(ch));
          x = v >= m ? m : static_cast<int>(v);
        }
        return Fade255(c, x, k);
      });
    default:
      return p;
  }
}

// Sepia depends on the pixel alone: its result for every pixel, worked out
// by the formula once, the first time a sepia blit runs.
const uint16_t* SepiaTable() {
  // Initialisation of a local static runs once even if several threads arrive together. One entry
  // for each 16-bit value means no pixel can index outside the table.
  static const auto table = [] {
    std::array<uint16_t, 65536> t{};
    const Tint none = MakeTint(0, 0);
    for (uint32_t p = 0; p < t.size(); ++p) t[p] = Compute(BlendModeSepia, static_cast<uint16_t>(p), none);
    return t;
  }();
  return table.data();
}

// The first pixel from x on that is not the colour key (width when none
// is), four pixels to a comparison: a shape's picture is mostly key around
// its cells, in long runs.
int EndOfKeyRun(const uint16_t* in, int x, int width, uint16_t key) {
  // The multiplication repeats the key in all four 16-bit lanes: 0xF81F becomes
  // 0xF81FF81FF81FF81F.
  const uint64_t four = key * 0x0001000100010001ull;
  for (; x + 4 <= width; x += 4) {
    uint64_t v;
    // Copied out because the address need not be aligned for a 64-bit read. On a mismatch x stays
    // at the start of the group, and the loop below finds the exact pixel.
    std::memcpy(&v, in + x, sizeof v);
    if (v != four) break;
  }
  while (x < width && in[x] == key) ++x;
  return x;
}

template <int32_t Mode>
int Run(Surface* source, Surface* destination, Rect sourceRect, Rect destRect, uint32_t colorKey,
        uint32_t color, int32_t strength) {
  int32_t srcPitch = 0, dstPitch = 0;
  // The source is only read: it is not locked, so that it keeps its
  // generation (and a stretch kept of it stays good).
  const uint16_t* src = PixelsToRead(source, &srcPitch);
  uint16_t* dst = src ? LockSurface(destination, &dstPitch) : nullptr;
  // An unreadable source or a failed lock draws nothing but still returns 1. The destination is
  // locked only once the source is readable, so there is nothing to unlock here.
  if (!src || !dst) return 1;
  // The work keeps inside both surfaces: a rectangle reaching past an edge is cut.
  int width = destRect.right - destRect.left;
  int height = destRect.bottom - destRect.top;
  int sx = sourceRect.left, sy = sourceRect.top, dx = destRect.left, dy = destRect.top;
  // Cutting one side moves the other by the same amount: sx -5, dx 10 and width 20 become 0, 15
  // and 15. The destination cuts come second and only raise sx and sy, so the source stays in
  // range.
  if (sx < 0) { width += sx; dx -= sx; sx = 0; }
  if (sy < 0) { height += sy; dy -= sy; sy = 0; }
  if (dx < 0) { width += dx; sx -= dx; dx = 0; }
  if (dy < 0) { height += dy; sy -= dy; dy = 0; }
  // A rectangle wholly outside leaves a width or height of 0 or less, and the loops then do
  // nothing.
  width = std::min({width, source->Width() - sx, destination->Width() - dx});
  height = std::min({height, source->Height() - sy, destination->Height() - dy});

  const Tint k = MakeTint(color, strength);
  const int srcStride = srcPitch >> 1, dstStride = dstPitch >> 1;
  // The modes listed mix channels or need the whole pixel. A new mode of that kind must be added
  // here, or the tables would compute each channel with the others at zero.
  constexpr bool kPerChannel = Mode != BlendModeDarken && Mode != BlendModeDesaturation &&
                               Mode != BlendModeSepia && Mode != BlendModeGrayscale &&
                               Mode != BlendModeGrayscaleV2 && Mode != BlendModeSaturation;
  // Modes that treat each channel on its own depend on nothing but that
  // channel once colour and strength are fixed: their results are looked up.
  uint16_t red[32] = {}, green[64] = {}, blue[32] = {};
  if constexpr (kPerChannel) {
    for (int c = 0; c < 32; ++c) {
      // Each entry is computed from a pixel with only this channel set, and the mask keeps only
      // its field, so the three lookups can be joined with OR.
      red[c] = Compute(Mode, static_cast<uint16_t>(c << 11), k) & 0xF800;
      blue[c] = Compute(Mode, static_cast<uint16_t>(c), k) & 0x001F;
    }
    for (int c = 0; c < 64; ++c) green[c] = Compute(Mode, static_cast<uint16_t>(c << 5), k) & 0x07E0;
  }
  const uint16_t* sepia = Mode == BlendModeSepia ? SepiaTable() : nullptr;
  for (int y = 0; y < height; ++y) {
    const uint16_t* in = src + static_cast<ptrdiff_t>(sy + y) * srcStride + sx;
    uint16_t* out = dst + static_cast<ptrdiff_t>(dy + y) * dstStride + dx;
    for (int x = 0; x < width; ++x) {
      const uint16_t p = in[x];
      // The key is compared as 32 bits, so a key above 0xFFFF matches no pixel and nothing is
      // skipped.
      if (p == colorKey) {
        // The 1 taken off is put back by the loop's own ++x.
        x = EndOfKeyRun(in, x, width, p) - 1;  // past the whole run of the key
        continue;
      }
      uint16_t q;
      if constexpr (kPerChannel) {
        q = red[p >> 11] | green[(p >> 5) & 63] | blue[p & 31];
      } else if constexpr (Mode == BlendModeSepia) {
        q = sepia[p];
      } else {
        q = Compute(Mode, p, k);
      }
      out[x] = (q == 0 && Mode != BlendModeColorDodge) ? 1 : q;
    }
  }
  UnlockSurface(destination);
  return 1;
}

}  // namespace

// A mode outside 1..25 returns the pixel untouched, without the zero substitution. The Tint is
// rebuilt on each call, so whole rectangles are cheaper through BlendBlit.
uint16_t BlendPixel(int32_t mode, uint16_t pixel, uint16_t color, int32_t strength) {
  if (mode < 1 || mode >= kBlendModeCount) return pixel;
  const uint16_t q = Compute(mode, pixel, MakeTint(color, strength));
  return (q == 0 && mode != BlendModeColorDodge) ? 1 : q;
}

// Gives each instance of Run the plain function name that the header declares and kRoutines points
// to.
#define PEXMORA_BLEND_DEFINE(name, mode)                                                     \
  int name(Surface* source, Surface* destination, Rect sourceRect, Rect destRect,          \
           uint32_t colorKey, uint32_t color, int32_t strength) {                           \
    return Run<mode>(source, destination, sourceRect, destRect, colorKey, color, strength); \
  }
PEXMORA_BLEND_DEFINE(BlendOverlay, BlendModeOverlay)
PEXMORA_BLEND_DEFINE(BlendOverlayV2, BlendModeOverlayV2)
PEXMORA_BLEND_DEFINE(BlendMultiply, BlendModeMultiply)
PEXMORA_BLEND_DEFINE(BlendSubtractive, BlendModeSubtractive)
PEXMORA_BLEND_DEFINE(BlendHardLight, BlendModeHardLight)
PEXMORA_BLEND_DEFINE(BlendColorBurn, BlendModeColorBurn)
PEXMORA_BLEND_DEFINE(BlendSoftSubtractive, BlendModeSoftSubtractive)
PEXMORA_BLEND_DEFINE(BlendSoftAdditive, BlendModeSoftAdditive)
PEXMORA_BLEND_DEFINE(BlendDarken, BlendModeDarken)
PEXMORA_BLEND_DEFINE(BlendLuminance, BlendModeLuminance)
PEXMORA_BLEND_DEFINE(BlendDivide, BlendModeDivide)
PEXMORA_BLEND_DEFINE(BlendSoftLight, BlendModeSoftLight)
PEXMORA_BLEND_DEFINE(BlendExclusion, BlendModeExclusion)
PEXMORA_BLEND_DEFINE(BlendDesaturation, BlendModeDesaturation)
PEXMORA_BLEND_DEFINE(BlendSoftLightV2, BlendModeSoftLightV2)
PEXMORA_BLEND_DEFINE(BlendScreen, BlendModeScreen)
PEXMORA_BLEND_DEFINE(BlendDifference, BlendModeDifference)
PEXMORA_BLEND_DEFINE(BlendContrastDiff, BlendModeContrastDiff)
PEXMORA_BLEND_DEFINE(BlendSepia, BlendModeSepia)
PEXMORA_BLEND_DEFINE(BlendGrayscale, BlendModeGrayscale)
PEXMORA_BLEND_DEFINE(BlendGrayscaleV2, BlendModeGrayscaleV2)
PEXMORA_BLEND_DEFINE(BlendLighten, BlendModeLighten)
PEXMORA_BLEND_DEFINE(BlendAdditive, BlendModeAdditive)
PEXMORA_BLEND_DEFINE(BlendSaturation, BlendModeSaturation)
PEXMORA_BLEND_DEFINE(BlendColorDodge, BlendModeColorDodge)
#undef PEXMORA_BLEND_DEFINE

int BlendBlit(int32_t mode, Surface* source, Surface* destination, Rect sourceRect, Rect destRect,
              uint32_t colorKey, uint32_t color, int32_t strength) {
  using Routine = int (*)(Surface*, Surface*, Rect, Rect, uint32_t, uint32_t, int32_t);
  // Indexed by mode, so the order must follow BlendMode. A missing last entry would still compile
  // and leave a null pointer; the null at 0 is kept from being called by the range check below.
  static constexpr Routine kRoutines[kBlendModeCount] = {
      nullptr,          BlendOverlay,       BlendOverlayV2,     BlendMultiply,
      BlendSubtractive, BlendHardLight,     BlendColorBurn,     BlendSoftSubtractive,
      BlendSoftAdditive, BlendDarken,       BlendLuminance,     BlendDivide,
      BlendSoftLight,   BlendExclusion,     BlendDesaturation,  BlendSoftLightV2,
      BlendScreen,      BlendDifference,    BlendContrastDiff,  BlendSepia,
      BlendGrayscale,   BlendGrayscaleV2,   BlendLighten,       BlendAdditive,
      BlendSaturation,  BlendColorDodge};
  if (mode < 1 || mode >= kBlendModeCount) return 0;
  return kRoutines[mode](source, destination, sourceRect, destRect, colorKey, color, strength);
}
