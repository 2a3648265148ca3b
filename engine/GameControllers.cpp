/*
 * Keeps up to four open controllers in gPadControllers and tells whether a bound input is active
 * on one of them. Start-up and every connect or disconnect event end in FillFreeSlots, which opens
 * what is not yet held; reopening first empties the slots of detached controllers. The binding
 * tests read the slots directly, and an empty slot counts as not pressed. Each routine that
 * changes the slots also raises gControllerGeneration, which tells caches of controller data to
 * refresh.
 */
#include "engine/GameControllers.h"

#include <cstdio>

#include "engine/Binding.h"

plat::Controller* gPadControllers[4] = {};
int32_t gPadDeadZone[4] = {250, 250, 250, 250};
uint32_t gPadPointerOn[4] = {};
uint32_t gControllerGeneration = 0;

namespace {

// Axes and buttons in the controller layer's numbering.
constexpr int kAxisLeftX = 0, kAxisLeftY = 1, kAxisRightX = 2, kAxisRightY = 3;
constexpr int kAxisLeftTrigger = 4, kAxisRightTrigger = 5;
constexpr int kButtonLeftShoulder = 9, kButtonRightShoulder = 10;
constexpr int kButtonDpadUp = 11, kButtonDpadDown = 12, kButtonDpadLeft = 13,
              kButtonDpadRight = 14;
constexpr int32_t kTriggerThreshold = 8000;
constexpr int32_t kPadStickThreshold = 8000;

int FirstFreeSlot() {
  for (int s = 0; s < 4; ++s) {
    if (!gPadControllers[s]) return s;
  }
  return -1;
}

// Compares instance ids, which stay with a controller while it is connected; the index i used to
// list the devices can shift when another one is unplugged.
bool DeviceHasSlot(int32_t instanceId) {
  for (plat::Controller* c : gPadControllers) {
    if (c && plat::ControllerInstanceId(c) == instanceId) return true;
  }
  return false;
}

// One rule for start-up and hot-plug: every connected controller not yet in
// a slot goes into the first free slot.
void FillFreeSlots(bool reportUnsupported) {
  const int n = plat::JoystickCount();
  for (int i = 0; i < n; ++i) {
    const int slot = FirstFreeSlot();
    // With all four slots taken, the remaining devices stay unopened until a later call finds a
    // free slot.
    if (slot < 0) break;
    if (DeviceHasSlot(plat::DeviceInstanceId(i))) continue;
    if (!plat::IsGameControllerDevice(i)) {
      if (reportUnsupported) std::printf("Device %d is not supported as a game controller.\n", i);
      continue;
    }
    plat::Controller* c = plat::OpenController(i);
    if (!c) {
      std::printf("Warning: Unable to open device %d as a game controller! SDL Error: %s\n", i,
                  plat::LastInputError());
      continue;
    }
    gPadControllers[slot] = c;
  }
}

}  // namespace

// The stick tests are strict: with a threshold of 8000, an axis at -8000 is still at rest and
// -8001 is active. A null pad gives 0 for every code.
int IsPadCodeActive(plat::Controller* pad, int32_t code, int32_t stickThreshold) {
  if (!pad) return 0;
  auto below = [&](int axis) { return plat::ControllerAxis(pad, axis) < -stickThreshold; };
  auto above = [&](int axis) { return plat::ControllerAxis(pad, axis) > stickThreshold; };
  switch (code) {
    case PadRightStickUp: return below(kAxisRightY);
    case PadRightStickLeft: return below(kAxisRightX);
    case PadLeftStickUp: return below(kAxisLeftY);
    case PadLeftStickLeft: return below(kAxisLeftX);
    case PadLeftStickRight: return above(kAxisLeftX);
    case PadLeftStickDown: return above(kAxisLeftY);
    case PadRightStickRight: return above(kAxisRightX);
    case PadRightStickDown: return above(kAxisRightY);
    case PadDpadUp: return plat::ControllerButton(pad, kButtonDpadUp);
    case PadDpadRight: return plat::ControllerButton(pad, kButtonDpadRight);
    case PadDpadLeft: return plat::ControllerButton(pad, kButtonDpadLeft);
    case PadDpadDown: return plat::ControllerButton(pad, kButtonDpadDown);
    case PadLeftShoulder: return plat::ControllerButton(pad, kButtonLeftShoulder);
    case PadRightShoulder: return plat::ControllerButton(pad, kButtonRightShoulder);
    case PadLeftTrigger: return plat::ControllerAxis(pad, kAxisLeftTrigger) > kTriggerThreshold;
    case PadRightTrigger: return plat::ControllerAxis(pad, kAxisRightTrigger) > kTriggerThreshold;
    default:
      // Turns codes 115 to 120 back into button numbers: 117 becomes button 17, while a plain 17
      // has already been taken above as d-pad up.
      if (code >= kPadFirstFurtherButton + kPadFurtherButtonOffset &&
          code <= kPadLastFurtherButton + kPadFurtherButtonOffset) {
        code -= kPadFurtherButtonOffset;
      }
      return plat::ControllerButton(pad, code) ? 1 : 0;  // no such button: not pressed
  }
}

int IsPadBindingActive(int32_t code, uint32_t device, int32_t slot) {
  // The slot range is tested before it is used as an index; an empty slot then passes null on and
  // gives 0.
  if (device != BindingDeviceController || slot < 0 || slot > 3) return 0;
  return IsPadCodeActive(gPadControllers[slot], code, kPadStickThreshold);
}

int InitGameControllers() {
  if (!plat::InitControllerLibrary()) {
    std::printf("SDL could not initialize! SDL Error: %s\n", plat::LastInputError());
    return 0;
  }
  // The slots are cleared without closing anything, so no controller may be open when this runs.
  for (plat::Controller*& c : gPadControllers) c = nullptr;
  FillFreeSlots(false);
  ++gControllerGeneration;
  return 1;
}

void OpenGameControllers() {
  for (plat::Controller*& c : gPadControllers) {
    // Detached controllers go first so that their slots can be filled again below. With
    // controllers in slots 0 and 1, unplugging the first leaves the second in slot 1, and the next
    // new one takes slot 0.
    if (c && !plat::ControllerAttached(c)) {
      plat::CloseController(c);
      c = nullptr;
    }
  }
  FillFreeSlots(true);
  ++gControllerGeneration;
}

void CloseGameControllers() {
  for (plat::Controller*& c : gPadControllers) {
    plat::CloseController(c);
    c = nullptr;
  }
  ++gControllerGeneration;
}

void ShutdownGameControllers() {
  // The controllers have to be closed while the library that opened them is still running.
  CloseGameControllers();
  plat::QuitControllerLibrary();
}

void DrainControllerEvents() {
  plat::ControllerEvent e;
  // Bounded: a frame takes the events that are there, never waits for more.
  for (int taken = 0; taken < 256 && plat::PollControllerEvent(&e); ++taken) {
    switch (e.type) {
      case plat::ControllerEventType::Added:
        std::printf("Controller %d connected.\n", e.which);
        // The slots are worked out from the devices connected now, not from e.which, so a repeated
        // event opens nothing twice: DeviceHasSlot finds the controller already held.
        OpenGameControllers();
        break;
      case plat::ControllerEventType::Removed:
        std::printf("Controller %d disconnected.\n", e.which);
        OpenGameControllers();
        break;
      case plat::ControllerEventType::ButtonDown:
        if (gPadControllers[0] && plat::ControllerInstanceId(gPadControllers[0]) == e.which) {
          std::printf("Button %d is pressed down.\n", e.button);
        }
        break;
    }
  }
}
