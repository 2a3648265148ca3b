#include "common/DataFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/Files.h"

namespace {

int LoadTable(const char* path, HighScoreEntry* buffer, int count) {
  if (!path || !buffer) return 0;
  const auto bytes =
      plat::ReadFileBytes(plat::ResolvePath(path), sizeof(HighScoreEntry) * static_cast<size_t>(count));
  if (!bytes) return 0;
  if (!bytes->empty()) std::memcpy(buffer, bytes->data(), bytes->size());
  for (int i = 0; i < count; ++i) buffer[i].name[sizeof buffer[i].name - 1] = '\0';
  return static_cast<int>(bytes->size() / sizeof(HighScoreEntry));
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
