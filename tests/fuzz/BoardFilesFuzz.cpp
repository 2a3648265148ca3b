// Object boards (".tro") and brick levels (".bol") as Clonkit, its editor
// and Veloxa read them, then stamped into the grid: a board loaded with
// clean edges, widened both ways and stamped; a brick level loaded with its
// objects stamped. A level is 1,006,508 bytes, so the input is a byte
// choosing the kind, then an edit (fuzz::EditedFile) of a good file: a
// board, or a level with one object. A load that succeeds gives a board of
// 1..100 rows and columns, and a level of at most ten objects with its
// texts ended and its times finite.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "arcade/boards/BrickLevel.h"
#include "arcade/boards/ObjectBoard.h"
#include "tests/TestArena.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The file: the good record with the input's edits (after its first byte).
template <typename Record>
void Lay(const Record& good, const uint8_t* data, size_t size, const char* path) {
  const size_t skip = size > 0 ? 1 : 0;
  fuzz::WriteFile(path, fuzz::EditedFile(&good, sizeof good, data + skip, size - skip));
}

bool Sane(const ObjectBoard& b) { return b.rows >= 1 && b.rows <= kBoardSide && b.columns >= 1 && b.columns <= kBoardSide; }

ObjectBoard GoodBoard() {
  ObjectBoard b{};
  b.rows = b.columns = 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) b.cells[r][c] = static_cast<uint32_t>(1 + r + c);
  return b;
}

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  TestArena arena = MakeTestArena();
  if (size == 0 || data[0] % 2 == 0) {
    Lay(GoodBoard(), data, size, "tr_uobj1.tro");
    auto board = std::make_unique<ObjectBoard>();
    if (arena->LoadObjectBoard(board.get(), "tr_uobj1.tro", 1) == 1) {
      if (!Sane(*board)) __builtin_trap();
      for (int orientation = 0; orientation < 4; ++orientation) {
        arena->StampBoard(*board, 5, 5, 1, 3, 0, orientation);
        arena->EraseOutsideBoard(*board, 5, 5, orientation);
      }
    }
    auto wide = std::make_unique<WideObjectBoard>();
    for (int scale = 1; scale <= 2; ++scale) {
      if (arena->LoadObjectBoardWide(wide.get(), "tr_uobj1.tro", scale) == 1)
        arena->StampBoardWide(*wide, 2, 2, 1, 4, 0, 0);
    }
    return;
  }
  auto good = std::make_unique<BrickLevel>();
  std::memset(good.get(), 0, sizeof *good);
  std::strcpy(good->fileLabel, "bo_level3.bol");
  good->objectCount = 1;
  good->objects[0] = GoodBoard();
  good->placements[0].row = 4;
  good->placements[0].column = 6;
  Lay(*good, data, size, "userbo/bo_level3.bol");
  if (arena->LoadBrickLevel("userbo/bo_level3.bol", 0) == 1) {
    const BrickLevel& l = *arena->brickLevel;
    if (l.objectCount < 0 || l.objectCount > kLevelPlacements || l.fileLabel[sizeof l.fileLabel - 1] != '\0')
      __builtin_trap();
    for (const LevelScoreEntry& e : l.perfectTable)
      if (!std::isfinite(e.time)) __builtin_trap();
    arena->StampObjectList(l);
  }
}

fuzz::Bytes Edit(uint8_t kind, uint32_t length, std::initializer_list<std::pair<uint32_t, uint32_t>> words) {
  const fuzz::Bytes edit = fuzz::Edit(length, words);
  fuzz::Bytes b(edit.size() + 1, kind);
  std::copy(edit.begin(), edit.end(), b.begin() + 1);
  return b;
}

std::vector<fuzz::Bytes> Seeds() {
  constexpr uint32_t kRows = 40000, kColumns = 40004, kTexture = 40008;
  constexpr uint32_t kObject0 = 260, kPlacements = 260 + 20 * 40020 + 20 * 4;
  return {
      Edit(0, 0, {}),
      Edit(0, 0, {{kRows, 100}, {kColumns, 100}, {kTexture, 19}, {0, 0xFFFFFFFF}}),
      Edit(0, 0, {{kRows, 0x7FFFFFFF}, {kColumns, 0xFFFFFFFF}}),
      Edit(0, 40019, {}),
      Edit(1, 0, {}),
      // Ten objects, placed at the grid's far edges, with counts out of range.
      Edit(1, 0, {{256, 10}, {kObject0 + kRows, 100}, {kObject0 + kColumns, 100}, {kPlacements + 4, 0x7FFFFFFF},
                  {kPlacements + 8, 0x80000000}}),
      Edit(1, 0, {{256, 0xFFFFFFFF}}),
      Edit(1, 1006507, {}),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(board_files, Run, Seeds);
