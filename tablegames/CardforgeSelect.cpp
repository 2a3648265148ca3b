// Picking a Cardforge game by its place in the whole library.
#include "tablegames/CardforgeSelect.h"

#include <algorithm>

#include "common/AssetScans.h"
#include "tablegames/CardforgeLibrary.h"

int32_t gCardforgeSelectedGame = 0;

int SelectCardforgeGame(int number) {
  if (number < 0) return 0;
  const int folders = std::clamp(gCardforgeFolderCount, 0, kMaxCardforgeFolders);
  int first = 0;
  for (int f = 0; f < folders; ++f) {
    CardforgeFolder& folder = gCardforgeLibrary[f];
    const int games = std::clamp(folder.count, 0, kMaxCardforgeGamesPerFolder);
    if (number < first + games) {
      folder.current = number - first;
      gCardforgeFolder = f;
      gCardforgeGamePath = folder.gamePaths[folder.current];
      gCardforgeSelectedGame = number;
      return 1;
    }
    first += games;
  }
  // A position beyond the library changes nothing.
  return 0;
}
