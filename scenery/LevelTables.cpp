/*
 * Gives the table of level folders its storage.
 */
#include "scenery/LevelTables.h"

// Every entry starts as an empty string; 63 characters fit before the terminator.
char gLevelFolders[kMaxLevels][64] = {};
