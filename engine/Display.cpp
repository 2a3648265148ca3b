/*
 * Owns the one back buffer the game draws into and hands it to the platform to be shown.
 * InitDirectDraw makes the buffer with a clip list that covers all of it; drawing code then fills
 * it through the surface helpers or writes pixels between LockBackBuffer and UnlockBackBuffer, and
 * FlipScreen presents it. The state is shared through globals, and a non-null gBackBufferMemory
 * marks an open lock, which FlipScreen refuses to present. StartClock sets the tick that WaitClock
 * measures from, so it has to run before the wait.
 */
#include "Display.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawRecord.h"
#include "platform/Clock.h"
#include "platform/Window.h"

Surface* gBackBuffer = nullptr;
Clipper* gBackBufferClipper = nullptr;
uint16_t* gBackBufferMemory = nullptr;
int32_t gBackBufferPitch = 0;
int32_t gScreenWidth = 800, gScreenHeight = 600, gScreenBpp = 0, gPixelFormat = 16;
uint32_t gDisplayWindowed = 0;
// These limits are inclusive, so a picture 800 wide ends at 799, while the right and bottom of a
// Rect lie one past the last pixel.
int32_t gClipMinX = 0, gClipMinY = 0, gClipMaxX = 799, gClipMaxY = 599;
Rect gScreenRect{0, 0, 800, 600};
int32_t gWindowBorderX = 0, gWindowBorderY = 0;
int32_t gClientWidth = 800, gClientHeight = 600;
float gWindowScaleX = 1.0f, gWindowScaleY = 1.0f;
uint32_t gClockStart = 0;
uint32_t gTextHeightMode = 0;
float gSinTable[360], gCosTable[360];
float gUiScale = 1.0f;
uint32_t (*gWaitSource)(uint32_t, uint32_t) = &plat::WaitSinceTick;

namespace {
constexpr int kMaxSurfaceSide = 16384;
constexpr int kFlipAttempts = 3;
}  // namespace

int InitDirectDraw(int width, int height, int bitsPerPixel, uint32_t windowed) {
  // Every surface holds RGB565 pixels; no other depth is drawn.
  if (bitsPerPixel != 16 || width <= 0 || height <= 0) return 0;
  // The old buffer goes first, since its pointers are overwritten below. A failure from here on
  // leaves no back buffer, whereas arguments refused above leave the old one standing.
  ShutdownDirectDraw();
  gScreenBpp = bitsPerPixel;
  gScreenWidth = width;
  gScreenHeight = height;
  gDisplayWindowed = windowed ? 1 : 0;
  gPixelFormat = 16;
  gBackBuffer = CreateOffscreenSurface(width, height, 0, 0);
  if (!gBackBuffer) return 0;
  gClipMinX = 0;
  gClipMinY = 0;
  gClipMaxX = width - 1;
  gClipMaxY = height - 1;
  const Rect whole{0, 0, width, height};
  gBackBufferClipper = AttachClipper(gBackBuffer, 1, &whole);
  return 1;
}

int ShutdownDirectDraw() {
  // The clipper must go before the surface: ReleaseClipper reaches into the surface to empty its
  // clip list, which would touch freed memory in the other order.
  if (gBackBufferClipper) ReleaseClipper(gBackBufferClipper);
  gBackBufferClipper = nullptr;
  if (gBackBuffer) ReleaseSurface(gBackBuffer);
  gBackBuffer = nullptr;
  gBackBufferMemory = nullptr;
  gBackBufferPitch = 0;
  return 1;
}

void InitClientSize() {
  gClientWidth = gScreenWidth;
  gClientHeight = gScreenHeight;
}

// The caller owns the result and gives it back through ReleaseClipper while the surface still
// lives. A count of 0 is accepted and sets an empty list, leaving the bounds inside out.
Clipper* AttachClipper(Surface* surface, int count, const Rect* rects) {
  if (!surface || count < 0 || (count > 0 && !rects)) return nullptr;
  auto* clipper = new Clipper;
  clipper->surface = surface;
  for (int i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    clipper->rects.push_back(r);
    // The bounds start inside out (64000 and -64000), so the first rectangle sets all four sides.
    // {0, 0, 10, 10} and {20, 5, 30, 40} give {0, 0, 30, 40}.
    clipper->bounds.left = std::min(clipper->bounds.left, r.left);
    clipper->bounds.top = std::min(clipper->bounds.top, r.top);
    clipper->bounds.right = std::max(clipper->bounds.right, r.right);
    clipper->bounds.bottom = std::max(clipper->bounds.bottom, r.bottom);
  }
  surface->SetClipList(clipper->rects);
  return clipper;
}

