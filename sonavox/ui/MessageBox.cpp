#include "sonavox/ui/MessageBox.h"

namespace sonavox::ui {

GtkWidget* NewMessageBox(GtkWindow* parent, GtkDialogFlags flags, const std::string& caption,
                         const std::string& text) {
  GtkWidget* box = gtk_message_dialog_new(parent, flags, caption == "Error" ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  // The dialog's labels wrap at the blanks only: a word longer than a line
  // would widen the box to its length.
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* c = children; c; c = c->next) {
    if (GTK_IS_LABEL(c->data)) gtk_label_set_line_wrap_mode(GTK_LABEL(c->data), PANGO_WRAP_WORD_CHAR);
  }
  g_list_free(children);
  return box;
}

}  // namespace sonavox::ui
