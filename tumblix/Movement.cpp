// Moving a Player by pixels through the grid, the fit tests of moves, turns
// and the current position, and the overlap tests between main shapes.
#include <algorithm>
#include <cstdlib>

#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

// An unlisted direction gives 0; CanMove rejects everything but the four moves before it asks for
// an opposite.
int Opposite(int direction) {
  switch (direction) {
    case MoveDown: return MoveUp;
    case MoveUp: return MoveDown;
    case MoveLeft: return MoveRight;
    case MoveRight: return MoveLeft;
    default: return 0;
  }
}

}  // namespace

// Row and column name the cell being entered: a positive offset counts from the cell before it
// (above or left), a negative one from the cell after it. A crossed flag of 1 means the next
// nonzero offset must still advance the row or column, 0 that it is already counted. With 32-pixel
// cells, row 5 and subY 0, 8 pixels down give row 6 and subY 8. Trial moves skip the tests that
// call CanMove, which itself moves by trials, so the two cannot recurse without end.
int Player::MoveShape(int direction, int pixels, int trial) {
  const int cs = CellSize();
  // One call covers at most one cell, and a negative amount counts as 0. CanMovePast splits longer
  // drops for this reason.
  const int n = std::clamp(pixels, 0, cs);
  switch (direction) {
    case MoveDown: {
      if (subY == 0 && crossedRow == 0) crossedRow = 1;
      // A change from upward to downward counting keeps the same pixel position: with 32-pixel
      // cells, row 5 at -24 becomes row 6 at 8. A move of 0 pixels does just this, which
      // RestoreSigns and the trial moves rely on.
      if (subY < 0) {
        subY = cs + subY;
        ++row;
        crossedRow = 0;
      }
      subY += n;
      if (subY >= cs) {
        const int beyond = subY - cs;
        const bool rightHeld = seat && seat->moveRight && !trial;
        const bool leftHeld = seat && seat->moveLeft && !trial;
        // subY still holds the overshoot here, so the sideways test spans two rows. From 28, a
        // move of 8 in 32-pixel cells reaches 36; if the side is open only when aligned, subY
        // stays 0 and the 4 pixels beyond are given up.
        if (rightHeld && CanMove(MoveRight, sideStep, 0) == kMoveBlocked) {
          // Stay aligned to the row when that lets the shape slide into a gap.
          subY = 0;
          if (CanMove(MoveRight, sideStep, 0) == kMoveBlocked) subY = beyond;
        } else if (leftHeld && CanMove(MoveLeft, sideStep, 0) == kMoveBlocked) {
          subY = 0;
          if (CanMove(MoveLeft, sideStep, 0) == kMoveBlocked) subY = beyond;
        } else {
          subY = snapToRow ? 0 : subY % cs;
        }
        crossedRow = 1;
      }
      // A full-cell move can end on offset 0, where the sign alone would not show that a row was
      // passed, so n == cs advances the row as well.
      if ((subY > 0 && crossedRow == 1) || n == cs) {
        ++row;
        crossedRow = 0;
      }
      break;
    }
    case MoveUp: {
      if (subY == 0 && crossedRow == 0) crossedRow = 1;
      if (subY > 0) {
        subY -= cs;
        --row;
        crossedRow = 0;
      }
      subY -= n;
      if (subY <= -cs) {
        // The remainder keeps the negative sign: -36 in cells of 32 becomes -4, which still counts
        // from the row below.
        subY = snapToRow ? 0 : subY % cs;
        crossedRow = 1;
      }
      if ((subY < 0 && crossedRow == 1) || n == cs) {
        --row;
        crossedRow = 0;
      }
      break;
    }
    case MoveRight: {
      if (subX == 0 && crossedColumn == 0) crossedColumn = 1;
      if (subX < 0) {
        subX = cs + subX;
        column = NextColumn(column);
        crossedColumn = 0;
      }
      // A sliding shape about to pass a column boundary tries the drop as if aligned to that
      // column. If it can fall there, sideSnap stops it at the boundary so that the gap is not
      // skipped. subX is only borrowed for the test and must be put back.
      if (sliding && !trial && subX + n > cs) {
        const int held = subX;
        subX = 0;
        if (CanMove(MoveDown, fallStep, 0) != kMoveBlocked) sideSnap = 1;
        subX = held;
      }
      subX += n;
      if (!trial) lastMoveX = n;
      if (subX >= cs) {
        if (!trial && (sideSnap == 1 || sideSnap == 2)) {
          // lastMoveX keeps the distance really travelled: from 28, a move of 8 in cells of 32
          // overshoots by 4, so 4 is recorded.
          lastMoveX += cs - subX;  // the move is cut at the column
          subX = 0;
        } else {
          subX %= cs;
        }
        crossedColumn = 1;
      }
      if ((subX > 0 && crossedColumn == 1) || n == cs) {
        column = NextColumn(column);
        crossedColumn = 0;
      }
      break;
    }
    case MoveLeft: {
      if (subX == 0 && crossedColumn == 0) crossedColumn = 1;
      if (subX > 0) {
        subX -= cs;
        column = PreviousColumn(column);
        crossedColumn = 0;
      }
      if (sliding && !trial && subX - n < -cs) {
        const int held = subX;
        subX = 0;
        if (CanMove(MoveDown, fallStep, 0) != kMoveBlocked || fallStep == 0) sideSnap = 1;
        subX = held;
      }
      subX -= n;
      if (!trial) lastMoveX = -n;
      if (subX <= -cs) {
        if (!trial && (sideSnap == 1 || sideSnap == 2)) {
          // The mirrored cut: from -28, a move of 8 reaches -36, and lastMoveX goes from -8 to -4.
          lastMoveX += -(subX + cs);
          subX = 0;
        } else {
          subX %= cs;
        }
        crossedColumn = 1;
      }
      if ((subX < 0 && crossedColumn == 1) || n == cs) {
        column = PreviousColumn(column);
        crossedColumn = 0;
      }
      break;
    }
    default:
      break;
  }
  // Trial moves update the draw position too; the opposite move that ends a trial computes it
  // again.
  int x = 0, y = 0;
  GetShapePixelPos(&x, &y);
  drawX = static_cast<float>(x);
  drawY = static_cast<float>(y);
  return 1;
}

