// The starts of the side games that the start-game switch hands over to.
// Until each game is built its start has nothing of its own to set up: the
// switch has already cleared the arena and the seats' records.
#include "tumblix/GameWorld.h"

int GameWorld::BuildVeloxaTrack() { return 1; }

int GameWorld::NewSpindrelGame(int, int) { return 1; }
