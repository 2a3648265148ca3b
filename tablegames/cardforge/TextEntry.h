#pragma once
// Typing a short text into a caller's buffer, one key per fresh press, for
// the Cardforge editor's names and texts.
#include <cstdint>

// The one text entry's cursor; 0 again when Return ends an entry.
extern int32_t gEnterTextCursor;

// Takes at most one key while the key latch is set: a letter, a digit, a
// blank, ",", ".", "-" (written while the text is shorter than capacity - 1)
// or Backspace; Return, when no other key was taken, ends the entry.
// The bytes after the text must be zero. 1 while the entry goes on, 0 on
// the frame Return ends it.
int EnterText(char* buffer, int capacity);
