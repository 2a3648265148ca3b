// The screen-filter catalogue's records as the start-up builds them. The
// filters' parameter tables join the names when the filters arrive.
#include "engine/filters/FilterCatalogue.h"

#include <cstring>

FilterDefinition gScreenFilterCatalogue[kScreenFilterSlots] = {};
int32_t gScreenFilterCount = 47;

namespace {

// The display names, literal: "Chroma Tone Sepia " keeps its blank and
// "Poseterize" its spelling.
constexpr const char* kNames[47] = {
    "Nothing", "Grayscale", "Sepia", "Chroma Tone Sepia ", "Invert Color", "Color Tint",
    "Brightness Adjust", "Contrast Adjust", "Contrast Adjust v2", "Saturate", "Vibrance",
    "Intensity Filter", "Old Film", "Old Grain", "Old Color", "Natural Old Film", "Night Vision",
    "Thermal Vision", "Thermal Vision v2", "Infrared", "Box Blur", "Gaussian Blur", "Sharpen",
    "BiLinear", "Edge Detection", "Edge Color", "Colored Pencil", "Pencil", "Poseterize", "Mosaic",
    "Gameboy", "CRT", "Overlay", "Pixelate", "Halftone", "Halftone V2", "Glow", "Glow V2",
    "Vignette", "Radial Blur", "Threshold", "Threshold V2", "Emboss", "Emboss V2", "Noise",
    "Invert Color Min", "Brightness & Contrast"};

}  // namespace

void InitFilterCatalogue() {
  for (int n = 0; n < 47; ++n) {
    FilterDefinition& d = gScreenFilterCatalogue[n];
    std::memset(&d, 0, sizeof d);
    std::memcpy(d.name, kNames[n], std::strlen(kNames[n]) + 1);
  }
}
