#include "engine/AlphaBlit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>

#include "engine/BobDraw.h"
#include "platform/PixelLoops.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

int32_t gAlphaBlitMethod = 0;
int32_t gAlphaBlitOption = 0;
Surface* gAlphaWorkSurface = nullptr;

int AbsInt(int v) { return v == INT_MIN ? v : (v < 0 ? -v : v); }

namespace {

// Methods 1, 2, 3 and 5 limit the alpha: its low 16 bits, unsigned, at most 256.
int LimitAlpha(int alpha) {
  const int a16 = static_cast<int>(static_cast<uint32_t>(alpha) & 0xFFFF);
  return a16 > 256 ? 256 : a16;
}

struct Area {
  int x0, x1, y0, y1;  // columns and rows of the source rectangle that are drawn
};

// The part of the area that lies on both surfaces (and on the display when
// asked): whatever the caller passes, no pixel outside a surface is touched.
bool ClipArea(const Surface& src, const Surface& dst, int dx, int dy, const Rect& sr,
              bool displayClip, Area* a) {
  const int w = sr.Width(), h = sr.Height();
  if (w <= 0 || h <= 0) return false;
  int x0 = std::max({0, -sr.left, -dx});
  int y0 = std::max({0, -sr.top, -dy});
  int x1 = std::min({w, src.Width() - sr.left, dst.Width() - dx});
  int y1 = std::min({h, src.Height() - sr.top, dst.Height() - dy});
  if (displayClip) {
    x1 = std::min(x1, gScreenWidth - dx);
    y1 = std::min(y1, gScreenHeight - dy);
  }
  *a = Area{x0, x1, y0, y1};
  return x0 < x1 && y0 < y1;
}

// Walks the locked memory row by row with one pointer per surface and stores
// mix(source, destination) wherever the source pixel is not skipped as the key.
struct BlendMix;
void BlendRows(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n, int rows, uint16_t a,
               uint16_t a4, bool keyed, uint16_t key);

// One row of another mix, pixel by pixel.
template <class Mix>
void BlendRow(const uint16_t* s, uint16_t* d, int n, bool keyed, uint16_t key, Mix mix) {
  if (keyed) {
    for (int i = 0; i < n; ++i) {
      const uint16_t p = s[i], q = d[i];
      const uint16_t r = mix(p, q);
      d[i] = p == key ? q : r;
    }
  } else {
    for (int i = 0; i < n; ++i) d[i] = mix(s[i], d[i]);
  }
}

template <class Mix>
void BlendArea(Surface* src, Surface* dst, int dx, int dy, const Rect& sr, uint32_t colorKey,
               bool skipKey, bool displayClip, Mix mix) {
  Area a;
  int32_t sp = 0, dp = 0;
  uint16_t* sm = LockSurface(src, &sp);
  uint16_t* dm = LockSurface(dst, &dp);
  if (sm && dm && ClipArea(*src, *dst, dx, dy, sr, displayClip, &a)) {
    const int n = a.x1 - a.x0;
    const bool keyed = skipKey && colorKey <= 0xFFFF;
    const uint16_t key = static_cast<uint16_t>(colorKey);
    const size_t ss = static_cast<size_t>(sp / 2), ds = static_cast<size_t>(dp / 2);
    const uint16_t* s0 = sm + static_cast<ptrdiff_t>(sr.top + a.y0) * static_cast<ptrdiff_t>(ss) + sr.left + a.x0;
    uint16_t* d0 = dm + static_cast<ptrdiff_t>(dy + a.y0) * static_cast<ptrdiff_t>(ds) + dx + a.x0;
    if constexpr (std::is_same_v<Mix, BlendMix>) {
      BlendRows(s0, ss, d0, ds, n, a.y1 - a.y0, mix.a, mix.a4, keyed, key);
    } else {
      for (int y = a.y0; y < a.y1; ++y, s0 += ss, d0 += ds) BlendRow(s0, d0, n, keyed, key, mix);
    }
  }
  UnlockSurface(src);
  UnlockSurface(dst);
}

inline uint16_t Pack(uint16_t r, uint16_t g, uint16_t b) {
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// d + (((s - d + 64) x a) >> 8) - (a >> 2): s - d + 64 is at least 1 and at
// most 127, so with a in 0..256 every step fits 16 bits and stays in range.
struct BlendMix {
  uint16_t a, a4;
  uint16_t operator()(uint16_t p, uint16_t q) const {
    const uint16_t sr = p >> 11, sg = (p >> 5) & 63, sb = p & 31;
    const uint16_t dr = q >> 11, dg = (q >> 5) & 63, db = q & 31;
    const uint16_t r = static_cast<uint16_t>(dr + ((static_cast<uint16_t>(sr - dr + 64) * a) >> 8) - a4);
    const uint16_t g = static_cast<uint16_t>(dg + ((static_cast<uint16_t>(sg - dg + 64) * a) >> 8) - a4);
    const uint16_t b = static_cast<uint16_t>(db + ((static_cast<uint16_t>(sb - db + 64) * a) >> 8) - a4);
    return Pack(r, g, b);
  }
};

bool Valid(Surface* s, Surface* d) { return s && d; }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_BLEND_X86 1
#define PEXMORA_BLEND_AVX2 __attribute__((target("avx2")))
#define PEXMORA_BLEND_AVX512 __attribute__((target("avx512f,avx512bw")))
#else
#define PEXMORA_BLEND_X86 0
#endif

// The plain blend sixteen pixels at a time in 16-bit lanes (every step of the
// formula fits 16 bits): one register step with AVX2, two without. A row of
// sixteen or more ends with the sixteen pixels up to its end, worked out
// from the pixels as they were before the row was drawn; a shorter row goes
// through the same steps in a small buffer. The same results as BlendMix,
// pixel for pixel (the two surfaces are never one).
typedef uint16_t BlendLanes __attribute__((vector_size(32)));
constexpr int kBlendLanes = 16;

struct BlendConstants {
  BlendLanes a, a4, key, k64, m63, m31;
  bool keyed;
};

// The sixteen pixels at sp blended over those at dp, stored at out.
__attribute__((always_inline)) inline void BlendSixteen(const BlendConstants& k, const uint16_t* sp,
                                                        const uint16_t* dp, uint16_t* out) {
  BlendLanes p, q;
  std::memcpy(&p, sp, sizeof p);
  std::memcpy(&q, dp, sizeof q);
  const BlendLanes sr = p >> 11, sg = (p >> 5) & k.m63, sb = p & k.m31;
  const BlendLanes dr = q >> 11, dg = (q >> 5) & k.m63, db = q & k.m31;
  const BlendLanes rr = dr + (((sr - dr + k.k64) * k.a) >> 8) - k.a4;
  const BlendLanes rg = dg + (((sg - dg + k.k64) * k.a) >> 8) - k.a4;
  const BlendLanes rb = db + (((sb - db + k.k64) * k.a) >> 8) - k.a4;
  BlendLanes mixed = (rr << 11) | (rg << 5) | rb;
  if (k.keyed) {
    const BlendLanes isKey = (BlendLanes)(p == k.key);
    mixed = (q & isKey) | (mixed & ~isKey);
  }
  std::memcpy(out, &mixed, sizeof mixed);
}

// The rows under a large blend were mostly drawn earlier in the frame and
// have left the nearer caches: each row asks for the rows of both pictures
// kRowsAhead below it, a cache line (32 pixels) at a time, so that they
// arrive before the blend gets there. Only rows of the area are asked for.
constexpr int kRowsAhead = 4;

__attribute__((always_inline)) inline void FetchRowsAhead(const uint16_t* s, size_t sStride, const uint16_t* d,
                                                          size_t dStride, int n, int y, int rows) {
  if (y + kRowsAhead >= rows) return;
  const uint16_t* sa = s + kRowsAhead * sStride;
  const uint16_t* da = d + kRowsAhead * dStride;
  for (int i = 0; i < n; i += 32) {
    __builtin_prefetch(sa + i);
    __builtin_prefetch(da + i);
  }
}

__attribute__((always_inline)) inline void BlendRowsSixteen(const uint16_t* s, size_t sStride, uint16_t* d,
                                                            size_t dStride, int n, int rows, uint16_t a,
                                                            uint16_t a4, bool keyed, uint16_t key) {
  BlendConstants k;
  for (int i = 0; i < kBlendLanes; ++i) {
    k.a[i] = a;
    k.a4[i] = a4;
    k.key[i] = key;
    k.k64[i] = 64;
    k.m63[i] = 63;
    k.m31[i] = 31;
  }
  k.keyed = keyed;
  for (int y = 0; y < rows; ++y, s += sStride, d += dStride) {
    FetchRowsAhead(s, sStride, d, dStride, n, y, rows);
    if (n < kBlendLanes) {
      uint16_t p[kBlendLanes] = {}, q[kBlendLanes] = {};
      std::memcpy(p, s, static_cast<size_t>(n) * 2);
      std::memcpy(q, d, static_cast<size_t>(n) * 2);
      BlendSixteen(k, p, q, q);
      std::memcpy(d, q, static_cast<size_t>(n) * 2);
      continue;
    }
    uint16_t last[kBlendLanes];
    const bool ragged = n % kBlendLanes != 0;
    if (ragged) BlendSixteen(k, s + n - kBlendLanes, d + n - kBlendLanes, last);
    for (int i = 0; i + kBlendLanes <= n; i += kBlendLanes) BlendSixteen(k, s + i, d + i, d + i);
    if (ragged) std::memcpy(d + n - kBlendLanes, last, sizeof last);
  }
}

void BlendRowsPlain(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n, int rows, uint16_t a,
                    uint16_t a4, bool keyed, uint16_t key) {
  BlendRowsSixteen(s, sStride, d, dStride, n, rows, a, a4, keyed, key);
}

#if PEXMORA_BLEND_X86
PEXMORA_BLEND_AVX2 void BlendRowsAvx2(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n,
                                      int rows, uint16_t a, uint16_t a4, bool keyed, uint16_t key) {
  BlendRowsSixteen(s, sStride, d, dStride, n, rows, a, a4, keyed, key);
}

// One channel of thirty-two pixels: d + (((s + 64 - d) x a) >> 8) - a4.
PEXMORA_BLEND_AVX512 __attribute__((always_inline)) inline __m512i BlendChannel(__m512i sc, __m512i dc, __m512i a,
                                                                               __m512i a4) {
  const __m512i t = _mm512_mullo_epi16(_mm512_sub_epi16(_mm512_add_epi16(sc, _mm512_set1_epi16(64)), dc), a);
  return _mm512_sub_epi16(_mm512_add_epi16(dc, _mm512_srli_epi16(t, 8)), a4);
}

// With AVX-512 thirty-two pixels a step; the end of a row is loaded and
// stored under a mask, and a key pixel is left out of the store.
PEXMORA_BLEND_AVX512 __attribute__((always_inline)) inline void BlendThirtyTwo(
    const uint16_t* sp, uint16_t* dp, __mmask32 lanes, __m512i a, __m512i a4, __m512i key, bool keyed) {
  const __m512i m63 = _mm512_set1_epi16(63), m31 = _mm512_set1_epi16(31);
  const __m512i p = _mm512_maskz_loadu_epi16(lanes, sp);
  const __m512i q = _mm512_maskz_loadu_epi16(lanes, dp);
  const __m512i sr = _mm512_srli_epi16(p, 11), sg = _mm512_and_si512(_mm512_srli_epi16(p, 5), m63);
  const __m512i sb = _mm512_and_si512(p, m31);
  const __m512i dr = _mm512_srli_epi16(q, 11), dg = _mm512_and_si512(_mm512_srli_epi16(q, 5), m63);
  const __m512i db = _mm512_and_si512(q, m31);
  const __m512i mixed = _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(BlendChannel(sr, dr, a, a4), 11),
                                                        _mm512_slli_epi16(BlendChannel(sg, dg, a, a4), 5)),
                                        BlendChannel(sb, db, a, a4));
  const __mmask32 store = keyed ? lanes & ~_mm512_cmpeq_epi16_mask(p, key) : lanes;
  _mm512_mask_storeu_epi16(dp, store, mixed);
}

