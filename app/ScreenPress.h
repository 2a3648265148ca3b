#pragma once
// One press acts on one screen. A mouse press that changes what the player
// is looking at (the screen state, the phase of checkers, Clonkit or
// Spindrel, the manual opening or closing, an in-game menu opening or
// closing, the main menu's Clonkit panel opening, turning to its recorded
// runs or a name entry, or closing, an overlay over the screen opening or
// closing) is used up there: until both buttons have been
// up again, every later screen sees the buttons up, so the press that was
// still held cannot act on the new screen as well.
#include <cstdint>

// 1 while a press that changed the screen is still held.
extern uint32_t gPressUsedUp;
// A press that began on what is drawn over the screen (the jukebox panel,
// the arena-and-camera overlay, the getting-started tutorial over them, or
// what takes every click: the exit popup, the game-mode rankings and the
// scoring details): while it is held it is theirs alone, and the screens
// under them see the buttons up. The chain notes the panels it ran (bits
// 1 << owner, in this frame and the one before) and keeps the buttons it
// hides meanwhile.
enum class PressOwner : uint32_t { kScreen = 0, kJukeboxPanel = 1, kArenaCamera = 2, kTutorial = 3, kOverAll = 4 };
struct OverlayPress {
  PressOwner owner = PressOwner::kScreen;
  uint32_t ran = 0, ranBefore = 0;
  bool hidden = false;
  uint8_t buttons[2] = {};
};
extern OverlayPress gOverlayPress;

// Start of the frame, once the mouse and the controllers are read: the
// buttons hidden while a used-up press is held (released, the press is
// forgotten), and the screen as it stands.
void BeginPressWatch();
// The screen as it stands is the one a press acts on (the start of the
// screen chain).
void SeeScreen();
// Wherever the screen may have changed since: when it has and a button is
// down, that press is used up, from this moment on.
void WatchScreenChange();
// Before any screen of the chain runs: the overlays over the screen, the
// topmost first (the game-mode rankings, the scoring details, the
// arena-and-camera overlay, the jukebox panel's delete prompt or song
// list, the manual), take the key, controller Esc or buttons that close them, and the
// first that takes the press uses it up (UseUpPress), so that neither the
// screen under it nor another overlay acts on it too.
void TakeOverlayPresses();

// The jukebox panel over the screen: shown (F4, or the main menu in use in
// this frame, or for `orFrameBefore` in the frame before, which is what the
// player sees when the chain starts) on every screen but the picture
// settings, and not under the game-mode rankings or the scoring details,
// which are drawn over the whole screen. The watch and the chain ask alike.
bool JukeboxPanelOverScreen(bool orFrameBefore);
// Before any screen of the chain runs: a fresh press while the exit popup,
// the game-mode rankings or the scoring details show is theirs; one on the
// getting-started tutorial's panel (drawn last, over the screen) is the
// tutorial's; one on what the arena-and-camera overlay or, under it, the
// jukebox panel drew in the frame before (while it shows) is theirs. While
// it is held the buttons are hidden from the screens.
void HoldOverlayPress();
// A panel's press given back to it, before it runs (nothing for another's).
void GiveOverlayPressTo(PressOwner owner);
// At the end of the chain: the buttons back for what the frame runs after
// it (the tutorial among them).
void GiveOverlayPress();
// The chain ran the panel in this frame.
void NoteOverlayRan(PressOwner owner);
// The chain ran, in this frame, a panel over the screen that is worked with
// the pointer (the jukebox panel, the arena-and-camera overlay): the frame
// runs the pointer for it even over a screen that turned the pointer off (a
// race, a Clonkit or Spindrel game under way, the how-to-play screen).
bool PointerPanelRan();
