// The slot-filter catalogue, the 100 slots and the dispatch of a slot to its
// filter routine.
#include "engine/filters/SlotFilters.h"

#include <cstring>

#include "platform/Random.h"

// Holds the catalogue of slot filters and the slots that use it, and runs a slot's filter over a
// surface. InitFilterDefinitions fills the catalogue, ResetFilterSlot copies the record of a
// slot's type into that slot's own block, and ApplyFilterSlot reads only that block. The order is
// therefore catalogue first, then the slot's type, then the reset, then the apply. After a reset
// the slot's values can be changed without touching the catalogue or another slot. Parameters are
// known by position alone, so the lists built here and the indices in the dispatch have to change
// together.
FilterDefinition gFilterDefinitions[kSlotFilterTypes];
// Static storage starts at 0, which is the grayscale type and not the empty mark, so an empty slot
// has to be set to -1 explicitly.
int32_t gFilterSlotType[kFilterSlots];
FilterDefinition gFilterSlotParams[kFilterSlots];
// Upper bound for the type checks in reset and apply. It must stay below kSlotFilterTypes, or a
// reset could read past the end of the catalogue.
int32_t gSlotFilterLastType = 20;

namespace {

using namespace filterspec;

// The enum value is the array index, so a record lands in the right place whatever the order of
// the Build calls.
void Build(FilterType type, const char* name, std::initializer_list<FilterParamSpec> params = {}) {
  WriteFilterDefinition(&gFilterDefinitions[static_cast<int>(type)], name, params);
}

}  // namespace

void InitFilterDefinitions() {
  using T = FilterType;
  // The default weights add up to 256 (77 + 151 + 28), the same weights the pencil sketch uses
  // with a shift by 8.
  Build(T::SlotFilterGrayscale, "Grayscale", {I("r_weight", 0, 255, 77), I("g_weight", 0, 255, 151),
                                              I("b_weight", 0, 255, 28), F("contrast", 0.0f, 2.0f, 1.0f)});
  Build(T::FilterBoxBlur, "Box Blur", {I("radius", 1, 10, 1), F("strength", 0.1f, 2.0f, 1.0f)});
  Build(T::SlotFilterVibrance, "Vibrance", {I("vibranceIncrease", 0, 100, 10)});
  Build(T::SlotFilterIntensity, "Intensity", {F("Intensity Factor", 0.0f, 5.0f, 1.0f), I("Max Red", 0, 31, 31),
                                              I("Max Green", 0, 63, 63), I("Max Blue", 0, 31, 31)});
  Build(T::SlotFilterGaussianBlurV2, "Gaussian Blur V2", {F("Blur Strength", 0.1f, 5.0f, 1.0f)});
  Build(T::SlotFilterBiLinear, "BiLinear", {I("Filter Size", 1, 10, 1)});
  Build(T::SlotFilterBiLinearV2, "BiLinear V2", {F("filterStrength", 0.1f, 2.0f, 1.0f)});
  Build(T::SlotFilterPixelate, "Pixelate", {I("BLOCK_SIZE", 1, 10, 2)});
  Build(T::SlotFilterInvertColor, "Invert Color", {F("Intensity", 0.1f, 1.0f, 1.0f)});
  Build(T::SlotFilterSepiaV2, "Sepia V2",
        {F("Red Tint", 0.0f, 2.0f, 1.0f), F("Green Tint", 0.0f, 2.0f, 1.0f), F("Blue Tint", 0.0f, 2.0f, 1.0f)});
  Build(T::SlotFilterCRTFilter, "CRT Filter", {F("Scanline Intensity", 0.0f, 1.0f, 0.5f), F("Red Adjust", 0.0f, 1.0f, 1.0f),
                                               F("Green Adjust", 0.0f, 1.0f, 1.0f), F("Blue Adjust", 0.0f, 1.0f, 1.0f)});
  Build(T::SlotFilterPosterizeFilter, "Posterize Filter", {I("Levels", 2, 20, 5)});
  Build(T::SlotFilterGameboyColor, "Gameboy Color");
  Build(T::SlotFilterPencilSketch, "Pencil Sketch", {F("sketchIntensity", 0.5f, 2.0f, 1.0f)});
  Build(T::SlotFilterColoredPencil, "Colored Pencil");
  Build(T::SlotFilterGlowFilter, "Glow Filter", {I("radius", 1, 10, 3), I("reductionFactor", 1, 5, 2)});
  // The random defaults are drawn in the order the parameters are listed.
  {
    // Each draw is a statement of its own, which fixes its place in the random sequence. One run
    // of this function takes eight draws; adding, dropping or moving one changes the later
    // defaults for the same seed.
    const int red = plat::Random() % 31;
    const int green = plat::Random() % 63;
    const int blue = plat::Random() % 31;
    Build(T::SlotFilterSinCityStyle, "Sin City Style",
          {I("Threshold", 0, 255, 128), I("Highlight Red", 0, 31, red, 1), I("Highlight Green", 0, 63, green, 1),
           I("Highlight Blue", 0, 31, blue, 1)});
  }
  {
    const int threshold = plat::Random() % 20;
    Build(T::SlotFilterClassicSinCity, "Classic Sin City", {I("Threshold", 0, 255, threshold)});
  }
  Build(T::SlotFilterHalftone, "Halftone");
  Build(T::SlotFilterHalftoneV2, "HalftoneV2", {I("Lightening Factor", 1, 10, 2), I("Darkening Factor", 1, 10, 2)});
  {
    // Alpha is drawn before the colours because it is parameter 0 of this filter; the dispatch
    // passes the four values on in the same order.
    const int alpha = plat::Random() % 250;
    const int red = plat::Random() % 31;
    const int green = plat::Random() % 63;
    const int blue = plat::Random() % 31;
    Build(T::SlotFilterColorOverlay, "Color Overlay", {I("Alpha", 0, 255, alpha), I("Red", 0, 31, red, 1),
                                                       I("Green", 0, 63, green, 1), I("Blue", 0, 31, blue, 1)});
  }
}

