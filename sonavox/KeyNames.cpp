// Windows virtual-key codes as Sonavox's hotkeyConfig.json keeps them: one
// table gives each its X keysym (how the window registers it) and its name.
#include <cstdint>
#include <string>

#include "sonavox/Hotkeys.h"

namespace sonavox {
namespace {

struct KeyRow {
  uint32_t vk;
  uint32_t keysym;
  const char* name;  // nullptr: the name comes from the character, or "Unknown"
};

constexpr KeyRow kKeys[] = {
    {8, 0xff08, "Backspace"}, {9, 0xff09, "Tab"}, {13, 0xff0d, "Enter"}, {16, 0xffe1, "Shift"},
    {17, 0xffe3, "Control"}, {18, 0xffe9, "Alt"}, {19, 0xff13, "Pause"}, {20, 0xffe5, "Caps Lock"},
    {27, 0xff1b, "Escape"}, {32, 0x0020, nullptr}, {33, 0xff55, "Page Up"}, {34, 0xff56, "Page Down"},
    {35, 0xff57, "End"}, {36, 0xff50, "Home"}, {37, 0xff51, "Left Arrow"}, {38, 0xff52, "Up Arrow"},
    {39, 0xff53, "Right Arrow"}, {40, 0xff54, "Down Arrow"}, {45, 0xff63, "Insert"}, {46, 0xffff, "Delete"},
    {91, 0xffeb, "Left Win"}, {92, 0xffec, "Right Win"}, {93, 0xff67, "Apps"},
    {96, 0xffb0, "Numpad 0"}, {97, 0xffb1, "Numpad 1"}, {98, 0xffb2, "Numpad 2"}, {99, 0xffb3, "Numpad 3"},
    {100, 0xffb4, "Numpad 4"}, {101, 0xffb5, "Numpad 5"}, {102, 0xffb6, "Numpad 6"}, {103, 0xffb7, "Numpad 7"},
    {104, 0xffb8, "Numpad 8"}, {105, 0xffb9, "Numpad 9"}, {106, 0xffaa, "Multiply"}, {107, 0xffab, "Add"},
    {109, 0xffad, "Subtract"}, {110, 0xffae, "Decimal"}, {111, 0xffaf, "Divide"},
    {112, 0xffbe, "F1"}, {113, 0xffbf, "F2"}, {114, 0xffc0, "F3"}, {115, 0xffc1, "F4"}, {116, 0xffc2, "F5"},
    {117, 0xffc3, "F6"}, {118, 0xffc4, "F7"}, {119, 0xffc5, "F8"}, {120, 0xffc6, "F9"}, {121, 0xffc7, "F10"},
    {122, 0xffc8, "F11"}, {123, 0xffc9, "F12"}, {124, 0xffca, nullptr}, {125, 0xffcb, nullptr},
    {126, 0xffcc, nullptr}, {127, 0xffcd, nullptr}, {144, 0xff7f, "Num Lock"}, {145, 0xff14, "Scroll Lock"},
    // Media keys: registered, named by no table.
    {173, 0x1008ff12, nullptr}, {174, 0x1008ff11, nullptr}, {175, 0x1008ff13, nullptr},
    {176, 0x1008ff17, nullptr}, {177, 0x1008ff16, nullptr}, {178, 0x1008ff15, nullptr},
    {179, 0x1008ff14, nullptr},
    {186, 0x003b, ";"}, {187, 0x003d, "+"}, {188, 0x002c, ","}, {189, 0x002d, "-"}, {190, 0x002e, "."},
    {191, 0x002f, "/"}, {192, 0x0060, "`"}, {219, 0x005b, "["}, {220, 0x005c, "\\"}, {221, 0x005d, "]"},
    {222, 0x0027, "'"},
};

const KeyRow* FindKey(uint32_t vk) {
  for (const KeyRow& row : kKeys)
    if (row.vk == vk) return &row;
  return nullptr;
}

// The character a key gives with no modifier held on the keyboard layout
// this table describes (the US layout); 0 for none.
char CharacterOf(uint32_t keysym) {
  if (keysym >= 0x20 && keysym <= 0x7e) return static_cast<char>(keysym);
  if (keysym >= 0xffb0 && keysym <= 0xffb9) return static_cast<char>('0' + (keysym - 0xffb0));
  switch (keysym) {
    case 0xffaa: return '*';
    case 0xffab: return '+';
    case 0xffad: return '-';
    case 0xffae: return '.';
    case 0xffaf: return '/';
    default: return 0;
  }
}

}  // namespace

uint32_t KeysymOfVirtualKey(uint32_t vk) {
  if (vk >= 'A' && vk <= 'Z') return vk + 0x20;  // the lower-case letter
  if (vk >= '0' && vk <= '9') return vk;
  const KeyRow* row = FindKey(vk);
  return row ? row->keysym : 0;
}

uint32_t VirtualKeyOfKeysym(uint32_t keysym) {
  if (keysym >= 'a' && keysym <= 'z') return keysym - 0x20;
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) return keysym;
  if (keysym == 0xffe4) return 17;  // the right Control is Control
  if (keysym == 0xffe2) return 16;  // the right Shift is Shift
  if (keysym == 0xffea) return 18;  // the right Alt is Alt
  if (keysym == 0x002b) return 187;  // '+' is the '=' key shifted
  for (const KeyRow& row : kKeys)
    if (row.keysym == keysym) return row.vk;
  return 0;
}

std::string GetVirtualKeyName(uint32_t vk) {
  if (vk >= 32 && vk <= 126) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
    const KeyRow* row = FindKey(vk);
    if (row) {
      if (const char c = CharacterOf(row->keysym)) return std::string(1, c);
    }
  }
  const KeyRow* row = FindKey(vk);
  return row && row->name ? row->name : "Unknown";
}

}  // namespace sonavox
