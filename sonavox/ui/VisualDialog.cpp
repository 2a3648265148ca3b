// "Visual Options": the three user colours by number or by name, colour
// schemes, the window and texture alphas, the textures and the borderless
// switches. Every change acts at once; nothing is written here.
#include <memory>
#include <string>
#include <vector>

#include "sonavox/Dialogs.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Skin.h"
#include "sonavox/View.h"
#include "sonavox/ui/OptionDialogs.h"

namespace sonavox::ui {

// Builds one dialog whose controls share a single set of widget pointers, so that a choice in one
// can move the others. A number field passes its text to VisualFieldChanged; a named colour is
// written as text into three of those fields, while a scheme is applied directly and the colour
// lists are then matched to the result. Changes that alter the look of the main window raise
// gFullRedrawRequest or repaint the dialog. The borderless hook below is filled by RunProgram
// before its loop and emptied after it.
std::function<void()> gToggleMainBorderless;

namespace {

struct VisualControls {
  GtkWidget* fields[kVisualFieldCount] = {};
  GtkWidget* colorLists[3] = {};
  GtkWidget* schemeList = nullptr;
};

// Looks up each group's current red, green and blue among the named colours and selects the match.
// A negative result leaves that list's selection as it is.
void MatchColorLists(Dialog* d, const VisualControls& c) {
  const int32_t* colours[3][3] = {{&textR, &textG, &textB}, {&bkGrR, &bkGrG, &bkGrB}, {&songR, &songG, &songB}};
  for (int g = 0; g < 3; ++g) {
    const int i = SelectPaletteColor(*colours[g][0], *colours[g][1], *colours[g][2]);
    if (i >= 0) SelectComboItem(d, c.colorLists[g], i);
  }
}

}  // namespace

Dialog* OpenVisualDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Visual Options", 620, 490, false, owner);
  if (!d) return nullptr;
  // The callbacks run after this function has returned, so they hold the set by shared pointer;
  // they also see controls added to it later, such as schemeList.
  auto c = std::make_shared<VisualControls>();
  for (int i = 0; i < kVisualFieldCount; ++i) {
    const VisualField& f = kVisualFields[i];
    c->fields[i] = CreateSpinEdit(d, f.editId, f.spinId, f.x, f.y, 50, 255, *f.setting,
                                  [d, i](const std::string& text) {
                                    int32_t alpha = 0;
                                    // Only the low byte counts, as in RunProgram: 255 gives
                                    // opacity 1.0 and 128 about 0.5. Without an owner there is no
                                    // window to fade.
                                    if (VisualFieldChanged(i, text, alpha) && d->owner)
                                      gtk_widget_set_opacity(GTK_WIDGET(d->owner), (alpha & 0xFF) / 255.0);
                                    RepaintDialog(d);
                                  });
  }
  AddButton(d, 3004, "Borderless Window", 355, 275, 200, 25, [] {
    // Calling an empty std::function throws, hence the test.
    if (gToggleMainBorderless) gToggleMainBorderless();
  });
  const int listIds[3] = {3001, 3002, 3003};
  const int listX[3] = {20, 220, 420};
  for (int g = 0; g < 3; ++g) {
    c->colorLists[g] = AddCombo(d, listIds[g], listX[g], 115, 100, [d, c, g](int index, int) {
      if (index < 0 || static_cast<size_t>(index) >= gNamedColors.size()) return;
      const NamedColor& colour = gNamedColors[static_cast<size_t>(index)];
      const int rgb[3] = {colour.r, colour.g, colour.b};
      // The first nine fields must be red, green and blue for text, background and LCD in that
      // order: group 1 with k = 2 is field 5, the background's blue.
      for (int k = 0; k < 3; ++k) SetFieldText(c->fields[g * 3 + k], std::to_string(rgb[k]));
      gFullRedrawRequest = 1;
      RepaintDialog(d);
    });
    for (size_t i = 0; i < gNamedColors.size(); ++i) AddComboItem(c->colorLists[g], gNamedColors[i].name, int(i));
  }
  // Must follow the filling of the lists, which have nothing to select before it.
  MatchColorLists(d, *c);
  // The names are needed for the list below; schemes already set up are left alone.
  if (gColorSchemes[0].name.empty()) InitColorSchemes();
  c->schemeList = AddCombo(d, 3005, 10, 276, 150, [d, c](int index, int) {
    ApplyColorScheme(index);
    gFullRedrawRequest = 1;
    MatchColorLists(d, *c);
  });
  for (int i = 0; i < kSchemeCount; ++i) AddComboItem(c->schemeList, gColorSchemes[i].name, i);
  SelectComboItem(d, c->schemeList, MatchColorScheme());
  const int textureIds[2] = {3009, 3010};
  const int textureY[2] = {330, 390};
  for (int t = 0; t < 2; ++t) {
    const bool lcd = t == 0;
    GtkWidget* list = AddCombo(d, textureIds[t], 10, textureY[t], 150, [lcd](int index, int) {
      if (index < 0 || static_cast<size_t>(index) >= gTextures.size()) return;
      LoadTexture(gTextures[static_cast<size_t>(index)].name.substr(0, 255), lcd);
      gFullRedrawRequest = 1;
    });
    const std::string& current = lcd ? gLcdTextureName : gBackgroundTextureName;
    int selected = -1;
    for (size_t i = 0; i < gTextures.size(); ++i) {
      AddComboItem(list, gTextures[i].name, static_cast<int>(i));
      // The first match wins, ignoring the case of ASCII letters; an empty current name selects
      // nothing.
      if (selected < 0 && !current.empty() && g_ascii_strcasecmp(current.c_str(), gTextures[i].name.c_str()) == 0)
        selected = static_cast<int>(i);
    }
    if (selected >= 0) SelectComboItem(d, list, selected);
  }
  // The callback needs the button that AddButton has yet to return, so it captures a holder that
  // is filled on return.
  auto randomButton = std::make_shared<GtkWidget*>(nullptr);
  *randomButton = AddButton(d, 3006, "Random Color Scheme", 355, 320, 200, 25, [d, c, randomButton] {
    const int i = ToggleRandomColorScheme();
    gtk_button_set_label(GTK_BUTTON(*randomButton), RandomSchemeCaption().c_str());
    // A negative index means there is no scheme to select, and the list stays put.
    if (i >= 0) SelectComboItem(d, c->schemeList, i);
  });
  auto autoButton = std::make_shared<GtkWidget*>(nullptr);
  *autoButton = AddButton(d, 3008, AutoBorderlessCaption(true).c_str(), 355, 365, 200, 25, [autoButton] {
    // The toggle comes first so that the caption is asked for after the change.
    ToggleAutoBorderless();
    gtk_button_set_label(GTK_BUTTON(*autoButton), AutoBorderlessCaption(false).c_str());
  });
  AddButton(d, 3007, "Exit", 355, 410, 200, 25, [d] { CloseDialog(d); });
  d->labels = [] {
    std::vector<DialogLabel> l;
    const char* groups[3] = {"Text", "Background", "LCD Screen"};
    for (int g = 0; g < 3; ++g) {
      l.push_back({groups[g], 10 + 200 * g, 8, 120, 150, 18, true, 1, false, false, true});
      const char* rgb[3] = {"R:", "G:", "B:"};
      // Groups stand 200 apart, in step with listX, and rows 25 apart: the background's "B:" is at
      // x 215, y 85.
      for (int k = 0; k < 3; ++k) l.push_back({rgb[k], 15 + 200 * g, 35 + 25 * k, 250, 20, 18, true});
    }
    l.push_back({"Window Alpha Level:", 10, 175, 250, 25, 18, true});
    l.push_back({"LCD Screen Texture Alpha Level:", 10, 200, 250, 25, 18, true});
    l.push_back({"Background Texture Alpha Level:", 10, 225, 250, 25, 18, true});
    l.push_back({"Color Scheme", 10, 255, 150, 25, 18, true, 1});
    l.push_back({"LCD Texture", 10, 310, 150, 25, 18, true, 1});
    l.push_back({"Background Texture", 10, 365, 150, 25, 18, true, 1});
    return l;
  };
  return d;
}

}  // namespace sonavox::ui
