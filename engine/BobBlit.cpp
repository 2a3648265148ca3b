// Surface-level copies of BOB drawing: mirrored, rotated, and the keyed
// rectangle copy between two screen-bounded surfaces.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/BobDraw.h"

namespace {
// Copies 16-bit pictures between surfaces. Mirroring is left to the surface's own Blit through
// flags, an unknown mode giving a plain copy, while rotation and the keyed copy work on pixel
// memory. Those two read the source without locking it and write the destination between
// LockSurface and UnlockSurface, so an early return after the lock would leave it locked. Pitches
// are in bytes and are halved to index 16-bit pixels.
uint32_t MirrorFlags(int mode) {
  switch (mode) {
    case 1: return plat::kBlitMirrorLeftRight;
    case 2: return plat::kBlitMirrorUpDown;
    case 3: return plat::kBlitMirrorLeftRight | plat::kBlitMirrorUpDown;
    default: return 0;
  }
}
}  // namespace

int BlitMirrored(Surface* source, Surface* destination, Rect src, Rect dst, int mirrorMode) {
  if (!source || !destination) return 0;
  return destination->Blit(&dst, *source, &src, MirrorFlags(mirrorMode)) ? 1 : 0;
}

// The visible bit is not consulted. Both rectangles have the BOB's size, so nothing is stretched.
int DrawBobMirrored(const BOB* bob, Surface* surface, int mirrorMode) {
  Surface* frame = BobCurrentFrame(bob);
  if (!frame) return 0;
  return BlitMirrored(frame, surface, Rect{0, 0, bob->width, bob->height},
                      Rect{bob->x, bob->y, bob->x + bob->width, bob->y + bob->height}, mirrorMode);
}

int DrawBobRotated(const BOB* bob, Surface* surface, int angle, int centreX, int centreY) {
  Surface* frame = BobCurrentFrame(bob);
  if (!frame || !surface) return 0;
  // Brings any angle into 0 to 359 for the tables, since % keeps the sign: -90 becomes 270.
  const int a = ((angle % 360) + 360) % 360;
  const float c = gCosTable[a], s = gSinTable[a];
  const int w = bob->width, h = bob->height;
  // A negative centre coordinate stands for the middle of the frame on that axis.
  const int cx = centreX < 0 ? w / 2 : centreX;
  const int cy = centreY < 0 ? h / 2 : centreY;
  // The bounding box of the frame's corners turned about the centre.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  const float corners[4][2] = {{0.0f, 0.0f}, {float(w), 0.0f}, {0.0f, float(h)}, {float(w), float(h)}};
  for (int i = 0; i < 4; ++i) {
    const float px = corners[i][0] - cx, py = corners[i][1] - cy;
    const float rx = px * c - py * s, ry = px * s + py * c;
    if (i == 0 || rx < minX) minX = rx;
    if (i == 0 || rx > maxX) maxX = rx;
    if (i == 0 || ry < minY) minY = ry;
    if (i == 0 || ry > maxY) maxY = ry;
  }
  // A 40 by 20 frame turned by 90 degrees gets a box 20 wide and 40 high.
  const int boxW = static_cast<int>(std::lround(maxX - minX));
  const int boxH = static_cast<int>(std::lround(maxY - minY));
  int32_t sp = 0, dp = 0;
  const uint16_t* sm = PixelsToRead(frame, &sp);  // only read: not locked
  uint16_t* dm = LockSurface(surface, &dp);
  const int outW = std::min(boxW, surface->Width()), outH = std::min(boxH, surface->Height());
  for (int row = 0; row < outH; ++row) {
    for (int col = 0; col < outW; ++col) {
      // The walk goes over the destination and turns each pixel back onto the frame. Turning
      // source pixels forward instead would leave holes where rounding skips a place.
      const float dx = static_cast<float>(col - cx), dy = static_cast<float>(row - cy);
      const int sx = static_cast<int>(std::trunc(dx * c + dy * s)) + cx;
      const int sy = static_cast<int>(std::trunc(dy * c - dx * s)) + cy;
      // Places that fall off the frame keep what the destination held. No colour key is tested, so
      // the key colour is copied like any other.
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      dm[static_cast<ptrdiff_t>(row) * (dp / 2) + col] = sm[static_cast<ptrdiff_t>(sy) * (sp / 2) + sx];
    }
  }
  UnlockSurface(surface);
  return 1;
}

