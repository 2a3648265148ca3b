#pragma once
// The keyboard, the mouse and the first joystick, as the game reads them: a
// 256-byte key state indexed by DirectInput key code (keys by position on a
// US keyboard), relative mouse motion with four buttons, and the joystick in
// DirectInput's standard 80-byte record. A missing device reads as all zero.
//
// Tests (and headless runs) feed the same states through the injection hook
// below; while a state is injected, it replaces the device.
#include <cstddef>
#include <cstdint>

namespace plat {

struct MouseState {
  int32_t x;           // motion since the previous read
  int32_t y;
  int32_t wheel;       // 120 per notch, away from the user positive
  uint8_t buttons[4];  // 0 left, 1 right, 2 middle, 3 fourth; 0x80 held
};
static_assert(sizeof(MouseState) == 16);

struct JoystickState {
  int32_t x, y, z, rx, ry, rz;
  int32_t sliders[2];
  uint32_t pov[4];      // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
  uint8_t buttons[32];  // 0x80 held
};
static_assert(sizeof(JoystickState) == 80);
static_assert(offsetof(JoystickState, x) == 0 && offsetof(JoystickState, y) == 4);
static_assert(offsetof(JoystickState, sliders) == 24 && offsetof(JoystickState, pov) == 32);
static_assert(offsetof(JoystickState, buttons) == 48);

constexpr uint8_t kHeld = 0x80;

// The DirectInput key code of an SDL scancode (US layout, by position); 0 for
// a key that has none.
uint8_t ScancodeToKeyCode(int sdlScancode);

// Keyboard and mouse: present while the window exists (or a state is injected).
bool OpenKeyboard();
bool OpenMouse();
// Fill the state; false when the device is missing (the state is then zero).
// A key or button pressed since the previous read reads as held once, even
// when it was released again before this read: a quick tap or click between
// two frames is not lost. A key still down reads as held as long as it is.
bool ReadKeys(uint8_t state[256]);
bool ReadMouse(MouseState* state);

// The first attached joystick. x and y report xMin..xMax and yMin..yMax with
// a dead zone in hundredths of a percent around the centre; the other axes
// report 0..65535. False when no joystick is attached.
bool OpenJoystick(int xMin, int xMax, int yMin, int yMax, int deadZone);
bool ReadJoystick(JoystickState* state);
void CloseJoystick();
// One raw axis value (-32768..32767) scaled to min..max with the dead zone.
int32_t ScaleJoystickAxis(int raw, int min, int max, int deadZone);

// Injection hook: the keyboard reports `state` from now on; the mouse reports
// the given motion once (motion adds up until the next read) and the buttons
// until they change. EndInputInjection returns to the real devices.
void InjectKeys(const uint8_t state[256]);
void InjectMouse(int32_t dx, int32_t dy, int32_t wheel, const uint8_t buttons[4]);
// A key (by DirectInput code) or mouse button (0..3) going down or up, as the
// window's events report it between two reads.
void InjectKeyEvent(uint8_t code, bool down);
void InjectMouseButtonEvent(int button, bool down);
void EndInputInjection();

}  // namespace plat
