#pragma once
// Game controllers through SDL's game-controller layer: axes and buttons in
// its numbering (sticks -32768..32767, triggers 0..32767, buttons 0 A, 1 B, 2 X,
// 3 Y, 4 back, 5 guide, 6 start, 7/8 stick presses, 9/10 shoulders, 11..14
// d-pad up, down, left, right), rumble, hot-plug events and names.
#include <cstdint>

namespace plat {

struct Controller;  // an open game controller

bool InitControllerLibrary();
void QuitControllerLibrary();
bool ControllerLibraryOpen();
// The system's text for the last failure.
const char* LastInputError();

int JoystickCount();
bool IsGameControllerDevice(int deviceIndex);
// The id a device keeps while it stays connected; -1 for no such device.
int32_t DeviceInstanceId(int deviceIndex);

Controller* OpenController(int deviceIndex);  // null on failure
void CloseController(Controller* c);
bool ControllerAttached(Controller* c);
int32_t ControllerInstanceId(Controller* c);
const char* ControllerName(Controller* c);
// The controller layer's short words for an axis (0..5) and a button (0..20),
// such as "lefty" or "a"; nullptr when it has none.
const char* ControllerAxisText(int axis);
const char* ControllerButtonText(int button);

void UpdateControllers();
int16_t ControllerAxis(Controller* c, int axis);
bool ControllerButton(Controller* c, int button);
// Both motors for `ms` milliseconds; false when the controller refuses.
bool RumbleController(Controller* c, uint16_t low, uint16_t high, uint32_t ms);
// The controller library's millisecond tick count.
uint32_t ControllerTicks();

enum class ControllerEventType { Added, Removed, ButtonDown };
struct ControllerEvent {
  ControllerEventType type;
  int32_t which;   // Added: device index; Removed and ButtonDown: instance id
  int32_t button;  // ButtonDown only
};
// Takes the next controller event; false when there is none.
bool PollControllerEvent(ControllerEvent* out);

// Virtual devices, so that a pad can be plugged in and driven without
// hardware (tests). A game controller has the full button and axis set;
// otherwise a plain joystick with two axes and four buttons. Results are the
// device's instance id, or -1.
int32_t AttachVirtualPad(bool gameController, const char* name);
bool DetachVirtualPad(int32_t instanceId);
// Sticks -32768..32767; on a game controller, triggers 0..32767.
bool SetVirtualPadAxis(int32_t instanceId, int axis, int16_t value);
bool SetVirtualPadButton(int32_t instanceId, int button, bool pressed);
// The last rumble a virtual pad was asked for, and how many it has had.
bool VirtualPadRumble(int32_t instanceId, uint16_t* low, uint16_t* high, int* count);

}  // namespace plat
