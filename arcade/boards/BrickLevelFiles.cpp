// Reading and writing ".bol" level images. Nothing is made on a read; a
// refused file leaves the image, the grid and the random sequence as they were.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "arcade/boards/BrickLevel.h"
#include "common/AssetScans.h"
#include "platform/Files.h"
#include "tumblix/Arena.h"

// Value-initialised, so until a first successful read it is a level with no objects and empty
// tables.
BrickLevel gArenaBrickLevel{};

namespace {

// Table entry k and times record k describe the same run, so an entry with an unusable time is
// wiped whole and its record marked unfilled.
void CleanTable(LevelScoreEntry* table, BrickTimes* times) {
  for (int k = 0; k < kTopTen; ++k) {
    LevelScoreEntry& e = table[k];
    e.name[sizeof e.name - 1] = '\0';
    if (!std::isfinite(e.time)) {
      std::memset(&e, 0, sizeof e);
      times[k].filled = 0;
    }
    for (auto& row : times[k].fallTime)
      for (float& t : row)
        if (!std::isfinite(t)) t = kNeverFell;
  }
}

}  // namespace

bool ReadBrickLevel(const char* path, BrickLevel* out) {
  if (!path || !out) return false;
  // The limit is one byte above the image size, so an overlong file shows up as a wrong length
  // instead of passing as a cut one.
  const auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), kBrickLevelBytes + 1);
  if (!bytes || bytes->size() != kBrickLevelBytes) return false;
  std::memcpy(out, bytes->data(), kBrickLevelBytes);
  out->fileLabel[sizeof out->fileLabel - 1] = '\0';
  if (out->objectCount < 0) out->objectCount = 0;
  // Bounded by the ten placements, not the twenty object boards, because each stamped object needs
  // a placement.
  if (out->objectCount > kLevelPlacements) out->objectCount = kLevelPlacements;
  CleanTable(out->perfectTable, out->perfectTimes);
  CleanTable(out->ballDownTable, out->ballDownTimes);
  return true;
}

std::string BrickLevelFile(int number, bool tournament) {
  // User levels are numbered from kMaxBuiltinClonkitLevels. A number between the built-in count
  // and that base makes `user` negative and gets a built-in file name.
  const int user = number - kMaxBuiltinClonkitLevels;
  if (number < gBuiltinClonkitLevels || tournament || user < 0 || user >= gUserLevelCount ||
      user >= kMaxUserLevels) {
    char name[32];
    std::snprintf(name, sizeof name, "bo_level%d.bol", number);
    return name;
  }
  return gUserLevelNames[user + 1];
}

int Arena::SaveBrickLevel(const BrickLevel& level, const char* path) {
  if (!path) return 0;
  const std::string resolved = plat::ResolvePath(path);
  if (plat::WriteFileAtomic(resolved, &level, sizeof level)) return 1;
  plat::ReportWriteFailure(resolved);
  return 0;
}
