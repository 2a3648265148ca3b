// Drawing the shapes' pixel trails. Every pixel of a figure is blended as
// PlotBlend565 blends it, but the pixels are first gathered, clipped, into a
// small batch and then blended eight at a time on 16-bit lanes (a batch in
// which two pixels fall on the same spot is blended one pixel after the
// other, so that the later one mixes over the earlier as before). The turned
// miniature shapes take their cosine and sine from a table of the angles
// seen lately: the particles of a trail share their angles (each is born at
// a whole degree and turns by the same step), so most look-ups find theirs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "scenery/effects/ParticleSystem.h"
#include "tumblix/ShapeTemplates.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One pixel blended as PlotBlend565 blends it (alpha 0..254). The product
// (s - d + 64) x alpha is never negative, as s - d lies within -63..63.
inline uint16_t Blend565(uint16_t d, uint16_t s, int a) {
  const int q = a >> 2;
  const int r = ((d >> 11) + ((((s >> 11) - (d >> 11) + 64) * a) >> 8) - q) & 31;
  const int dg = (d >> 5) & 63, sg = (s >> 5) & 63;
  const int g = (dg + (((sg - dg + 64) * a) >> 8) - q) & 63;
  const int b = ((d & 31) + ((((s & 31) - (d & 31) + 64) * a) >> 8) - q) & 31;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

#if defined(__SSE2__)
// Blend565 on eight pixels at once (alpha 0..255 in each lane).
inline __m128i BlendVector(__m128i d, __m128i s, __m128i a) {
  const __m128i q = _mm_srli_epi16(a, 2);
  const __m128i bias = _mm_set1_epi16(64);
  const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
  auto channel = [&](__m128i dc, __m128i sc, __m128i mask) {
    const __m128i product = _mm_mullo_epi16(_mm_add_epi16(_mm_sub_epi16(sc, dc), bias), a);
    return _mm_and_si128(_mm_sub_epi16(_mm_add_epi16(dc, _mm_srli_epi16(product, 8)), q), mask);
  };
  const __m128i r = channel(_mm_srli_epi16(d, 11), _mm_srli_epi16(s, 11), five);
  const __m128i g = channel(_mm_and_si128(_mm_srli_epi16(d, 5), six), _mm_and_si128(_mm_srli_epi16(s, 5), six), six);
  const __m128i b = channel(_mm_and_si128(d, five), _mm_and_si128(s, five), five);
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}
#endif

// The pixels of one Draw, in drawing order, blended when the batch is full
// and at the end.
class PlotBatch {
 public:
  PlotBatch(uint16_t* pixels, int pitchBytes)
      : pixels_(pixels), pitch_(pitchBytes / 2), right_(gScreenRect.right), bottom_(gScreenRect.bottom) {}
  ~PlotBatch() { Flush(); }
  PlotBatch(const PlotBatch&) = delete;
  PlotBatch& operator=(const PlotBatch&) = delete;

  bool PitchFitsSixteenBits() const { return pitch_ > 0 && pitch_ < 32768; }

  // Alpha as the particle has it: 255 and above store, below 0 counts as 0.
  void Add(int x, int y, uint16_t colour, int alpha) {
    if (x < 1 || y < 1 || x >= right_ || y >= bottom_) return;
    offset_[n_] = pitch_ * y + x;
    colour_[n_] = colour;
    alpha_[n_] = static_cast<uint16_t>(alpha >= 255 ? 255 : std::max(alpha, 0));
    if (++n_ == kCapacity) Flush();
  }

  void Flush() {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n_; i += 8) BlendEight(i, RepeatedPixels(i));
#endif
    BlendOneByOne(i, n_);
    n_ = 0;
  }

#if defined(__SSE2__)
  // Up to four pixels (trunc(left[k]), trunc(top[k])), k < count, in order,
  // clipped as Add clips; colours[k] and one alpha for all.
  void AddFour(const float* left, const float* top, int count, const uint16_t* colours, int alpha) {
    if (n_ + 4 > kCapacity) Flush();
    const __m128i x = _mm_cvttps_epi32(_mm_add_ps(_mm_load_ps(left), _mm_setzero_ps()));
    const __m128i y = _mm_cvttps_epi32(_mm_add_ps(_mm_load_ps(top), _mm_setzero_ps()));
    const __m128i zero = _mm_setzero_si128();
    const __m128i inside =
        _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x, zero), _mm_cmpgt_epi32(y, zero)),
                      _mm_and_si128(_mm_cmplt_epi32(x, _mm_set1_epi32(right_)), _mm_cmplt_epi32(y, _mm_set1_epi32(bottom_))));
    // x + y x pitch on 16-bit halves (both fit where the pixel is inside).
    const __m128i xy = _mm_or_si128(_mm_and_si128(x, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(y, 16));
    alignas(16) int32_t offsets[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm_madd_epi16(xy, _mm_set1_epi32(pitch_ << 16 | 1)));
    const int keep = _mm_movemask_ps(_mm_castsi128_ps(inside)) & ((1 << count) - 1);
    const uint16_t a = static_cast<uint16_t>(alpha >= 255 ? 255 : std::max(alpha, 0));
    for (int k = 0; k < count; ++k) {
      offset_[n_] = offsets[k];
      colour_[n_] = colours[k];
      alpha_[n_] = a;
      n_ += (keep >> k) & 1;
    }
  }
