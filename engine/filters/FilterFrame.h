#pragma once
// What every image filter shares: the locked walk over a surface, working
// copies that may fail to allocate, channel splitting and packing, float
// truncation that never overflows, and the two window sums the blurs and
// glows are built on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "engine/Display.h"
#include "platform/Random.h"

namespace filters {

// The surface locked for the whole of a routine. A surface that cannot be
// locked (none, or one without pixels) gives !ok(); the destructor unlocks.
class Locked {
 public:
  explicit Locked(Surface* s) : surface_(s) {
    if (!s) return;
    int32_t pitch = 0;
    base_ = LockSurface(s, &pitch);
    if (!base_) return;
    width_ = s->Width();
    height_ = s->Height();
    stride_ = pitch / 2;
    if (width_ <= 0 || height_ <= 0 || stride_ < width_) {
      UnlockSurface(s);
      base_ = nullptr;
    }
  }
  ~Locked() {
    if (base_) UnlockSurface(surface_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  bool ok() const { return base_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  uint16_t* Row(int y) const { return base_ + static_cast<ptrdiff_t>(y) * stride_; }
  size_t Pixels() const { return static_cast<size_t>(width_) * height_; }

  // The whole picture into a width x height copy, and back.
  void CopyOut(uint16_t* to) const {
    for (int y = 0; y < height_; ++y) std::memcpy(to + static_cast<size_t>(y) * width_, Row(y), width_ * 2u);
  }
  void CopyIn(const uint16_t* from) const {
    for (int y = 0; y < height_; ++y) std::memcpy(Row(y), from + static_cast<size_t>(y) * width_, width_ * 2u);
  }

 private:
  Surface* surface_ = nullptr;
  uint16_t* base_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

// A working array that reports a failed allocation instead of throwing.
template <typename T>
class Scratch {
 public:
  explicit Scratch(size_t n) : data_(new (std::nothrow) T[n == 0 ? 1 : n]) {}
  bool ok() const { return data_ != nullptr; }
  T* get() const { return data_.get(); }
  T& operator[](size_t i) const { return data_[i]; }

 private:
  std::unique_ptr<T[]> data_;
};

// Channels of an RGB565 pixel: red 0..31, green 0..63, blue 0..31.
inline int R5(uint16_t p) { return p >> 11; }
inline int G6(uint16_t p) { return (p >> 5) & 63; }
inline int B5(uint16_t p) { return p & 31; }

template <typename T>
inline T Clamp(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Colour packing with red and blue clamped 0..31 and green 0..63.
inline uint16_t Pack(int64_t r, int64_t g, int64_t b) {
  return static_cast<uint16_t>(Clamp<int64_t>(r, 0, 31) << 11 | Clamp<int64_t>(g, 0, 63) << 5 |
                               Clamp<int64_t>(b, 0, 31));
}
// Packing of fields already in range.
inline uint16_t PackRaw(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
// Grey packing: v (clamped 0..31) in red and blue, 2v in green.
inline uint16_t Grey(int64_t v) {
  const int c = static_cast<int>(Clamp<int64_t>(v, 0, 31));
  return static_cast<uint16_t>(c << 11 | c << 6 | c);
}

// Truncation toward zero of a float or double; values beyond the i32 range
// stop at its ends and NaN gives 0, so no value a stored record holds can
// make the conversion undefined.
inline int32_t Trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A size or divisor taken from a record: at least `lo`, and no larger than
// `hi` (a bound past which the result no longer changes).
inline int AtLeast(int64_t v, int lo, int hi) { return static_cast<int>(Clamp<int64_t>(v, lo, std::max(lo, hi))); }

// Sums of red, green, blue and the number of counted pixels over a window.
struct Sums {
  int64_t r = 0, g = 0, b = 0, n = 0;
};

// a / b for the non-negative sums of the window filters, in 32 bits where
// both fit.
inline int64_t Quotient(int64_t a, int64_t b) {
  if (static_cast<uint64_t>(a) <= 0xFFFFFFFFu && static_cast<uint64_t>(b) <= 0xFFFFFFFFu)
    return static_cast<uint32_t>(a) / static_cast<uint32_t>(b);
  return a / b;
}

// A pixel's red, green, blue and a count of 1 in four 16-bit lanes of one
// word, or 0 for a pixel left out: sums of such words add all four at once
// while no lane passes 65,535.
inline uint64_t Lanes(uint16_t p) {
  return static_cast<uint64_t>(R5(p)) | static_cast<uint64_t>(G6(p)) << 16 | static_cast<uint64_t>(B5(p)) << 32 |
         uint64_t{1} << 48;
}
inline Sums FromLanes(uint64_t v) {
  Sums s;
  s.r = static_cast<int64_t>(v & 0xFFFF);
  s.g = static_cast<int64_t>((v >> 16) & 0xFFFF);
  s.b = static_cast<int64_t>((v >> 32) & 0xFFFF);
  s.n = static_cast<int64_t>(v >> 48);
  return s;
}

// For every pixel (x, y) of a w x h picture, the sums over the window of
// rows y + dy0 .. y + dy1 and columns x + dx0 .. x + dx1 cut to the picture,
// counting only pixels for which counts(p) holds; emit(x, y, sums) receives
// them in row order. The window slides: each pixel costs the same whatever
// its size. False when the column sums cannot be allocated.
template <typename Counts, typename Emit>
bool WindowSums(const uint16_t* src, int w, int h, int dx0, int dx1, int dy0, int dy1, Counts counts,
                Emit emit) {
  dx0 = Clamp(dx0, -w, w), dx1 = Clamp(dx1, -w, w);
  dy0 = Clamp(dy0, -h, h), dy1 = Clamp(dy1, -h, h);
  if (int64_t{dy1 - dy0 + 1} * (dx1 - dx0 + 1) * 63 < 65536) {
    // Windows small enough for the sums to stay within the lanes.
    Scratch<uint64_t> col(static_cast<size_t>(w));
    if (!col.ok()) return false;
    uint64_t* c = col.get();
    std::fill(c, c + w, uint64_t{0});
    auto addRow = [&](int y, bool add) {
      if (y < 0 || y >= h) return;
      const uint16_t* row = src + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const uint16_t p = row[x];
        if (!counts(p)) continue;
        if (add) c[x] += Lanes(p);
        else c[x] -= Lanes(p);
      }
    };
    for (int y = dy0; y <= dy1; ++y) addRow(y, true);
    // Columns x whose window lies wholly inside the picture.
    const int in0 = std::max(0, 1 - dx0), in1 = std::min(w, w - dx1);
    for (int y = 0; y < h; ++y) {
      if (y > 0) {
        addRow(y - 1 + dy0, false);
        addRow(y + dy1, true);
      }
      uint64_t sum = 0;
      for (int x = std::max(dx0, 0); x <= std::min(dx1, w - 1); ++x) sum += c[x];
      auto step = [&](int x) {
        const int out = x - 1 + dx0, in = x + dx1;
        if (out >= 0 && out < w) sum -= c[out];
        if (in >= 0 && in < w) sum += c[in];
      };
      emit(0, y, FromLanes(sum));
      int x = 1;
      for (; x < std::min(in0, w); ++x) {
        step(x);
        emit(x, y, FromLanes(sum));
      }
      for (; x < in1; ++x) {
        sum += c[x + dx1] - c[x - 1 + dx0];
        emit(x, y, FromLanes(sum));
      }
      for (; x < w; ++x) {
        step(x);
        emit(x, y, FromLanes(sum));
      }
    }
    return true;
  }
  Scratch<int32_t> col(static_cast<size_t>(w) * 4);
  if (!col.ok()) return false;
  int32_t* c = col.get();
  std::fill(c, c + static_cast<size_t>(w) * 4, 0);
  auto addRow = [&](int y, int sign) {
    if (y < 0 || y >= h) return;
    const uint16_t* row = src + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      if (!counts(p)) continue;
      int32_t* k = c + x * 4;
      k[0] += sign * R5(p);
      k[1] += sign * G6(p);
      k[2] += sign * B5(p);
      k[3] += sign;
    }
  };
  for (int y = dy0; y <= dy1; ++y) addRow(y, 1);
  for (int y = 0; y < h; ++y) {
    if (y > 0) {
      addRow(y - 1 + dy0, -1);
      addRow(y + dy1, 1);
    }
    Sums s;
    auto addCol = [&](int x, int sign) {
      if (x < 0 || x >= w) return;
      const int32_t* k = c + x * 4;
      s.r += sign * k[0];
      s.g += sign * k[1];
      s.b += sign * k[2];
      s.n += sign * k[3];
    };
    for (int x = dx0; x <= dx1; ++x) addCol(x, 1);
    for (int x = 0; x < w; ++x) {
      if (x > 0) {
        addCol(x - 1 + dx0, -1);
        addCol(x + dx1, 1);
      }
      emit(x, y, s);
    }
  }
  return true;
}

// Blurs a w x h picture in place in row order: each pixel becomes
// mean(sums) over the (2q + 1) x (2q + 1) square around it cut to the
// picture, counting only pixels for which counts(p) holds. The squares read
// the pixels above and to the left as this pass has already rewritten them
// and the rest as they were, exactly as a pixel-by-pixel walk would; the
// window sums are carried along so that a pixel costs the same for any q.
// False when the working rows cannot be allocated.
template <typename Counts, typename Mean>
bool BlurInPlaceInRowOrder(uint16_t* img, int w, int h, int q, Counts counts, Mean mean) {
  q = Clamp(q, 0, std::max(w, h));
  // Column sums of the rows above (rewritten) and below (as they were).
  Scratch<int32_t> above(static_cast<size_t>(w) * 4), below(static_cast<size_t>(w) * 4);
  Scratch<uint16_t> old(static_cast<size_t>(w));
  if (!above.ok() || !below.ok() || !old.ok()) return false;
  int32_t* A = above.get();
  int32_t* B = below.get();
  std::fill(A, A + static_cast<size_t>(w) * 4, 0);
  std::fill(B, B + static_cast<size_t>(w) * 4, 0);
  auto addRow = [&](int32_t* cols, int y, int sign) {
    if (y < 0 || y >= h) return;
    const uint16_t* row = img + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      if (!counts(p)) continue;
      int32_t* k = cols + x * 4;
      k[0] += sign * R5(p);
      k[1] += sign * G6(p);
      k[2] += sign * B5(p);
      k[3] += sign;
    }
  };
  auto add = [&](Sums& s, uint16_t p, int sign) {
    if (!counts(p)) return;
    s.r += sign * R5(p);
    s.g += sign * G6(p);
    s.b += sign * B5(p);
    s.n += sign;
  };
  for (int y = 1; y <= q; ++y) addRow(B, y, 1);
  for (int y = 0; y < h; ++y) {
    if (y > 0) {
      addRow(A, y - 1, 1);
      addRow(A, y - 1 - q, -1);
      addRow(B, y, -1);
      addRow(B, y + q, 1);
    }
    uint16_t* row = img + static_cast<size_t>(y) * w;
    std::memcpy(old.get(), row, w * 2u);
    Sums cols, left, right;
    auto addCols = [&](int x, int sign) {
      if (x < 0 || x >= w) return;
      const int32_t* a = A + x * 4;
      const int32_t* b = B + x * 4;
      cols.r += sign * (a[0] + b[0]);
      cols.g += sign * (a[1] + b[1]);
      cols.b += sign * (a[2] + b[2]);
      cols.n += sign * (a[3] + b[3]);
    };
    for (int x = 0; x <= q && x < w; ++x) {
      addCols(x, 1);
      add(right, old[x], 1);
    }
    for (int x = 0; x < w; ++x) {
      Sums t;
      t.r = cols.r + left.r + right.r;
      t.g = cols.g + left.g + right.g;
      t.b = cols.b + left.b + right.b;
      t.n = cols.n + left.n + right.n;
      const uint16_t v = mean(t);
      row[x] = v;
      // Slide to x + 1: the rewritten pixel joins the left part, the one
      // q places back leaves it; the old pixel leaves the right part and
      // the one q + 1 places on joins it.
      add(left, v, 1);
      if (x - q >= 0) add(left, row[x - q], -1);
      add(right, old[x], -1);
      if (x + q + 1 < w) add(right, old[x + q + 1], 1);
      addCols(x + q + 1, 1);
      addCols(x - q, -1);
    }
  }
  return true;
}

// The 3 x 3 window weighted 1 2 1 / 2 4 2 / 1 2 1 over the locked picture
// as it stands, for every pixel into out (width x height): finish(sums)
// receives the weighted sums of red, green and blue and the sum of the
// weights used, counting only in-picture neighbours for which counts(p)
// holds. The weights factor into a row pass and a column pass, carried for
// the three channels and the weight at once in four 16-bit lanes of one
// 64-bit word. False when the working rows cannot be allocated.
template <typename Counts, typename Finish>
bool Weighted3x3(const Locked& lock, uint16_t* out, Counts counts, Finish finish) {
  const int w = lock.Width(), h = lock.Height();
  Scratch<uint64_t> ring(static_cast<size_t>(w) * 4);
  if (!ring.ok()) return false;
  std::fill(ring.get() + static_cast<size_t>(w) * 3, ring.get() + static_cast<size_t>(w) * 4, uint64_t{0});
  auto expand = [&](uint16_t p) -> uint64_t {
    if (!counts(p)) return 0;
    return static_cast<uint64_t>(R5(p)) | static_cast<uint64_t>(G6(p)) << 16 | static_cast<uint64_t>(B5(p)) << 32 |
           uint64_t{1} << 48;
  };
  auto rowPass = [&](int y) {
    const uint16_t* row = lock.Row(y);
    uint64_t* dst = ring.get() + static_cast<size_t>(y % 3) * w;
    uint64_t prev = 0, cur = expand(row[0]);
    for (int x = 0; x < w; ++x) {
      const uint64_t next = x + 1 < w ? expand(row[x + 1]) : 0;
      dst[x] = prev + 2 * cur + next;
      prev = cur;
      cur = next;
    }
  };
  rowPass(0);
  if (h > 1) rowPass(1);
  for (int y = 0; y < h; ++y) {
    if (y >= 1 && y + 1 < h) rowPass(y + 1);
    // A missing row above or below reads as the zero row.
    const uint64_t* up = ring.get() + static_cast<size_t>(y > 0 ? (y - 1) % 3 : 3) * w;
    const uint64_t* mid = ring.get() + static_cast<size_t>(y % 3) * w;
    const uint64_t* down = ring.get() + static_cast<size_t>(y + 1 < h ? (y + 1) % 3 : 3) * w;
    uint16_t* o = out + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint64_t v = 2 * mid[x] + up[x] + down[x];
      o[x] = finish(static_cast<int>(v & 0xFFFF), static_cast<int>((v >> 16) & 0xFFFF),
                    static_cast<int>((v >> 32) & 0xFFFF), static_cast<int>(v >> 48));
    }
  }
  return true;
}

// Rewrites every pixel in place with f(pixel), which must depend on nothing
// else. A large picture goes through a table of all 65,536 results, built
// once for the call.
template <typename F>
void MapPixels(Surface* s, F f) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  if (lock.Pixels() > 2 * 65536) {
    Scratch<uint16_t> table(65536);
    if (table.ok()) {
      for (uint32_t p = 0; p < 65536; ++p) table[p] = f(static_cast<uint16_t>(p));
      for (int y = 0; y < h; ++y) {
        uint16_t* row = lock.Row(y);
        for (int x = 0; x < w; ++x) row[x] = table[row[x]];
      }
      return;
    }
  }
  for (int y = 0; y < h; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) row[x] = f(row[x]);
  }
}

// As MapPixels, leaving the pixels equal to the colour key (as 16 bits).
template <typename F>
void MapPixelsKeyed(Surface* s, uint32_t key, F f) {
  const uint16_t k = static_cast<uint16_t>(key);
  MapPixels(s, [&](uint16_t p) { return p == k ? p : f(p); });
}

// Rewrites every pixel with one of several results worked out for its
// value: all of them are tabled once for a large picture, and
// choose(results, x, y) picks the pixel's own (row order).
template <int N, typename F, typename Choose>
void MapPixelsChoosing(Surface* s, F f, Choose choose) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  Scratch<uint16_t> table(lock.Pixels() > 2 * 65536 ? 65536 * N : 0);
  const bool tabled = lock.Pixels() > 2 * 65536 && table.ok();
  if (tabled) {
    for (uint32_t p = 0; p < 65536; ++p) f(static_cast<uint16_t>(p), &table[p * N]);
  }
  uint16_t results[N];
  for (int y = 0; y < h; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < w; ++x) {
      const uint16_t* r = results;
      if (tabled) {
        r = &table[static_cast<size_t>(row[x]) * N];
      } else {
        f(row[x], results);
      }
      row[x] = choose(r, x, y);
    }
  }
}

