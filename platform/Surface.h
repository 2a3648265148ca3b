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
  ~Surface() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * 2; }  // bytes per row
  uint16_t* Pixels() {
    ++generation_;
    return pixels_.data();
  }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t* Row(int y) {
    ++generation_;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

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

  int width_ = 0;
  int height_ = 0;
  uint64_t serial_ = 0;
  uint64_t generation_ = 0;
  std::vector<uint16_t> pixels_;
  uint16_t colorKey_ = 0;
  bool hasColorKey_ = false;
  int lockCount_ = 0;
  std::vector<Rect> clipList_;
};

}  // namespace plat
