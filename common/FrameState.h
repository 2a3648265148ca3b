#pragma once
// What one frame shares between the program's frame and the screens of every
// game: the controller's Esc and action codes, the on-screen notice that the
// hotkeys and quick keys write, and the controller-driven pointer.
#include <cstdint>

// 1 when a controller binding asks for Esc; screens treat it like the Esc key
// and clear it.
extern uint32_t gPadEscape;
extern int32_t gInputAction;          // controller action code, -1 none
extern int32_t gPadHotkeyRequest[3];  // held Alt, Ctrl and Shift from a controller
// 1 while the system's arrow cursor is in use instead of the game's pointer
// sprite; a reload of the art then shows the wait cursor.
extern uint32_t gSystemCursor;

// The notice: a short text in a small panel, shown for gNoticeDuration
// frame units (0 = hidden).
extern int32_t gNoticeX, gNoticeY, gNoticeWidth, gNoticeHeight;
extern int32_t gNoticeFontHeight;
extern float gNoticeDuration, gNoticeElapsed;
extern char gNoticeText[256];

// The shared text buffer that labels and reports are formatted into.
extern char gTextBuffer[256];

// The controller-driven pointer: whether it moved this frame, where it is
// and the size of its lens.
extern uint32_t gPadPointerActive;
extern int32_t gPadPointerX, gPadPointerY;
extern int32_t gPadPointerSize;