// A trial there and back can leave the same pixel position written with the other sign and a
// neighbouring row or column. Moves of 0 pixels switch it back to the form the old offsets had,
// without shifting the shape.
void Player::RestoreSigns(int oldSubX, int oldSubY) {
  if (oldSubX > 0 && subX < 0) MoveShape(MoveRight, 0, 1);
  if (oldSubX < 0 && subX > 0) MoveShape(MoveLeft, 0, 1);
  if (oldSubY > 0 && subY < 0) MoveShape(MoveDown, 0, 1);
  if (oldSubY < 0 && subY > 0) MoveShape(MoveUp, 0, 1);
}

// True for a filled cell with nothing to its right in the 4x4 box. The overlap tests place such a
// cell half a cell further left, which draws in the right edge of the shape.
bool Player::HalfX(int r, int c) const {
  return halfCellX && (c == 3 || cells[r * 4 + c + 1] == 0);
}

// The same for the lower edge: a cell with nothing below it is taken half a cell higher.
bool Player::HalfY(int r, int c) const {
  return halfCellY && (r == 3 || cells[(r + 1) * 4 + c] == 0);
}

// On failure blockedRow and blockedColumn receive the first cell that was not free; on success
// they keep their earlier values.
bool Player::FitsInPlace(int hint) { return FitsAt(row, subX, subY, hint, &blockedRow, &blockedColumn); }

bool Player::FitsAt(int atRow, int atSubX, int atSubY, int hint, int32_t* blockedR, int32_t* blockedC) const {
  return FitsAt(FreeCellTest(*this), atRow, atSubX, atSubY, hint, blockedR, blockedC);
}

// Each filled cell is tested at the entered row and column and at the ones it is leaving, up to
// four grid cells. With an offset of 0 both coincide and the repeated tests are harmless. The
// FreeCellTest is passed in so that LandingRow can use one for its whole walk.
bool Player::FitsAt(const FreeCellTest& free, int atRow, int atSubX, int atSubY, int hint, int32_t* blockedR,
                    int32_t* blockedC) const {
  const int cs = CellSize();
  const int half = cs / 2;
  const int otherColumn = atSubX < 0 ? NextColumn(column) : atSubX > 0 ? PreviousColumn(column) : column;
  const int otherRow = atSubY < 0 ? atRow + 1 : atSubY > 0 ? atRow - 1 : atRow;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      int colA = column, rowA = atRow, colB = otherColumn, rowB = otherRow;
      const bool halfX = HalfX(r, c);
      const bool halfY = HalfY(r, c);
      if (hint == MoveDown || hint == MoveUp) {
        // A half cell does not reach the entered column until the offset exceeds half a cell. In
        // cells of 32 at subX 10, its span starts 6 pixels before the previous column and ends
        // inside it, so the entered column is replaced by the previous one. Hints other than the
        // four moves test whole cells.
        if (atSubX > 0 && halfX && atSubX <= half) --colA;
        if (atSubX < 0 && halfX && atSubX <= -half) --colB;
        if (hint == MoveDown && halfY && atSubY <= half) --rowA;
        if (hint == MoveUp && halfY && atSubY <= -half) --rowB;
      } else if (hint == MoveRight || hint == MoveLeft) {
        if (hint == MoveRight && halfX && atSubX <= half) --colA;
        if (hint == MoveLeft && halfX && atSubX <= -half) --colB;
        if (atSubY > 0 && halfY && atSubY <= half) --rowA;
        if (atSubY < 0 && halfY && atSubY <= -half) --rowB;
      }
      const int tests[4][2] = {{rowA + r, colA + c}, {rowA + r, colB + c}, {rowB + r, colA + c}, {rowB + r, colB + c}};
      for (const auto& t : tests) {
        if (!free(t[0], t[1])) {
          *blockedR = t[0];
          *blockedC = t[1];
          return false;
        }
      }
    }
  }
  return true;
}

