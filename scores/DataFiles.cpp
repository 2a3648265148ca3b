// The score files: raw images of the banks and of the statistics files,
// read as far as they go and written whole through a temporary name.
#include "common/DataFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Files.h"

namespace {

// A longer file than its records keeps its tail when it is written; a tail
// beyond this is not kept (no score file the game writes comes near it).
constexpr size_t kLongestKeptFile = size_t{64} << 20;

int LoadTable(const char* path, HighScoreEntry* buffer, int count) {
  if (!path || !buffer) return 0;
  const auto bytes =
      plat::ReadFileBytes(plat::ResolvePath(path), sizeof(HighScoreEntry) * static_cast<size_t>(count));
  if (!bytes) return 0;
  if (!bytes->empty()) std::memcpy(buffer, bytes->data(), bytes->size());
  for (int i = 0; i < count; ++i) buffer[i].name[sizeof buffer[i].name - 1] = '\0';
  return static_cast<int>(bytes->size() / sizeof(HighScoreEntry));
}

// The records over the leading bytes of the file as it stands, the rest of
// a longer file after them, written whole; a failure is said.
bool SaveImage(const char* path, const void* records, size_t size) {
  if (!path || !records) return false;
  const std::string resolved = plat::ResolvePath(path);
  std::vector<uint8_t> image(static_cast<const uint8_t*>(records),
                             static_cast<const uint8_t*>(records) + size);
  if (const auto old = plat::ReadFileBytes(resolved, kLongestKeptFile); old && old->size() > size) {
    image.insert(image.end(), old->begin() + static_cast<long>(size), old->end());
  }
  if (plat::WriteFileAtomic(resolved, image.data(), image.size())) return true;
  plat::ReportWriteFailure(resolved);
  return false;
}

}  // namespace

int DataFiles::LoadHighScores(const char* path, HighScoreEntry* buffer) {
  return LoadTable(path, buffer, kHighScoreEntries);
}

int DataFiles::LoadMiniHighScores(const char* path, HighScoreEntry* buffer) {
  return LoadTable(path, buffer, kMiniHighScoreEntries);
}

int DataFiles::LoadRacingHighScores(HighScoreEntry* buffer) {
  return LoadTable("hs/HighScoreTr.zel", buffer, kRacingHighScoreEntries);
}

bool DataFiles::SaveHighScores(const HighScoreEntry* buffer, uint32_t official) {
  return SaveImage(official == 1 ? "hs/HighScore.zel" : "hs/HighScoreNo.zel", buffer,
                   sizeof(HighScoreEntry) * kHighScoreEntries);
}

bool DataFiles::SaveMiniHighScores(const HighScoreEntry* buffer) {
  return SaveImage("hs/MiniHighScore.zel", buffer, sizeof(HighScoreEntry) * kMiniHighScoreEntries);
}

bool DataFiles::SaveRacingHighScores(const HighScoreEntry* buffer) {
  return SaveImage("hs/HighScoreTr.zel", buffer, sizeof(HighScoreEntry) * kRacingHighScoreEntries);
}

int DataFiles::LoadStats(const char* path, PlayerStatsRecord* buffer, int count) {
  if (!path || !buffer || count <= 0) return 0;
  const size_t size = sizeof(PlayerStatsRecord) * static_cast<size_t>(count);
  const auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), size);
  if (!bytes) return 0;
  if (!bytes->empty()) std::memcpy(static_cast<void*>(buffer), bytes->data(), bytes->size());
  return static_cast<int>(bytes->size() / sizeof(PlayerStatsRecord));
}

bool DataFiles::SaveStats(const char* path, const PlayerStatsRecord* buffer, int count) {
  if (count <= 0) return false;
  return SaveImage(path, buffer, sizeof(PlayerStatsRecord) * static_cast<size_t>(count));
}

bool DataFiles::MakeScoreFolder() {
  const std::string folder = plat::ResolvePath("hs");
  if (plat::CreateFolders(folder)) return true;
  std::fprintf(stderr, "The score folder %s could not be made: no score will be kept.\n", folder.c_str());
  return false;
}
