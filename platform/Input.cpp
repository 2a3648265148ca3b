/*
 * Gathers the state of keyboard, mouse and joystick into plain records, from SDL or from injected
 * values. Two paths meet in each keyboard or mouse read: the state held at that moment, and the
 * presses and wheel turns that TakeInputEvent collected from events since the last read. A read
 * empties what it reports, so a second reader of the same device would miss those presses and
 * motions. The joystick has no injected form and must be opened before it reads. All of this lives
 * in unlocked globals, so the calls belong on one thread.
 */
#include "Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "InputEvents.h"

namespace plat {

namespace {

struct Injection {
  bool keysActive = false;
  uint8_t keys[256] = {};
  bool mouseActive = false;
  int32_t dx = 0, dy = 0, wheel = 0;
  uint8_t buttons[4] = {};
};
Injection gInjected;

// Wheel turns wait here because they arrive as events, not as a state that can be polled.
int32_t gWheelPending = 0;

// Presses seen in the events since the last read of their device.
uint8_t gKeyPressed[256] = {};
uint8_t gButtonPressed[4] = {};

// Releases are ignored on purpose: a press stays noted until ReadKeys takes it. Code 0 means a key
// without a code, so it must not mark an entry.
void NoteKey(uint8_t code, bool down) {
  if (down && code) gKeyPressed[code] = kHeld;
}

// The range check also drops the -1 that ButtonIndex gives for buttons beyond the four.
void NoteButton(int button, bool down) {
  if (down && button >= 0 && button < 4) gButtonPressed[button] = kHeld;
}

// SDL's button numbers as the four buttons of the mouse state.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

// Non-null exactly while this side holds one SDL joystick subsystem reference, which CloseJoystick
// gives back.
SDL_Joystick* gJoystick = nullptr;
int gJoyXMin = -256, gJoyXMax = 256, gJoyYMin = -256, gJoyYMax = 256, gJoyDeadZone = 0;

bool VideoOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// A flipped wheel reports its sign reversed, so y = -1 there becomes one positive notch, 120.
void AddWheel(const SDL_MouseWheelEvent& w) {
  const int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
  gWheelPending += notches * 120;
}

// A point-of-view hat as DirectInput reports it: hundredths of a degree
// clockwise from up, all ones when centred.
uint32_t HatToPov(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

}  // namespace

namespace detail {
bool TakeInputEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEWHEEL:
      AddWheel(e.wheel);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is skipped, or a key held down would be noted as a new press after every read.
      // The event still counts as taken.
      if (!e.key.repeat) NoteKey(ScancodeToKeyCode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      NoteButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    default:
      return QueueControllerEvent(e);
  }
}
}  // namespace detail

// Nothing is acquired here; the answer can change as the video subsystem starts or stops.
bool OpenKeyboard() { return VideoOpen() || gInjected.keysActive; }
bool OpenMouse() { return VideoOpen() || gInjected.mouseActive; }

bool ReadKeys(uint8_t state[256]) {
  bool ok = true;
  if (gInjected.keysActive) {
    std::memcpy(state, gInjected.keys, 256);
  } else {
    std::memset(state, 0, 256);
    int count = 0;
    const Uint8* keys = nullptr;
    if (VideoOpen()) {
      SDL_PumpEvents();
      keys = SDL_GetKeyboardState(&count);
    }
    if (!keys) {
      ok = false;
    } else {
      // Only held keys write, so should two scancodes share a code, the one that is up cannot
      // clear the other.
      for (int sc = 0; sc < count; ++sc) {
        if (!keys[sc]) continue;
        const uint8_t code = ScancodeToKeyCode(sc);
        if (code) state[code] = kHeld;
      }
    }
  }
  // Added after either source and then cleared, so a tap that is already over shows in exactly one
  // read.
  for (int k = 0; k < 256; ++k) state[k] |= gKeyPressed[k];
  std::memset(gKeyPressed, 0, sizeof gKeyPressed);
  return ok;
}

namespace {

// The buttons pressed since the last read join the buttons held now.
void AddPressedButtons(MouseState* state) {
  for (int b = 0; b < 4; ++b) state->buttons[b] |= gButtonPressed[b];
  std::memset(gButtonPressed, 0, sizeof gButtonPressed);
}

bool ReadMouseDevice(MouseState* state) {
  std::memset(state, 0, sizeof *state);
  if (gInjected.mouseActive) {
    state->x = gInjected.dx;
    state->y = gInjected.dy;
    state->wheel = gInjected.wheel;
    std::memcpy(state->buttons, gInjected.buttons, 4);
    // Motion is spent by the read, while the injected buttons stay as they are.
    gInjected.dx = gInjected.dy = gInjected.wheel = 0;
    return true;
  }
  if (!VideoOpen()) return false;
  SDL_PumpEvents();
  SDL_Event events[16];
  int n;
  // Takes wheel events still queued, in batches of 16; removing them keeps the window's pump from
  // counting them again.
  while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL)) > 0) {
    for (int i = 0; i < n; ++i) AddWheel(events[i].wheel);
  }
  int x = 0, y = 0;
  // SDL restarts its motion count at this call, so x and y cover the time since the previous one.
  const Uint32 mask = SDL_GetRelativeMouseState(&x, &y);
  state->x = x;
  state->y = y;
  state->wheel = gWheelPending;
  gWheelPending = 0;
  state->buttons[0] = (mask & SDL_BUTTON_LMASK) ? kHeld : 0;
  state->buttons[1] = (mask & SDL_BUTTON_RMASK) ? kHeld : 0;
  state->buttons[2] = (mask & SDL_BUTTON_MMASK) ? kHeld : 0;
  state->buttons[3] = (mask & SDL_BUTTON_X1MASK) ? kHeld : 0;
  return true;
}

}  // namespace