PEXMORA_BLEND_AVX512 void BlendRowsAvx512(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n,
                                          int rows, uint16_t a, uint16_t a4, bool keyed, uint16_t key) {
  const __m512i va = _mm512_set1_epi16(static_cast<short>(a)), v4 = _mm512_set1_epi16(static_cast<short>(a4));
  const __m512i vk = _mm512_set1_epi16(static_cast<short>(key));
  const int whole = n - n % 32;
  const __mmask32 tail = static_cast<__mmask32>((1ull << (n % 32)) - 1);
  for (int y = 0; y < rows; ++y, s += sStride, d += dStride) {
    FetchRowsAhead(s, sStride, d, dStride, n, y, rows);
    for (int i = 0; i < whole; i += 32) BlendThirtyTwo(s + i, d + i, ~__mmask32{0}, va, v4, vk, keyed);
    if (tail) BlendThirtyTwo(s + whole, d + whole, tail, va, v4, vk, keyed);
  }
}
#endif

void BlendRows(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n, int rows, uint16_t a,
               uint16_t a4, bool keyed, uint16_t key) {
  if (n <= 0 || rows <= 0) return;
  switch (plat::CurrentPixelLoops()) {
#if PEXMORA_BLEND_X86
    case plat::PixelLoops::kAvx512: BlendRowsAvx512(s, sStride, d, dStride, n, rows, a, a4, keyed, key); return;
    case plat::PixelLoops::kAvx2: BlendRowsAvx2(s, sStride, d, dStride, n, rows, a, a4, keyed, key); return;
#endif
    default: BlendRowsPlain(s, sStride, d, dStride, n, rows, a, a4, keyed, key); return;
  }
}

}  // namespace