#endif

  // A row of `count` pixels from (x, y) rightwards, after the pixels added
  // before it; clipped as Add clips.
  void AddRun(int x, int y, int count, uint16_t colour, int alpha) {
    if (y < 1 || y >= bottom_) return;
    const int from = std::max(x, 1), to = std::min(x + count, right_);
    if (from >= to) return;
    if (n_) Flush();
    uint16_t* row = pixels_ + pitch_ * y;
    if (alpha >= 255) {
      std::fill(row + from, row + to, colour);
      return;
    }
    const int a = std::max(alpha, 0);
    int k = from;
#if defined(__SSE2__)
    for (; k + 8 <= to; k += 8) {
      __m128i* at = reinterpret_cast<__m128i*>(row + k);
      _mm_storeu_si128(at, BlendVector(_mm_loadu_si128(at), _mm_set1_epi16(static_cast<int16_t>(colour)),
                                       _mm_set1_epi16(static_cast<int16_t>(a))));
    }
#endif
    for (; k < to; ++k) row[k] = Blend565(row[k], colour, a);
  }

 private:
  static constexpr int kCapacity = 512;

  void BlendOneByOne(int from, int to) {
    for (int k = from; k < to; ++k) {
      uint16_t* p = pixels_ + offset_[k];
      *p = alpha_[k] == 255 ? colour_[k] : Blend565(*p, colour_[k], alpha_[k]);
    }
  }

