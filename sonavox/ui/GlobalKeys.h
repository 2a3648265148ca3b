#pragma once
// Sonavox's global hotkeys through keybinder on X11, and the held keys of
// the volume latches from the X server's keymap. Without X11 (a Wayland
// session) Sonavox says once that it has no global hotkeys and runs on.
#include <string>

#include "sonavox/Hotkeys.h"

namespace sonavox::ui {

// The accelerator text of a binding ("<Ctrl><Shift>a"); empty for key 0 or
// a key the table does not know.
std::string AcceleratorOf(const HotkeyBinding& binding);

// Sets the registration of sonavox/Hotkeys to keybinder when the session
// has X11; false (said once) when it has not.
bool StartGlobalKeys();
void StopGlobalKeys();

// Whether Ctrl, '=' and '-' are held now; all false without X11.
void HeldLatchKeys(bool& ctrl, bool& plus, bool& minus);

// X errors are caught in one trap for the life of the window (on) and dropped
// at its end (off): the window destroyed from outside while a repaint is on
// its way gives one, and that is no reason to end without the one save.
// Nothing without X11.
void TrapWindowErrors(bool on);

}  // namespace sonavox::ui
