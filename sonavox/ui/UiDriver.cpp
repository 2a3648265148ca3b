/*
 * Operates GTK widgets from code and reads back what they show. InitToolkit has to succeed before
 * widgets are made. Calls such as ClickButton act at once, while redraws and window closing wait
 * for the main loop, so Pump or IterateOnce must run before their effect can be seen. Image is a
 * separate drawing surface in memory whose pixels can be examined.
 */
#include "sonavox/ui/UiDriver.h"

#include <cairo.h>
#include <gtk/gtk.h>

namespace sonavox::ui::driver {

// Returns false when no display can be opened, where plain gtk_init would end the program.
bool InitToolkit() { return gtk_init_check(nullptr, nullptr); }

void Pump() {
  while (gtk_events_pending()) gtk_main_iteration();
}

// Does not wait for an event; the sleep keeps a polling loop from using a whole processor.
void IterateOnce(unsigned long napMicroseconds) {
  g_main_context_iteration(nullptr, FALSE);
  g_usleep(napMicroseconds);
}

GtkWidget* NewOwnerWindow() { return gtk_window_new(GTK_WINDOW_TOPLEVEL); }

void DestroyWidget(GtkWidget* widget) { gtk_widget_destroy(widget); }

GtkWindow* AsWindow(GtkWidget* widget) { return GTK_WINDOW(widget); }

// Asks the window to close as its close button would, so a handler can refuse, unlike
// DestroyWidget.
void CloseWindow(GtkWidget* window) { gtk_window_close(GTK_WINDOW(window)); }

void QueueDraw(GtkWidget* widget) { gtk_widget_queue_draw(widget); }

double Opacity(GtkWidget* widget) { return gtk_widget_get_opacity(widget); }

void ClickButton(GtkWidget* button) { gtk_button_clicked(GTK_BUTTON(button)); }

std::string ButtonCaption(GtkWidget* button) {
  const char* label = gtk_button_get_label(GTK_BUTTON(button));
  return label ? label : "";
}

// Shows the box without waiting for an answer and leaves it open. The box must be a
// GtkMessageDialog.
MessageBoxView ShowMessageBox(GtkWidget* box) {
  gtk_widget_show(box);
  // Lets the window be laid out before its size is read.
  Pump();
  MessageBoxView view;
  gtk_window_get_size(GTK_WINDOW(box), &view.width, &view.height);
  const char* title = gtk_window_get_title(GTK_WINDOW(box));
  view.title = title ? title : "";
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* c = children; c; c = c->next) {
    // Hidden labels are left out, such as an unset secondary text; visible ones are joined with no
    // separator.
    if (GTK_IS_LABEL(c->data) && gtk_widget_get_visible(GTK_WIDGET(c->data))) {
      view.text += gtk_label_get_text(GTK_LABEL(c->data));
    }
  }
  // Only the list belongs to the caller, not the widgets in it.
  g_list_free(children);
  return view;
}

bool ToggleActive(GtkWidget* button) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)); }

// Replaces the whole text, so a change handler first sees the field empty.
void TypeText(GtkWidget* editable, const std::string& text) {
  gtk_editable_delete_text(GTK_EDITABLE(editable), 0, -1);
  int position = 0;
  gtk_editable_insert_text(GTK_EDITABLE(editable), text.c_str(), static_cast<int>(text.size()), &position);
}

int ComboActive(GtkWidget* combo) { return gtk_combo_box_get_active(GTK_COMBO_BOX(combo)); }

void SetComboActive(GtkWidget* combo, int index) { gtk_combo_box_set_active(GTK_COMBO_BOX(combo), index); }

// Returns false when no row has the id.
bool SetComboActiveId(GtkWidget* combo, const char* id) {
  return gtk_combo_box_set_active_id(GTK_COMBO_BOX(combo), id);
}

// The counter must outlive the connection. Returning FALSE lets the widget's own drawing go on.
void CountDraws(GtkWidget* widget, int* counter) {
  g_signal_connect(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer n) {
                     ++*static_cast<int*>(n);
                     return FALSE;
                   }),
                   counter);
}

// Text that cannot be parsed gives key 0 and no modifiers.
Accelerator ParseAccelerator(const std::string& text) {
  guint key = 0;
  GdkModifierType mods = GdkModifierType(0);
  gtk_accelerator_parse(text.c_str(), &key, &mods);
  Accelerator a;
  a.key = key;
  a.ctrl = (mods & GDK_CONTROL_MASK) != 0;
  a.alt = (mods & GDK_MOD1_MASK) != 0;
  a.shift = (mods & GDK_SHIFT_MASK) != 0;
  return a;
}

// Starts black, so Ink counts nothing until something is drawn.
Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)) {
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

Image::~Image() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

int Image::Width() const { return cairo_image_surface_get_width(surface_); }

int Image::Height() const { return cairo_image_surface_get_height(surface_); }

// The position must lie inside the image, as it is not checked. The mask drops the unused top byte
// of an RGB24 pixel.
uint32_t Image::Pixel(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_) + x * 4) & 0xFFFFFF;
}

// Counts the pixels that are not pure black; anything drawn in black is not counted.
int Image::Ink(int x, int y, int width, int height) const {
  int n = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i) n += Pixel(i, j) != 0;
  return n;
}

}  // namespace sonavox::ui::driver
