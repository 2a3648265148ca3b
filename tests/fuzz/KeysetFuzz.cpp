// The keysets restored from the last-run record: any record bytes leave
// every binding one that names an input that exists.
#include <cstring>

#include "app/Statics.h"
#include "options/MenuScreens.h"
#include "options/controls/Keyset.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  gMenuScreens.RestoreKeysets(data, size);
  for (int k : kStoredKeysets) {
    for (const auto& entry : gMenuScreens.keysets[k].entries) {
      for (const Binding& b : entry) {
        if (!IsValidStoredBinding(b)) __builtin_trap();
      }
    }
  }
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes record(2184 + sizeof(Keyset), 0);
  Keyset k{};
  k.style = KeysetStyleArrows;
  k.entries[KeysetSpin][0] = Binding{200, BindingDeviceKeyboard, 0, 0};
  k.entries[KeysetDrop][1] = Binding{-16, BindingDeviceMouse, 0, 0};
  k.entries[KeysetMoveLeft][0] = Binding{-21, BindingDeviceController, 1, 0};
  for (size_t at : kStoredKeysetOffsets) std::memcpy(record.data() + at, &k, sizeof k);
  return {record, fuzz::Bytes(record.begin(), record.begin() + 900), fuzz::Bytes(300, 0xFF)};
}

}  // namespace

PEXMORA_FUZZ_TARGET(keysets, Run, Seeds);
