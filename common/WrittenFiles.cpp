#include "common/WrittenFiles.h"

#include <cctype>
#include <string>

#include "platform/Files.h"

namespace {

struct WrittenFile {
  const char* folder;  // "" for the run folder
  const char* name;    // the file's name, or "*" and the extension of the files the user names
  bool subfolders;     // the same files in each folder one level below too
};

constexpr WrittenFile kGameWrites[] = {
    // The start-up, exit and link files.
    {"", "MusicRunning.txt", false},
    {"", "SongFavs.txt", false},
    {"", "MusicLibraryCache.txt", false},
    {"", "commands.txt", false},
    {"", "Game_Info.zif", false},
    {"", "partfx.pfx", false},
    {"", "GameOptions.zel", false},
    // Clonkit: the tournament, its record levels, the editor's levels,
    // object boards and grid dump.
    {"", "CKTournSave.ckt", false},
    {"", "*.bol", false},
    {"", "*.tro", false},
    {"", "editor_grid.dmp", false},
    {"userbo", "*.bol", false},
    // High scores and statistics, and the record of a name entry under way.
    {"hs", "*.zel", false},
    {"hs", "*.jnl", false},
    // Game types and Quorvels.
    {"GameTypes", "*.gty", false},
    {"Quorvels", "*.qvl", false},
    // Cardforge saves and games.
    {"cardforge", "*.sav", false},
    {"cardforge", "*.cgm", true},
    // Picture levels and their thumbnails.
    {"zelart/level edit", "*.txl", true},
    {"zelart/level edit", "*.tmp", true},
    {"zelart/my levels", "*.txl", true},
    {"zelart/my levels", "*.tmp", true},
};

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Whether the entry's folder is `folder` or lies below it.
bool Within(std::string_view entryFolder, std::string_view folder) {
  if (folder.empty()) return true;
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  if (entryFolder.size() < folder.size() || !SameNoCase(entryFolder.substr(0, folder.size()), folder)) return false;
  return entryFolder.size() == folder.size() || entryFolder[folder.size()] == '/';
}

int RemoveIn(const std::string& folder, const WrittenFile& file) {
  const std::string_view name = file.name;
  if (name.front() == '*') return plat::RemoveStaleTemporariesIn(folder, name.substr(1), kStaleTemporarySeconds);
  return plat::RemoveStaleTemporaries(folder.empty() ? std::string(name) : folder + "/" + std::string(name),
                                      kStaleTemporarySeconds);
}

}  // namespace

int RemoveStaleGameTemporaries(std::string_view folder) {
  int removed = 0;
  for (const WrittenFile& file : kGameWrites) {
    if (!Within(file.folder, folder)) continue;
    const std::string where = *file.folder ? plat::ResolvePath(file.folder) : std::string();
    if (*file.folder && !plat::FolderExists(where)) continue;
    removed += RemoveIn(where, file);
    if (!file.subfolders) continue;
    for (const plat::FolderEntry& e : plat::ListFolder(where)) {
      if (e.isFolder) removed += RemoveIn(where + "/" + e.name, file);
    }
  }
  return removed;
}
