#pragma once
// An off-screen picture of 16-bit RGB565 pixels: the one kind of surface the
// game draws on. It owns its pixels, may carry a source colour key and a clip
// list, and blits onto other surfaces with the key, stretching and mirroring.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Rect.h"

namespace plat {

enum BlitFlags : uint32_t {
  kBlitKeySource = 1u << 0,       // skip source pixels equal to the source's colour key
  kBlitMirrorLeftRight = 1u << 1, // mirror the source horizontally
  kBlitMirrorUpDown = 1u << 2,    // mirror the source vertically
};

class Surface {
 public:
  // Sizes are clamped to 0..16384 on each side; a zero-sized surface draws nothing.
  Surface(int width, int height);
  // A copy is a surface of its own, with a serial of its own.
  Surface(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(const Surface& other);
  Surface& operator=(Surface&& other) noexcept;
  ~Surface();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * 2; }  // bytes per row
  uint16_t* Pixels() {
    BeforeWriting();
    ++generation_;
    return pixels_.data();
  }
  const uint16_t* Pixels() const {
    BeforeReading();
    return pixels_.data();
  }
  uint16_t* Row(int y) {
    BeforeWriting();
    ++generation_;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const uint16_t* Row(int y) const {
    BeforeReading();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }

  // The serial names this surface among all that the program makes; the
  // generation moves on whenever its pixels may change (writable memory
  // handed out, a lock, a fill, a blit onto it). While both stay the same and
  // the surface is not locked, its pixels are the same, so a picture made
  // from them may be kept.
  uint64_t Serial() const { return serial_; }
  uint64_t Generation() const { return generation_; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }

  void SetColorKey(uint16_t key) { colorKey_ = key; hasColorKey_ = true; }
  void ClearColorKey() { hasColorKey_ = false; }
  bool HasColorKey() const { return hasColorKey_; }
  uint16_t ColorKey() const { return colorKey_; }

  // Blits onto this surface are limited to the union of these rectangles (each
  // cut to the surface); an empty list means the whole surface.
  void SetClipList(std::vector<Rect> rects) { clipList_ = std::move(rects); }
  const std::vector<Rect>& ClipList() const { return clipList_; }

  // Locking hands out the pixel memory; the surface counts nested locks.
  uint16_t* Lock(int32_t* pitch);
  bool Unlock();
  bool IsLocked() const { return lockCount_ > 0; }

  // Fills the rectangle (cut to the surface), or the whole surface for null.
  void Fill(uint16_t colour, const Rect* rect);

  // A whole-surface draw that waits until the pixels are next used: Fill of
  // the whole surface, or the unkeyed Blit of the whole of src over the whole
  // of this surface. Whatever reads or writes the pixels (a row or the pixels
  // handed out, a lock, a fill, a blit onto or from it, a copy or a move)
  // finds them drawn; a blit or fill that hides every pixel without reading
  // them (an opaque copy over the whole surface) comes first and the waiting
  // draw never runs, so a page cleared for a frame whose picture covers it
  // is never cleared. Until the copy is made, writing to src, moving or
  // destroying it makes the copy first. A locked surface, a clip list, a
  // source of another size or one that waits itself draws at once. Reading
  // may run the waiting draw: a surface that waits is read by one thread at
  // a time, and memory handed out before the call is not written after it.
  void FillWhenUsed(uint16_t colour);
  void CopyWhenUsed(const Surface& src);
  // True while a draw waits (the tests look).
  bool DrawWaits() const { return (waits_ & kOwes) != 0; }

  // Copies srcRect of src (null: all of it) onto dst of this surface (null:
  // all of it), stretching when the sizes differ, clipped by the clip list.
  // False when a rectangle is empty or lies outside its surface.
  bool Blit(const Rect* dst, const Surface& src, const Rect* srcRect, uint32_t flags);

  // Blit limited to `clip` (cut to this surface) in place of the clip list.
  bool BlitWithin(const Rect& clip, const Rect* dst, const Surface& src, const Rect* srcRect, uint32_t flags);

  // Copies srcRect of src with its top-left at (x, y), without stretching and
  // clipped to this surface.
  bool BlitAt(int x, int y, const Surface& src, const Rect* srcRect, uint32_t flags);

 private:
  void BlitClipped(const Rect& clip, const Rect& dst, const Surface& src, const Rect& sr,
                   uint32_t flags);

  // Bits of waits_: this surface owes its pixels a waiting draw; another
  // surface owes itself a copy of these pixels.
  static constexpr uint8_t kOwes = 1, kCopiedLater = 2;
  void BeforeWriting() {
    if (waits_) [[unlikely]] SettleBeforeWriting();
  }
  void BeforeReading() const {
    if (waits_ & kOwes) [[unlikely]] RunWaitingDraw();
  }
  void SettleBeforeWriting();
  // Runs the waiting draw.
  void RunWaitingDraw() const;
  // The surface that waits for a copy of these pixels makes it now.
  void HandOverCopy() const;
  // The waiting draw dropped: every pixel is about to be replaced.
  void Forget() const;
  // True when rows top..bottom-1 hold no pixel of the key, as a scan made
  // since the pixels last changed tells. Pixels are scanned at their second
  // keyed use with the same serial and generation, so that a picture drawn
  // once after each change is never scanned.
  bool RowsWithoutKey(int top, int bottom, uint16_t key) const;
  // Room for the key scan of every row.
  void RoomForKeyScan();

  int width_ = 0;
  int height_ = 0;
  uint64_t serial_ = 0;
  uint64_t generation_ = 0;
  std::vector<uint16_t> pixels_;
  uint16_t colorKey_ = 0;
  bool hasColorKey_ = false;
  int lockCount_ = 0;
  std::vector<Rect> clipList_;

  // The waiting draw: a fill of owedColour_, or a copy of owedSource_
  // (whose copier_ is this surface).
  mutable uint8_t waits_ = 0;
  mutable uint16_t owedColour_ = 0;
  mutable const Surface* owedSource_ = nullptr;
  mutable Surface* copier_ = nullptr;

  // The key scan: for the pixels of keySerial_ and keyGeneration_, the rows
  // before each row that hold keyColour_; and the pixels of the last keyed
  // use.
  mutable bool keyScanned_ = false;
  mutable uint16_t keyColour_ = 0;
  mutable uint64_t keySerial_ = 0, keyGeneration_ = 0;
  mutable uint64_t keyedSerial_ = 0, keyedGeneration_ = 0;
  mutable std::vector<int32_t> keyRowsBefore_;
};

// While on (as the program runs), FillWhenUsed and CopyWhenUsed may wait;
// off, they draw at once (the tests draw both ways and compare). Returns the
// setting before.
bool LetDrawsWait(bool on);
// How many waiting draws have been made since the program started (the
// tests count the ones a picture hid).
uint64_t WaitingDrawsMade();

}  // namespace plat
