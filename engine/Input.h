#pragma once
// Keyboard, mouse and joystick state, read once per frame into three global
// buffers. Keys are tested by DirectInput scan code (DIK) in gKeyState.
#include <cstdint>

#include "engine/Bob.h"

struct MouseState {
  int32_t x;        // relative motion since the previous read
  int32_t y;
  int32_t wheel;    // 120 per notch
  uint8_t buttons[4];  // 0 left, 1 right, 2 middle, 3 fourth
};
static_assert(sizeof(MouseState) == 16);

struct JoyState {
  int32_t x, y, z, rx, ry, rz;
  int32_t sliders[2];
  uint32_t pov[4];
  uint8_t buttons[32];
};
static_assert(sizeof(JoyState) == 80);

extern uint8_t gKeyState[256];
extern MouseState gMouseState;
extern uint8_t* const gMouseButtons;  // the four button bytes of gMouseState
extern JoyState gJoyState;
extern uint32_t gJoystickFound;
extern int32_t gPointerX, gPointerY;
// The pointer sprite: every hover and click test uses its rectangle.
extern BOB gPointerBob;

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
