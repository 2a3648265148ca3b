// The frames of the side games that run in the arena. Until each game is
// built its frame draws nothing and leaves the arena as it is.
#include "tumblix/GameWorld.h"

int GameWorld::PlayVeloxa() { return 1; }
int GameWorld::PlaySpindrel(int) { return 1; }
