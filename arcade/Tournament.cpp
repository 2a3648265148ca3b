#include "arcade/Tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Files.h"

TournamentSave gTournamentSave{};
uint32_t gTournamentOn = 0;
int32_t gTournamentSlot = 0;

void LoadTournamentSave(const char* path) {
  // One byte more than a record, so that a long file shows itself. A missing
  // file is made empty and an empty one reads as nothing. A short record is
  // read as far as it goes (the rest stays as it was), a long one by its
  // first 2,724 bytes; either is said once.
  constexpr size_t kSize = sizeof gTournamentSave;
  std::vector<uint8_t> bytes(kSize + 1);
  plat::RecordState state = plat::RecordState::Missing;
  const size_t n = plat::ReadOrCreateFile(plat::ResolvePath(path), bytes.data(), bytes.size(), &state);
  if (state == plat::RecordState::Read && n != 0) {
    std::memcpy(&gTournamentSave, bytes.data(), std::min(n, kSize));
    if (n < kSize)
      std::fprintf(stderr, "%s is shorter than a tournament record (%zu bytes): it is read as far as it goes.\n", path,
                   kSize);
    else if (n > kSize)
      std::fprintf(stderr, "%s is longer than a tournament record (%zu bytes): its first %zu bytes are read.\n", path,
                   kSize, kSize);
  }
  for (TournamentSlot& slot : gTournamentSave.slots) {
    slot.name[sizeof slot.name - 1] = '\0';
    // A split that is not a number reads as a level not done yet.
    for (int level = 0; level < 80; ++level) {
      if (std::isfinite(slot.splits[level])) continue;
      slot.splits[level] = 0.0f;
      slot.levelDone[level] = 0;
    }
    if (!std::isfinite(slot.totalTime)) slot.totalTime = 0.0f;
  }
}
