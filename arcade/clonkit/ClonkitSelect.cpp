// Choosing the level to play: the level select's first page, the swap of a
// chosen level into the order, and the playback of a top-ten game.
#include <algorithm>
#include <cmath>

#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameWorld.h"

// Serves the level select and the replay of a stored game. A chosen level trades places with the
// current one in the order before the level is loaded. The replay runs once per frame and removes
// bricks from the live arena grid as the stopwatch passes their recorded fall times, then loads
// the level again once the grid is empty. This speed divides those times and persists from one
// replay to the next.
int32_t gPlaybackSpeed = 1;

namespace {
constexpr int kDikUp = 0xC8, kDikDown = 0xD0;
}  // namespace

// Looks only through the part of the order in use, built-in plus user levels. Swapping keeps every
// level in the order exactly once; a level not found returns 0 and changes nothing.
int SwapClonkitLevel(GameWorld& w, int level) {
  ClonkitState& k = gClonkit;
  const int builtin = std::clamp(gBuiltinClonkitLevels, 0, kClonkitOrderSize);
  const int length = std::clamp(builtin + std::max(gUserLevelCount, 0), 0, kClonkitOrderSize);
  const int current = std::clamp(k.clonkitCurrentPos, 0, kClonkitOrderSize - 1);
  for (int i = 0; i < length; ++i) {
    if (k.clonkitOrder[i] != level) continue;
    std::swap(k.clonkitOrder[i], k.clonkitOrder[current]);
    w.LoadClonkitLevel(1);
    PauseStopwatch(0);
    w.SaveOrLoadLevelState(2, 0);
    return 1;
  }
  return 0;
}

// Pulls the page back so that it stays full at the end: position 9 of 10 shows 7, 8, 9. With only
// 2 levels it shows 0, 1 and -1 for the empty place.
int FirstPreviewPage(int current, int total, int shown[3]) {
  const int first = std::max(std::min(current, total - 3), 0);
  for (int k = 0; k < 3; ++k) shown[k] = first + k < total ? first + k : -1;
  return first;
}

void StopClonkitPlayback(GameWorld& w) {
  gClonkit.playbackOn = 0;
  w.LoadClonkitLevel(1);
  PauseStopwatch(0);
}

void RunClonkitPlayback(GameWorld& w) {
  ClonkitState& k = gClonkit;
  if (k.playbackOn != 1) return;
  const int rank = std::clamp(k.playbackEntry, 0, kTopTen - 1);
  const BrickTimes& record =
      k.topTenTable == 1 ? k.brickLevel.ballDownTimes[rank] : k.brickLevel.perfectTimes[rank];
  if (gKeyReleased && gKeyState[kDikUp]) {
    gPlaybackSpeed = std::min(gPlaybackSpeed + 1, 12);
    gKeyReleased = 0;
  } else if (gKeyReleased && gKeyState[kDikDown]) {
    gPlaybackSpeed = std::max(gPlaybackSpeed - 1, 1);
    gKeyReleased = 0;
  }
  gPlaybackSpeed = std::clamp(gPlaybackSpeed, 1, 12);
  const float clock = ReadStopwatchMinutes(0);
  Arena& a = gArena;
  const int rows = std::min(a.PlayRows(), kBrickTimeSide), columns = std::min(a.PlayColumns(), kBrickTimeSide);
  bool left = false;
  for (int r = 1; r <= rows - 2; ++r) {
    for (int c = 1; c <= columns - 2; ++c) {
      const int32_t id = a.grid[r][c];
      if (id == 0) continue;
      const float t = record.fallTime[r][c];
      // At speed 3 a brick recorded at 6.0 falls once the clock passes 2.0. A non-finite time
      // leaves the brick standing.
      if (std::isfinite(t) && t / static_cast<float>(gPlaybackSpeed) < clock) {
        BOB* brick = id >= 1 && id <= 112 ? a.blockBobs[id - 1] : nullptr;
        k.cellBursts[r][c].Start(brick, 1, 0, 20, 1, 0, 0, 0);
        int x, y;
        a.CellToScreen(&x, &y, r, c);
        k.cellBursts[r][c].originX = x;
        k.cellBursts[r][c].originY = y;
        // Emptying the cell keeps the burst from starting again next frame.
        a.grid[r][c] = 0;
      } else {
        left = true;
      }
    }
  }
  if (!left || rows < 3) StopClonkitPlayback(w);
}
