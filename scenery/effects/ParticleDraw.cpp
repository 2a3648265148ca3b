// Drawing the shapes' pixel trails. Every pixel of a figure is blended as
// PlotBlend565 blends it. The trails' usual figure (four one-pixel cells of
// a turned shape) is placed with four-lane float operations and its four
// pixels blended at once on 16-bit lanes (a pixel that repeats an earlier
// one of the four is blended again over what that one left). Other figures
// are gathered, clipped, into a small batch and blended eight at a time (a
// batch in which two pixels fall on the same spot is blended one pixel after
// the other, so that the later one mixes over the earlier as before). The
// turned figures take their cosine and sine from tables: see CosSin below.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "scenery/effects/ParticleSystem.h"
#include "scenery/effects/ParticleUpdate.h"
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

// Of four pixel offsets, the lanes that equal an earlier lane: lane k
// against lanes k - 1, k - 2 and 0 (lanes with no such earlier lane masked
// off). As a mask of lanes, and as one bit a lane, lowest first.
inline __m128i RepeatedLanes(__m128i v) {
  const __m128i from1 = _mm_set_epi32(-1, -1, -1, 0), from2 = _mm_set_epi32(-1, -1, 0, 0);
  const __m128i back1 = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 1, 0, 0));
  const __m128i back2 = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
  const __m128i first = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0));
  return _mm_or_si128(_mm_and_si128(_mm_or_si128(_mm_cmpeq_epi32(v, back1), _mm_cmpeq_epi32(v, first)), from1),
                      _mm_and_si128(_mm_cmpeq_epi32(v, back2), from2));
}
inline int RepeatedInFour(__m128i v) { return _mm_movemask_ps(_mm_castsi128_ps(RepeatedLanes(v))); }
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

  // Fetches the rows of pixels that a figure about (x, y) will blend.
  void FetchAround(float x, float y) const {
    if (!(x >= 0.0f && y >= 0.0f && x < static_cast<float>(right_) && y < static_cast<float>(bottom_ - 4))) return;
    const uint16_t* at = pixels_ + pitch_ * static_cast<int>(y) + static_cast<int>(x) + 1;
    for (int k = 0; k < 4; ++k) __builtin_prefetch(at + pitch_ * k);
  }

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
  // Up to four pixels (trunc(left[k]), trunc(top[k])), k < count, blended
  // in order after the pixels added before them, clipped as Add clips; the
  // colours in the low four 16-bit lanes, one alpha for all.
  void AddFour(__m128 left, __m128 top, int count, __m128i colours, int alpha) {
    const __m128i x = _mm_cvttps_epi32(_mm_add_ps(left, _mm_setzero_ps()));
    const __m128i y = _mm_cvttps_epi32(_mm_add_ps(top, _mm_setzero_ps()));
    const __m128i zero = _mm_setzero_si128();
    const __m128i inside =
        _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x, zero), _mm_cmpgt_epi32(y, zero)),
                      _mm_and_si128(_mm_cmplt_epi32(x, _mm_set1_epi32(right_)), _mm_cmplt_epi32(y, _mm_set1_epi32(bottom_))));
    // x + y x pitch on 16-bit halves (both fit where the pixel is inside).
    const __m128i xy = _mm_or_si128(_mm_and_si128(x, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(y, 16));
    const __m128i offsets = _mm_madd_epi16(xy, _mm_set1_epi32(pitch_ << 16 | 1));
    const int keep = _mm_movemask_ps(_mm_castsi128_ps(inside)) & ((1 << count) - 1);
    const int a = alpha >= 255 ? 255 : std::max(alpha, 0);
    alignas(16) int32_t at[4];
    alignas(16) uint16_t colour[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), offsets);
    _mm_store_si128(reinterpret_cast<__m128i*>(colour), colours);
    if (n_) Flush();
    if (keep != 15) {
      // Clipped (or fewer than four): pixel by pixel.
      for (int k = 0; k < count; ++k) {
        if (!(keep >> k & 1)) continue;
        uint16_t* const p = pixels_ + at[k];
        *p = a == 255 ? colour[k] : Blend565(*p, colour[k], a);
      }
      return;
    }
    uint16_t* const p0 = pixels_ + at[0];
    uint16_t* const p1 = pixels_ + at[1];
    uint16_t* const p2 = pixels_ + at[2];
    uint16_t* const p3 = pixels_ + at[3];
    __m128i out = colours;
    if (a != 255) {
      const __m128i d = _mm_setr_epi16(static_cast<int16_t>(*p0), static_cast<int16_t>(*p1), static_cast<int16_t>(*p2),
                                       static_cast<int16_t>(*p3), 0, 0, 0, 0);
      out = BlendVector(d, colours, _mm_set1_epi16(static_cast<int16_t>(a)));
    }
    // A pixel that is the same as an earlier one of the four is blended
    // again over what the earlier one left (a store needs nothing more).
    const int repeated = a == 255 ? 0 : RepeatedInFour(offsets);
    *p0 = static_cast<uint16_t>(_mm_extract_epi16(out, 0));
    *p1 = repeated & 2 ? Blend565(*p1, colour[1], a) : static_cast<uint16_t>(_mm_extract_epi16(out, 1));
    *p2 = repeated & 4 ? Blend565(*p2, colour[2], a) : static_cast<uint16_t>(_mm_extract_epi16(out, 2));
    *p3 = repeated & 8 ? Blend565(*p3, colour[3], a) : static_cast<uint16_t>(_mm_extract_epi16(out, 3));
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
    // Each four within itself, and the later four against each of the first four.
    __m128i later = RepeatedLanes(b);
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 0, 0, 0))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 1, 1))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 2, 2, 2))));
    later = _mm_or_si128(later, _mm_cmpeq_epi32(b, _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 3, 3))));
    return RepeatedInFour(a) | (_mm_movemask_ps(_mm_castsi128_ps(later)) << 4);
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

