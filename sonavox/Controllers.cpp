/*
 * Opens the connected game pads, turns their buttons and triggers into bound actions, and supplies
 * button names and rumble. InitControllers fills the slots, indexed by device number, and
 * PollControllerEvents closes and reopens all of them when a pad comes or goes.
 * PollControllerButtons reads the open slots, compares them with the held flags left by the
 * previous poll and runs the actions, setting gActiveController first so that a rumble reaches the
 * pad in use. For the settings, a pad's buttons are listed by name and a binding is found again by
 * that name.
 */
#include "sonavox/Controllers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Controller.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Settings.h"

namespace sonavox {

plat::Controller* gControllers[kMaxControllers] = {};
std::string gControllerNames[kMaxControllers];
int32_t gControllerCount = 0;
int32_t gActiveController = 0;
// After a poll all entries hold the same value: 1 if anything was held during it, otherwise 0.
uint8_t gActionHeld[30] = {};
uint8_t gActionRumbled[30] = {};
uint8_t gToggleRumbled[kMaxControllers] = {};
int32_t gRepeatCounters[2] = {};
const char* gPressedButtonName = nullptr;
int32_t gRumblesGiven = 0;

const char* const XboxButtonNames[15] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick",
                                         "Right Stick", "Left Shoulder", "Right Shoulder", "DPad Up",
                                         "DPad Down", "DPad Left", "DPad Right"};
const char* const PlayStationButtonNames[15] = {"Cross", "Circle", "Square", "Triangle", "Select",
                                                "PS", "Start", "L3", "R3", "L1", "R1", "DPad Up",
                                                "DPad Down", "DPad Left", "DPad Right"};

namespace {

constexpr int kLeftTrigger = 4, kRightTrigger = 5;
// A slot's instance id, so that a removal (which names the instance) finds it.
int32_t gInstanceIds[kMaxControllers] = {-1, -1, -1, -1, -1, -1, -1, -1};
// Owns the text that gPressedButtonName points to, so that pointer is good at most until the next
// ShowPressedButton call changes the string.
std::string gPressedName;

// The library may count more devices than there are slots; the limit keeps the poll inside the
// arrays.
int SlotLimit() { return gControllerCount < kMaxControllers ? gControllerCount : kMaxControllers; }

ControllerKind KindOfSlot(int slot) {
  if (slot < 0 || slot >= kMaxControllers || !gControllers[slot]) return ControllerKind::Generic;
  return KindOfName(gControllerNames[slot].c_str());
}

void CloseSlots() {
  for (int i = 0; i < kMaxControllers; ++i) {
    if (gControllers[i]) plat::CloseController(gControllers[i]);
    gControllers[i] = nullptr;
    gControllerNames[i].clear();
    gInstanceIds[i] = -1;
  }
}

// One of the two volume bindings (k 0 up, 1 down): counts the polls it is held
// and acts on the first and then every kVolumeRepeatPolls, whatever else is
// held, so that a held volume button steps on at a steady rate.
void RepeatVolume(int k, bool down, int slot, bool& anyDown) {
  const int binding = k == 0 ? kVolumeUpBinding : kVolumeDownBinding;
  if (!down) {
    gRepeatCounters[k] = 0;
    gActionRumbled[binding] = 0;
    return;
  }
  anyDown = true;
  // The count starts at 0, so the first poll acts at once. With a period of 5, say, the action
  // runs at counts 0, 5 and 10; letting go resets the count, and the next press acts at once
  // again.
  if (gRepeatCounters[k] % kVolumeRepeatPolls == 0) {
    gActiveController = slot;
    RunControllerAction(binding);
  }
  ++gRepeatCounters[k];
}

bool TriggerPressed(int32_t axisNumber, int16_t left, int16_t right) {
  return (axisNumber == kLeftTrigger && left > 0) || (axisNumber == kRightTrigger && right > 0);
}

}  // namespace

ControllerKind KindOfName(const char* name) {
  if (!name) return ControllerKind::Generic;
  if (std::strstr(name, "Xbox")) return ControllerKind::Xbox;
  if (std::strstr(name, "DualSense") || std::strstr(name, "DualShock")) return ControllerKind::PlayStation;
  return ControllerKind::Generic;
}

std::string ButtonName(ControllerKind kind, int button) {
  // A number beyond the fifteen listed names falls through to the library's text, whatever the
  // pad.
  if (kind != ControllerKind::Generic && button >= 0 && button < 15)
    return kind == ControllerKind::Xbox ? XboxButtonNames[button] : PlayStationButtonNames[button];
  const char* own = plat::ControllerButtonText(button);
  return own ? own : "Unknown Button";
}

std::string TriggerName(ControllerKind kind, int axis) {
  const bool left = axis == kLeftTrigger;
  switch (kind) {
    case ControllerKind::Xbox: return left ? "LT" : "RT";
    case ControllerKind::PlayStation: return left ? "L2" : "R2";
    default: return left ? "Left Trigger" : "Right Trigger";
  }
}

