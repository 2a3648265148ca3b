#pragma once
// What one frame shares between the program's frame and the screens of every
// game: the controller's Esc and action codes, the on-screen notice that the
// hotkeys and quick keys write, and the controller-driven pointer.
#include <cstdint>

#include "common/ResultFlags.h"  // the results of the game in play

// 1 when a controller binding asks for Esc; screens treat it like the Esc key
// and clear it.
extern uint32_t gPadEscape;
extern int32_t gInputAction;          // controller action code, -1 none

// A press that an overlay over the screen took: one press acts on one
// screen. The controller's Esc is cleared, and every key, Esc and mouse
// latch waits for its key or button to be let go, so that no screen under
// the overlay acts on the same press, in this frame or while it is held.
void UseUpPress();
// Esc down as a fresh press: up since Esc last acted, or since any key did.
bool FreshEsc();
extern int32_t gPadHotkeyRequest[3];  // held Alt, Ctrl and Shift from a controller
// 1 while the system's arrow cursor is in use instead of the game's pointer
// sprite; a reload of the art then shows the wait cursor.
extern uint32_t gSystemCursor;

// The notice: a short text in a small panel at the top right, shown for
// gNoticeDuration frame units (0 = hidden); the hotkeys and quick keys write
// it, the frame times and draws it.
extern int32_t gNoticeX, gNoticeY, gNoticeWidth, gNoticeHeight;
extern int32_t gNoticeFontHeight;
extern float gNoticeDuration, gNoticeElapsed;
constexpr int kNoticeTextSize = 256;
extern char gNoticeText[kNoticeTextSize];
// Shows the text (cut to the notice's buffer; nullptr keeps the text it
// has) in the given panel for the given frame units, from the start.
void ShowNotice(const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t fontHeight, float duration);
// The standard notice: x 590, y 3, 200 x 20, font height -16, 100 frame units.
void ShowStandardNotice(const char* text);

// The hotkeys' own state. gHotkeysArmed: 1 after a frame in which none of
// the hotkey latch keys (F1 to F12, both Shift keys, N, A, S, L) is held.
// gHotkeysOff: 1 while the global hotkeys after Alt+O are off. The song
// hotkeys set gSongNoticeRequest; the quick keys then name the song.
extern uint32_t gHotkeysArmed;
extern uint32_t gHotkeysOff;
extern uint32_t gSongNoticeRequest;
// The keys whose global hotkey row acted on the press still held (the bits
// below): the quick keys' notices of F4, F5 and F8 name only what the key
// did, so a key held on from a screen that used it (F4 leaving the picture
// settings) names nothing.
extern uint32_t gHotkeyKeysActed;
constexpr uint32_t kActedF4 = 1, kActedF5 = 2, kActedF8 = 4;
// 1 while the game-mode rankings show over the screen (Ctrl+F3 in play).
extern uint32_t gModeRankingsShown;

// 1 when the running card game was started from the card-games menu: the
// game goes back there when it ends.
extern uint32_t gFromCardMenu;

// The shared text buffer that labels and reports are formatted into.
extern char gTextBuffer[256];

// The controller-driven pointer: whether it moved this frame, where it is
// and the size of its lens.
extern uint32_t gPadPointerActive;
extern int32_t gPadPointerX, gPadPointerY;
extern int32_t gPadPointerSize;
