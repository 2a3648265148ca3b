#pragma once
// What every game shares, above the engine and beneath the games: the screen
// numbers, the frame's shared state, the front-end object with its fonts, art,
// frame layouts and floating menus, the score-table row and data-file object,
// and the asset-folder scans with the level tables they fill.
#include "common/AssetScans.h"
#include "common/DataFiles.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
