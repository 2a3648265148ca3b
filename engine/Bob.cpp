// Creating, loading, caching and releasing BOB sprites.
#include "engine/Bob.h"

#include <algorithm>
#include <new>

#include "engine/BobDraw.h"

// The surface still belongs to the BOB. The range check is against the array and not numFrames, so
// a slot without a surface also gives null.
Surface* BobCurrentFrame(const BOB* bob) {
  if (!bob || bob->currFrame < 0 || bob->currFrame >= kBobMaxFrames) return nullptr;
  return bob->frames[bob->currFrame];
}

// Overwrites the BOB without releasing what it held, so one that owns surfaces must go through
// DestroyBob first. Refused arguments leave it untouched; a surface that cannot be made leaves it
// reset.
int CreateBob(BOB* bob, int x, int y, int width, int height, int numFrames, uint32_t attr,
              uint32_t memoryFlags, uint16_t colorKey, int bitsPerPixel) {
  // A BOB holds 1 to 64 frames of a drawable size; anything else is refused.
  if (!bob || numFrames < 1 || numFrames > kBobMaxFrames || width <= 0 || height <= 0) return 0;
  *bob = BOB{};
  bob->colorKey = colorKey;
  bob->memoryFlags = memoryFlags;
  bob->numFrames = numFrames;
  bob->bitsPerPixel = bitsPerPixel;
  bob->attr = attr;
  bob->x = x;
  bob->y = y;
  bob->width = width;
  bob->height = height;
  bob->state = 1;
  bob->animPeriod = 3.0f;
  // Rounds the surface width up to a multiple of 8: width 20 gets 4 more columns, width 40 none.
  // The width field keeps the unpadded size.
  bob->widthPad = width % 8 == 0 ? 0 : 8 - width % 8;
  for (int i = 0; i < numFrames; ++i) {
    bob->frames[i] = CreateOffscreenSurface(width + bob->widthPad, height, memoryFlags, colorKey);
    if (!bob->frames[i]) {
      for (int j = 0; j < i; ++j) ReleaseSurface(bob->frames[j]);
      *bob = BOB{};
      return 0;
    }
  }
  bob->workInts[5] = 255;
  bob->workInts[6] = -5;
  return 1;
}

// Copies the pointers, not the pictures: the clone shares frames, animation lists and cache with
// the source, which must outlive it. The flag is what stops DestroyBob from freeing them twice.
int CloneBob(const BOB* source, BOB* destination) {
  if (!source || !destination || source == destination) return 0;
  *destination = *source;
  destination->attr |= BobAttrClone;
  return 1;
}

// Only a BOB without the clone flag frees its surfaces and lists; a clone merely drops its
// pointers.
int DestroyBob(BOB* bob) {
  if (!bob) return 0;
  if (!(bob->attr & BobAttrClone)) {
    for (Surface*& f : bob->frames) ReleaseSurface(f);
    for (int32_t*& a : bob->animations) delete[] a;
    if (bob->frameCacheBuilt) {
      for (Surface*& c : bob->frameCache) ReleaseSurface(c);
    }
  }
  // Clears only what is set, so that the sprites of a static object that
  // never made any are torn down at exit without being paged in.
  for (Surface*& f : bob->frames) {
    if (f) f = nullptr;
  }
  for (int32_t*& a : bob->animations) {
    if (a) a = nullptr;
  }
  for (Surface*& c : bob->frameCache) {
    if (c) c = nullptr;
  }
  if (bob->frameCacheBuilt) bob->frameCacheBuilt = 0;
  return 1;
}

// Takes 16-bit bitmaps only and needs the frame's surface to exist already, normally from
// CreateBob.
int LoadBobFrame(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode) {
  if (!bob) return 0;
  if (frame < 0 || frame >= kBobMaxFrames || !bob->frames[frame]) return 0;
  if (!bitmap || !bitmap->Loaded() || bitmap->infoHeader.bitCount != 16) return 0;
  bob->frameSources[frame] = BobFrameSource{cx, cy, mode};
  int64_t left = cx, top = cy;
  // In cell mode cx and cy count cells on a sheet with one-pixel lines around them: at width 40,
  // column 2 starts at 41 * 2 + 1 = 83. In other modes they are pixel positions.
  if (mode == kBobCellMode) {
    left = static_cast<int64_t>(bob->width + 1) * cx + 1;
    top = static_cast<int64_t>(bob->height + 1) * cy + 1;
  }
  Surface* s = bob->frames[frame];
  int32_t pitch = 0;
  uint16_t* mem = LockSurface(s, &pitch);
  if (!mem) return 0;
  // The copy stays inside the bitmap: the part of the frame that lies beyond
  // its right or bottom edge (the width padding included) is the colour key.
  const int64_t bw = bitmap->Width(), bh = bitmap->Height();
  // This is the padded width, so the padding columns take whatever follows the cell in the bitmap,
  // where there is any.
  const int fw = s->Width();
  const uint16_t* px = bitmap->Pixels16();
  for (int row = 0; row < bob->height; ++row) {
    uint16_t* d = mem + static_cast<ptrdiff_t>(row) * (pitch / 2);
    std::fill(d, d + fw, bob->colorKey);
    const int64_t sy = top + row;
    if (sy < 0 || sy >= bh) continue;
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + fw, bw);
    if (x0 >= x1) continue;
    // When the frame starts left of the bitmap, the copy is shifted to match: left -3 gives x0 0
    // and writing begins at column 3.
    std::copy(px + sy * bw + x0, px + sy * bw + x1, d + (x0 - left));
  }
  UnlockSurface(s);
  bob->attr |= BobAttrLoaded;
  return 1;
}

