// The keysets: their defaults, the copies between keysets and player seats,
// and the keysets kept in the last-run record.
#include "options/controls/Keyset.h"

#include <cstring>

#include "engine/GameControllers.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"

namespace {

// Indexed by keyset entry, giving the row of PlayerSeat::bindings. No row repeats, so copying to a
// seat and back through this table returns each binding to its own entry.
constexpr int kEntrySeatAction[kKeysetEntries] = {SeatSpin, SeatDrop, SeatMoveLeft, SeatMoveRight,
                                                  SeatSwap, SeatMorph, SeatInstantDrop, 7, 8};

constexpr int32_t kDikSpace = 57, kDikLeftShift = 42, kDikW = 17, kDikS = 31,
                  kDikA = 30, kDikD = 32, kDikUp = 200, kDikDown = 208, kDikLeft = 203,
                  kDikRight = 205, kDikPadEnter = 156;

// The accepted codes form several separate ranges, so a new pad code must be added here too, or
// SanitizeKeyset clears its binding on the next restore.
bool IsValidPadCode(int32_t code) {
  if (code >= 0 && code <= 14) return true;  // the buttons with a number of their own
  if (code >= PadDpadUp && code <= PadRightTrigger) return true;  // d-pad, sticks, shoulders, triggers
  if (code == PadLeftStickRight || code == PadLeftStickDown) return true;
  if (code == PadLeftStickLeft || code == PadLeftStickUp || code == PadRightStickLeft ||
      code == PadRightStickUp) {
    return true;
  }
  // Further buttons are stored with the offset already added, so both bounds are shifted by it.
  return code >= kPadFirstFurtherButton + kPadFurtherButtonOffset &&
         code <= kPadLastFurtherButton + kPadFurtherButtonOffset;
}

Binding Key(int32_t code) { return Binding{code, BindingDeviceKeyboard, 0, 0}; }
Binding Pad(int32_t code) { return Binding{code, BindingDeviceController, 0, 0}; }
Binding Mouse(int32_t code) { return Binding{code, BindingDeviceMouse, 0, 0}; }

// Writes alternate 0 of entries 0 to 4 only. Morph, Instant Drop, the reserved entries and
// alternates 1 and 2 keep their bindings when defaults are set again.
void SetFirstAlternates(Keyset& k, uint32_t style, const Binding (&b)[5]) {
  k.style = style;
  for (int e = 0; e < 5; ++e) {
    // Only code, device and slot: the flag word keeps what it held.
    k.entries[e][0].code = b[e].code;
    k.entries[e][0].device = b[e].device;
    k.entries[e][0].slot = b[e].slot;
  }
}

}  // namespace

int KeysetEntryToSeatAction(int entry) {
  return entry >= 0 && entry < kKeysetEntries ? kEntrySeatAction[entry] : -1;
}

// The slot is checked for controllers only, as the other devices are not told apart by slot here;
// IsValidPadBinding adds that check for its own blocks.
bool IsValidStoredBinding(const Binding& b) {
  switch (b.device) {
    case 0: return b.code == 0;  // never set
    case BindingDeviceKeyboard: return b.code >= 0 && b.code <= 255;
    case BindingDeviceMouse:
      return (b.code >= 0 && b.code <= 2) || b.code == kMouseRight || b.code == kMouseLeft ||
             b.code == kMouseDown || b.code == kMouseUp;
    case BindingDeviceController: return b.slot >= 0 && b.slot <= 3 && IsValidPadCode(b.code);
    default: return false;
  }
}

int SanitizeKeyset(Keyset* keyset) {
  if (!keyset) return 0;
  int cleared = 0;
  // The style is unsigned, so a negative value in the record reads as a huge one and also falls
  // back to arrows.
  if (keyset->style > KeysetStyleLetters) keyset->style = KeysetStyleArrows;
  for (auto& entry : keyset->entries) {
    for (Binding& b : entry) {
      if (!IsValidStoredBinding(b)) {
        b = Binding{};
        ++cleared;
      }
    }
  }
  return cleared;
}

