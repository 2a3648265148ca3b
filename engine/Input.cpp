#include "engine/Input.h"

#include <cstring>

uint8_t gKeyState[256] = {};
MouseState gMouseState = {};
uint8_t* const gMouseButtons = gMouseState.buttons;
JoyState gJoyState = {};
uint32_t gJoystickFound = 0;
int32_t gPointerX = 0, gPointerY = 0;
BOB gPointerBob;

// Until the devices are read from the system, every read gives an all-zero state.
int InitDirectInput() { return 1; }
int InitKeyboard() { return 0; }
int InitMouse() { return 0; }
int InitJoystick(int, int, int, int, int) { return 0; }

int ReadKeyboard() {
  std::memset(gKeyState, 0, sizeof gKeyState);
  return 0;
}

int ReadMouse() {
  std::memset(&gMouseState, 0, sizeof gMouseState);
  return 0;
}

int ReadJoystick() { return 0; }
void ShutdownDirectInput() {}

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
