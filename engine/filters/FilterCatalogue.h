#pragma once
// The screen-filter catalogue: one record per full-screen filter with its
// display name and up to fifteen named, tunable parameters (kind, range,
// value, slider width, colour flag). Built once at start; the option and
// editor screens show and edit it, the quick keys step through it, and the
// last-run record stores all fifty record slots as they lie in memory. Also
// the display names of the 26 blend modes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// One parameter of a filter. Stored as raw bytes in the last-run record.
struct FilterParam {
  int32_t isFloat;    // 0 integer (intValue), 1 float (floatValue)
  float minValue;     // range, also of an integer parameter
  float maxValue;
  int32_t intValue;   // 0 in a float parameter
  float floatValue;   // 0.0 in an integer parameter
  char name[256];     // shown beside the slider
  int32_t sliderWidth;
  int32_t isColor;    // 1 where the value stands for a colour
};

// One filter: its name, fifteen parameter slots (those at and beyond
// paramCount all zero) and the count in use.
struct FilterDefinition {
  char name[256];
  FilterParam params[15];
  int32_t paramCount;
};

static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");
static_assert(sizeof(FilterParam) == 284);
static_assert(offsetof(FilterParam, isFloat) == 0);
static_assert(offsetof(FilterParam, minValue) == 4);
static_assert(offsetof(FilterParam, maxValue) == 8);
static_assert(offsetof(FilterParam, intValue) == 12);
static_assert(offsetof(FilterParam, floatValue) == 16);
static_assert(offsetof(FilterParam, name) == 20);
static_assert(offsetof(FilterParam, sliderWidth) == 276);
static_assert(offsetof(FilterParam, isColor) == 280);
static_assert(sizeof(FilterDefinition) == 4520);
static_assert(offsetof(FilterDefinition, name) == 0);
static_assert(offsetof(FilterDefinition, params) == 256);
static_assert(offsetof(FilterDefinition, paramCount) == 4516);

// The index of a record in gScreenFilterCatalogue.
enum ScreenFilter : int32_t {
  ScreenFilterNothing = 0,
  ScreenFilterGrayscale,
  ScreenFilterSepia,
  ScreenFilterChromaToneSepia,
  ScreenFilterInvertColor,
  ScreenFilterColorTint,
  ScreenFilterBrightnessAdjust,
  ScreenFilterContrastAdjust,
  ScreenFilterContrastAdjustV2,
  ScreenFilterSaturate,
  ScreenFilterVibrance,
  ScreenFilterIntensityFilter,
  ScreenFilterOldFilm,
  ScreenFilterOldGrain,
  ScreenFilterOldColor,
  ScreenFilterNaturalOldFilm,
  ScreenFilterNightVision,
  ScreenFilterThermalVision,
  ScreenFilterThermalVisionV2,
  ScreenFilterInfrared,
  ScreenFilterBoxBlur,
  ScreenFilterGaussianBlur,
  ScreenFilterSharpen,
  ScreenFilterBiLinear,
  ScreenFilterEdgeDetection,
  ScreenFilterEdgeColor,
  ScreenFilterColoredPencil,
  ScreenFilterPencil,
  ScreenFilterPoseterize,
  ScreenFilterMosaic,
  ScreenFilterGameboy,
  ScreenFilterCRT,
  ScreenFilterOverlay,
  ScreenFilterPixelate,
  ScreenFilterHalftone,
  ScreenFilterHalftoneV2,
  ScreenFilterGlow,
  ScreenFilterGlowV2,
  ScreenFilterVignette,
  ScreenFilterRadialBlur,
  ScreenFilterThreshold,
  ScreenFilterThresholdV2,
  ScreenFilterEmboss,
  ScreenFilterEmbossV2,
  ScreenFilterNoise,
  ScreenFilterInvertColorMin,
  ScreenFilterBrightnessAndContrast,
};

constexpr int kScreenFilterSlots = 50;  // records 47..49 stay zero
extern FilterDefinition gScreenFilterCatalogue[kScreenFilterSlots];
static_assert(sizeof(gScreenFilterCatalogue) == 226'000);
// 47: the records built (0..46); the filter choosers bound their choice by it.
extern int32_t gScreenFilterCount;

// The blend modes' names, by BlendMode 0..25.
extern const char* gBlendModeNames[26];

// One parameter as a catalogue table gives it, and the writing of a whole
// record from such a list: kind, range, default into the value of its kind,
// name with its NUL, slider width 40, colour flag; then the count. Slots
// beyond the list are zero.
struct FilterParamSpec {
  const char* name;
  int32_t isFloat;
  float minValue, maxValue, value;
  int32_t isColor;
};

// Short makers for the catalogue tables: an int parameter and a float one.
namespace filterspec {
inline FilterParamSpec I(const char* name, int lo, int hi, int value, int color = 0) {
  return FilterParamSpec{name, 0, static_cast<float>(lo), static_cast<float>(hi), static_cast<float>(value), color};
}
inline FilterParamSpec F(const char* name, float lo, float hi, float value) { return FilterParamSpec{name, 1, lo, hi, value, 0}; }
}  // namespace filterspec

void WriteFilterDefinition(FilterDefinition* d, const char* name, std::initializer_list<FilterParamSpec> params);

void InitBlendModeNames();
// Builds the slot-filter catalogue first, then screen-filter records 0..46.
void InitFilterCatalogue();
