/*
 * Builds GTK windows whose controls sit at fixed pixel positions over a canvas of painted labels,
 * and keeps a list of the open ones. MakeDialog ties a heap-allocated Dialog to its window, and
 * the window's destroy handler frees it, so a Dialog pointer is dead once its window is gone.
 * Callbacks given to the Add functions move to the heap and are freed with their signal
 * connections. Text put into a number field passes the digit filter and then the change handler,
 * and steps by arrow or key take that same path through StepSpinEdit.
 */
#include "sonavox/ui/DialogFrame.h"

#include <algorithm>

#include "sonavox/Dialogs.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Shell.h"
#include "sonavox/ui/MessageBox.h"
#include "sonavox/ui/SkinDraw.h"

namespace sonavox::ui {
namespace {

// Pointers in opening order: MakeDialog appends, and OnDestroy takes the entry out before it frees
// the dialog, so no freed dialog stays listed.
std::vector<Dialog*> gOpenDialogs;

// Owned by its GLib source, whose destroy notification deletes it when the source is removed.
struct Timer {
  Dialog* dialog;
  std::function<void()> tick;
};

// Owned by the entry under its "spin" key and deleted with it. The maximum bounds the default step
// only; typed text is not clamped to it.
struct SpinField {
  Dialog* dialog;
  int maximum;
  std::function<void(const std::string&)> changed;
  std::function<int(const std::string&, int)> stepped;
};

// Asks for the labels anew on each paint and caches nothing, so queueing a repaint is enough to
// show changed values.
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  Dialog* d = static_cast<Dialog*>(data);
  const Rgb black{0, 0, 0};
  for (const DialogLabel& l : PaintedLabels(d))
    DrawTextBox(cr, l.text, static_cast<float>(l.x), static_cast<float>(l.y), static_cast<float>(l.width),
                static_cast<float>(l.height), l.fontHeight, l.border ? 1 : 0, l.scaled, l.bold, l.alignment,
                l.centerVertically, l.wrap, black, black);
  return FALSE;
}

// Sends the close box through CloseDialog so that the closing actions run. TRUE stops GTK's
// default handling, which would destroy a window that is already destroyed.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  CloseDialog(static_cast<Dialog*>(data));
  return TRUE;
}

// The one place that frees a Dialog. It stops the timers itself because a window can be destroyed
// without CloseDialog; after CloseDialog the list is already empty, so no timer id is removed
// twice.
void OnDestroy(GtkWidget*, gpointer data) {
  Dialog* d = static_cast<Dialog*>(data);
  for (guint t : d->timers) g_source_remove(t);
  d->timers.clear();
  gOpenDialogs.erase(std::remove(gOpenDialogs.begin(), gOpenDialogs.end(), d), gOpenDialogs.end());
  delete d;
}

// An id of 0 leaves the control out of the map, and a size of -1 keeps GTK's natural size. The
// control is shown here because MakeDialog's show_all ran before it existed.
void Place(Dialog* d, GtkWidget* w, int id, int x, int y, int width, int height) {
  gtk_widget_set_size_request(w, width, height);
  gtk_fixed_put(GTK_FIXED(d->layout), w, x, y);
  if (id) d->controls[id] = w;
  gtk_widget_show(w);
}

void OnButtonClicked(GtkButton*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }
void OnToggled(GtkToggleButton* b, gpointer data) {
  (*static_cast<std::function<void(bool)>*>(data))(gtk_toggle_button_get_active(b) != 0);
}
// GTK calls this when the connection ends, so the heap copy of the callback lives as long as the
// signal can fire. F must be the very type that was allocated.
template <typename F>
void FreeFunction(gpointer data, GClosure*) {
  delete static_cast<F*>(data);
}

