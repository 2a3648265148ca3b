// The eight pools of race pieces: drifting and bouncing off blocks, moved
// elsewhere after 30 seconds or 200 columns, picked up by the racers and
// spawned beside smashed blocks; and the row scan of the computer's path test.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/veloxa/Veloxa.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// The floor of 1 keeps every division by the cell size below defined, even while the arena's cell
// size is 0.
int CellSize() { return std::max(gArena.cellSize, 1); }

// Pixel position of a token's top-left corner.
int PixelX(int column, int subX) { return column * CellSize() + subX; }
int PixelY(int row, int subY) { return row * CellSize() + subY; }

// Cells outside the play field count as blocked. The bounds tests must stay ahead of the grid
// read, because callers pass cells beyond the edges.
bool Blocked(int row, int column) {
  return row < 0 || column < 0 || row >= gArena.PlayRows() || column >= gArena.PlayColumns() ||
         gArena.grid[row][column] != 0;
}

// Sets a token's cell and offset from a pixel position.
void SetPixel(RacePiece* p, int x, int y) {
  const int cs = CellSize();
  // Rounds towards minus infinity so that the offset stays in 0..cs-1. With cs 30, x = -1 gives
  // column -1 and subX 29; a plain division would give column 0 and an offset of -1.
  p->column = x >= 0 ? x / cs : -((-x + cs - 1) / cs);
  p->subX = x - p->column * cs;
  p->row = y >= 0 ? y / cs : -((-y + cs - 1) / cs);
  p->subY = y - p->row * cs;
}

// Draws up to kCellDrawLimit cells and stops at the first that fits. Without needFit a cell on
// blocks may also be accepted. When no draw is accepted, the last one drawn stays.
void Relocate(RacePiece* p, bool needFit) {
  for (int i = 0; i < kCellDrawLimit; ++i) {
    p->column = plat::Random() % std::max(gArena.PlayColumns(), 1);
    p->row = plat::Random() % std::max(gArena.PlayRows(), 1);
    p->subX = p->subY = 0;
    if (RacePieceFits(*p)) break;
    if (!needFit && (RacePieceClearOf(*p, gVeloxa.racers[0]) || RacePieceClearOf(*p, gVeloxa.racers[1])))
      break;
  }
  // Restarts both measures that Veloxa_MovePieces tests, so the piece is not moved again on the
  // next call.
  p->timerColumn = p->column;
  p->timerStart = gVeloxa.clockSeconds;
}

// Moves a piece `steps` pixels along one axis, or turns its velocity round.
void Step(RacePiece* p, int32_t* velocity, float* carry, bool horizontal) {
  if (*velocity == 0) return;
  const int steps = TakeFrameSteps(std::abs(*velocity), carry);
  if (steps <= 0) return;
  const int sign = *velocity > 0 ? 1 : -1;
  // The move is tried on a copy. If the copy does not fit, the piece stays exactly where it was,
  // without a partial move up to the block, and only its velocity changes sign, for example 3 to
  // -3.
  RacePiece trial = *p;
  int x = PixelX(p->column, p->subX), y = PixelY(p->row, p->subY);
  if (horizontal) x += sign * steps;
  else y += sign * steps;
  SetPixel(&trial, x, y);
  if (RacePieceFits(trial)) {
    p->column = trial.column;
    p->row = trial.row;
    p->subX = trial.subX;
    p->subY = trial.subY;
  } else {
    *velocity = -*velocity;
  }
}

}  // namespace

bool RacePieceFits(const RacePiece& p) {
  const int cs = CellSize();
  const int x = PixelX(p.column, p.subX), y = PixelY(p.row, p.subY);
  // Must come before the divisions: -1 / 30 truncates to 0 and would pass for column 0.
  if (x < 0 || y < 0) return false;
  // An aligned piece covers one column and a shifted one covers two. With cs 30, x = 60 gives
  // columns 2..2 and x = 61 gives 2..3.
  const int c0 = x / cs, c1 = (x + cs - 1) / cs;
  const int r0 = y / cs, r1 = (y + cs - 1) / cs;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (Blocked(r, c)) return false;
  return true;
}

bool RacePieceClearOf(const RacePiece& p, const RacerSpot& racer) {
  if (std::abs(p.row - racer.row) > 5) return true;
  const int cs = CellSize();
  const int px = PixelX(p.column, p.subX), py = PixelY(p.row, p.subY);
  const int rx = PixelX(racer.column, racer.subX), ry = PixelY(racer.row, racer.subY);
  // The comparisons are strict, so squares that only share an edge are clear of each other: with
  // cs 30, px = 30 and rx = 0 do not overlap.
  const bool overlap = px < rx + cs && rx < px + cs && py < ry + cs && ry < py + cs;
  return !overlap;
}

int Veloxa_MovePieces(RacePiece* pool, int count, int relocate) {
  if (!pool) return 1;
  count = std::min(count, kRacePoolSize);
  for (int i = 0; i < count; ++i) {
    RacePiece* p = &pool[i];
    if (relocate) {
      // This is the net distance from the column where the timer started, so a piece bouncing to
      // and fro may stay far below the limit.
      const int distance = std::abs(p->column - p->timerColumn);
      const double seconds = gVeloxa.clockSeconds - p->timerStart;
      if (distance > 200 || seconds > 30.0) Relocate(p, false);
    }
    // The axes move separately, so a piece stopped in one direction can still slide in the other.
    // The vertical step starts from the column the horizontal one reached.
    Step(p, &p->pieceVelocityX, &p->stepCarryX, true);
    Step(p, &p->pieceVelocityY, &p->stepCarryY, false);
  }
  return 1;
}

