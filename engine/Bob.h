#pragma once
// BOB sprites: up to 64 frames of one size, each an off-screen surface, with a
// position, a velocity, animation sequences, attribute bits, an alpha pulse
// and free work values for the owner. A SpriteInstance is one more on-screen
// copy that shares a BOB's frames but keeps its own frame, place and timing.
#include <cstdint>

#include "engine/Bitmap.h"
#include "engine/Display.h"

constexpr int kBobMaxFrames = 64;
constexpr int kBobMaxAnimations = 16;

enum BobAttr : uint32_t {
  BobAttrSingleFrame = 1,
  BobAttrMultiFrame = 2,
  BobAttrMultiAnim = 4,
  BobAttrAnimOnce = 8,
  BobAttrVisible = 16,  // nothing is drawn without it
  BobAttrBounce = 32,
  BobAttrWrapAround = 64,
  BobAttrLoaded = 128,  // a frame has been loaded
  BobAttrClone = 256,   // frames and sequences belong to another BOB
};

// Load modes of LoadBobFrame: a cell of the one-pixel-lined grid, or a pixel position.
constexpr int kBobCellMode = 0;
constexpr int kBobAbsoluteMode = 1;

struct BobFrameSource {
  int32_t x = 0, y = 0, mode = 0;
};

struct BOB {
  int32_t sourceInfo[2] = {};  // cell size the frames were last scaled from
  uint32_t memoryFlags = 0;
  uint16_t colorKey = 0;
  uint32_t state = 0;      // 1 once created
  uint32_t animState = 0;  // 1 when an animate-once sequence has ended
  uint32_t attr = 0;
  int32_t x = 0, y = 0;
  int32_t xv = 0, yv = 0;
  int32_t width = 0, height = 0;
  int32_t widthPad = 0;  // added to the surface width to make a multiple of 8
  int32_t bitsPerPixel = 0;
  int32_t counters[4] = {};
  int32_t workInts[16] = {};      // [5] own alpha, [6] its step
  float workFloats[16] = {};      // [8], [9] motion fractions; [10] animation timer
  float animPeriod = 0.0f;
  int32_t currFrame = 0;
  int32_t numFrames = 0;
  int32_t currAnim = 0;
  int32_t animCounter = 0;
  int32_t animIndex = 0;
  int32_t animCountMax = 0;
  int32_t* animations[kBobMaxAnimations] = {};  // frame lists ending in -1
  uint32_t frameCacheBuilt = 0;
  Surface* frameCache[kBobMaxFrames] = {};
  BobFrameSource frameSources[kBobMaxFrames] = {};
  Surface* frames[kBobMaxFrames] = {};
};

struct SpriteInstance {
  int32_t currFrame = 0;
  int32_t animCounter = 0;
  int32_t animCountMax = 0;
  int32_t animIndex = 0;
  int32_t currAnim = 0;
  int32_t x = 0, y = 0;
  int32_t xv = 0, yv = 0;
  int32_t workInts[16] = {};
  float workFloats[16] = {};
  int32_t drawWidth = 0, drawHeight = 0;
  float animPeriod = 0.0f;
  BOB* bob = nullptr;  // shared, not owned
};

// The frame drawn now, or null when the BOB has none at currFrame.
Surface* BobCurrentFrame(const BOB* bob);

// Creation, loading and release (1 success, 0 failure or null BOB).
int CreateBob(BOB* bob, int x, int y, int width, int height, int numFrames, uint32_t attr,
              uint32_t memoryFlags, uint16_t colorKey, int bitsPerPixel);
int CloneBob(const BOB* source, BOB* destination);
int DestroyBob(BOB* bob);
int LoadBobFrame(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode);
int ScaleBitmapCellIntoBob(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode,
                           int cellWidth, int cellHeight);
int LoadBobFrameScaled(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy, int mode,
                       int cellWidth, int cellHeight);
int LoadBobAnimation(BOB* bob, int sequence, int count, const int* frames);
int BuildBobFrameCache(BOB* bob);

// Animation and motion.
int AnimateBob(BOB* bob);
int AnimateBobTimed(BOB* bob, int force);
int MoveBob(BOB* bob);
int MoveBobByFrame(BOB* bob);
int SetBobPosition(BOB* bob, int x, int y);
int SetBobVelocity(BOB* bob, int xv, int yv);
int SetBobAnimSpeed(BOB* bob, int period);
int SetBobAnimation(BOB* bob, int sequence);

// Tiling and pixel capture.
int FillRectWithTiles(BOB* bob, Surface* surface, int left, int top, int right, int bottom,
                      int firstFrame);
int FillWithTilesAt(BOB* bob, Surface* surface, int width, int height, int useBobPosition, int x,
                    int y);
int CaptureBobPixels50(const BOB* bob, uint16_t* buffer);
int CaptureBobPixels120(const BOB* bob, uint16_t* buffer);
int CaptureBobPixels800(const BOB* bob, uint16_t* buffer);

int MapDirection(int orientation, int direction);
int MapDirectionParity(int a, int b);

// Sprite instances.
int InitSpriteInstance(BOB* bob, SpriteInstance* instance);
int CopySpriteInstance(const SpriteInstance* source, SpriteInstance* destination);
int ApplySpriteInstance(const SpriteInstance* instance);
int AnimateSpriteInstance(SpriteInstance* instance, int force);
int SetSpriteInstanceAnimation(SpriteInstance* instance, int sequence);
int DrawSpriteInstance(const SpriteInstance* instance);

// Creation wrappers: complete sprites from bitmaps.
int CreateBobFromBitmap(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width,
                        int height, uint16_t colorKey, int numFrames, const int* cx,
                        const int* cy);
int CreateScaledBob(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width, int height,
                    uint16_t colorKey, int noFill, const BitmapFile* bitmap);
int CreateScaledBobVideo(BOB* bob, int x, int y, int cellWidth, int cellHeight, int width,
                         int height, uint16_t colorKey, int noFill, const BitmapFile* bitmap);
int CreateAnimatedBob(BOB* bob, int x, int y, int width, int height, uint16_t colorKey,
                      int numFrames, const int* cx, const int* cy, const BitmapFile* bitmap);
int CreateAnimatedBobVideo(BOB* bob, int x, int y, int width, int height, uint16_t colorKey,
                           int numFrames, const int* cx, const int* cy, const BitmapFile* bitmap);
int CreateAnimatedScaledBob(BOB* bob, int x, int y, int cellWidth, int cellHeight,
                            uint16_t colorKey, int numFrames, const int* cx, const int* cy,
                            int width, int height, const BitmapFile* bitmap, int video);
