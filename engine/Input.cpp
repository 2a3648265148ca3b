#include "engine/Input.h"

#include <cstring>

uint8_t gKeyState[256] = {};
MouseState gMouseState = {};
uint8_t* const gMouseButtons = gMouseState.buttons;
JoyState gJoyState = {};
uint32_t gJoystickFound = 0;
int32_t gPointerX = 0, gPointerY = 0;
BOB gPointerBob;

int32_t gClickReady = 0;
uint32_t gClickHeld = 0;
float gClickRepeatTimer = 0.0f;
uint32_t gMouseReleased = 0;
uint32_t gEscReady = 1;
uint32_t gKeyReleased = 1;
uint32_t gButtonHover = 0;

uint32_t gDirectInput = 0;
uint32_t gKeyboardDevice = 0;
uint32_t gMouseDevice = 0;
uint32_t gJoystickDevice = 0;
int32_t gJoystickGuid = 0;

int InitDirectInput() {
  gDirectInput = 1;
  return 1;
}

// The keyboard and the mouse are shared, background devices: they need no
// acquiring beyond being there (the window exists).
int InitKeyboard() {
  if (!gDirectInput || !plat::OpenKeyboard()) return 0;
  gKeyboardDevice = 1;
  return 1;
}

int InitMouse() {
  if (!gDirectInput || !plat::OpenMouse()) return 0;
  gMouseDevice = 1;
  return 1;
}

int InitJoystick(int xMin, int xMax, int yMin, int yMax, int deadZonePercent) {
  if (!gDirectInput) return 0;
  // Only the first attached joystick is ever used; none attached fails here.
  if (!plat::OpenJoystick(xMin, xMax, yMin, yMax, deadZonePercent * 100)) return 0;
  gJoystickGuid = 1;
  gJoystickDevice = 1;
  gJoystickFound = 1;
  return 1;
}

int ReadKeyboard() {
  if (!gKeyboardDevice) {
    std::memset(gKeyState, 0, sizeof gKeyState);
    return 0;
  }
  uint8_t state[256];
  if (!plat::ReadKeys(state)) return 0;  // a failed read leaves the state as it was
  std::memcpy(gKeyState, state, sizeof gKeyState);
  return 1;
}

int ReadMouse() {
  if (!gMouseDevice) {
    std::memset(&gMouseState, 0, sizeof gMouseState);
    return 0;
  }
  MouseState state;
  if (!plat::ReadMouse(&state)) return 0;
  gMouseState = state;
  return 1;
}

int ReadJoystick() {
  if (!gJoystickFound) return 0;
  if (!gJoystickDevice) {
    std::memset(&gJoyState, 0, sizeof gJoyState);
    return 0;
  }
  JoyState state;
  if (!plat::ReadJoystick(&state)) return 0;
  gJoyState = state;
  return 1;
}

// Only the input layer itself is released; the devices are not taken down one
// by one, as the game never reads them again.
void ShutdownDirectInput() {
  if (!gDirectInput) return;
  plat::CloseJoystick();
  gDirectInput = 0;
}

int IsCtrlDown() { return gKeyState[0x1D] || gKeyState[0x9D] ? 1 : 0; }
int IsAltDown() { return gKeyState[0x38] || gKeyState[0xB8] ? 1 : 0; }
int IsShiftDown() { return gKeyState[0x2A] || gKeyState[0x36] ? 1 : 0; }

int FindFirstHeldKey() {
  for (int k = 0; k < 256; ++k) {
    if (k == 0x2A || k == 0x36) continue;
    if (gKeyState[k]) return k;
  }
  return -1;
}
