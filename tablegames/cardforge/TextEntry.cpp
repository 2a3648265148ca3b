// Text entry from the key state: the first held key in a fixed order, one
// per press.
#include "tablegames/cardforge/TextEntry.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TextEntry.h"

int32_t gEnterTextCursor = 0;

namespace {

constexpr int kDikBackspace = 14, kDikReturn = 28, kDikSpace = 57, kDikComma = 51, kDikPeriod = 52,
              kDikMinus = 12;

bool Down(int code) { return gKeyState[code] != 0; }

// The character a key types, 0 for none; letters first, then digits.
int TypedCharacter(int* code) {
  static const int kLetterRows[3][2] = {{16, 25}, {30, 38}, {44, 50}};
  for (const auto& row : kLetterRows) {
    for (int c = row[0]; c <= row[1]; ++c) {
      if (Down(c)) {
        *code = c;
        return ScanCodeToLetter(c);
      }
    }
  }
  for (int c = 2; c <= 11; ++c) {
    if (Down(c)) {
      *code = c;
      return c == 11 ? '0' : '1' + (c - 2);
    }
  }
  return 0;
}

}  // namespace

int EnterText(char* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 1;
  NoteTextFieldTyping();
  for (int i = 0; i < capacity; ++i) {
    if (buffer[i] == 0) {
      gEnterTextCursor = i;
      break;
    }
  }
  // The cursor is program-wide: another, longer buffer may have left it
  // beyond this one. Held to the buffer's end, Backspace then writes the
  // buffer's last byte.
  gEnterTextCursor = std::clamp(gEnterTextCursor, 0, capacity);
  if (!gKeyReleased) return 1;
  const auto write = [buffer, capacity](char c) {
    if (gEnterTextCursor < capacity - 1) buffer[gEnterTextCursor++] = c;
  };
  int code = 0;
  if (const int c = TypedCharacter(&code)) {
    gKeyReleased = 0;
    write(static_cast<char>(c));
    return 1;
  }
  if (Down(kDikBackspace)) {
    gKeyReleased = 0;
    if (gEnterTextCursor > 0) buffer[--gEnterTextCursor] = 0;
    return 1;
  }
  static const int kMarks[4][2] = {{kDikSpace, ' '}, {kDikComma, ','}, {kDikPeriod, '.'}, {kDikMinus, '-'}};
  for (const auto& m : kMarks) {
    if (Down(m[0])) {
      gKeyReleased = 0;
      write(static_cast<char>(m[1]));
      return 1;
    }
  }
  if (Down(kDikReturn)) {
    gKeyReleased = 0;
    gEnterTextCursor = 0;
    return 0;
  }
  return 1;
}
