#include "scenery/LevelScenery.h"

// No level is loaded yet: there is nothing behind the screen to draw.
int LevelScenery::Render(int, int) { return 1; }
