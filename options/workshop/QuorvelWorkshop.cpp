// The Quorvel and challenge workshop: the Quorvel type, the intervals, the
// list or bank being edited, the override editor of one entry, the rule
// switches of the game type in force, and the entry list with its actions.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/Helpers.h"
#include "engine/Slider.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "options/workshop/WorkshopLists.h"
#include "options/workshop/WorkshopWidgets.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuorvelLists.h"

using namespace workshop;

namespace {

// The description's default text, which a hovered button's help replaces later in the same frame.
constexpr const char* kIntro =
    "Construct a Quorvel/Challenge by selecting game types from the list or creating new ones. Tailor each "
    "game's mechanics with custom options and set transition triggers by lines or shapes count. Use 'Update' "
    "to modify a game type in the quorvel with your latest settings. Save when done";
constexpr const char* kKindHelp =
    "In 'Quorvel' mode, the game will switch types every set number of shapes. 'Challenge' mode changes game "
    "types per set number of lines, testing your endurance. Use the 'Interval' setting to define the switch "
    "frequency for a personalized gaming experience in Tumblix.";
constexpr const char* kAddHelp =
    "Click 'Add Game Type' to browse and select from a list of existing game types. Choose one to seamlessly "
    "add it to your quorvel or challenge, enriching the gameplay sequence.";
constexpr const char* kNewHelp =
    "Click 'New' to create and add a game type with the currently set options. This enables rapid "
    "customization and expansion of your quorvel or challenge with fresh gameplay elements.";
constexpr const char* kListLabels[4] = {"Normal Game Mode", "Ultimate Game Mode", "Lines Challenge",
                                        "Time Challenge"};

void Describe(char* description, size_t size, const char* text) { std::snprintf(description, size, "%s", text); }

// Leaves typing altogether, whether gOptionsTypingMode was -1 (a bank's name) or 1 (an entry's
// name). gWorkshopNamingNew must fall with the rest: while it is 1, RunEntryList starts typing the
// last entry's name again on the next frame that shows its row.
void EndTyping() {
  gOptionsTypingMode = 0;
  gTextEntryActive = 0;
  gWorkshopRenameEntry = -1;
  gWorkshopNamingNew = 0;
}

void Label(const char* text, int x, int y) { Text(text, x, y, 120, 15, 11); }

// Steps 4 and 5: the Quorvel type and the intervals.
void RunKindAndFrequency(GameTypeImage& image, GameTypeSettings* settings, char* description, size_t size) {
  const uint16_t fill = gBrowserTheme.a;
  Box(130, 115, 174, 55, 120);
  CentredText("Quorvel Type", 130, 115, 174, 20, 13);
  // The label is chosen before the click is known, so a new type and the intervals it sets show
  // their new label on the next frame.
  if (Button(QuorvelKindLabel(image.saveKind), 140, 143, 154, 20, 13, fill) == 1) StepQuorvelKind(image);
  // Belongs to the button just drawn, so the test has to stay directly behind that call.
  if (gButtonHover) Describe(description, size, kKindHelp);

  Box(130, 175, 174, 72, 120);
  CentredText("Frequency", 130, 175, 174, 20, 13);
  char line[48];
  std::snprintf(line, sizeof line, "Line: %d", image.lineInterval);
  Label(line, 132, 200);
  RunIntSlider(10, 250, 210, 40, 0, 200, &image.lineInterval, 4);
  std::snprintf(line, sizeof line, "Shape: %d", image.shapeInterval);
  Label(line, 132, 215);
  RunIntSlider(11, 250, 225, 40, 0, 200, &image.shapeInterval, 4);
  // The speed increase belongs to the game type in force and not to the image, so without an arena
  // its row is left out. GiveNewEntryFields later copies it into a new entry.
  if (settings) {
    std::snprintf(line, sizeof line, "Speed Inc: %d", settings->speedIncrease);
    Label(line, 132, 230);
    RunIntSlider(12, 250, 240, 40, 0, 200, &settings->speedIncrease, 4);
  }
}

// Step 6: the list or bank being edited.
void RunGameModeBox(GameTypeImage& image) {
  MenuScreens& m = gMenuScreens;
  const uint16_t fill = gBrowserTheme.a;
  // Lists 1 to 3 are challenge banks and need room for three more rows, the last ending at y 380.
  // The working list has the title and the list button alone.
  const bool bank = m.workshopList >= 1 && m.workshopList <= 3;
  Box(130, 255, 174, bank ? 150 : 60, 120);
  if (Button("Game Mode:", 130, 255, 174, 20, 13, gBrowserTheme.c) == 1) {
    gWorkshopOverrideOpen = gWorkshopOverrideOpen ? 0 : 1;
  }
  // When the click above has just opened the override editor, the rest of this box is skipped and
  // RunQuorvelWorkshop draws the editor in the same frame.
  if (gWorkshopOverrideOpen) return;
  // Keeps the index inside the four labels. A click then steps 0, 1, 2, 3 and back to 0.
  const int list = std::clamp(m.workshopList, 0, 3);
  if (Button(kListLabels[list], 140, 280, 154, 20, 13, fill) == 1) {
    m.workshopList = (list + 1) % 4;
    // Both indexes point into the list just left. Kept, they would select or move an unrelated
    // entry of the new list.
    gWorkshopSelectedEntry = -1;
    gWorkshopSwapSource = -1;
    return;
  }
  const WorkshopBank b = SelectedWorkshopBank(image);
  // The working list has no bank, so there is no name, switch or clear button to draw.
  if (!b.name) return;
  DrawBar(130, 305, 174, 2, kBlack, 0, 255);
  // Ends the name inside its 128 bytes whatever the image holds, before it is tested, printed and
  // handed to the keyboard reader.
  b.name[kWorkshopNameSize - 1] = 0;
  char label[kWorkshopNameSize];
  // An unnamed bank shows its number counted from 1, so Ultimate bank 0 reads "Ultimate 1". While
  // a name is typed the field shows the real text, even when it is empty.
  if (b.name[0] == 0 && gOptionsTypingMode != -1) {
    std::snprintf(label, sizeof label, b.label, *b.index + 1);
  } else {
    std::snprintf(label, sizeof label, "%.127s", b.name);
  }
  const int pick = Button(label, 140, 310, 154, 20, 12, fill);
  // Steps to the next bank and wraps after the last. The pointers in b still lead to the old
  // bank's name, flag and count, so the frame's work on this box ends here.
  if (pick == 1) {
    *b.index = (*b.index + 1) % kChallengeBanks;
    gWorkshopSelectedEntry = -1;
    gWorkshopSwapSource = -1;
    return;
  }
  // A right click starts typing the bank's name. The keyboard is read from the next frame on,
  // straight into the image, until the reader returns 0.
  if (pick == 2) {
    gOptionsTypingMode = -1;
    gTextEntryActive = 1;
  } else if (gOptionsTypingMode == -1) {
    if (ReadKeyboardText(b.name, kWorkshopNameSize) == 0) EndTyping();
  }
  // Passes the opposite of the present flag. Turning a bank on replaces its contents with the
  // working list, and turning it off empties it.
  if (Button(*b.on ? "On" : "Off", 140, 335, 154, 20, 13, fill) == 1) SetWorkshopBankOn(b, *b.on == 0);
  if (Button("Clear Game Types", 140, 360, 154, 20, 13, fill) == 1) ClearWorkshopBank(b);
}

// Step 7: the override editor of the selected entry, or of the current one.
void RunOverrideEditor(GameTypeImage& image) {
  const uint16_t fill = gBrowserTheme.a;
  // A selected entry goes first. Load, Update and "-" clear the selection, and the editor then
  // falls back to the current entry. The header carries the name of the current entry.
  const int32_t e = gWorkshopSelectedEntry >= 0 ? gWorkshopSelectedEntry : gWorkshopCurrentEntry;
  GameTypeRecord* entry = WorkshopEntry(image, e);
  GameTypeRecord* current = WorkshopEntry(image, gWorkshopCurrentEntry);
  char whole[128] = {};
  if (current) std::snprintf(whole, sizeof whole, "%.127s", current->name);
  char cut[26];
  CopyStringIfFits(cut, whole, sizeof cut);
  char header[48];
  std::snprintf(header, sizeof header, "Override: %s", cut);
  if (Button(header, 130, 255, 174, 20, 12, gBrowserTheme.c) == 1) {
    gWorkshopOverrideOpen = 0;
    return;
  }
  // With no such entry there is nothing to edit, yet the header above has been drawn and can still
  // close the editor.
  if (!entry) return;
  Box(130, 275, 174, 113, 120);
  struct Row {
    const char* format;
    int32_t* value;
    int slot;
  };
  // The slot numbers differ from one another, from 5 of the float slider below and from 10 to 12
  // of the sliders in RunKindAndFrequency.
  const Row rows[5] = {{"Speed Inc: %d", &entry->entrySpeedIncrease, 2},
                       {"Line Freq: %d", &entry->entryLineFrequency, 3},
                       {"Shape Freq: %d", &entry->entryShapeFrequency, 14},
                       {"Group: %d", &entry->entryGroup, 15},
                       {"Ending Quorvel: %d", &entry->entryEndingQuorvel, 16}};
  // The step from 310 to 340 leaves y 325 free for the "Speed Dec" row, which holds a float and is
  // drawn apart.
  const int labelY[5] = {280, 295, 310, 340, 355};
  char line[48];
  for (int i = 0; i < 5; ++i) {
    std::snprintf(line, sizeof line, rows[i].format, *rows[i].value);
    Label(line, 132, labelY[i]);
    RunIntSlider(rows[i].slot, 250, labelY[i] + 10, 40, 0, 200, rows[i].value, 4);
  }
  std::snprintf(line, sizeof line, "Speed Dec: %.2f", static_cast<double>(entry->entrySpeedDecrease));
  Label(line, 132, 325);
  RunFloatSlider(5, 250, 335, 40, 0.0f, 10.0f, &entry->entrySpeedDecrease, 4);

  // The switch type is labelled by the entry's own type, which its click steps.
  if (Button(QuorvelKindLabel(entry->entryKind), 140, 395, 154, 18, 12, fill) == 1) {
    // Adding 3 before the last remainder keeps a negative value in range: -1 gives (-1 + 4) % 3 =
    // 0. A new entry may carry 3, shown as "Game Type"; its click gives (0 + 4) % 3 = 1, and later
    // clicks stay within 0 to 2.
    entry->entryKind = ((entry->entryKind % 3) + 3 + 1) % 3;
  }
  struct Toggle {
    int32_t* value;
    const char* on;
    const char* off;
  };
  // The last row's flag reads the other way from its field name: nonzero means the entry is used.
  const Toggle toggles[4] = {{&entry->entryScrollOverride, "Scroll Overide On", "Scroll Overide Off"},
                             {&entry->entryClearArena, "Clear Arena On", "Clear Arena Off"},
                             {&entry->entrySpeedReset, "Speed Reset On", "Speed Reset Off"},
                             {&entry->entryDoNotUse, "Use Game Type", "Do Not Use Game Type"}};
  for (int i = 0; i < 4; ++i) {
    const Toggle& t = toggles[i];
    if (Button(*t.value ? t.on : t.off, 140, 420 + 25 * i, 154, 18, 12, fill) == 1) *t.value = *t.value ? 0 : 1;
  }
}

// Step 8: the rule switches of the game type in force.
void RunRuleSwitches(Arena* arena) {
  GameTypeSettings* s = arena ? arena->settings : nullptr;
  Box(310, 453, 159, 95, 120);
  // Without an arena or its settings the empty box stays and no switch is drawn.
  if (!s) return;
  const uint16_t fill = gBrowserTheme.a;
  static const char* const kMorph[4] = {"Shape Morph Off", "L Morph", "S Morph", "Double Morph"};
  static const char* const kGive[4] = {"Give 'n' Go Off", "Give 'n' Go On", "Identical", "Give 'n' Go Wait"};
  static const char* const kLanding[3] = {"Bad Landings Off", "No Error Landings", "Break Landings"};
  // A value outside the names shows the first one, so a stray setting can't read past the array.
  auto label = [](const char* const* names, int count, int32_t value) {
    return value >= 0 && value < count ? names[value] : names[0];
  };
  // The rows start at 460, 477, 494, 511 and 528. With a height of 15 the last ends at 543, inside
  // the box that ends at 548.
  auto at = [](int i) { return 443 + 17 * i; };
  if (Button(label(kMorph, 4, s->shapeTransformation), 325, at(1), 134, 15, 11, fill) == 1) {
    s->shapeTransformation = ((s->shapeTransformation % 4) + 4 + 1) % 4;
  }
  if (Button(label(kGive, 4, s->giveNGo), 325, at(2), 134, 15, 11, fill) == 1) {
    // The next mode is worked out once and handed to the arena and to SetGiveNGoMode, so both get
    // the same number. The wait flag is 1 for mode 3 alone: stepping 2 to 3 sets it, and 3 to 0
    // clears it.
    const int32_t mode = ((s->giveNGo % 4) + 4 + 1) % 4;
    arena->giveNGoMode = mode;
    s->giveNGoWait = mode == 3 ? 1 : 0;
    SetGiveNGoMode(mode);
  }
  if (Button(label(kLanding, 3, s->landingBehavior), 325, at(3), 134, 15, 11, fill) == 1) {
    s->landingBehavior = ((s->landingBehavior % 3) + 3 + 1) % 3;
  }
  // Compares with 1 and not with zero, so another value shows as off and a click turns it to 1.
  if (Button(s->mentorMode == 1 ? "Mentor On" : "Mentor Off", 325, at(4), 134, 15, 11, fill) == 1) {
    s->mentorMode = s->mentorMode == 1 ? 0 : 1;
  }
  if (Button(s->breakAwayEveryClear == 1 ? "Break Away On" : "Break Away Off", 325, at(5), 134, 15, 11, fill) ==
      1) {
    s->breakAwayEveryClear = s->breakAwayEveryClear == 1 ? 0 : 1;
  }
}

// Step 11: the entry list of the page. False when the frame ends here.
bool RunEntryList(GameTypeImage& image, int32_t n) {
  const int32_t list = std::clamp(gMenuScreens.workshopList, 0, 3);
  const int32_t page = std::clamp(gOptionsBrowserPage, 0, 4);
  Box(310, 135, 180, 315, 120);
  for (int r = 1; r <= 10; ++r) {
    // Page 2, row 3 is entry 10 * 2 + 3 - 1 = 22, drawn at y 199. Five pages of ten rows cover the
    // 50 records.
    const int32_t index = 10 * page + r - 1;
    const int y = 115 + 28 * r;
    GameTypeRecord* entry = WorkshopEntry(image, index);
    if (!entry) continue;
    // The selected row shows four buttons in place of its name. The test against n keeps an empty
    // slot from getting them.
    if (index == gWorkshopSelectedEntry && index < n) {
      const uint16_t fill = gBrowserTheme.a;
      if (Button("Load", 315, y, 43, 20, 12, fill) == 1) {
        // The list number is passed counted from 1, so the working list is 1 and the Time
        // Challenge list is 4.
        ApplyQuorvelEntry(index, list + 1);
        gWorkshopCurrentEntry = index;
        gWorkshopSelectedEntry = -1;
      } else if (Button("Swap", 358, y, 43, 20, 12, fill) == 1) {
        // Only remembers the source. The move follows when the name of another row is clicked,
        // which may be on another page.
        gWorkshopSwapSource = index;
      } else if (Button("Update", 401, y, 58, 20, 12, fill) == 1) {
        // Packs the game type in force over this entry, with the same call that "New" makes for
        // the slot after the last one.
        AddGameTypeToQuorvel(index);
        gWorkshopSelectedEntry = -1;
      } else if (Button("-", 459, y, 30, 20, 12, fill) == 1) {
        RemoveQuorvelEntry(&image, index);
        gWorkshopSelectedEntry = -1;
      }
      continue;
    }
    // After "New" the frame ended early, so n now counts the new entry. With 12 entries before, n
    // is 13 and the name of index 12 is typed, as soon as page 1 shows it.
    if (gWorkshopNamingNew && index == n - 1) {
      gOptionsTypingMode = 1;
      gWorkshopRenameEntry = index;
      gTextEntryActive = 1;
    }
    entry->name[sizeof entry->name - 1] = 0;
    char label[128];
    if (index < n) {
      CopyStringIfFits(label, entry->name, 24);
    } else {
      std::snprintf(label, sizeof label, "Empty Slot %d", index + 1);
    }
    const bool typing = gOptionsTypingMode == 1 && gWorkshopRenameEntry == index;
    // The current entry gets its own fill colour. The name being typed is drawn from the left
    // instead of centred.
    const uint16_t fill = index == gWorkshopCurrentEntry ? gBrowserTheme.a : gBrowserTheme.c;
    const int pick = Button(label, 315, y, 170, 20, 12, fill, !typing);
    // A left click on an empty slot works like "Add Game Type". The file list shares
    // gOptionsBrowserPage, so it starts from page 0, and false makes the caller end the browser's
    // frame.
    if (pick == 1 && index >= n) {
      gWorkshopFileList = 1;
      gOptionsBrowserPage = 0;
      return false;
    }
    if (pick == 1) {
      // With a swap pending the click names the target. Selection and source are then dropped,
      // since the move may have put other entries at those indexes.
      if (gWorkshopSwapSource >= 0) {
        MoveQuorvelEntry(&image, gWorkshopSwapSource, index);
        gWorkshopSelectedEntry = -1;
        gWorkshopSwapSource = -1;
      } else {
        gWorkshopSelectedEntry = index;
        gWorkshopCurrentEntry = index;
      }
    } else if (pick == 2 && index < n) {
      gOptionsTypingMode = 1;
      gWorkshopRenameEntry = index;
      gTextEntryActive = 1;
    }
  }
  // Stands after the loop so that the keyboard is read once a frame, and also while the entry's
  // row is on another page.
  if (gOptionsTypingMode == 1 && gWorkshopRenameEntry >= 0) {
    GameTypeRecord* entry = WorkshopEntry(image, gWorkshopRenameEntry);
    if (entry && ReadKeyboardText(entry->name, kWorkshopNameSize) == 0) EndTyping();
  }
  return true;
}

}  // namespace

