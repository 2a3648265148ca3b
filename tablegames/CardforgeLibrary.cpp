// Stepping through the Cardforge game library: the next or previous game of
// the whole library (folders in order, games of each folder in order, both
// ends joined), or the next or previous folder.
#include "tablegames/CardforgeLibrary.h"

#include <algorithm>

#include "common/AssetScans.h"

int32_t gCardforgeFolder = 0;

namespace {

int Games(const CardforgeFolder& f) { return std::clamp(f.count, 0, kMaxCardforgeGamesPerFolder); }

}  // namespace

int StepCardforgeGame(int nextFolder, int previousFolder, int nextGame, int previousGame) {
  const int folders = std::clamp(gCardforgeFolderCount, 0, kMaxCardforgeFolders);
  // With no folder there is nothing to step through.
  if (folders == 0) return 1;
  int f = std::clamp(gCardforgeFolder, 0, folders - 1);
  CardforgeFolder* folder = &gCardforgeLibrary[f];
  folder->current = std::clamp(folder->current, 0, std::max(0, Games(*folder) - 1));
  bool toLastGame = false;
  if (nextGame) {
    if (++folder->current >= Games(*folder)) {
      folder->current = 0;
      nextFolder = 1;
    }
  }
  if (previousGame) {
    if (--folder->current < 0) {
      folder->current = 0;
      previousFolder = 1;
      toLastGame = true;
    }
  }
  if (nextFolder) {
    f = (f + 1) % folders;
    folder = &gCardforgeLibrary[f];
    folder->current = 0;
  }
  if (previousFolder) {
    f = f > 0 ? f - 1 : folders - 1;
    folder = &gCardforgeLibrary[f];
    folder->current = toLastGame ? std::max(0, Games(*folder) - 1) : 0;
  }
  gCardforgeFolder = f;
  gCardforgeGamePath = folder->gamePaths[folder->current];
  return 1;
}
