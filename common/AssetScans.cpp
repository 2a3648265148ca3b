/*
 * Lists content folders into fixed global tables, each with a count that its scan resets first, so
 * a scan can be run again. The scans share one path: a folder is listed, names are filtered, and
 * each path is formatted into a bounded slot; the count moves on only after the path fits, so a
 * rejected name leaves no gap. User levels, art and picture levels are numbered from 1, while
 * Cardforge folders, games and block styles are numbered from 0. The tables have no locking, and
 * readers should go by the counts, since slots past them can still hold text from an earlier scan.
 */
#include "common/AssetScans.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/LevelTables.h"
#include "common/WrittenFiles.h"
#include "platform/Files.h"

char gStyleFolders[kMaxBlockStyles][64] = {};
uint32_t gStyleFrameLayout[kMaxBlockStyles] = {};
uint32_t gStyleWhiteKey[kMaxBlockStyles] = {};
int32_t gBlockStyleCount = 0;

char gUserLevelNames[kMaxUserLevels + 1][64];
int32_t gUserLevelCount = 0;
int32_t gBuiltinClonkitLevels = kMaxBuiltinClonkitLevels;
char gNebulaPaths[kMaxSpaceArt + 1][256];
char gStarPicturePaths[kMaxSpaceArt + 1][256];
char gStarfieldPaths[kMaxSpaceArt + 1][256];
char gFullStarfieldPaths[kMaxSpaceArt + 1][256];
int32_t gNebulaCount = 0, gStarPictureCount = 0, gStarfieldCount = 0, gFullStarfieldCount = 0;
// Held in static storage because of its size: 64 games x two 64-byte strings plus two counters is
// 8,200 bytes a folder, about 2 MB for 256 folders.
CardforgeFolder gCardforgeLibrary[kMaxCardforgeFolders];
char gCardforgeFolderPaths[kMaxCardforgeFolders][64];
int32_t gCardforgeFolderCount = 0;
char gCardforgeGameNames[kMaxCardforgeGames][64];
int32_t gCardforgeGameCount = 0;
// Points into static storage, so it can be read before any scan has run.
const char* gCardforgeGamePath = gCardforgeLibrary[0].gamePaths[0];

namespace {

// Compares the last n characters one by one; a name shorter than the suffix is turned away first,
// as the index name.size() - n would wrap around.
bool EndsWithNoCase(const std::string& name, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    // The casts matter: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) !=
        std::tolower(static_cast<unsigned char>(suffix[i]))) {
      return false;
    }
  }
  return true;
}

// Files of a folder whose names end with the extension (any letter case),
// in the folder's listing order; nullopt-like false when it cannot be listed.
bool Matches(const std::string& folder, const char* extension, std::vector<std::string>* names) {
  // Names are appended to the caller's list without clearing it. The callers here ignore the
  // result, so a missing folder counts as an empty one.
  const std::string resolved = plat::ResolvePath(folder);
  if (!plat::FolderExists(resolved)) return false;
  for (const plat::FolderEntry& e : plat::ListFolder(resolved)) {
    if (!e.isFolder && EndsWithNoCase(e.name, extension)) names->push_back(e.name);
  }
  return true;
}

// Formats into a slot of `size` bytes; false (slot untouched) when it does
// not fit.
__attribute__((format(printf, 3, 4))) bool FormatInto(char* slot, size_t size, const char* format, ...) {
  // The text is built here first, so that a result that is too long never reaches the slot in
  // part.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // vsnprintf returns the full length wanted, without the terminator, even when it cut the text. A
  // 64-byte slot therefore takes 63 characters, and a length of 64 is refused.
  if (n < 0 || static_cast<size_t>(n) >= size || static_cast<size_t>(n) >= sizeof buffer) return false;
  std::memcpy(slot, buffer, static_cast<size_t>(n) + 1);
  return true;
}

// Taking the array by reference keeps its length N in the type. A pointer fails to compile here,
// where sizeof would quietly give the pointer's own size.
template <size_t N>
constexpr size_t SlotSize(const char (&)[N]) {
  return N;
}

// Formats into a fixed slot (an array, never a pointer).
#define FormatSlot(slot, ...) FormatInto((slot), SlotSize(slot), __VA_ARGS__)

void ScanArt(const char* folder, const char* format, char (*slots)[256], int32_t* count) {
  *count = 0;
  std::vector<std::string> names;
  Matches(folder, ".bmp", &names);
  for (const std::string& name : names) {
    if (*count >= kMaxSpaceArt) break;
    // The first picture goes to slot 1 and slot 0 is left alone. When a path does not fit, the
    // count stays and the next name tries the same slot.
    if (FormatSlot(slots[*count + 1], format, name.c_str())) ++*count;
  }
}

bool Exists(const std::string& path) { return plat::FileExists(plat::ResolvePath(path)); }

}  // namespace

