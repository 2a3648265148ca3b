#pragma once
// Slot filters: 100 independent slots, each holding a filter type and its own
// copy of that filter's parameters, applied in place to one surface (the
// level pictures use the slot of their own index). The catalogue of the 21
// slot filters, the slots, their reset and apply operations and the filter
// routines; the box blur is shared with the screen filters.
#include <cstdint>

#include "engine/Display.h"
#include "engine/filters/FilterCatalogue.h"

// A slot's filter; each name is also the name of the filter's routine.
enum class FilterType : int32_t {
  SlotFilterGrayscale = 0,
  FilterBoxBlur = 1,
  SlotFilterVibrance = 2,
  SlotFilterIntensity = 3,
  SlotFilterGaussianBlurV2 = 4,
  SlotFilterBiLinear = 5,
  SlotFilterBiLinearV2 = 6,
  SlotFilterPixelate = 7,
  SlotFilterInvertColor = 8,
  SlotFilterSepiaV2 = 9,
  SlotFilterCRTFilter = 10,
  SlotFilterPosterizeFilter = 11,
  SlotFilterGameboyColor = 12,
  SlotFilterPencilSketch = 13,
  SlotFilterColoredPencil = 14,
  SlotFilterGlowFilter = 15,
  SlotFilterSinCityStyle = 16,
  SlotFilterClassicSinCity = 17,
  SlotFilterHalftone = 18,
  SlotFilterHalftoneV2 = 19,
  SlotFilterColorOverlay = 20,
};

constexpr int kFilterSlots = 100;
constexpr int kSlotFilterTypes = 21;
extern FilterDefinition gFilterDefinitions[kSlotFilterTypes];  // index = FilterType
extern int32_t gFilterSlotType[kFilterSlots];                  // -1 none, 0..20 a filter
extern FilterDefinition gFilterSlotParams[kFilterSlots];       // each slot's own values
extern int32_t gSlotFilterLastType;                            // 20

// Writes the 21 catalogue records; the random defaults draw from rand().
void InitFilterDefinitions();
// Slot 0..99 with a type 0..20: the type's whole record into the slot's block.
void ResetFilterSlot(int32_t slot);
// Slot outside 0..99: 0. Type -1: 1, nothing done. Type 0..20: the slot's
// values run the type's routine over the surface with the colour key; 1.
// Any other type: 0.
int ApplyFilterSlot(int32_t slot, Surface* surface, uint32_t colorKey);

// Per-pixel routines. A pixel equal to the colour key is left untouched.
void SlotFilterGrayscale(Surface* s, int32_t rWeight, int32_t gWeight, int32_t bWeight, float contrast,
                         uint32_t key);
void SlotFilterVibrance(Surface* s, int32_t increase, uint32_t key);
void SlotFilterIntensity(Surface* s, float factor, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t key);
void SlotFilterInvertColor(Surface* s, float intensity, uint32_t key);
void SlotFilterSepiaV2(Surface* s, double redTint, double greenTint, double blueTint, uint32_t key);
void SlotFilterCRTFilter(Surface* s, float scanline, float redAdjust, float greenAdjust, float blueAdjust,
                         uint32_t key);
void SlotFilterPosterizeFilter(Surface* s, int32_t levels, uint32_t key);
void SlotFilterGameboyColor(Surface* s, uint32_t key);
void SlotFilterColoredPencil(Surface* s, uint32_t key);
void SlotFilterSinCityStyle(Surface* s, int32_t threshold, uint32_t key, int32_t red, int32_t green, int32_t blue);
void SlotFilterClassicSinCity(Surface* s, int32_t threshold, uint32_t key);
void SlotFilterHalftone(Surface* s, uint32_t key);
void SlotFilterHalftoneV2(Surface* s, uint32_t key, int32_t lighten, int32_t darken);
void SlotFilterColorOverlay(Surface* s, int32_t alpha, int32_t red, int32_t green, int32_t blue, uint32_t key);

// Neighbourhood routines.
void SlotFilterGaussianBlurV2(Surface* s, float strength, uint32_t key);
void SlotFilterBiLinear(Surface* s, int32_t size, uint32_t key);
void SlotFilterBiLinearV2(Surface* s, float strength, uint32_t key);
void SlotFilterPixelate(Surface* s, int32_t blockSize, uint32_t key);
void SlotFilterPencilSketch(Surface* s, uint32_t key, float intensity);
void SlotFilterGlowFilter(Surface* s, int32_t radius, int32_t reduction, uint32_t key);

// The box blur of slot type 1 and screen filter 20: every pixel the mean of
// the (2 radius + 1) square around it as the surface was before the pass,
// times strength. A non-zero skipBlack leaves black pixels black and out of
// every mean.
void FilterBoxBlur(Surface* s, int32_t radius, float strength, uint32_t skipBlack);
