// The calls the play step makes into the game flow: the level-state
// snapshot, the HUD's panels, the Tumblix frame, game modes and the
// start-game switch. Each does what the game can do so far and grows with
// the code that fills it in.
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

// No snapshot is kept yet: leaving and re-entering play keeps the live state.
int GameWorld::SaveOrLoadLevelState(int, int) { return 1; }
int GameWorld::RefreshHudPanels() { return 1; }
int GameWorld::AdvanceGameMode() { return 1; }
int GameWorld::StartGameMode(int, int) { return 1; }
// The start-game switch, in its least form so far: every seat starts the game
// with cleared records whose previous-landing stamps hold the counter.
int GameWorld::StartGame(int, int, int) {
  for (PlayerSeat* seat : seats)
    if (seat) StampGameStart(*seat);
  return 1;
}
int GameWorld::SelectGameType(int, int) { return 1; }