void OnComboChanged(GtkComboBox* combo, gpointer data) {
  auto* chosen = static_cast<std::function<void(int, int)>*>(data);
  Dialog* d = static_cast<Dialog*>(g_object_get_data(G_OBJECT(combo), "dialog"));
  // Selections made by SelectComboItem arrive here too; the flag keeps them from counting as the
  // user's choice.
  if (d && d->updating) return;
  const int index = gtk_combo_box_get_active(combo);
  // GTK reports -1 when the selection is cleared, which is no choice.
  if (index < 0) return;
  // The item's id is its data as decimal text, written by AddComboItem: data 12 was stored as "12"
  // and comes back as 12. An item with no id gives -1.
  const gchar* id = gtk_combo_box_get_active_id(combo);
  (*chosen)(index, id ? std::atoi(id) : -1);
}

// Digits only: anything else typed or pasted is dropped.
void OnInsertText(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer) {
  std::string digits;
  // A negative length means that the text is NUL-terminated.
  const std::string in(text, length < 0 ? std::char_traits<char>::length(text) : static_cast<size_t>(length));
  for (char c : in)
    if (c >= '0' && c <= '9') digits += c;
  // Pure digits go on to GTK's own insertion; only mixed text is replaced below.
  if (digits == in) return;
  // Stops the original insertion and puts in the filtered text instead: pasting "a1b2" inserts
  // "12", and "abc" inserts nothing.
  g_signal_stop_emission_by_name(editable, "insert-text");
  if (digits.empty()) return;
  // Blocked so that the nested insertion is not filtered a second time. Passing position on lets
  // GTK move it past the digits that really went in.
  g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(OnInsertText), nullptr);
  gtk_editable_insert_text(editable, digits.c_str(), static_cast<gint>(digits.size()), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(OnInsertText), nullptr);
}

// Passes the text as it stands, so the callback must accept an empty field and numbers above the
// maximum.
void OnFieldChanged(GtkEditable* editable, gpointer data) {
  SpinField* f = static_cast<SpinField*>(data);
  if (f->changed) f->changed(gtk_entry_get_text(GTK_ENTRY(editable)));
}

// TRUE consumes the arrow key, so GTK does not also use it to move the focus.
gboolean OnFieldKey(GtkWidget* entry, GdkEventKey* event, gpointer) {
  if (event->keyval == GDK_KEY_Up || event->keyval == GDK_KEY_KP_Up) {
    StepSpinEdit(entry, 1);
    return TRUE;
  }
  if (event->keyval == GDK_KEY_Down || event->keyval == GDK_KEY_KP_Down) {
    StepSpinEdit(entry, -1);
    return TRUE;
  }
  return FALSE;
}

