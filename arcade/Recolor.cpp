// The recolouring of the stack that the landing and the arena options ask
// for: the grid's blocks are kept aside as a board and stamped back onto
// every filled cell in one colour (frameColorId; 0 or less draws one).
#include <algorithm>
#include <cstring>

#include "arcade/boards/ObjectBoard.h"
#include "tumblix/Arena.h"

int Arena::SnapshotAndRecolor() {
  const int r = std::min(PlayRows(), 100);
  const int c = std::min(PlayColumns(), 100);
  // The board is the call's own, kept from one landing to the next and
  // cleared each time (the landings of play take no memory for it).
  static ObjectBoard kept;
  ObjectBoard* board = &kept;
  std::memset(board, 0, sizeof *board);
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < c; ++j) {
      recolorBoard[i][j] = static_cast<uint32_t>(grid[i][j]);
      board->cells[i][j] = static_cast<uint32_t>(grid[i][j]);
    }
  }
  board->rows = r;
  board->columns = c;
  board->textureAttribute = 1;
  board->fBuffFlag = 0;
  board->reserved = 0;
  StampBoard(*board, 0, 0, 0, frameColorId, 1, 0);
  return 1;
}
