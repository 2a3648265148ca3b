/*
 * Turns a seat's key, mouse and controller bindings into action flags once per poll, and sends
 * rumble to its pad. PollActions clears the old flags, refreshes the rumble gate, merges the
 * alternates of each action, then applies the edge and arming rules. Bindings from a file should
 * pass through SanitizeBindings first, though the readers check their array indices too.
 */
#include "engine/PlayerSeat.h"

#include <cstdio>

#include "engine/GameControllers.h"
#include "engine/Input.h"

namespace {

// A press state: 1 when freshly pressed, kept at 2 or more once handled, 0 up.
uint32_t FollowPress(uint32_t state, uint32_t held) {
  if (!held) return 0;
  // A held press stays at 1 here; the code that acts on it must raise it to 2, or it keeps reading
  // as fresh.
  return state < 1 ? 1 : state;
}

}  // namespace

int IsKeyOrMouseBindingActive(Binding b) {
  if (b.device == BindingDeviceKeyboard) {
    if (b.code < 0 || b.code > 255) return 0;
    return gKeyState[b.code] ? 1 : 0;
  }
  if (b.device != BindingDeviceMouse) return 0;
  switch (b.code) {
    // Sideways movement has a dead band and two strengths: 5 gives 0, 30 gives 1, 61 gives 2.
    // PollActions treats both strengths as held.
    case kMouseRight: return gMouseState.x > 5 ? (gMouseState.x > 60 ? 2 : 1) : 0;
    case kMouseLeft: return gMouseState.x < -5 ? (gMouseState.x < -60 ? 2 : 1) : 0;
    case kMouseDown: return gMouseState.y > 5 ? 1 : 0;
    case kMouseUp: return gMouseState.y < -5 ? 1 : 0;
    default:
      if (b.code < 0 || b.code > 3) return 0;
      return gMouseButtons[b.code] ? 1 : 0;
  }
}

bool SanitizeBinding(Binding* b) {
  bool ok;
  switch (b->device) {
    case BindingDeviceKeyboard: ok = b->code >= 0 && b->code <= 255; break;
    case BindingDeviceMouse:
      ok = (b->code >= 0 && b->code <= 3) || b->code == kMouseRight || b->code == kMouseLeft ||
           b->code == kMouseDown || b->code == kMouseUp;
      break;
    case BindingDeviceController: ok = b->slot >= 0 && b->slot <= 3; break;
    default: ok = b->device == 0 && b->code == 0;  // an unused binding
  }
  // A bad binding is reset whole, so no stray code or slot survives.
  if (!ok) *b = Binding{};
  return ok;
}

uint16_t RumbleMotorValue(int32_t strength) {
  switch (strength) {
    // The steps are 15, 25, 50, 75 and 100 percent of 65535, rounded down.
    case 1: return 9830;
    case 2: return 16383;
    case 3: return 32767;
    case 4: return 49151;
    case 5: return 65535;
    default: return 0;
  }
}

PlayerSeat::~PlayerSeat() = default;

int PlayerSeat::ClearActionFlags() {
  // morph and instantDrop are left out because FollowPress needs their value from the previous
  // poll.
  moveLeft = moveRight = spin = drop = swap = 0;
  return 1;
}

int PlayerSeat::IsControllerBindingActive(Binding b) {
  // The seat's index picks the pointer flag and dead zone, while the binding's slot picks the pad;
  // both are range-checked before use.
  if (index > 3 || gPadPointerOn[index]) return 0;
  if (b.slot < 0 || b.slot > 3 || !gPadControllers[b.slot]) return 0;
  if (b.device != BindingDeviceController) return 0;
  return IsPadCodeActive(gPadControllers[b.slot], b.code, gPadDeadZone[index]) ? 1 : 0;
}

int PlayerSeat::PollActions() {
  plat::UpdateControllers();
  ClearActionFlags();
  UpdateRumbleGate();
  // Inactive and computer seats leave with their movement flags already cleared, so flags set for
  // them must come after the poll.
  if (active == 0 || computer == 1) return 1;
  instantDropNow = morphNow = swapEdge = 0;
  uint32_t held[kPolledRows] = {};
  for (int row = 0; row < kPolledRows; ++row) {
    for (int alt = 0; alt < kAlternates; ++alt) {
      const Binding& b = bindings[row][alt];
      if (IsKeyOrMouseBindingActive(b) || IsControllerBindingActive(b) == 1) held[row] = 1;
    }
  }
  moveRight = held[SeatMoveRight];
  moveLeft = held[SeatMoveLeft];
  spin = held[SeatSpin];
  drop = held[SeatDrop];
  const uint32_t swapHeld = held[SeatSwap];
  morphNow = held[SeatMorph];
  instantDropNow = held[SeatInstantDrop];

  // While dropArmed is 0 a held drop is masked, until a poll finds it released and arms it again.
  if (drop == 0) dropArmed = 1;
  // Swap fires on the first poll of a press alone, so swapWasHeld may be updated only after this
  // test.
  if (swapHeld && swapWasHeld == 0) swapEdge = 1;
  if (dropArmed == 0) drop = 0;
  swapWasHeld = static_cast<uint8_t>(swapHeld);
  if (swapEdge == 1) swap = 1;
  instantDrop = FollowPress(instantDrop, instantDropNow);
  morph = FollowPress(morph, morphNow);
  if (moveLeft == 1 && moveRight == 1) moveLeft = moveRight = 0;
  return 1;
}

void PlayerSeat::UpdateRumbleGate() {
  uint8_t gate = 0;
  if (computer == 0) {
    for (int row = 0; row < kPolledRows && !gate; ++row) {
      for (const Binding& b : bindings[row]) {
        if (b.device == BindingDeviceController && b.slot >= 0 && b.slot <= 3) gate = 1;
      }
    }
  }
  // Recomputed from the polled rows, so a rebinding takes effect at the next poll.
  rumbleEnabled = gate;
}

int PlayerSeat::SanitizeBindings() {
  int cleared = 0;
  for (auto& row : bindings) {
    for (Binding& b : row) cleared += SanitizeBinding(&b) ? 0 : 1;
  }
  // The seat's own slot is repaired too, but not counted in the result.
  if (controllerSlot < 0 || controllerSlot > 3) controllerSlot = 0;
  return cleared;
}

void PlayerSeat::RumbleController(int32_t strength, uint32_t duration) {
  const uint16_t value = RumbleMotorValue(strength);
  // Stored before the checks, so these fields hold the last request even when no pad rumbled.
  lowMotor = highMotor = value;
  durationMs = duration;
  if (controllerSlot < 0 || controllerSlot > 3) return;
  plat::Controller* pad = gPadControllers[controllerSlot];
  if (!pad || rumbleEnabled == 0) return;
  if (!plat::RumbleController(pad, lowMotor, highMotor, durationMs)) {
    std::printf("Warning: Unable to rumble controller %d! SDL Error: %s\n", controllerSlot,
                plat::LastInputError());
    return;
  }
  // Reached only when the pad accepted the rumble; a failure leaves the earlier state and start
  // time.
  rumbling = 1;
  startTicks = plat::ControllerTicks();
}
