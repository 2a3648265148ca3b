#pragma once
// Text typed into fields from the key state: one character per fresh key
// press (US keyboard positions), and text pasted from the clipboard.
#include <cstdint>

#include "engine/Input.h"

// An editor acts only while the keyboard latch gKeyReleased is set, and
// clears it when it acts.

// Set by a text field in every frame in which it takes typing (the two
// editors below set it themselves; fields with their own key reading call
// NoteTextFieldTyping). The controller mapping reads and clears it once a
// frame: while a field types, Space types a space and is no left button.
extern uint32_t gTextFieldTyping;
inline void NoteTextFieldTyping() { gTextFieldTyping = 1; }

extern int32_t gTextCursor;
extern int32_t gAltTextCursor;
constexpr int kClipboardTextSize = 1024;
extern char gClipboardText[kClipboardTextSize];

// Applies at most one key press to the NUL-terminated text in buffer (room
// for size - 1 characters); Ctrl+V pastes. 0 when Enter was pressed, else 1.
int ReadKeyboardText(char* buffer, int32_t size);
// The reduced twin: letters, digits, space, comma, period, minus, Backspace
// and Enter; Alt+V pastes.
int ReadKeyboardTextAltPaste(char* buffer, int32_t size);
// The character a key types with Shift applied; 0 for a key that types none.
int ScanCodeToChar(int32_t code);
// The lower-case letter of a letter key (any other code gives code - 16).
int ScanCodeToLetter(int32_t code);
// At most size - 1 characters of the clipboard's text and a NUL; false when
// the clipboard holds no text (or size is 0).
bool GetClipboardText(char* destination, uint32_t size);
// Copies up to and including the source's NUL, at most count characters.
void CopyBounded(char* destination, const char* source, uint32_t count);
