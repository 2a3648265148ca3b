// Game-type and Quorvel files: the three images, loading a file into the
// live image, saving the save and backup images, and the two file lists.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "common/WrittenFiles.h"
#include "platform/Dialog.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuorvelLists.h"

GameTypeImage gGameTypeImage;
GameTypeImage gGameTypeSaveImage;
GameTypeImage gGameTypeBackupImage;

FileList gGameTypeFiles;
FileList gQuorvelFiles;

namespace {

// A valid coding needs at most a pair per byte of the image; a longer file
// is not read past this (and is refused).
constexpr size_t kMaxCodedBytes = 2 * kGameTypeImageSize;

template <size_t N>
void EndText(char (&text)[N]) {
  text[N - 1] = '\0';
}

void ClampCount(int32_t& count) { count = std::clamp(count, 0, kQuorvelListRecords); }

void SanitizeList(QuorvelList& list) {
  for (GameTypeRecord& r : list.records) EndText(r.name);
}

// A refused load: its box, and on the error stream which file and why.
void Refuse(const std::string& path, const char* box, const std::string& why) {
  std::fprintf(stderr, "%s is not loaded: %s.\n", path.empty() ? "(no file named)" : path.c_str(), why.c_str());
  plat::ShowError(box);
}

bool LoadImageFile(const char* path, uint8_t keep, bool refreshSaveImage) {
  // 1. Open.
  const std::string p = plat::ResolvePath(path ? path : "");
  if (!path || !plat::FileExists(p)) {
    std::error_code ec;
    Refuse(p, "Error opening file for reading",
           !path || p.empty()              ? "no file is named"
           : plat::FolderExists(p)         ? "a folder is in its place"
           : std::filesystem::exists(p, ec) ? "it is not a regular file"
                                           : "it is missing");
    return false;
  }
  // 2, 3. Read it whole and decode it; only an exact image is taken.
  const auto coded = plat::ReadFileBytes(p, kMaxCodedBytes + 1);
  bool taken = false;
  if (!coded) {
    Refuse(p, "Error reading file", "it cannot be read");
  } else {
    std::vector<uint8_t> image;
    if (coded->size() <= kMaxCodedBytes) image = RleDecode(coded->data(), coded->size());
    if (image.size() != kGameTypeImageSize) {
      const std::string why =
          coded->size() > kMaxCodedBytes
              ? "it is longer than any coded game type (" + std::to_string(kMaxCodedBytes) + " bytes)"
          : coded->empty() ? std::string("it is empty")
          : image.empty()  ? "its coding makes no image, or one larger than " + std::to_string(kGameTypeImageSize) +
                                " bytes"
                          : "its coding makes " + std::to_string(image.size()) + " bytes, not " +
                                std::to_string(kGameTypeImageSize);
      Refuse(p, "Decompression failed or wrong size", why);
    } else {
      // 4, 5. Into the live image (and the backup image), then its first record.
      std::memcpy(&gGameTypeImage, image.data(), kGameTypeImageSize);
      SanitizeGameTypeImage(gGameTypeImage);
      if (keep) gGameTypeBackupImage = gGameTypeImage;
      ApplyQuorvelEntry(0, 0);
      if (refreshSaveImage) gGameTypeSaveImage = gGameTypeImage;
      taken = true;
    }
  }
  // 6. The image in force is the live one.
  gGameWorld.currentImage = &gGameTypeImage;
  return taken;
}

// The file's path for an image's name: "<folder>/<name><extension>", the
// name sanitized in place first. Folders and names are matched without
// regard to case, so a save replaces the file however its name is spelled.
// Empty, with "The game type has no name." shown, when nothing of the name
// is left for a file name.
std::string SavePath(GameTypeImage& image, const char* folder, const char* extension) {
  EndText(image.name);
  SanitizeFileName(image.name);
  if (image.name[0] == '\0') {
    plat::ShowError("The game type has no name.");
    return {};
  }
  plat::CreateFolders(plat::ResolvePath(folder));
  return plat::ResolvePath(std::string(folder) + "/" + image.name + extension);
}

// Codes the image and writes it whole under a temporary name, renamed over
// the old file: a failed write leaves the old file as it was. 0, or -3 when
// the file could not be made, -4 when writing it failed.
int WriteImage(const GameTypeImage& image, const std::string& path) {
  const std::vector<uint8_t> coded = RleEncode(reinterpret_cast<const uint8_t*>(&image), kGameTypeImageSize);
  if (plat::WriteFileAtomic(path, coded.data(), coded.size())) return 0;
  if (plat::LastWriteFailure() == plat::WriteFailure::Writing) {
    plat::ShowError("Error writing to file");
    return -4;
  }
  plat::ShowError("Error opening file for writing");
  return -3;
}

bool EqualNoCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A file-name pattern with '*' (any run) and '?' (any one character),
// letters matched without regard to case.
bool MatchesPattern(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    for (const char* n = name;; ++n) {
      if (MatchesPattern(pattern + 1, n)) return true;
      if (*n == '\0') return false;
    }
  }
  if (*name == '\0') return false;
  if (*pattern != '?' && !EqualNoCase(*pattern, *name)) return false;
  return MatchesPattern(pattern + 1, name + 1);
}

