#include "options/ColorSampling.h"

uint32_t gColorThreshold[3] = {};
float gColorDeviation = 0.0f;
uint32_t gColorSamplingOn = 0;
// A signed view of the same word: the record stores it as a number 0 or 1.
int32_t& gArenaClash = reinterpret_cast<int32_t&>(gColorSamplingOn);

int32_t gMouseThreshold = 250;
