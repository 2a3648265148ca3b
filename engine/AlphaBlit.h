#pragma once
// The engine's one software blend of two pictures: a rectangle of a source
// surface mixed onto a destination by an alpha (0 all destination, 256 all
// source), skipping the colour key, by one of six methods.
#include <cstdint>

#include "engine/Display.h"

enum AlphaBlitMethod : int32_t {
  kAlphaBlend = 0,        // plain alpha blend
  kAlphaDifference = 1,   // difference scaled by alpha
  kAlphaOverlay = 2,      // overlay
  kAlphaSubtract = 3,     // subtract the source scaled by alpha
  kAlphaMultiply = 4,     // multiply, alpha not used
  kAlphaBlendGuarded = 5, // alpha blend with limit, display clip and option flag
};

extern int32_t gAlphaBlitMethod;
extern int32_t gAlphaBlitOption;      // nonzero: methods 1 to 5 blend key pixels too
extern Surface* gAlphaWorkSurface;    // the work surface of a negative alpha

int AbsInt(int v);

// One pixel of the plain blend: the source pixel mixed onto the destination
// pixel by alpha (0..256), as AlphaBlitMethod0 mixes every pixel.
uint16_t AlphaBlendPixel(uint16_t source, uint16_t destination, int alpha);

// Always 0. A negative alpha draws the source in full and lays the saved
// destination back over it at the absolute alpha.
int AlphaBlit(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
              int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod0(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod1(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod2(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod3(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod4(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitMethod5(Surface* source, Surface* destination, int destX, int destY, Rect sourceRect,
                     int alpha, uint32_t colorKey, int bitsPerPixel);
int AlphaBlitNegative(Surface* source, Surface* destination, int destX, int destY,
                      Rect sourceRect, int alpha, uint32_t colorKey, int bitsPerPixel,
                      Surface* work);