// Cosine and sine of the particles' angles: the very values std::cos and
// std::sin give for them, kept in two tables.
//
// A particle is born at a whole degree and turns by the frame's step, so its
// angles run along a row: for one step, row d holds d, d + step, d + 2 step
// ... in turn. Each step in use has a bank of 360 rows (a few steps at a
// time: a bank goes to another step when all are taken). A slot's hint names
// the entry of its particle's last angle, so that the next angle is found in
// the entry beside it: with no search, and nearly always. Angles off the rows
// (set by hand, a flight longer than a row, a step whose bank was taken) are
// kept in a smaller table by the angle's bits, where they may push one
// another out.
struct AngleEntry {
  uint32_t tag = 0;  // the angle's bits + 1; 0: empty
  float cosA = 0.0f, sinA = 0.0f;
};
constexpr uint32_t kRowStarts = 360;
constexpr uint32_t kRowLength = 64;
constexpr uint32_t kBanks = 4;
constexpr uint32_t kBankEntries = kRowStarts * kRowLength;
AngleEntry gAngleRows[kBanks * kBankEntries];
// The step each row was filled for (its bits + 1; 0: never filled), and the
// step each bank is for.
uint32_t gRowStep[kBanks * kRowStarts];
uint32_t gBankStep[kBanks];
uint32_t gNextBank = 0;
constexpr int kAngleBits = 14;
// How many slots ahead the drawing fetches the angle entry a slot will use,
// and the pixels it will blend.
constexpr int kAngleAhead = 8;
constexpr int kPixelsAhead = 6;
AngleEntry gAngleTable[1 << kAngleBits];

inline uint32_t BitsOf(float angle) {
  uint32_t bits = 0;
  std::memcpy(&bits, &angle, sizeof bits);
  return bits;
}

inline float FromBits(uint32_t bits) {
  float angle = 0.0f;
  std::memcpy(&angle, &bits, sizeof angle);
  return angle;
}

inline void Take(const AngleEntry& e, float* cosA, float* sinA) {
  *cosA = e.cosA;
  *sinA = e.sinA;
}

