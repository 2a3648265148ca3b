// Turning and morphing shapes, and the distances a shape can still travel.
#include <algorithm>
#include <limits>
#include <cstring>

#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// Moves a copy may make while measuring: no grid is taller than this, so a
// measure that gets this far has found nothing that stops it.
constexpr int kMaxMeasureSteps = kGridRows + 8;

}  // namespace

int Player::RotateShape(int op, int /*unused*/) {
  const int oldSubX = subX, oldSubY = subY;
  if (op == TurnNext) rotation = (rotation + 1) & 3;
  else if (op == TurnPrevious) rotation = (rotation + 3) & 3;
  else return 1;
  SetRotationFrame(rotation, cells, false);
  if (shapeKind != 1) {
    const int half = CellSize() / 2;
    if (rotation == 1 || rotation == 3) {
      if (RealTimeOn()) {
        MoveShape(MoveRight, half, 1);
        MoveShape(MoveDown, half, 1);
      }
      pixelX = pixelY = -half;
    } else {
      if (RealTimeOn()) {
        MoveShape(MoveLeft, half, 1);
        MoveShape(MoveUp, half, 1);
      }
      pixelX = pixelY = 0;
    }
  }
  RestoreSigns(oldSubX, oldSubY);
  return 1;
}

int Player::MorphShape(int kind) {
  if (kind < 0 || kind > 6) return 0;
  std::memcpy(rotationCells, gShapeTemplates[kind], sizeof rotationCells);
  shapeKind = kind;
  SetRotationFrame(rotation, cells, true);
  shapeBob = arena ? arena->shapeBobs[kind] : nullptr;
  return 1;
}

int Player::MeasureFallPast(int bound) const {
  Player copy(*this);  // made as a copy, not made empty and then overwritten
  const int cs = CellSize();
  copy.subY = 0;
  int count = -1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (copy.cells[r * 4 + c] != 0) count = r;
  // A shape without a cell has nothing that could land.
  if (count < 0) return -1;
  for (int steps = 0; steps < kMaxMeasureSteps && count <= bound && copy.CanMove(MoveDown, cs, 0) != kMoveBlocked;
       ++steps) {
    copy.MoveShape(MoveDown, cs, 0);
    ++count;
  }
  return count;
}

int Player::MeasureFreeDistance(int direction) const {
  if (direction == MoveDown) return MeasureFallPast(std::numeric_limits<int>::max());
  Player copy(*this);  // made as a copy, not made empty and then overwritten
  const int cs = CellSize();
  switch (direction) {
    case MoveUp: {
      copy.subY = 0;
      int count = -1;
      // Above the grid every cell is free: once the whole matrix is there,
      // nothing further up can stop it.
      for (int steps = 0; steps < kMaxMeasureSteps && copy.row > -4 && copy.CanMove(MoveUp, cs, 0) != kMoveBlocked;
           ++steps) {
        copy.MoveShape(MoveUp, cs, 0);
        ++count;
      }
      return count;
    }
    case MoveLeft:
    case MoveRight: {
      int count = 0;
      while (count < 30 && copy.CanMove(direction, cs, 0) != kMoveBlocked) {
        copy.MoveShape(direction, cs, 0);
        ++count;
      }
      return count;
    }
    default:
      return 1;
  }
}

int Player::TryMoveWithPartners(int direction, int maxCells) const {
  Player copy(*this);  // made as a copy, not made empty and then overwritten
  const int cs = CellSize();
  // The grid is not tested, so with no partner in the way only maxCells
  // (and at most one trip round the widest grid) ends the count.
  const int limit = maxCells > 0 ? std::min(maxCells, kGridColumns) : kGridColumns;
  int count = 0;
  while (count < limit && copy.ClearOfPartners(-1, 0)) {
    copy.MoveShape(direction, cs, 0);
    ++count;
  }
  return count;
}
