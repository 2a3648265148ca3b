#include "engine/PixelMix.h"

#include <algorithm>

#include "platform/PixelLoops.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

// The pixel loops are built twice where the compiler can: for processors with
// AVX2 (sixteen pixels a step) and for every x86-64 (eight); the loader picks
// one when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PEXMORA_ROW_CLONES
#endif

namespace {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_MIX_X86 1
#else
#define PEXMORA_MIX_X86 0
#endif

// The rows under a large mix were mostly drawn earlier in the frame and have
// left the nearer caches: each row asks for the one kRowsAhead below it, a
// cache line (32 pixels) at a time, so that it arrives before the mix gets
// there. Only rows of the rectangle are asked for.
constexpr int kRowsAhead = 4;

__attribute__((always_inline)) inline void FetchRowAhead(const uint16_t* row, size_t stride, int n, int y, int rows) {
  if (y + kRowsAhead >= rows) return;
  const uint16_t* ahead = row + kRowsAhead * stride;
  for (int i = 0; i < n; i += 32) __builtin_prefetch(ahead + i);
}

// Rows of the solid colour, whose channels come premultiplied by alpha
// (stride in pixels).
__attribute__((always_inline)) inline void MixColorRowsBody(uint16_t* row, size_t stride, int n, int rows, uint16_t cr,
                                                            uint16_t cg, uint16_t cb, uint16_t na) {
  for (int y = 0; y < rows; ++y, row += stride) {
    FetchRowAhead(row, stride, n, y, rows);
    uint16_t* d = row;
    for (int i = 0; i < n; ++i) {
      const uint16_t o = d[i];
      const uint16_t r = Div255(static_cast<uint16_t>(cr + (o >> 11) * na));
      const uint16_t g = Div255(static_cast<uint16_t>(cg + ((o >> 5) & 63) * na));
      const uint16_t b = Div255(static_cast<uint16_t>(cb + (o & 31) * na));
      d[i] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
  }
}

void MixColorRowsPlain(uint16_t* row, size_t stride, int n, int rows, uint16_t cr, uint16_t cg, uint16_t cb,
                       uint16_t na) {
  MixColorRowsBody(row, stride, n, rows, cr, cg, cb, na);
}

#if PEXMORA_MIX_X86
__attribute__((target("avx2"))) void MixColorRowsAvx2(uint16_t* row, size_t stride, int n, int rows, uint16_t cr,
                                                      uint16_t cg, uint16_t cb, uint16_t na) {
  MixColorRowsBody(row, stride, n, rows, cr, cg, cb, na);
}

// With AVX-512 each channel of the result depends on that channel of the
// pixel alone: three small tables (32, 64 and 32 entries, already in place
// in the pixel) looked up thirty-two pixels at a time by the pixels' own
// bits: red by bits 11..15, green by bits 5..10 (64 entries over two
// registers), blue by bits 0..4; each lookup reads only those bits. The end
// of a row is loaded and stored under a mask.
__attribute__((target("avx512f,avx512bw"), always_inline)) inline void MixThirtyTwo(uint16_t* d, __mmask32 lanes,
                                                                                   __m512i r, __m512i g0,
                                                                                   __m512i g1, __m512i b) {
  const __m512i o = _mm512_maskz_loadu_epi16(lanes, d);
  const __m512i mr = _mm512_permutexvar_epi16(_mm512_srli_epi16(o, 11), r);
  const __m512i mg = _mm512_permutex2var_epi16(g0, _mm512_srli_epi16(o, 5), g1);
  const __m512i mb = _mm512_permutexvar_epi16(o, b);
  _mm512_mask_storeu_epi16(d, lanes, _mm512_or_si512(_mm512_or_si512(mr, mg), mb));
}

__attribute__((target("avx512f,avx512bw"))) void MixColorRowsAvx512(uint16_t* row, size_t stride, int n, int rows,
                                                                    uint16_t cr, uint16_t cg, uint16_t cb,
                                                                    uint16_t na) {
  alignas(64) uint16_t red[32], green[64], blue[32];
  for (int i = 0; i < 32; ++i) {
    red[i] = static_cast<uint16_t>(Div255(static_cast<uint16_t>(cr + i * na)) << 11);
    blue[i] = Div255(static_cast<uint16_t>(cb + i * na));
  }
  for (int i = 0; i < 64; ++i) green[i] = static_cast<uint16_t>(Div255(static_cast<uint16_t>(cg + i * na)) << 5);
  const __m512i r = _mm512_load_si512(red), b = _mm512_load_si512(blue);
  const __m512i g0 = _mm512_load_si512(green), g1 = _mm512_load_si512(green + 32);
  const int whole = n - n % 32;
  const __mmask32 tail = static_cast<__mmask32>((1ull << (n % 32)) - 1);
  for (int y = 0; y < rows; ++y, row += stride) {
    FetchRowAhead(row, stride, n, y, rows);
    for (int i = 0; i < whole; i += 32) MixThirtyTwo(row + i, ~__mmask32{0}, r, g0, g1, b);
    if (tail) MixThirtyTwo(row + whole, tail, r, g0, g1, b);
  }
}
#endif

void MixColorRows(uint16_t* row, size_t stride, int n, int rows, uint16_t cr, uint16_t cg, uint16_t cb,
                  uint16_t na) {
  switch (plat::CurrentPixelLoops()) {
#if PEXMORA_MIX_X86
    case plat::PixelLoops::kAvx512: MixColorRowsAvx512(row, stride, n, rows, cr, cg, cb, na); return;
    case plat::PixelLoops::kAvx2: MixColorRowsAvx2(row, stride, n, rows, cr, cg, cb, na); return;
#endif
    default: MixColorRowsPlain(row, stride, n, rows, cr, cg, cb, na); return;
  }
}

// Rows of a layer (strides in pixels): every pixel is mixed, and the mix is
// kept where the layer's pixel is not zero (a select, so that the loop stays
// in vectors).
PEXMORA_ROW_CLONES void MixLayerRows(const uint16_t* __restrict layer, size_t layerStride, uint16_t* __restrict row,
                                     size_t stride, int n, int rows, uint16_t a, uint16_t na) {
  for (int y = 0; y < rows; ++y, layer += layerStride, row += stride) {
    const uint16_t* s = layer;
    uint16_t* d = row;
    for (int i = 0; i < n; ++i) {
      const uint16_t c = s[i], o = d[i];
      const uint16_t r = Div255(static_cast<uint16_t>((c >> 11) * a + (o >> 11) * na));
      const uint16_t g = Div255(static_cast<uint16_t>(((c >> 5) & 63) * a + ((o >> 5) & 63) * na));
      const uint16_t b = Div255(static_cast<uint16_t>((c & 31) * a + (o & 31) * na));
      const uint16_t m = static_cast<uint16_t>((r << 11) | (g << 5) | b);
      d[i] = c != 0 ? m : o;
    }
  }
}

}  // namespace

void MixColorIntoRect(plat::Surface* s, plat::Rect r, uint16_t colour, int alpha) {
  if (!s) return;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, s->Width());
  r.bottom = std::min(r.bottom, s->Height());
  if (r.left >= r.right || r.top >= r.bottom || alpha <= 0) return;
  const uint16_t a = static_cast<uint16_t>(std::min(alpha, 255)), na = static_cast<uint16_t>(255 - a);
  const uint16_t cr = static_cast<uint16_t>((colour >> 11) * a);
  const uint16_t cg = static_cast<uint16_t>(((colour >> 5) & 63) * a);
  const uint16_t cb = static_cast<uint16_t>((colour & 31) * a);
  MixColorRows(s->Row(r.top) + r.left, static_cast<size_t>(s->Width()), r.Width(), r.Height(), cr, cg, cb, na);
}

void MixLayerInto(plat::Surface* dst, const plat::Surface* layer, plat::Rect painted, int x0, int alpha) {
  if (!dst || !layer || alpha <= 0 || painted.Empty()) return;
  const uint16_t a = static_cast<uint16_t>(std::min(alpha, 255)), na = static_cast<uint16_t>(255 - a);
  // Layer columns whose place on dst lies on it.
  const int xs = std::max({painted.left, 0, -x0});
  const int xe = std::min(std::min(painted.right, layer->Width()), dst->Width() - x0);
  const int y1 = std::min({painted.bottom, layer->Height(), dst->Height()});
  if (xs >= xe) return;
  const int y0 = std::max(painted.top, 0);
  if (y0 >= y1) return;
  // A layer is never the surface it is mixed into.
  if (layer == dst) return;
  MixLayerRows(layer->Row(y0) + xs, static_cast<size_t>(layer->Width()), dst->Row(y0) + x0 + xs,
               static_cast<size_t>(dst->Width()), xe - xs, y1 - y0, a, na);
}
