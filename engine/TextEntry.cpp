/*
 * Turns the shared key state into edits of a caller's buffer, at most one key action per call.
 * Both public editors run EditText with their own cursor variable and differ in paste modifier and
 * key set. The latch gKeyReleased gates each key action and is cleared by the key that acts, so a
 * held key does not repeat until the latch is set again. The cursor is recomputed from the text's
 * length on each call, so typing and erasing happen at the end of the text.
 */
#include "engine/TextEntry.h"

#include <cstring>
#include <string>

#include "engine/Input.h"
#include "platform/Clipboard.h"

uint32_t gTextFieldTyping = 0;
int32_t gTextCursor = 0;
int32_t gAltTextCursor = 0;
char gClipboardText[kClipboardTextSize] = {};

namespace {

constexpr int kKeyBackspace = 0x0E, kKeyEnter = 0x1C, kKeySpace = 0x39, kKeyV = 0x2F;
constexpr int kKeyComma = 0x33, kKeyPeriod = 0x34, kKeyMinus = 0x0C;

// Letter keys by scan code: 16..25, 30..38 and 44..50 on a US keyboard.
char LetterOf(int code) {
  static const char kTop[] = "qwertyuiop";
  static const char kMiddle[] = "asdfghjkl";
  static const char kBottom[] = "zxcvbnm";
  if (code >= 16 && code <= 25) return kTop[code - 16];
  if (code >= 30 && code <= 38) return kMiddle[code - 30];
  if (code >= 44 && code <= 50) return kBottom[code - 44];
  return 0;
}

bool Held(int code) { return gKeyState[code] != 0; }

// The text's length, made safe: a buffer without a NUL is cut to size - 1.
int32_t TextLength(char* buffer, int32_t size) {
  const size_t n = strnlen(buffer, static_cast<size_t>(size));
  if (n >= static_cast<size_t>(size)) {
    buffer[size - 1] = '\0';
    return size - 1;
  }
  return static_cast<int32_t>(n);
}

// Replaces the whole text instead of inserting at the cursor. CopyBounded writes no NUL when the
// source fills the count, so the last byte is set by hand: with size 4, "hello" copies as 'h',
// 'e', 'l', 'l' and ends as "hel". Without clipboard text the buffer stays as it was.
void Paste(char* buffer, int32_t size) {
  if (!GetClipboardText(gClipboardText, kClipboardTextSize)) return;
  CopyBounded(buffer, gClipboardText, static_cast<uint32_t>(size));
  buffer[size - 1] = '\0';
}

void Type(char* buffer, int32_t size, int32_t* cursor, int ch) {
  // The bound keeps one byte for the NUL: with size 4 a character is taken at cursor 0 to 2 and
  // dropped at 3.
  if (!ch || *cursor >= size - 1) return;
  buffer[*cursor] = static_cast<char>(ch);
  ++*cursor;
  buffer[*cursor] = '\0';
}

void Erase(char* buffer, int32_t* cursor) {
  if (*cursor <= 0) return;
  --*cursor;
  buffer[*cursor] = '\0';
}

// The first held letter key (row by row), then the first held digit key.
int FirstLetterOrDigit() {
  // Only the first match counts, so with Q and 1 held together the letter wins.
  static const int kRanges[][2] = {{16, 25}, {30, 38}, {44, 50}, {2, 11}};
  for (const auto& r : kRanges) {
    for (int k = r[0]; k <= r[1]; ++k) {
      if (Held(k)) return k;
    }
  }
  return -1;
}

struct Punctuation {
  int code;
  char plain, shifted;
};

constexpr Punctuation kFirstMarks[] = {
    {kKeyComma, ',', '<'}, {kKeyPeriod, '.', '>'}, {kKeyMinus, '-', '_'}};
constexpr Punctuation kLaterMarks[] = {
    {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x35, '/', '?'}, {0x2B, '\\', '|'},
    {0x0D, '=', '+'}, {0x1A, '[', '{'},  {0x1B, ']', '}'}, {0x29, '`', '~'}};

// One editor; `full` selects the full key set with Shift marks.
int EditText(char* buffer, int32_t size, int32_t* cursor, bool pasteWithCtrl, bool full) {
  if (!buffer || size <= 0) return 1;
  NoteTextFieldTyping();
  const bool pasteModifier = pasteWithCtrl ? IsCtrlDown() : IsAltDown();
  // Paste is tested before the letters and clears the latch even if the clipboard gave nothing;
  // the return on a cleared latch below then keeps the same V from being typed as a letter.
  if (Held(kKeyV) && pasteModifier && gKeyReleased == 1) {
    gKeyReleased = 0;
    Paste(buffer, size);
  }
  *cursor = TextLength(buffer, size);
  if (gKeyReleased == 0) return 1;

  const bool shift = IsShiftDown() != 0;
  if (const int k = FirstLetterOrDigit(); k >= 0) {
    gKeyReleased = 0;
    Type(buffer, size, cursor, ScanCodeToChar(k));
    return 1;
  }
  if (Held(kKeySpace)) {
    gKeyReleased = 0;
    Type(buffer, size, cursor, ' ');
    return 1;
  }
  for (const Punctuation& p : kFirstMarks) {
    if (Held(p.code)) {
      gKeyReleased = 0;
      Type(buffer, size, cursor, full && shift ? p.shifted : p.plain);
      return 1;
    }
  }
  if (Held(kKeyBackspace)) {
    gKeyReleased = 0;
    Erase(buffer, cursor);
    return 1;
  }
  if (Held(kKeyEnter)) {
    gKeyReleased = 0;
    *cursor = 0;
    return 0;
  }
  if (!full) return 1;
  for (const Punctuation& p : kLaterMarks) {
    if (Held(p.code)) {
      gKeyReleased = 0;
      Type(buffer, size, cursor, shift ? p.shifted : p.plain);
      return 1;
    }
  }
  return 1;
}

}  // namespace

int ReadKeyboardText(char* buffer, int32_t size) {
  return EditText(buffer, size, &gTextCursor, true, true);
}

int ReadKeyboardTextAltPaste(char* buffer, int32_t size) {
  return EditText(buffer, size, &gAltTextCursor, false, false);
}

int ScanCodeToChar(int32_t code) {
  static const char kDigits[] = "1234567890";
  static const char kShiftedDigits[] = "!@#$%^&*()";
  const bool shift = IsShiftDown() != 0;
  // Digit keys run from 2 to 11, so code 2 gives '1' and code 11 gives '0', or '!' and ')' with
  // Shift.
  if (code >= 2 && code <= 11) return shift ? kShiftedDigits[code - 2] : kDigits[code - 2];
  const char letter = LetterOf(code);
  if (!letter) return 0;
  return shift ? letter - 'a' + 'A' : letter;
}

int ScanCodeToLetter(int32_t code) {
  const char letter = LetterOf(code);
  return letter ? letter : code - 16;
}

bool GetClipboardText(char* destination, uint32_t size) {
  if (!destination || size == 0) return false;
  std::string text;
  if (!plat::GetClipboardText(&text)) return false;
  CopyBounded(destination, text.c_str(), size);
  destination[size - 1] = '\0';
  return true;
}

void CopyBounded(char* destination, const char* source, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    destination[i] = source[i];
    if (source[i] == '\0') return;
  }
}
