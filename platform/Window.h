#pragma once
// The game's one window and its message queue. The shell reads messages the
// way a window procedure expects them; SDL events, the window's close button
// and SIGINT/SIGTERM all arrive here as messages. Headless (PEXMORA_HEADLESS=1
// or SDL_VIDEODRIVER=dummy) there is no window: the queue still works and
// frames are presented nowhere.
#include <cstdint>

#include "Surface.h"

namespace plat {

enum class MsgType : uint32_t {
  None,
  Create,
  Destroy,
  Close,        // the user or the system asks the window to close
  Activate,     // wParam 0 = inactive, 1 = active
  KillFocus,
  Paint,
  SysKeyDown,   // wParam = virtual key
  MouseMove,    // lParam = x | y << 16 (client coordinates)
  LButtonDown,
  LButtonUp,
  Quit,         // wParam = exit code
};

struct Message {
  MsgType type = MsgType::None;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

bool IsHeadless();
// PEXMORA_WINDOWED=1: windowed mode for people who start the game from a launcher.
bool WindowedRequestedByEnvironment();

// Opens the video system and the window (client area width x height). Full
// screen is desktop full screen with the picture scaled to fit; windowed is a
// sizeable, captioned window. Headless it opens nothing and succeeds.
bool CreateGameWindow(const char* title, int width, int height, bool windowed);
void DestroyGameWindow();
bool GameWindowExists();

// Whether numeric-keypad 5 is held right now (read once the window exists).
bool IsKeypad5Held();
// Switches an open window between full screen and an 800 x 600 client area.
void SetWindowedMode(bool windowed, int width, int height);

// Distance from the window's outer top-left corner to its client area.
void GetWindowBorders(int* left, int* top);
void GetClientSize(int* width, int* height);
// Headless only: the client size that presenting reports (tests).
void SetHeadlessClientSize(int width, int height);

// Takes one message from the queue without waiting; false when there is none.
bool PeekMessage(Message* out);
void PostMessage(MsgType type, uint64_t wParam = 0, int64_t lParam = 0);
void PostQuitMessage(int code);
// What a window does with a message its procedure leaves alone (Close
// destroys the window, which posts Destroy).
int64_t DefaultWindowProc(const Message& msg);

// SIGINT and SIGTERM post a Close message, so every way out is the orderly one.
void InstallQuitSignals();
// Whether the program is asked to stop while it is busy (a long scan at
// start-up): SIGINT or SIGTERM came, or a close request (the window's close
// button) waits in the queue. The window's events are read into the queue on
// the way; the request itself stays there for the message loop.
bool StopRequested();

// Shows the frame: one to one in an 800 x 600 window, stretched to the whole
// client area of a window of another size, scaled with its aspect kept when
// full screen. False when it could not be shown.
bool PresentFrame(const Surface& frame, bool windowed);
// How frames reach the window ("window surface", or the texture format and
// the renderer), chosen when the window opens; "none" without a window.
const char* PresentPathName();

void ShowSystemCursor(bool show);
// The system cursor's shape: the wait cursor while the program is busy, the
// arrow otherwise.
void SetWaitCursor(bool waiting);

}  // namespace plat
