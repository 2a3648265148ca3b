#pragma once
// What the checkers files share about the board: the grid values, the cell
// records beside the grid, the squares' places on the screen and the used
// length of a path or capture list.
#include <cstdint>

#include "engine/Bob.h"
#include "tablegames/CardTable.h"

namespace checkers {

enum Value : int32_t { Empty = 0, Black = 1, Red = 2 };

// The number of used entries of a path or capture list: counting stops at
// the first -1, at most 15.
inline int UsedEntries(const int32_t* list) {
  int n = 0;
  while (n < 15 && list[n] != -1) ++n;
  return n;
}

// The cell record of a grid square (the piece's look, king flag and facing),
// or null outside the records.
SpriteInstance* CellRecord(int row, int col);
// The grid value of a square, 0 outside the board in play.
int32_t GridAt(int row, int col);
bool OnBoard(int row, int col);
int Rows();
int Columns();
// A square with its screen position.
CheckersStep Square(const CheckersGame& g, int col, int row);
// True when the pointer sprite overlaps the square.
bool PointerOver(const CheckersGame& g, const CheckersStep& square);

}  // namespace checkers
