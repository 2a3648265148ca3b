// Stamping boards into the arena grid, erasing around them, capturing a grid
// rectangle, clearing regions and drawing a board as a preview. Every stamp
// and erase draws exactly one random number first, used or not, so that a
// seeded sequence of draws (the Veloxa track generator) stays in step.
#include <algorithm>
#include <cstdint>

#include "arcade/boards/ObjectBoard.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

namespace {

// Grid position of board cell (r, c) for an orientation.
void Place(int orientation, int rows, int columns, int r, int c, int* dr, int* dc) {
  // Orientation 1 mirrors the rows, 2 the columns, 3 both, and other values leave the board as it
  // is. With 4 rows mirrored, board row 0 lands on row 3 and row 3 on row 0.
  const bool flipRows = orientation == 1 || orientation == 3;
  const bool flipColumns = orientation == 2 || orientation == 3;
  *dr = flipRows ? rows - 1 - r : r;
  *dc = flipColumns ? columns - 1 - c : c;
}

// The cell record of a grid cell, or nullptr where none is kept.
CellSprite* Record(int gr, int gc) {
  // Records cover only the first kCellSpriteSide rows and columns, so a cell beyond them holds its
  // id in the grid alone.
  if (gr < 0 || gr >= kCellSpriteSide || gc < 0 || gc >= kCellSpriteSide) return nullptr;
  return &gCellSprites[gr * kCellSpriteSide + gc];
}

// Serves both board sizes, with `side` as the length of the board's cell array. Returns the colour
// settled on, even when no cell was written or the board kept its own ids.
template <typename Board>
int Stamp(Arena& a, const Board& b, int row, int column, int cellAttribute, int colorId,
          int onFilledOnly, int orientation, int side) {
  const int drawn = plat::Random() % 111;
  // A colorId of 0 or less takes the drawn number. A draw of 0 becomes 1, since 0 in the grid
  // means an empty cell.
  int colour = colorId > 0 ? colorId : drawn;
  if (colour == 0) colour = 1;
  // Clamping keeps the loops inside the cell array, and mirroring uses these same clamped counts.
  const int rows = std::clamp(b.rows, 0, side);
  const int columns = std::clamp(b.columns, 0, side);
  const int gridRows = a.PlayRows();
  const int gridColumns = a.PlayColumns();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      int dr, dc;
      Place(orientation, rows, columns, r, c, &dr, &dc);
      // A placement from a level file may be any number: summed wide.
      const int64_t wideRow = int64_t{row} + dr, wideColumn = int64_t{column} + dc;
      if (wideRow < 0 || wideColumn < 0 || wideRow >= gridRows || wideColumn >= gridColumns) continue;
      const int gr = static_cast<int>(wideRow), gc = static_cast<int>(wideColumn);
      int32_t& cell = a.grid[gr][gc];
      // With onFilledOnly at 1 only cells above 0 are overwritten; otherwise only empty ones are,
      // so a negative cell is kept either way.
      if (onFilledOnly == 1 ? cell <= 0 : cell != 0) continue;
      const uint32_t id = b.cells[r][c];
      if (id == 0) continue;
      // A textureAttribute of 0 keeps each cell's own id; with any other, the board is only a mask
      // for one colour.
      const int32_t value = b.textureAttribute == 0 ? static_cast<int32_t>(id) : colour;
      int sequence = 0;
      if (b.textureAttribute != 0) {
        // The sequence follows the grid position, not the board's: 0, 1 on even rows and 3, 2 on
        // odd ones. Stamps placed side by side thus continue one 2 by 2 pattern.
        const bool oddRow = gr % 2 != 0, oddColumn = gc % 2 != 0;
        sequence = !oddRow ? (oddColumn ? 1 : 0) : (oddColumn ? 2 : 3);
      }
      cell = value;
      CellSprite* record = Record(gr, gc);
      if (!record) continue;
      // Ids count from 1 and blockBobs from 0, so id 112 uses entry 111.
      BOB* bob = value >= 1 && value <= 112 ? a.blockBobs[value - 1] : nullptr;
      // Emptied first, so that a value with no bob doesn't keep the sprite of the cell's former
      // block.
      record->sprite = SpriteInstance{};
      if (bob) InitSpriteInstance(bob, &record->sprite);
      record->sprite.currFrame = 0;
      record->sprite.animIndex = 0;
      record->sprite.currAnim = sequence;
      record->state = 6;
      record->attributes = cellAttribute;
      if (b.fBuffFlag == 1) record->flags |= 1u;
    }
  }
  return colour;
}

}  // namespace

