#pragma once
// One level of the level editor's list: a ".txl" file found in the level
// folders. LevelScenery::LoadLevel loads a listed level from it: the file
// "%s\%s.txl" (folder, name), the pictures from "%s\" (folder).
#include <cstddef>

struct LevelListEntry {
  char name[256];         // the file name without ".txl"
  char folder[256];       // the folder as scanned, with '\' for '/'
  char description[256];  // the level's title
};
static_assert(sizeof(LevelListEntry) == 768);
static_assert(offsetof(LevelListEntry, folder) == 256 && offsetof(LevelListEntry, description) == 512);
