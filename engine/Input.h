#pragma once
// Keyboard, mouse and joystick state, read once per frame into three global
// buffers. Keys are tested by DirectInput scan code (DIK) in gKeyState.
#include <cstdint>

#include "platform/Input.h"
#include "engine/Bob.h"

// x, y and wheel deltas (wheel 120 per notch), then the four button bytes.
using MouseState = plat::MouseState;
// Axes, sliders, point-of-view hats and 32 buttons, DirectInput's layout.
using JoyState = plat::JoystickState;

extern uint8_t gKeyState[256];
extern MouseState gMouseState;
extern uint8_t* const gMouseButtons;  // the four button bytes of gMouseState
extern JoyState gJoyState;
extern uint32_t gJoystickFound;
extern int32_t gPointerX, gPointerY;
// The pointer sprite: every hover and click test uses its rectangle.
extern BOB gPointerBob;

// The input latches. A screen acts on a fresh press only while its latch is
// set, and clears it when it acts; the frame re-arms them while the key or
// button is up (a held button re-arms the click after a while).
extern int32_t gClickReady;        // a mouse click may be taken
extern uint32_t gClickHeld;        // the click repeat is stopped while set
extern float gClickRepeatTimer;    // frame units the buttons have been held
extern uint32_t gMouseReleased;    // both buttons were up since the last press taken
extern uint32_t gEscReady;         // Esc was up since it last acted
extern uint32_t gKeyReleased;      // no key but Shift was held since one last acted
extern uint32_t gButtonHover;      // the hover result of the last hover button

// The input devices: nonzero once created (a device that was created stays
// set even when a later set-up step failed, and its reads then fail).
extern uint32_t gDirectInput;
extern uint32_t gKeyboardDevice;
extern uint32_t gMouseDevice;
extern uint32_t gJoystickDevice;
extern int32_t gJoystickGuid;  // nonzero once the first joystick was found

int InitDirectInput();
int InitKeyboard();
int InitMouse();
int InitJoystick(int xMin, int xMax, int yMin, int yMax, int deadZonePercent);
int ReadKeyboard();
int ReadMouse();
int ReadJoystick();
void ShutdownDirectInput();
int IsCtrlDown();
int IsAltDown();
int IsShiftDown();
int FindFirstHeldKey();
