// The landing preview found without copying the shape: over many stacks,
// shapes, turns and offsets, the anchor of the shape dropped to its landing
// place is the one a copy stepped down while CanMove allows gives, and the
// shape itself is left exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class LandingPreviewTest : public RulesTest {};

// The preview as it was first worked out: a copy of the shape, row-aligned,
// stepped down a row at a time while it may move down a cell.
void ReferencePreview(const Player& p, int32_t out[29]) {
  Player copy(p);
  copy.subY = 0;
  copy.hasShape = 1;
  for (int i = 0; i < p.arena->PlayRows() + 4 && copy.CanMove(MoveDown, copy.CellSize(), 0) != kMoveBlocked; ++i)
    ++copy.row;
  copy.ComputeTagPoint();
  std::copy(std::begin(copy.particleAnchor), std::end(copy.particleAnchor), out);
}

TEST_F(LandingPreviewTest, DroppedAnchorMatchesTheSteppedCopy) {
  arena->rows = 28;
  arena->columns = 16;
  plat::RandomState rnd{77};
  auto next = [&](int n) { return static_cast<int>(rnd.Next() % static_cast<uint32_t>(n)); };
  // A shape of a random kind and turn, its row drawn from rowsAbove rows
  // above the arena's top to rowsBelow below it. Each draw is a statement of
  // its own: the order in which a call's arguments are worked out is the
  // compiler's choice, and the cases must not depend on it.
  auto spawn = [&](int i, int rowsAbove, int rowsBelow, int columns) -> Player& {
    const int kind = next(7);
    const int row = next(rowsAbove + rowsBelow) - rowsAbove;
    const int column = next(columns);
    const int rotation = next(4);
    return Spawn(i, kind, row, column, rotation);
  };
  int cases = 0, landedLow = 0;
  for (int round = 0; round < 400; ++round) {
    // A ragged stack of random height per column, with holes.
    for (auto& row : arena->grid) std::fill(std::begin(row), std::end(row), 0);
    for (int c = 0; c < arena->columns; ++c) {
      const int top = 8 + next(20);
      for (int r = top; r < arena->rows; ++r) arena->grid[r][c] = next(5) == 0 ? 0 : 1 + next(112);
    }
    settings().wrapAround = next(2);
    settings().realTimeMode = next(2);
    settings().shapeCount = 1 + next(4);
    for (int i = 1; i < 4; ++i) spawn(i, 2, 8, arena->columns);
    Player& p = spawn(0, 3, 9, arena->columns - 2);
    p.halfCellX = next(3) == 0;
    p.halfCellY = next(3) == 0;
    const int offsets[] = {-15, -10, -4, 0, 0, 3, 10, 16};
    p.subX = offsets[next(8)];
    p.subY = offsets[next(8)];
    p.particleAnchor[27] = 111;
    p.particleAnchor[28] = 222;

    int32_t want[29];
    ReferencePreview(p, want);
    const Player before(p);
    p.UpdateLandingAnchor();
    for (int k = 0; k < 29; ++k) ASSERT_EQ(p.previewAnchor[k], want[k]) << "round " << round << " anchor " << k;
    EXPECT_EQ(p.row, before.row);
    EXPECT_EQ(p.subX, before.subX);
    EXPECT_EQ(p.subY, before.subY);
    EXPECT_EQ(std::memcmp(p.particleAnchor, before.particleAnchor, sizeof p.particleAnchor), 0);
    ++cases;
    landedLow += want[28] > 300 ? 1 : 0;
  }
  EXPECT_EQ(cases, 400);
  // The drops reach well down the stacks: about one case in eight lands in
  // the lower half (50 of 400 on average, give or take 7 from draw to draw),
  // and 20 is far below what chance gives.
  EXPECT_GE(landedLow, 20);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
