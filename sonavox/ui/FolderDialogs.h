#pragma once
// "Folder Information" (music, sound-font and game folders) and "Internet
// Folder Information" (the stations).
#include <functional>
#include <string>

#include "sonavox/ui/DialogFrame.h"

namespace sonavox::ui {

Dialog* OpenFolderDialog(GtkWindow* owner);
Dialog* OpenInternetFolderDialog(GtkWindow* owner);

// A message box owned by a dialog that waits for the user (caption
// "Information" or "Error"); tests replace it.
extern std::function<void(GtkWindow* parent, const std::string& caption, const std::string& text)> gShowMessage;

// The lines of a dialog's list box, and selecting one (-1: none).
std::vector<std::string> ListLines(GtkWidget* list);
void SelectListLine(GtkWidget* list, int index);

}  // namespace sonavox::ui
