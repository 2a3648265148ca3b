// The calls the play step makes into the HUD's panels. It does what the game
// can do so far and grows with the code that fills it in.
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

int GameWorld::RefreshHudPanels() { return 1; }
