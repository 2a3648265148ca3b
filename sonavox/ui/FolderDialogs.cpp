/*
 * Builds the dialogs that edit the music folders and the internet stations on the frame of
 * MakeDialog. Each shows its data in a list box whose rows stand in the order of gMusicDirs or
 * gStations, and a row's index is used directly as the index of the entry to delete or test. Rows
 * and data must therefore change together. Messages go through gShowMessage, whose default waits
 * for the user's answer.
 */
#include "sonavox/ui/FolderDialogs.h"

#include <vector>

#include "sonavox/Folders.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/View.h"
#include "sonavox/ui/MessageBox.h"

namespace sonavox::ui {
namespace {

// Blocks in a nested main loop until the box is answered, which is what makes TestStations pause
// at each error.
void ShowMessageBox(GtkWindow* parent, const std::string& caption, const std::string& text) {
  GtkWidget* box = NewMessageBox(parent, GTK_DIALOG_MODAL, caption, text);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

// A bordered list box with a scroll bar; the list itself is registered as id.
GtkWidget* AddList(Dialog* d, int id, int x, int y, int width, int height) {
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  GtkWidget* list = gtk_list_box_new();
  gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_SINGLE);
  gtk_container_add(GTK_CONTAINER(scroll), list);
  gtk_widget_set_size_request(scroll, width, height);
  // Done here instead of through Place, which would register the scrolled window; the map must
  // hold the list itself.
  gtk_fixed_put(GTK_FIXED(d->layout), scroll, x, y);
  gtk_widget_show_all(scroll);
  d->controls[id] = list;
  return list;
}

void AddLine(GtkWidget* list, const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_widget_show(label);
  // Position -1 appends. GTK wraps the label in a row of its own, which ListLines has to unwrap.
  gtk_list_box_insert(GTK_LIST_BOX(list), label, -1);
}

int SelectedLine(GtkWidget* list) {
  GtkListBoxRow* row = gtk_list_box_get_selected_row(GTK_LIST_BOX(list));
  return row ? gtk_list_box_row_get_index(row) : -1;
}

// The rows after the removed one move up by one, as entries do when one is erased from a vector.
// An index without a row changes nothing.
void RemoveLine(GtkWidget* list, int index) {
  GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(list), index);
  if (row) gtk_widget_destroy(GTK_WIDGET(row));
}

void ClearLines(GtkWidget* list) {
  // GTK returns a separate list of the children, so destroying them during the walk is fine.
  // g_list_free releases the list's links only.
  GList* children = gtk_container_get_children(GTK_CONTAINER(list));
  for (GList* c = children; c; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
  g_list_free(children);
}

// The old rows go, and the selection with them.
void RebuildStations(GtkWidget* list) {
  ClearLines(list);
  for (size_t i = 0; i < gStations.size(); ++i) AddLine(list, StationLine(i));
}

void Message(Dialog* d, const std::string& caption, const std::string& text) {
  // With no gShowMessage set, the message is dropped.
  if (gShowMessage) gShowMessage(GTK_WINDOW(d->window), caption, text);
}

// Handles just the two refusals; other results, Added among them, show nothing.
void Refused(Dialog* d, AddResult result, const char* duplicate) {
  if (result == AddResult::Duplicate) Message(d, "Information", duplicate);
  if (result == AddResult::TooLong) Message(d, "Information", "This text is longer than 259 characters.");
}

// Tests stations, each error waiting for the user before the next test.
void TestStations(Dialog* d, size_t first, size_t count, GtkWidget* progress) {
  // The size is read again at each turn, because the message boxes and the event loop below let
  // other handlers run between tests.
  for (size_t i = first; i < first + count && i < gStations.size(); ++i) {
    std::vector<std::string> errors;
    TestStation(i, errors);
    for (const std::string& e : errors) Message(d, "Error", e);
    if (progress) {
      // Counts the station just tested: the third of four gives 0.75. The pending events are then
      // handled so that the bar repaints during the run. A count of 0 does not get this far.
      gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progress), double(i - first + 1) / double(count));
      while (gtk_events_pending()) gtk_main_iteration();
    }
  }
}

}  // namespace

std::function<void(GtkWindow*, const std::string&, const std::string&)> gShowMessage = ShowMessageBox;

std::vector<std::string> ListLines(GtkWidget* list) {
  std::vector<std::string> lines;
  GList* children = gtk_container_get_children(GTK_CONTAINER(list));
  for (GList* c = children; c; c = c->next) {
    // The list's children are rows; the label is the child inside each.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(c->data));
    lines.push_back(label ? gtk_label_get_text(GTK_LABEL(label)) : "");
  }
  g_list_free(children);
  return lines;
}

// A negative index, or one past the last row, clears the selection.
void SelectListLine(GtkWidget* list, int index) {
  GtkListBoxRow* row = index >= 0 ? gtk_list_box_get_row_at_index(GTK_LIST_BOX(list), index) : nullptr;
  if (row) gtk_list_box_select_row(GTK_LIST_BOX(list), row);
  else gtk_list_box_unselect_all(GTK_LIST_BOX(list));
}

