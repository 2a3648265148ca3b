// The starts of the side games that the start-game switch hands over to.
// Until each game is built its start has little of its own to set up: the
// switch has already cleared the arena and the seats' records.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

int32_t gRaceGhostMode = 0;

int GameWorld::BuildVeloxaTrack() { return 1; }

// A new Spindrel game or level: the colour count of the mode and level, the
// seat's counts of a new game, and an empty board. The colour cycle, the
// board's geometry, the cradle sprite and the garbage cradles come with the
// Spindrel play.
int GameWorld::NewSpindrelGame(int, int levelUp) {
  ballSpeed = spindrelMode == 1 ? 6.0f : 10.0f;
  spindrelLevel = levelUp ? std::min(spindrelLevel + 1.0f, 9.0f) : 1.0f;
  if (spindrelMode == 4) ballSpeed = 7.0f;
  if (spindrelMode == 0) ballSpeed = 5.0f;
  if (spindrelMode == 1 && levelUp) {
    if (spindrelLevel >= 3) ballSpeed = 8.0f;
    if (spindrelLevel >= 5) ballSpeed = 10.0f;
    if (spindrelLevel >= 8) ballSpeed = 13.0f;
  }
  levelCopies[0].hasShape = 0;
  if (!levelUp && seats[0]) {
    PlayerStatsRecord& s = seats[0]->stats;
    s.totalScore = s.singles = s.doubles = s.triples = s.plexorns = s.totalLines = 0;
    s.landings = s.errors = s.kind0Landings = 0;
  }
  if (arena) {
    for (int r = 0; r < arena->PlayRows(); ++r) std::fill_n(arena->grid[r], arena->PlayColumns(), 0);
  }
  return 1;
}
