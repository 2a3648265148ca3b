// The front end's start-up art for the pointer and the Arena's overlay
// cells: an overlay colour's six-bit green sits in bits 5..10, next to red.
#include <gtest/gtest.h>

#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "engine/Display.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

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

// The start-up, even without any art file beside it, leaves a 32 x 32
// pointer and the five overlay cells filled with their colours.
class PointerArtStartTest : public TempFolderTest {};

TEST_F(PointerArtStartTest, StartUpMakesTheOverlayCellsAndThePointer) {
  ASSERT_EQ(InitGame(0), 1);
  EXPECT_EQ(gPadPointerSize, 32);
  const uint16_t want[5] = {PackOverlayColor(gArena.overlayColors[0]), PackOverlayColor(gArena.overlayColors[1]),
                            0x07C0, 0x001F, 0xFFDF};
  for (int i = 0; i < 5; ++i) {
    BOB& cell = gArena.overlayCellBobs[i];
    ASSERT_NE(cell.frames[0], nullptr) << i;
    EXPECT_EQ(cell.width, 20);
    int32_t pitch = 0;
    const uint16_t* px = LockSurface(cell.frames[0], &pitch);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[19 * (pitch / 2) + 19], want[i]) << i;
    UnlockSurface(cell.frames[0]);
  }
  // Blank, but there: the pointer's sprites draw nothing rather than fail.
  EXPECT_NE(gPadPointerBob.frames[0], nullptr);
  EXPECT_NE(gPadPointerBigBob.frames[0], nullptr);
  ShutdownGame();
  EXPECT_EQ(gArena.overlayCellBobs[0].frames[0], nullptr) << "released at shutdown";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