uint16_t AlphaBlendPixel(uint16_t source, uint16_t destination, int alpha) {
  const int a = std::clamp(alpha, 0, 256);
  return BlendMix{static_cast<uint16_t>(a), static_cast<uint16_t>(a >> 2)}(source, destination);
}

int AlphaBlitMethod0(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int) {
  if (!Valid(source, destination)) return 0;
  // The callers pass 0..256; anything beyond would spill into the next channel.
  const int a = std::clamp(alpha, 0, 256);
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, true, false,
            BlendMix{static_cast<uint16_t>(a), static_cast<uint16_t>(a >> 2)});
  return 0;
}

int AlphaBlitMethod1(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel) {
  if (!Valid(source, destination) || (bitsPerPixel & 0xFFFF) != 16) return 0;
  const uint32_t a = static_cast<uint32_t>(LimitAlpha(alpha));
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, gAlphaBlitOption == 0, true,
            [a](uint16_t p, uint16_t q) -> uint16_t {
              auto diff = [a](int s, int d) {
                return static_cast<uint16_t>((static_cast<uint32_t>(s > d ? s - d : d - s) * a) >> 8);
              };
              return Pack(diff(p >> 11, q >> 11), diff((p >> 5) & 63, (q >> 5) & 63),
                          diff(p & 31, q & 31));
            });
  return 0;
}

