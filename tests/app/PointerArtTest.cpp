// The front end's start-up art for the pointer and the Arena's overlay
// cells: an overlay colour's six-bit green sits in bits 5..10, next to red.
#include <gtest/gtest.h>

#include "app/Startup.h"

namespace {

TEST(PointerArtTest, OverlayColoursPackAsRgb565) {
  const struct {
    int32_t rgb[3];
    uint16_t packed;
  } cases[] = {
      {{0, 1, 0}, 0x0020},  {{0, 63, 0}, 0x07E0}, {{1, 0, 0}, 0x0800},
      {{0, 0, 31}, 0x001F}, {{31, 63, 31}, 0xFFFF}, {{6, 40, 31}, 0x351F},
      {{32, 64, 32}, 0x0000},  // out-of-range components keep only their own bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackOverlayColor(c.rgb), c.packed) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
  }
}

}  // namespace
