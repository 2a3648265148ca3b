/*
 * Runs the single SDL window and turns SDL events and stop signals into a queue of window
 * messages. PeekMessage is the consumer: it converts a pending signal into Close and polls SDL
 * only once the queue is empty. StopRequested fills the same queue during long work but removes
 * nothing from it. CreateGameWindow starts video, then the window, then the presenter, and
 * DestroyGameWindow undoes this in reverse. The queue has no lock, so posting and reading belong
 * on one thread.
 */
#include "Window.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "InputEvents.h"
#include "Presenter.h"
#include "StopRequest.h"

namespace plat {

namespace {

SDL_Window* gWindow = nullptr;
// Guards the SDL calls that need video; it can be true without a window, when creating one failed.
bool gVideoOpen = false;
std::deque<Message> gQueue;
volatile std::sig_atomic_t gSignalled = 0;
int gHeadlessClientW = 800, gHeadlessClientH = 600;

// Without a value to match, anything but unset, empty or "0" counts as set.
bool EnvSet(const char* name, const char* value = nullptr) {
  const char* v = std::getenv(name);
  if (!v || !*v) return false;
  if (value) return std::strcmp(v, value) == 0;
  return std::strcmp(v, "0") != 0;
}

// The queue is left alone here, because the signal may have interrupted a push_back halfway;
// PeekMessage turns the flag into a Close message later.
void OnSignal(int) {
  gSignalled = 1;
  NoteStopSignal();
}

void PumpSdlEvents() {
  if (!gVideoOpen) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        PostMessage(MsgType::Close);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Closing the last window makes SDL send SDL_QUIT as well, so the queue can receive two
          // Close messages for one click.
          case SDL_WINDOWEVENT_CLOSE: PostMessage(MsgType::Close); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: PostMessage(MsgType::Activate, 1); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            PostMessage(MsgType::Activate, 0);
            PostMessage(MsgType::KillFocus);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            detail::RepaintWholeWindow();
            PostMessage(MsgType::Paint);
            break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        // Packs each coordinate into 16 bits: (300, 200) becomes 200 << 16 | 300. A negative one
        // wraps, -1 to 0xFFFF, so a reader has to sign-extend each half.
        PostMessage(MsgType::MouseMove, 0,
                    (static_cast<int64_t>(e.motion.x) & 0xFFFF) |
                        ((static_cast<int64_t>(e.motion.y) & 0xFFFF) << 16));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) PostMessage(MsgType::LButtonDown);
        detail::TakeInputEvent(e);  // a quick click is latched for the next read
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) PostMessage(MsgType::LButtonUp);
        detail::TakeInputEvent(e);
        break;
      case SDL_KEYUP:
        detail::TakeInputEvent(e);
        break;
      case SDL_KEYDOWN:
        detail::TakeInputEvent(e);  // a quick tap is latched for the next read
        if (e.key.keysym.mod & KMOD_ALT) {
          // Virtual key codes, as a window procedure knows them (F1..F12 = 0x70..0x7B).
          const SDL_Keycode k = e.key.keysym.sym;
          // F4 gives 0x70 + 3 = 0x73, relying on SDL's codes for F1 to F12 being consecutive.
          // Other keys pass their SDL keycode unchanged.
          const uint64_t vk = (k >= SDLK_F1 && k <= SDLK_F12) ? 0x70 + (k - SDLK_F1)
                                                              : static_cast<uint64_t>(k);
          PostMessage(MsgType::SysKeyDown, vk);
        }
        break;
      default:
        detail::TakeInputEvent(e);  // wheel and game-controller events
        break;
    }
  }
}

}  // namespace

bool IsHeadless() {
  return EnvSet("PEXMORA_HEADLESS") || EnvSet("SDL_VIDEODRIVER", "dummy");
}

bool WindowedRequestedByEnvironment() { return EnvSet("PEXMORA_WINDOWED"); }

bool CreateGameWindow(const char* title, int width, int height, bool windowed) {
  if (IsHeadless()) return true;
  if (!gVideoOpen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::printf("SDL video could not start: %s\n", SDL_GetError());
      return false;
    }
    // Stays set if a later step fails, so another attempt does not start video twice and
    // DestroyGameWindow still shuts it down.
    gVideoOpen = true;
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  int w = width, h = height;
  if (windowed) {
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    // Made at the desktop's size from the start, so that the picture fills the
    // screen even where no window manager applies the full-screen state.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    SDL_DisplayMode mode;
    // If the desktop mode cannot be read, the requested size is kept.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      w = mode.w;
      h = mode.h;
    }
  }
  gWindow = SDL_CreateWindow(title, windowed ? SDL_WINDOWPOS_CENTERED : 0,
                             windowed ? SDL_WINDOWPOS_CENTERED : 0, w, h, flags);
  if (!gWindow) {
    std::printf("SDL window could not be created: %s\n", SDL_GetError());
    return false;
  }
  if (!detail::OpenPresenter(gWindow)) {
    // Clearing the pointer as well keeps GameWindowExists from reporting a window that has no
    // presenter.
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    return false;
  }
  PostMessage(MsgType::Create);
  return true;
}