int ScanUserLevelsAndSpaceArt() {
  gUserLevelCount = 0;
  std::vector<std::string> levels;
  Matches("userbo", ".bol", &levels);
  for (const std::string& name : levels) {
    if (gUserLevelCount >= kMaxUserLevels) break;
    if (FormatSlot(gUserLevelNames[gUserLevelCount + 1], "userbo/%s", name.c_str())) ++gUserLevelCount;
  }
  RemoveStaleGameTemporaries("userbo");
  return ScanSpaceArt();
}

int ScanSpaceArt() {
  ScanArt("ZelArt/space scene/nebulas", "ZelArt/space scene/nebulas/%s", gNebulaPaths, &gNebulaCount);
  ScanArt("ZelArt/space scene/stars", "ZelArt/space scene/stars/%s", gStarPicturePaths, &gStarPictureCount);
  ScanArt("ZelArt/space scene/starfield", "ZelArt/space scene/starfield/%s", gStarfieldPaths, &gStarfieldCount);
  ScanArt("ZelArt/space scene/fullsf", "ZelArt/space scene/fullsf/%s", gFullStarfieldPaths, &gFullStarfieldCount);
  return 0;
}

// The result is 1 on every path, so a caller learns of a failure only from an empty name. The
// buffer is emptied before the file is touched, which makes that hold for a null path and an
// unreadable or short file too.
int ReadCardforgeGameName(const char* path, char* out, size_t size) {
  if (!out || size == 0) return 1;
  out[0] = '\0';
  if (!path) return 1;
  const auto data = plat::ReadFileBytes(plat::ResolvePath(path), kCardforgeFileBytes);
  // At least 21 bytes are needed; this test also keeps the unsigned subtraction below from
  // wrapping.
  if (!data || data->size() <= kCardforgeNameOffset) return 1;
  size_t n = 0;
  const size_t available = data->size() - kCardforgeNameOffset;
  // Stops at the end of the data, at a zero byte, or with one byte of the buffer left for the
  // terminator: a 64-byte buffer gets at most 63 characters.
  while (n < available && n + 1 < size && (*data)[kCardforgeNameOffset + n] != 0) {
    out[n] = static_cast<char>((*data)[kCardforgeNameOffset + n]);
    ++n;
  }
  out[n] = '\0';
  return 1;
}

// Works in three passes: list the folders and place each one's own game, add the remaining games,
// then copy the names into one flat list. Without a library folder it returns 0 with both counts
// at zero, before the later steps.
int ScanCardforgeGames() {
  gCardforgeFolderCount = 0;
  gCardforgeGameCount = 0;
  const std::string library = plat::ResolvePath("cardforge");
  if (!plat::FolderExists(library)) return 0;
  for (const plat::FolderEntry& e : plat::ListFolder(library)) {
    if (!e.isFolder || e.name.empty() || e.name[0] == '.') continue;
    if (gCardforgeFolderCount >= kMaxCardforgeFolders) break;
    const int f = gCardforgeFolderCount;
    CardforgeFolder& folder = gCardforgeLibrary[f];
    // Skipping before the count is raised lets the next folder reuse this entry.
    if (!FormatSlot(gCardforgeFolderPaths[f], "cardforge/%s/", e.name.c_str())) continue;
    // The entry may hold an earlier scan's games, so its count has to be cleared before anything
    // is added.
    folder.count = 0;
    folder.current = 0;
    // Game 0 is the game named like its folder.
    const std::string own = "cardforge/" + e.name + "/" + e.name + ".cgm";
    if (Exists(own) && FormatSlot(folder.gamePaths[0], "cardforge/%s/%s.cgm", e.name.c_str(), e.name.c_str())) {
      ReadCardforgeGameName(folder.gamePaths[0], folder.gameNames[0], sizeof folder.gameNames[0]);
      folder.count = 1;
    }
    ++gCardforgeFolderCount;
  }
  for (int f = 0; f < gCardforgeFolderCount; ++f) {
    CardforgeFolder& folder = gCardforgeLibrary[f];
    std::vector<std::string> games;
    Matches(gCardforgeFolderPaths[f], ".cgm", &games);
    for (const std::string& name : games) {
      if (folder.count >= kMaxCardforgeGamesPerFolder) break;
      char path[64];
      if (!FormatSlot(path, "%s%s", gCardforgeFolderPaths[f], name.c_str())) continue;
      // The listing meets the folder's own game again, already in slot 0. Resolved paths are
      // compared so that two spellings of the same file match.
      if (folder.count > 0 && plat::ResolvePath(path) == plat::ResolvePath(folder.gamePaths[0])) continue;
      std::memcpy(folder.gamePaths[folder.count], path, sizeof path);
      ReadCardforgeGameName(path, folder.gameNames[folder.count], sizeof folder.gameNames[0]);
      ++folder.count;
    }
  }
  for (int f = 0; f < gCardforgeFolderCount; ++f) {
    for (int g = 0; g < gCardforgeLibrary[f].count && gCardforgeGameCount < kMaxCardforgeGames; ++g) {
      // Flat order is folder by folder: with 3 games in folder 0 and 2 in folder 1, entry 3 is the
      // first game of folder 1. The total stops at 1024, so later games can be in the library but
      // not in this list.
      std::memcpy(gCardforgeGameNames[gCardforgeGameCount++], gCardforgeLibrary[f].gameNames[g], 64);
    }
  }
  gCardforgeGamePath = gCardforgeLibrary[0].gamePaths[0];
  RemoveStaleGameTemporaries("cardforge");
  return 1;
}

