#pragma once
// The one arena set to a clean 30 x 40 field in a scratch folder, with the
// grid's cell records cleared and the shared generator seeded.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "arcade/boards/ObjectBoard.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

class BoardTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    savedRows_ = gArena.rows;
    savedColumns_ = gArena.columns;
    gArena.rows = 30;
    gArena.columns = 40;
    ClearAll();
    plat::SeedRandom(77);
  }
  void TearDown() override {
    ClearAll();
    gArena.rows = savedRows_;
    gArena.columns = savedColumns_;
    TempFolderTest::TearDown();
  }
  static void ClearAll() {
    for (auto& row : gArena.grid) std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});
  }
  static CellSprite& Record(int r, int c) { return gCellSprites[r * kCellSpriteSide + c]; }
  // A board of the given size whose cells are given row by row (0 empty).
  static std::unique_ptr<ObjectBoard> MakeBoard(int rows, int columns, std::vector<uint32_t> cells,
                                                int texture = 0, int fBuff = 0) {
    auto b = std::make_unique<ObjectBoard>();
    std::memset(b.get(), 0, sizeof *b);
    b->rows = rows;
    b->columns = columns;
    b->textureAttribute = texture;
    b->fBuffFlag = fBuff;
    const size_t pitch = columns >= 1 && columns <= kBoardSide ? static_cast<size_t>(columns) : 1;
    for (size_t i = 0; i < cells.size(); ++i) b->cells[i / pitch][i % pitch] = cells[i];
    return b;
  }
  static std::vector<uint8_t> Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
  }
  int32_t savedRows_ = 0, savedColumns_ = 0;
};
