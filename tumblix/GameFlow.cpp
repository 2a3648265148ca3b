// The calls the play step makes into the game flow: the level-state
// snapshot, the HUD's panels, the Tumblix frame, game modes and the
// start-game switch. Each does what the game can do so far and grows with
// the code that fills it in.
#include "tumblix/GameWorld.h"

// No snapshot is kept yet: leaving and re-entering play keeps the live state.
int GameWorld::SaveOrLoadLevelState(int, int) { return 1; }
int GameWorld::RefreshHudPanels() { return 1; }
int GameWorld::AdvanceGameMode() { return 1; }
int GameWorld::StartGameMode(int, int) { return 1; }
int GameWorld::StartGame(int, int, int) { return 1; }
int GameWorld::SelectGameType(int, int) { return 1; }
