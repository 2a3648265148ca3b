#pragma once
// The frame that Sonavox's option and information dialogs share: a GTK
// window transient for the main window, of the dialog's outer size, its
// controls on a fixed layout at their pixel positions and its labels painted
// by DrawTextBox; the number field with two arrows; the folder picker.
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sonavox::ui {

// One painted label: text, box, font height and style (alignment 0 left,
// 1 centred).
struct DialogLabel {
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;
  int fontHeight = 16;
  bool bold = true;
  int alignment = 0;
  bool centerVertically = false;
  bool wrap = false;
  bool border = false;
  bool scaled = false;  // in design units, by the main window's scale
};

struct Dialog {
  GtkWidget* window = nullptr;
  GtkWidget* layout = nullptr;  // GtkFixed
  GtkWidget* canvas = nullptr;  // the painted labels, under the controls
  GtkWindow* owner = nullptr;
  std::map<int, GtkWidget*> controls;  // by control id
  // The labels of the next paint.
  std::function<std::vector<DialogLabel>()> labels;
  // The closing actions (Exit and the close box), before the window goes.
  std::function<void()> closing;
  std::vector<guint> timers;
  bool updating = false;  // text set by the dialog itself, not typed
};

// Makes and shows a dialog window. fixedFrame: no resizing, minimise or
// maximise. It lives until CloseDialog or its window is destroyed.
Dialog* MakeDialog(const char* title, int width, int height, bool fixedFrame, GtkWindow* owner);
// Runs the closing actions, stops the timers, destroys the window.
void CloseDialog(Dialog* dialog);
// Repaints the labels.
void RepaintDialog(Dialog* dialog);
// The labels that the next paint draws.
std::vector<DialogLabel> PaintedLabels(Dialog* dialog);
// Starts a timer that runs while the dialog lives.
void StartDialogTimer(Dialog* dialog, unsigned periodMs, std::function<void()> tick);

GtkWidget* AddButton(Dialog* dialog, int id, const char* text, int x, int y, int width, int height,
                     std::function<void()> clicked);
GtkWidget* AddCheckBox(Dialog* dialog, int id, const char* text, int x, int y, int width, int height,
                       std::function<void(bool checked)> toggled);
// A drop-down list; each item carries its data beside its text.
GtkWidget* AddCombo(Dialog* dialog, int id, int x, int y, int width,
                    std::function<void(int index, int data)> chosen);
void AddComboItem(GtkWidget* combo, const std::string& text, int data);
// Selects an item without the choice's handler (-1: no selection).
void SelectComboItem(Dialog* dialog, GtkWidget* combo, int index);
GtkWidget* AddEntry(Dialog* dialog, int id, int x, int y, int width, int height);

// The number field: digits only, numbers beyond the maximum kept when typed;
// its arrows (and the Up and Down keys) step the typed number by one within
// 0..maximum. changed runs on every change of its text (typed, stepped or
// set); stepped, when given, decides the step instead (it gets the text
// before and the direction and returns the new number). Returns the entry,
// registered as editId; the arrows as spinId.
GtkWidget* CreateSpinEdit(Dialog* dialog, int editId, int spinId, int x, int y, int width, int maximum, int value,
                          std::function<void(const std::string& text)> changed,
                          std::function<int(const std::string& text, int delta)> stepped = nullptr);
// One arrow step of a number field, as a click on its arrow.
void StepSpinEdit(GtkWidget* entry, int delta);
// Sets a field's text as the program, passing through its change handler.
void SetFieldText(GtkWidget* entry, const std::string& text);
std::string FieldText(GtkWidget* entry);

// The folder picker of the Folder Information dialog: kind 0 music folder,
// 1 sound-font folder, 2 game folder.
void PickFolder(Dialog* dialog, int kind);
// How the picker asks for a folder (the GTK folder chooser; tests replace
// it): the title, and the chosen path or "" when cancelled.
extern std::function<std::string(GtkWindow* parent, const char* title)> gAskFolder;

// Every dialog open now (for tests and the program's end).
const std::vector<Dialog*>& OpenDialogs();
void CloseAllDialogs();

}  // namespace sonavox::ui
