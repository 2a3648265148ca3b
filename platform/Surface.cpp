#include "Surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "PixelLoops.h"
#include "Sanitizers.h"

// The waiting draws (FillWhenUsed, CopyWhenUsed) keep every pixel as the
// draws made at once would leave it, seen from anything that uses the
// pixels: the accessors run the waiting draw before a read or a write, and
// a write to a surface that another waits to copy makes that copy first. A
// surface that another waits to copy never waits itself, and a surface
// waits for a copy of one other surface at most.

#if PEXMORA_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

namespace plat {

namespace {
constexpr int kMaxSide = 16384;

bool Inside(const Rect& r, const Rect& bounds) {
  return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right &&
         r.bottom <= bounds.bottom;
}

std::atomic<uint64_t> gSerials{0};
uint64_t NewSerial() { return gSerials.fetch_add(1, std::memory_order_relaxed) + 1; }
}  // namespace

Surface::Surface(int width, int height)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)), serial_(NewSerial()) {
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  RoomForKeyScan();
}

// A copy reads the pixels, a move takes them away: a waiting draw of either
// side runs first, and a surface waiting for a copy of pixels about to be
// replaced or taken away makes it first.
Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      serial_(NewSerial()),
      pixels_((other.BeforeReading(), other.pixels_)),
      colorKey_(other.colorKey_),
      hasColorKey_(other.hasColorKey_),
      lockCount_(other.lockCount_),
      clipList_(other.clipList_) {
  RoomForKeyScan();
}

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      serial_(NewSerial()),
      pixels_((other.BeforeWriting(), std::move(other.pixels_))),
      colorKey_(other.colorKey_),
      hasColorKey_(other.hasColorKey_),
      lockCount_(other.lockCount_),
      clipList_(std::move(other.clipList_)),
      keyRowsBefore_(std::move(other.keyRowsBefore_)) {
  ++other.generation_;
  RoomForKeyScan();
}

Surface& Surface::operator=(const Surface& other) {
  if (this == &other) return *this;
  other.BeforeReading();
  HandOverCopy();
  Forget();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  colorKey_ = other.colorKey_;
  hasColorKey_ = other.hasColorKey_;
  lockCount_ = other.lockCount_;
  clipList_ = other.clipList_;
  serial_ = NewSerial();
  RoomForKeyScan();
  return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  other.BeforeWriting();
  HandOverCopy();
  Forget();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  colorKey_ = other.colorKey_;
  hasColorKey_ = other.hasColorKey_;
  lockCount_ = other.lockCount_;
  clipList_ = std::move(other.clipList_);
  keyRowsBefore_.swap(other.keyRowsBefore_);
  serial_ = NewSerial();
  ++other.generation_;
  RoomForKeyScan();
  return *this;
}

void Surface::RoomForKeyScan() {
  // The key scan's rows, made with the pixels: a picture first drawn keyed
  // in a frame of play takes no memory there.
  if (height_ > 0) keyRowsBefore_.reserve(static_cast<size_t>(height_) + 1);
}

Surface::~Surface() {
  HandOverCopy();
  Forget();
}

uint16_t* Surface::Lock(int32_t* pitch) {
  BeforeWriting();
  ++lockCount_;
  ++generation_;
  if (pitch) *pitch = Pitch();
  return pixels_.data();
}

bool Surface::Unlock() {
  if (lockCount_ == 0) return false;
  --lockCount_;
  ++generation_;
  return true;
}

// The pixel loops are built twice where the compiler can: for processors
// with AVX2 and for every x86-64; the loader picks one when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PEXMORA_ROW_CLONES
#endif

// The address sanitizer checks every pixel of a plain loop one by one, which
// makes the keyed copy, the tests' busiest loop, many times slower than the
// drawing around it. Under the sanitizer its rows are checked whole first.
#if PEXMORA_ADDRESS_SANITIZER
#define PEXMORA_ASAN 1
#define PEXMORA_ROWS_CHECKED_WHOLE __attribute__((no_sanitize_address))
#else
#define PEXMORA_ASAN 0
#define PEXMORA_ROWS_CHECKED_WHOLE
#endif

