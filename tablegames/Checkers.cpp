// The start of a checkers game: the shared arena becomes the board of the
// variant in play (8 x 8, or 6 x 5 for kings), its cells hold the pieces
// (1 black, 2 red), and the side that moves first is drawn at random.
//
// The art (pieces and boards) and the computer player's move buffers come
// with the checkers art and the computer player; until then a start places
// the pieces on the grid and their cell records and leaves the sprites empty.
#include <algorithm>

#include "engine/Display.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

CheckersGame::CheckersGame() = default;

namespace {

enum Side : int32_t { Empty = 0, Black = 1, Red = 2 };

// Which squares of a row hold a piece: every piece stands where row +
// column is odd, so a row's pieces are on its odd or its even columns.
struct RowPieces {
  int row;
  Side side;
  bool kings;
};

// The pieces of a setup, row by row.
struct Setup {
  uint32_t id;
  int redCount, blackCount;
  RowPieces rows[8];
  int rowCount;
};

const Setup kSetups[] = {
    // kings (6 x 5): every piece a king
    {2, 5, 5, {{0, Red, true}, {1, Red, true}, {4, Black, true}, {5, Black, true}}, 4},
    // checkers
    {5, 12, 12,
     {{0, Red, false}, {1, Red, false}, {2, Red, false}, {5, Black, false}, {6, Black, false},
      {7, Black, false}},
     6},
    // 2 on 2
    {0, 8, 8, {{0, Red, false}, {1, Red, false}, {6, Black, false}, {7, Black, false}}, 4},
    // overload: black's back row are kings
    {6, 12, 8, {{0, Red, false}, {1, Red, false}, {2, Red, false}, {6, Black, false}, {7, Black, true}}, 5},
};

CellSprite* Record(int row, int column) {
  if (row < 0 || row >= kCellSpriteSide || column < 0 || column >= kCellSpriteSide) return nullptr;
  return &gCellSprites[row * kCellSpriteSide + column];
}

// A cell's record shares the piece sprite; its first work value is the
// king flag (also the frame drawn), its second the king's facing.
void SetPiece(CellSprite* cell, BOB* piece, int king, int facing) {
  if (!cell) return;
  cell->sprite = SpriteInstance{};
  InitSpriteInstance(piece, &cell->sprite);
  cell->sprite.bob = piece;
  cell->sprite.workInts[0] = king;
  cell->sprite.workInts[1] = facing;
}

}  // namespace

int CheckersGame::StartGame(uint32_t loadArt) {
  if (loadArt == 0) {
    personWins = otherWins = 0;
  }
  Arena& a = gArena;
  a.rows = a.columns = 8;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      a.grid[r][c] = Empty;
      SetPiece(Record(r, c), &blackPieceBob, 1, 1);
    }
  }
  const bool kingsBoard = currentVariants[1] == 3;
  if (kingsBoard) {
    a.rows = 6;
    a.columns = 5;
  }
  const Setup* setup = nullptr;
  for (const Setup& s : kSetups) {
    if (s.id == currentVariants[0]) setup = &s;
  }
  if (setup) {
    for (int i = 0; i < setup->rowCount; ++i) {
      const RowPieces& p = setup->rows[i];
      if (p.row >= a.rows) continue;
      for (int c = 0; c < a.columns; ++c) {
        if ((p.row + c) % 2 == 0) continue;
        a.grid[p.row][c] = p.side;
        // Men face their own way; kings placed at the start the other way.
        const int facing = p.kings ? (p.side == Red ? 1 : 2) : (p.side == Red ? 2 : 1);
        SetPiece(Record(p.row, c), p.side == Red ? &redPieceBob : &blackPieceBob, p.kings ? 1 : 0, facing);
      }
    }
    redStart = setup->redCount;
    blackStart = setup->blackCount;
  }
  const float s = gUiScale;
  boardX = static_cast<int32_t>((kingsBoard ? 240 : 160) * s);
  boardY = static_cast<int32_t>((kingsBoard ? 180 : 90) * s);
  cellSize = static_cast<int32_t>(60 * s);

  std::fill(std::begin(path), std::end(path), -1);
  std::fill(std::begin(captures), std::end(captures), -1);
  sideToMove = plat::Random() % 2 + 1;
  moveState = redLost = blackLost = fullMoves = halfMoveToggle = winnerByClearing = 0;
  counterChanceOn = 1;
  rulesPause = rulesOpen = 0;
  for (auto& side : lastMoves) {
    for (CheckersStep& step : side) step = CheckersStep{};
  }
  return 1;
}

int CheckersGame::FreeMoveList(CheckersMoveList* list) {
  if (!list) return 1;
  delete[] list->steps;
  delete[] list->captureSteps;
  delete[] list->path;
  delete[] list->captures;
  list->steps = list->captureSteps = nullptr;
  list->path = list->captures = nullptr;
  return 1;
}

int CheckersGame::FreeMoveLists(CheckersMoveSet* set) {
  if (!set) return 1;
  for (CheckersMoveList*& list : set->lists) {
    if (!list) continue;
    FreeMoveList(list);
    delete list;
    list = nullptr;
  }
  return 1;
}
