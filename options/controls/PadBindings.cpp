// The pad-binding blocks' defaults, the hotkey entries and the check of a
// binding read back from the last-run record.
#include "options/controls/PadBindings.h"

#include "engine/GameControllers.h"
#include "options/controls/Keyset.h"

namespace {

// Entries 0..6: pointer up, down, left, right, left click, right click and
// the right shoulder.
constexpr int32_t kDefaultCodes[kPadDefaultEntries] = {
    PadRightStickUp, PadRightStickDown, PadRightStickLeft, PadRightStickRight,
    PadRightTrigger, PadLeftTrigger,    10};

constexpr int kHotkeyEntries[kPadHotkeyCount] = {11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};

}  // namespace

int PadEntryOfHotkeyId(int id) {
  if (id < 19 || id > 44) return -1;
  return PadBindingEntryOfRow(id);
}

int PadHotkeyEntry(int index) {
  return index >= 0 && index < kPadHotkeyCount ? kHotkeyEntries[index] : -1;
}

void SetDefaultPadBindings() {
  for (int p = 0; p < 4; ++p) {
    for (int e = 0; e < kPadDefaultEntries; ++e) {
      gPadBindingBlocks[p][e] = Binding{kDefaultCodes[e], BindingDeviceController, p, 0};
    }
  }
}

bool IsValidPadBinding(const Binding& b) {
  return b.slot >= 0 && b.slot <= 3 && IsValidStoredBinding(b);
}