#if defined(__SSE2__)
  // Of the eight pixels from `i` on, those that are the same pixel as an
  // earlier one of the eight: one bit each, lowest first.
  int RepeatedPixels(int i) const {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offset_ + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offset_ + i + 4));
    // Lane k against lane k - 1, k - 2 and lane 0 of its own four (lanes
    // that have no such earlier lane are masked off), and the later four
    // against each of the first four.
    const __m128i from1 = _mm_set_epi32(-1, -1, -1, 0), from2 = _mm_set_epi32(-1, -1, 0, 0);
    auto within = [&](__m128i v) {
      const __m128i back1 = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 1, 0, 0));
      const __m128i back2 = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
      const __m128i first = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0));
      return _mm_or_si128(_mm_and_si128(_mm_or_si128(_mm_cmpeq_epi32(v, back1), _mm_cmpeq_epi32(v, first)), from1),
                          _mm_and_si128(_mm_cmpeq_epi32(v, back2), from2));
    };
    __m128i later = within(b);
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 0, 0, 0))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 1, 1))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 2, 2, 2))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 3, 3))));
    return _mm_movemask_ps(_mm_castsi128_ps(within(a))) | (_mm_movemask_ps(_mm_castsi128_ps(later)) << 4);
  }

  // Eight pixels blended at once, each with its own colour and alpha. A pixel
  // that repeats an earlier one of the eight (a bit of `repeated`) is
  // blended again over what the earlier one left, on its own.
  void BlendEight(int i, int repeated) {
    alignas(16) uint16_t dest[8];
    for (int k = 0; k < 8; ++k) dest[k] = pixels_[offset_[i + k]];
    const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(dest));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour_ + i));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha_ + i));
    const __m128i mixed = BlendVector(d, s, a);
    const __m128i store = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    const __m128i out = _mm_or_si128(_mm_and_si128(store, s), _mm_andnot_si128(store, mixed));
    _mm_store_si128(reinterpret_cast<__m128i*>(dest), out);
    if (!repeated) {
      for (int k = 0; k < 8; ++k) pixels_[offset_[i + k]] = dest[k];
      return;
    }
    for (int k = 0; k < 8; ++k) {
      uint16_t* p = pixels_ + offset_[i + k];
      if (!(repeated & (1 << k))) *p = dest[k];
      else *p = alpha_[i + k] == 255 ? colour_[i + k] : Blend565(*p, colour_[i + k], alpha_[i + k]);
    }
  }
#endif

  uint16_t* pixels_;
  int pitch_;
  int right_, bottom_;
  int n_ = 0;
  alignas(16) int32_t offset_[kCapacity];
  alignas(16) uint16_t colour_[kCapacity];
  alignas(16) uint16_t alpha_[kCapacity];
};

// Cosine and sine of the angles drawn lately, by the angle's bits: the very
// values std::cos and std::sin give for them.
struct AngleEntry {
  uint32_t tag = 0;  // the angle's bits + 1; 0: empty
  float cosA = 0.0f, sinA = 0.0f;
};
constexpr int kAngleBits = 14;
AngleEntry gAngleTable[1 << kAngleBits];

