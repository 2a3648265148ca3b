// The frames of the side games that run in the arena. Until each game is
// built its frame draws nothing and leaves the arena as it is (Spindrel's is
// in spindrel/).
#include "arcade/veloxa/Veloxa.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

// One frame of a Veloxa race.
int GameWorld::PlayVeloxa() { return Veloxa_RaceFrame(); }
