#pragma once
// The pad-binding blocks: one block of 100 bindings per player for the
// controller pointer, the keyset-mode toggle and the joystick hotkeys; saved
// whole with the last-run record. The flag word (Binding::extra) of a hotkey
// entry is 1 when the hotkey is always active.
#include "engine/Binding.h"

constexpr int kPadBindingEntries = 100;
extern Binding gPadBindingBlocks[4][kPadBindingEntries];
static_assert(sizeof(gPadBindingBlocks) == 4 * 1600);

// The entries the pointer and the controller page use; 11, 12 and 14..37
// hold the joystick hotkeys.
enum PadEntry : int {
  PadMouseUp = 0,
  PadMouseDown = 1,
  PadMouseLeft = 2,
  PadMouseRight = 3,
  PadLeftClick = 4,
  PadRightClick = 5,
  PadSpareShoulder = 6,
  PadZoomIn = 7,
  PadZoomOut = 8,
  PadBiggerPointer = 9,
  PadSmallerPointer = 10,
  PadKeysetToggle = 13,
};
constexpr int kPadDefaultEntries = 7;
constexpr int kPadHotkeyCount = 26;

// The pad-binding entry that a binding-page row from 8 to 44 shows; -1 for other rows.
int PadBindingEntryOfRow(int row);
// The pad-binding entry of a hotkey id 19..44 (ids 19, 20 -> 11, 12;
// 21..24 -> 14..17; 25 -> 19; 26 -> 18; 27..44 -> 20..37); -1 otherwise.
int PadEntryOfHotkeyId(int id);
// The hotkey entries in latch order: 11, 12, 14..37.
int PadHotkeyEntry(int index);

// Entries 0..6 of every player's block: the right stick moves the pointer,
// the right trigger clicks, the left trigger right-clicks, the right
// shoulder; device 13 on the player's own controller slot.
void SetDefaultPadBindings();
// Whether a pad binding read from a file may stand: device 0, 12, 13 or 14,
// slot 0..3 and a code that device has.
bool IsValidPadBinding(const Binding& binding);