void DestroyGameWindow() {
  // The presenter was opened on this window, so it is closed while the window still exists.
  detail::ClosePresenter();
  if (gWindow) SDL_DestroyWindow(gWindow);
  gWindow = nullptr;
  if (gVideoOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gVideoOpen = false;
}

bool GameWindowExists() { return gWindow != nullptr || IsHeadless(); }

bool IsKeypad5Held() {
  if (!gVideoOpen) return false;
  // Refreshes the key state without taking events out of SDL's queue, so PumpSdlEvents still sees
  // them.
  SDL_PumpEvents();
  int n = 0;
  const Uint8* keys = SDL_GetKeyboardState(&n);
  return keys && SDL_SCANCODE_KP_5 < n && keys[SDL_SCANCODE_KP_5];
}

void SetWindowedMode(bool windowed, int width, int height) {
  if (!gWindow) return;
  if (windowed) {
    // Full screen is left first, so that the size and position apply to the ordinary window.
    SDL_SetWindowFullscreen(gWindow, 0);
    SDL_SetWindowResizable(gWindow, SDL_TRUE);
    SDL_SetWindowSize(gWindow, width, height);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void GetWindowBorders(int* left, int* top) {
  // SDL reports borders in the order top, left, bottom, right; without a window all stay 0.
  int t = 0, l = 0, b = 0, r = 0;
  if (gWindow) SDL_GetWindowBordersSize(gWindow, &t, &l, &b, &r);
  if (left) *left = l;
  if (top) *top = t;
}

void GetClientSize(int* width, int* height) {
  int w = gHeadlessClientW, h = gHeadlessClientH;
  if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void SetHeadlessClientSize(int width, int height) {
  gHeadlessClientW = width;
  gHeadlessClientH = height;
}

bool PeekMessage(Message* out) {
  if (gSignalled) {
    // Cleared before posting, so a signal arriving in between sets it again and is not lost. The
    // Close goes behind messages already waiting.
    gSignalled = 0;
    PostMessage(MsgType::Close);
  }
  if (gQueue.empty()) PumpSdlEvents();
  if (gQueue.empty()) return false;
  *out = gQueue.front();
  gQueue.pop_front();
  return true;
}

void PostMessage(MsgType type, uint64_t wParam, int64_t lParam) {
  gQueue.push_back(Message{type, wParam, lParam});
}

void PostQuitMessage(int code) {
  // Going through uint32_t keeps the code to 32 bits: -1 arrives as 0xFFFFFFFF, without sign
  // extension into the upper half.
  PostMessage(MsgType::Quit, static_cast<uint64_t>(static_cast<uint32_t>(code)));
}

// Only queues Destroy; the SDL window stays open until DestroyGameWindow is called.
int64_t DefaultWindowProc(const Message& msg) {
  if (msg.type == MsgType::Close) PostMessage(MsgType::Destroy);
  return 0;
}

bool StopRequested() {
  if (StopSignalled()) return true;
  // The window's events are taken into the queue at most every 50 ms: often
  // enough for a click on the close button, rarely enough for a busy scan.
  static uint32_t lastPump = 0;
  if (gVideoOpen) {
    const uint32_t now = SDL_GetTicks();
    // Zero means never pumped, hence a tick of 0 is stored as 1. The unsigned difference also
    // holds when the counter wraps: from 0xFFFFFFF0 to 10 is 26 ms.
    if (lastPump == 0 || now - lastPump >= 50) {
      lastPump = now == 0 ? 1 : now;
      PumpSdlEvents();
    }
  }
  // The whole queue is searched, since mouse moves or other messages may stand ahead of the
  // request.
  for (const Message& m : gQueue) {
    if (m.type == MsgType::Close || m.type == MsgType::Destroy || m.type == MsgType::Quit) return true;
  }
  return false;
}

void InstallQuitSignals() {
  // Zeroed flags leave out SA_RESTART, so a blocking system call can return early with EINTR when
  // a signal arrives.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void ShowSystemCursor(bool show) {
  if (gVideoOpen) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetWaitCursor(bool waiting) {
  if (!gVideoOpen) return;
  static SDL_Cursor* wait = nullptr;
  static SDL_Cursor* arrow = nullptr;
  // A reference, so that the cursor made below is stored in the matching static and reused by
  // later calls. If none can be made, the current shape stays and the next call tries again.
  SDL_Cursor*& cursor = waiting ? wait : arrow;
  if (!cursor) cursor = SDL_CreateSystemCursor(waiting ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace plat
