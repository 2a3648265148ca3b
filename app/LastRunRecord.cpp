// The last-run record as the start-up reads it: "Game_Info.zif", opened only
// when it exists and read as far as it goes.
#include <algorithm>
#include <cstring>

#include "app/Startup.h"
#include "platform/Files.h"

uint8_t gGameInfo[kGameInfoSize];

size_t ReadGameInfoAtStart(const char* path) {
  const std::string resolved = plat::ResolvePath(path);
  if (!plat::FileExists(resolved)) return 0;
  const auto bytes = plat::ReadFileBytes(resolved, kGameInfoSize);
  if (!bytes) return 0;
  const size_t n = std::min(bytes->size(), kGameInfoSize);
  if (n > 0) std::memcpy(gGameInfo, bytes->data(), n);  // an empty file has no data to copy
  ApplyGameInfo(n);
  return n;
}

// The record's fields are laid out and applied by the last-run record's own
// code; until it exists, the defaults of the start-up stay.
int ApplyGameInfo(size_t) { return 1; }
