/*
 * Holds the level tables, which start zeroed while the level count starts at 4.
 */
#include "common/LevelTables.h"

char gLevelFolders[kMaxLevels][64] = {};
char gLevelFiles[kMaxLevels][64] = {};
uint32_t gLevelKinds[kMaxLevels] = {};
uint32_t gLevelHasSound[kMaxLevels] = {};
int32_t gLevelCount = 4;
int32_t gLevelNumber = 0;
uint32_t gCurrentLevelKind = 0;