namespace {

// Loads the cell into a temporary one-frame BOB keyed with `key` and draws it
// stretched onto the frame, so key pixels leave the frame as it was.
int StretchCellOntoFrame(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode,
                         int cellWidth, int cellHeight, uint16_t key) {
  if (!bob || frame < 0 || frame >= kBobMaxFrames || !bob->frames[frame]) return 0;
  BOB temp;
  if (!CreateBob(&temp, 0, 0, cellWidth, cellHeight, 1, BobAttrSingleFrame | BobAttrVisible,
                 kSystemMemory, key, 16)) {
    return 0;
  }
  // The cell position is worked out from the temporary BOB's size, so the sheet's grid follows
  // cellWidth and cellHeight and not the size of the target.
  int ok = LoadBobFrame(&temp, bitmap, 0, cx, cy, mode);
  if (ok) {
    const Rect dst{0, 0, bob->width, bob->height};
    const Rect src{0, 0, cellWidth, cellHeight};
    ok = bob->frames[frame]->Blit(&dst, *temp.frames[0], &src, plat::kBlitKeySource) ? 1 : 0;
  }
  DestroyBob(&temp);
  return ok;
}

}  // namespace

// The result says only that there was a BOB: a cell that fails to load still returns 1 and records
// its size. The key 0xF81F is full red and blue without green.
int ScaleBitmapCellIntoBob(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode,
                           int cellWidth, int cellHeight) {
  if (!bob) return 0;
  StretchCellOntoFrame(bob, bitmap, frame, cx, cy, mode, cellWidth, cellHeight, 0xF81F);
  bob->sourceInfo[0] = cellWidth;
  bob->sourceInfo[1] = cellHeight;
  return 1;
}

// Does the same work, but returns 1 for a null BOB too.
int LoadBobFrameScaled(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode,
                       int cellWidth, int cellHeight) {
  ScaleBitmapCellIntoBob(bob, bitmap, frame, cx, cy, mode, cellWidth, cellHeight);
  return 1;
}

// Stores its own copy of the frame numbers, closed by -1: 3, 4, 5 is kept as 3, 4, 5, -1, and a
// count of 0 as -1 alone. The numbers are not checked against numFrames.
int LoadBobAnimation(BOB* bob, int sequence, int count, const int* frames) {
  if (!bob || sequence < 0 || sequence >= kBobMaxAnimations || count < 0 ||
      count > 4096 || (count > 0 && !frames)) {
    return 0;
  }
  auto* list = new (std::nothrow) int32_t[static_cast<size_t>(count) + 1];
  if (!list) return 0;
  for (int i = 0; i < count; ++i) list[i] = frames[i];
  list[count] = -1;
  // The old list goes only after the new one is allocated, so a failure keeps it. A clone's list
  // may still be in use by its source and is not deleted.
  if (!(bob->attr & BobAttrClone)) delete[] bob->animations[sequence];
  bob->animations[sequence] = list;
  return 1;
}

// Draws through the BOB itself, so it leaves currFrame on the last frame and the position at 0, 0;
// a caller that needs the old values must save them.
int BuildBobFrameCache(BOB* bob) {
  if (!bob) return 0;
  for (int i = 0; i < bob->numFrames && i < kBobMaxFrames; ++i) {
    bob->currFrame = i;
    bob->x = 0;
    bob->y = 0;
    ReleaseSurface(bob->frameCache[i]);
    bob->frameCache[i] = CreateOffscreenSurface(bob->width, bob->height, kSystemMemory, 0);
    // A frame without a surface is passed over, yet the cache is still marked as built, so its
    // entries can be null.
    if (!bob->frameCache[i]) continue;
    FillSurface(bob->frameCache[i], 0, nullptr);
    DrawBobAlpha(bob, bob->frameCache[i], 0, 1, 0);
  }
  bob->frameCacheBuilt = 1;
  return 1;
}
