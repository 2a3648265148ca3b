#pragma once
// Screen filters: the 46 filters of the screen-filter catalogue run over a
// whole 16-bit surface in place, each with the values its catalogue record
// holds at the moment of the call. The frame passes its finished picture
// through one of them; the arena passes the picture behind its frame.
#include <cstdint>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"

// Filter 1..46: runs its routine with record n's values and returns 1.
// Any other number: 0, with neither the catalogue nor the surface touched.
// extraColor (RGB565 in its low 16 bits) stands in for the colour
// parameters of filters 4, 5, 42 and 45.
int ApplyScreenFilter(int32_t filter, Surface* surface, uint32_t extraColor);

// The 800 x 600 sprite the frame filters its picture in; the start-up
// creates it and the shutdown destroys it.
extern BOB gFilterBob;
// The frame's filter pass: the back buffer copied into gFilterBob's frame,
// filter `filter` applied there with the colour, the back buffer cleared
// and the filtered picture drawn back. The filter's result.
int FilterBackBuffer(int32_t filter, uint32_t extraColor);

// Colour maps, palettes, thresholds and per-pixel noise: each pixel's new
// value depends only on its old value, its place and the arguments.
void FilterGrayscale(Surface* s, int32_t rWeight, int32_t gWeight, int32_t bWeight, float contrast);
void FilterSepia(Surface* s);
void FilterChromaToneSepia(Surface* s, double redTint, double greenTint, double blueTint);
void FilterInvertColor(Surface* s, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t color);
void FilterInvertColorMin(Surface* s, int32_t maxR, int32_t maxG, int32_t maxB, uint32_t color);
void FilterColorTint(Surface* s, uint32_t color);
void FilterBrightnessAdjust(Surface* s, int32_t k);
void FilterContrastAdjust(Surface* s, float factor);
void FilterContrastAdjustV2(Surface* s, float factor);
void FilterSaturate(Surface* s, float factor);
void FilterVibrance(Surface* s, int32_t increase);
void FilterIntensityFilter(Surface* s, float factor, int32_t maxR, int32_t maxG, int32_t maxB);
void FilterNightVision(Surface* s);
void FilterThermalVision(Surface* s);
void FilterThermalVisionV2(Surface* s);
void FilterInfrared(Surface* s);
void FilterPoseterize(Surface* s);
void FilterGameboy(Surface* s);
void FilterCRT(Surface* s);
void FilterOverlay(Surface* s, int32_t color, int32_t alpha);
void FilterHalftone(Surface* s);
void FilterHalftoneV2(Surface* s, int32_t light, int32_t dark);
void FilterThreshold(Surface* s, int32_t t);
void FilterThresholdV2(Surface* s, int32_t t);
void FilterNoise(Surface* s, int32_t k);
void FilterBrightnessAndContrast(Surface* s, int32_t brightness, float contrast);

// Film grain: a grey film with per-pixel noise or per-tile grain.
void FilterOldFilm(Surface* s, int32_t noise, int32_t contrast);
void FilterOldGrain(Surface* s, int32_t grain, int32_t contrast);
void FilterOldColor(Surface* s, int32_t grain, int32_t contrast, int32_t rBoost, int32_t gBoost, int32_t bReduction);
void FilterNaturalOldFilm(Surface* s, int32_t grain, int32_t contrast);

// Filters whose pixels depend on their neighbours or on the distance from
// the picture's centre.
void FilterGaussianBlur(Surface* s, int32_t iterations);
void FilterSharpen(Surface* s);
void FilterBiLinear(Surface* s, int32_t size);
void FilterEdgeDetection(Surface* s);
void FilterEdgeColor(Surface* s);
void FilterColoredPencil(Surface* s);
void FilterPencil(Surface* s);
void FilterMosaic(Surface* s, int32_t block);
void FilterPixelate(Surface* s, int32_t block);
void FilterGlow(Surface* s, int32_t radius);
void FilterGlowV2(Surface* s, int32_t radius, int32_t reduction);
void FilterVignette(Surface* s, float intensity);
void FilterRadialBlur(Surface* s, int32_t k);
void FilterEmboss(Surface* s, int32_t biasR, int32_t biasG, int32_t biasB, int32_t dx, int32_t dy, uint32_t color);
void FilterEmbossV2(Surface* s, int32_t dx, int32_t dy, double depth);
