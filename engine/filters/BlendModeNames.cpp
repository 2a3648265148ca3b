// The display names of the blend modes, as the option and editor screens
// show a mode chosen on a 0..25 slider.
#include "engine/filters/FilterCatalogue.h"

const char* gBlendModeNames[26] = {};

void InitBlendModeNames() {
  static const char* const kNames[26] = {
      "None",       "Overlay",      "OverlayV2",   "Multiply",      "Subtractive", "HardLight",
      "ColorBurn",  "SoftSubtractive", "SoftAdditive", "Darken",   "Luminance",   "Divide",
      "SoftLight",  "Exclusion",    "Desaturation", "SoftLightV2",  "Screen",      "Difference",
      "Contrast Diff", "Sepia",     "Grayscale",   "GrayscaleV2",   "Lighten",     "Additive",
      "Saturation", "ColorDodge"};
  for (int i = 0; i < 26; ++i) gBlendModeNames[i] = kNames[i];
}
