#pragma once
// Colour statistics of a block of 16-bit pixels: its mean colour, how far
// its pixels stray from the mean, and a per-channel difference test. The
// arena's colour sampling measures the picture behind it and the block
// sprites with these.
#include <cstdint>

#include "engine/Display.h"

// The mean RGB565 colour of a w x h block of locked pixels, rows pitch bytes
// apart; 0 for a block of no pixels.
uint16_t SumSurfaceColor(const uint16_t* pixels, int width, int height, int32_t pitch);
// The average of the three channels' standard deviations around the mean
// (each on its channel's own scale); 0 for a block of no pixels.
float GetSurfaceColorDeviation(const uint16_t* pixels, int width, int height, int32_t pitch, uint16_t mean);
// Locks the surface and measures its top-left w x h block (cut to the
// surface): mean colour and deviation, both 0 when it cannot be locked.
void GetSurfaceColorStats(Surface* surface, int width, int height, uint16_t* mean, float* deviation);
// The mean colour of the top-left w x h block; 0 when it cannot be locked.
uint16_t GetSurfaceAverageColor(Surface* surface, int width, int height);
// 1 when every channel of a and b (RGB565) differs by at least the same
// channel of the threshold, else 0.
int ColoursDiffer(uint32_t a, uint32_t b, uint32_t threshold);
