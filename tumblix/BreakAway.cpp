// Loose cells after a clear: break-away lets every isolated cell at and
// above a row fall to what lies below it, the landing code can drop the
// isolated cells of one shape the same way, and a badly landed shape can be
// shattered out of the grid.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "scores/LandingRecords.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

struct FallResult {
  int moved = 0;
  int rowsCompleted = 0;
};

// Lets the block at (i, c) fall to the last empty cell below it when it is
// loose: neither in the top nor the bottom row, with no block directly above
// or below. True when it fell; `landedRow` is where.
bool FallCell(Player& p, int i, int c, int* landedRow) {
  Arena& a = *p.arena;
  const int bottom = a.PlayRows() - 1;
  if (i <= 0 || i >= bottom) return false;
  int32_t& cell = a.grid[i][c];
  if (cell < 1) return false;
  if (a.grid[i - 1][c] >= 1 || a.grid[i + 1][c] >= 1) return false;
  int l = i + 1;
  while (l + 1 <= bottom && a.grid[l + 1][c] < 1) ++l;
  a.grid[l][c] = cell;
  cell = 0;
  MoveCellRecord(i, l, c);
  if (l < kEffectColumns && c < kEffectColumns)
    a.cellFallOffsets[l][c] = static_cast<float>(p.CellSize() * (l - i));
  *landedRow = l;
  return true;
}

void CountFalls(Player& p, const FallResult& r) {
  CountBrokenCells(p.seat->scoring, p.shapeKind, r.moved, r.rowsCompleted);
}

}  // namespace

int Player::BreakAway(int r) {
  if (!arena) return 1;
  const int n = arena->PlayColumns();
  FallResult result;
  for (int i = std::min(r, arena->PlayRows() - 1); i >= 0; --i) {
    for (int c = 0; c < n; ++c) {
      int landed = 0;
      if (!FallCell(*this, i, c, &landed)) continue;
      ++result.moved;
      if (IsRowFull(landed)) {
        // The completed row stays until the next clear; the player is paid now.
        if (seat) {
          seat->stats.totalLines += 1;
          seat->stats.totalScore += 1000;
        }
        ++result.rowsCompleted;
      }
    }
  }
  if (seat) CountFalls(*this, result);
  return 1;
}

int Player::DropCellsUnderShape() {
  if (!arena) return 0;
  const int n = Columns();
  FallResult result;
  for (int r = 3; r >= 0; --r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      int landed = 0;
      if (FallCell(*this, row + r, ((column + c) % n + n) % n, &landed)) {
        ++result.moved;
        if (IsRowFull(landed)) ++result.rowsCompleted;
      }
    }
  }
  if (seat) CountFalls(*this, result);
  return result.moved;
}

int Player::ShatterShapeCells() {
  if (!arena) return 1;
  const int n = Columns();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int gr = row + r;
      const int gc = ((column + c) % n + n) % n;
      if (gr < 0 || gr >= arena->PlayRows()) continue;
      int32_t& cell = arena->grid[gr][gc];
      if (cell < 1) continue;
      if (arena->settings->rowClearShatter) StartCellShatter(*arena, gr, gc, cell, 0.0f, kShatterFall);
      cell = 0;
    }
  }
  return 1;
}
