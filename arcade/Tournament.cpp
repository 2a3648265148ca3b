#include "arcade/Tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Files.h"

TournamentSave gTournamentSave{};
uint32_t gTournamentOn = 0;
int32_t gTournamentSlot = 0;

void LoadTournamentSave(const char* path) {
  // One byte more than a record, so that a long file shows itself. A missing
  // file is made empty, and an empty one holds no slot. A short record gives the slots it holds whole; a
  // slot whose bytes are not all in the file reads as free (never half a
  // slot: a name cut off, a total without its levels), and so does every
  // slot after it. A long record is read by its first 2,724 bytes. A cut or
  // long record is said once; the next save writes the whole record, and
  // keeps the file as it was aside first (what was not read would be lost).
  constexpr size_t kSize = sizeof gTournamentSave;
  std::vector<uint8_t> bytes(kSize + 1);
  plat::RecordState state = plat::RecordState::Missing;
  const std::string resolved = plat::ResolvePath(path);
  const size_t n = plat::ReadOrCreateFile(resolved, bytes.data(), bytes.size(), &state);
  if (state == plat::RecordState::Read) {
    std::memcpy(&gTournamentSave, bytes.data(), std::min(n, kSize));
    for (size_t s = 0; s < std::size(gTournamentSave.slots); ++s) {
      if (n < sizeof(TournamentSlot) * (s + 1)) gTournamentSave.slots[s] = TournamentSlot{};
    }
    if (n > 0 && n < kSize)
      std::fprintf(stderr,
                   "%s is shorter than a tournament record (%zu bytes): the slots it holds whole are read, "
                   "the others are free; %s.\n",
                   path, kSize, plat::KeepAsideBeforeWriting(resolved).c_str());
    else if (n > kSize)
      std::fprintf(stderr, "%s is longer than a tournament record (%zu bytes): its first %zu bytes are read; %s.\n",
                   path, kSize, kSize, plat::KeepAsideBeforeWriting(resolved).c_str());
    else
      plat::ForgetKeepAside(resolved);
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
