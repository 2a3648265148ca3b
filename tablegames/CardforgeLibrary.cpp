// The Cardforge library's current game. The editor and the player that open
// it come with the card games.
#include "tablegames/CardforgeLibrary.h"

#include <algorithm>

#include "common/AssetScans.h"

int32_t gCardforgeFolder = 0;

int StepCardforgeGame(int nextFolder, int previousFolder, int nextGame, int previousGame) {
  const int folders = std::clamp(gCardforgeFolderCount, 0, kMaxCardforgeFolders);
  if (folders == 0) return 0;
  int f = std::clamp(gCardforgeFolder, 0, folders - 1);
  if (nextFolder) f = (f + 1) % folders;
  if (previousFolder) f = f > 0 ? f - 1 : folders - 1;
  CardforgeFolder* folder = &gCardforgeLibrary[f];
  const auto games = [](const CardforgeFolder& c) { return std::clamp(c.count, 0, kMaxCardforgeGamesPerFolder); };
  folder->current = std::clamp(folder->current, 0, std::max(0, games(*folder) - 1));
  if (nextGame) {
    if (folder->current + 1 < games(*folder)) {
      ++folder->current;
    } else {
      f = (f + 1) % folders;
      folder = &gCardforgeLibrary[f];
      folder->current = 0;
    }
  }
  if (previousGame && folder->current > 0) --folder->current;
  gCardforgeFolder = f;
  gCardforgeGamePath = folder->gamePaths[folder->current];
  return 1;
}
