#pragma once
// The display core: the game's one 800 x 600 picture of RGB565 pixels, its
// back buffer, fills, locks, presentation, the frame clock, lines and the
// sine and cosine tables.
#include <cstdint>
#include <vector>

#include "platform/Rect.h"
#include "platform/Surface.h"

using plat::Rect;
using plat::Surface;

// A clip list attached to a surface: blits onto the surface draw only inside
// its rectangles.
struct Clipper {
  Surface* surface = nullptr;
  std::vector<Rect> rects;
  Rect bounds{64000, 64000, -64000, -64000};
};

// Memory caps of CreateOffscreenSurface; every surface lives in system memory here.
constexpr uint32_t kSystemMemory = 2048;
constexpr uint32_t kVideoMemory = 16384;

extern Surface* gBackBuffer;
extern Clipper* gBackBufferClipper;
extern uint16_t* gBackBufferMemory;
extern int32_t gBackBufferPitch;
extern int32_t gScreenWidth, gScreenHeight, gScreenBpp, gPixelFormat;
extern uint32_t gDisplayWindowed;
extern int32_t gClipMinX, gClipMinY, gClipMaxX, gClipMaxY;
extern Rect gScreenRect;
extern int32_t gWindowBorderX, gWindowBorderY;
extern int32_t gClientWidth, gClientHeight;
extern float gWindowScaleX, gWindowScaleY;
extern uint32_t gClockStart;
extern uint32_t gTextHeightMode;
extern float gSinTable[360], gCosTable[360];
extern float gUiScale;

int InitDirectDraw(int width, int height, int bitsPerPixel, uint32_t windowed);
int ShutdownDirectDraw();
void InitClientSize();

Clipper* AttachClipper(Surface* surface, int count, const Rect* rects);
void ReleaseClipper(Clipper* clipper);
Surface* CreateOffscreenSurface(int width, int height, uint32_t memoryCaps, uint16_t colorKey);
void ReleaseSurface(Surface* surface);

int FlipScreen();
int FillSurface(Surface* surface, uint16_t colour, const Rect* rect);
int FillRectangle(int left, int top, int right, int bottom, uint16_t colour, Surface* surface);
uint16_t* LockSurface(Surface* surface, int32_t* pitch);
// The pixels of a surface that is only read, and its pitch in bytes: no
// lock, so the surface's generation stays as it is (null and 0 for none).
const uint16_t* PixelsToRead(const Surface* surface, int32_t* pitch);
int UnlockSurface(Surface* surface);
void LockBackBuffer();
int UnlockBackBuffer();

void StartClock();
uint32_t WaitClock(uint32_t milliseconds);
// Where the frame's wait goes: the platform clock, or a benchmark's own,
// which measures the frame's work without its pacing.
extern uint32_t (*gWaitSource)(uint32_t startTick, uint32_t milliseconds);

int DrawLine16(int x0, int y0, int x1, int y1, uint16_t colour, uint16_t* memory, int32_t pitch);
int BuildSinCosTables();

// A Windows COLORREF: 0x00BBGGRR.
constexpr uint32_t MakeColorRef(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16);
}
// The game's own packing of components on a 0..31 scale: red << 11, green << 6, blue.
constexpr uint16_t PackColor(int r, int g, int b) {
  return static_cast<uint16_t>((r << 11) | (g << 6) | b);
}

int DrawTextGdi(const char* text, int x, int y, uint32_t colour, Surface* surface, int height);
int DrawTextFont(const char* text, int x, int y, uint32_t colour, Surface* surface, int height,
                 const char* face, int quality, int bold);