void InitControllers() {
  // Sonavox has no window of the controller library's own: without this its
  // pads would report nothing while another program has the focus.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  if (!plat::InitControllerLibrary()) {
    std::printf("SDL could not initialize game controller subsystem! SDL Error: %s\n", plat::LastInputError());
    return;
  }
  gControllerCount = plat::JoystickCount();
  for (int i = 0; i < gControllerCount && i < kMaxControllers; ++i) {
    // A device that is not a game controller leaves its slot null, so the slots can have gaps and
    // users of the array test for null.
    if (!plat::IsGameControllerDevice(i)) continue;
    plat::Controller* c = plat::OpenController(i);
    if (!c) {
      std::printf("Warning: Unable to open game controller %d! SDL Error: %s\n", i, plat::LastInputError());
      continue;
    }
    gControllers[i] = c;
    gControllerNames[i] = plat::ControllerName(c);
    gInstanceIds[i] = plat::ControllerInstanceId(c);
    std::printf("Controller %d is connected: %s\n", i, gControllerNames[i].c_str());
  }
  std::fflush(stdout);
}

void CloseControllersKeepLibrary() { CloseSlots(); }

void CloseControllers() {
  CloseSlots();
  plat::QuitControllerLibrary();
}

void PollControllerEvents() {
  plat::ControllerEvent e;
  while (plat::PollControllerEvent(&e)) {
    if (e.type == plat::ControllerEventType::Added) {
      // For an added pad, which is a device index; for a removed one, an instance id. An occupied
      // slot is skipped, so pads that InitControllers has already opened do not cause another
      // reopening.
      if (e.which >= 0 && e.which < kMaxControllers && !gControllers[e.which]) {
        std::printf("Controller %d connected.\n", e.which);
        // Device indices can shift when a pad comes or goes, so all slots are rebuilt instead of
        // one.
        CloseSlots();
        InitControllers();
      }
    } else if (e.type == plat::ControllerEventType::Removed) {
      // The event names the instance: find the slot that holds it.
      for (int slot = 0; slot < kMaxControllers; ++slot) {
        if (gControllers[slot] && gInstanceIds[slot] == e.which) {
          std::printf("Controller %d disconnected.\n", slot);
          CloseSlots();
          InitControllers();
          break;
        }
      }
    }
  }
}

void PollControllerButtons() {
  plat::UpdateControllers();
  bool anyDown = false;
  const int toggleButton = gHotkeyBindings[kToggleBinding].gameControllerButton;
  for (int c = 0; c < SlotLimit(); ++c) {
    plat::Controller* pad = gControllers[c];
    if (!pad) continue;
    bool heldBefore = false;
    // Taken before this pad's buttons are read, so two buttons pressed in the same poll both start
    // their actions, while one pressed when another is already held starts none.
    for (uint8_t h : gActionHeld) heldBefore = heldBefore || h != 0;
    // The toggle button works as a modifier: unless it is bound and held, none of the pad's other
    // bindings are read.
    if (toggleButton == -1 || !plat::ControllerButton(pad, toggleButton)) {
      gToggleRumbled[c] = 0;
      continue;
    }
    if (gToggleRumbled[c] == 0 && useRumbleToggle) {
      gActiveController = c;
      // A negative time becomes 0 before the cast; -1 would otherwise turn into 4,294,967,295
      // milliseconds.
      RumbleActiveController(static_cast<uint32_t>(rumbleTimeToggle > 0 ? rumbleTimeToggle : 0));
      gToggleRumbled[c] = 1;
    }
    for (int i = 0; i < kBindingCount; ++i) {
      if (i == kToggleBinding || i == kVolumeUpBinding || i == kVolumeDownBinding) continue;
      const int button = gHotkeyBindings[static_cast<size_t>(i)].gameControllerButton;
      if (button == -1) continue;
      if (plat::ControllerButton(pad, button)) {
        if (gActionHeld[i] == 0 && !heldBefore) {
          gActionHeld[i] = 1;
          gActiveController = c;
          RunControllerAction(i);
        }
        anyDown = true;
      } else {
        gActionHeld[i] = 0;
        gActionRumbled[i] = 0;
      }
    }
    const int16_t left = plat::ControllerAxis(pad, kLeftTrigger);
    const int16_t right = plat::ControllerAxis(pad, kRightTrigger);
    for (int k = 0; k < 2; ++k) {
      const HotkeyBinding& b = gHotkeyBindings[static_cast<size_t>(k == 0 ? kVolumeUpBinding : kVolumeDownBinding)];
      const bool down = (b.gameControllerButton != -1 && plat::ControllerButton(pad, b.gameControllerButton)) ||
                        TriggerPressed(b.gameControllerTrigger, left, right);
      RepeatVolume(k, down, c, anyDown);
    }
    // A held trigger keeps everything held as a held button does; only a
    // trigger pressed while nothing was held starts its action.
    for (int i = 0; i < kBindingCount; ++i) {
      if (i == kToggleBinding || i == kVolumeUpBinding || i == kVolumeDownBinding) continue;
      const int32_t trigger = gHotkeyBindings[static_cast<size_t>(i)].gameControllerTrigger;
      if (trigger == -1) continue;
      if (TriggerPressed(trigger, left, right)) {
        if (!heldBefore && gActionHeld[i] == 0) {
          gActionHeld[i] = 1;
          gActiveController = c;
          RunControllerAction(i);
        }
        anyDown = true;
      } else if (!heldBefore) {
        gActionHeld[i] = 0;
        gActionRumbled[i] = 0;
      }
    }
  }
  // One held button holds everything. Press A with the toggle down: it acts and all flags become
  // 1. Press B while A is down: nothing starts. Let go of A: B keeps the flags at 1. Let go of
  // both and they clear, ready for a new press.
  for (uint8_t& h : gActionHeld) h = anyDown ? 1 : 0;
}

