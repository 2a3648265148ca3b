#pragma once
// Blend modes: a rectangle of a source surface recoloured with one constant
// colour by one of 25 modes at a strength (0 no effect .. 255 strongest), and
// written into a rectangle of another surface. Colour-key pixels of the source
// are skipped; a computed black is stored as 0x0001 so that it never reads as
// the black key, except in mode 25.
#include <cstdint>

#include "engine/Display.h"

enum BlendMode : int32_t {
  BlendNone = 0,
  BlendModeOverlay = 1,
  BlendModeOverlayV2,
  BlendModeMultiply,
  BlendModeSubtractive,
  BlendModeHardLight,
  BlendModeColorBurn,
  BlendModeSoftSubtractive,
  BlendModeSoftAdditive,
  BlendModeDarken,
  BlendModeLuminance,
  BlendModeDivide,
  BlendModeSoftLight,
  BlendModeExclusion,
  BlendModeDesaturation,
  BlendModeSoftLightV2,
  BlendModeScreen,
  BlendModeDifference,
  BlendModeContrastDiff,
  BlendModeSepia,
  BlendModeGrayscale,
  BlendModeGrayscaleV2,
  BlendModeLighten,
  BlendModeAdditive,
  BlendModeSaturation,
  BlendModeColorDodge,
  kBlendModeCount = 26,
};

// 0 for mode 0 and any number outside 1..25 (nothing drawn), else 1. Of
// sourceRect only left and top are used; the work has destRect's size and is
// kept inside both surfaces.
int BlendBlit(int32_t mode, Surface* source, Surface* destination, Rect sourceRect, Rect destRect,
              uint32_t colorKey, uint32_t color, int32_t strength);

// The result of one mode for one source pixel (colour key not considered; the
// zero substitution included). Exposed for the drawing code that blends
// single pixels and for tests.
uint16_t BlendPixel(int32_t mode, uint16_t pixel, uint16_t color, int32_t strength);

#define PEXMORA_BLEND_ROUTINE(name)                                                        \
  int name(Surface* source, Surface* destination, Rect sourceRect, Rect destRect,        \
           uint32_t colorKey, uint32_t color, int32_t strength);
PEXMORA_BLEND_ROUTINE(BlendOverlay)
PEXMORA_BLEND_ROUTINE(BlendOverlayV2)
PEXMORA_BLEND_ROUTINE(BlendMultiply)
PEXMORA_BLEND_ROUTINE(BlendSubtractive)
PEXMORA_BLEND_ROUTINE(BlendHardLight)
PEXMORA_BLEND_ROUTINE(BlendColorBurn)
PEXMORA_BLEND_ROUTINE(BlendSoftSubtractive)
PEXMORA_BLEND_ROUTINE(BlendSoftAdditive)
PEXMORA_BLEND_ROUTINE(BlendDarken)
PEXMORA_BLEND_ROUTINE(BlendLuminance)
PEXMORA_BLEND_ROUTINE(BlendDivide)
PEXMORA_BLEND_ROUTINE(BlendSoftLight)
PEXMORA_BLEND_ROUTINE(BlendExclusion)
PEXMORA_BLEND_ROUTINE(BlendDesaturation)
PEXMORA_BLEND_ROUTINE(BlendSoftLightV2)
PEXMORA_BLEND_ROUTINE(BlendScreen)
PEXMORA_BLEND_ROUTINE(BlendDifference)
PEXMORA_BLEND_ROUTINE(BlendContrastDiff)
PEXMORA_BLEND_ROUTINE(BlendSepia)
PEXMORA_BLEND_ROUTINE(BlendGrayscale)
PEXMORA_BLEND_ROUTINE(BlendGrayscaleV2)
PEXMORA_BLEND_ROUTINE(BlendLighten)
PEXMORA_BLEND_ROUTINE(BlendAdditive)
PEXMORA_BLEND_ROUTINE(BlendSaturation)
PEXMORA_BLEND_ROUTINE(BlendColorDodge)
#undef PEXMORA_BLEND_ROUTINE
