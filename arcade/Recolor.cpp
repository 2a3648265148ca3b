// The recolouring of the stack that the landing asks for when the level
// says so: the grid's blocks are kept aside and stamped back in one colour.
#include <algorithm>

#include "tumblix/Arena.h"

int Arena::SnapshotAndRecolor() {
  const int r = std::min(PlayRows(), 100);
  const int c = std::min(PlayColumns(), 100);
  const int32_t colour = std::clamp(frameColorId, 1, 112);
  for (int i = 0; i < r; ++i) {
    for (int j = 0; j < c; ++j) {
      recolorBoard[i][j] = static_cast<uint32_t>(grid[i][j]);
      if (grid[i][j] >= 1 && grid[i][j] <= 112) grid[i][j] = colour;
    }
  }
  return 1;
}