inline void CosSin(float angle, float* cosA, float* sinA) {
  uint32_t bits = 0;
  std::memcpy(&bits, &angle, sizeof bits);
  AngleEntry& e = gAngleTable[(bits * 2654435761u) >> (32 - kAngleBits)];
  if (e.tag == bits + 1u && e.tag != 0) {
    *cosA = e.cosA;
    *sinA = e.sinA;
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  *cosA = c;
  *sinA = s;
  e.tag = bits + 1u;
  e.cosA = c;
  e.sinA = s;
}

// The cells of the miniature figure of each shape and form, in the order
// they are drawn: row by row, left to right.
struct FigureCells {
  int count = 0;
  int8_t row[16] = {}, col[16] = {};
  // Each cell's centre less the figure's centre, in cells: col - 1, row - 1
  // (a cell's centre less the figure's centre is that many b exactly).
  alignas(16) float dx[16] = {}, dy[16] = {};
};
FigureCells gFigures[7][4];
bool gFiguresReady = false;

const FigureCells& Figure(int shape, int form) {
  if (!gFiguresReady) {
    for (int s = 0; s < 7; ++s) {
      for (int f = 0; f < 4; ++f) {
        FigureCells& cells = gFigures[s][f];
        cells.count = 0;
        for (int row = 0; row < 4; ++row) {
          for (int col = 0; col < 4; ++col) {
            if (!gShapeTemplates[s][row * 16 + f * 4 + col]) continue;
            cells.row[cells.count] = static_cast<int8_t>(row);
            cells.col[cells.count] = static_cast<int8_t>(col);
            cells.dx[cells.count] = static_cast<float>(col - 1);
            cells.dy[cells.count] = static_cast<float>(row - 1);
            ++cells.count;
          }
        }
      }
    }
    gFiguresReady = true;
  }
  return gFigures[shape][form];
}

// One b x b cell of a miniature figure whose corner is at (left, top):
// pixel (trunc(left + i), trunc(top + j)) for i, j = 0..b-1. The pixels of a
// cell are all different pixels, so a cell whose columns follow one another
// is blended row by row.
inline void AddCell(PlotBatch& batch, float left, float top, int b, uint16_t colour, int alpha) {
  const int x0 = static_cast<int>(left + 0.0f);
  const int xLast = static_cast<int>(left + static_cast<float>(b - 1));
  if (xLast - x0 == b - 1 && x0 >= 0) {
    for (int j = 0; j < b; ++j) batch.AddRun(x0, static_cast<int>(top + static_cast<float>(j)), b, colour, alpha);
    return;
  }
  for (int i = 0; i < b; ++i) {
    const int px = static_cast<int>(left + static_cast<float>(i));
    for (int j = 0; j < b; ++j) batch.Add(px, static_cast<int>(top + static_cast<float>(j)), colour, alpha);
  }
}

// One particle's figure into the batch, pixel for pixel in the order the
// figures are laid down.
inline void AddFigure(PlotBatch& batch, const ShapeParticle& p) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  const int size = static_cast<int>(p.size);
  const int alpha = static_cast<int>(p.alpha);
  const uint16_t c = p.colour, pc = p.pixelColour;
  if (size < 1) return;
  const int form = static_cast<int>(p.form);
  if (size == 1) {
    batch.Add(x, y, c, alpha);
    return;
  }
  if (size == 2) {
    batch.Add(x, y, pc, alpha);
    if (form == 0) batch.Add(x + 1, y, c, alpha);
    else if (form == 1) batch.Add(x, y + 1, c, alpha);
    return;
  }
  if (size == 3) {
    switch (form) {
      case 0: batch.Add(x, y, pc, alpha), batch.Add(x + 1, y, c, alpha), batch.Add(x + 2, y, c, alpha); break;
      case 1: batch.Add(x, y, pc, alpha), batch.Add(x, y + 1, c, alpha), batch.Add(x, y + 2, c, alpha); break;
      case 2: batch.Add(x, y, c, alpha), batch.Add(x, y + 1, pc, alpha), batch.Add(x + 1, y + 1, c, alpha); break;
      case 3: batch.Add(x, y, c, alpha), batch.Add(x, y + 1, pc, alpha), batch.Add(x - 1, y + 1, c, alpha); break;
      case 4: batch.Add(x, y, c, alpha), batch.Add(x + 1, y, pc, alpha), batch.Add(x + 1, y - 1, c, alpha); break;
      case 5: batch.Add(x, y, c, alpha), batch.Add(x + 1, y, pc, alpha), batch.Add(x + 1, y + 1, c, alpha); break;
      default: break;
    }
    return;
  }
  if (p.shapeIndex < 0 || p.shapeIndex > 6 || form < 0 || form > 3) return;
  const int b = size - 3;
  const float half = static_cast<float>(b) / 2.0f;
  const float cx = static_cast<float>(x) + 1.5f * static_cast<float>(b);
  const float cy = static_cast<float>(y) + 1.5f * static_cast<float>(b);
  float cosA = 0.0f, sinA = 0.0f;
  CosSin(p.angle, &cosA, &sinA);
  const FigureCells& cells = Figure(p.shapeIndex, form);
#if defined(__SSE2__)
  // Where the figure's coordinates are small enough for every centre to be
  // exact in a float (always, for a particle on the screen), the cells'
  // places are worked out four at a time with the same float operations.
  constexpr int kExact = 1 << 20;
  if (x > -kExact && x < kExact && y > -kExact && y < kExact && b <= 1024) {
    const __m128 vb = _mm_set1_ps(static_cast<float>(b));
    const __m128 vcos = _mm_set1_ps(cosA), vsin = _mm_set1_ps(sinA);
    const __m128 vcx = _mm_set1_ps(cx), vcy = _mm_set1_ps(cy), vhalf = _mm_set1_ps(half);
    alignas(16) float left[16], top[16];
    for (int k = 0; k < cells.count; k += 4) {
      const __m128 dx = _mm_mul_ps(_mm_load_ps(cells.dx + k), vb);
      const __m128 dy = _mm_mul_ps(_mm_load_ps(cells.dy + k), vb);
      const __m128 rx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(dx, vcos), _mm_mul_ps(dy, vsin)), vcx);
      const __m128 ry = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dy, vcos), _mm_mul_ps(dx, vsin)), vcy);
      _mm_store_ps(left + k, _mm_sub_ps(rx, vhalf));
      _mm_store_ps(top + k, _mm_sub_ps(ry, vhalf));
    }
    if (b == 1 && batch.PitchFitsSixteenBits()) {
      // The first numStartColorBlocks cells in the pixel colour, the rest in the colour.
      alignas(16) uint16_t colours[16];
      const int16_t start = static_cast<int16_t>(std::clamp(p.numStartColorBlocks, 0, 16));
      const __m128i vpc = _mm_set1_epi16(static_cast<int16_t>(pc)), vc = _mm_set1_epi16(static_cast<int16_t>(c));
      const __m128i lo = _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(start));
      const __m128i hi = _mm_cmplt_epi16(_mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15), _mm_set1_epi16(start));
      _mm_store_si128(reinterpret_cast<__m128i*>(colours), _mm_or_si128(_mm_and_si128(lo, vpc), _mm_andnot_si128(lo, vc)));
      _mm_store_si128(reinterpret_cast<__m128i*>(colours + 8),
                      _mm_or_si128(_mm_and_si128(hi, vpc), _mm_andnot_si128(hi, vc)));
      for (int k = 0; k < cells.count; k += 4)
        batch.AddFour(left + k, top + k, std::min(cells.count - k, 4), colours + k, alpha);
      return;
    }
    for (int k = 0; k < cells.count; ++k) AddCell(batch, left[k], top[k], b, k < p.numStartColorBlocks ? pc : c, alpha);
    return;
  }
