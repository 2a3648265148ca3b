#pragma once
// The connected controllers as the controller page names them, read again
// only when the controller slots change (a device came or went, or the
// controllers were reopened), never per frame.
#include <cstdint>

constexpr int kControllerCells = 4;

// The joystick count and the text of cell i (0..3): the controller's name,
// "Unknown Controller" when it has none or cannot be opened, or "Not
// Connected".
int ConnectedJoystickCount();
const char* ControllerCellName(int index);
// Forgets the cache, so that the next question reads the devices again.
void ForgetControllerNames();
