// Cells crumbling in a Tumblix frame: a cleared cell's splinters show on
// the arena in its block's colour and die out; a still frame keeps them.
#include <gtest/gtest.h>

#include "tests/tumblix/FrameFixture.h"
#include "tumblix/Rules.h"

namespace {

class ShatterDrawTest : public TumblixFrameTest {
 protected:
  // Pixels of `colour` in the cell's neighbourhood (splinters fall below it).
  int Splinters(int row, int column, uint16_t colour) const {
    int x = 0, y = 0;
    arena->CellToScreen(&x, &y, row, column);
    int n = 0;
    for (int yy = std::max(y - 30, 1); yy < std::min(y + 250, 599); ++yy)
      for (int xx = std::max(x - 60, 1); xx < std::min(x + 80, 799); ++xx) n += Screen(xx, yy) == colour;
    return n;
  }
};

}  // namespace

TEST_F(ShatterDrawTest, AClearedCellBurstsIntoSplintersOfItsColourThatDieOut) {
  const int row = 22, column = 6;
  arena->grid[row][column] = 0;  // the cell is gone: only its splinters show
  StartCellShatter(*arena, row, column, 1, 0.0f, kShatterFall);
  const uint16_t colour = kSkin[0];
  const ShatterEffect& e = arena->shatterPool[row * kEffectColumns + column];
  ASSERT_EQ(e.live, 400u);
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_GT(Splinters(row, column, colour), 300);
  // A still frame neither moves nor ends them.
  const uint32_t live = e.live;
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 1);
  EXPECT_EQ(e.live, live);
  // At most 40 frame units on, none is left, and nothing is drawn.
  for (int i = 0; i < 41; ++i) arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(e.live, 0u);
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(Splinters(row, column, colour), 0);
}
