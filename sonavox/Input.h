#pragma once
// The main window's input and time: clicks on the painted controls, bars,
// cells and hearts, the menu commands, paging, and the window timers' work.
#include <cstdint>

namespace sonavox {

// Moves gListPage by delta (-1 or +1) within the current view's pages.
void ScrollSongList(int32_t delta);

// A left or right click at a point in client pixels.
void HandleLeftClick(int32_t x, int32_t y);
void HandleRightClick(int32_t x, int32_t y);
// Opens or closes the search box (control 14).
void ToggleSearch();

// Menu command ids: the number each item of the main window's menu carries;
// the window opens the item's dialog or runs it through RunMenuCommand.
enum MenuCommand : int32_t {
  kMenuExit = 3, kMenuPlayPause = 4, kMenuStart = 5, kMenuStop = 6, kMenuNextSong = 7,
  kMenuPreviousSong = 8, kMenuRadio = 9, kMenuFavorites = 10, kMenuHotkeys = 11, kMenuSongInfo = 12,
  kMenuNextSoundFont = 13, kMenuPreviousSoundFont = 14, kMenuDisplay = 15, kMenuLocalFolders = 16,
  kMenuMergeFavorites = 18, kMenuAbout = 19, kMenuNextPlaylist = 20, kMenuPreviousPlaylist = 21,
  kMenuInternetUrl = 22, kMenuPlayGame = 23, kMenuUpdate = 24, kMenuSyncLibrary = 25,
};
void RunMenuCommand(int32_t id);

// Timer 1 (250 ms): the position and the automatic advance, every tick,
// whether or not the window is drawn. True when the window should repaint
// the big area (a redraw was asked for); the caller repaints.
bool RedrawTick();
// Timer 2001: the end of the volume notice.
void VolumeNoticeTick();

// The idle timer that hides the frame (borderlessAuto): the window tells the
// mouse's screen position; the state says what to do.
struct AutoBorderless {
  uint8_t hidden = 0;        // gAutoBorderless: the idle timer hid the frame
  uint8_t justRestored = 0;  // gJustRestored
  int32_t lastX = -1, lastY = -1;
  bool timerRunning = false;
};
extern AutoBorderless gAutoBorderlessState;
// Mouse moved to a screen point: true when the frame must come back now
// (ToggleBorderless). The idle timer is (re)started by the caller when
// gAutoBorderlessState.timerRunning became true.
bool AutoBorderlessMouseMove(int32_t screenX, int32_t screenY);
// The idle tick: true when the frame must be hidden now.
bool AutoBorderlessTick();

}  // namespace sonavox
