#pragma once
// Every large static object of the game. Each is declared beside its class
// in its owner's header; Statics.cpp defines them all together, in the order
// they are built (and torn down in reverse).
#include "common/DataFiles.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/BoxFrames.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