gboolean OnArrowsDraw(GtkWidget* w, cairo_t* cr, gpointer) {
  const int width = gtk_widget_get_allocated_width(w), height = gtk_widget_get_allocated_height(w);
  cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset centres the one-pixel frame on whole pixels, which keeps it sharp.
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_move_to(cr, 0, height / 2.0);
  cairo_line_to(cr, width, height / 2.0);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Each triangle is centred in its half. At 14 by 20 pixels, cx is 7 and q is 5: the upper one
  // runs from y 7 to its tip at 3, the lower from 13 to 17.
  const double cx = width / 2.0, q = height / 4.0;
  cairo_move_to(cr, cx - 3, q + 2);
  cairo_line_to(cr, cx + 3, q + 2);
  cairo_line_to(cr, cx, q - 2);
  cairo_close_path(cr);
  cairo_move_to(cr, cx - 3, 3 * q - 2);
  cairo_line_to(cr, cx + 3, 3 * q - 2);
  cairo_line_to(cr, cx, 3 * q + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  return TRUE;
}

gboolean OnArrowsPress(GtkWidget* w, GdkEventButton* event, gpointer entry) {
  // GTK adds a separate double-click event to the two plain presses; ignoring it makes a double
  // click count as two steps, not three.
  if (event->type != GDK_BUTTON_PRESS || event->button != 1) return FALSE;
  // The upper half steps up and the lower half down: at a height of 20, y 9 gives 1 and y 10 gives
  // -1.
  StepSpinEdit(GTK_WIDGET(entry), event->y < gtk_widget_get_allocated_height(w) / 2.0 ? 1 : -1);
  return TRUE;
}

// Asks GLib to keep the source, so a timer ends by g_source_remove and not by anything its tick
// returns.
gboolean OnTimer(gpointer data) {
  static_cast<Timer*>(data)->tick();
  return G_SOURCE_CONTINUE;
}

// Returns at once and leaves the box open; whatever response the user gives destroys it.
void ShowInformation(GtkWindow* parent, const char* text) {
  GtkWidget* box = NewMessageBox(parent, GTK_DIALOG_DESTROY_WITH_PARENT, "Information", text ? text : "");
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

// Waits in a nested main loop until the user answers. Cancelling, or a choice without a local file
// name, gives an empty path. GTK hands over the name's memory, hence the g_free.
std::string AskFolderWithChooser(GtkWindow* parent, const char* title) {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(title, parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                                   GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT, nullptr);
  if (!chooser) return "";
  std::string path;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    if (name) path = name;
    g_free(name);
  }
  gtk_widget_destroy(chooser);
  return path;
}

// Controls keep the pixel sizes of their layout: the theme's padding and
// minimum heights would grow a 20-pixel field to 34.
void StyleDialogControls(GtkWidget* window) {
  static GtkCssProvider* provider = nullptr;
  // The rules go to the whole screen, so they are added once; adding them for each dialog would
  // pile up providers. The style class set below limits them to these dialogs.
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider,
                                    ".pexmora-dialog entry { min-height: 0; padding: 0 3px; }"
                                    ".pexmora-dialog button { min-height: 0; padding: 0 4px; }"
                                    ".pexmora-dialog combobox button { min-height: 0; padding: 0 4px; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  gtk_style_context_add_class(gtk_widget_get_style_context(window), "pexmora-dialog");
}

}  // namespace

std::function<std::string(GtkWindow*, const char*)> gAskFolder = AskFolderWithChooser;

// Shows the window before the caller has added controls or set labels and closing. Until labels is
// set, the canvas paints nothing.
Dialog* MakeDialog(const char* title, int width, int height, bool fixedFrame, GtkWindow* owner) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window) return nullptr;
  Dialog* d = new Dialog;
  d->window = window;
  d->owner = owner;
  gtk_window_set_title(GTK_WINDOW(window), title);
  if (owner) gtk_window_set_transient_for(GTK_WINDOW(window), owner);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  if (fixedFrame) {
    gtk_widget_set_size_request(window, width, height);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  }
  StyleDialogControls(window);
  d->layout = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), d->layout);
  // Put into the layout before the controls, so that GtkFixed draws it beneath them.
  d->canvas = gtk_drawing_area_new();
  gtk_widget_set_size_request(d->canvas, width, height);
  gtk_fixed_put(GTK_FIXED(d->layout), d->canvas, 0, 0);
  g_signal_connect(d->canvas, "draw", G_CALLBACK(OnDraw), d);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), d);
  g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), d);
  gOpenDialogs.push_back(d);
  gtk_widget_show_all(window);
  return d;
}

// The dialog pointer must not be used after this call, since destroying the window frees it.
void CloseDialog(Dialog* d) {
  if (!d) return;
  // Stopped before the closing actions, so no tick runs if those actions enter a main loop.
  for (guint t : d->timers) g_source_remove(t);
  d->timers.clear();
  if (d->closing) {
    // Moved out and cleared before the call, so the same actions are not found again if the dialog
    // is closed while they run.
    auto closing = std::move(d->closing);
    d->closing = nullptr;
    closing();
  }
  gtk_widget_destroy(d->window);  // the destroy handler frees d
}

void RepaintDialog(Dialog* d) {
  if (d && d->canvas) gtk_widget_queue_draw(d->canvas);
}

// A null dialog, or one whose labels are not set yet, gives an empty list.
std::vector<DialogLabel> PaintedLabels(Dialog* d) {
  return d && d->labels ? d->labels() : std::vector<DialogLabel>{};
}

