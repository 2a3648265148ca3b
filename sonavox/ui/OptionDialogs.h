#pragma once
// The Settings menu's four dialogs. Each opener makes a new window (several
// copies may be open) and returns it, null when no window could be made.
#include <functional>

#include "sonavox/ui/DialogFrame.h"

namespace sonavox::ui {

Dialog* OpenRadioDialog(GtkWindow* owner);
Dialog* OpenFavoritesDialog(GtkWindow* owner);
Dialog* OpenVisualDialog(GtkWindow* owner);
Dialog* OpenHotkeyDialog(GtkWindow* owner);

// The main window's frame switch, for "Borderless Window"; set by the window.
extern std::function<void()> gToggleMainBorderless;

}  // namespace sonavox::ui
