// The ".tro" board files, the wide loader and the grid dump. Reading never
// creates a file and never trusts one: a missing file, a file of the wrong
// length or a board whose header words are out of range is refused and the
// board is left as it was. Writes go whole through a temporary file.
#include <cstring>
#include <memory>
#include <vector>

#include "arcade/boards/ObjectBoard.h"
#include "platform/Files.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

bool IsBoardSane(const ObjectBoard& b) {
  return b.rows >= 1 && b.rows <= kBoardSide && b.columns >= 1 && b.columns <= kBoardSide &&
         b.textureAttribute >= 0 && b.textureAttribute <= 19;
}

namespace {

// Reads a whole board file into `out`; false (out untouched) when the file is
// missing, is not exactly one board long or describes no usable board.
bool ReadBoardFile(const char* path, ObjectBoard* out) {
  if (!path || !out) return false;
  const auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), kObjectBoardSize + 1);
  if (!bytes || bytes->size() != kObjectBoardSize) return false;
  auto board = std::make_unique<ObjectBoard>();
  std::memcpy(board.get(), bytes->data(), kObjectBoardSize);
  if (!IsBoardSane(*board)) return false;
  *out = *board;
  return true;
}

bool WriteWhole(const char* path, const void* data, size_t size) {
  if (!path) return false;
  const std::string resolved = plat::ResolvePath(path);
  if (plat::WriteFileAtomic(resolved, data, size)) return true;
  plat::ReportWriteFailure(resolved);
  return false;
}

}  // namespace

int Arena::SaveObjectBoard(const ObjectBoard& board, const char* path) {
  return WriteWhole(path, &board, sizeof board) ? 1 : 0;
}

int Arena::LoadObjectBoard(ObjectBoard* board, const char* path, int cleanEdges) {
  if (!ReadBoardFile(path, board)) return 0;
  if (cleanEdges == 1) {
    ObjectBoard& b = *board;
    const int last = b.rows - 1;
    for (int c = 0; c < b.columns; ++c) {
      if (b.rows >= 2 && b.cells[0][c] != 0 && b.cells[1][c] == 0) b.cells[0][c] = 0;
      if (b.rows >= 2 && b.cells[last][c] != 0 && b.cells[last - 1][c] == 0) b.cells[last][c] = 0;
    }
  }
  return 1;
}

int Arena::LoadObjectBoardWide(WideObjectBoard* wide, const char* path, int scale) {
  if (!wide) return 0;
  auto source = std::make_unique<ObjectBoard>();
  if (!ReadBoardFile(path, source.get())) return 0;
  const ObjectBoard& s = *source;
  wide->rows = s.rows;
  wide->columns = s.columns;
  wide->fBuffFlag = s.fBuffFlag;
  wide->reserved = s.reserved;
  wide->textureAttribute = 1;
  if (scale == 1) {
    for (int r = 0; r < s.rows; ++r) {
      for (int c = 0; c < s.columns; ++c) {
        wide->cells[2 * r][c] = s.cells[r][c];
        wide->cells[2 * r + 1][c] = s.cells[r][c];
      }
    }
    wide->rows = 2 * s.rows;
  } else if (scale == 2) {
    for (int r = 0; r < s.rows; ++r) {
      for (int c = 0; c < s.columns; ++c) {
        for (int dr = 0; dr < 2; ++dr) {
          for (int dc = 0; dc < 2; ++dc) wide->cells[2 * r + dr][2 * c + dc] = s.cells[r][c];
        }
      }
    }
    wide->rows = 2 * s.rows;
    wide->columns = 2 * s.columns;
  }
  return 1;
}

int Arena::SaveGrid(const char* path) {
  std::vector<uint8_t> dump;
  const int rowsInUse = PlayRows();
  dump.reserve(static_cast<size_t>(rowsInUse) * kGridColumns * 4);
  auto put = [&dump](uint32_t v) {
    for (int i = 0; i < 4; ++i) dump.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (int r = 0; r < rowsInUse; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const uint32_t id = static_cast<uint32_t>(grid[r][c]);
      put(id);
      if (id == 0) continue;
      const bool tracked = r < kCellSpriteSide && c < kCellSpriteSide;
      put(tracked ? static_cast<uint32_t>(gCellSprites[r * kCellSpriteSide + c].sprite.currAnim) : 0u);
    }
  }
  return WriteWhole(path, dump.data(), dump.size()) ? 1 : 0;
}
