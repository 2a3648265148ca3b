// One frame of the options browser (screen 41): the keys, the name order,
// the category and group buttons, the page of listed options with their
// sliders, paging, BACK, the search row, typing, the "Game Type" view and
// the description. Every control reacts to a fresh press: the button down
// while gMouseReleased is set, which the control then clears.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/OptionTable.h"
#include "options/OptionsBrowser.h"
#include "options/browser/OptionGroups.h"
#include "options/browser/OptionList.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "tumblix/Arena.h"

// Set while a search field takes the keyboard; renaming a group clears it.
uint32_t gTextEntryActive = 0;
int32_t gChallengeSavedCount = 0;
// Counted from 0.
int32_t gOptionsBrowserPage = 0;
// 0 for no typing, 5 for the title search, 6 for the description search, 10 + k for the name of
// group k.
int32_t gOptionsTypingMode = 0;
uint32_t gOptionsSlidersOn = 0;
uint32_t gOptionsSortByName = 1;
// Starts at 1 so that the first frame reads the group file.
uint32_t gOptionGroupsReload = 1;
uint32_t gOptionGroupEditMode = 0;
uint32_t gOptionGroupHideSelected = 0;
uint32_t gGameTypeViewOn = 0;
// Remembers that the "Game Type" view is to come back when a search typed over it is finished.
uint32_t gGameTypeViewReturn = 0;
// The clusterHead of the hovered option, which lights the other options of its cluster; -1 when no
// option is hovered.
int32_t gHoveredCluster = -1;
char gOptionDescSearchText[kSearchTextSize] = {};
BrowserTheme gBrowserTheme;

namespace {

// Keyboard scan codes, used as indices into gKeyState.
constexpr int kKeyEsc = 0x01;
constexpr int kKeyA = 0x1E;
constexpr int kKeyS = 0x1F;
constexpr int kKeyH = 0x23;
constexpr int kKeyC = 0x2E;
constexpr int kKeySpace = 0x39;

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
// A COLORREF: a deep green, which reads on the pale sheet of the options
// backdrop as the page's black texts do.
constexpr uint32_t kGreenText = 0x00006400;

constexpr const char* kCategoryLabels[9] = {"All",    "Shapes",  "Cheats", "Extras",   "AI",
                                            "Scoring", "Visuals", "System", "Game Type"};

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
// Only tests the click. The control that acts on it must clear gMouseReleased, or a control
// further down the frame would act on the same click.
bool LeftPress() { return gMouseReleased && gMouseButtons[0]; }
bool RightPress() { return gMouseReleased && gMouseButtons[1]; }
// Alt and the key, on a fresh key press; the press is taken.
bool AltKey(int code) {
  if (!IsAltDown() || !gKeyState[code] || !gKeyReleased) return false;
  gKeyReleased = 0;
  return true;
}

uint16_t ThemeColour(const Emitter& e) {
  // Packs a 5-6-5 pixel. Green also has just 31 steps and is shifted by 6, which leaves its lowest
  // bit 0: full white comes out as 0xFFDF.
  return static_cast<uint16_t>(static_cast<int>(e.colour[0] * 31.0f) << 11 |
                               static_cast<int>(e.colour[1] * 31.0f) << 6 |
                               static_cast<int>(e.colour[2] * 31.0f));
}

void Text(const char* text, int x, int y, int w, int h, int height, uint32_t colour, int lineStep = 20) {
  DrawTextButton(gBackBuffer, text, x, y, w, h, -height, "Arial", colour, lineStep, 1, 0, 1);
}
void CentredText(const char* text, int x, int y, int w, int h, int height) {
  DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, -height, "Arial", 1, 20, 1, 0, 1);
}

}  // namespace

