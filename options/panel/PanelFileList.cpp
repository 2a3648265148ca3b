// The left half of the in-game options panel: the search field, the saved
// game types or Quorvels twenty a page, the paging buttons and the tabs.
#include <cstdio>

#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/SearchText.h"
#include "options/panel/OptionsPanel.h"
#include "options/panel/PanelWidgets.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameWorld.h"

namespace {

using namespace panel;

constexpr int kRowsPerPage = 20;

// A list's usable entries, however the list came to be.
int UsableCount(const FileList& list) {
  if (!list.entries || list.count <= 0) return 0;
  return list.count < kFileListCapacity ? list.count : kFileListCapacity;
}

// The entry's path and name as bounded, terminated copies.
struct EntryText {
  char path[128];
  char name[128];
};
EntryText Copy(const FileListEntry& e) {
  EntryText t;
  std::snprintf(t.path, sizeof t.path, "%.*s", static_cast<int>(sizeof t.path - 1), e.path);
  std::snprintf(t.name, sizeof t.name, "%.*s", static_cast<int>(sizeof t.name - 1), e.displayName);
  return t;
}

bool Matches(const char* name) { return ContainsNoCase(gSearchText, name) != 0; }

void SearchField() {
  const Rect strip{13, 13, 13 + 294, 13 + 18};
  NotePressable("search", "", strip);
  if (Over(13, 13, 294, 18) && gKeyReleased) {
    Box(13, 13, 294, 18, gColours.d, 190);
    if (gMouseReleased && gMouseButtons[0]) {
      gPanelSearchActive = 1;
      gMouseReleased = 0;
      gKeyReleased = 0;
      NotePressTaken("search", "", strip);
    }
  }
  gSearchText[kSearchTextSize - 1] = 0;
  if (gPanelSearchActive) {
    ReadKeyboard();
    if (ReadKeyboardText(gSearchText, kSearchTextSize) == 0) gPanelSearchActive = 0;
    gSearchText[kSearchTextSize - 1] = 0;
  }
  const bool empty = gSearchText[0] == 0 || gSearchText[0] == ' ';
  const char* shown = !gPanelSearchActive && empty ? "Click Here To Search" : gSearchText;
  Text(shown, 15, 15, 294, 18, 13, false);
}

void LoadEntry(const EntryText& t) {
  if (gPanelListTab == 1) {
    LoadGameTypeFile(t.path, 0);
  } else {
    LoadQuorvelFile(t.path, 0);
    gGameWorld.SelectGameType(34, 0);
    gArena.challengeActive = 1;
  }
  gPanelShowDescription = 1;
}

void List(const FileList& list, int* matches) {
  const int count = UsableCount(list);
  int m = 0;
  for (int i = 0; i < count; ++i) m += Matches(Copy(list.entries[i]).name);
  *matches = m;
  const int first = gPanelListPage * kRowsPerPage;
  int k = 0, y = 35;
  for (int i = 0; i < count; ++i) {
    // The list may change under the walk when a load rebuilds it: read the
    // entry before anything else happens.
    const EntryText t = Copy(list.entries[i]);
    if (!Matches(t.name)) continue;
    if (k >= first + kRowsPerPage) break;
    if (k++ < first) continue;
    // A row is lit and pressed in the box it is drawn in (rows lie five
    // pixels apart).
    const bool over = Over(13, y, 295, 20);
    const Rect row{13, y, 13 + 295, y + 20};
    NotePressable(t.name, "", row);
    if (over && gMouseReleased && gMouseButtons[0]) {
      gMouseReleased = 0;
      NotePressTaken(t.name, "", row);
      LoadEntry(t);
    }
    Box(13, y, 295, 20, gColours.c, over ? 200 : 120);
    Text(t.name, 13, y + 1, 295, 20, 16, true);
    Box(13, y, 295, 20, kDark, 20, 25);
    y += 25;
  }
}

// A disabled paging button's label is let through at this alpha: dimmer
// than an enabled one, yet it reads on its faint box at every colour of the
// cycles (at 50 it read at under 2 : 1).
constexpr int kDisabledTextAlpha = 160;

// A paging button: true on a click while enabled.
bool PageButton(const char* label, int x, bool enabled) {
  const bool over = Over(x, 535, 142, 20);
  if (!enabled) {
    Box(x, 535, 142, 20, gColours.d, 50, 25, 0, 50);
    Text(label, x, 537, 142, 20, 15, true, 13, kDisabledTextAlpha);
    return false;
  }
  Box(x, 535, 142, 20, over ? gColours.b : gColours.d, over ? 180 : 100, 25);
  Text(label, x, 537, 142, 20, 15, true);
  return Click(label, x, 535, 142, 20);
}

bool Tab(const char* label, int x, uint16_t resting) {
  const bool over = Over(x, 565, 150, 20);
  Box(x, 565, 150, 20, over ? (x == 10 ? gColours.c : gColours.b) : resting, over ? 180 : 100, 25);
  Text(label, x, 567, 150, 20, 15, true);
  return Click(label, x, 565, 150, 20);
}

}  // namespace

int PanelLastListPage(int matches) { return matches <= 0 ? -1 : (matches - 1) / kRowsPerPage; }

void RunPanelFileList() {
  SearchField();
  int matches = 0;
  List(gPanelListTab == 1 ? gGameTypeFiles : gQuorvelFiles, &matches);
  const int last = PanelLastListPage(matches);
  if (PageButton("Previous Page", 15, gPanelListPage >= 1)) --gPanelListPage;
  if (PageButton("Next Page", 165, last > gPanelListPage)) ++gPanelListPage;
  const bool typesTab = gPanelListTab == 1;
  if (Tab("Game Types", 10, typesTab ? gColours.c : gColours.b)) {
    gPanelListTab = 1;
    gChooserShowsChallenges = 0;
  }
  if (Tab("Quorvels", 160, typesTab ? gColours.b : gColours.c)) {
    gPanelListTab = 0;
    gChooserShowsChallenges = 1;
  }
}