// CanMove(MoveDown, a cell) on a shape whose subY is 0 moves it a whole row
// down and back (subY stays 0 and the offsets keep their signs), lets a
// partner in the way through (only the grid blocks a move down), and asks
// FitsInPlace at the row below: so the drop is a walk of fit tests.
int Player::LandingRow(int atSubX, int maxSteps) const {
  // The blocked cell goes to locals, so a landing query leaves blockedRow and blockedColumn alone.
  // From row 4, with rows 5 and 6 fitting and 7 not, the result is 6; a maxSteps of 0 gives the
  // current row.
  int32_t br = 0, bc = 0;
  int r = row;
  const FreeCellTest free(*this);
  for (int i = 0; i < maxSteps && FitsAt(free, r + 1, atSubX, 0, MoveDown, &br, &bc); ++i) ++r;
  return r;
}

// Moves or turns the shape itself, tests it there and then undoes the change, so the object is
// briefly altered although the call only asks a question.
int Player::CanMove(int test, int pixels, int /*unused*/) {
  if (test == FitInPlace) return FitsInPlace(FitInPlace) ? kMoveFree : kMoveBlocked;

  if (test == FitTurn) {
    const int margin = arena && arena->rows > 28 ? 10 : 0;
    const uint32_t savedSliding = sliding;
    const int savedTrialX = trialSubX, savedTrialY = trialSubY;
    sliding = 0;
    trialSubX = subX;
    trialSubY = subY;
    RotateShape(TurnNext, 0);
    int r = kMoveFree;
    const bool collisionsOff = arena && arena->settings->shapeCollisionsOff != 0;
    // With collisions off, partners still count for an actively driven shape near the top: above
    // row 8 when the margin is 10, above row -2 when it is 0.
    if (!freeMove && (!collisionsOff || (row < margin - 2 && seat && seat->active))) {
      for (int i = 0; i < ShapeCount(); ++i) {
        Player* p = Partner(i);
        if (p && ShapeClearOf(*p, kClearFilled) == 0 && p->seat && p->seat->active) r = kMoveBlocked;
      }
    }
    if (r != kMoveBlocked && !FitsInPlace(FitTurn)) r = kMoveBlocked;
    RotateShape(TurnPrevious, 0);
    // Must run before the trial offsets get their saved values back, since they hold the offsets
    // from before the turn.
    RestoreSigns(trialSubX, trialSubY);
    sliding = savedSliding;
    trialSubX = savedTrialX;
    trialSubY = savedTrialY;
    return r;
  }

  if (test < MoveDown || test > MoveRight) return kMoveBlocked;
  const bool vertical = test == MoveDown || test == MoveUp;
  int& trialField = vertical ? trialSubY : trialSubX;
  const int savedTrial = trialField;
  trialField = vertical ? subY : subX;
  const int before = trialField;

  MoveShape(test, pixels, 1);
  int r = kMoveFree;
  bool gridTest = true;
  // Outside real-time play an overlap blocks an upward move outright and skips the grid test. For
  // the other directions it is reported as kMoveOverlapsPartner, which a failed grid test then
  // replaces with kMoveBlocked. In real-time play partners are not looked at here; callers use
  // ClearOfPartners.
  if (!RealTimeOn()) {
    if (test != MoveUp && ShapeCount() > 1) {
      for (int i = 0; i < ShapeCount(); ++i) {
        Player* p = Partner(i);
        if (p && ShapeClearOf(*p, kClearFilled) == 0) r = kMoveOverlapsPartner;
      }
    } else if (test == MoveUp && ShapeCount() > 0) {
      for (int i = 0; i < ShapeCount(); ++i) {
        Player* p = Partner(i);
        if (p && ShapeClearOf(*p, kClearFilled) == 0) r = kMoveBlocked;
      }
      if (r == kMoveBlocked) gridTest = false;
    }
  }
  if (gridTest && !FitsInPlace(test)) r = kMoveBlocked;

  MoveShape(Opposite(test), pixels, 1);
  const int now = vertical ? subY : subX;
  // Row 6 at 8 moved down and back by 8 returns as row 5 at -24 in cells of 32, the same place;
  // the move of 0 makes it row 6 at 8 again.
  if ((test == MoveDown || test == MoveRight) && before > 0 && now < 0) MoveShape(test, 0, 1);
  if ((test == MoveUp || test == MoveLeft) && before < 0 && now > 0) MoveShape(test, 0, 1);
  trialField = savedTrial;
  return r;
}

