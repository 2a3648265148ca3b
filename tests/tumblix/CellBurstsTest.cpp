// The arena's per-cell pixel bursts in a Tumblix frame: a burst whose cell
// holds no block is still placed at its cell, drawn and counted; the
// flushes at screen changes end them (the pass of 40 the free pool too).
#include <gtest/gtest.h>

#include "scenery/effects/EffectRandom.h"
#include "tests/tumblix/FrameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class CellBurstsTest : public TumblixFrameTest {
 protected:
  // Pixels of `colour` around the cell (the particles fly up to 5 pixels a
  // frame unit).
  int Near(int row, int column, uint16_t colour) const {
    int x = 0, y = 0;
    arena->CellToScreen(&x, &y, row, column);
    int n = 0;
    for (int yy = std::max(y - 60, 1); yy < std::min(y + 80, 599); ++yy)
      for (int xx = std::max(x - 60, 1); xx < std::min(x + 80, 799); ++xx) n += Screen(xx, yy) == colour;
    return n;
  }
};

TEST_F(CellBurstsTest, ABurstOfAnEmptyCellIsPlacedDrawnAndCounted) {
  SeedEffectRandom(3);
  const int row = 20, column = 5;
  arena->grid[row][column] = 0;
  BOB* block = arena->blockBobs[0];
  ASSERT_NE(block, nullptr);
  PixelBurst& b = arena->cellBursts[row * kEffectColumns + column];
  b.Start(block, 2, 0, 20, 1, 0, 0, 0);
  b.originX = b.originY = -500;  // the drawing places it
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 0);
  int x = 0, y = 0;
  arena->CellToScreen(&x, &y, row, column);
  EXPECT_EQ(b.originX, x);
  EXPECT_EQ(b.originY, y);
  EXPECT_EQ(arena->burstCount, 1);
  EXPECT_EQ(arena->burstTopY, y);
  EXPECT_GT(Near(row, column, kSkin[0]), 100);
  // A still frame (advance 0) neither moves nor ends it.
  const float before = b.Particle(3, 3)->y;
  arena->Draw(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(b.Particle(3, 3)->y, before);
  // It ends within its lifespans (below 60 frame units) and is no longer
  // counted.
  for (int i = 0; i < 70; ++i) arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(b.active, 0);
  arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(arena->burstCount, 0);
  EXPECT_EQ(arena->burstTopY, 9999);
}

TEST_F(CellBurstsTest, FlushesEndTheBursts) {
  struct Case {
    int n;
    bool poolFlushed;
  } cases[] = {{20, false}, {40, true}};
  for (const Case& c : cases) {
    PixelBurst& cell = arena->cellBursts[3 * kEffectColumns + 4];
    PixelBurst& pooled = arena->burstPool[7];
    cell.Start(arena->blockBobs[0], 1, 0, 20, 0, 0, 0, 0);
    pooled.Start(arena->blockBobs[0], 1, 0, 20, 0, 0, 0, 0);
    PixelBurst& trail = arena->cellBursts[10 * kEffectColumns + 2];
    trail.Start(arena->blockBobs[0], 5, 0, 20, 0, 0, 0, 0);  // never ends by itself
    EXPECT_EQ(arena->FlushPixelBursts(c.n), 1);
    EXPECT_EQ(cell.active, 0) << c.n;
    EXPECT_FALSE(cell.OwnsRows()) << c.n;
    EXPECT_EQ(trail.active, 0) << c.n;
    EXPECT_EQ(pooled.active == 0, c.poolFlushed) << c.n;
    pooled.Reset();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
