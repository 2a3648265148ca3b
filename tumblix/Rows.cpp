// The grid writes of a landing and the row clears: stamping and erasing a
// shape, the full-row test, removing a row with its effect, and the two
// clears (the rows under a shape, every full row).
#include <algorithm>

#include "engine/Bob.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

int RowMargin(const Arena& arena) { return arena.rows > 28 ? 10 : 0; }

void RumbleLanding(const Player& shape, int strength, uint32_t durationMs) {
  if (!shape.seat || !shape.arena || shape.seat->computer) return;
  if (shape.arena->playLeftCopy != 0 || shape.arena->settings->rumbleOn == 0) return;
  shape.seat->RumbleController(strength, durationMs);
}

void MoveCellRecord(int fromRow, int toRow, int column) {
  if (fromRow < 0 || toRow < 0 || column < 0 || fromRow >= kCellSpriteSide || toRow >= kCellSpriteSide ||
      column >= kCellSpriteSide) {
    return;
  }
  gCellSprites[toRow * kCellSpriteSide + column] = gCellSprites[fromRow * kCellSpriteSide + column];
}

void StartCellShatter(Arena& arena, int row, int column, int32_t value, float strength, int kind) {
  if (row < 0 || row >= kEffectColumns || column < 0 || column >= kEffectColumns) return;
  int x = 0, y = 0;
  arena.CellToScreen(&x, &y, row, column);
  const BOB* picture = value >= 1 && value <= 112 ? arena.blockBobs[value - 1] : nullptr;
  arena.shatterPool[row * kEffectColumns + column].Start(picture, x, y, arena.view, strength, kind, 20);
}

int Player::StampShape(int /*withSprites*/) {
  if (!arena) return 1;
  const int n = Columns();
  const int rows = arena->PlayRows();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const uint32_t v = cells[r * 4 + c];
      if (v == 0) continue;
      const int gr = row + r, gc = column + c;
      if (gr < 0 || gr >= rows || gc < 0) continue;
      arena->grid[gr][gc % n] = static_cast<int32_t>(v);
    }
  }
  // The cell sprite records take the block pictures with the arena drawing.
  return 1;
}

int Player::EraseShape() {
  if (!arena) return 1;
  const int n = Columns();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int gr = row + r;
      if (gr < 0 || gr >= arena->PlayRows()) continue;
      arena->grid[gr][((column + c) % n + n) % n] = 0;
    }
  }
  return 1;
}

bool Player::IsRowFull(int r) const {
  if (!arena || r < 0 || r >= arena->PlayRows()) return false;
  const int n = arena->PlayColumns();
  for (int c = 0; c < n; ++c)
    if (arena->grid[r][c] < 1) return false;
  return true;
}

namespace {

constexpr int kCaptureSide = kRowCaptureSide;  // the square of each cell that breaks up

// The row-clear shatter's scratch (made with the arena's layers, else at
// its first use): false when it cannot be made (the cells then break up
// from their block pictures).
bool PrepareRowCapture(Arena& a) {
  if (!a.effectSurface) a.effectSurface = CreateOffscreenSurface(kLayerWidth, kLayerHeight, kSystemMemory, 0);
  if (!a.captureBob.frames[0]) {
    CreateBob(&a.captureBob, 0, 0, kCaptureSide, kCaptureSide, 1, BobAttrSingleFrame | BobAttrVisible,
              kSystemMemory, 0, 16);
  }
  return a.effectSurface && a.captureBob.frames[0];
}

// The 20 x 20 square at (x, y) of the effect surface, copied into the
// capture sprite with the surface's key (what lies off the surface is
// black).
const BOB* CaptureSquare(Arena& a, int x, int y) {
  Surface* into = a.captureBob.frames[0];
  into->Fill(0, nullptr);
  const Rect square{x, y, x + kCaptureSide, y + kCaptureSide};
  const Rect from = plat::Intersect(square, a.effectSurface->Bounds());
  if (!from.Empty()) into->BlitAt(from.left - x, from.top - y, *a.effectSurface, &from, plat::kBlitKeySource);
  a.captureBob.currFrame = 0;
  return &a.captureBob;
}

}  // namespace

int Player::ClearRow(int r) {
  if (!arena || r < 0 || r >= arena->PlayRows()) return 0;
  Arena& a = *arena;
  GameTypeSettings& s = *a.settings;
  if (gSoundEffectOn[6]) s.lineSound = 1;
  const int n = a.PlayColumns();
  // The row as the arena shows it, blend layers included, drawn alone into
  // the effect surface: each cell breaks up from its own square of it.
  const bool shatter = s.rowClearShatter != 0;
  bool captured = false;
  if (shatter && PrepareRowCapture(a)) {
    a.effectSurface->Fill(0, nullptr);
    a.DrawColumnOverlays(a.effectSurface, r);
    captured = true;
  }
  for (int c = 0; c < n; ++c) {
    int32_t& cell = a.grid[r][c];
    if (cell == 0) continue;
    if (shatter && r < kEffectColumns && c < kEffectColumns) {
      int x = 0, y = 0;
      a.CellToScreen(&x, &y, r, c);
      y -= static_cast<int>(a.cellFallOffsets[r][c]);
      if (!captured || y < 0 || y > 600 || y + kCaptureSide > 600) {
        StartCellShatter(a, r, c, cell, 0.0f, kShatterFall);
      } else {
        a.shatterPool[r * kEffectColumns + c].Start(CaptureSquare(a, x, y), x, y, a.view, 0.0f, kShatterFall,
                                                    kCaptureSide);
      }
    }
    cell = 0;
  }
  // The rows above move down one row, each block with its drawing record;
  // marks of the landing code stay where they are.
  for (int row = r - 1; row >= 0; --row) {
    for (int c = 0; c < n; ++c) {
      int32_t& from = a.grid[row][c];
      if (from <= 0) continue;
      a.grid[row + 1][c] = from;
      from = 0;
      MoveCellRecord(row, row + 1, c);
    }
  }
  if (r < kEffectColumns) a.rowFallOffsets[r] = static_cast<float>(CellSize());
  return 1;
}

namespace {

bool BreakAwayDue(Player& p, int count) {
  const GameTypeSettings& s = *p.arena->settings;
  return s.breakAwayEveryClear != 0 || count >= s.breakawayLines ||
         (p.IsShapeWrapped() && count >= s.breakawayWrap);
}

}  // namespace

int Player::ClearRowsUnderShape(int clear) {
  if (!arena) return 0;
  int count = 0, last = -1;
  for (int r = 0; r < 4; ++r) {
    bool filled = false;
    for (int c = 0; c < 4; ++c) filled = filled || cells[r * 4 + c] != 0;
    if (!filled || !IsRowFull(row + r)) continue;
    ++count;
    if (clear) {
      ClearRow(row + r);
      last = row + r;
    }
  }
  if (clear) {
    if (last >= 0 && BreakAwayDue(*this, count)) BreakAway(last);
    if (count > 0) RumbleLanding(*this, std::min(count, 4) + 1, 300);
  }
  return count;
}

int Player::ClearFullRows() {
  if (!arena) return 0;
  int count = 0, last = -1;
  for (int r = arena->PlayRows() - 1; r >= 0; --r) {
    if (!IsRowFull(r)) continue;
    ClearRow(r);
    ++count;
    last = r;
  }
  if (last >= 0 && BreakAwayDue(*this, count)) BreakAway(last);
  return count;
}
