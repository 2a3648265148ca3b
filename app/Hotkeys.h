#pragma once
// The global hotkeys: function keys alone or with Ctrl, Alt or Shift and a
// few letter combinations, answered on every screen once per press, and the
// controller's action codes that stand for them. The quick keys that follow
// them in the frame, and the notice both write, are the game object's
// (GameWorld::HandleQuickKeys) and the frame's shared state.
#include <cstdint>

#include "common/FrameState.h"

// One pass over the global hotkey table.
void HandleGlobalHotkeys();
// Restarts the race for the hotkeys: a fresh track, the race's first frame,
// no in-game menu and no race against a recorded run; returns 1.
int HotkeyRestartGame();
// 9: the next Clonkit level; 10: the previous one, when there is one.
// Returns 1.
int HotkeyReloadClonkitLevel(int which);
