// "MusicRunning.txt", read at start-up to learn whether the companion plays.
#include "jukebox/jukebox.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("MusicRunning.txt", data, size);
  IsCompanionRunning();
}

std::vector<fuzz::Bytes> Seeds() {
  return {fuzz::Bytes{'y', 'e', 's'}, fuzz::Bytes{'y', 'e', 's', '\r', '\n', 'n', 'o'},
          fuzz::Bytes{'n', 'o'}};
}

}  // namespace

PEXMORA_FUZZ_TARGET(companion_flag, Run, Seeds);
