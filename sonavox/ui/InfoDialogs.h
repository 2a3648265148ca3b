#pragma once
// The information dialogs: Song Information, the update dialog and About.
#include <functional>
#include <string>

#include "sonavox/ui/DialogFrame.h"

namespace sonavox::ui {

Dialog* OpenSongInfoDialog(GtkWindow* owner);
// Checks once, at opening, and words its message from that check.
Dialog* OpenUpdateDialog(GtkWindow* owner);
Dialog* OpenAboutDialog(GtkWindow* owner);

// Opens a page or a file with the desktop's default handler; tests replace it.
extern std::function<void(const std::string& address)> gOpenAddress;

}  // namespace sonavox::ui