// Levels 1 to 4 are the built-in kinds. The editor's level takes 5 if its file exists and also
// becomes the current one; otherwise the first entry of "My Levels" gets 5 and the current number
// stays 0.
int ScanLevelSets() {
  gLevelNumber = 0;
  gCurrentLevelKind = 0;
  gLevelCount = 4;
  const uint32_t builtIn[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) gLevelKinds[i + 1] = builtIn[i];
  if (Exists("ZelArt/level edit/levelinfo.txl")) {
    gLevelKinds[5] = 10;
    gLevelNumber = 5;
    gCurrentLevelKind = 10;
    gLevelCount = 5;
    FormatSlot(gLevelFolders[5], "ZelArt/level edit/");
    FormatSlot(gLevelFiles[5], "ZelArt/level edit/levelinfo.txl");
  }
  // Without a "My Levels" folder the editor's level is still tested for its
  // sound below.
  const std::string mine = plat::ResolvePath("ZelArt/My Levels");
  const std::vector<plat::FolderEntry> entries =
      plat::FolderExists(mine) ? plat::ListFolder(mine) : std::vector<plat::FolderEntry>{};
  for (const plat::FolderEntry& e : entries) {
    if (e.name.empty() || e.name[0] == '.') continue;
    // The highest number given out is kMaxLevels - 1, which keeps every index inside tables of
    // kMaxLevels entries.
    if (gLevelCount + 1 >= kMaxLevels) break;
    char folderPath[64];
    if (!FormatSlot(folderPath, "ZelArt/My Levels/%s/", e.name.c_str())) continue;
    const int n = ++gLevelCount;
    std::memcpy(gLevelFolders[n], folderPath, sizeof folderPath);
    gLevelKinds[n] = 10;
    // An entry keeps its number even when no .txl file is found in it, so the file name must be
    // cleared of any earlier scan's text.
    gLevelFiles[n][0] = '\0';
    std::vector<std::string> files;
    Matches(folderPath, ".txl", &files);
    bool first = true;
    for (const std::string& file : files) {
      char filePath[64];
      if (!FormatSlot(filePath, "ZelArt/My Levels/%s/%s", e.name.c_str(), file.c_str())) continue;
      // The first file that fits uses the number already taken by its folder, and each further one
      // takes a new number with the same folder. Starting from a count of 5, a folder with three
      // files fills levels 6, 7 and 8.
      int m = n;
      if (!first) {
        if (gLevelCount + 1 >= kMaxLevels) break;
        m = ++gLevelCount;
        std::memcpy(gLevelFolders[m], folderPath, sizeof folderPath);
        gLevelKinds[m] = 10;
      }
      std::memcpy(gLevelFiles[m], filePath, sizeof filePath);
      first = false;
    }
  }
  if (gLevelCount >= 5) {
    // Starts at 5 because the four built-in levels are given no folder here. Levels that share a
    // folder share its level.wav, so they get the same answer.
    for (int n = 5; n <= gLevelCount; ++n) {
      gLevelHasSound[n] = Exists(std::string(gLevelFolders[n]) + "level.wav") ? 1 : 0;
    }
  }
  RemoveStaleGameTemporaries("zelart");
  return 0;
}

// A style's index is its place in the listing, after hidden entries and paths that do not fit are
// passed over.
int ScanShapeSets() {
  gBlockStyleCount = 0;
  const std::string shapes = plat::ResolvePath("ZelArt/shapes");
  if (!plat::FolderExists(shapes)) return 0;
  for (const plat::FolderEntry& e : plat::ListFolder(shapes)) {
    if (e.name.empty() || e.name[0] == '.') continue;
    if (gBlockStyleCount >= kMaxBlockStyles) break;
    char* folder = gStyleFolders[gBlockStyleCount];
    char path[64];
    if (!FormatSlot(path, "ZelArt/shapes/%s/", e.name.c_str())) continue;
    std::memcpy(folder, path, sizeof path);
    const std::string p = folder;
    // Marker files choose the layout, and "half.txt" wins if both are present.
    gStyleFrameLayout[gBlockStyleCount] = Exists(p + "half.txt") ? 1u : (Exists(p + "double.txt") ? 3u : 0u);
    gStyleWhiteKey[gBlockStyleCount] = Exists(p + "white.txt") ? 1u : 0u;
    ++gBlockStyleCount;
  }
  return 0;
}

#undef FormatSlot
