// The start of a checkers game: the shared arena becomes the board of the
// variant in play (8 x 8, or 6 x 5 for kings), its cells hold the pieces
// (1 black, 2 red), and the side that moves first is drawn at random. On
// entering checkers the pieces and boards are loaded and the computer
// player's move buffers are made, once per visit.
#include <algorithm>
#include <new>

#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

float gCheckersTurnDelay = 40.0f;

namespace {

using checkers::Black;
using checkers::Red;

// Which squares of a row hold a piece: every piece stands where row +
// column is odd, so a row's pieces are on its odd or its even columns.
struct RowPieces {
  int row;
  int side;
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

// A cell's record shares the piece sprite; its first work value is the
// king flag (also the frame drawn), its second the king's facing.
void SetPiece(SpriteInstance* cell, BOB* piece, int king, int facing) {
  if (!cell) return;
  *cell = SpriteInstance{};
  InitSpriteInstance(piece, cell);
  cell->bob = piece;
  cell->workInts[0] = king;
  cell->workInts[1] = facing;
}

constexpr uint16_t kPieceKey = 0xF800;
constexpr uint16_t kBoardKey = 0xFFDF;

// One attempt in video memory and, when that fails, one in system memory;
// a sprite that cannot be made stays empty and draws nothing. Its frames
// start as the colour key, so a missing picture leaves it transparent.
bool MakeSprite(BOB* bob, int width, int height, int frames, uint16_t key, bool videoFirst) {
  DestroyBob(bob);
  const uint32_t attr = (frames > 1 ? BobAttrMultiFrame : BobAttrSingleFrame) | BobAttrVisible;
  bool made = videoFirst && CreateBob(bob, 0, 0, width, height, frames, attr, kVideoMemory, key, 16) == 1;
  if (!made) made = CreateBob(bob, 0, 0, width, height, frames, attr, kSystemMemory, key, 16) == 1;
  if (!made) return false;
  for (int f = 0; f < frames; ++f) FillSurface(bob->frames[f], key, nullptr);
  return true;
}

}  // namespace

void CheckersGame::LoadArt() {
  const float s = gUiScale;
  const int piece = static_cast<int>(60 * s);
  // The pieces: a man and a king of each colour, 60 x 60 cells with
  // one-pixel lines, black on the first row and red on the second.
  LoadBitmapFile(&gScratchBitmap, "checkers.bmp");
  BOB* pieces[2] = {&blackPieceBob, &redPieceBob};
  for (int side = 0; side < 2; ++side) {
    BOB* bob = pieces[side];
    if (!MakeSprite(bob, piece, piece, 2, kPieceKey, true)) continue;
    if (gScratchBitmap.Loaded()) {
      for (int f = 0; f < 2; ++f) LoadBobFrameScaled(bob, &gScratchBitmap, f, f, side, kBobCellMode, 60, 60);
    }
    const int frames[2] = {0, 0};
    LoadBobAnimation(bob, 0, 2, frames);
  }
  UnloadBitmapFile(&gScratchBitmap);

  struct Board {
    BOB* bob;
    const char* file;
    int width, height;
  };
  const Board boards[] = {{&boardBob, "chs_board.bmp", 496, 496}, {&miniBoardBob, "mini_board.bmp", 312, 376}};
  for (const Board& b : boards) {
    LoadBitmapFile(&gScratchBitmap, b.file);
    if (MakeSprite(b.bob, static_cast<int>(b.width * s), static_cast<int>(b.height * s), 1, kBoardKey, true) &&
        gScratchBitmap.Loaded()) {
      LoadBobFrameScaled(b.bob, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode, b.width, b.height);
    }
    UnloadBitmapFile(&gScratchBitmap);
  }
  MakeSprite(&highlightBob, piece, piece, 1, kBoardKey, false);
}

int CheckersGame::InitMoveList(CheckersMoveList* list) {
  if (!list) return -1;
  list->valid = 0;
  list->score = 0;
  list->path = new (std::nothrow) int32_t[15];
  list->captures = new (std::nothrow) int32_t[15];
  list->steps = new (std::nothrow) CheckersStep[15];
  list->captureSteps = new (std::nothrow) CheckersStep[15];
  if (list->path) std::fill(list->path, list->path + 15, -1);
  if (list->captures) std::fill(list->captures, list->captures + 15, -1);
  return -1;
}

int CheckersGame::InitMoveSet(CheckersMoveSet* set) {
  if (!set) return 0;
  set->used = 0;
  for (CheckersMoveList*& list : set->lists) {
    list = new (std::nothrow) CheckersMoveList;
    if (list) InitMoveList(list);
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
  set->used = 0;
  return 1;
}

void CheckersGame::MakeSearchBuffers() {
  for (CheckersMoveSet* sets : {topSets, replySets, counterSets}) {
    for (int i = 0; i < kMoveSets; ++i) {
      FreeMoveLists(&sets[i]);
      InitMoveSet(&sets[i]);
    }
  }
  for (CheckersMoveList* list : {&bestReply, &bestCounter}) {
    FreeMoveList(list);
    InitMoveList(list);
  }
}

void CheckersGame::ReleaseArtAndBuffers() {
  for (BOB* sprite : {&blackPieceBob, &redPieceBob, &boardBob, &miniBoardBob, &highlightBob}) DestroyBob(sprite);
  for (CheckersMoveSet* sets : {topSets, replySets, counterSets}) {
    for (int i = 0; i < kMoveSets; ++i) FreeMoveLists(&sets[i]);
  }
  FreeMoveList(&bestReply);
  FreeMoveList(&bestCounter);
}

int CheckersGame::StartGame(uint32_t loadArt) {
  if (loadArt == 0) {
    LoadArt();
    personWins = otherWins = 0;
    MakeSearchBuffers();
  }
  Arena& a = gArena;
  a.rows = a.columns = 8;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      a.grid[r][c] = checkers::Empty;
      SetPiece(checkers::CellRecord(r, c), &blackPieceBob, 1, 1);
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
  redStart = blackStart = 0;
  if (setup) {
    for (int i = 0; i < setup->rowCount; ++i) {
      const RowPieces& p = setup->rows[i];
      if (p.row >= a.rows) continue;
      for (int c = 0; c < a.columns; ++c) {
        if ((p.row + c) % 2 == 0) continue;
        a.grid[p.row][c] = p.side;
        // Men face their own way; kings placed at the start the other way.
        const int facing = p.kings ? (p.side == Red ? 1 : 2) : (p.side == Red ? 2 : 1);
        SetPiece(checkers::CellRecord(p.row, c), p.side == Red ? &redPieceBob : &blackPieceBob, p.kings ? 1 : 0,
                 facing);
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
  selectedSprite = nullptr;
  sideToMove = plat::Random() % 2 + 1;
  moveState = redLost = blackLost = fullMoves = halfMoveToggle = winnerByClearing = 0;
  counterChanceOn = 1;
  rulesPause = rulesOpen = 0;
  for (auto& side : lastMoves) {
    for (CheckersStep& step : side) step = CheckersStep{};
  }
  // The computer's first move is ready before the first frame.
  if (startMode == 2 || (startMode != 0 && sideToMove != personSide)) PlanMove();
  return 1;
}
