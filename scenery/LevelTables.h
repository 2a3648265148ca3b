#pragma once
// The level tables that the start-up scan of the level folders fills: the
// folder of each scenery level (its "level.wav" is the level's ambient sound).
#include <cstdint>

constexpr int kMaxLevels = 256;
extern char gLevelFolders[kMaxLevels][64];
