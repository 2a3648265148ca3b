#pragma once
// The level list: every ".txl" level of the level editor's working folder
// "ZelArt/level edit" and of "ZelArt/My Levels" (and its immediate
// sub-folders), at most 200 entries. LevelScenery::LoadLevel loads a listed
// level from it: the file "%s\%s.txl" (folder, name), the pictures from
// "%s\" (folder).
#include <cstddef>
#include <cstdint>
#include <string>

struct LevelListEntry {
  char name[256];         // the file name without ".txl"
  char folder[256];       // the folder as scanned, with '\' for '/'
  char description[256];  // the level's title
};
static_assert(sizeof(LevelListEntry) == 768);
static_assert(offsetof(LevelListEntry, folder) == 256 && offsetof(LevelListEntry, description) == 512);

constexpr int kMaxLevelListEntries = 200;
constexpr int kLevelCardsPerPage = 39;
constexpr int kLevelCardsPerColumn = 13;

extern LevelListEntry gLevelList[kMaxLevelListEntries];
extern int32_t gLevelListCount;
// The entry the picture-level editor edits; -1 when none. A refresh keeps it
// on the same file, or sets -1 when that file is no longer listed.
extern int32_t gEditorSelectedLevel;
extern int32_t gLevelListPage;

// Rebuilds the whole list: the working folder's levelinfo.txl first, then
// the working folder's other levels, then those of My Levels.
void RefreshLevelList();
// Entry 0 from the folder's "levelinfo.txl" when it exists.
void CheckLevelFolder(const char* folder);
// An entry for every ".txl" file of the folder (".txl" exactly, in the case
// written); with recurse 1 each immediate sub-folder is scanned as well.
void ScanLevelFolder(const char* folder, int recurse, int skipMainFile);
// Removes the file and says so on standard output.
bool DeleteLevelFile(const char* path);

// "%s\%s.txl" of an entry.
std::string LevelEntryPath(const LevelListEntry& entry);
// The list page's page count: 39 cards a page, 0 for an empty list.
int LevelListPages(int count);
// The card of entry i on page `page` in layout units: three columns of 13.
struct LevelCardPlace {
  int x, y;
};
LevelCardPlace LevelCardAt(int index, int page);