// Serves as the pickup test: the first piece overlapping the racer is moved elsewhere and 1 is
// returned, so one call handles at most one piece. Veloxa_RacerStep reads the 1 as a pickup.
int Veloxa_PlacePieceRandom(const RacerSpot& racer, RacePiece* pool, int count) {
  if (!pool) return 0;
  count = std::min(count, kRacePoolSize);
  for (int i = 0; i < count; ++i) {
    if (RacePieceClearOf(pool[i], racer)) continue;
    Relocate(&pool[i], true);
    return 1;
  }
  return 0;
}

// Places a piece in the first open cell beyond the given one, in the same row. A full pool also
// returns 1, so the result does not prove that a piece was added.
int Veloxa_SpawnPiece(int* count, RacePiece position, RacePiece* pool, int direction) {
  if (!count || !pool) return 0;
  const int limit = std::clamp(gVeloxa.spawnLimit, 0, kRacePoolSize);
  if (*count >= limit) return 1;
  if (*count < 0) return 0;
  const int row = position.row;
  int c = position.column;
  if (direction == 4) {
    ++c;
    while (Blocked(row, c)) {
      ++c;
      // The search gives up near the end of the track: with 1,500 columns it stops at column 1495,
      // and leftwards at column 5.
      if (c >= gArena.PlayColumns() - 5) return 0;
    }
  } else if (direction == 3) {
    --c;
    while (Blocked(row, c)) {
      --c;
      if (c <= 5) return 0;
    }
  }
  RacePiece& p = pool[*count];
  *count += 1;
  // The slot's own velocity, shape and kind are saved because the assignment of `position`
  // overwrites the whole record.
  const int velocityX = p.pieceVelocityX, velocityY = p.pieceVelocityY;
  const int shapeIndex = p.shapeIndex, kind = p.kind;
  p = position;
  p.pieceVelocityX = velocityX;
  p.pieceVelocityY = velocityY;
  p.shapeIndex = shapeIndex;
  p.kind = kind;
  p.column = c;
  p.timerColumn = c;
  p.timerStart = gVeloxa.clockSeconds;
  // The velocity keeps its size but points the way the search went: -3 becomes 3 for direction 4.
  if (direction == 4) p.pieceVelocityX = std::abs(p.pieceVelocityX);
  if (direction == 3) p.pieceVelocityX = -std::abs(p.pieceVelocityX);
  return 1;
}

int Veloxa_PathBlocked(const RacePiece* const* list, int count, int direction, int pixels,
                       const RacerSpot& racer) {
  if (!list || count <= 0) return 0;
  const int cs = CellSize();
  int dx = 0, dy = 0;
  switch (direction) {
    case 1: dy = pixels; break;   // down
    case 2: dy = -pixels; break;  // up
    case 3: dx = -pixels; break;  // left
    case 4: dx = pixels; break;   // right
    default: break;
  }
  // Tests the racer's square where the move would end. A direction outside 1..4 leaves it at its
  // present place.
  const int rx = PixelX(racer.column, racer.subX) + dx, ry = PixelY(racer.row, racer.subY) + dy;
  count = std::min(count, kRaceBallSlots);
  for (int i = 0; i < count; ++i) {
    const RacePiece* b = list[i];
    if (!b || b->kind < 0 || b->kind > 6) continue;  // no shape: never blocks
    const uint32_t* t = gShapeTemplates[b->kind];
    const int bx = PixelX(b->column, b->subX), by = PixelY(b->row, b->subY);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        // A template row is 16 entries wide and holds four frames of 4 columns; this reads the
        // first frame.
        if (t[r * 16 + c] == 0) continue;
        const int x = bx + c * cs, y = by + r * cs;
        if (rx < x + cs && x < rx + cs && ry < y + cs && y < ry + cs) return 1;
      }
    }
  }
  return 0;
}

// Moves each listed ball by one step on both axes, turning it round at blocks. The result is 1 on
// every path and says nothing about hits.
int Veloxa_CraftHitsBlocks(RacePiece* const* list, int count) {
  if (!list || count <= 0) return 1;
  count = std::min(count, kRaceBallSlots);
  for (int i = 0; i < count; ++i) {
    RacePiece* b = list[i];
    if (!b) continue;
    Step(b, &b->pieceVelocityX, &b->stepCarryX, true);
    Step(b, &b->pieceVelocityY, &b->stepCarryY, false);
  }
  return 1;
}

// Each row further from the start needs 4 more clearance: from row 5 to row 8 the values must be
// at least 0, 4, 8 and 12. The array must cover all rows between the two.
int Veloxa_ScanPath(const int32_t* clearance, int firstRow, int lastRow) {
  if (firstRow == lastRow) return 1;
  if (!clearance) return 0;
  if (firstRow < lastRow) {
    for (int r = firstRow; r <= lastRow; ++r)
      if (clearance[r] < 4 * (r - firstRow)) return 0;
  } else {
    for (int r = firstRow; r >= lastRow; --r)
      if (clearance[r] < 4 * (firstRow - r)) return 0;
  }
  return 1;
}

// Hands out one static array of pointers into gVeloxa.balls. Callers share it and must not free
// it.
RacePiece* const* RaceBallList() {
  static RacePiece* list[kRaceBallSlots];
  for (int i = 0; i < kRaceBallSlots; ++i) list[i] = &gVeloxa.balls[i];
  return list;
}
