#include "engine/PixelMix.h"

#include <algorithm>

// The pixel loops are built twice where the compiler can: for processors with
// AVX2 (sixteen pixels a step) and for every x86-64 (eight); the loader picks
// one when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PEXMORA_ROW_CLONES
#endif

namespace {

// Rows of the solid colour, whose channels come premultiplied by alpha
// (stride in pixels).
PEXMORA_ROW_CLONES void MixColorRows(uint16_t* row, size_t stride, int n, int rows, uint16_t cr, uint16_t cg,
                                     uint16_t cb, uint16_t na) {
  for (int y = 0; y < rows; ++y, row += stride) {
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