int AlphaBlitMethod2(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel) {
  if (!Valid(source, destination) || (bitsPerPixel & 0xFFFF) != 16) return 0;
  const int a = LimitAlpha(alpha), a4 = a >> 2;
  // Overlay per channel: multiply (doubled) where the destination is in the
  // lower half of its range, screen above it; then mixed in by the alpha.
  auto overlay = [a, a4](int s, int d, int m, int half, int shift) {
    int o = d <= half ? (s * d) >> shift : m - (((m - s) * (m - d)) >> shift);
    o = std::clamp(o, 0, m);
    return static_cast<uint16_t>(d + (((o - d + 64) * a) >> 8) - a4);
  };
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, gAlphaBlitOption == 0, true,
            [&overlay](uint16_t p, uint16_t q) -> uint16_t {
              return Pack(overlay(p >> 11, q >> 11, 31, 16, 4),
                          overlay((p >> 5) & 63, (q >> 5) & 63, 63, 32, 5),
                          overlay(p & 31, q & 31, 31, 16, 4));
            });
  return 0;
}

int AlphaBlitMethod3(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel) {
  if (!Valid(source, destination) || (bitsPerPixel & 0xFFFF) != 16) return 0;
  const uint32_t a = static_cast<uint32_t>(LimitAlpha(alpha));
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, gAlphaBlitOption == 0, true,
            [a](uint16_t p, uint16_t q) -> uint16_t {
              auto sub = [a](uint32_t s, uint32_t d) {
                const uint32_t t = (s * a) >> 8;
                return static_cast<uint16_t>(d > t ? d - t : 0);
              };
              return Pack(sub(p >> 11, q >> 11), sub((p >> 5) & 63, (q >> 5) & 63),
                          sub(p & 31, q & 31));
            });
  return 0;
}

