#pragma once
// The joystick hotkey page's state, kept for the whole run.
#include <cstdint>

// What assignment-mode cells show: 0 "Hotkey Mode", 1 "Joystick Mode",
// 2 "Cycle Mode" (the labels and the bound inputs taking turns).
extern int32_t gHotkeyDisplayMode;
extern int32_t gHotkeyColumn;    // display column 0..3 under the pointer, -1 none yet
extern int32_t gArmedHotkeyRow;  // table row of the armed cell, -1 none
extern uint8_t gHotkeyCellArmed;
extern uint8_t gHotkeyBlinkOn;   // Cycle Mode's phase
extern float gHotkeyBlinkTimer;  // frame units since the last phase change

// The y of table row r (0..18) and the x of display column c (0..3).
constexpr int HotkeyRowY(int r) { return 48 + 22 * r; }
constexpr int kHotkeyColumnX[4] = {65, 175, 282, 390};