void ReleaseClipper(Clipper* clipper) {
  if (!clipper) return;
  if (clipper->surface) clipper->surface->SetClipList({});
  delete clipper;
}

// The third argument is ignored. A side of zero or less, or above kMaxSurfaceSide, yields null,
// which callers must check.
Surface* CreateOffscreenSurface(int width, int height, uint32_t, uint16_t colorKey) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    return nullptr;
  }
  auto* s = new Surface(width, height);
  s->SetColorKey(colorKey);
  return s;
}

void ReleaseSurface(Surface* surface) { delete surface; }

int FlipScreen() {
  if (gBackBufferMemory || !gBackBuffer) return 0;
  if (gDisplayWindowed) {
    int w = 0, h = 0;
    plat::GetClientSize(&w, &h);
    // An empty client area keeps the last scale and avoids a division by zero. A client 1600 wide
    // gives 0.5: two window pixels to one of the picture.
    if (w > 0 && h > 0) {
      gClientWidth = w;
      gClientHeight = h;
      gWindowScaleX = 800.0f / static_cast<float>(w);
      gWindowScaleY = 600.0f / static_cast<float>(h);
    }
  }
  // The draw record reads what the frame's last texts left on the screen,
  // and the finished frame round each text.
  if (KeepingDrawRecord()) {
    NoteDrawnTextsShown(gBackBuffer);
    NoteDrawnTextsFinished(gBackBuffer);
  }
  for (int attempt = 0; attempt < kFlipAttempts; ++attempt) {
    if (plat::PresentFrame(*gBackBuffer, gDisplayWindowed != 0)) return 1;
  }
  return 0;
}

int FillSurface(Surface* surface, uint16_t colour, const Rect* rect) {
  if (!surface) return 0;
  surface->Fill(colour, rect);
  return 1;
}

int FillRectangle(int left, int top, int right, int bottom, uint16_t colour, Surface* surface) {
  const Rect r{left, top, right, bottom};
  return FillSurface(surface, colour, &r);
}

uint16_t* LockSurface(Surface* surface, int32_t* pitch) {
  if (!surface) {
    if (pitch) *pitch = 0;
    return nullptr;
  }
  return surface->Lock(pitch);
}

const uint16_t* PixelsToRead(const Surface* surface, int32_t* pitch) {
  if (pitch) *pitch = surface ? surface->Pitch() : 0;
  return surface ? surface->Pixels() : nullptr;
}

int UnlockSurface(Surface* surface) {
  if (!surface) return 0;
  surface->Unlock();
  return 1;
}

// Locks do not nest: a second call changes nothing, and one UnlockBackBuffer ends the lock however
// often this was called.
void LockBackBuffer() {
  if (gBackBufferMemory || !gBackBuffer) return;
  gBackBufferMemory = gBackBuffer->Lock(&gBackBufferPitch);
}

int UnlockBackBuffer() {
  if (!gBackBufferMemory) return 0;
  gBackBuffer->Unlock();
  gBackBufferMemory = nullptr;
  gBackBufferPitch = 0;
  return 1;
}

void StartClock() { gClockStart = plat::TickCount(); }

uint32_t WaitClock(uint32_t milliseconds) { return gWaitSource(gClockStart, milliseconds); }

// Steps along the longer axis and lets err decide when the shorter one moves, both ends included.
// From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1), (3, 2), (4, 2). Nothing is clipped, so
// both ends must lie inside the memory given.
int DrawLine16(int x0, int y0, int x1, int y1, uint16_t colour, uint16_t* memory, int32_t pitch) {
  if (!memory) return 0;
  // The pitch counts bytes, and a pixel takes two.
  const int stride = pitch / 2;
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int x = x0, y = y0;
  if (dx > dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i) {
      memory[static_cast<ptrdiff_t>(y) * stride + x] = colour;
      if (err >= 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i) {
      memory[static_cast<ptrdiff_t>(y) * stride + x] = colour;
      if (err >= 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
  return 1;
}

// Fills one entry for each whole degree, so an angle must be brought into 0..359 before it is used
// as an index.
int BuildSinCosTables() {
  for (int i = 0; i < 360; ++i) {
    const long double a = static_cast<long double>(i) * 3.1415926535L / 180.0L;
    gCosTable[i] = static_cast<float>(std::cos(a));
    gSinTable[i] = static_cast<float>(std::sin(a));
  }
  return 1;
}
