// The game-type list of the score screens: a click on a line selects and
// starts the line's game; a game mode started from a table.
#include "engine/Input.h"
#include "options/GameTypeNames.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

uint32_t gChooserShowsChallenges = 0;

int MenuScreens::StartGameModeFromTable(int mode, int argument) {
  return gGameWorld.StartGameMode(mode, argument);
}

int MenuScreens::OnChooserPick(int position) {
  if (!((gMouseButtons[0] || gMouseButtons[1]) && gClickReady)) return 1;
  chooserSelection = position;
  // The challenges and Quorvels are in both lists; a line missing from the
  // list of the menu's mode starts nothing and leaves the click latched.
  ChooserPick pick;
  if (ChooserPickAt(position, arena && arena->multiPlayer == 1, &pick)) {
    gGameWorld.SelectGameType(pick.entry, pick.subIndex);
    gClickReady = 0;
  }
  return 1;
}