// Looks at slot 0 alone. The lowest pressed button number wins, triggers are looked at after the
// buttons, and with nothing pressed the name stays null.
void ShowPressedButton() {
  gPressedButtonName = nullptr;
  plat::Controller* pad = gControllers[0];
  if (!pad) return;
  const ControllerKind kind = KindOfSlot(0);
  for (int b = 0; b <= 20; ++b) {
    if (plat::ControllerButton(pad, b)) {
      gPressedName = ButtonName(kind, b);
      gPressedButtonName = gPressedName.c_str();
      return;
    }
  }
  const bool ps = kind == ControllerKind::PlayStation;
  if (plat::ControllerAxis(pad, kLeftTrigger) > 0) gPressedName = ps ? "L2" : "Left Trigger";
  else if (plat::ControllerAxis(pad, kRightTrigger) > 0) gPressedName = ps ? "R2" : "Right Trigger";
  else return;
  gPressedButtonName = gPressedName.c_str();
}

void RumbleActiveController(uint32_t ms) {
  if (gActiveController < 0 || gActiveController >= kMaxControllers) return;
  plat::Controller* pad = gControllers[gActiveController];
  if (!pad) return;
  // Counted before the call, so a rumble the library refuses counts too.
  ++gRumblesGiven;
  if (!plat::RumbleController(pad, 0xFFFF, 0xFFFF, ms)) {
    std::printf("Warning: Unable to initiate rumble on game controller %d! SDL Error: %s\n", gActiveController,
                plat::LastInputError());
    std::fflush(stdout);
  }
}

std::vector<ComboItem> FillButtonCombo(int slot) {
  std::vector<ComboItem> items{{"None", -1}};
  if (slot < 0 || slot >= kMaxControllers || !gControllers[slot]) return items;
  const ControllerKind kind = KindOfSlot(slot);
  // An item's value is the button number plus 1, so buttons 0 to 20 take 1 to 21 and the triggers
  // follow with 22 and 23.
  for (int b = 0; b <= 20; ++b) items.push_back({ButtonName(kind, b), b + 1});
  items.push_back({TriggerName(kind, kLeftTrigger), 22});
  items.push_back({TriggerName(kind, kRightTrigger), 23});
  return items;
}

// Matches by name and returns the position in the list, not the item's value. On a PlayStation pad
// button 0 is "Cross", at index 1 behind "None" in a list from FillButtonCombo. A binding with
// neither button nor trigger gives -1.
int FindButtonComboItem(const std::vector<ComboItem>& combo, int32_t button, int32_t trigger, int slot) {
  const ControllerKind kind = KindOfSlot(slot);
  std::string text;
  if (button == -1) {
    if (trigger != kLeftTrigger && trigger != kRightTrigger) return -1;
    text = TriggerName(kind, trigger);
  } else {
    if (button < 0 || button >= 15) return -1;
    text = kind == ControllerKind::PlayStation ? PlayStationButtonNames[button] : XboxButtonNames[button];
  }
  for (size_t i = 0; i < combo.size(); ++i)
    if (combo[i].text == text) return static_cast<int>(i);
  return -1;
}

// Closes the pads and puts the poll state back to its start values, but leaves the library
// running; CloseControllers is the call that ends it.
void ResetControllers() {
  CloseSlots();
  gControllerCount = 0;
  gActiveController = 0;
  for (int i = 0; i < 30; ++i) gActionHeld[i] = gActionRumbled[i] = 0;
  for (uint8_t& t : gToggleRumbled) t = 0;
  gRepeatCounters[0] = gRepeatCounters[1] = 0;
  gPressedButtonName = nullptr;
  gRumblesGiven = 0;
}

}  // namespace sonavox
