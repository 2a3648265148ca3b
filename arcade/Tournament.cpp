#include "arcade/Tournament.h"

#include <cmath>

#include "platform/Files.h"

TournamentSave gTournamentSave{};
uint32_t gTournamentOn = 0;
int32_t gTournamentSlot = 0;

void LoadTournamentSave(const char* path) {
  plat::ReadOrCreateFile(plat::ResolvePath(path), &gTournamentSave, sizeof gTournamentSave);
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