#endif
  for (int k = 0; k < cells.count; ++k) {
    const uint16_t colour = k < p.numStartColorBlocks ? pc : c;
    const float cx0 = static_cast<float>(x + cells.col[k] * b) + half;
    const float cy0 = static_cast<float>(y + cells.row[k] * b) + half;
    const float rx = (cx0 - cx) * cosA - (cy0 - cy) * sinA + cx;
    const float ry = (cy0 - cy) * cosA + (cx0 - cx) * sinA + cy;
    AddCell(batch, rx - half, ry - half, b, colour, alpha);
  }
}

}  // namespace

void ParticleSystem::DrawParticleShape(uint16_t* px, int pitch, const ShapeParticle& p) {
  if (!px) return;
  PlotBatch batch(px, pitch);
  AddFigure(batch, p);
}

void ParticleSystem::Draw(Surface* surface, int group) {
  Surface* s = surface ? surface : gBackBuffer;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return;
  {
    PlotBatch batch(px, pitch);
    const ShapeParticle* all = &particles[0][0];
    for (int i = 0; i < highWater; ++i) {
      if (all[i].active && all[i].group == group) AddFigure(batch, all[i]);
    }
  }
  UnlockSurface(s);
}

void ParticleSystem::UpdateAndDraw(Surface* surface, int group) {
  Surface* s = surface ? surface : gBackBuffer;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) {
    Update(group);
    return;
  }
  {
    PlotBatch batch(px, pitch);
    UpdateVisiting(
        group, [](void* b, const ShapeParticle& p) { AddFigure(*static_cast<PlotBatch*>(b), p); }, &batch);
  }
  UnlockSurface(s);
}