void StartDialogTimer(Dialog* d, unsigned periodMs, std::function<void()> tick) {
  // The source takes over the Timer and deletes it through the lambda. The dialog keeps only the
  // id, with which CloseDialog or OnDestroy removes the source.
  Timer* t = new Timer{d, std::move(tick)};
  d->timers.push_back(g_timeout_add_full(G_PRIORITY_DEFAULT, periodMs, OnTimer, t,
                                         [](gpointer p) { delete static_cast<Timer*>(p); }));
}

GtkWidget* AddButton(Dialog* d, int id, const char* text, int x, int y, int width, int height,
                     std::function<void()> clicked) {
  GtkWidget* b = gtk_button_new_with_label(text);
  // An empty callback connects nothing, because calling an empty std::function would throw.
  if (clicked) {
    using F = std::function<void()>;
    g_signal_connect_data(b, "clicked", G_CALLBACK(OnButtonClicked), new F(std::move(clicked)), FreeFunction<F>,
                          GConnectFlags(0));
  }
  Place(d, b, id, x, y, width, height);
  return b;
}

// The handler does not look at the dialog's updating flag, so a state change made by the program
// calls toggled as well.
GtkWidget* AddCheckBox(Dialog* d, int id, const char* text, int x, int y, int width, int height,
                       std::function<void(bool)> toggled) {
  GtkWidget* b = gtk_check_button_new_with_label(text);
  if (toggled) {
    using F = std::function<void(bool)>;
    g_signal_connect_data(b, "toggled", G_CALLBACK(OnToggled), new F(std::move(toggled)), FreeFunction<F>,
                          GConnectFlags(0));
  }
  Place(d, b, id, x, y, width, height);
  return b;
}

// The chosen callback is connected without a check and must not be empty. The dialog pointer
// stored on the combo lets OnComboChanged read the updating flag.
GtkWidget* AddCombo(Dialog* d, int id, int x, int y, int width, std::function<void(int, int)> chosen) {
  GtkWidget* c = gtk_combo_box_text_new();
  g_object_set_data(G_OBJECT(c), "dialog", d);
  using F = std::function<void(int, int)>;
  g_signal_connect_data(c, "changed", G_CALLBACK(OnComboChanged), new F(std::move(chosen)), FreeFunction<F>,
                        GConnectFlags(0));
  Place(d, c, id, x, y, width, -1);
  return c;
}

void AddComboItem(GtkWidget* combo, const std::string& text, int data) {
  gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(combo), std::to_string(data).c_str(), text.c_str());
}

void SelectComboItem(Dialog* d, GtkWidget* combo, int index) {
  // The old value is restored rather than set to false, so a selection made within a larger update
  // does not end that update's protection. GTK emits "changed" inside the set_active call, while
  // the flag is up.
  const bool was = d->updating;
  d->updating = true;
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo), index);
  d->updating = was;
}

GtkWidget* AddEntry(Dialog* d, int id, int x, int y, int width, int height) {
  GtkWidget* e = gtk_entry_new();
  // Lowers the entry's own minimum width, which could otherwise exceed the width asked for and
  // push a narrow field over its neighbours.
  gtk_entry_set_width_chars(GTK_ENTRY(e), 1);
  Place(d, e, id, x, y, width, height);
  return e;
}

