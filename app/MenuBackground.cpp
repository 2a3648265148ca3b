// The menu background: behind the end-of-game screens the arena plays by
// itself. It fills cell by cell with one kind of block at a steady pace,
// rests, then empties again one cell a frame, each removed block bursting
// apart, and the cycle starts over with a new block, pace and order.
#include "app/MenuBackground.h"

#include <algorithm>

#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "scenery/Effects.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

uint32_t gBgStepDue = 0;
uint32_t gBgClearState = 0;

namespace {

// The top eleven rows of a scrolling arena stay empty.
constexpr int kScrollingEmptyRows = 11;
// The clearing waits while this many bursts fly.
constexpr int kBurstLimit = 350;

bool Scrolling(const Arena& a) {
  return a.settings && (a.settings->scrollingMode == 1 || a.settings->scrollingMode == 2);
}

// The drawing record of a cell; cells beyond the records have none.
CellSprite* CellRecord(int row, int column) {
  if (row < 0 || row >= kCellSpriteSide || column < 0 || column >= kCellSpriteSide) return nullptr;
  return &gCellSprites[row * kCellSpriteSide + column];
}

// The sequence a new block takes: the mirror of its neighbour's, the cell to
// its left, for column 0 the first cell of the row above; cell (0, 0) takes 0.
int NeighbourSequence(int row, int column) {
  const CellSprite* neighbour = column > 0 ? CellRecord(row, column - 1)
                                           : (row > 0 ? CellRecord(row - 1, 0) : nullptr);
  if (!neighbour) return 0;
  return MapDirection(1, neighbour->sprite.currAnim);
}

// One step: the cell becomes a block of the fill's tile. A cell is drawn
// with the block sprite of its value, so it holds the tile's own value. With
// no block sprite loaded nothing is placed, but the step is taken, so the
// cycle goes on over an empty arena.
void FillCell(FrontEnd& fe, Arena& a, int row, int column, uint64_t now) {
  const int tile = fe.bgTile;
  BOB* block = tile >= 0 && tile < 112 ? a.blockBobs[tile] : nullptr;
  if (block && block->state) {
    if (CellSprite* cell = CellRecord(row, column)) {
      const int sequence = NeighbourSequence(row, column);
      InitSpriteInstance(block, &cell->sprite);
      cell->sprite.currAnim = sequence;
      cell->state = 6;
    }
    a.grid[row][column] = tile + 1;
  }
  fe.bgLastStep = now;
  gBgStepDue = 0;
}

// Removes the first occupied cell, row by row from the top, left to right,
// with its burst; false when the arena is empty.
bool ClearFirstCell(Arena& a) {
  const int rows = a.PlayRows(), columns = a.PlayColumns();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (a.grid[r][c] == 0) continue;
      int x = 0, y = 0;
      a.CellToScreen(&x, &y, r, c);
      const int32_t v = a.grid[r][c];
      const BOB* picture = v >= 1 && v <= 112 ? a.blockBobs[v - 1] : nullptr;
      if (CellSprite* cell = CellRecord(r, c)) {
        cell->sprite.x = x;
        cell->sprite.y = y;
        if (cell->sprite.bob) picture = cell->sprite.bob;
      }
      if (r < kEffectColumns && c < kEffectColumns) {
        a.shatterPool[r * kEffectColumns + c].Start(picture, x, y, a.view, 1.0f, kShatterFall,
                                                    std::max(a.cellSize, 1));
      }
      a.grid[r][c] = 0;
      return true;
    }
  }
  return false;
}

Arena& TheArena(FrontEnd& fe) { return fe.arena ? *fe.arena : gArena; }

}  // namespace

int FrontEnd::StepMenuBackground(int) {
  Arena& a = TheArena(*this);
  if (bgNewTile) {
    bgTile = plat::Random() % 112;
    bgNewTile = 0;
  }
  const uint64_t now = static_cast<uint64_t>(GetPerformanceCounter());
  if (now - bgLastStep > bgStepInterval) gBgStepDue = 1;

  const int rows = a.PlayRows(), columns = a.PlayColumns();
  const bool scrolling = Scrolling(a);
  bgRow = std::max(bgRow, 0);
  bgColumn = std::max(bgColumn, 0);
  // One cell per due step: the walk stops as soon as no step is due. The
  // empty top rows of a scrolling arena cost no step.
  auto visit = [&](int r, int c) {
    if (!(scrolling && r < kScrollingEmptyRows)) FillCell(*this, a, r, c, now);
  };
  if (bgFillOrder == 0) {
    while (bgRow < rows && gBgStepDue) {
      while (bgColumn < columns && gBgStepDue) visit(bgRow, bgColumn++);
      if (bgColumn >= columns) {
        bgColumn = bgColumnStart;
        ++bgRow;
      }
    }
  } else {
    while (bgColumn < columns && gBgStepDue) {
      while (bgRow < rows && gBgStepDue) visit(bgRow++, bgColumn);
      if (bgRow >= rows) {
        bgRow = bgRowStart;
        ++bgColumn;
      }
    }
  }
  // Every cell visited: rest before the clearing.
  const bool full = bgFillOrder == 0 ? bgRow >= rows : bgColumn >= columns;
  if (full) {
    bgPauseTimer = 0.0f;
    bgPauseLength = static_cast<float>(plat::Random() % 3500 + 100);
    bgRow = bgColumn = bgRowStart = bgColumnStart = 0;
    bgPhase = 2;
  }
  return 1;
}

void FrontEnd::RunMenuBackground(int arg) {
  Arena& a = TheArena(*this);
  if (arg == 0) (levelScenery ? *levelScenery : gLevelScenery).Render(1, 0);
  // The playfield, which also counts the live bursts and the highest of them.
  a.Draw(nullptr, 1, 0, 0, 0);
  if (bgPhase == 1) StepMenuBackground(0);
  if (bgPhase != 2) return;

  bgPauseTimer += 1.0f / (gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f);
  if (gBgClearState == 0 && (bgPauseTimer > bgPauseLength || arg > 0)) gBgClearState = 1;
  if (gBgClearState == 1) {
    // Too many bursts in flight, or one still above the screen: wait.
    const bool wait = (a.burstCount >= kBurstLimit || a.burstTopY < 0) && a.burstCount > 0;
    if (!wait && !ClearFirstCell(a)) gBgClearState = 2;
  }
  if (gBgClearState == 2 && a.burstCount == 0) {
    // A new cycle: a new block, pace and order.
    bgPhase = 1;
    bgNewTile = 1;
    bgStepInterval = static_cast<uint64_t>(plat::Random() % 30) * 1000;
    bgFillOrder = static_cast<uint32_t>(plat::Random() & 1);
    gBgClearState = 0;
  }
}