// Keysets 4 to 10 are not touched. Controller defaults name slot 0.
void MenuScreens::SetDefaultKeys() {
  SetFirstAlternates(keysets[0], KeysetStyleArrows,
                     {Key(kDikUp), Key(kDikDown), Key(kDikLeft), Key(kDikRight), Key(kDikSpace)});
  SetFirstAlternates(keysets[1], KeysetStyleController,
                     {Pad(PadLeftStickUp), Pad(PadLeftStickDown), Pad(PadLeftStickLeft),
                      Pad(PadLeftStickRight), Pad(1)});
  // The device belongs to each binding, not to the keyset, so a mouse keyset can swap with a
  // keyboard key.
  SetFirstAlternates(keysets[2], KeysetStyleMouse,
                     {Mouse(1), Mouse(0), Mouse(kMouseLeft), Mouse(kMouseRight), Key(kDikPadEnter)});
  SetFirstAlternates(keysets[3], KeysetStyleLetters,
                     {Key(kDikW), Key(kDikS), Key(kDikA), Key(kDikD), Key(kDikLeftShift)});
  SetFirstAlternates(keysets[kRaceKeysetPlayer0], KeysetStyleArrows,
                     {Key(kDikUp), Key(kDikDown), Key(kDikLeft), Key(kDikRight), Key(kDikSpace)});
  SetFirstAlternates(keysets[kRaceKeysetPlayer1], KeysetStyleLetters,
                     {Key(kDikW), Key(kDikS), Key(kDikA), Key(kDikD), Key(kDikLeftShift)});
}

// Zero copies keyset to seat, any other value seat to keyset. The flag word stays behind on both
// sides, and entry 7 is included, unlike in ApplyKeysets. The result is 0 even when nothing was
// copied.
int32_t MenuScreens::CopyKeysetBindings(Keyset* keyset, int32_t player, int32_t toKeyset) {
  if (!keyset || player < 0 || player > 3 || !playerControls[player]) return 0;
  PlayerSeat& seat = *playerControls[player];
  for (int e = 0; e < kKeysetEntries; ++e) {
    const int s = kEntrySeatAction[e];
    for (int a = 0; a < kKeysetAlternates; ++a) {
      Binding& k = keyset->entries[e][a];
      Binding& b = seat.bindings[s][a];
      if (toKeyset == 0) {
        b.code = k.code;
        b.device = k.device;
        b.slot = k.slot;
      } else {
        k.code = b.code;
        k.device = b.device;
        k.slot = b.slot;
      }
    }
  }
  return 0;
}

// Pushes keysets 0 to 3 into the live seats, whole bindings with their flag words. Without human
// seats the loop does not run.
void MenuScreens::ApplyKeysets() {
  if (!arena || !arena->settings) return;
  int n = arena->settings->humanSeats;
  if (n > 4) n = 4;
  for (int i = n - 1; i >= 0; --i) {
    PlayerSeat* seats[2] = {playerControls[i], inlineSeats ? &inlineSeats[i] : nullptr};
    // The seat rumbles the controller its controller bindings name most
    // often; keys, the mouse and unset bindings name no controller.
    int counts[4] = {};
    for (int e = 0; e < kKeysetEntries; ++e) {
      if (e == 7) continue;  // reserved: never applied
      const int s = kEntrySeatAction[e];
      for (int a = 0; a < kKeysetAlternates; ++a) {
        const Binding& k = keysets[i].entries[e][a];
        for (PlayerSeat* seat : seats) {
          if (seat) seat->bindings[s][a] = k;
        }
        // The slot indexes counts, so the range test must come first.
        if (k.device == BindingDeviceController && k.slot >= 0 && k.slot <= 3) ++counts[k.slot];
      }
    }
    // The strict comparison lets the lowest slot win a tie: counts 0, 2, 2, 0 give slot 1. With no
    // controller bindings the seat gets slot 0.
    int best = 0;
    for (int slot = 1; slot < 4; ++slot) {
      if (counts[slot] > counts[best]) best = slot;
    }
    for (PlayerSeat* seat : seats) {
      if (seat) seat->controllerSlot = best;
    }
  }
}

void MenuScreens::RestoreKeysets(const uint8_t* record, size_t size) {
  if (!record) return;
  for (int i = 0; i < kStoredKeysetCount; ++i) {
    const size_t at = kStoredKeysetOffsets[i];
    // Testing the offset first keeps the unsigned subtraction from wrapping. With 2000 bytes,
    // offset 1312 leaves 688 and is read, while 1748 leaves 252, under the 436 needed, and is
    // skipped.
    if (at > size || size - at < sizeof(Keyset)) continue;  // a short record keeps what is there
    // Checked in a local copy, so the live keyset is replaced only by sanitized bindings.
    Keyset k;
    std::memcpy(&k, record + at, sizeof k);
    SanitizeKeyset(&k);
    keysets[kStoredKeysets[i]] = k;
  }
}

// Writes the keysets, not the seats: bindings changed on a seat must first come back through
// CopyKeysetBindings. Record bytes outside the six ranges are left alone.
void MenuScreens::StoreKeysets(uint8_t* record, size_t size) const {
  if (!record) return;
  for (int i = 0; i < kStoredKeysetCount; ++i) {
    const size_t at = kStoredKeysetOffsets[i];
    if (at > size || size - at < sizeof(Keyset)) continue;
    std::memcpy(record + at, &keysets[kStoredKeysets[i]], sizeof(Keyset));
  }
}
