#include <gtest/gtest.h>

#include "tests/tumblix/ArenaFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class PlayerTest : public ArenaTest {};

TEST_F(PlayerTest, PixelPointToPosition) {
  struct Case {
    int x, y;
    int column, subX, row, subY;
  } cases[] = {
      // A point inside a cell gives the next cell with a positive offset.
      {260 + 3 * 20 + 5, 20 + 2 * 20, 4, 5, 2, 0},
      {260 + 3 * 20, 20 + 2 * 20 + 7, 3, 0, 3, 7},
      {260, 20, 0, 0, 0, 0},
      {260 + 5, 20 + 19, 1, 5, 1, 19},
      // Left of or above the origin, and negative points: column 0, row 0.
      {100, 5, 0, 0, 0, 0},
      {-40, -3, 0, 0, 0, 0},
  };
  Player& p = shapes[0];
  for (const Case& c : cases) {
    p.SetShapePixel(c.x, c.y);
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(p.subX, c.subX) << c.x << "," << c.y;
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(p.subY, c.subY) << c.x << "," << c.y;
  }
}

TEST_F(PlayerTest, ScreenPositionFollowsTheOffsetRulesAndTheCellScale) {
  Player& p = shapes[0];
  int x = 0, y = 0;
  p.SetShapeCell(2, 4, 5, 0);
  p.GetShapePixelPos(&x, &y);
  EXPECT_EQ(x, 260 + 4 * 20 - 15);  // 15 pixels short of column 4
  EXPECT_EQ(y, 20 + 2 * 20);
  p.SetShapeCell(2, 4, -5, -3);
  p.GetShapePixelPos(&x, &y);
  EXPECT_EQ(x, 260 + 5 * 20 - 5);
  EXPECT_EQ(y, 20 + 3 * 20 - 3);

  // Offsets are measured at baseCellSize and scaled to the cell size.
  arena->cellSize = 10;
  p.SetShapeCell(2, 4, 5, 0);
  p.GetShapePixelPos(&x, &y);
  EXPECT_EQ(x, 260 + 3 * 10 + 2);

  // pixelX / pixelY shift the shape, not its cells; the view moves both.
  arena->cellSize = 20;
  p.pixelX = p.pixelY = -10;
  arena->SetView(1, 2, 3, 4);
  p.SetShapeCell(2, 4, 0, 0);
  p.GetShapePixelPos(&x, &y);
  EXPECT_EQ(x, 260 + 2 * 20 - 3 - 10);
  EXPECT_EQ(y, 20 + 1 * 20 - 4 - 10);
  p.GetCellScreenPos(&x, &y, 1, 1);
  EXPECT_EQ(x, 260 + 3 * 20 - 3);
  EXPECT_EQ(y, 20 + 2 * 20 - 4);
}

TEST_F(PlayerTest, GridTestOfOneCell) {
  arena->grid[5][0] = 7;
  arena->grid[5][13] = 3;
  arena->grid[6][2] = -5;
  struct Case {
    int wrap, solid, row, column;
    bool free;
  } cases[] = {
      {0, 0, -1, -3, true},   // above the grid: free, even outside the columns
      {1, 0, -1, 99, true},
      {0, 0, 28, 0, false},   // the floor
      {1, 0, 27, 0, true},
      {0, 0, 5, 14, false},   // outside the columns without wrap
      {0, 0, 5, -1, false},
      {1, 0, 5, 14, false},   // with wrap, column 14 is column 0
      {1, 0, 5, -1, false},   // and column -1 is column 13
      {1, 0, 4, 14, true},
      {0, 0, 6, 2, true},     // a mark lets ordinary shapes through
      {0, 1, 6, 2, false},    // but blocks a shape that treats marks as solid
      {0, 0, 5, 0, false},
  };
  Player& p = shapes[0];
  for (const Case& c : cases) {
    settings().wrapAround = c.wrap;
    p.solidMarks = c.solid;
    EXPECT_EQ(p.IsCellFree(c.row, c.column), c.free) << c.row << "," << c.column << " wrap " << c.wrap;
  }
  // A row count past the grid is bounded by the grid itself.
  arena->rows = 500;
  EXPECT_FALSE(p.IsCellFree(100, 0));
}

TEST_F(PlayerTest, RotationFramesAndColumnBottoms) {
  Player& p = Spawn(0, 0, 0, 0);
  EXPECT_EQ(p.usedColumns, 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(p.columnBottom[c], 2);
  p.SetRotationFrame(1, p.cells, false);
  EXPECT_EQ(p.columnBottom[0], -1);
  EXPECT_EQ(p.columnBottom[1], 3);
  EXPECT_EQ(p.columnBottom[2], -1);
  EXPECT_EQ(p.columnBottom[3], -1);
  EXPECT_EQ(p.usedColumns, 1);
  EXPECT_EQ(p.cells[0 * 4 + 1], 8u);
  EXPECT_EQ(p.cells[3 * 4 + 1], 5u);
}

TEST_F(PlayerTest, EveryTemplateCellHasItsOwnBlockId) {
  bool seen[113] = {};
  for (int s = 0; s < 7; ++s) {
    for (uint32_t v : gShapeTemplates[s]) {
      if (v == 0) continue;
      ASSERT_LE(v, 112u);
      EXPECT_FALSE(seen[v]) << v;
      seen[v] = true;
      EXPECT_EQ(static_cast<int>(v - 1) / 16, s);  // shape (v - 1) / 16
    }
  }
}

TEST_F(PlayerTest, SeamTestOfAnOShape) {
  Player& p = Spawn(0, 1, 5, 13);  // cells in matrix columns 1 and 2
  EXPECT_EQ(p.IsShapeWrapped(), 0);  // columns 0 and 1 after the remainder
  EXPECT_EQ(p.wrapped, 0u);
  p.column = 12;
  EXPECT_EQ(p.IsShapeWrapped(), 1);  // columns 13 and 0
  EXPECT_EQ(p.wrapped, 1u);
  p.hasShape = 0;
  EXPECT_EQ(p.IsShapeWrapped(), 0);
}

TEST_F(PlayerTest, SquareOverlapAcrossTheSeam) {
  Player& p = shapes[0];
  settings().wrapAround = 1;
  const int w = 14 * 20;
  EXPECT_EQ(p.RectsOverlap(0, 0, 19, 19, 20), 0);
  EXPECT_EQ(p.RectsOverlap(0, 0, 20, 0, 20), 1);
  EXPECT_EQ(p.RectsOverlap(w - 10, 0, 5, 0, 20), 0);  // straddles the seam
  settings().wrapAround = 0;
  EXPECT_EQ(p.RectsOverlap(w - 10, 0, 5, 0, 20), 1);
}

TEST_F(PlayerTest, StopwatchCountsColumnsMoved) {
  Player& p = shapes[0];
  p.column = 3;
  EXPECT_EQ(p.StartTimer(2), 1);
  p.column = 9;
  EXPECT_EQ(p.StopTimer(2), 6);
  EXPECT_GE(p.timerSeconds[2], 0.0f);
  p.column = 3;
  EXPECT_EQ(p.StopTimer(2), 0);
  EXPECT_EQ(p.StartTimer(10), 0);  // outside the ten stopwatches
  EXPECT_EQ(p.StopTimer(-1), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
