#pragma once
// The level tables that the start-up scan of the level folders fills: levels
// 1 to 4 are built in, level 5 is the editor's level when it exists, the
// user's picture levels follow. Level numbers index every table.
#include <cstdint>

constexpr int kMaxLevels = 64;
extern char gLevelFolders[kMaxLevels][64];  // the folder; its "level.wav" is the level's ambient sound
extern char gLevelFiles[kMaxLevels][64];    // the .txl file of a picture level
extern uint32_t gLevelKinds[kMaxLevels];    // 0, 1, 3, 4 built-in; 10 picture level
extern uint32_t gLevelHasSound[kMaxLevels];
extern int32_t gLevelCount;
extern int32_t gLevelNumber;
extern uint32_t gCurrentLevelKind;
