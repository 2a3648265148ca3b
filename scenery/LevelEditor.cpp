#include "scenery/LevelScenery.h"
#include "tumblix/GameWorld.h"

// The level editor is not here yet: opening it over the paused game closes
// it again, so the pause screen goes on as without it.
int GameWorld::RunLevelEditor(int) {
  gLevelEditorOpen = 0;
  return 0;
}
