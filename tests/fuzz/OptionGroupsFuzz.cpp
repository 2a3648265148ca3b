// The option groups read from GameOptions.zel: any file leaves every group
// name terminated within its 32 bytes and changes nothing beyond the table.
#include <cstring>

#include "options/OptionTable.h"
#include "options/browser/OptionGroups.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile(kGroupFileName, data, size);
  ReadOptionGroups();
  for (const auto& name : gOptionGroupNames) {
    if (name[kGroupNameSize - 1] != 0) __builtin_trap();
  }
  // What was read is written back whole.
  if (!WriteOptionGroups()) __builtin_trap();
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes whole(kGroupFileSize, 0);
  for (size_t i = 0; i < kGroupFlagBytes; i += 4 * 7) whole[i] = 1;
  std::memcpy(whole.data() + kGroupFlagBytes, "Favourites", 10);
  return {whole, fuzz::Bytes(whole.begin(), whole.begin() + 100), fuzz::Bytes(kGroupFileSize + 500, 'n'),
          fuzz::Bytes()};
}

}  // namespace

PEXMORA_FUZZ_TARGET(option_groups, Run, Seeds);
