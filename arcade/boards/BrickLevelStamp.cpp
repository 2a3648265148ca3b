// Stamping a level's objects into the grid, recolouring them in play, and
// the three-level preview pages of the level select.
#include <algorithm>
#include <memory>
#include <string>

#include "arcade/boards/BrickLevel.h"
#include "common/AssetScans.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"

namespace {

// A placed object whose board the operations can use.
bool Placeable(const BrickLevel& level, int i) {
  // Objects outnumber placements (20 to 10), so the placement bound keeps the index valid in both
  // arrays.
  return i < kLevelPlacements && IsBoardSane(level.objects[i]);
}

}  // namespace

// Returns 0 with the image, grid and random sequence untouched when the file is refused, else 1
// after stamping. The image is about a megabyte, so the temporary copy lives on the heap.
int Arena::LoadBrickLevel(const char* path, int numberedColors) {
  if (!brickLevel) brickLevel = &gArenaBrickLevel;
  auto read = std::make_unique<BrickLevel>();
  if (!ReadBrickLevel(path, read.get())) return 0;
  *brickLevel = *read;
  int colours[kLevelObjects];
  // Drawn only after a successful read, and always kLevelObjects values, so every successful load
  // advances the random sequence by the same number of draws.
  for (int& c : colours) c = plat::Random() % 110 + 1;
  const BrickLevel& level = *brickLevel;
  for (int i = 0; i < level.objectCount; ++i) {
    if (!Placeable(level, i)) continue;
    const ObjectBoard& board = level.objects[i];
    int colour = 0;
    if (numberedColors != 0) {
      colour = i + 1;
    } else if (board.textureAttribute >= 2 && board.textureAttribute <= 19) {
      // The attribute itself is the index, so two objects with attribute 5 both take colours[5]
      // and match. Attributes 0 and 1 keep colour 0.
      colour = colours[board.textureAttribute];
    }
    objectColors[i] = StampBoard(board, level.placements[i].row, level.placements[i].column,
                                 level.objectPower[i], colour, 0, 0);
  }
  return 1;
}

// Stamps again from an image in memory, with no file read and no colour drawn here. The count is
// clamped again since the caller may pass a level that did not come through ReadBrickLevel.
int Arena::StampObjectList(const BrickLevel& level) {
  const int count = std::clamp(level.objectCount, 0, kLevelPlacements);
  for (int i = 0; i < count; ++i) {
    if (!Placeable(level, i)) continue;
    objectColors[i] = StampBoard(level.objects[i], level.placements[i].row,
                                 level.placements[i].column, level.objectPower[i], 0, 1, 0);
  }
  return 1;
}

int PreviewPage(int direction, int first, int total, int shown[3]) {
  for (int k = 0; k < 3; ++k) shown[k] = -1;
  if (direction == 4) {
    // The last page starts at total - 3: with 20 levels and first 17, f becomes 14 and levels 17,
    // 18 and 19 are shown.
    const int f = std::min(first, total - 6);
    for (int k = 0; k < 3; ++k)
      if (f + 3 + k < total && f + 3 + k >= 0) shown[k] = f + 3 + k;
    return f + 3;
  }
  if (direction == 3) {
    // Raising first to at least 3 keeps the page from starting below level 0.
    const int f = std::max(first, 3);
    for (int k = 0; k < 3; ++k)
      if (f - 3 + k < total) shown[k] = f - 3 + k;
    return f - 3;
  }
  return 0;
}

// The arena's own grid, level image and origin serve as the workspace, so afterwards they hold the
// last previewed level and not the one in play.
int Arena::RenderLevelPreviews(BOB* previews, int direction, int firstLevel) {
  int shown[3];
  const int total = gBuiltinClonkitLevels + gUserLevelCount;
  const int next = PreviewPage(direction, firstLevel, total, shown);
  for (int k = 0; k < 3; ++k) {
    if (shown[k] < 0) continue;
    const int rowsInUse = PlayRows(), columnsInUse = PlayColumns();
    // Emptied before the load, so a refused file leaves a blank field instead of the previous
    // preview's bricks.
    for (int r = 0; r < rowsInUse; ++r) std::fill(grid[r], grid[r] + columnsInUse, 0);
    LoadBrickLevel(BrickLevelFile(shown[k], false).c_str(), 0);
    originX = 0;
    originY = 0;
    if (!previews) continue;
    for (int f = 0; f < 3; ++f) {
      Surface* frame = previews[k].frames[f];
      if (!frame) continue;
      FillSurface(frame, 0, nullptr);
      Draw(frame, 0, 0, 0, 1);
    }
  }
  return next;
}
