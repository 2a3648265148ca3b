// The creation wrappers that build whole sprites from bitmaps, tiling with a
// BOB's frames, and copying a frame's pixels out.
#include <algorithm>

#include "engine/Bob.h"
#include "engine/BobDraw.h"

namespace {

// Builds complete sprites by creating the surfaces first and then filling the frames, either
// straight from bitmap cells or by stretching cells held in a temporary BOB. A wrapper returns 0
// when its arguments are unusable or the sprite cannot be created; a cell that fails to load
// afterwards does not change the result. The tiling routines use the BOB itself as a cursor,
// moving it from tile to tile, and the capture routines copy the current frame into a caller's
// buffer.
constexpr uint32_t kMultiFrameVisible = BobAttrMultiFrame | BobAttrVisible;   // 18
constexpr uint32_t kSingleFrameVisible = BobAttrSingleFrame | BobAttrVisible; // 17

// Video memory first when asked, then system memory: one attempt each, and a
// failure is reported rather than tried again.
int CreateInMemory(BOB* bob, int x, int y, int width, int height, int frames, uint32_t attr,
                   uint16_t key, bool videoFirst) {
  if (videoFirst && CreateBob(bob, x, y, width, height, frames, attr, kVideoMemory, key, 16)) {
    return 1;
  }
  return CreateBob(bob, x, y, width, height, frames, attr, kSystemMemory, key, 16);
}

// Only the pointers can be checked: both lists must hold at least numFrames entries.
bool ListsUsable(int numFrames, const int* cx, const int* cy) {
  return numFrames >= 1 && numFrames <= kBobMaxFrames && cx && cy;
}

int ScaledBob(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width, int height,
              uint16_t colorKey, int noFill, const BitmapFile* bitmap, bool videoFirst) {
  if (!bob || !CreateInMemory(bob, x, y, width, height, 1, kSingleFrameVisible, colorKey,
                              videoFirst)) {
    return 0;
  }
  // With noFill set the sprite has its surface, but nothing is drawn on it and it is not marked as
  // loaded.
  if (!noFill && cellWidth > 0 && cellHeight > 0) {
    // The keyed stretch skips 0x00FF pixels, so the frame is cleared first and those places stay
    // 0. A failed load leaves the whole frame at 0.
    FillSurface(bob->frames[0], 0, nullptr);
    // The cell is stretched with 0x00FF as the transparent colour.
    BOB temp;
    if (CreateBob(&temp, 0, 0, cellWidth, cellHeight, 1, kSingleFrameVisible, kSystemMemory,
                  0x00FF, 16)) {
      if (LoadBobFrame(&temp, bitmap, 0, 0, 0, kBobAbsoluteMode)) {
        const Rect dst{0, 0, width, height}, src{0, 0, cellWidth, cellHeight};
        bob->frames[0]->Blit(&dst, *temp.frames[0], &src, plat::kBlitKeySource);
      }
      // BOB has no destructor, so the temporary surface must be given back here, whether or not
      // the cell was loaded.
      DestroyBob(&temp);
    }
    bob->attr |= BobAttrLoaded;
  }
  return 1;
}

int AnimatedBob(BOB* bob, int x, int y, int width, int height, uint16_t colorKey, int numFrames,
                const int* cx, const int* cy, const BitmapFile* bitmap, bool videoFirst) {
  if (!bob || !ListsUsable(numFrames, cx, cy) ||
      !CreateInMemory(bob, x, y, width, height, numFrames, kMultiFrameVisible, colorKey,
                      videoFirst)) {
    return 0;
  }
  // Frame i comes from grid cell (cx[i], cy[i]). A cell that fails to load does not stop the
  // others.
  for (int i = 0; i < numFrames; ++i) LoadBobFrame(bob, bitmap, i, cx[i], cy[i], kBobCellMode);
  return 1;
}

}  // namespace

// The picture is taken from gScratchBitmap, which the caller must have filled beforehand. Video
// memory is tried first.
int CreateBobFromBitmap(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width,
                        int height, uint16_t colorKey, int numFrames, const int* cx,
                        const int* cy) {
  if (!bob || !ListsUsable(numFrames, cx, cy) ||
      !CreateInMemory(bob, x, y, width, height, numFrames, kMultiFrameVisible, colorKey, true)) {
    return 0;
  }
  for (int i = 0; i < numFrames; ++i) {
    LoadBobFrameScaled(bob, &gScratchBitmap, i, cx[i], cy[i], kBobCellMode, cellWidth, cellHeight);
  }
  return 1;
}

int CreateScaledBob(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width, int height,
                    uint16_t colorKey, int noFill, const BitmapFile* bitmap) {
  return ScaledBob(bob, x, y, cellWidth, cellHeight, width, height, colorKey, noFill, bitmap,
                   false);
}

int CreateScaledBobVideo(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width,
                         int height, uint16_t colorKey, int noFill, const BitmapFile* bitmap) {
  return ScaledBob(bob, x, y, cellWidth, cellHeight, width, height, colorKey, noFill, bitmap,
                   true);
}

int CreateAnimatedBob(BOB* bob, int x, int y, int width, int height, uint16_t colorKey,
                      int numFrames, const int* cx, const int* cy, const BitmapFile* bitmap) {
  return AnimatedBob(bob, x, y, width, height, colorKey, numFrames, cx, cy, bitmap, false);
}

int CreateAnimatedBobVideo(BOB* bob, int x, int y, int width, int height, uint16_t colorKey,
                           int numFrames, const int* cx, const int* cy, const BitmapFile* bitmap) {
  return AnimatedBob(bob, x, y, width, height, colorKey, numFrames, cx, cy, bitmap, true);
}

