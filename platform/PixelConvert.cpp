#include "PixelConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

typedef uint16_t U16x8 __attribute__((vector_size(16)));

// Eight pixels: the three channels widened to 8 bits in 16-bit lanes, then
// the two halves of each 32-bit pixel interleaved.
template <PixelOrder order>
void ConvertRowIn(const uint16_t* src, uint32_t* dst, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U16x8 p;
    std::memcpy(&p, src + i, sizeof p);
    const U16x8 r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    const U16x8 r8 = (r * 1053) >> 7, b8 = (b * 1053) >> 7;
    const U16x8 g8 = (g << 2) + ((g * 43) >> 10);
    // The low half of a pixel holds green and the channel in byte 0, the
    // high half the channel in byte 2 and the 0xFF byte.
    const U16x8 lo = order == PixelOrder::Xrgb ? ((g8 << 8) | b8) : ((g8 << 8) | r8);
    const U16x8 hi = order == PixelOrder::Xrgb ? (r8 | 0xFF00) : (b8 | 0xFF00);
    const U16x8 first = __builtin_shufflevector(lo, hi, 0, 8, 1, 9, 2, 10, 3, 11);
    const U16x8 second = __builtin_shufflevector(lo, hi, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(dst + i, &first, sizeof first);
    std::memcpy(dst + i + 4, &second, sizeof second);
  }
  for (; i < n; ++i) dst[i] = Convert565(src[i], order);
}

// a and b mixed per channel, b weighing f / 256 (f 0..256).
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const uint32_t xg = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | xg;
}

// Two rows mixed pixel by pixel, four pixels at a time in 16-bit lanes (each
// lane holds two channels; every product fits 16 bits): the same results as Mix.
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, uint32_t f) {
  const uint16_t wb = static_cast<uint16_t>(f), wa = static_cast<uint16_t>(256 - f);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    U16x8 pa, pb;
    std::memcpy(&pa, a + i, sizeof pa);
    std::memcpy(&pb, b + i, sizeof pb);
    const U16x8 lo = ((pa & 0xFF) * wa + (pb & 0xFF) * wb) >> 8;
    const U16x8 hi = ((pa >> 8) * wa + (pb >> 8) * wb) & 0xFF00;
    const U16x8 m = lo | hi;
    std::memcpy(out + i, &m, sizeof m);
  }
  for (; i < n; ++i) out[i] = Mix(a[i], b[i], f);
}

// The same with a weight for each pixel, given twice (once for each 16-bit
// lane of the pixel) in w.
void MixRowsWeighted(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, const uint16_t* w) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    U16x8 pa, pb, wb;
    std::memcpy(&pa, a + i, sizeof pa);
    std::memcpy(&pb, b + i, sizeof pb);
    std::memcpy(&wb, w + 2 * i, sizeof wb);
    const U16x8 wa = 256 - wb;
    const U16x8 lo = ((pa & 0xFF) * wa + (pb & 0xFF) * wb) >> 8;
    const U16x8 hi = ((pa >> 8) * wa + (pb >> 8) * wb) & 0xFF00;
    const U16x8 m = lo | hi;
    std::memcpy(out + i, &m, sizeof m);
  }
  for (; i < n; ++i) out[i] = Mix(a[i], b[i], w[2 * i]);
}

// Where destination pixel i of n samples a source of `size` pixels: the
// pixel centre (i + 1/2) n / size - 1/2 in 1/256 of a pixel, clamped to the
// edges.
void Sample(int i, int n, int size, int32_t* p0, int32_t* p1, uint32_t* f) {
  const int64_t num = (2 * static_cast<int64_t>(i) + 1) * size * 256 - static_cast<int64_t>(n) * 256;
  const int64_t den = 2 * static_cast<int64_t>(n);
  int64_t u = num / den;
  if (num % den != 0 && num < 0) --u;  // rounded down, also left of the first centre
  int64_t x0 = u >> 8;
  uint32_t frac = static_cast<uint32_t>(u & 255);
  if (x0 < 0) {
    x0 = 0;
    frac = 0;
  }
  if (x0 >= size - 1) {
    x0 = size - 1;
    frac = 0;
  }
  *p0 = static_cast<int32_t>(x0);
  *p1 = static_cast<int32_t>(std::min<int64_t>(x0 + 1, size - 1));
  *f = frac;
}

}  // namespace

