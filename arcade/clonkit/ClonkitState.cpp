/*
 * Holds the one shared game state and its two zero-initialised flow variables.
 */
#include "arcade/clonkit/ClonkitState.h"

ClonkitState gClonkit;
uint32_t gClonkitScreen = 0;
uint32_t gTournamentRoundDone = 0;