// Direction -1 tests the current position. All partners are visited, so blockedBy ends as the last
// one in the way, and it is not reset when the way is clear.
int Player::ClearOfPartners(int direction, int pixels) {
  int result = 1;
  for (int i = 0; i < ShapeCount(); ++i) {
    Player* p = Partner(i);
    if (!p) continue;
    const bool clear = direction == -1 ? ShapeClearOf(*p, kClearFilled) != 0 : CanMovePast(*p, direction, pixels);
    if (!clear) {
      blockedBy = p;
      result = 0;
    }
  }
  return result;
}

// Both ways of writing a position give the same pixel: with cells of 32, column 5 at 8 and column
// 4 at -24 both put cell 0 at 136.
int Player::CellPixelX(int c) const {
  const int cs = CellSize();
  if (subX == 0) return (column + c) * cs;
  if (subX > 0) return (column - 1 + c) * cs + subX;
  return (column + 1 + c) * cs + subX;
}

int Player::CellPixelY(int r) const {
  const int cs = CellSize();
  if (subY == 0) return (row + r) * cs;
  if (subY > 0) return (row - 1 + r) * cs + subY;
  return (row + 1 + r) * cs + subY;
}

// Returns 1 when clear and 0 on contact. A missing or distant shape is clear even under freeMove,
// which otherwise reports contact at once. Only rows serve for the quick distance check, because
// columns wrap round the arena.
int Player::ShapeClearOf(const Player& other, int mode) {
  if (!other.hasShape || std::abs(other.row - row) > 5) return 1;
  if (freeMove) return 0;
  const int cs = CellSize();
  const int w = Columns() * cs;
  const bool all = mode == kClearAllCells;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!all && cells[r * 4 + c] == 0) continue;
      int x = CellPixelX(c), y = CellPixelY(r);
      if (HalfX(r, c)) x -= cs / 2;
      if (HalfY(r, c)) y -= cs / 2;
      // Wraps a position left of column 0 to the far side: with 10 columns of 32 pixels, -32
      // becomes 288.
      if (x < 0) x += w;
      for (int r2 = 0; r2 < 4; ++r2) {
        for (int c2 = 0; c2 < 4; ++c2) {
          if (!all && other.cells[r2 * 4 + c2] == 0) continue;
          int ox = other.CellPixelX(c2), oy = other.CellPixelY(r2);
          if (other.HalfX(r2, c2)) ox -= cs >> 1;
          if (other.HalfY(r2, c2)) oy -= cs >> 1;
          // In this mode only cells of the other shape that lie lower than this one can make
          // contact; y grows downwards.
          if (mode == kClearLower && !(oy > y)) continue;
          if (ox < 0) ox += w;
          // A result of 0 from RectsOverlap is the overlapping case.
          if (RectsOverlap(x, y, ox, oy, cs) == 0) {
            contactSide = x < ox ? 4 : 3;
            return 0;
          }
        }
      }
    }
  }
  return 1;
}

// Only the end position is tested against the other shape, not the way there, and the grid is not
// consulted.
bool Player::CanMovePast(const Player& other, int direction, int pixels) {
  if (!other.hasShape) return true;
  const int cs = CellSize();
  const bool vertical = direction == MoveDown || direction == MoveUp;
  int& trialField = vertical ? trialSubY : trialSubX;
  trialField = vertical ? subY : subX;
  const int before = trialField;
  bool clear;
  if (direction == MoveDown) {
    int moved = 0;
    // Long drops go in whole cells, rounded up: 70 pixels in cells of 32 are tested at 96. moved
    // records the real distance so that the way back matches.
    if (pixels > cs) {
      while (moved < pixels) {
        MoveShape(MoveDown, cs, 1);
        moved += cs;
      }
    } else {
      MoveShape(MoveDown, pixels, 1);
      moved = std::max(pixels, 0);
    }
    clear = ShapeClearOf(other, kClearFilled) != 0;
    while (moved > 0) {
      const int step = std::min(moved, cs);
      MoveShape(MoveUp, step, 1);
      moved -= step;
    }
  } else {
    MoveShape(direction, pixels, 1);
    clear = ShapeClearOf(other, kClearFilled) != 0;
    MoveShape(Opposite(direction), pixels, 1);
  }
  const int now = vertical ? subY : subX;
  if ((direction == MoveDown || direction == MoveRight) && before > 0 && now < 0) MoveShape(direction, 0, 1);
  if ((direction == MoveUp || direction == MoveLeft) && before < 0 && now > 0) MoveShape(direction, 0, 1);
  return clear;
}
