// The block graphics of the arena. Until the block skins are drawn there are
// no block sprites to load, and play runs without them.
#include "tumblix/Arena.h"

int Arena::LoadBlockGraphics(int) { return 1; }
