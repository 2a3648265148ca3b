// Lays the starter game type and Quorvel into a run folder:
// "GameTypes/Pexmora Classic.gty" and "Quorvels/Pexmora Starter.qvl", each an
// image whose lists all hold one record: the rules the game starts with.
// A fresh install so finds a file of each kind, and loading one plays the
// start-up rules. Written through the game's own save, so the files are
// coded exactly as the game writes them; the same rules give the same bytes.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Startup.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ScoreRules.h"

namespace {

void CopyText(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// Every list of the image gets the record as its one entry.
void FillLists(GameTypeImage& image, const GameTypeRecord& record) {
  image.commonList.records[0] = record;
  image.commonCount = 1;
  for (int bank = 0; bank < kChallengeBanks; ++bank) {
    image.ultimateLists[bank].records[0] = record;
    image.timeLists[bank].records[0] = record;
    image.linesLists[bank].records[0] = record;
    image.ultimateCounts[bank] = image.timeCounts[bank] = image.linesCounts[bank] = 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startertypes <run folder>\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }

  // The start-up rules: the constructed arena and seats with the game-type
  // and score defaults written over them, as the start-up writes them.
  auto arena = std::make_unique<Arena>();
  SetGameTypeDefaults(*arena->settings);
  SetScoreRuleDefaults(gScoreTable);
  auto seats = std::make_unique<PlayerSeat[]>(4);
  auto world = std::make_unique<GameWorld>();
  world->arena = arena.get();
  for (int k = 0; k < 4; ++k) world->seats[k] = &seats[k];
  auto record = std::make_unique<GameTypeRecord>();
  std::memset(record.get(), 0, sizeof *record);
  world->PackGameType(record.get());
  CopyText(record->name, sizeof record->name, "Start-up rules");

  GameTypeImage& image = gGameTypeBackupImage;
  std::memset(&image, 0, sizeof image);
  FillLists(image, *record);
  image.lineInterval = 10;
  image.shapeInterval = 10;

  CopyText(image.name, sizeof image.name, "Pexmora Classic");
  CopyText(image.description, sizeof image.description, "The rules the game starts with, as a game type.");
  image.saveKind = SaveKindGameType;
  if (SaveBackupImageFile(2) != 0) return 1;

  CopyText(image.name, sizeof image.name, "Pexmora Starter");
  CopyText(image.description, sizeof image.description, "One round of the start-up rules in every game mode.");
  image.saveKind = SaveKindQuorvel;
  if (SaveBackupImageFile(1) != 0) return 1;

  delete arena->settings;
  arena->settings = nullptr;
  return 0;
}
