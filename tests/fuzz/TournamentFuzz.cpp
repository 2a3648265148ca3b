// The Clonkit tournament record as the start-up reads it: every slot name
// ends inside its field, whatever the file held.
#include <cstring>

#include "arcade/Tournament.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("CKTournSave.ckt", data, size);
  LoadTournamentSave("CKTournSave.ckt");
  for (const TournamentSlot& slot : gTournamentSave.slots) {
    if (strnlen(slot.name, sizeof slot.name) == sizeof slot.name) __builtin_trap();
  }
}

std::vector<fuzz::Bytes> Seeds() {
  TournamentSave save{};
  save.slots[1].inUse = 1;
  std::strcpy(save.slots[1].name, "ann");
  save.slots[1].levelDone[4] = 1;
  save.slots[1].totalTime = 93.5f;
  save.slots[1].ballsLost = 3;
  const auto* p = reinterpret_cast<const uint8_t*>(&save);
  return {fuzz::Bytes(p, p + sizeof save), fuzz::Bytes(p, p + 700)};
}

}  // namespace

PEXMORA_FUZZ_TARGET(tournament, Run, Seeds);
