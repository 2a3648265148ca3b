// Running one screen filter with the values of its catalogue record.
#include <cstring>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

// Turns a filter number into one routine call with arguments taken from the catalogue. A number
// outside 1..46 returns 0 before the catalogue is read; otherwise the record is copied to the
// stack, so the arguments come from one fixed set of values. Small lambdas then read a parameter
// by position, either as a raw field or converted by its type flag, and the switch hands them to
// the routine, which works on the surface itself. The result 1 means that a routine was called,
// not that it changed the picture, because the routines return nothing.
int ApplyScreenFilter(int32_t filter, Surface* surface, uint32_t extraColor) {
  if (filter < 1 || filter > 46) return 0;
  // The record's values as they stand at the call.
  FilterDefinition d;
  // The filter number is the index itself, with no 1 subtracted, so the record for filter 1 sits
  // at index 1.
  std::memcpy(&d, &gScreenFilterCatalogue[filter], sizeof d);
  auto i = [&](int k) { return d.params[k].intValue; };
  auto f = [&](int k) { return d.params[k].floatValue; };
  // Follows the record's isFloat flag, while i and f read their field whatever the flag says. A
  // parameter passed through i or f must therefore be stored in that very field.
  auto v = [&](int k) {
    return d.params[k].isFloat == 1 ? d.params[k].floatValue : static_cast<float>(d.params[k].intValue);
  };
  auto t = [&](int k) { return filters::Trunc(v(k)); };
  Surface* s = surface;
  const uint32_t c = extraColor;
  switch (filter) {
    case 1: FilterGrayscale(s, i(0), i(1), i(2), f(3)); break;
    case 2: FilterSepia(s); break;
    case 3: FilterChromaToneSepia(s, v(0), v(1), v(2)); break;
    case 4: FilterInvertColor(s, i(0), i(1), i(2), c); break;
    case 5: FilterColorTint(s, c); break;
    case 6: FilterBrightnessAdjust(s, t(0)); break;
    case 7: FilterContrastAdjust(s, v(0)); break;
    case 8: FilterContrastAdjustV2(s, v(0)); break;
    case 9: FilterSaturate(s, v(0)); break;
    case 10: FilterVibrance(s, i(0)); break;
    case 11: FilterIntensityFilter(s, f(0), i(1), i(2), i(3)); break;
    case 12: FilterOldFilm(s, t(0), t(1)); break;
    case 13: FilterOldGrain(s, t(0), t(1)); break;
    case 14: FilterOldColor(s, t(0), t(1), t(2), t(3), t(4)); break;
    case 15: FilterNaturalOldFilm(s, t(0), t(1)); break;
    case 16: FilterNightVision(s); break;
    case 17: FilterThermalVision(s); break;
    case 18: FilterThermalVisionV2(s); break;
    case 19: FilterInfrared(s); break;
    // The last argument 0 turns black skipping off, so black pixels count in the means and are
    // rewritten too.
    case 20: FilterBoxBlur(s, i(0), f(1), 0); break;
    case 21: FilterGaussianBlur(s, i(0)); break;
    case 22: FilterSharpen(s); break;
    case 23: FilterBiLinear(s, t(0)); break;
    case 24: FilterEdgeDetection(s); break;
    case 25: FilterEdgeColor(s); break;
    case 26: FilterColoredPencil(s); break;
    case 27: FilterPencil(s); break;
    case 28: FilterPoseterize(s); break;
    case 29: FilterMosaic(s, t(0)); break;
    case 30: FilterGameboy(s); break;
    case 31: FilterCRT(s); break;
    case 32: FilterOverlay(s, i(0), i(1)); break;
    case 33: FilterPixelate(s, i(0)); break;
    case 34: FilterHalftone(s); break;
    case 35: FilterHalftoneV2(s, i(0), i(1)); break;
    case 36: FilterGlow(s, i(0)); break;
    case 37: FilterGlowV2(s, i(0), i(1)); break;
    case 38: FilterVignette(s, f(0)); break;
    case 39: FilterRadialBlur(s, i(0)); break;
    case 40: FilterThreshold(s, i(0)); break;
    case 41: FilterThresholdV2(s, i(0)); break;
    case 42: FilterEmboss(s, i(0), i(1), i(2), i(3), i(4), c); break;
    case 43: FilterEmbossV2(s, i(0), i(1), static_cast<double>(i(2))); break;
    case 44: FilterNoise(s, i(0)); break;
    case 45: FilterInvertColorMin(s, i(0), i(1), i(2), c); break;
    case 46: FilterBrightnessAndContrast(s, i(0), f(1)); break;
  }
  return 1;
}
