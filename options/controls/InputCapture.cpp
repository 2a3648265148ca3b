// One capture attempt per frame for the armed binding cell: the next key,
// controller button, stick or trigger, or mouse button pressed.
#include "options/controls/InputCapture.h"

#include <cstdio>
#include <cstdlib>

#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "platform/Controller.h"
#include "tumblix/Arena.h"

uint32_t gCaptureMouseArmed = 0;
uint32_t gPadClickHeld = 0;

namespace {

constexpr int kFirstScanCode = 1, kLastScanCode = 220, kDikEscape = 1;
constexpr int kAxisLeftX = 0, kAxisLeftY = 1, kAxisRightX = 2, kAxisRightY = 3;
constexpr int kAxisLeftTrigger = 4, kAxisRightTrigger = 5;
constexpr int kLastButton = 20;

bool AcceptsControllers(int32_t mode) {
  return mode == CaptureKeysAndControllers || mode == CaptureKeysAndControllers2 ||
         mode == CaptureEverything;
}
bool AcceptsMouse(int32_t mode) { return mode == CaptureKeysAndMouse || mode == CaptureEverything; }

// The controller code of the first input held on one controller, in the
// capture's order: buttons, then the left stick (vertical first), the right
// stick (vertical first) and the triggers. False when nothing is held.
bool FirstPadInput(plat::Controller* pad, int slot, int32_t* code) {
  for (int button = 0; button <= kLastButton; ++button) {
    if (!plat::ControllerButton(pad, button)) continue;
    *code = button >= kPadFirstFurtherButton ? button + kPadFurtherButtonOffset : button;
    return true;
  }
  const int lx = plat::ControllerAxis(pad, kAxisLeftX);
  const int ly = plat::ControllerAxis(pad, kAxisLeftY);
  if (std::abs(lx) > kCaptureAxisThreshold || std::abs(ly) > kCaptureAxisThreshold) {
    std::printf("Controller %d Left Stick moved! X: %d, Y: %d\n", slot, lx, ly);
  }
  const int rx = plat::ControllerAxis(pad, kAxisRightX);
  const int ry = plat::ControllerAxis(pad, kAxisRightY);
  const int t = kCaptureAxisThreshold;
  if (ly > t) *code = PadLeftStickDown;
  else if (ly < -t) *code = PadLeftStickUp;
  else if (lx > t) *code = PadLeftStickRight;
  else if (lx < -t) *code = PadLeftStickLeft;
  else if (ry > t) *code = PadRightStickDown;
  else if (ry < -t) *code = PadRightStickUp;
  else if (rx > t) *code = PadRightStickRight;
  else if (rx < -t) *code = PadRightStickLeft;
  else if (plat::ControllerAxis(pad, kAxisLeftTrigger) > t) *code = PadLeftTrigger;
  else if (plat::ControllerAxis(pad, kAxisRightTrigger) > t) *code = PadRightTrigger;
  else return false;
  return true;
}

// The keyset entry an armed page row edits (rows 1..7), else -1.
int KeysetEntryOfRow(int32_t row) {
  static constexpr int kEntries[8] = {-1, KeysetMoveLeft, KeysetMoveRight, KeysetSpin, KeysetDrop,
                                      KeysetSwap, KeysetMorph, KeysetInstantDrop};
  return row >= 1 && row <= 7 ? kEntries[row] : -1;
}

}  // namespace

int32_t MenuScreens::CaptureInput(Binding* binding, int32_t row) {
  if (!binding) return 0;
  plat::UpdateControllers();
  if (!gMouseButtons[0]) gCaptureMouseArmed = 1;
  if (gPadClickHeld == 1) return 0;

  // Keys count in every mode.
  for (int code = kFirstScanCode; code <= kLastScanCode; ++code) {
    if (!gKeyState[code]) continue;
    binding->code = code == kDikEscape ? 0 : code;  // Esc clears the binding
    binding->device = BindingDeviceKeyboard;
    gCaptureMouseArmed = 0;
    return 1;
  }

  if (AcceptsControllers(captureMode)) {
    for (int slot = 0; slot < 4; ++slot) {
      plat::Controller* pad = gPadControllers[slot];
      if (!pad) continue;
      int32_t code = 0;
      if (!FirstPadInput(pad, slot, &code)) continue;
      binding->code = code;
      binding->device = BindingDeviceController;
      binding->slot = slot;
      return 1;
    }
  }

  if (AcceptsMouse(captureMode) && gCaptureMouseArmed) {
    for (int button = 0; button <= 2; ++button) {
      if (!gMouseButtons[button]) continue;
      const Binding before = *binding;
      binding->code = button;
      binding->device = BindingDeviceMouse;
      if (row == -1) return 1;
      if (ResolveMouseBinding(binding, row)) return 1;
      // Refused: the cell keeps its binding and stays armed.
      *binding = before;
      return 0;
    }
  }
  return 0;
}

int32_t MenuScreens::ResolveMouseBinding(Binding* binding, int32_t row) {
  if (!binding) return 0;
  const int shown = controlsPlayer >= 0 && controlsPlayer <= 3 ? controlsPlayer : 0;
  int humans = arena && arena->settings ? arena->settings->humanSeats : 1;
  if (humans > 4) humans = 4;
  // The armed cell's column; without one every alternate is compared.
  const int firstColumn = captureColumn >= 0 && captureColumn < kKeysetAlternates ? captureColumn : 0;
  const int lastColumn =
      captureColumn >= 0 && captureColumn < kKeysetAlternates ? captureColumn : kKeysetAlternates - 1;
  auto same = [&](const Binding& b) { return b.device == binding->device && b.code == binding->code; };

  // Another active player already moves with this input: refuse.
  for (int p = 0; p < humans; ++p) {
    if (p == shown) continue;
    for (int e = 0; e < kPolledRows; ++e) {
      for (int a = firstColumn; a <= lastColumn; ++a) {
        if (same(keysets[p].entries[e][a])) return 0;
      }
    }
  }
  // The shown player's other actions give the input up.
  const int armed = KeysetEntryOfRow(row);
  for (int e = 0; e < kPolledRows; ++e) {
    for (int a = firstColumn; a <= lastColumn; ++a) {
      Binding& b = keysets[shown].entries[e][a];
      if (&b == binding || (e == armed && a == captureColumn)) continue;
      if (same(b)) b = Binding{};
    }
  }
  return 1;
}