inline void Fill(AngleEntry& e, float angle, uint32_t bits, float* cosA, float* sinA) {
  const float c = std::cos(angle), s = std::sin(angle);
  *cosA = c;
  *sinA = s;
  e.tag = bits + 1u;
  e.cosA = c;
  e.sinA = s;
}

// By the angle's bits alone.
inline void CosSin(float angle, float* cosA, float* sinA) {
  const uint32_t bits = BitsOf(angle);
  AngleEntry& e = gAngleTable[(bits * 2654435761u) >> (32 - kAngleBits)];
  if (e.tag == bits + 1u && e.tag != 0) return Take(e, cosA, sinA);
  Fill(e, angle, bits, cosA, sinA);
}

// The step the update turns an angle by.
inline float Stepped(float angle, float turn) {
  angle += turn;
  if (angle >= 360.0f) angle -= 360.0f;
  else if (angle < -360.0f) angle += 360.0f;
  return angle;
}

// Row `degree` of the bank for the step `turn`, emptied when it was last
// filled for another step.
uint32_t RowFor(uint32_t degree, float turn) {
  const uint32_t step = BitsOf(turn) + 1u;
  uint32_t bank = 0;
  while (bank < kBanks && gBankStep[bank] != step) ++bank;
  if (bank == kBanks) {
    bank = gNextBank;
    gNextBank = (gNextBank + 1) % kBanks;
    gBankStep[bank] = step;
  }
  const uint32_t row = bank * kRowStarts + degree;
  if (gRowStep[row] != step) {
    std::fill_n(gAngleRows + row * kRowLength, kRowLength, AngleEntry{});
    gRowStep[row] = step;
  }
  return row * kRowLength;
}

// A slot's angle that is not beside its last one: a particle just born (a
// whole degree, or one step past it: the start of a row), an angle one step
// past the slot's last that no particle has reached before (the next entry,
// filled), or an angle off the rows.
[[gnu::noinline]] void CosSinOffHint(float angle, uint32_t bits, float turn, uint32_t* hint, float* cosA,
                                     float* sinA) {
  const uint32_t next = *hint;
  uint32_t at = 0;
  bool onRow = false;
  if (next % kRowLength != 0 && gAngleRows[next - 1].tag != 0 && gAngleRows[next].tag == 0 &&
      BitsOf(Stepped(FromBits(gAngleRows[next - 1].tag - 1u), turn)) == bits) {
    at = next, onRow = true;
  } else if (angle > -360.0f && angle < 720.0f) {
    const float degree = std::nearbyint(angle);
    float born = std::nearbyint(angle - turn);
    if (born < 0.0f) born += 360.0f;
    if (degree >= 0.0f && degree < static_cast<float>(kRowStarts) && BitsOf(degree) == bits) {
      at = RowFor(static_cast<uint32_t>(degree), turn), onRow = true;
    } else if (born >= 0.0f && born < static_cast<float>(kRowStarts) && BitsOf(Stepped(born, turn)) == bits) {
      at = RowFor(static_cast<uint32_t>(born), turn) + 1u, onRow = true;
    }
  }
  if (onRow) {
    AngleEntry& e = gAngleRows[at];
    if (e.tag == 0 || e.tag == bits + 1u) {
      if (e.tag == 0) Fill(e, angle, bits, cosA, sinA);
      else Take(e, cosA, sinA);
      *hint = at + 1u;
      return;
    }
  }
  *hint = 0;
  CosSin(angle, cosA, sinA);
}

