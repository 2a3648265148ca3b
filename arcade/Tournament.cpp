#include "arcade/Tournament.h"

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
  // file is made empty and an empty one reads as nothing; a file of any other
  // length is not a record: it is said, and the tournaments start empty.
  constexpr size_t kSize = sizeof gTournamentSave;
  std::vector<uint8_t> bytes(kSize + 1);
  plat::RecordState state = plat::RecordState::Missing;
  const size_t n = plat::ReadOrCreateFile(plat::ResolvePath(path), bytes.data(), bytes.size(), &state);
  if (state == plat::RecordState::Read && n == kSize) {
    std::memcpy(&gTournamentSave, bytes.data(), kSize);
  } else if (state == plat::RecordState::Read && n != 0) {
    std::fprintf(stderr, "%s is %s than a tournament record (%zu bytes): the tournaments start empty.\n", path,
                 n < kSize ? "shorter" : "longer", kSize);
    gTournamentSave = TournamentSave{};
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