// Runs one frame of the workshop: each widget is drawn and its click applied at once, from the
// settings boxes down to the entry list and the page buttons. A click that opens the file list or
// adds an entry returns 0, and the rest is drawn from fresh state next frame.
int RunQuorvelWorkshop(char* description, size_t size) {
  GameTypeImage& image = gGameTypeBackupImage;
  Arena* arena = gMenuScreens.arena;
  GameTypeSettings* settings = arena ? arena->settings : nullptr;
  const uint16_t fill = gBrowserTheme.a;

  // 1, 2. The introduction, and a click ends any typing.
  Describe(description, size, kIntro);
  // Has to run before the buttons. The left click on "New" sets gWorkshopNamingNew further down,
  // and ending the typing after it would cancel the naming at once. A press with Space held leaves
  // typing on.
  if (LeftPress() && !gKeyState[kKeySpace]) EndTyping();

  // 3..6.
  Button("Quorvel & Challenge Workshop", 125, 85, 370, 20, 17, gBrowserTheme.c);
  RunKindAndFrequency(image, settings, description, size);
  // Two separate tests and not an else: the first call may open the override editor, which is then
  // drawn in this same frame.
  if (!gWorkshopOverrideOpen) RunGameModeBox(image);
  // 7.
  if (gWorkshopOverrideOpen) RunOverrideEditor(image);
  // 8.
  RunRuleSwitches(arena);

  // 9, 10. Adding; a full list takes nothing more.
  const int32_t n = WorkshopEntryCount(image);
  // Both adding buttons leave the function when they succeed, so the n counted here still fits the
  // list drawn below. In a full list the click is ignored.
  const bool full = n >= kQuorvelListRecords;
  if (Button("Add Game Type", 310, 115, 135, 20, 13, fill) == 1 && !full) {
    gWorkshopFileList = 1;
    gOptionsBrowserPage = 0;
    return 0;
  }
  if (gButtonHover) Describe(description, size, kAddHelp);
  // The entry is added on a click alone, and a refused one lets the frame go on.
  if (Button("New", 445, 115, 45, 20, 13, fill) == 1 && AddNewWorkshopEntry(settings)) {
    gWorkshopNamingNew = 1;
    return 0;
  }
  if (gButtonHover) Describe(description, size, kNewHelp);

  // 11.
  if (!RunEntryList(image, n)) return 0;

  // 12. Five pages of ten.
  if (Button("<<", 310, 423, 90, 20, 13, fill) == 1) gOptionsBrowserPage = std::max(0, gOptionsBrowserPage - 1);
  if (Button(">>", 400, 423, 90, 20, 13, fill) == 1) gOptionsBrowserPage = std::min(4, gOptionsBrowserPage + 1);
  return 1;
}