// Rewrites every pixel in place with f(pixel, x, y), in row order.
template <typename F>
void MapPixelsAt(Surface* s, F f) {
  Locked lock(s);
  if (!lock.ok()) return;
  for (int y = 0; y < lock.Height(); ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < lock.Width(); ++x) row[x] = f(row[x], x, y);
  }
}

// Draws rand() mod d (d at least 1) in the shared generator's order; every
// remainder is tabled once, for the draws of a whole picture.
class RandomModulo {
 public:
  explicit RandomModulo(int64_t d) : d_(std::max<int64_t>(d, 1)), table_(plat::kRandMax + 1) {
    if (table_.ok()) {
      int64_t r = 0;  // v mod d, counted up without dividing
      for (int v = 0; v <= plat::kRandMax; ++v) {
        table_[v] = static_cast<int32_t>(r);
        if (++r == d_) r = 0;
      }
    }
  }
  int64_t Next() {
    const int v = plat::Random();
    return table_.ok() ? table_[v] : v % d_;
  }
  // The next n draws at once, in order, through raw (room for n numbers).
  void Fill(int64_t* out, int* raw, size_t n) {
    plat::RandomFill(raw, n);
    for (size_t i = 0; i < n; ++i) out[i] = table_.ok() ? table_[raw[i]] : raw[i] % d_;
  }