// Reads the type already stored in the slot, so the type has to be set before the call. With type
// -1 or an unknown type the slot's block keeps its old values.
void ResetFilterSlot(int32_t slot) {
  if (slot < 0 || slot >= kFilterSlots) return;
  const int32_t type = gFilterSlotType[slot];
  if (type < 0 || type > gSlotFilterLastType) return;
  std::memcpy(&gFilterSlotParams[slot], &gFilterDefinitions[type], sizeof(FilterDefinition));
}

int ApplyFilterSlot(int32_t slot, Surface* surface, uint32_t colorKey) {
  if (slot < 0 || slot >= kFilterSlots) return 0;
  const int32_t type = gFilterSlotType[slot];
  // An empty slot counts as success, so this test has to come before the range check, which would
  // answer 0 for -1.
  if (type == -1) return 1;
  if (type < 0 || type > gSlotFilterLastType) return 0;
  // The values are taken out of the slot's block for this pass.
  FilterParam p[15];
  // Copies 15 parameters at once, whichever filter runs. The values go on as stored; nothing here
  // holds them to the limits listed in the catalogue.
  std::memcpy(p, gFilterSlotParams[slot].params, sizeof p);
  auto i = [&](int k) { return p[k].intValue; };
  auto f = [&](int k) { return p[k].floatValue; };
  const uint32_t key = colorKey;
  using T = FilterType;
  switch (static_cast<T>(type)) {
    case T::SlotFilterGrayscale: SlotFilterGrayscale(surface, i(0), i(1), i(2), f(3), key); break;
    // Here the key serves as the skipBlack flag: with any non-zero key black pixels are left out,
    // and the key's colour itself is not compared.
    case T::FilterBoxBlur: FilterBoxBlur(surface, i(0), f(1), key); break;
    case T::SlotFilterVibrance: SlotFilterVibrance(surface, i(0), key); break;
    case T::SlotFilterIntensity: SlotFilterIntensity(surface, f(0), i(1), i(2), i(3), key); break;
    case T::SlotFilterGaussianBlurV2: SlotFilterGaussianBlurV2(surface, f(0), key); break;
    case T::SlotFilterBiLinear: SlotFilterBiLinear(surface, i(0), key); break;
    case T::SlotFilterBiLinearV2: SlotFilterBiLinearV2(surface, f(0), key); break;
    case T::SlotFilterPixelate: SlotFilterPixelate(surface, i(0), key); break;
    case T::SlotFilterInvertColor: SlotFilterInvertColor(surface, f(0), key); break;
    case T::SlotFilterSepiaV2: SlotFilterSepiaV2(surface, f(0), f(1), f(2), key); break;
    case T::SlotFilterCRTFilter: SlotFilterCRTFilter(surface, f(0), f(1), f(2), f(3), key); break;
    case T::SlotFilterPosterizeFilter: SlotFilterPosterizeFilter(surface, i(0), key); break;
    case T::SlotFilterGameboyColor: SlotFilterGameboyColor(surface, key); break;
    case T::SlotFilterPencilSketch: SlotFilterPencilSketch(surface, key, f(0)); break;
    case T::SlotFilterColoredPencil: SlotFilterColoredPencil(surface, key); break;
    case T::SlotFilterGlowFilter: SlotFilterGlowFilter(surface, i(0), i(1), key); break;
    // The key stands between the threshold and the three highlight colours, so the argument order
    // differs from the parameter order.
    case T::SlotFilterSinCityStyle: SlotFilterSinCityStyle(surface, i(0), key, i(1), i(2), i(3)); break;
    case T::SlotFilterClassicSinCity: SlotFilterClassicSinCity(surface, i(0), key); break;
    case T::SlotFilterHalftone: SlotFilterHalftone(surface, key); break;
    case T::SlotFilterHalftoneV2: SlotFilterHalftoneV2(surface, key, i(0), i(1)); break;
    case T::SlotFilterColorOverlay: SlotFilterColorOverlay(surface, i(0), i(1), i(2), i(3), key); break;
  }
  return 1;
}
