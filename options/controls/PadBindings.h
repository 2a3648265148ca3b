#pragma once
// The pad-binding blocks: one block of 100 bindings per player for the
// controller pointer, the keyset-mode toggle and the joystick hotkeys; saved
// whole with the last-run record. The flag word (Binding::extra) of a hotkey
// entry is 1 when the hotkey is always active.
#include "engine/Binding.h"

constexpr int kPadBindingEntries = 100;
extern Binding gPadBindingBlocks[4][kPadBindingEntries];
static_assert(sizeof(gPadBindingBlocks) == 4 * 1600);

// The pad-binding entry that a binding-page row from 8 to 44 shows; -1 for other rows.
int PadBindingEntryOfRow(int row);
