// The 18 Spindrel colours and their shimmer: some channels of each colour
// move between fixed bounds, and the RGB565 words every fill uses are
// rebuilt from them each frame.
#include "engine/FrameTiming.h"
#include "tumblix/GameWorld.h"

namespace {

// Keeps a live copy of every colour in spindrelColors and its packed form in spindrelColorWords,
// both indexed like kStarts. ResetSpindrelColors loads start values, steps and words from the
// table; CycleSpindrelColors then moves the live channels between the table's bounds and packs
// them again. The reset has to come first, because cycling only flips the sign of a step and never
// loads one.
struct ColorStart {
  uint16_t word;
  float rgb[3], steps[3];
  // Per channel: whether it cycles, and its low and high bound.
  bool cycles[3];
  float low[3], high[3];
};

// Colour 7's green moves between 10 and 14, the bounds it is tested against.
const ColorStart kStarts[kSpindrelColors] = {
    {0xF800, {31, 0, 0}, {-0.1f, 0, 0}, {true, false, false}, {24, 0, 0}, {31, 0, 0}},
    {0x07C0, {0, 31, 0}, {0, -0.2f, 0}, {false, true, false}, {0, 24, 0}, {0, 31, 0}},
    {0x001F, {0, 0, 31}, {0, 0, -0.1f}, {false, false, true}, {0, 0, 24}, {0, 0, 31}},
    {0xFFC0, {31, 31, 0}, {-0.2f, -0.05f, 0}, {true, true, false}, {24, 29, 0}, {31, 31, 0}},
    {0x9819, {19, 0, 25}, {0.05f, 0, 0.18f}, {true, false, true}, {17, 0, 23}, {21, 0, 31}},
    {0xFB00, {31, 12, 0}, {-0.1f, 0.05f, 0}, {true, true, false}, {26, 11, 0}, {31, 20, 0}},
    {0x065F, {0, 25, 31}, {0, -0.05f, -0.1f}, {false, true, true}, {0, 22, 23}, {0, 29, 31}},
    {0x0306, {0, 12, 6}, {0, 0.05f, -0.1f}, {false, true, true}, {0, 10, 5}, {0, 14, 11}},
    {0xFCDF, {31, 19, 31}, {-0.1f, 0.05f, -0.1f}, {true, true, true}, {27, 17, 25}, {31, 25, 31}},
    {0xF81F, {31, 0, 31}, {-0.1f, 0, -0.12f}, {true, false, true}, {27, 0, 25}, {31, 0, 31}},
    {0x3186, {5, 5, 5}, {-0.01f, -0.01f, -0.01f}, {true, true, true}, {2, 2, 2}, {5, 5, 5}},
    {0x7257, {14, 9, 23}, {0.1f, 0.3f, -0.15f}, {true, true, true}, {14, 9, 18}, {17, 12, 23}},
    {0xBD88, {23, 22, 8}, {-0.5f, 0.1f, -0.05f}, {true, true, true}, {13, 22, 6}, {23, 25, 8}},
    {0xBA0C, {23, 8, 12}, {-0.2f, -0.01f, 0.35f}, {true, true, true}, {10, 7, 12}, {23, 8, 25}},
    {0x9B14, {19, 12, 20}, {-0.4f, -0.2f, 0.1f}, {true, true, true}, {4, 5, 20}, {19, 12, 27}},
    {0xD904, {27, 4, 4}, {-0.1f, 0.5f, 0.1f}, {true, true, true}, {12, 4, 4}, {27, 28, 5}},
    {0x6B13, {13, 12, 19}, {-0.1f, 0.25f, -0.15f}, {true, true, true}, {7, 12, 6}, {13, 25, 19}},
    {0xFFDF, {0, 0, 0}, {-0.01f, -0.01f, -0.01f}, {true, true, true}, {28, 28, 28}, {31, 31, 31}},
};

}  // namespace

// The table's words serve until the first cycle replaces them. White shows the difference: its
// channels start at 0 but its word is already 0xFFDF, and the first cycle lifts each channel to
// its low bound, 28.
void GameWorld::ResetSpindrelColors() {
  for (int i = 0; i < kSpindrelColors; ++i) {
    const ColorStart& s = kStarts[i];
    spindrelColors[i] = SpindrelColor{s.rgb[0], s.rgb[1], s.rgb[2], s.steps[0], s.steps[1], s.steps[2]};
    spindrelColorWords[i] = s.word;
  }
}

void GameWorld::CycleSpindrelColors() {
  for (int i = 0; i < kSpindrelColors; ++i) {
    SpindrelColor& c = spindrelColors[i];
    const ColorStart& s = kStarts[i];
    float* values[3] = {&c.red, &c.green, &c.blue};
    float* steps[3] = {&c.redStep, &c.greenStep, &c.blueStep};
    for (int ch = 0; ch < 3; ++ch) {
      if (!s.cycles[ch]) continue;
      float& v = *values[ch];
      float& step = *steps[ch];
      v += step * gSpeedFactor;
      // A channel past a bound is put back on it, and its step is flipped only if it still points
      // outwards. Red of colour 0 falls from 31 by 0.1 steps, stops at 24 and climbs again with
      // +0.1.
      if (v > s.high[ch]) {
        v = s.high[ch];
        if (step > 0) step = -step;
      }
      if (v < s.low[ch]) {
        v = s.low[ch];
        if (step < 0) step = -step;
      }
    }
    // Fractions are cut off, and green, held as 0..31 like the others, is shifted by 6 so that bit
    // 5 stays clear. Colour 5 at 31, 12, 0 gives 0xF800 | 0x0300 = 0xFB00.
    spindrelColorWords[i] = (static_cast<uint32_t>(static_cast<int>(c.red)) & 31) << 11 |
                            (static_cast<uint32_t>(static_cast<int>(c.green)) & 63) << 6 |
                            (static_cast<uint32_t>(static_cast<int>(c.blue)) & 31);
  }
}
