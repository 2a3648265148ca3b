#pragma once
// Object boards: rectangles of block colour ids of at most 100 x 100 cells,
// kept in ".tro" files and stamped into the arena grid (Clonkit levels, the
// Clonkit editor and the Veloxa track pieces). The stamping, erasing,
// capturing, clearing and dumping operations are Arena members
// (tumblix/Arena.h) defined beside this header.
#include <cstddef>
#include <cstdint>

constexpr int kBoardSide = 100;
constexpr int kWideBoardSide = 200;
constexpr size_t kObjectBoardSize = 40020;

struct ObjectBoard {
  uint32_t cells[kBoardSide][kBoardSide];  // 0 empty, else a colour id 1..112
  int32_t rows;              // 1..100
  int32_t columns;           // 1..100
  int32_t textureAttribute;  // 0 exact ids, 1 one colour, 2..19 a colour shared in a level
  int32_t fBuffFlag;         // 1 marks every stamped cell (bit 0 of its record's flags)
  int32_t reserved;
};
static_assert(sizeof(ObjectBoard) == kObjectBoardSize);
static_assert(offsetof(ObjectBoard, cells) == 0);
static_assert(offsetof(ObjectBoard, rows) == 40000);
static_assert(offsetof(ObjectBoard, columns) == 40004);
static_assert(offsetof(ObjectBoard, textureAttribute) == 40008);
static_assert(offsetof(ObjectBoard, fBuffFlag) == 40012);
static_assert(offsetof(ObjectBoard, reserved) == 40016);

// The same record doubled up, in memory only (the wide loader fills it).
struct WideObjectBoard {
  uint32_t cells[kWideBoardSide][kWideBoardSide];
  int32_t rows;
  int32_t columns;
  int32_t textureAttribute;
  int32_t fBuffFlag;
  int32_t reserved;
};

// True when the header words describe a board the operations can use:
// rows and columns 1..100, texture attribute 0..19.
bool IsBoardSane(const ObjectBoard& board);

// Draws the filled cells as block sprites on the back buffer, top-left cell
// at (x, y), cell pitch gArena.cellSize; attribute 1 draws every cell in colour 1.
int DrawObjectBoard(const ObjectBoard& board, int x, int y);

// Empties the rows x columns in use of the one arena (cell records untouched).
int ClearArenaGrid();
