#pragma once
// The table of the program's keyboard hotkeys as the joystick hotkey page
// shows it: 19 keys, each with what it does alone and with Shift, Ctrl and
// Alt, and which pad-binding row holds a controller input for it.
#include <cstdint>

// Labels in the order key alone, Shift, Ctrl, Alt; ids in the order key
// alone, Ctrl, Alt, Shift (the binding row 19..44, -1 none).
struct HotkeyRow {
  char keyName[50];
  char actionName[4][100];
  int32_t actionId[4];
};
static_assert(sizeof(HotkeyRow) == 50 + 400 + 2 + 16);

constexpr int kHotkeyRows = 19;
extern HotkeyRow gHotkeyTable[kHotkeyRows];

// Writes every field of every row.
void InitHotkeyTable();

// The display columns "Key", "Ctrl", "Alt", "Shift": which label and which
// id each shows.
constexpr int kHotkeyColumnLabel[4] = {0, 2, 3, 1};
constexpr int kHotkeyColumnId[4] = {0, 1, 2, 3};
