// "Hotkey Options": fifteen key rows with key capture, Ctrl, Alt and Shift
// and a controller button or trigger each, the controller toggle, the
// volume-toggle and rumble rows, Save, the controllers' list and the button
// held now.
#include <memory>
#include <string>
#include <vector>

#include "sonavox/Controllers.h"
#include "sonavox/Dialogs.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Shell.h"
#include "sonavox/ui/KeyCapture.h"
#include "sonavox/ui/OptionDialogs.h"

namespace sonavox::ui {
namespace {

// The boxes that the callbacks read or set later. The callbacks hold this through a shared_ptr, so
// it outlives OpenHotkeyDialog. The toggle row has no modifier boxes, which is why modifiers has
// kHotkeyKeyRows rows and no more.
struct HotkeyControls {
  GtkWidget* modifiers[kHotkeyKeyRows][3] = {};
  GtkWidget* rumble[2][2] = {};  // [pair][0 Off, 1 On]
  bool setting = false;          // a box set by the dialog itself
};

// With buttonsOnly, entries whose data is above 21 are left out; those are the two triggers, which
// the toggle row does not offer.
void FillCombo(GtkWidget* combo, bool buttonsOnly) {
  for (const ComboItem& item : FillButtonCombo(0))
    if (!buttonsOnly || item.data <= 21) AddComboItem(combo, item.text, item.data);
}

}  // namespace

Dialog* OpenHotkeyDialog(GtkWindow* owner) {
  // Binding changes that were never saved are dropped here.
  if (ReadHotkeyConfig(BaseFile("hotkeyConfig.json")) == 0) ReadHotkeyConfig("hotkeyConfig.json");
  Dialog* d = MakeDialog("Hotkey Options", 700, 800, false, owner);
  if (!d) return nullptr;
  auto c = std::make_shared<HotkeyControls>();
  // Repaints ten times a second, so that the labels, built afresh from the current state, follow
  // the button held now and the controllers.
  StartDialogTimer(d, 100, [d] { RepaintDialog(d); });
  AddButton(d, 106, "Save", 500, 500, 150, 30, [d, c] {
    // The Ctrl, Alt and Shift boxes have no callback of their own: their state is read only here,
    // in row order, so leaving by Exit drops the ticks. The controller choices, by contrast, are
    // applied as soon as they are picked.
    std::vector<RowModifiers> rows(kHotkeyKeyRows);
    for (int i = 0; i < kHotkeyKeyRows; ++i) {
      rows[static_cast<size_t>(i)].ctrl = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(c->modifiers[i][0]));
      rows[static_cast<size_t>(i)].alt = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(c->modifiers[i][1]));
      rows[static_cast<size_t>(i)].shift = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(c->modifiers[i][2]));
    }
    SaveHotkeyDialog(rows);
    CloseDialog(d);
  });
  // GTK accepts a default widget only if it can be a default, so this comes before
  // gtk_window_set_default.
  gtk_widget_set_can_default(d->controls[106], TRUE);
  gtk_window_set_default(GTK_WINDOW(d->window), d->controls[106]);
  AddButton(d, 153, "Disable Joystick", 500, 550, 150, 30, [d] {
    CloseControllers();
    RepaintDialog(d);
  });
  AddButton(d, 154, "Refresh Joystick", 500, 600, 150, 30, [d] {
    // The running controller library already knows every pad plugged in:
    // stopping it would only drop the pads it made itself.
    CloseControllersKeepLibrary();
    InitControllers();
    RepaintDialog(d);
  });
  AddButton(d, 3007, "Exit", 500, 650, 150, 30, [d] { CloseDialog(d); });

  const std::vector<ComboItem> items = FillButtonCombo(0);
  // The loop runs one row past the key rows: the last one is the toggle row, which has a combo box
  // but no key field or modifiers.
  for (int r = 0; r <= kHotkeyKeyRows; ++r) {
    const HotkeyRow& row = kHotkeyRows[r];
    const bool toggleRow = r == kHotkeyKeyRows;
    const HotkeyBinding& b = gHotkeyBindings[static_cast<size_t>(row.binding)];
    if (!toggleRow) {
      GtkWidget* key = AddEntry(d, row.keyId, 180, row.y, 100, 20);
      AttachKeyCapture(key, row.binding);
      const char* names[3] = {"Ctrl", "Alt", "Shift"};
      const int ids[3] = {row.ctrlId, row.altId, row.shiftId};
      const int xs[3] = {300, 370, 430};
      for (int m = 0; m < 3; ++m) c->modifiers[r][m] = AddCheckBox(d, ids[m], names[m], xs[m], row.y, 60, 20, nullptr);
      // Modifiers show only with a key: a binding with vkKey 0 leaves the field and the three
      // boxes blank, whatever its flags say.
      if (b.vkKey != 0) {
        SetFieldText(key, GetVirtualKeyName(b.vkKey));
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->modifiers[r][0]), b.ctrl);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->modifiers[r][1]), b.alt);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->modifiers[r][2]), b.shift);
      }
    }
    const int binding = row.binding;
    GtkWidget* combo = AddCombo(d, row.comboId, toggleRow ? 180 : 510, row.y, 140, [binding, toggleRow](int, int data) {
      ApplyControllerChoice(binding, data, toggleRow);
    });
    FillCombo(combo, toggleRow);
    if (b.gameControllerButton != -1 || b.gameControllerTrigger != -1) {
      // The result is a position in the full list; it fits the toggle row's shorter list as long
      // as the entries left out there come last. With -1 in both fields no controller input is
      // bound and nothing is selected.
      const int found = FindButtonComboItem(items, b.gameControllerButton, b.gameControllerTrigger, 0);
      // The toggle row's list stops before the two triggers.
      if (found >= 0 && (!toggleRow || items[static_cast<size_t>(found)].data <= 21)) SelectComboItem(d, combo, found);
    }
  }

  for (int s = 0; s < 4; ++s) {
    const HotkeySpin& spin = kHotkeySpins[s];
    // The step callback keeps its own copy of s and works out the new value from the text and
    // delta passed in, not from a stored number.
    CreateSpinEdit(d, spin.editId, spin.spinId, spin.x, spin.y, spin.width + 20, spin.max, HotkeySpinOpenValue(s),
                   nullptr, [s](const std::string& text, int delta) { return HotkeySpinStep(s, text, delta); });
  }
  const int pairY[2] = {540, 570};
  const int pairIds[2][2] = {{171, 170}, {187, 186}};
  for (int p = 0; p < 2; ++p) {
    c->setting = true;  // the opening state is no click
    for (int on = 0; on < 2; ++on) {
      c->rumble[p][on] = AddCheckBox(d, pairIds[p][on], on ? "On" : "Off", on ? 220 : 150, pairY[p], 60, 20,
                                     [c, p, on](bool checked) {
                                       if (c->setting) return;
                                       // Both boxes follow the setting returned here and not the
                                       // click itself; setting them runs this callback again,
                                       // which the flag stops.
                                       const bool setting = RumbleBoxClicked(p, on == 1, checked);
                                       // Exactly one box of the pair stays checked.
                                       c->setting = true;
                                       gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->rumble[p][1]), setting);
                                       gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->rumble[p][0]), !setting);
                                       c->setting = false;
                                     });
      // Making a box active fires its callback at once, here even before the pair is complete:
      // with Off active first, rumble[p][1] is still null. The flag makes the callback return
      // before it uses either box.
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c->rumble[p][on]), RumbleSetting(p) == (on == 1));
    }
    c->setting = false;
  }
  const int staticY[4] = {510, 510, 540, 570};
  const int staticX[4] = {150, 300, 300, 300};
  const char* staticText[4] = {"Min:", "Max:", "Time:", "Time:"};
  for (int i = 0; i < 4; ++i) {
    GtkWidget* label = gtk_label_new(staticText[i]);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_widget_set_size_request(label, 50, 20);
    gtk_fixed_put(GTK_FIXED(d->layout), label, staticX[i], staticY[i]);
    gtk_widget_show(label);
  }

  d->labels = [] {
    std::vector<DialogLabel> l;
    l.push_back({"Key Board", 150, 7, 100, 80, 16, true, 1});
    l.push_back({"Game Controller", 480, 7, 140, 80, 16, true, 1});
    for (const HotkeyRow& row : kHotkeyRows) l.push_back({row.label, 5, row.y, 450, 80, 16, true});
    l.push_back({"Volume Toggle:", 5, 510, 450, 80, 16, true});
    l.push_back({"Button Rumble:", 5, 540, 450, 80, 16, true});
    l.push_back({"Toggle Rumble:", 5, 570, 450, 80, 16, true});
    l.push_back({ControllerCountLine(), 5, 600, 450, 80, 16, true});
    // The count may exceed the slots, so at most kMaxControllers lines are made. They are 20
    // apart: the third is at 620 + 20 * 2 = 660.
    const int n = std::min(gControllerCount, kMaxControllers);
    for (int i = 0; i < n; ++i) l.push_back({ControllerLine(i), 5, 620 + 20 * i, 450, 80, 16, true});
    l.push_back({PressedButtonLine(), 5, PressedButtonLineY(), 300, 40, 16, true, 1, true, false, true});
    return l;
  };
  return d;
}

}  // namespace sonavox::ui
