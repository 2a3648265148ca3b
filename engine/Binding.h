#pragma once
// One control binding: a key, a mouse motion or button, or a game-controller
// stick, trigger or button, and the controller slot it reads.
#include <cstdint>

enum BindingDevice : uint32_t {
  BindingDeviceKeyboard = 12,
  BindingDeviceController = 13,
  BindingDeviceMouse = 14,
};

// Mouse motion codes: x right, x left, y down, y up.
constexpr int32_t kMouseRight = 15, kMouseLeft = -15, kMouseDown = 16, kMouseUp = -16;

struct Binding {
  int32_t code;     // scan code 0..255, mouse code, or controller code
  uint32_t device;  // a BindingDevice; any other value is never active
  int32_t slot;     // controller slot 0..3
  int32_t extra;    // travels with the binding; nothing reads it
};
static_assert(sizeof(Binding) == 16);

// 1 or 2 (a fast mouse motion) when a keyboard or mouse binding is active, else 0.
int IsKeyOrMouseBindingActive(Binding binding);

// Bindings come back from files: a binding whose code or slot is out of range
// for its device is cleared to all zero (never active), so no reader indexes
// past the key state or the mouse buttons. True when the binding was kept.
bool SanitizeBinding(Binding* binding);