 private:
  int64_t d_;
  Scratch<int32_t> table_;
};

// Quotients s / n of window sums, tabled for the one count d that whole
// windows have (for sums up to `max`); other counts divide.
class WindowDivision {
 public:
  WindowDivision(int64_t d, int64_t max)
      : d_(d), max_(max), table_(d > 0 && max >= 0 && max < (1 << 20) ? static_cast<size_t>(max) + 1 : 0) {
    ok_ = d > 0 && max >= 0 && max < (1 << 20) && table_.ok();
    if (ok_) {
      for (int64_t v = 0; v <= max; ++v) table_[static_cast<size_t>(v)] = static_cast<uint16_t>(v / d);
    }
  }
  int64_t operator()(int64_t s, int64_t n) const {
    return ok_ && n == d_ && s >= 0 && s <= max_ ? table_[static_cast<size_t>(s)] : Quotient(s, n);
  }
  uint16_t Mean(const Sums& t) const {
    return PackRaw(static_cast<int>((*this)(t.r, t.n)), static_cast<int>((*this)(t.g, t.n)),
                   static_cast<int>((*this)(t.b, t.n)));
  }

 private:
  int64_t d_, max_;
  Scratch<uint16_t> table_;
  bool ok_ = false;
};

// The packed mean of window sums (n above 0).
inline uint16_t MeanColour(const Sums& t) {
  return PackRaw(static_cast<int>(Quotient(t.r, t.n)), static_cast<int>(Quotient(t.g, t.n)),
                 static_cast<int>(Quotient(t.b, t.n)));
}

// Integer quotients n / d for the 3 x 3 weighted windows: d 1..16, n up to
// 16 x 63.
struct SmallDivisions {
  uint8_t q[17][1009];
  SmallDivisions() {
    for (int d = 0; d <= 16; ++d)
      for (int n = 0; n <= 1008; ++n) q[d][n] = static_cast<uint8_t>(d == 0 ? 0 : n / d);
  }
};
const SmallDivisions& Divisions();

}  // namespace filters
