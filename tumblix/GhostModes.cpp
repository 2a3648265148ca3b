/*
 * Records one slot's ghost mode; without an arena, or with a slot outside 0..3, nothing changes.
 */
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

void GameWorld::SetGhostMode(int slot, int mode) {
  if (!arena || slot < 0 || slot > 3) return;
  arena->ghostMode[slot] = mode;
  arena->ghostModesChanged = 1;
  arena->settings->ghostModeInUse = 1;
  for (Player& copy : levelCopies) copy.aiFlag = 1;
}
