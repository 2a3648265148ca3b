#pragma once
// Level scenery, particles and level editor.
#include "scenery/LevelScenery.h"