bool ReadMouse(MouseState* state) {
  const bool ok = ReadMouseDevice(state);
  AddPressedButtons(state);
  return ok;
}

// Beyond the dead zone the rest of the travel is stretched over the full half range, so output
// starts at the centre without a jump. With -256..256 and a zone of 2000, raw -16384 is -0.5, t is
// (0.5 - 0.2) / 0.8 = 0.375, and the result is -96.
int32_t ScaleJoystickAxis(int raw, int min, int max, int deadZone) {
  // The two sides have their own divisors so that both -32768 and 32767 reach full deflection.
  const double v = raw < 0 ? std::max(raw, -32768) / 32768.0 : std::min(raw, 32767) / 32767.0;
  const double dz = std::clamp(deadZone, 0, 10000) / 10000.0;
  const double centre = (static_cast<double>(min) + max) / 2.0;
  const double half = (static_cast<double>(max) - min) / 2.0;
  const double mag = std::fabs(v);
  // A zone of 10000 covers the whole axis and ends here, which keeps the division below from
  // dividing by zero.
  if (mag <= dz || dz >= 1.0) return static_cast<int32_t>(std::lround(centre));
  const double t = (mag - dz) / (1.0 - dz);
  const double out = centre + (v < 0 ? -t : t) * half;
  return static_cast<int32_t>(std::lround(out));
}

bool OpenJoystick(int xMin, int xMax, int yMin, int yMax, int deadZone) {
  // Any earlier stick goes first, even if the new one then fails to open; this keeps subsystem
  // starts and stops paired.
  CloseJoystick();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  if (SDL_NumJoysticks() < 1) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return false;
  }
  gJoystick = SDL_JoystickOpen(0);
  if (!gJoystick) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return false;
  }
  gJoyXMin = xMin;
  gJoyXMax = xMax;
  gJoyYMin = yMin;
  gJoyYMax = yMax;
  gJoyDeadZone = deadZone;
  return true;
}

void CloseJoystick() {
  if (!gJoystick) return;
  SDL_JoystickClose(gJoystick);
  gJoystick = nullptr;
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool ReadJoystick(JoystickState* state) {
  if (!gJoystick) {
    std::memset(state, 0, sizeof *state);
    return false;
  }
  SDL_JoystickUpdate();
  if (!SDL_JoystickGetAttached(gJoystick)) return false;
  JoystickState s{};
  const int axes = SDL_JoystickNumAxes(gJoystick);
  // An axis the stick lacks counts as raw 0, which puts x or y at the centre.
  auto raw = [&](int a) { return a < axes ? SDL_JoystickGetAxis(gJoystick, a) : 0; };
  s.x = ScaleJoystickAxis(raw(0), gJoyXMin, gJoyXMax, gJoyDeadZone);
  s.y = ScaleJoystickAxis(raw(1), gJoyYMin, gJoyYMax, gJoyDeadZone);
  // Axes without a range of their own report DirectInput's default, 0..65535.
  int32_t* rest[] = {&s.z, &s.rx, &s.ry, &s.rz, &s.sliders[0], &s.sliders[1]};
  // Shifts -32768..32767 to 0..65535; an absent axis gives 0 here, not the middle.
  for (int i = 0; i < 6; ++i) *rest[i] = (i + 2 < axes) ? raw(i + 2) + 32768 : 0;
  const int hats = SDL_JoystickNumHats(gJoystick);
  for (int h = 0; h < 4; ++h) s.pov[h] = h < hats ? HatToPov(SDL_JoystickGetHat(gJoystick, h)) : 0xFFFFFFFFu;
  const int buttons = std::min(SDL_JoystickNumButtons(gJoystick), 32);
  for (int b = 0; b < buttons; ++b) s.buttons[b] = SDL_JoystickGetButton(gJoystick, b) ? kHeld : 0;
  *state = s;
  return true;
}

void InjectKeys(const uint8_t state[256]) {
  gInjected.keysActive = true;
  std::memcpy(gInjected.keys, state, 256);
}

void InjectMouse(int32_t dx, int32_t dy, int32_t wheel, const uint8_t buttons[4]) {
  gInjected.mouseActive = true;
  gInjected.dx += dx;
  gInjected.dy += dy;
  gInjected.wheel += wheel;
  // Null buttons leave the previously injected ones in force.
  if (buttons) std::memcpy(gInjected.buttons, buttons, 4);
}

void InjectKeyEvent(uint8_t code, bool down) { NoteKey(code, down); }

void InjectMouseButtonEvent(int button, bool down) { NoteButton(button, down); }

// Noted presses go too, including those from real events, so none leaks into the next read.
void EndInputInjection() {
  gInjected = Injection{};
  std::memset(gKeyPressed, 0, sizeof gKeyPressed);
  std::memset(gButtonPressed, 0, sizeof gButtonPressed);
}

}  // namespace plat
