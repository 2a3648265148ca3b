// The colour index tables: one row names and shows the same colour three
// ways, the pixel being the Windows colour packed by the 24-bit rule.
#include "engine/ColorTables.h"

#include <cstring>

namespace {

struct ColorRow {
  const char* name;
  uint32_t rgb;
  uint16_t pixel;
};

constexpr ColorRow kRows[12] = {
    {"White", 0xFFFFFF, 0xFFDF},   {"Black", 0x0A0A0A, 0x0841},   {"Red", 0x0000FF, 0xF800},
    {"Green", 0x00FF00, 0x07C0},   {"Blue", 0xFF0000, 0x001F},    {"Yellow", 0x00FFFF, 0xFFC0},
    {"Cyan", 0xFFFF00, 0x07DF},    {"Magenta", 0xFF00FF, 0xF81F}, {"Maroon", 0x000080, 0x8000},
    {"Olive", 0x008080, 0x8400},   {"Dark Grn", 0x008000, 0x0400}, {"Purple", 0x800080, 0x8010},
};
constexpr ColorRow kUnknown = {"Unknown", 0xFFFFFF, 0xFFDF};

const ColorRow& Row(int32_t index) { return index >= 0 && index < 12 ? kRows[index] : kUnknown; }

// Each pixel is its COLORREF packed as red >> 3 at bit 11, green >> 3 at
// bit 6, blue >> 3 at bit 0.
constexpr bool PacksItsOwnRgb(const ColorRow& row) {
  const uint32_t r = row.rgb & 0xFF, g = (row.rgb >> 8) & 0xFF, b = (row.rgb >> 16) & 0xFF;
  return row.pixel == ((r >> 3) << 11 | (g >> 3) << 6 | (b >> 3));
}
constexpr bool AllRowsPack() {
  for (const ColorRow& row : kRows)
    if (!PacksItsOwnRgb(row)) return false;
  return PacksItsOwnRgb(kUnknown);
}
static_assert(AllRowsPack());

}  // namespace

uint32_t ColorIndexToRgb(int32_t index) { return Row(index).rgb; }

uint16_t ColorIndexTo565(int32_t index) { return Row(index).pixel; }

void GetColorName(int32_t index, char* buffer) {
  if (buffer) std::strcpy(buffer, Row(index).name);
}

void GetFilterModeName(int32_t mode, char* buffer) {
  if (!buffer) return;
  std::strcpy(buffer, mode == -1 ? "None" : (mode == 0 ? "Greyscale" : "Unknown"));
}
