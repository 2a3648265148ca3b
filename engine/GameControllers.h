#pragma once
// The game-controller slots: up to four controllers, each in the first slot
// that was free when it was connected, where it stays until it is unplugged.
#include <cstdint>

#include "platform/Controller.h"

extern plat::Controller* gPadControllers[4];
extern int32_t gPadDeadZone[4];   // per player: stick dead zone of seat bindings (250)
extern uint32_t gPadPointerOn[4];  // per player: the controller drives the pointer

// Controller codes of the bindings (stick directions, d-pad, shoulders and
// triggers; any other code is the button of that number).
enum PadCode : int32_t {
  PadRightStickUp = -22,
  PadRightStickLeft = -21,
  PadLeftStickUp = -16,
  PadLeftStickLeft = -15,
  PadLeftStickRight = 15,
  PadLeftStickDown = 16,
  PadDpadUp = 17,
  PadDpadRight = 18,
  PadDpadLeft = 19,
  PadDpadDown = 20,
  PadRightStickRight = 21,
  PadRightStickDown = 22,
  PadLeftShoulder = 23,
  PadRightShoulder = 24,
  PadLeftTrigger = 25,
  PadRightTrigger = 26,
};
// SDL's further buttons 15..20 (paddles, misc, touchpad) bind as 115..120:
// their own numbers are taken by the stick and d-pad codes above.
constexpr int32_t kPadFurtherButtonOffset = 100;
constexpr int32_t kPadFirstFurtherButton = 15, kPadLastFurtherButton = 20;

// Whether the input a controller code names is active on one controller;
// sticks count beyond stickThreshold, triggers beyond 8000.
int IsPadCodeActive(plat::Controller* pad, int32_t code, int32_t stickThreshold);
// The same for a binding with the fixed stick threshold 8000; no seat involved.
int IsPadBindingActive(int32_t code, uint32_t device, int32_t slot);

// Counts every change of the controller slots (start-up, reopening,
// closing), so that what is cached about the controllers can tell when it
// is out of date.
extern uint32_t gControllerGeneration;

// Start-up: starts the controller library (or says why not) and opens the
// connected controllers. 1 when the library runs.
int InitGameControllers();
// Keeps every connected controller in its slot, empties the slots of the
// unplugged ones, and opens each newly connected controller in the first
// free slot.
void OpenGameControllers();
void CloseGameControllers();
// Shutdown: closes the slots and the controller library.
void ShutdownGameControllers();
// Drains the controller events of this frame: reports connections and
// disconnections, reassigns the slots, and reports the buttons of slot 0.
void DrainControllerEvents();
