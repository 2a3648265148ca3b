// Game-type files: the input is a file as a user might share it, laid into
// "GameTypes" and loaded as the options panel loads it, with the workshop's
// copy kept. Whatever the file holds, loading ends with every list count in
// 0..50, the image's texts ended, and the record that was applied brought
// into the ranges its readers take.
#include <cstring>
#include <memory>

#include "app/Statics.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tumblix/GameTypeImage.h"

namespace {

// The game object wired to the arena, its four shapes and seats, once.
void WireWorld() {
  static Player shapes[4];
  static PlayerSeat seats[4];
  if (gGameWorld.arena) return;
  gGameWorld.arena = &gArena;
  for (int i = 0; i < 4; ++i) {
    shapes[i].arena = &gArena;
    shapes[i].shapeIndex = i;
    shapes[i].seat = &seats[i];
    seats[i].index = i;
    seats[i].shapeIndex = i;
    for (int j = 0; j < 4; ++j) shapes[i].partners[j] = &shapes[j];
    gGameWorld.players[i] = &shapes[i];
    gGameWorld.seats[i] = &seats[i];
  }
}

bool Ended(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  WireWorld();
  fuzz::WriteFile("GameTypes/shared.gty", data, size);
  gArena.gameMode = GameModeArcade;
  LoadGameTypeFile("GameTypes/shared.gty", 1);
  const GameTypeImage& image = gGameTypeImage;
  auto countOk = [](int32_t c) { return c >= 0 && c <= kQuorvelListRecords; };
  bool ok = countOk(image.commonCount) && Ended(image.name, sizeof image.name) &&
            Ended(image.description, sizeof image.description);
  for (int b = 0; b < kChallengeBanks; ++b) {
    ok = ok && countOk(image.ultimateCounts[b]) && countOk(image.timeCounts[b]) && countOk(image.linesCounts[b]);
  }
  const GameTypeSettings& s = *gArena.settings;
  ok = ok && s.lineupSize >= 1 && s.lineupSize <= 100 && s.shapeCount >= 1 && s.shapeCount <= 4;
  for (int g : gArena.ghostMode) ok = ok && g >= 0 && g <= 5;
  if (!ok) __builtin_trap();
}

// An image coded as the game codes it.
fuzz::Bytes Coded(const GameTypeImage& image) {
  return RleEncode(reinterpret_cast<const uint8_t*>(&image), kGameTypeImageSize);
}

std::vector<fuzz::Bytes> Seeds() {
  std::vector<fuzz::Bytes> seeds;
  auto image = std::make_unique<GameTypeImage>();
  GameTypeRecord& r = image->commonList.records[0];
  r.lineupSize = 7;
  r.bagCopies = 2;
  r.shapeCount = 2;
  r.humanSeats = 1;
  r.computerSeats = 1;
  image->commonCount = 1;
  std::strcpy(image->name, "shared");
  seeds.push_back(Coded(*image));
  // Values no reader takes, and texts that run to the end of their fields.
  r.lineupSize = 1000;
  r.bagCopies = 1000;
  r.shapeCount = 9;
  r.ghostModes[0] = 99;
  for (int32_t& slot : r.lineupSlots) slot = 5000;
  image->commonCount = 500;
  std::memset(image->name, 'n', sizeof image->name);
  std::memset(image->description, 'd', sizeof image->description);
  seeds.push_back(Coded(*image));
  // Codings that stop short of an image or go past it.
  seeds.push_back({255, 0, 255, 0, 1});
  seeds.push_back(fuzz::Bytes(4096, 255));
  return seeds;
}

}  // namespace

PEXMORA_FUZZ_TARGET(game_type_file, Run, Seeds);
