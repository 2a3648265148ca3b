// The picture-level editor's six help pages.
#include "tumblix/GameWorld.h"

int GameWorld::LevelEditor_Help(int) {
  // Not drawn yet: back to the picture page.
  return 0;
}
