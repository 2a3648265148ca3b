#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/tumblix/ArenaFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ArenaGridTest : public ArenaTest {};

TEST_F(ArenaGridTest, ConstructorDefaults) {
  EXPECT_EQ(arena->screenState, 1u);
  EXPECT_EQ(arena->rows, 28);
  EXPECT_EQ(arena->columns, 14);
  EXPECT_EQ(arena->cellSize, 20);
  EXPECT_EQ(arena->originX, 260);
  EXPECT_EQ(arena->originY, 20);
  EXPECT_EQ(arena->nextShapeKind, -1);
  EXPECT_EQ(arena->stackTopRow, 1000);
  EXPECT_EQ(arena->targetRow(), 100);
  EXPECT_EQ(arena->highRow(), 38);
  EXPECT_EQ(arena->errorRow(), 20);
  EXPECT_EQ(arena->aiWeights[76], 55);
  EXPECT_EQ(arena->aiWeights[78], 38);
  float cameraDelay = 0;
  std::memcpy(&cameraDelay, &arena->aiWeights[42], 4);
  EXPECT_FLOAT_EQ(cameraDelay, 30.0f);
  for (int i = 53; i < 62; ++i) {
    EXPECT_GE(arena->aiWeights[i], 0);
    EXPECT_LE(arena->aiWeights[i], 30);
  }
  EXPECT_GE(arena->frameColorId, 0);
  EXPECT_LT(arena->frameColorId, 111);
  EXPECT_GE(arena->blockStyle, 0);
  EXPECT_LT(arena->blockStyle, 6);
  ASSERT_NE(arena->settings, nullptr);
  EXPECT_EQ(arena->settings->lineupSize, 7);
  EXPECT_EQ(arena->grid[99][1499], 0);
}

TEST_F(ArenaGridTest, ScrollViewKeepsOnlyTheRemainder) {
  struct Case {
    int direction, n;
    int column, row, xOffset, yOffset, cellSize, result;
  } cases[] = {
      {1, 5, 0, 0, 0, 5, 20, 1},
      {1, 25, 0, 1, 0, 5, 20, 1},
      {1, 45, 0, 1, 0, 5, 20, 1},  // more than a cell: one row, the remainder kept
      {2, 25, 0, -1, 0, -5, 20, 1},
      {3, 20, -1, 0, 0, 0, 20, 1},
      {4, 39, 1, 0, 19, 0, 20, 1},
      {5, 4, 0, 0, 2, 2, 24, 1},   // zoom in: half right, half down
      {5, -6, 0, 0, -3, -3, 14, 1},
      {5, -40, -1, -1, 0, 0, 1, 1},  // never below one pixel a cell
      {6, 10, 0, 0, 0, 0, 20, 0},
  };
  for (const Case& c : cases) {
    arena->SetView(0, 0, 0, 0);
    arena->cellSize = 20;
    EXPECT_EQ(arena->ScrollView(c.direction, c.n), c.result);
    EXPECT_EQ(arena->view[0], c.column) << c.direction << " " << c.n;
    EXPECT_EQ(arena->view[1], c.row) << c.direction << " " << c.n;
    EXPECT_EQ(arena->view[2], c.xOffset) << c.direction << " " << c.n;
    EXPECT_EQ(arena->view[3], c.yOffset) << c.direction << " " << c.n;
    EXPECT_EQ(arena->cellSize, c.cellSize) << c.direction << " " << c.n;
  }
}

TEST_F(ArenaGridTest, ViewSlotsAndScreenPositions) {
  arena->SetView(2, 3, 4, 5);
  arena->SaveRestoreView(2, 1);
  arena->SetView(0, 0, 0, 0);
  arena->SaveRestoreView(1, 1);
  EXPECT_EQ(arena->view[0], 3);
  EXPECT_EQ(arena->view[1], 2);
  EXPECT_EQ(arena->SaveRestoreView(1, 7), 0);
  int x = 0, y = 0;
  arena->CellToScreen(&x, &y, 10, 5);
  EXPECT_EQ(x, (5 - 3) * 20 - 4 + 260);
  EXPECT_EQ(y, (10 - 2) * 20 - 5 + 20);
}

TEST_F(ArenaGridTest, ColumnQueries) {
  EXPECT_EQ(arena->HasBlockAbove(0, 3), 0);
  EXPECT_EQ(arena->HasBlockAbove(27, 3), 0);
  EXPECT_EQ(arena->CountColumnCells(28, 3), 0);
  arena->grid[10][3] = 4;
  EXPECT_EQ(arena->HasBlockAbove(11, 3), 1);
  EXPECT_EQ(arena->HasBlockAbove(10, 3), 0);
  EXPECT_EQ(arena->CountColumnCells(28, 3), 18);  // rows 10..27, holes included
  EXPECT_EQ(arena->CountColumnCells(0, 3), 0);
  EXPECT_EQ(arena->CountColumnCells(28, -1), 0);
  EXPECT_EQ(arena->HasBlockAbove(500, 3), 1);
}

