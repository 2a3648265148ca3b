#pragma once
// Sonavox's message boxes: the toolkit's message dialog with its text
// wrapped at the blanks and, where a word is longer than a line (a file
// name, a web address), inside the word, so that no box is wider than an
// 800-pixel screen.
#include <gtk/gtk.h>

#include <string>

namespace sonavox::ui {

// A message box captioned `caption` ("Error" shows the error icon, any other
// caption the information icon) with one "OK" button; not yet shown.
GtkWidget* NewMessageBox(GtkWindow* parent, GtkDialogFlags flags, const std::string& caption,
                         const std::string& text);

}  // namespace sonavox::ui
