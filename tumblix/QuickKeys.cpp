#include "tumblix/GameWorld.h"

// No quick key is bound yet: the keys pass through to the screens.
int GameWorld::HandleQuickKeys(int) { return 0; }
