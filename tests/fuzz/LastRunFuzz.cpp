// The last-run record "Game_Info.zif": a file of any other length than one
// record is refused, and a whole record of any bytes is applied with every
// field the game indexes or divides by checked first.
#include <cmath>
#include <cstring>

#include "app/GameInfoRecord.h"
#include "app/Statics.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"

namespace {

bool Volume(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("Game_Info.zif", data, size);
  const size_t applied = ReadGameInfoAtStart("Game_Info.zif");
  if (applied != 0 && applied != kGameInfoSize) __builtin_trap();
  if (applied != (size == kGameInfoSize ? kGameInfoSize : 0)) __builtin_trap();
  // What the game indexes with, divides by or reads as text is in range.
  if (gArena.settings->arenaFilter < 0 || gArena.settings->arenaFilter > 46) __builtin_trap();
  if (gArena.frameBlendMode < 0 || gArena.frameBlendMode > 25) __builtin_trap();
  for (int k = 0; k < 8; ++k) {
    if (!Volume(gSavedEffectVolume[k]) || !Volume(gArena.effectVolume[k])) __builtin_trap();
  }
  if (!Volume(gMasterVolume) || !Volume(gMusicVolume)) __builtin_trap();
  for (const FilterDefinition& d : gScreenFilterCatalogue) {
    if (d.paramCount < 0 || d.paramCount > 15 || !std::memchr(d.name, 0, sizeof d.name)) __builtin_trap();
  }
  for (const Keyset& k : gMenuScreens.keysets) {
    for (const auto& entry : k.entries) {
      for (const Binding& b : entry) {
        if (!IsValidStoredBinding(b)) __builtin_trap();
      }
    }
  }
  if (gArena.spawnSpread()[0] <= 0 || gArena.spawnSpread()[2] <= 0) __builtin_trap();
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes pattern(4096, 0);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7);
  // A whole record of patterned bytes: every field out of its range somewhere.
  fuzz::Bytes whole(kGameInfoSize, 0);
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<uint8_t>((i * 131) ^ (i >> 3));
  return {pattern, fuzz::Bytes(3, 1), whole};
}

}  // namespace

PEXMORA_FUZZ_TARGET(last_run, Run, Seeds);
