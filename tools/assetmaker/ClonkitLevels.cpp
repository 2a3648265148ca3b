// Clonkit's levels, composed from a handful of brick shapes: blocks, diamonds,
// rings, stripes, checkers, arches and pillars, placed inside the arena's
// frame (rows 2..19, columns 1..38) so that every level can be cleared. Each
// level's shapes, sizes, powers and colours follow from its number through a
// small generator of its own, so the build is reproducible.
#include "tools/assetmaker/ClonkitLevels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tools/assetmaker/AssetFile.h"

namespace {

struct Lcg {
  uint32_t s;
  int Next(int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) & 0x7FFF) % n;
  }
};

enum Shape { Block, Diamond, Ring, Stripes, Checker, Arch, Pillars, kShapes };

// Fills a board of rows x columns with the shape in one id (texture 0 boards
// get a gradient of ids instead, so their colours come from the file).
void DrawShape(ObjectBoard* b, Shape shape, int rows, int columns, int firstId) {
  std::memset(b, 0, sizeof *b);
  b->rows = rows;
  b->columns = columns;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool on = false;
      const int cr = rows / 2, cc = columns / 2;
      switch (shape) {
        case Block: on = true; break;
        case Diamond:
          on = std::abs(r - cr) * columns + std::abs(c - cc) * rows <= rows * columns / 2;
          break;
        case Ring: on = r == 0 || c == 0 || r == rows - 1 || c == columns - 1; break;
        case Stripes: on = r % 2 == 0; break;
        case Checker: on = (r + c) % 2 == 0; break;
        case Arch: on = r < 2 || c < 2 || c >= columns - 2; break;
        case Pillars: on = c % 3 != 2; break;
        default: break;
      }
      if (on) b->cells[r][c] = static_cast<uint32_t>(1 + (firstId + r * 3 + c) % 110);
    }
  }
}

void ComposeLevel(int n, BrickLevel* level, Lcg& g) {
  const int objects = 3 + g.Next(6);  // 3..8
  level->objectCount = objects;
  for (int i = 0; i < objects; ++i) {
    ObjectBoard& b = level->objects[i];
    const Shape shape = static_cast<Shape>((n + i * 3 + g.Next(kShapes)) % kShapes);
    const int rows = 2 + g.Next(6);      // 2..7
    const int columns = 3 + g.Next(10);  // 3..12
    DrawShape(&b, shape, rows, columns, g.Next(110));
    const int kind = g.Next(4);
    b.textureAttribute = kind == 0 ? 0 : kind == 1 ? 1 : 2 + g.Next(4);
    b.fBuffFlag = 0;
    // Harder bricks as the levels go on; a few levels hand power to the ball.
    const int power = 5 + (n * 2) % 60 + g.Next(40);
    level->objectPower[i] = (n % 9 == 4 && i == 0) ? -20 : power;
    level->placements[i].row = 2 + g.Next(19 - rows);
    level->placements[i].column = 1 + g.Next(39 - columns);
  }
}

// The pictures behind the results: a framed band of rows in one colour each.
void DrawPicture(BrickLevel* level, int firstColour) {
  level->objectCount = 2;
  ObjectBoard& frame = level->objects[0];
  DrawShape(&frame, Ring, 26, 38, 0);
  frame.textureAttribute = 2;
  level->placements[0].row = 1;
  level->placements[0].column = 1;
  ObjectBoard& band = level->objects[1];
  DrawShape(&band, Stripes, 20, 34, firstColour);
  band.textureAttribute = 0;
  level->placements[1].row = 4;
  level->placements[1].column = 3;
  level->objectPower[0] = level->objectPower[1] = 50;
}

}  // namespace

void DrawClonkitLevel(int n, BrickLevel* level) {
  std::memset(level, 0, sizeof *level);
  std::snprintf(level->fileLabel, sizeof level->fileLabel, "bo_level%d.bol", n);
  for (auto& times : level->perfectTimes)
    for (auto& row : times.fallTime) std::fill(std::begin(row), std::end(row), kNeverFell);
  for (auto& times : level->ballDownTimes)
    for (auto& row : times.fallTime) std::fill(std::begin(row), std::end(row), kNeverFell);
  Lcg g{static_cast<uint32_t>(n) * 2654435761u + 17u};
  if (n == 80 || n == 82) {
    DrawPicture(level, n == 80 ? 10 : 60);
  } else {
    ComposeLevel(n, level, g);
  }
  level->levelNumber = n;
}

bool MakeClonkitLevels(const std::filesystem::path& root) {
  auto level = std::make_unique<BrickLevel>();
  bool ok = true;
  for (int n = 0; n <= 82; ++n) {
    DrawClonkitLevel(n, level.get());
    const auto* p = reinterpret_cast<const uint8_t*>(level.get());
    char name[32];
    std::snprintf(name, sizeof name, "bo_level%d.bol", n);
    ok = WriteAssetFile(root / name, std::vector<uint8_t>(p, p + sizeof *level)) && ok;
  }
  return ok;
}