int AlphaBlitMethod4(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int, uint32_t colorKey, int bitsPerPixel) {
  if (!Valid(source, destination) || (bitsPerPixel & 0xFFFF) != 16) return 0;
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, gAlphaBlitOption == 0, true,
            [](uint16_t p, uint16_t q) -> uint16_t {
              const uint16_t r = static_cast<uint16_t>(((q >> 11) * (p >> 11)) >> 5);
              const uint16_t g = static_cast<uint16_t>((((q >> 5) & 63) * ((p >> 5) & 63)) >> 6);
              const uint16_t b = static_cast<uint16_t>(((q & 31) * (p & 31)) >> 5);
              return Pack(r, g, b);
            });
  return 0;
}

int AlphaBlitMethod5(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel) {
  if (!Valid(source, destination) || (bitsPerPixel & 0xFFFF) != 16) return 0;
  const int a = LimitAlpha(alpha);
  BlendArea(source, destination, destX, destY, sourceRect, colorKey, gAlphaBlitOption == 0, true,
            BlendMix{static_cast<uint16_t>(a), static_cast<uint16_t>(a >> 2)});
  return 0;
}

int AlphaBlitNegative(Surface* source, Surface* destination, int destX, int destY,
                      Rect sourceRect, int alpha, uint32_t colorKey, int bitsPerPixel,
                      Surface* work) {
  const int w = sourceRect.Width(), h = sourceRect.Height();
  // The saved destination must fit the work surface; otherwise nothing is drawn.
  if (!source || !destination || !work || alpha < 0 || w <= 0 || h <= 0 || work->Width() < w ||
      work->Height() < h) {
    return 0;
  }
  const Rect saved{0, 0, w, h};
  FillSurface(work, static_cast<uint16_t>(colorKey), &saved);
  KeyedAlphaBlit(destination, work, Rect{destX, destY, destX + w, destY + h}, saved,
                 static_cast<uint16_t>(colorKey), 1, 0, 0, 1);
  AlphaBlit(source, destination, destX, destY, sourceRect, 256, colorKey, bitsPerPixel);
  AlphaBlit(work, destination, destX, destY, saved, alpha, colorKey, bitsPerPixel);
  return 0;
}

int AlphaBlit(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
              int alpha, uint32_t colorKey, int bitsPerPixel) {
  if (alpha < 0) {
    AlphaBlitNegative(source, destination, destX, destY, sourceRect, AbsInt(alpha), colorKey,
                      bitsPerPixel, gAlphaWorkSurface);
    return 0;
  }
  switch (gAlphaBlitMethod) {
    case 0: AlphaBlitMethod0(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    case 1: AlphaBlitMethod1(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    case 2: AlphaBlitMethod2(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    case 3: AlphaBlitMethod3(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    case 4: AlphaBlitMethod4(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    case 5: AlphaBlitMethod5(source, destination, destX, destY, sourceRect, alpha, colorKey, bitsPerPixel); break;
    default: break;
  }
  return 0;
}
