#include "scenery/LevelScenery.h"