// The angle of the particle in a slot whose hint is `hint`, `turn` being the
// step the update turns the angles by.
inline void CosSin(float angle, float turn, uint32_t* hint, float* cosA, float* sinA) {
  const uint32_t bits = BitsOf(angle);
  const uint32_t next = *hint;
  if (next % kRowLength != 0) {
    const AngleEntry& e = gAngleRows[next];
    if (e.tag == bits + 1u && e.tag != 0) {
      *hint = next + 1u;
      return Take(e, cosA, sinA);
    }
  }
  CosSinOffHint(angle, bits, turn, hint, cosA, sinA);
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

// The figures' cells, laid out once before the first figure is drawn.
void MakeFigures() {
  if (gFiguresReady) return;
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

// The angle entries of neighbouring slots lie far apart in memory: the one
// that the slot a few on will look at is fetched while this one is drawn.
inline void FetchAngleAhead(const uint32_t* hints, int slot) {
  __builtin_prefetch(&gAngleRows[hints[std::min(slot + kAngleAhead, ParticleSystem::kSlots - 1)]]);
}

// Where a turned figure finds its angle: the slot's hint and the frame's
// step, or (no hint) the table by bits.
struct AngleSource {
  uint32_t* hint = nullptr;
  float turn = 0.0f;
};

inline void CosSin(const ShapeParticle& p, AngleSource angles, float* cosA, float* sinA) {
  if (angles.hint) CosSin(p.angle, angles.turn, angles.hint, cosA, sinA);
  else CosSin(p.angle, cosA, sinA);
}

#if defined(__SSE2__)
// The trails' usual figure: size 4, a turned shape of four one-pixel cells,
// on the screen. The same float operations as the general way below, with b
// = 1 (so that a cell's place less the centre is the cell's dx, dy as they
// stand, the centre x + 1.5 and the half 0.5). False when the particle is
// not such a figure.
[[gnu::always_inline]] inline bool AddSmallShape(PlotBatch& batch, const ShapeParticle& p, AngleSource angles) {
  if (!(p.size >= 4.0f && p.size < 5.0f) || p.shapeIndex < 0 || p.shapeIndex > 6) return false;
  const int form = static_cast<int>(p.form);
  if (form < 0 || form > 3) return false;
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  constexpr int kExact = 1 << 20;
  const FigureCells& cells = gFigures[p.shapeIndex][form];
  if (x <= -kExact || x >= kExact || y <= -kExact || y >= kExact || cells.count != 4 || !batch.PitchFitsSixteenBits())
    return false;
  float cosA = 0.0f, sinA = 0.0f;
  CosSin(p, angles, &cosA, &sinA);
  const __m128 vcos = _mm_set1_ps(cosA), vsin = _mm_set1_ps(sinA), vhalf = _mm_set1_ps(0.5f);
  const __m128 dx = _mm_load_ps(cells.dx), dy = _mm_load_ps(cells.dy);
  const __m128 rx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(dx, vcos), _mm_mul_ps(dy, vsin)),
                               _mm_set1_ps(static_cast<float>(x) + 1.5f));
  const __m128 ry = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dy, vcos), _mm_mul_ps(dx, vsin)),
                               _mm_set1_ps(static_cast<float>(y) + 1.5f));
  // The first numStartColorBlocks cells in the pixel colour, the rest in the colour.
  const __m128i first = _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7),
                                        _mm_set1_epi16(static_cast<int16_t>(std::clamp(p.numStartColorBlocks, 0, 8))));
  const __m128i colours = _mm_or_si128(_mm_and_si128(first, _mm_set1_epi16(static_cast<int16_t>(p.pixelColour))),
                                       _mm_andnot_si128(first, _mm_set1_epi16(static_cast<int16_t>(p.colour))));
  batch.AddFour(_mm_sub_ps(rx, vhalf), _mm_sub_ps(ry, vhalf), 4, colours, static_cast<int>(p.alpha));
  return true;
}
#endif

// One particle's figure into the batch, pixel for pixel in the order the
// figures are laid down (the figures made).
void AddAnyFigure(PlotBatch& batch, const ShapeParticle& p, AngleSource angles);
[[gnu::always_inline]] inline void AddFigure(PlotBatch& batch, const ShapeParticle& p, AngleSource angles) {
#if defined(__SSE2__)
  if (AddSmallShape(batch, p, angles)) return;
#endif
  AddAnyFigure(batch, p, angles);
}

