#pragma once
// The fixed colour tables: a small colour index (kept as a setting by the
// HUD and the arena options) as a Windows colour, a 16-bit pixel and a name;
// and the names of the filter modes.
#include <cstdint>

// Indices 0..11: white, black, red, green, blue, yellow, cyan, magenta,
// maroon, olive, dark green, purple; any other index is white, "Unknown".
uint32_t ColorIndexToRgb(int32_t index);  // a COLORREF: 0x00BBGGRR
uint16_t ColorIndexTo565(int32_t index);
// Copy the name with its terminating zero into the buffer (at least 10 bytes).
void GetColorName(int32_t index, char* buffer);
// -1 "None", 0 "Greyscale", any other mode "Unknown".
void GetFilterModeName(int32_t mode, char* buffer);