// The cells are loaded unscaled into a second BOB keyed on 0xF81F and stretched from there, so
// both sets of frames exist at once until the end. The key of the finished sprite is colorKey,
// independent of the one used for stretching.
int CreateAnimatedScaledBob(BOB* bob, int x, int y, int cellWidth, int cellHeight,
                            uint16_t colorKey, int numFrames, const int* cx, const int* cy,
                            int width, int height, const BitmapFile* bitmap, int video) {
  if (!bob || !ListsUsable(numFrames, cx, cy) ||
      !CreateInMemory(bob, x, y, width, height, numFrames, kMultiFrameVisible, colorKey,
                      video != 0)) {
    return 0;
  }
  BOB cells;
  if (!CreateBob(&cells, 0, 0, cellWidth, cellHeight, numFrames, kMultiFrameVisible, kSystemMemory,
                 0xF81F, 16)) {
    return 1;  // the sprite exists; its frames stay blank
  }
  const Rect src{0, 0, cellWidth, cellHeight}, dst{0, 0, width, height};
  for (int i = 0; i < numFrames; ++i) {
    LoadBobFrame(&cells, bitmap, i, cx[i], cy[i], kBobCellMode);
    // Clearing has to come before the stretch, which leaves the places of key-coloured pixels
    // untouched.
    FillSurface(bob->frames[i], 0, nullptr);
    bob->frames[i]->Blit(&dst, *cells.frames[i], &src, plat::kBlitKeySource);
  }
  DestroyBob(&cells);
  bob->sourceInfo[0] = cellWidth;
  bob->sourceInfo[1] = cellHeight;
  bob->attr |= BobAttrLoaded;
  return 1;
}

int FillRectWithTiles(BOB* bob, Surface* surface, int left, int top, int right, int bottom,
                      int firstFrame) {
  // Besides refusing an empty BOB, this guards the divisions below against zero.
  if (!bob || bob->width <= 0 || bob->height <= 0) return 0;
  // The extra row covers a remainder: a height of 100 with 32-pixel tiles gives 4 rows. At exactly
  // 96 there are also 4, and the last one, starting on the bottom edge, is clipped to nothing.
  const int rows = (bottom - top) / bob->height + 1;
  const int columns = (right - left) / bob->width + 1;
  const int f0 = firstFrame;
  const Rect clip{left, top, right, bottom};
  int f = f0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // The BOB's own place and frame are overwritten for each tile and stay at the last one, so a
      // caller that needs the old values must save them.
      bob->x = left + c * bob->width;
      bob->y = top + r * bob->height;
      bob->currFrame = f;
      DrawBobScaledClipped(bob, surface, bob->width, bob->height, clip, 0);
      // Rows alternate between two pairs of frames. With firstFrame 0 and three columns, the rows
      // read 0, 3, 0, then 9, 6, 9, then 0, 3, 0; the BOB therefore needs frames up to firstFrame
      // + 9.
      if (f == f0) {
        f = f0 + 3;
      } else if (f == f0 + 3) {
        f = f0;
      } else if (f == f0 + 9) {
        f = f0 + 6;
      } else {
        f = f0 + 9;
      }
    }
    // The new row's first frame depends only on which pair the old row used, not on whether its
    // column count was odd or even.
    f = (f == f0 || f == f0 + 3) ? f0 + 9 : f0;
  }
  return 1;
}

int FillWithTilesAt(BOB* bob, Surface* surface, int width, int height, int useBobPosition, int x,
                    int y) {
  if (!bob || bob->width <= 0 || bob->height <= 0) return 0;
  // The start is read before the loop because drawing moves the BOB. With useBobPosition set, a
  // second call would start from the last tile of the first.
  const int x0 = useBobPosition ? bob->x : x;
  const int y0 = useBobPosition ? bob->y : y;
  const int rows = height / bob->height + 1;
  const int columns = width / bob->width + 1;
  const Rect area{x0, y0, x0 + width, y0 + height};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bob->x = x0 + c * bob->width;
      bob->y = y0 + r * bob->height;
      DrawBobClipped(bob, surface, area, 0, 0);
    }
  }
  return 1;
}

namespace {
int Capture(const BOB* bob, uint16_t* buffer, int maxWidth, int maxHeight, int rowLength) {
  Surface* f = BobCurrentFrame(bob);
  // A frame larger than the limits is refused, not cropped, so nothing is written past the layout
  // the caller expects.
  if (!bob || !buffer || !f || bob->width > maxWidth || bob->height > maxHeight) return 0;
  int32_t pitch = 0;
  // Only read: the picture keeps its generation.
  const uint16_t* mem = PixelsToRead(f, &pitch);
  if (!mem) return 0;
  for (int y = 0; y < bob->height; ++y) {
    const uint16_t* s = mem + static_cast<ptrdiff_t>(y) * (pitch / 2);
    // Rows are rowLength apart whatever the frame's width: a 40-pixel frame in a 50-pixel layout
    // starts row 1 at element 50 and leaves 40 to 49 as they were.
    std::copy(s, s + bob->width, buffer + static_cast<ptrdiff_t>(y) * rowLength);
  }
  return 1;
}
}  // namespace

// A full-size frame fills 50 * 50 = 2500 values of the buffer.
int CaptureBobPixels50(const BOB* bob, uint16_t* buffer) { return Capture(bob, buffer, 50, 50, 50); }
// The height limit is 100, not 120, so a full-size frame fills 12000 values.
int CaptureBobPixels120(const BOB* bob, uint16_t* buffer) {
  return Capture(bob, buffer, 120, 100, 120);
}
// A full-size frame fills 640000 values, or 1280000 bytes.
int CaptureBobPixels800(const BOB* bob, uint16_t* buffer) {
  return Capture(bob, buffer, 800, 800, 800);
}