[[gnu::noinline]] void AddAnyFigure(PlotBatch& batch, const ShapeParticle& p, AngleSource angles) {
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
  CosSin(p, angles, &cosA, &sinA);
  const FigureCells& cells = gFigures[p.shapeIndex][form];
#if defined(__SSE2__)
  // Where the figure's coordinates are small enough for every centre to be
  // exact in a float (always, for a particle on the screen), the cells'
  // places are worked out four at a time with the same float operations.
  constexpr int kExact = 1 << 20;
  if (x > -kExact && x < kExact && y > -kExact && y < kExact && b <= 1024) {
    const __m128 vb = _mm_set1_ps(static_cast<float>(b));
    const __m128 vcos = _mm_set1_ps(cosA), vsin = _mm_set1_ps(sinA);
    const __m128 vcx = _mm_set1_ps(cx), vcy = _mm_set1_ps(cy), vhalf = _mm_set1_ps(half);
    const auto corners = [&](int k, __m128* left, __m128* top) {
      const __m128 dx = _mm_mul_ps(_mm_load_ps(cells.dx + k), vb);
      const __m128 dy = _mm_mul_ps(_mm_load_ps(cells.dy + k), vb);
      const __m128 rx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(dx, vcos), _mm_mul_ps(dy, vsin)), vcx);
      const __m128 ry = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dy, vcos), _mm_mul_ps(dx, vsin)), vcy);
      *left = _mm_sub_ps(rx, vhalf);
      *top = _mm_sub_ps(ry, vhalf);
    };
    if (b == 1 && batch.PitchFitsSixteenBits()) {
      // The first numStartColorBlocks cells in the pixel colour, the rest in the colour.
      const __m128i start = _mm_set1_epi16(static_cast<int16_t>(std::clamp(p.numStartColorBlocks, 0, 16)));
      const __m128i vpc = _mm_set1_epi16(static_cast<int16_t>(pc)), vc = _mm_set1_epi16(static_cast<int16_t>(c));
      for (int k = 0; k < cells.count; k += 4) {
        __m128 left, top;
        corners(k, &left, &top);
        const __m128i first = _mm_cmplt_epi16(_mm_add_epi16(_mm_setr_epi16(0, 1, 2, 3, 0, 0, 0, 0), _mm_set1_epi16(static_cast<int16_t>(k))), start);
        batch.AddFour(left, top, std::min(cells.count - k, 4), _mm_or_si128(_mm_and_si128(first, vpc), _mm_andnot_si128(first, vc)), alpha);
      }
      return;
    }
    alignas(16) float left[16], top[16];
    for (int k = 0; k < cells.count; k += 4) {
      __m128 l, t;
      corners(k, &l, &t);
      _mm_store_ps(left + k, l);
      _mm_store_ps(top + k, t);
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
  MakeFigures();
  PlotBatch batch(px, pitch);
  AddFigure(batch, p, AngleSource{});
}

void ParticleSystem::Draw(Surface* surface, int group) {
  Surface* s = surface ? surface : gBackBuffer;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return;
  MakeFigures();
  {
    PlotBatch batch(px, pitch);
    const ShapeParticle* all = &particles[0][0];
    const float turn = params.ROTATION_SPEED / particle_detail::Factor();
    for (int i = 0; i < highWater; ++i) {
      if (!all[i].active || all[i].group != group) continue;
      FetchAngleAhead(angleHints, i);
      AddFigure(batch, all[i], AngleSource{&angleHints[i], turn});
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
  MakeFigures();
  {
    PlotBatch batch(px, pitch);
    const ShapeParticle* all = &particles[0][0];
    UpdateVisiting(group, [&](const ShapeParticle& p, int slot, float turn) {
      FetchAngleAhead(angleHints, slot);
      // The pixels that the particle a few slots on will blend, about
      // where it stood before its move.
      const ShapeParticle& ahead = all[std::min(slot + kPixelsAhead, kSlots - 1)];
      batch.FetchAround(ahead.x, ahead.y);
      AddFigure(batch, p, AngleSource{&angleHints[slot], turn});
    });
  }
  UnlockSurface(s);
}
