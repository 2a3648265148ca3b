#include "sonavox/ui/KeyCapture.h"

#include <string>

#include "sonavox/Hotkeys.h"

namespace sonavox::ui {
namespace {

gboolean OnFocusIn(GtkWidget* entry, GdkEvent*, gpointer) {
  gtk_entry_set_text(GTK_ENTRY(entry), KeyCaptureFocus().c_str());
  return TRUE;  // the entry's own focus handling (selecting its text) does not run
}

gboolean OnKeyPress(GtkWidget* entry, GdkEventKey* event, gpointer index) {
  std::string text;
  if (KeyCaptureKeyDown(GPOINTER_TO_INT(index), VirtualKeyOfKeysym(event->keyval), text)) {
    gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
    return TRUE;
  }
  // Characters are swallowed; keys without one (Tab, arrows) work as usual.
  return gdk_keyval_to_unicode(event->keyval) != 0 ? TRUE : FALSE;
}

}  // namespace

void AttachKeyCapture(GtkWidget* entry, int bindingIndex) {
  g_signal_connect(entry, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
  g_signal_connect(entry, "key-press-event", G_CALLBACK(OnKeyPress), GINT_TO_POINTER(bindingIndex));
}

}  // namespace sonavox::ui
