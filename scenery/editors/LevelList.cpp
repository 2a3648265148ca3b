/*
 * Builds the shared gLevelList from the level files on disk and keeps the editor's selection on
 * its file while doing so. A refresh empties the list, lets CheckLevelFolder claim slot 0, then
 * appends through ScanLevelFolder, so the calls must keep that order. The path from LevelEntryPath
 * both opens a level for its description and identifies it again after the rebuild.
 */
#include "scenery/editors/LevelList.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Files.h"

LevelListEntry gLevelList[kMaxLevelListEntries];
int32_t gLevelListCount = 0;
int32_t gEditorSelectedLevel = 0;
int32_t gLevelListPage = 0;

namespace {

void CopyCut(char (&to)[256], const std::string& from) {
  const size_t n = from.size() < 255 ? from.size() : 255;
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}

std::string Backslashed(const char* folder) {
  std::string s(folder ? folder : "");
  if (s.size() > 255) s.resize(255);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// The first 256 bytes of the file as a NUL-terminated title; empty when the
// file cannot be read.
void ReadDescription(LevelListEntry& entry, const std::string& path) {
  std::memset(entry.description, 0, sizeof entry.description);
  auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), 255);
  if (!bytes || bytes->empty()) return;
  std::memcpy(entry.description, bytes->data(), bytes->size());
}

// Name and folder have to be in place before ReadDescription, because LevelEntryPath builds the
// file's path from them.
void FillEntry(LevelListEntry& entry, const std::string& name, const std::string& folder) {
  std::memset(&entry, 0, sizeof entry);
  CopyCut(entry.name, name);
  CopyCut(entry.folder, folder);
  ReadDescription(entry, LevelEntryPath(entry));
}

}  // namespace

std::string LevelEntryPath(const LevelListEntry& entry) {
  char name[256], folder[256];
  std::memcpy(name, entry.name, 256);
  std::memcpy(folder, entry.folder, 256);
  name[255] = folder[255] = 0;
  return std::string(folder) + "\\" + name + ".txl";
}

// Overwrites slot 0 and sets the count to 1, so it belongs before any scan. Without the file the
// list stays untouched, and in a refresh the first scanned level then takes slot 0.
void CheckLevelFolder(const char* folder) {
  const std::string converted = Backslashed(folder);
  if (!plat::FileExists(plat::ResolvePath(converted + "\\levelinfo.txl"))) return;
  FillEntry(gLevelList[0], "levelinfo", converted);
  gLevelListCount = 1;
}

void ScanLevelFolder(const char* folder, int recurse, int skipMainFile) {
  const std::string converted = Backslashed(folder);
  for (const plat::FolderEntry& e : plat::ListFolder(plat::ResolvePath(converted))) {
    if (e.isFolder) {
      // Passing 0 for recurse stops the descent one level down; passing 0 for skipMainFile lists a
      // sub-folder's own levelinfo.txl.
      if (recurse == 1) ScanLevelFolder((converted + "\\" + e.name).c_str(), 0, 0);
      continue;
    }
    const size_t dot = e.name.rfind('.');
    if (dot == std::string::npos || e.name.compare(dot, std::string::npos, ".txl") != 0) continue;
    if (gLevelListCount >= kMaxLevelListEntries) continue;
    if (skipMainFile == 1 && e.name == "levelinfo.txl") continue;
    FillEntry(gLevelList[gLevelListCount], e.name.substr(0, dot), converted);
    ++gLevelListCount;
  }
}

void RefreshLevelList() {
  // The editor's selection follows its file, not its index.
  std::string selected;
  // Judged against the old count, so this must precede its reset.
  const bool hadSelection = gEditorSelectedLevel >= 0 && gEditorSelectedLevel < gLevelListCount;
  if (hadSelection) selected = LevelEntryPath(gLevelList[gEditorSelectedLevel]);
  if (gLevelListCount < 0 || gLevelListCount > kMaxLevelListEntries) gLevelListCount = 0;
  gLevelListCount = 0;
  CheckLevelFolder("ZelArt/level edit");
  ScanLevelFolder("ZelArt/level edit", 0, 1);
  ScanLevelFolder("ZelArt/My Levels", 1, 0);
  if (!hadSelection) {
    // Before any pick the editor starts on the first level, when there is one.
    gEditorSelectedLevel = gEditorSelectedLevel == 0 && gLevelListCount > 0 ? 0 : -1;
    return;
  }
  gEditorSelectedLevel = -1;
  for (int i = 0; i < gLevelListCount; ++i)
    if (LevelEntryPath(gLevelList[i]) == selected) {
      gEditorSelectedLevel = i;
      break;
    }
}

bool DeleteLevelFile(const char* path) {
  const bool ok = path && std::remove(plat::ResolvePath(path).c_str()) == 0;
  std::fputs(ok ? "Deleted successfully\n" : "Unable to delete the file\n", stdout);
  std::fflush(stdout);
  return ok;
}

int LevelListPages(int count) {
  if (count <= 0) return 0;
  // Rounds up: 40 levels give (40 + 38) / 39 = 2 pages, 39 give 1.
  return (count + kLevelCardsPerPage - 1) / kLevelCardsPerPage;
}

LevelCardPlace LevelCardAt(int index, int page) {
  // Cards fill a column downwards first: index 53 on page 1 gives k = 14, column 1, row 1, hence x
  // 272, y 98.
  const int k = index - page * kLevelCardsPerPage;
  return {(k / kLevelCardsPerColumn) * 257 + 15, (k % kLevelCardsPerColumn) * 38 + 60};
}