int KeyedAlphaBlit(Surface* source, Surface* destination, Rect src, Rect dst, uint16_t key,
                   int colourMode, int keyMode, uint16_t fillColour, int fast) {
  if (!source || !destination) return 0;
  int32_t sp = 0, dp = 0;
  const uint16_t* sm = PixelsToRead(source, &sp);  // only read: not locked
  uint16_t* dm = LockSurface(destination, &dp);
  const int sStride = sp / 2, dStride = dp / 2;
  // Both surfaces are bounded by the display and by their own size.
  const int sMaxX = std::min(800, source->Width()), sMaxY = std::min(600, source->Height());
  const int dMaxX = std::min(800, destination->Width()), dMaxY = std::min(600, destination->Height());
  if (fast) {
    // The rows are copied in register: a column before 0 on either surface
    // is skipped on both, so the picture never shifts against its place.
    const int width = std::max(0, std::min({dst.right - dst.left, 800 - src.left, 800 - dst.left}));
    const int height = std::max(0, std::min({dst.bottom - dst.top, 600 - src.top, 600 - dst.top}));
    // Columns and rows before 0 on either surface are skipped, and so are
    // those past a surface's own edge.
    const int i0 = std::max({0, -src.left, -dst.left});
    // With src.left 0 and dst covering -10 to 50, width is 60 and i0 is 10: on wide enough
    // surfaces, source columns 10 to 59 land on 0 to 49.
    const int i1 = std::min({width, sMaxX - src.left, dMaxX - dst.left});
    const int j0 = std::max({0, -src.top, -dst.top});
    const int j1 = std::min({height, sMaxY - src.top, dMaxY - dst.top});
    // A negative count would turn into a huge size_t in the copy below.
    if (i0 < i1) {
      for (int j = j0; j < j1; ++j) {
        // memmove allows the two spans of a row to overlap when both surfaces are the same one.
        std::memmove(dm + static_cast<ptrdiff_t>(dst.top + j) * dStride + dst.left + i0,
                     sm + static_cast<ptrdiff_t>(src.top + j) * sStride + src.left + i0,
                     static_cast<size_t>(i1 - i0) * 2);
      }
    }
  } else {
    // The size comes from dst alone; src gives only the starting corner, so this path does not
    // stretch.
    const int width = dst.right - dst.left, height = dst.bottom - dst.top;
    for (int j = 0; j < height; ++j) {
      const int sy = src.top + j, dy = dst.top + j;
      if (sy < 0 || sy >= sMaxY || dy < 0 || dy >= dMaxY) continue;
      for (int i = 0; i < width; ++i) {
        const int sx = src.left + i, dx = dst.left + i;
        if (sx < 0 || sx >= sMaxX || dx < 0 || dx >= dMaxX) continue;
        const uint16_t p = sm[static_cast<ptrdiff_t>(sy) * sStride + sx];
        uint16_t& q = dm[static_cast<ptrdiff_t>(dy) * dStride + dx];
        // Key mode 0 tests the source: colour mode 3 paints the picture's silhouette in
        // fillColour, and the other colour modes draw nothing.
        if (keyMode == 0) {
          if (p != key && colourMode == 3) q = fillColour;
          continue;
        }
        // The other modes test the destination: 1 writes only where it holds the key, 2 only where
        // it does not, and further values write nowhere.
        if (keyMode == 1 ? q != key : (keyMode == 2 ? q == key : true)) continue;
        // Bits 6 to 11 are read as a number from 0 to 63: a pixel of 2048 gives 32 and is not
        // bright, 2112 gives 33 and is.
        const bool bright = ((p >> 6) & 63) > 32;
        switch (colourMode) {
          case 1: q = p; break;
          case 2: q = static_cast<uint16_t>(p + (bright ? 1024 : 960)); break;
          // The sum wraps at 16 bits: 40000 is bright, so 40000 + 30720 + 64 = 70784 is stored as
          // 5248.
          case 3: q = static_cast<uint16_t>(p + 30720 + (bright ? 64 : 0)); break;
          default: break;
        }
      }
    }
  }
  UnlockSurface(destination);
  return 1;
}