namespace {
// Copies the pixels of an n x rows block of s that are not the key over d
// (strides in pixels): a select, so that the loop runs in vector registers.
PEXMORA_ROW_CLONES PEXMORA_ROWS_CHECKED_WHOLE void CopyUnkeyedRows(const uint16_t* __restrict s, size_t sStride,
                                                                 uint16_t* __restrict d, size_t dStride, int n,
                                                                 int rows, uint16_t key) {
  for (int y = 0; y < rows; ++y, s += sStride, d += dStride)
    for (int i = 0; i < n; ++i) d[i] = s[i] != key ? s[i] : d[i];
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEXMORA_COPY_AVX512 1
// With AVX-512 the pixels that are not the key are stored under a mask,
// thirty-two at a time, the end of a row under a narrower mask: the
// destination is never read.
__attribute__((target("avx512f,avx512bw"))) PEXMORA_ROWS_CHECKED_WHOLE void CopyUnkeyedRowsAvx512(
    const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n, int rows, uint16_t key) {
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  const int whole = n - n % 32;
  const __mmask32 tail = static_cast<__mmask32>((1ull << (n % 32)) - 1);
  for (int y = 0; y < rows; ++y, s += sStride, d += dStride) {
    for (int i = 0; i < whole; i += 32) {
      const __m512i p = _mm512_loadu_si512(s + i);
      _mm512_mask_storeu_epi16(d + i, _mm512_cmpneq_epi16_mask(p, k), p);
    }
    if (tail) {
      const __m512i p = _mm512_maskz_loadu_epi16(tail, s + whole);
      _mm512_mask_storeu_epi16(d + whole, tail & _mm512_cmpneq_epi16_mask(p, k), p);
    }
  }
}
#else
#define PEXMORA_COPY_AVX512 0
#endif

void CopyUnkeyed(const uint16_t* s, size_t sStride, uint16_t* d, size_t dStride, int n, int rows, uint16_t key) {
#if PEXMORA_ASAN
  // Under the address sanitizer each row is checked whole before the copy
  // runs unchecked; a row that reaches outside its memory is copied pixel by
  // pixel with every access checked, so the sanitizer reports where.
  const size_t bytes = static_cast<size_t>(n) * sizeof(uint16_t);
  for (int y = 0; y < rows; ++y) {
    const uint16_t* sr = s + y * sStride;
    uint16_t* dr = d + y * dStride;
    if (__asan_region_is_poisoned(const_cast<uint16_t*>(sr), bytes) || __asan_region_is_poisoned(dr, bytes)) {
      for (int i = 0; i < n; ++i) dr[i] = sr[i] != key ? sr[i] : dr[i];
    }
  }
#endif
#if PEXMORA_COPY_AVX512
  if (CurrentPixelLoops() == PixelLoops::kAvx512) {
    CopyUnkeyedRowsAvx512(s, sStride, d, dStride, n, rows, key);
    return;
  }
#endif
  CopyUnkeyedRows(s, sStride, d, dStride, n, rows, key);
}

// Fills an n x rows block (stride in pixels): through memset where both
// bytes of the colour are alike (black among them), else in a loop the
// compiler runs in vector registers.
PEXMORA_ROW_CLONES void FillPixels(uint16_t* d, size_t stride, size_t n, int rows, uint16_t colour) {
  for (int y = 0; y < rows; ++y, d += stride) {
    if ((colour >> 8) == (colour & 0xFF)) {
      std::memset(d, colour & 0xFF, n * 2);
    } else {
      for (size_t i = 0; i < n; ++i) d[i] = colour;
    }
  }
}

// Whether a row of n pixels holds the key (a loop the compiler runs in
// vector registers).
PEXMORA_ROW_CLONES bool RowHoldsKey(const uint16_t* s, int n, uint16_t key) {
  uint16_t found = 0;
  for (int i = 0; i < n; ++i) found |= static_cast<uint16_t>(s[i] == key);
  return found != 0;
}

// Keyed blits of fewer pixels than this never look at the key scan: the
// scan pays for itself on large pictures drawn again and again.
constexpr int64_t kKeyScanArea = 16384;

std::atomic<bool> gDrawsWait{true};
std::atomic<uint64_t> gWaitingDrawsMade{0};
}  // namespace

bool LetDrawsWait(bool on) { return gDrawsWait.exchange(on, std::memory_order_relaxed); }
uint64_t WaitingDrawsMade() { return gWaitingDrawsMade.load(std::memory_order_relaxed); }

void Surface::RunWaitingDraw() const {
  if (!(waits_ & kOwes)) return;
  waits_ = static_cast<uint8_t>(waits_ & ~kOwes);
  gWaitingDrawsMade.fetch_add(1, std::memory_order_relaxed);
  // The pixels are the surface's own; const only for the readers that run
  // the draw before they look.
  uint16_t* d = const_cast<uint16_t*>(pixels_.data());
  if (owedSource_) {
    const Surface* src = owedSource_;
    owedSource_ = nullptr;
    src->copier_ = nullptr;
    src->waits_ = static_cast<uint8_t>(src->waits_ & ~kCopiedLater);
    // The source never waits itself and has this surface's size.
    if (!pixels_.empty()) std::memcpy(d, src->pixels_.data(), pixels_.size() * sizeof(uint16_t));
  } else if (!pixels_.empty()) {
    FillPixels(d, 0, pixels_.size(), 1, owedColour_);
  }
}

void Surface::HandOverCopy() const {
  if (copier_) copier_->RunWaitingDraw();
}

void Surface::Forget() const {
  if (!(waits_ & kOwes)) return;
  if (owedSource_) {
    owedSource_->copier_ = nullptr;
    owedSource_->waits_ = static_cast<uint8_t>(owedSource_->waits_ & ~kCopiedLater);
    owedSource_ = nullptr;
  }
  waits_ = static_cast<uint8_t>(waits_ & ~kOwes);
}

void Surface::SettleBeforeWriting() {
  RunWaitingDraw();
  HandOverCopy();
}

void Surface::FillWhenUsed(uint16_t colour) {
  if (!gDrawsWait.load(std::memory_order_relaxed) || lockCount_ > 0 || pixels_.empty()) {
    Fill(colour, nullptr);
    return;
  }
  ++generation_;
  HandOverCopy();
  Forget();
  owedColour_ = colour;
  waits_ = static_cast<uint8_t>(waits_ | kOwes);
}

void Surface::CopyWhenUsed(const Surface& src) {
  // The blit copies every pixel where the clip list is empty or one of its
  // rectangles holds the whole surface (copying the same pixels again under
  // the others changes nothing).
  bool whole = clipList_.empty();
  for (const Rect& c : clipList_) whole = whole || Intersect(c, Bounds()) == Bounds();
  const bool waits = gDrawsWait.load(std::memory_order_relaxed) && &src != this && src.width_ == width_ &&
                     src.height_ == height_ && !pixels_.empty() && src.pixels_.size() == pixels_.size() &&
                     whole && lockCount_ == 0 && src.lockCount_ == 0 && src.waits_ == 0;
  if (!waits) {
    Blit(nullptr, src, nullptr, 0);
    return;
  }
  ++generation_;
  HandOverCopy();
  Forget();
  owedSource_ = &src;
  waits_ = static_cast<uint8_t>(waits_ | kOwes);
  src.copier_ = this;
  src.waits_ = static_cast<uint8_t>(src.waits_ | kCopiedLater);
}

bool Surface::RowsWithoutKey(int top, int bottom, uint16_t key) const {
  if (lockCount_ > 0 || top < 0 || bottom > height_ || top >= bottom) return false;
  const bool known = keyScanned_ && keySerial_ == serial_ && keyGeneration_ == generation_ && keyColour_ == key;
  if (!known) {
    if (keyedSerial_ != serial_ || keyedGeneration_ != generation_) {
      keyedSerial_ = serial_;
      keyedGeneration_ = generation_;
      return false;
    }
    keyRowsBefore_.resize(static_cast<size_t>(height_) + 1);
    keyRowsBefore_[0] = 0;
    for (int y = 0; y < height_; ++y) keyRowsBefore_[y + 1] = keyRowsBefore_[y] + (RowHoldsKey(Row(y), width_, key) ? 1 : 0);
    keyScanned_ = true;
    keySerial_ = serial_;
    keyGeneration_ = generation_;
    keyColour_ = key;
  }
  return keyRowsBefore_[bottom] == keyRowsBefore_[top];
}

void Surface::Fill(uint16_t colour, const Rect* rect) {
  ++generation_;
  Rect r = rect ? Intersect(*rect, Bounds()) : Bounds();
  if (r.Empty()) return;
  if (waits_) {
    // A fill of the whole surface hides a waiting draw.
    if (r == Bounds()) {
      HandOverCopy();
      Forget();
    } else {
      SettleBeforeWriting();
    }
  }
  if (r.left == 0 && r.right == width_) {
    // Whole rows are one run of memory.
    FillPixels(Row(r.top), 0, static_cast<size_t>(r.Height()) * width_, 1, colour);
    return;
  }
  FillPixels(Row(r.top) + r.left, static_cast<size_t>(width_), static_cast<size_t>(r.Width()), r.Height(), colour);
}

bool Surface::Blit(const Rect* dst, const Surface& src, const Rect* srcRect, uint32_t flags) {
  const Rect sr = srcRect ? *srcRect : src.Bounds();
  const Rect dr = dst ? *dst : Bounds();
  if (sr.Empty() || dr.Empty() || !Inside(sr, src.Bounds())) return false;
  if (clipList_.empty()) {
    BlitClipped(Bounds(), dr, src, sr, flags);
  } else {
    for (const Rect& c : clipList_) BlitClipped(Intersect(c, Bounds()), dr, src, sr, flags);
  }
  return true;
}

bool Surface::BlitWithin(const Rect& clip, const Rect* dst, const Surface& src, const Rect* srcRect,
                         uint32_t flags) {
  const Rect sr = srcRect ? *srcRect : src.Bounds();
  const Rect dr = dst ? *dst : Bounds();
  if (sr.Empty() || dr.Empty() || !Inside(sr, src.Bounds())) return false;
  BlitClipped(Intersect(clip, Bounds()), dr, src, sr, flags);
  return true;
}

bool Surface::BlitAt(int x, int y, const Surface& src, const Rect* srcRect, uint32_t flags) {
  const Rect sr = srcRect ? *srcRect : src.Bounds();
  if (sr.Empty() || !Inside(sr, src.Bounds())) return false;
  const Rect dr{x, y, x + sr.Width(), y + sr.Height()};
  BlitClipped(Bounds(), dr, src, sr, flags);
  return true;
}

void Surface::BlitClipped(const Rect& clip, const Rect& dr, const Surface& src, const Rect& sr,
                          uint32_t flags) {
  ++generation_;
  const Rect out = Intersect(clip, dr);
  if (out.Empty()) return;
  bool keyed = (flags & kBlitKeySource) && src.HasColorKey();
  const uint16_t key = src.ColorKey();
  // A large keyed blit from rows that hold no key pixel is a plain copy.
  if (keyed && &src != this && static_cast<int64_t>(out.Width()) * out.Height() >= kKeyScanArea &&
      src.RowsWithoutKey(sr.top, sr.bottom, key)) {
    keyed = false;
  }
  if (waits_) {
    // An unkeyed blit from another surface writes every pixel it covers
    // without reading one: over the whole surface it hides a waiting draw.
    if (!keyed && &src != this && out == Bounds()) {
      HandOverCopy();
      Forget();
    } else {
      SettleBeforeWriting();
    }
  }
  const bool mirrorX = flags & kBlitMirrorLeftRight;
  const bool mirrorY = flags & kBlitMirrorUpDown;
  const int64_t sw = sr.Width(), sh = sr.Height();
  const int64_t dw = dr.Width(), dh = dr.Height();
  const bool stretched = sw != dw || sh != dh;

  if (!stretched && !mirrorX && !mirrorY) {
    const int n = out.Width();
    if (keyed && &src != this) {
      // Two surfaces never overlap: the whole block in one pass.
      CopyUnkeyed(src.Row(sr.top + (out.top - dr.top)) + sr.left + (out.left - dr.left),
                  static_cast<size_t>(src.width_), Row(out.top) + out.left, static_cast<size_t>(width_), n,
                  out.Height(), key);
      return;
    }
    for (int y = out.top; y < out.bottom; ++y) {
      const uint16_t* s = src.Row(sr.top + (y - dr.top)) + sr.left + (out.left - dr.left);
      uint16_t* d = Row(y) + out.left;
      if (!keyed) {
        std::memmove(d, s, static_cast<size_t>(n) * 2);
      } else {
        // Within one surface the rows may overlap: pixel by pixel, as written.
        for (int i = 0; i < n; ++i) d[i] = s[i] != key ? s[i] : d[i];
      }
    }
    return;
  }

  // Source column for every destination column of the clipped area, in a
  // buffer kept from one blit to the next.
  thread_local std::vector<int> columns;
  if (columns.size() < static_cast<size_t>(out.Width())) columns.resize(static_cast<size_t>(out.Width()));
  for (int x = out.left; x < out.right; ++x) {
    const int64_t off = (static_cast<int64_t>(x - dr.left) * sw) / dw;
    columns[x - out.left] = static_cast<int>(mirrorX ? sr.right - 1 - off : sr.left + off);
  }
  // A keyed stretch between two surfaces gathers the pixels of each source
  // row it uses once into a buffer and copies the unkeyed ones from there,
  // as the plain keyed copy does, for every row made from it (a grown
  // picture makes several from one).
  const int n = out.Width();
  const bool gathered = keyed && &src != this;
  thread_local std::vector<uint16_t> row;
  if (gathered && row.size() < static_cast<size_t>(n)) row.resize(static_cast<size_t>(n));
  int lastSy = -1;
  for (int y = out.top; y < out.bottom; ++y) {
    const int64_t off = (static_cast<int64_t>(y - dr.top) * sh) / dh;
    const int sy = static_cast<int>(mirrorY ? sr.bottom - 1 - off : sr.top + off);
    const uint16_t* s = src.Row(sy);
    uint16_t* d = Row(y) + out.left;
    if (gathered) {
      if (sy != lastSy) {
        for (int i = 0; i < n; ++i) row[i] = s[columns[i]];
        lastSy = sy;
      }
      CopyUnkeyed(row.data(), 0, d, 0, n, 1, key);
      continue;
    }
    if (!keyed && sy == lastSy && &src != this) {
      // A grown picture repeats its source rows: the row above, made from
      // the same source row, is this row already.
      std::memcpy(d, d - width_, static_cast<size_t>(n) * 2);
      continue;
    }
    lastSy = sy;
    if (keyed) {
      for (int i = 0; i < n; ++i) {
        const uint16_t p = s[columns[i]];
        d[i] = p != key ? p : d[i];
      }
    } else {
      for (int i = 0; i < n; ++i) d[i] = s[columns[i]];
    }
  }
}

}  // namespace plat
