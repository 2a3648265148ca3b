// The last-run record "Game_Info.zif", read at start-up as far as it goes.
#include "app/Startup.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("Game_Info.zif", data, size);
  if (ReadGameInfoAtStart("Game_Info.zif") > kGameInfoSize) __builtin_trap();
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes record(4096, 0);
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7);
  return {record, fuzz::Bytes(3, 1)};
}

}  // namespace

PEXMORA_FUZZ_TARGET(last_run, Run, Seeds);
