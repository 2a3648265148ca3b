#pragma once
// The landed cradles of the Spindrel board: each lives in work values 1..5
// of its cell's sprite record, in the `Cradle` order.
#include "arcade/spindrel/Cradle.h"
#include "tumblix/ArenaLook.h"

inline CellSprite& SpindrelCellRecord(int row, int column) {
  return gCellSprites[row * kCellSpriteSide + column];
}

inline Cradle ReadCellCradle(int row, int column) {
  const int32_t* w = &SpindrelCellRecord(row, column).sprite.workInts[1];
  Cradle c;
  for (int k = 0; k < 4; ++k) c.sides[k] = w[k];
  c.kind = w[4];
  return c;
}

inline void WriteCellCradle(int row, int column, const Cradle& c) {
  int32_t* w = &SpindrelCellRecord(row, column).sprite.workInts[1];
  for (int k = 0; k < 4; ++k) w[k] = c.sides[k];
  w[4] = c.kind;
}
