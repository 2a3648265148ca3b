/*
 * Passes button presses on to gGameWorld; AssignPlayerSlotsAction returns the game object's own
 * result, the others a fixed 1.
 */
#include "options/SpeedPageActions.h"

#include "tumblix/GameWorld.h"

int SetGhostModeAction(int slot, int mode) {
  gGameWorld.SetGhostMode(slot, mode);
  return 1;
}

int AssignPlayerSlotsAction() { return gGameWorld.AssignPlayerSlots(); }

int SetHumanSlotsAction() {
  gGameWorld.SetHumanSlots();
  return 1;
}

int SetComputerSlotsAction() {
  gGameWorld.SetComputerSlots();
  return 1;
}