int Arena::StampBoard(const ObjectBoard& board, int row, int column, int cellAttribute, int colorId,
                      int onFilledOnly, int orientation) {
  return Stamp(*this, board, row, column, cellAttribute, colorId, onFilledOnly, orientation,
               kBoardSide);
}

int Arena::StampBoardWide(const WideObjectBoard& board, int row, int column, int cellAttribute,
                          int colorId, int onFilledOnly, int orientation) {
  return Stamp(*this, board, row, column, cellAttribute, colorId, onFilledOnly, orientation,
               kWideBoardSide);
}

// Clears the grid under the board's zero cells and leaves it under the filled ones. Cells beyond
// the board's rectangle and the sprite records are not touched.
int Arena::EraseOutsideBoard(const ObjectBoard& b, int row, int column, int orientation) {
  plat::Random();  // drawn as a stamp draws it, and not used
  if (b.textureAttribute != 0 && b.textureAttribute != 1) return 1;
  const int rows = std::clamp(b.rows, 0, kBoardSide);
  const int columns = std::clamp(b.columns, 0, kBoardSide);
  const int gridRows = PlayRows();
  const int lastColumn = PlayColumns() - 20;  // the 20 rightmost columns are spared
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      int dr, dc;
      Place(orientation, rows, columns, r, c, &dr, &dc);
      const int64_t gr = int64_t{row} + dr, gc = int64_t{column} + dc;
      if (gr < 0 || gc < 0 || gr >= gridRows || gc >= lastColumn) continue;
      if (b.cells[r][c] == 0) grid[gr][gc] = 0;
    }
  }
  return 1;
}

// Takes the column count before the row count, the reverse of ClearGridRect. The header stores
// both counts as given, while at most kBoardSide rows and columns are copied.
int Arena::CaptureBoard(int row, int column, int columnCount, int rowCount, int fBuffFlag,
                        int reservedWord, ObjectBoard* board, int textureAttribute) {
  if (!board) return 0;
  board->rows = rowCount;
  board->columns = columnCount;
  board->textureAttribute = textureAttribute;
  board->fBuffFlag = fBuffFlag;
  board->reserved = reservedWord;
  const int rows = std::clamp(rowCount, 0, kBoardSide);
  const int columns = std::clamp(columnCount, 0, kBoardSide);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int32_t* cell = Cell(row + r, column + c);
      // Where Cell gives no cell, the board keeps the value it already had.
      if (cell) board->cells[r][c] = static_cast<uint32_t>(*cell);
    }
  }
  return 1;
}

int Arena::ClearGridRect(int row, int column, int rowCount, int columnCount) {
  const int gridRows = PlayRows();
  const int lastColumn = PlayColumns() - 20;
  // The first and last grid rows are spared as well as the 20 rightmost columns: row 0 with a
  // rowCount of 3 clears rows 1 and 2.
  for (int r = std::max(row, 1); r < row + rowCount && r < gridRows - 1; ++r) {
    for (int c = std::max(column, 0); c < column + columnCount && c < lastColumn; ++c) grid[r][c] = 0;
  }
  return 1;
}

// Empties the whole play area, including the edge rows and columns that ClearGridRect spares.
int ClearArenaGrid() {
  const int rows = gArena.PlayRows();
  const int columns = gArena.PlayColumns();
  for (int r = 0; r < rows; ++r) std::fill(gArena.grid[r], gArena.grid[r] + columns, 0);
  return 1;
}

int DrawObjectBoard(const ObjectBoard& board, int x, int y) {
  const int rows = std::clamp(board.rows, 0, kBoardSide);
  const int columns = std::clamp(board.columns, 0, kBoardSide);
  // The spacing is the arena's current cell size, so changing that rescales the preview: with x
  // 100 and a pitch of 20, column 3 is drawn at 160.
  const int pitch = gArena.cellSize;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const uint32_t id = board.cells[r][c];
      if (id == 0) continue;
      // A textureAttribute of 1 shows each filled cell as block 1; otherwise its own id picks the
      // bob, and ids above 112 are skipped.
      const uint32_t shown = board.textureAttribute == 1 ? 1u : id;
      BOB* bob = shown <= 112 ? gArena.blockBobs[shown - 1] : nullptr;
      if (!bob) continue;
      // The block's shared bob is moved for each cell and stays at the last place drawn.
      bob->x = x + pitch * c;
      bob->y = y + pitch * r;
      DrawBob(bob, gBackBuffer);
    }
  }
  return 1;
}
