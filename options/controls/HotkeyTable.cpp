// The hotkey table: fixed contents, written whole each time.
#include "options/controls/HotkeyTable.h"

#include <cstdio>

// Copies the constant kRows into the writable gHotkeyTable that the hotkey page draws from.
// InitHotkeyTable must run before the first read; RunJoystickHotkeyPage calls it on each pass, so
// a change made to the table elsewhere lasts only until the next call. Labels and ids leave here
// in different column orders, and readers pair them again through kHotkeyColumnLabel and
// kHotkeyColumnId.
HotkeyRow gHotkeyTable[kHotkeyRows];

namespace {

constexpr const char* kNone = "               ---";  // 15 blanks and three dashes

// One row in display order: key, then (label, id) for Key, Ctrl, Alt, Shift.
struct Cell {
  const char* label;
  int32_t id;
};
struct Row {
  const char* key;
  Cell key1, ctrl, alt, shift;
};
// Fills a column that has no hotkey: the dashes are shown and id -1 means no binding row.
constexpr Cell D{kNone, -1};

const Row kRows[kHotkeyRows] = {
    {"F1", {"New Game Mode", 19}, D, D, D},
    {"F2", {"Start Screen", 20}, D, D, D},
    {"F3", {"Level Detail", 21}, {"Stats Screen", 22}, D, D},
    {"F4", {"Sonavox", 23}, {"Music On/Off", 24}, {"Previous Song", 25}, {"Next Song", 26}},
    {"F5", {"Next Shape", 27}, {"Previous Shapes", 28}, D, {"7 random shapes", 29}},
    {"F6", {"HUD Cycle", 30}, {"Lock/Unlock HUD", 31}, D, D},
    {"F7", {"Filter On/Off", 42}, {"Next Filter", 43}, {"Previous Filter", 44}, {"", -1}},
    {"F8", {"Next Level", 32}, {"Previous Level", 33}, D, {"Reload Level", 34}},
    {"F9", {"Level Load", 35}, {"Level Edit", 36}, D, D},
    {"F10", {"??", -1}, D, D, D},
    {"F11", {"Frame Rate", 37}, D, D, D},
    {"F12", {"??", -1}, D, D, D},
    {"1- 0", {"New picture", -1}, D, {"Load Level State", -1}, {"Save Level State", -1}},
    {"Esc", {"Close/Back", 38}, D, D, D},
    {"R", D, {"Restart Game", 40}, D, {"Reset Music", -1}},
    {"P", D, {"Pause Game", 39}, D, D},
    {"Q", D, {"Quit Game", 41}, D, D},
    {"--", D, D, D, D},
    {"+/-", {"Scope Size", -1}, D, D, {"Zoom Scop In/Out", -1}},
};

// Taking the array by reference keeps its size of 100 for sizeof; a longer label is cut and still
// ends in a null.
void Put(char (&out)[100], const char* text) { std::snprintf(out, sizeof out, "%s", text); }

}  // namespace

void InitHotkeyTable() {
  for (int r = 0; r < kHotkeyRows; ++r) {
    const Row& in = kRows[r];
    HotkeyRow& out = gHotkeyTable[r];
    std::snprintf(out.keyName, sizeof out.keyName, "%s", in.key);
    // Labels are stored key, Shift, Ctrl, Alt; ids key, Ctrl, Alt, Shift.
    Put(out.actionName[0], in.key1.label);
    // For F4, "Next Song" goes to label slot 1 while its id 26 goes to id slot 3, so one index
    // must not be used for both arrays.
    Put(out.actionName[1], in.shift.label);
    Put(out.actionName[2], in.ctrl.label);
    Put(out.actionName[3], in.alt.label);
    out.actionId[0] = in.key1.id;
    out.actionId[1] = in.ctrl.id;
    out.actionId[2] = in.alt.id;
    out.actionId[3] = in.shift.id;
  }
}