TEST_F(ArenaGridTest, FillGridRect) {
  arena->FillGridRect(5, 2, 4, 1, 6, 1, 0);  // outline of one row: the whole row
  for (int c = 2; c < 6; ++c) EXPECT_EQ(arena->grid[5][c], 7);
  arena->FillGridRect(10, 2, 4, 3, 0, 1, 0);
  EXPECT_EQ(arena->grid[10][3], 1);
  EXPECT_EQ(arena->grid[11][3], 0);  // the inside of an outline stays empty
  EXPECT_EQ(arena->grid[11][5], 1);
  arena->grid[20][1] = 50;
  arena->FillGridRect(20, 0, 3, 1, 2, 0, 1);  // only empty cells
  EXPECT_EQ(arena->grid[20][0], 3);
  EXPECT_EQ(arena->grid[20][1], 50);
  arena->FillGridRect(26, 12, 5, 5, 3, 0, 0);  // cells outside play are left alone
  EXPECT_EQ(arena->grid[27][13], 4);
  EXPECT_EQ(arena->grid[27][14], 0);
  EXPECT_EQ(arena->grid[28][12], 0);
  arena->FillGridRect(-3, -3, 4, 4, 1, 0, 0);
  EXPECT_EQ(arena->grid[0][0], 2);
}

TEST_F(ArenaGridTest, RandomBlockColour) {
  for (uint32_t& flag : gBlockColorEnabled) flag = 0;
  for (int i = 0; i < 50; ++i) {
    const int c = arena->PickRandomBlockColor();
    EXPECT_GE(c, 0);
    EXPECT_LT(c, 112);
  }
  gBlockColorEnabled[42] = 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(arena->PickRandomBlockColor(), 42);
  gBlockColorEnabled[42] = 0;
  EXPECT_EQ(arena->RandomBelow(0), 0);
  EXPECT_EQ(arena->RandomBelow(-3), 0);
}

TEST_F(ArenaGridTest, GameModePresets) {
  GameTypeSettings before = settings();
  arena->SetGameMode(GameModeArcade);
  EXPECT_EQ(std::memcmp(&before, &settings(), sizeof before), 0);
  EXPECT_EQ(arena->gameMode, 1);

  settings().bagCopies = 2;
  gLineupFirst = 0;
  arena->SetGameMode(GameModeAdvanced);
  EXPECT_EQ(settings().evenSteven, 1);
  EXPECT_EQ(settings().lineupSize, 14);
  EXPECT_EQ(settings().lineupSlots[8], 1);
  EXPECT_EQ(settings().lineupIndex, 0);  // refilled at once
  std::vector<int> half(settings().lineupQueue, settings().lineupQueue + 14);
  std::sort(half.begin(), half.end());
  EXPECT_EQ(half, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));

  arena->SetGameMode(GameModeKid);
  EXPECT_EQ(settings().smartRotate, 1);
  EXPECT_FLOAT_EQ(settings().smartRotateTime, 15.0f);
  EXPECT_FLOAT_EQ(settings().smartRotateHoldTime, 0.0f);
  EXPECT_EQ(settings().autoLandingDistance, 5);
  EXPECT_EQ(settings().autoLandingRange, 4);
  EXPECT_EQ(settings().autoLandingSideOverride, 1);
  EXPECT_FLOAT_EQ(settings().sideFallDeviance, 0.75f);
  EXPECT_FLOAT_EQ(settings().spinFallDeviance, 0.75f);
}

TEST_F(ArenaGridTest, SillyGridSizesStayInsideTheGrid) {
  arena->rows = 5000;
  arena->columns = 0;
  EXPECT_EQ(arena->PlayRows(), 100);
  EXPECT_EQ(arena->PlayColumns(), 1);
  settings().wrapAround = 1;
  Player& p = SpawnCell(0, 99, -7);
  EXPECT_EQ(p.CanMove(MoveDown, 20, 0), kMoveBlocked);  // the grid's last row is the floor
  EXPECT_EQ(arena->Cell(100, 0), nullptr);
  EXPECT_EQ(arena->Cell(0, 1500), nullptr);
  EXPECT_NE(arena->Cell(99, 1499), nullptr);
}

// The Arena releases nothing when it is destroyed: the drawing's layers are
// left for the game's shutdown to release, and the rule record, which the
// option table and every game object point into, lives on to the end of the
// process.
TEST_F(ArenaGridTest, DestructionReleasesNothing) {
  auto other = std::make_unique<Arena>();
  GameTypeSettings* rules = other->settings;
  rules->shapeCount = 3;
  Surface* layer = CreateOffscreenSurface(40, 30, kSystemMemory, 0);
  ASSERT_NE(layer, nullptr);
  other->look.bottomBlendLayer = layer;  // as the first draw leaves it
  other.reset();
  // Still the layer that was made, and still the record: the shutdown (here
  // the test) releases the layer once.
  EXPECT_EQ(layer->Width(), 40);
  layer->Fill(0x1234, nullptr);
  EXPECT_EQ(layer->Row(29)[39], 0x1234);
  ReleaseSurface(layer);
  EXPECT_EQ(rules->shapeCount, 3);
  delete rules;  // the test gives back the record its own arena made
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
