#pragma once
// Key capture for the binding pages: the state it keeps between attempts.
#include <cstdint>

// Set by every capture attempt made while mouse button 0 is up, cleared by a
// keyboard capture: a mouse button is captured only while it is set, so the
// click that armed a cell is never captured.
extern uint32_t gCaptureMouseArmed;
// 1 while the controller's "Left Click" pointer binding is held.
extern uint32_t gPadClickHeld;

// The capture's stick and trigger threshold.
constexpr int32_t kCaptureAxisThreshold = 8000;

// The name of a DirectInput scan code in the key-name table; nullptr when the
// table has none.
const char* KeyNameOf(int32_t code);
