#pragma once
// The start-up scans of the user's content folders beside the program: the
// user's Clonkit levels, the space-scene pictures, the Cardforge game library,
// the block-skin styles and the picture-level sets (common/LevelTables.h),
// listed into fixed tables by index that the games read. Every list and every
// copy is bounded: entries past a list's capacity, and names whose path does
// not fit its slot, are skipped.
#include <cstddef>
#include <cstdint>

constexpr int kMaxUserLevels = 256;    // slots 1..256
constexpr int kMaxSpaceArt = 256;      // slots 1..256 of each art list
constexpr int kMaxCardforgeFolders = 256;
constexpr int kMaxCardforgeGamesPerFolder = 64;
constexpr int kMaxCardforgeGames = 1024;
// The Cardforge scan reads at most this much of a game file for its name.
constexpr size_t kCardforgeFileBytes = 527'096;
constexpr size_t kCardforgeNameOffset = 20;

constexpr int kMaxBlockStyles = 64;

// The most built-in Clonkit levels there are, and how many this run has
// ("dorninfo.zel" may lower it at start).
constexpr int32_t kMaxBuiltinClonkitLevels = 80;
extern int32_t gBuiltinClonkitLevels;

extern char gUserLevelNames[kMaxUserLevels + 1][64];
extern int32_t gUserLevelCount;
extern char gNebulaPaths[kMaxSpaceArt + 1][256];
extern char gStarPicturePaths[kMaxSpaceArt + 1][256];
extern char gStarfieldPaths[kMaxSpaceArt + 1][256];
extern char gFullStarfieldPaths[kMaxSpaceArt + 1][256];
extern int32_t gNebulaCount, gStarPictureCount, gStarfieldCount, gFullStarfieldCount;

struct CardforgeFolder {
  char gamePaths[kMaxCardforgeGamesPerFolder][64];
  char gameNames[kMaxCardforgeGamesPerFolder][64];
  int32_t count;
  int32_t current;
};
extern CardforgeFolder gCardforgeLibrary[kMaxCardforgeFolders];
extern char gCardforgeFolderPaths[kMaxCardforgeFolders][64];
extern int32_t gCardforgeFolderCount;
extern char gCardforgeGameNames[kMaxCardforgeGames][64];
extern int32_t gCardforgeGameCount;
extern const char* gCardforgeGamePath;

// Block-skin styles of "ZelArt/shapes/": the folder prefix
// ("ZelArt/shapes/<name>/"), the frame layout (0, 1, 2 or 3) and whether
// white (0xFFDF) is the transparent colour.
extern char gStyleFolders[kMaxBlockStyles][64];
extern uint32_t gStyleFrameLayout[kMaxBlockStyles];
extern uint32_t gStyleWhiteKey[kMaxBlockStyles];
extern int32_t gBlockStyleCount;

int ScanUserLevelsAndSpaceArt();
// The four space-scene folders alone (the backdrop's builder scans them again).
int ScanSpaceArt();
int ScanCardforgeGames();
// The game's name: the zero-terminated text at byte 20 of its file, cut to
// the buffer (empty when the file cannot be read).
int ReadCardforgeGameName(const char* path, char* out, size_t size);
int ScanLevelSets();
// The block-skin styles of "ZelArt/shapes/": each entry is a style with its
// frame layout ("half.txt" 1, else "double.txt" 3, else 0) and white key
// ("white.txt"); run before the block graphics load.
int ScanShapeSets();
