#pragma once
// The key-capture edit box of the hotkey dialog: a GTK entry that, once it
// has the focus, shows "Press a key...", takes the next key pressed as its
// binding's key and shows the key's name; typed characters never show.
#include <gtk/gtk.h>

namespace sonavox::ui {

// Makes the entry the capture box of binding bindingIndex.
void AttachKeyCapture(GtkWidget* entry, int bindingIndex);

}  // namespace sonavox::ui
