#include "arcade/Tournament.h"

#include "platform/Files.h"

TournamentSave gTournamentSave{};

void LoadTournamentSave(const char* path) {
  plat::ReadOrCreateFile(plat::ResolvePath(path), &gTournamentSave, sizeof gTournamentSave);
  for (TournamentSlot& slot : gTournamentSave.slots) slot.name[sizeof slot.name - 1] = '\0';
}
