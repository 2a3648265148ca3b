// The calls the play step makes into the game flow: the level-state
// snapshot, the HUD's panels and the Tumblix frame. Each does what the game
// can do so far and grows with the code that fills it in.
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

// No snapshot is kept yet: leaving and re-entering play keeps the live state.
int GameWorld::SaveOrLoadLevelState(int, int) { return 1; }
int GameWorld::RefreshHudPanels() { return 1; }