Dialog* OpenFolderDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Folder Information", 690, 700, false, owner);
  if (!d) return nullptr;
  GtkWidget* folder = AddEntry(d, 4101, 25, 50, 565, 25);
  gtk_entry_set_max_length(GTK_ENTRY(folder), static_cast<gint>(kMaxPathText));
  AddButton(d, 4102, "Browse", 30, 90, 100, 25, [d] { PickFolder(d, 0); });
  GtkWidget* list = AddList(d, 4106, 20, 390, 580, 200);
  AddButton(d, 4103, "Add Directory", 180, 90, 120, 25, [d, folder, list] {
    const std::string text = FieldText(folder);
    const AddResult r = AddMusicFolder(text);
    // The field is emptied only when the folder was added, so refused text stays there to be
    // corrected.
    if (r == AddResult::Added) {
      AddLine(list, text);
      SetFieldText(folder, "");
    }
    Refused(d, r, "This directory is already added.");
  });
  GtkWidget* font = AddEntry(d, 4104, 25, 170, 565, 25);
  SetFieldText(font, gSoundFontFolder);
  AddButton(d, 4108, "Set", 30, 210, 100, 25, [d] { PickFolder(d, 1); });
  AddButton(d, 4112, "Clear", 130, 210, 100, 25, [d, font] {
    ClearSoundFontFolder();
    SetFieldText(font, "");
    RepaintDialog(d);
  });
  GtkWidget* game = AddEntry(d, 4110, 25, 290, 565, 25);
  SetFieldText(game, gGameFolder);
  AddButton(d, 4109, "Set", 30, 330, 100, 25, [d] { PickFolder(d, 2); });
  AddButton(d, 4111, "Clear", 130, 330, 100, 25, [d, game] {
    ClearGameFolder();
    SetFieldText(game, "");
    RepaintDialog(d);
  });
  // Filled in the order of gMusicDirs, on which "Delete Path" relies.
  for (const std::string& dir : gMusicDirs) AddLine(list, dir);
  AddButton(d, 4107, "Delete Path", 10, 590, 100, 25, [list] {
    const int index = SelectedLine(list);
    // The index is -1 when nothing is selected. The row goes only if DeleteMusicFolder reports
    // success, which keeps list and data in step.
    if (DeleteMusicFolder(index)) RemoveLine(list, index);
  });
  AddButton(d, 3007, "Exit", 135, 590, 100, 25, [d] { CloseDialog(d); });
  AddButton(d, 4105, "Scan", 260, 590, 150, 25, [] { ScanMusicFolders(); });
  // Runs for the Exit button and the close box, but not under CloseAllDialogs, which clears it
  // first.
  d->closing = [] { gLinkPaused = 0; };
  d->labels = [] {
    return std::vector<DialogLabel>{
        {"Add Music Folder", 20, 20, 580, 100, 18, true, 1, false, false, true},
        {"Add Soundfont Folder", 20, 140, 580, 100, 18, true, 1, false, false, true},
        {"Add Pexmora Path", 20, 260, 580, 100, 18, true, 1, false, false, true},
    };
  };
  return d;
}

Dialog* OpenInternetFolderDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Internet Folder Information", 690, 650, false, owner);
  if (!d) return nullptr;
  GtkWidget* address = AddEntry(d, 5002, 25, 50, 565, 25);
  gtk_entry_set_max_length(GTK_ENTRY(address), static_cast<gint>(kMaxPathText));
  GtkWidget* list = AddList(d, 5004, 20, 120, 580, 400);
  RebuildStations(list);
  AddButton(d, 5001, "Add URL", 240, 90, 120, 25, [d, address, list] {
    const std::string text = FieldText(address);
    const AddResult r = AddStation(text);
    if (r == AddResult::Added) {
      // The new row shows the typed address; a later rebuild replaces it with the text from
      // StationLine.
      AddLine(list, text);
      SetFieldText(address, "");
    }
    Refused(d, r, "This URL is already added.");
  });
  AddButton(d, 5003, "Delete URL", 10, 520, 100, 25, [list] {
    const int index = SelectedLine(list);
    // Without a selection neither the row nor a station is touched.
    if (index < 0) return;
    RemoveLine(list, index);
    DeleteStation(index);
  });
  AddButton(d, 5005, "Test URL", 130, 520, 100, 25, [d, list] {
    const int index = SelectedLine(list);
    if (index < 0) {
      Message(d, "Information", "No URL is selected.");
      return;
    }
    TestStations(d, static_cast<size_t>(index), 1, nullptr);
    // Asks StationLine for each row anew and leaves no row selected, so another test needs a new
    // selection.
    RebuildStations(list);
  });
  AddButton(d, 5006, "Test All URL's", 250, 520, 100, 25, [d, list] {
    // The progress bar stands at the dialog's top while the tests run.
    GtkWidget* bar = gtk_progress_bar_new();
    gtk_widget_set_size_request(bar, 600, 20);
    gtk_fixed_put(GTK_FIXED(d->layout), bar, 0, 0);
    gtk_widget_show(bar);
    // Registered only for the run, so the bar can be found by its id. It is erased before the
    // widget is destroyed, or the map would keep a dangling pointer.
    d->controls[5008] = bar;
    TestStations(d, 0, gStations.size(), bar);
    d->controls.erase(5008);
    gtk_widget_destroy(bar);
    RebuildStations(list);
  });
  AddButton(d, 3007, "Exit", 370, 520, 100, 25, [d] { CloseDialog(d); });
  // Writes the stations once, as the dialog closes through CloseDialog.
  d->closing = [] { WriteStationsJson(BaseFile("InternetStations.json")); };
  d->labels = [] {
    return std::vector<DialogLabel>{{"Add internet radio URL", 20, 20, 580, 100, 18, true, 1, false, false, true}};
  };
  return d;
}

}  // namespace sonavox::ui
