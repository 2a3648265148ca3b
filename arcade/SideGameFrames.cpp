// The frames of the side games that run in the arena. Until each game is
// built its frame draws nothing and leaves the arena as it is (Spindrel's is
// in spindrel/).
#include "tumblix/GameWorld.h"

int GameWorld::PlayVeloxa() { return 1; }