void ConvertRow565(const uint16_t* src, uint32_t* dst, int n, PixelOrder order) {
  if (order == PixelOrder::Xrgb) {
    ConvertRowIn<PixelOrder::Xrgb>(src, dst, n);
  } else {
    ConvertRowIn<PixelOrder::Xbgr>(src, dst, n);
  }
}

Rect FitPicture(int outW, int outH, int w, int h, bool keepAspect) {
  Rect r{0, 0, outW, outH};
  if (!keepAspect || outW <= 0 || outH <= 0 || w <= 0 || h <= 0) return r;
  if (static_cast<int64_t>(outW) * h > static_cast<int64_t>(outH) * w) {
    const int dw = static_cast<int>(static_cast<int64_t>(outH) * w / h);
    r.left = (outW - dw) / 2;
    r.right = r.left + dw;
  } else {
    const int dh = static_cast<int>(static_cast<int64_t>(outW) * h / w);
    r.top = (outH - dh) / 2;
    r.bottom = r.top + dh;
  }
  return r;
}

void PictureScaler::Prepare(int w, int h, int dw, int dh) {
  if (w != w_ || dw != dw_) {
    columns_.resize(static_cast<size_t>(dw));
    weights_.resize(2 * static_cast<size_t>(dw));
    for (int x = 0; x < dw; ++x) {
      Sample(x, dw, w, &columns_[x].x0, &columns_[x].x1, &columns_[x].f);
      weights_[2 * x] = weights_[2 * x + 1] = static_cast<uint16_t>(columns_[x].f);
    }
    converted_.resize(static_cast<size_t>(w));
    left_.resize(static_cast<size_t>(dw));
    right_.resize(static_cast<size_t>(dw));
    for (auto& row : rows_) row.resize(static_cast<size_t>(dw));
  }
  w_ = w;
  h_ = h;
  dw_ = dw;
  dh_ = dh;
}

const uint32_t* PictureScaler::Row(const uint16_t* src, int srcPitch, int sy, PixelOrder order) {
  // Rows sy and sy + 1 never share a buffer.
  const int k = sy & 1;
  if (rowOf_[k] == sy) return rows_[k].data();
  const auto* line = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) +
                                                         static_cast<ptrdiff_t>(sy) * srcPitch);
  uint32_t* out = rows_[k].data();
  if (dw_ == w_) {
    ConvertRow565(line, out, w_, order);
  } else {
    // The two source pixels of every column side by side, then mixed in
    // vector registers by each column's weight.
    ConvertRow565(line, converted_.data(), w_, order);
    const uint32_t* c = converted_.data();
    for (int x = 0; x < dw_; ++x) {
      left_[x] = c[columns_[x].x0];
      right_[x] = c[columns_[x].x1];
    }
    MixRowsWeighted(left_.data(), right_.data(), out, dw_, weights_.data());
  }
  rowOf_[k] = sy;
  return out;
}

void PictureScaler::Scale(const uint16_t* src, int srcPitch, int w, int h, uint8_t* dst, int dstPitch, int dw,
                          int dh, PixelOrder order) {
  if (!src || !dst || w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
  Prepare(w, h, dw, dh);
  rowOf_[0] = rowOf_[1] = -1;  // a new picture
  for (int y = 0; y < dh; ++y) {
    int32_t y0 = 0, y1 = 0;
    uint32_t f = 0;
    Sample(y, dh, h, &y0, &y1, &f);
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* a = Row(src, srcPitch, y0, order);
    if (f == 0) {
      std::memcpy(out, a, static_cast<size_t>(dw) * 4);
    } else {
      MixRows(a, Row(src, srcPitch, y1, order), out, dw, f);
    }
  }
}

}  // namespace plat