GtkWidget* CreateSpinEdit(Dialog* d, int editId, int spinId, int x, int y, int width, int maximum, int value,
                          std::function<void(const std::string&)> changed,
                          std::function<int(const std::string&, int)> stepped) {
  constexpr int kArrowWidth = 14;
  // The arrows take 14 pixels off the given width: at x 130 and width 80 the entry covers 130 to
  // 196 and the arrows 196 to 210. The lower bound of 1 keeps the width request valid.
  GtkWidget* entry = AddEntry(d, editId, x, y, std::max(1, width - kArrowWidth), 20);
  auto* field = new SpinField{d, maximum, std::move(changed), std::move(stepped)};
  g_object_set_data_full(G_OBJECT(entry), "spin", field, [](gpointer p) { delete static_cast<SpinField*>(p); });
  // Set before the handlers are connected, so creating the field does not call changed.
  gtk_entry_set_text(GTK_ENTRY(entry), std::to_string(value).c_str());
  g_signal_connect(entry, "insert-text", G_CALLBACK(OnInsertText), nullptr);
  g_signal_connect(entry, "changed", G_CALLBACK(OnFieldChanged), field);
  g_signal_connect(entry, "key-press-event", G_CALLBACK(OnFieldKey), nullptr);
  GtkWidget* arrows = gtk_drawing_area_new();
  // A drawing area gets no button presses unless it asks for them.
  gtk_widget_add_events(arrows, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(arrows, "draw", G_CALLBACK(OnArrowsDraw), nullptr);
  g_signal_connect(arrows, "button-press-event", G_CALLBACK(OnArrowsPress), entry);
  g_object_set_data(G_OBJECT(arrows), "entry", entry);
  Place(d, arrows, spinId, x + width - kArrowWidth, y, kArrowWidth, 20);
  return entry;
}

void StepSpinEdit(GtkWidget* entry, int delta) {
  auto* f = static_cast<SpinField*>(g_object_get_data(G_OBJECT(entry), "spin"));
  // An entry that CreateSpinEdit did not make has no field data and is left alone.
  if (!f) return;
  const std::string text = FieldText(entry);
  // A stepped callback decides alone, without the maximum being applied to its result. Either way
  // the new text runs the change handler.
  const int next = f->stepped ? f->stepped(text, delta) : SpinStep(ReadFieldNumber(text), delta, f->maximum);
  SetFieldText(entry, std::to_string(next));
}

void SetFieldText(GtkWidget* entry, const std::string& text) { gtk_entry_set_text(GTK_ENTRY(entry), text.c_str()); }

std::string FieldText(GtkWidget* entry) {
  const gchar* t = gtk_entry_get_text(GTK_ENTRY(entry));
  return t ? t : "";
}

void PickFolder(Dialog* d, int kind) {
  static const char* const kTitles[] = {"Browse for Music Folder", "Select SoundFont Folder", "Select Pexmora Folder"};
  if (!d || kind < 0 || kind > 2) return;
  // A missing gAskFolder counts as a cancelled choice: nothing is stored and only the repaint
  // follows.
  const std::string path = gAskFolder ? gAskFolder(GTK_WINDOW(d->window), kTitles[kind]) : "";
  // A path of 259 bytes still passes; at 260 the field, the stored folders and the configuration
  // stay as they were.
  if (!path.empty() && path.size() > 259) {
    ShowInformation(GTK_WINDOW(d->window), "The folder's path is longer than 259 characters.");
  } else if (!path.empty()) {
    static const int kBoxes[] = {4101, 4104, 4110};
    // Kind 0 only fills the text field, while kinds 1 and 2 also replace the stored folder. This
    // must come before WriteConfigJson for the new folder to be saved.
    if (kind == 1) gSoundFontFolder = path;
    if (kind == 2) gGameFolder = path;
    auto box = d->controls.find(kBoxes[kind]);
    if (box != d->controls.end() && GTK_IS_ENTRY(box->second)) SetFieldText(box->second, path);
    WriteConfigJson();
  }
  RepaintDialog(d);
}

const std::vector<Dialog*>& OpenDialogs() { return gOpenDialogs; }

void CloseAllDialogs() {
  // Destroying a window makes OnDestroy remove its entry, which shrinks the list until the loop
  // ends. Taking the last entry afresh each time avoids iterators that the removal would
  // invalidate.
  while (!gOpenDialogs.empty()) {
    Dialog* d = gOpenDialogs.back();
    // Dropped on purpose: unlike CloseDialog, this way out runs no closing actions.
    d->closing = nullptr;
    gtk_widget_destroy(d->window);
  }
}

}  // namespace sonavox::ui
