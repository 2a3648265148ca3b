// The screen-filter catalogue as it is built at start.
#include "engine/filters/FilterCatalogue.h"

#include <cstring>
#include <initializer_list>

#include "engine/filters/SlotFilters.h"

// Holds the table of screen filters and fills it with names, ranges and default values.
// InitFilterCatalogue runs the slot-filter setup, then passes one parameter list per record
// through Build to WriteFilterDefinition, which clears and rewrites the whole record. A record's
// position must agree with the ScreenFilter enum, and its parameters are told apart by their order
// in the list.
FilterDefinition gScreenFilterCatalogue[kScreenFilterSlots];
// Not derived from the Build calls: adding a record means raising this by hand, within
// kScreenFilterSlots.
int32_t gScreenFilterCount = 47;

void WriteFilterDefinition(FilterDefinition* d, const char* name, std::initializer_list<FilterParamSpec> params) {
  std::memset(d, 0, sizeof *d);
  // One byte less than the array, so the zero left by memset ends even a name that is cut short.
  std::strncpy(d->name, name, sizeof d->name - 1);
  int n = 0;
  for (const FilterParamSpec& p : params) {
    // Parameters past the fifteenth are dropped, and paramCount then holds the number stored, not
    // the list's length.
    if (n == 15) break;
    FilterParam& f = d->params[n++];
    f.isFloat = p.isFloat;
    f.minValue = p.minValue;
    f.maxValue = p.maxValue;
    if (p.isFloat) {
      f.floatValue = p.value;
    } else {
      // Defaults travel as float, which is exact for whole numbers up to 2^24, so 65535 survives
      // the round trip.
      f.intValue = static_cast<int32_t>(p.value);
    }
    std::strncpy(f.name, p.name, sizeof f.name - 1);
    f.sliderWidth = 40;
    f.isColor = p.isColor;
  }
  d->paramCount = n;
}

namespace {

using namespace filterspec;

// The index is not checked and must lie in 0..49.
void Build(int index, const char* name, std::initializer_list<FilterParamSpec> params = {}) {
  WriteFilterDefinition(&gScreenFilterCatalogue[index], name, params);
}

}  // namespace