// Copies at most 127 characters and ends the text.
void CopyCut(char (&slot)[128], const std::string& text) {
  const size_t n = std::min(text.size(), sizeof slot - 1);
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

void BuildList(FileList& list, const char* folder, const char* pattern) {
  FileListEntry* fresh = new (std::nothrow) FileListEntry[kFileListCapacity]();
  if (!fresh) {
    plat::ShowError("Memory allocation failed");
    return;
  }
  list.entries.reset(fresh);  // the old list is freed
  list.count = kFileListCapacity;
  ScanFolder(folder, pattern, &list);
  // What killed saves left in the folder goes with the scan.
  RemoveStaleGameTemporaries(folder);
}

}  // namespace

void SanitizeGameTypeImage(GameTypeImage& image) {
  EndText(image.name);
  EndText(image.description);
  for (RankingEntry& e : image.rankings) EndText(e.name);
  for (RankingEntry& e : image.rankingsCopy) EndText(e.name);
  SanitizeList(image.commonList);
  for (QuorvelList& list : image.ultimateLists) SanitizeList(list);
  for (QuorvelList& list : image.timeLists) SanitizeList(list);
  for (QuorvelList& list : image.linesLists) SanitizeList(list);
  for (UltimateSlot& slot : image.ultimateSlots) EndText(slot.name);
  for (auto& name : image.linesNames) EndText(name);
  for (auto& name : image.timeNames) EndText(name);
  ClampCount(image.commonCount);
  for (int32_t& c : image.ultimateCounts) ClampCount(c);
  for (int32_t& c : image.timeCounts) ClampCount(c);
  for (int32_t& c : image.linesCounts) ClampCount(c);
}

int LoadGameTypeFile(const char* path, uint8_t keep) { return LoadImageFile(path, keep, true) ? 1 : 0; }

int LoadQuorvelFile(const char* path, uint8_t keep) { return LoadImageFile(path, keep, false) ? 1 : 0; }

void SaveGameTypeFile() {
  // 1. The rankings as play left them.
  std::memcpy(gGameTypeSaveImage.rankings, gGameTypeImage.rankings, sizeof gGameTypeImage.rankings);
  std::memcpy(gGameTypeSaveImage.rankingsCopy, gGameTypeImage.rankingsCopy, sizeof gGameTypeImage.rankingsCopy);
  // 2-5. A Quorvel or a game type by the image's save kind.
  const bool quorvel = gGameTypeSaveImage.saveKind < SaveKindGameType;
  const std::string path = quorvel ? SavePath(gGameTypeSaveImage, "Quorvels", ".qvl")
                                   : SavePath(gGameTypeSaveImage, "GameTypes", ".gty");
  if (!path.empty()) WriteImage(gGameTypeSaveImage, path);
}

int SaveBackupImageFile(int type) {
  std::string path;
  if (type == 1) {
    path = SavePath(gGameTypeBackupImage, "Quorvels", ".qvl");
  } else if (type == 2) {
    path = SavePath(gGameTypeBackupImage, "GameTypes", ".gty");
  } else {
    plat::ShowError("Invalid save type");
    return -1;
  }
  if (path.empty()) return -1;
  return WriteImage(gGameTypeBackupImage, path);
}

void ListGameTypeFiles() { BuildList(gGameTypeFiles, "GameTypes", "*.gty"); }

void ListQuorvelFiles() { BuildList(gQuorvelFiles, "Quorvels", "*.qvl"); }

void ListGameTypeFilesAtStart() {
  gGameTypeImage.startupWord = 10;
  ListGameTypeFiles();
}

void ListQuorvelFilesAtStart() { ListQuorvelFiles(); }

void ScanFolder(const char* folder, const char* pattern, FileList* list) {
  if (!list) return;
  const int capacity = list->entries ? std::clamp(list->count, 0, kFileListCapacity) : 0;
  std::vector<std::string> names;
  if (folder && pattern) {
    for (const plat::FolderEntry& e : plat::ListFolder(plat::ResolvePath(folder))) {
      if (!e.isFolder && MatchesPattern(pattern, e.name.c_str())) names.push_back(e.name);
    }
  }
  if (names.empty()) {
    plat::ShowError("No files found");
    list->count = 0;
    return;
  }
  int found = 0;
  for (const std::string& name : names) {
    if (found >= capacity) {
      plat::ShowError("Maximum file limit reached");
      break;
    }
    FileListEntry& entry = list->entries[found];
    CopyCut(entry.path, std::string(folder) + "/" + name);
    // The name as game text, without its extension.
    std::string shown = plat::Utf8ToCp1252(name);
    StripExtension(shown.data());
    CopyCut(entry.displayName, std::string(shown.c_str()));
    ++found;
  }
  list->count = found;
}

void StripExtension(char* text) {
  if (!text) return;
  const size_t n = std::strlen(text);
  for (size_t i = n; i-- > 1;) {
    if (text[i] == '.') {
      text[i] = '\0';
      return;
    }
  }
}

void SanitizeFileName(char* text) {
  if (!text) return;
  const std::string clean = plat::CleanFileName(text);
  std::memcpy(text, clean.c_str(), clean.size() + 1);
}