// Draws and reacts in a single pass, so the order of the sections decides which control gets a
// click. State changed by a late section, such as search text or the slider switch, shows in the
// list on the next frame. Each path returns 1; without an arena or front end nothing is drawn.
int MenuScreens::RunOptionsBrowser() {
  if (!arena || !frontEnd) return 1;
  FrontEnd& fe = *frontEnd;
  BrowserTheme& theme = gBrowserTheme;

  // 1. The theme colours from the menu colour cycles; an empty description.
  for (int i = 0; i < 4; ++i) AnimateColor(&arena->menuColorCycles[i]);
  theme.a = ThemeColour(arena->menuColorCycles[0]);
  theme.b = ThemeColour(arena->menuColorCycles[2]);
  theme.c = ThemeColour(arena->menuColorCycles[3]);
  char description[512] = {};
  // A table index, good for this frame only, because a later frame may rebuild or sort the table.
  int32_t hovered = -1;

  // 2. The keys.
  if (AltKey(kKeyC)) gOptionGroupEditMode = gOptionGroupEditMode ? 0 : 1;
  // While Space is held, the clicks of this frame are dropped before any control can see them.
  if (gKeyState[kKeySpace]) gMouseReleased = 0;
  if (AltKey(kKeyA)) {
    // The name sort has moved the records themselves, so the table is built again to get back to
    // the unsorted order. The reload flag then has the group file read in this same frame.
    BuildOptionTable();
    gOptionsSortByName = gOptionsSortByName ? 0 : 1;
    gOptionGroupsReload = 1;
  }
  // Capped so that no loop below can run past the table.
  const int32_t count = static_cast<int32_t>(std::min<uint32_t>(fe.optionCount, kOptionSlots));
  // Sorted before any index into the table is taken; from here to the end of the frame the slots
  // must not move.
  if (gOptionsSortByName) SortOptionTableByName(count);
  if (gOptionGroupsReload) {
    // A reload also empties both searches, and flags read from the file replace membership changes
    // that were not written with Alt+S.
    gOptionGroupsReload = 0;
    gSearchText[0] = 0;
    gOptionDescSearchText[0] = 0;
    ReadOptionGroups();
  }
  // A failed write keeps the old file and is reported; the frame goes on.
  if (AltKey(kKeyS)) WriteOptionGroups();
  if (AltKey(kKeyH)) gOptionGroupHideSelected = gOptionGroupHideSelected ? 0 : 1;

  // 4. The panels.
  fe.DrawPanel(5, 3, 490, 82, theme.c, kBlack, 35, 0);
  fe.DrawPanel(5, 85, 490, 500, theme.b, kBlack, 35, 0);
  fe.DrawPanel(5, 85, 120, 465, theme.c, kBlack, 35, 0);
  fe.DrawPanel(8, 7, 482, 53, theme.b, kBlack, 35, 0);
  hoverFlag = 0;

  // 5. The category buttons; "Game Type" is lit while its view is on.
  int32_t& filter = fe.optionFilter;
  for (int i = 0; i < 9; ++i) {
    const int y = 95 + 25 * i;
    const bool gameTypeView = filter == kGameTypeViewFilter;
    // The view's own filter value matches no button, so 7 stands in while the lit state is worked
    // out: button 8 tests for i - 1 = 7. The real value is put back before the click is handled.
    if (gameTypeView) filter = 7;
    const bool over = Over(10, y, 110, 20);
    const bool lit = filter == i - 1 || over;
    if (gameTypeView) filter = kGameTypeViewFilter;
    fe.DrawPanel(10, y, 110, 20, theme.a, kBlack, lit ? 160 : 45, 0);
    CentredText(kCategoryLabels[i], 10, y, 110, 20, 17);
    if (!over || !LeftPress()) continue;
    gMouseReleased = 0;
    if (i == 0) {
      filter = -1;
      gGameTypeViewOn = 0;
    } else if (i == 8) {
      // "Game Type" is a switch: a second click closes the view and goes back to all options.
      if (gGameTypeViewOn) {
        gGameTypeViewOn = 0;
        filter = -1;
        gGameTypeViewReturn = 0;
      } else {
        gGameTypeViewOn = 1;
        gGameTypeViewReturn = 1;
        filter = kGameTypeViewFilter;
      }
    } else {
      // Button 0 is "All", so categories are one behind their buttons: "Cheats", button 2, filters
      // for category 1.
      filter = i - 1;
      gGameTypeViewOn = 0;
    }
    // The new list may be shorter than the page now open, so every category click starts at page
    // 0.
    gOptionsBrowserPage = 0;
  }

  // 6. The group buttons and renaming.
  uint32_t* selected = gOptionGroupSelected;
  for (int k = 0; k < kGroupButtons; ++k) {
    const int y = 320 + 14 * k;
    const bool over = Over(10, y, 110, 12);
    // A hovered button is strongest, then a selected one; the white layer over it is 20 weaker, so
    // even the faintest keeps a positive 15.
    const int alpha = over ? 180 : (selected[k] == 1 ? 120 : 35);
    const uint16_t fill = gOptionGroupEditMode == 1 ? theme.a : theme.b;
    fe.DrawPanel(10, y, 110, 12, fill, fill, alpha, 1);
    fe.DrawPanel(10, y, 110, 12, kWhite, kWhite, alpha - 20, 1);
    char label[kGroupNameSize + 16];
    GroupButtonLabel(k, gOptionsTypingMode, label, sizeof label);
    CentredText(label, 10, y, 110, 12, 11);
    if (!over) continue;
    if (LeftPress()) {
      gMouseReleased = 0;
      // Written as exactly 1 or 0, since the group filter compares with 1.
      selected[k] = selected[k] == 1 ? 0 : 1;
    } else if (RightPress()) {
      // Renaming takes the keyboard from a search being typed.
      gMouseReleased = 0;
      gOptionsTypingMode = 10 + k;
      gTextEntryActive = 0;
    }
  }
  if (gOptionsTypingMode >= 10 && gOptionsTypingMode < 10 + kOptionGroups) {
    // Edits the stored name in place, so the button shows each letter as it is typed. A result of
    // 0 means the typing is over. The name reaches the file only with Alt+S.
    if (ReadKeyboardText(gOptionGroupNames[gOptionsTypingMode - 10], kGroupNameSize) == 0) {
      gOptionsTypingMode = 0;
    }
  }

  // 7. What is listed, and the last page.
  OptionListFilter listFilter;
  // One filter serves both the count and the page below, so the page total always agrees with what
  // is drawn. It points at the search texts and flags and does not copy them.
  listFilter.category = filter;
  listFilter.titleSearch = gSearchText;
  listFilter.descriptionSearch = gOptionDescSearchText;
  listFilter.selectedGroups = selected;
  listFilter.groupEditMode = gOptionGroupEditMode;
  listFilter.hideSelectedGroups = gOptionGroupHideSelected;
  const int32_t listed = CountListedOptions(count, listFilter);
  // An open file list is paged by the same buttons.
  const int32_t lastPage = gWorkshopFileList != 0 ? GameTypeFileListLastPage() : LastBrowserPage(listed);

  // 8. The page of the list.
  int32_t skip = std::max(0, gOptionsBrowserPage) * kBrowserPageItems;
  // Int and float sliders are numbered apart, by their place among the sliders run this frame and
  // not by option. With sliders off, only the hovered item runs one, and it gets number 0.
  int32_t item = 0, intWidget = 0, floatWidget = 0;
  for (int32_t i = 0; i < count && item < kBrowserPageItems; ++i) {
    OptionRecord& r = gOptionTable[i];
    if (!OptionListed(r, listFilter)) continue;
    // Only listed options count towards the skip: page 2 passes over the first 76 of them, not the
    // first 76 records.
    if (skip > 0) {
      --skip;
      continue;
    }
    const BrowserItemRect place = BrowserItemPlace(item++);
    const int x = place.x, y = place.y;
    const bool over = Over(x, y + 2, 178, 17);
    if (over) {
      std::snprintf(description, sizeof description, "%.511s", r.description);
      // Set while drawing, so items already drawn this frame used the earlier value and light up
      // one frame later than those still to come.
      gHoveredCluster = r.clusterHead;
      hovered = i;
      if (gOptionGroupEditMode == 1 && LeftPress()) {
        gMouseReleased = 0;
        // Replaces all twenty flags and does not add to them: a click with no group selected takes
        // the option out of every group.
        std::copy(selected, selected + kOptionGroups, r.groupFlags);
      }
      fe.DrawPanel(x, y, 178, 20, theme.a, theme.c, 160, 0);
      fe.DrawPanel(x, y, 178, 20, kWhite, kWhite, 130, 1);
    } else if (r.clusterHead != 0 && r.clusterHead == gHoveredCluster) {
      // Another member of the hovered option's cluster. A clusterHead of 0 means no cluster and is
      // never lit this way.
      fe.DrawPanel(x, y, 178, 20, theme.a, kWhite, 140, 0);
      fe.DrawPanel(x, y, 178, 20, kWhite, kWhite, 40, 1);
    } else {
      fe.DrawPanel(x, y, 178, 20, theme.a, theme.a, 50, 1);
      fe.DrawPanel(x, y, 178, 20, kWhite, kWhite, 20, 1);
    }
    const bool withSlider = gOptionsSlidersOn || over;
    if (withSlider) {
      if (r.kind == OptionKindFloat) {
        RunFloatSlider(floatWidget++, x + 110, y + 12, 20, r.minimum, r.maximum, r.floatTarget, 4);
      } else {
        RunIntSlider(intWidget++, x + 110, y + 12, 20, OptionIntMinimum(r), OptionIntMaximum(r),
                     r.intTarget, 4);
      }
    }
    char name[128];
    // Told about the slider so that a long name is cut short beside it.
    BrowserItemName(r.name, withSlider, name, sizeof name);
    Text(name, x + 3, y + 3, 178, 20, 11, 1);
    char value[48];
    // Read after the slider has run, so a value changed this frame is shown at once; an option
    // without a target shows 0.
    if (r.kind == OptionKindFloat) {
      std::snprintf(value, sizeof value, "%.2f", r.floatTarget ? static_cast<double>(*r.floatTarget) : 0.0);
    } else {
      std::snprintf(value, sizeof value, "%d", r.intTarget ? *r.intTarget : 0);
    }
    Text(value, x + 150, y + 3, 30, 20, 11, 1);
  }
  if (hovered < 0) gHoveredCluster = -1;

  // 9. Paging.
  if (gOptionsBrowserPage < lastPage) {
    // An empty list has last page -1, so the button is absent there as well as on the last page.
    const bool over = Over(313, 527, 178, 20);
    fe.DrawPanel(313, 527, 178, 20, theme.a, kBlack, over ? 180 : 100, 0);
    Text("Next Page", 373, 529, 120, 20, 13, 1);
    if (over && LeftPress()) {
      gMouseReleased = 0;
      ++gOptionsBrowserPage;
    }
  }
  if ((!gGameTypeViewOn || gWorkshopFileList != 0) && gOptionsBrowserPage > 0) {
    // The "Game Type" view has no pages of its own, so this button appears over it only while a
    // file list is open.
    const bool over = Over(130, 527, 178, 20);
    fe.DrawPanel(130, 527, 178, 20, theme.a, kBlack, over ? 180 : 100, 0);
    Text("Previous Page", 175, 529, 130, 20, 13, 1);
    if (over && LeftPress()) {
      gMouseReleased = 0;
      --gOptionsBrowserPage;
    }
  }

  // 10. BACK: the controller's Esc only lights it.
  {
    const bool escKey = gKeyState[kKeyEsc] && gKeyReleased;
    const bool lit = Over(5, 551, 490, 35) || escKey || gPadEscape;
    fe.DrawPanel(5, 551, 490, 35, theme.a, kBlack, lit ? 160 : 60, 0);
    Text("B     A     C     K", 200, 560, 200, 25, 18, 1);
    if (lit) {
      if (LeftPress() || escKey) {
        // The "Game Type" view may take the step back for itself; the screen is left only when it
        // reports that it did not.
        if (!GameTypeViewStepBack()) arena->screenState = ScreenGameOptions;
        // Both presses are taken, whichever one was used, so nothing later reacts to them.
        gMouseReleased = 0;
        gKeyReleased = 0;
      }
      // Cleared once it has lit the button, so one controller press does not keep it lit.
      gPadEscape = 0;
    }
  }

  // 11. The search row, or the hovered option's name and value.
  if (hovered < 0) {
    // The two fields differ only in this data; mode is the value gOptionsTypingMode takes while
    // the field is typed in.
    struct Field {
      char* text;
      const char* placeholder;
      int x, width, mode;
    };
    const Field fields[2] = {{gSearchText, "Search Title", 10, 155, 5},
                             {gOptionDescSearchText, "Search Option Description", 170, 320, 6}};
    for (const Field& f : fields) {
      fe.DrawPanel(f.x, 65, f.width, 15, theme.b, kBlack, 120, 0);
      // A leading blank counts as empty, but the field being typed in shows its real text.
      const bool blank = f.text[0] == 0 || f.text[0] == ' ';
      const bool placeholder = blank && gOptionsTypingMode != f.mode;
      Text(placeholder ? f.placeholder : f.text, f.x + 3, 65, f.width - 3, 15, 12, 1);
      // "Sliders On" lies over the end of the description field: its own
      // click goes to it.
      const bool onSliders = Over(433, 67, 55, 10);
      if (Over(f.x, 65, f.width, 15) && !onSliders && LeftPress() && gKeyReleased) {
        gMouseReleased = 0;
        gOptionsTypingMode = f.mode;
        gTextEntryActive = 1;
      }
    }
  } else {
    // Still the right record, because nothing since the list was drawn has reordered the table.
    const OptionRecord& r = gOptionTable[hovered];
    Text(r.name, 13, 66, 155, 20, 11, kGreenText);
    char line[160];
    if (r.kind == OptionKindFloat) {
      std::snprintf(line, sizeof line, "Current Value: %.2f | Range: %.2f to %.2f",
                    r.floatTarget ? static_cast<double>(*r.floatTarget) : 0.0, static_cast<double>(r.minimum),
                    static_cast<double>(r.maximum));
    } else {
      std::snprintf(line, sizeof line, "Current Value: %d | Range: %.0f to %.0f", r.intTarget ? *r.intTarget : 0,
                    static_cast<double>(r.minimum), static_cast<double>(r.maximum));
    }
    Text(line, 175, 66, 350, 20, 11, kGreenText);
  }

  // 12. Typing into a search field; a click that no control took ends any
  // typing. The frame has read the keyboard already: a second read would
  // lose the keys tapped between two frames.
  if (LeftPress() && !gKeyState[kKeySpace]) {
    // The click is not taken here, so the slider switch further down can still react to it in the
    // same frame.
    gOptionsTypingMode = 0;
    gTextEntryActive = 0;
  } else if (gOptionsTypingMode == 5 || gOptionsTypingMode == 6) {
    char* field = gOptionsTypingMode == 5 ? gSearchText : gOptionDescSearchText;
    const int going = ReadKeyboardText(field, kSearchTextSize);
    // A search runs over all categories, so an open "Game Type" view is put aside while the text
    // is typed and its return is noted.
    if (gGameTypeViewOn) {
      gGameTypeViewReturn = 1;
      gGameTypeViewOn = 0;
      filter = -1;
    }
    if (going == 0) {
      gOptionsTypingMode = 0;
      gTextEntryActive = 0;
      // The finished search hands the screen back to the view that was put aside.
      if (gGameTypeViewReturn) {
        gGameTypeViewReturn = 0;
        gGameTypeViewOn = 1;
        filter = kGameTypeViewFilter;
      }
    }
  }

  // 13. Sliders on or off.
  {
    const bool over = Over(433, 67, 55, 10);
    fe.DrawPanel(433, 67, 55, 12, theme.a, kBlack, over ? 180 : 100, 0);
    // The label names what a click will do, not the present state.
    Text(gOptionsSlidersOn ? "Sliders Off" : "Sliders On", 437, 68, 55, 12, 9, 1);
    if (over && LeftPress()) {
      gMouseReleased = 0;
      gOptionsSlidersOn = gOptionsSlidersOn ? 0 : 1;
    }
  }

  // 14. The "Game Type" view and the file lists.
  if (gGameTypeViewOn || gWorkshopFileList != 0) {
    // The view may write its own description into the buffer. A result of 0 ends the frame here,
    // before the banner and the description are drawn.
    if (RunGameTypeView(gGameTypeViewOn, description, sizeof description) == 0) return 1;
  }

  // 15. The typing banner.
  if (gOptionsTypingMode != 0 && !DrawWorkshopNameBanner()) {
    DrawTextButtonCentred(gBackBuffer, "Press Enter When Done Typing", 11, 25, 490, 50, -16, "Arial", 1, 20, 1,
                          0, 1);
  }

  // 16. The description.
  if (description[0] == 0) std::snprintf(description, sizeof description, "%.511s", OptionCategoryDescription(filter));
  // Left out during typing because the typing banner uses the same area.
  if (gOptionsTypingMode == 0) {
    char wrapped[1024];
    // The result buffer is twice the size of the description, which leaves room for the line
    // breaks.
    WrapWords(description, wrapped, sizeof wrapped, 80);
    Text(wrapped, 11, 9, 490, 50, 11, 1, 12);
  }
  return 1;
}
