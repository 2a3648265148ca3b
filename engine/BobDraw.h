#pragma once
// Putting a BOB's current frame onto a surface: keyed, stretched, mirrored,
// rotated, clipped, wrapped or alpha-blended with a pulse; surface-to-surface
// alpha blits; and the overlap tests behind collisions and every hover test.
#include <cstdint>

#include "engine/Bob.h"

// The shared pulses: of the stretched alpha draws, and of BlitSurfaceAlpha.
extern float gBobPulseValue;
extern uint32_t gBobPulseFalling;
extern float gSurfacePulseValue;
extern int32_t gSurfacePulseAlpha;
extern uint32_t gSurfacePulseRising;

int DrawBob(const BOB* bob, Surface* surface);
int DrawBobScaled(const BOB* bob, int width, int height, Surface* surface, int mode);
int DrawBobAlpha(BOB* bob, Surface* surface, int alpha, int pulse, int target);
// Draws the sprite with its own alpha pulsing as DrawBobAlpha's pulse does
// (85 to 255 and back by its step), leaving out the pixels of its colour key.
int DrawBobPulsingKeyed(BOB* bob, Surface* surface);
int DrawBobScaledAlpha(const BOB* bob, int width, int height, Surface* surface, int alpha);
int BlitBobAlpha(const BOB* bob, Surface* surface, Rect dst, Rect src, int alpha, int pulse);
int DrawBobClipped(const BOB* bob, Surface* surface, Rect area, int wrap, int alpha);
int DrawBobScaledClipped(const BOB* bob, Surface* surface, int width, int height, Rect clip,
                         int alpha);
int BlitBobClipped(const BOB* bob, Surface* surface, Rect clip, Rect src, Rect dst, int alpha);
int BlitSurfaceAlpha(Surface* source, Surface* destination, Rect dst, Rect src, int alpha,
                     int pulse, float frameRateFactor);
int BlitSurfaceClipped(Surface* source, Surface* destination, Rect clip, Rect src, Rect dst,
                       int alpha);
int DrawBobMirrored(const BOB* bob, Surface* surface, int mirrorMode);
int BlitMirrored(Surface* source, Surface* destination, Rect src, Rect dst, int mirrorMode);
int DrawBobRotated(const BOB* bob, Surface* surface, int angle, int centreX, int centreY);
int KeyedAlphaBlit(Surface* source, Surface* destination, Rect src, Rect dst, uint16_t key,
                   int colourMode, int keyMode, uint16_t fillColour, int fast);

float LerpFloat(float a, float b, float t);

int BobsOverlap(const BOB* a, const BOB* b);
int RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
int BobOverlapsRect(const BOB* bob, int x, int y, int w, int h);
