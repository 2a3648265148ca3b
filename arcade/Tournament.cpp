#include "arcade/Tournament.h"

#include "platform/Files.h"

TournamentSave gTournamentSave{};
uint32_t gTournamentOn = 0;
int32_t gTournamentSlot = 0;

void LoadTournamentSave(const char* path) {
  plat::ReadOrCreateFile(plat::ResolvePath(path), &gTournamentSave, sizeof gTournamentSave);
  for (TournamentSlot& slot : gTournamentSave.slots) slot.name[sizeof slot.name - 1] = '\0';
}