// Running this again returns records 0..46 to their defaults and loses any edited values.
void InitFilterCatalogue() {
  InitFilterDefinitions();
  std::memset(&gScreenFilterCatalogue[0], 0, sizeof(FilterDefinition));
  Build(0, "Nothing");
  Build(1, "Grayscale", {I("r_weight", 0, 255, 77), I("g_weight", 0, 255, 151), I("b_weight", 0, 255, 28),
                         F("contrast", 0.0f, 2.0f, 1.0f)});
  Build(2, "Sepia");
  Build(3, "Chroma Tone Sepia ",
        {F("redTint", 0.0f, 2.0f, 1.0f), F("greenTint", 0.0f, 2.0f, 1.0f), F("blueTint", 0.0f, 2.0f, 1.0f)});
  Build(4, "Invert Color", {I("maxR", 0, 31, 31), I("maxG", 0, 63, 63), I("maxB", 0, 31, 31),
                            I("Custom Color", 0, 7, 0, 1)});
  Build(5, "Color Tint", {I("color", 0, 65535, 32799, 1)});
  Build(6, "Brightness Adjust", {I("factor", -100, 100, 10)});
  Build(7, "Contrast Adjust", {F("Factor", 0.0f, 2.0f, 0.5f)});
  Build(8, "Contrast Adjust v2", {F("Factor", 0.0f, 2.0f, 0.5f)});
  Build(9, "Saturate", {F("Factor", 0.0f, 2.0f, 0.5f)});
  Build(10, "Vibrance", {I("vibranceIncrease", 0, 15, 5)});
  Build(11, "Intensity Filter", {F("intensityFactor", 0.0f, 2.0f, 1.2f), I("maxRed", 1, 31, 31),
                                 I("maxGreen", 1, 63, 63), I("maxBlue", 1, 31, 31)});
  // In FilterOldFilm a noise of 3 draws modulo 7 and shifts by 3, giving -3..3; a contrast of 8
  // lifts the top grey, 3 * 31 / 4 = 23, to exactly 31.
  Build(12, "Old Film", {I("noiseIntensity", 1, 10, 3), I("contrast", 1, 10, 8)});
  // In FilterOldGrain a grain of 5 means 5 x 5 tiles and also draws modulo 6, less 2: -2..3.
  Build(13, "Old Grain", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8)});
  // With these defaults FilterOldColor turns film grey 20 into 15 + 8 = 23, then red 27, green 26
  // and blue 21 before the grain.
  Build(14, "Old Color", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8), I("rBoost", 1, 10, 4),
                          I("gBoost", 1, 10, 3), I("bReduction", 1, 10, 2)});
  Build(15, "Natural Old Film", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8)});
  Build(16, "Night Vision");
  Build(17, "Thermal Vision");
  Build(18, "Thermal Vision v2");
  Build(19, "Infrared");
  Build(20, "Box Blur", {I("Radius", 1, 10, 1), F("Strength", 0.1f, 2.0f, 1.0f)});
  Build(21, "Gaussian Blur", {I("Blur Iterations", 0, 10, 1)});
  Build(22, "Sharpen");
  Build(23, "BiLinear", {I("Filter Size", 1, 10, 1)});
  Build(24, "Edge Detection");
  Build(25, "Edge Color");
  Build(26, "Colored Pencil");
  Build(27, "Pencil");
  Build(28, "Poseterize");
  Build(29, "Mosaic", {I("blockSize", 1, 20, 10)});
  Build(30, "Gameboy");
  Build(31, "CRT");
  Build(32, "Overlay", {I("Color", 0, 65535, 32799, 1), I("Alpha", 0, 255, 100)});
  Build(33, "Pixelate", {I("BLOCK_SIZE", 1, 10, 2)});
  Build(34, "Halftone");
  Build(35, "Halftone V2", {I("Lightening Factor", 1, 10, 2), I("Darkening Factor", 1, 10, 1)});
  Build(36, "Glow", {I("Radius", 1, 10, 5)});
  Build(37, "Glow V2", {I("Radius", 1, 10, 2), I("Reduction Factor", 1, 10, 2)});
  Build(38, "Vignette", {F("Intensity", 0.0f, 1.0f, 0.5f)});
  Build(39, "Radial Blur", {I("Blur Radius", 1, 10, 5)});
  Build(40, "Threshold", {I("Threshold", 1, 10, 5)});
  Build(41, "Threshold V2", {I("Threshold", 1, 10, 5)});
  // Same order as FilterEmboss takes its arguments. There a colour other than 0 replaces all three
  // biases, so they count only while it is 0.
  Build(42, "Emboss", {I("Bias R", 0, 32, 16), I("Bias G", 0, 32, 32), I("Bias B", 0, 32, 16),
                       I("X Offset", -10, 10, 1), I("Y Offset", -10, 10, 0), I("Color", 0, 8, 0, 1)});
  // Depth is an integer parameter, so it is read from intValue although FilterEmbossV2 takes a
  // double.
  Build(43, "Emboss V2", {I("Direction X", -10, 10, 1), I("Direction Y", -10, 10, 0), I("Depth", 0, 100, 10)});
  Build(44, "Noise", {I("Intensity", 0, 10, 5)});
  Build(45, "Invert Color Min", {I("maxR", 0, 31, 31), I("maxG", 0, 63, 63), I("maxB", 0, 31, 31),
                                 I("Custom Color", 0, 7, 0, 1)});
  Build(46, "Brightness & Contrast", {I("Brightness", -20, 100, 0), F("Contrast", -2.0f, 10.0f, 1.0f)});
}
