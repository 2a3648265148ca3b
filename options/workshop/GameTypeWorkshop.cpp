// The "Game Type" view's state, its dispatch between the file lists, the
// editor and the workshop, its way back, and the two file lists.
#include "options/workshop/GameTypeWorkshop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/Helpers.h"
#include "options/MenuScreens.h"
#include "options/workshop/WorkshopLists.h"
#include "options/workshop/WorkshopWidgets.h"
#include "tumblix/Arena.h"
#include "tumblix/QuorvelLists.h"

// These words steer the whole view. An open file list (1 game types, 2 Quorvels, 0 none) comes
// before everything else; otherwise view 3 is the workshop and any other value the editor. In the
// entry words -1 stands for no entry.
int32_t gWorkshopView = 1;
int32_t gWorkshopFileList = 0;
int32_t gWorkshopSelectedEntry = -1;
int32_t gWorkshopCurrentEntry = 0;
int32_t gWorkshopSwapSource = -1;
int32_t gWorkshopRenameEntry = -1;
int32_t gWorkshopNamingNew = 0;
int32_t gWorkshopOverrideOpen = 0;
// A second name for the same storage, not a copy: raising the notice overwrites the count, and the
// other way round.
int32_t& gQuorvelSavedNotice = gChallengeSavedCount;

using namespace workshop;

namespace {

const FileList* OpenFileList() {
  if (gWorkshopFileList == 1) return &gGameTypeFiles;
  if (gWorkshopFileList == 2) return &gQuorvelFiles;
  return nullptr;
}

// Gives 0 for no list or no entries, so callers never reach through a null pointer. The clamp
// keeps a bad count inside the entry array.
int32_t FileCount(const FileList* list) {
  if (!list || !list->entries) return 0;
  return std::clamp(list->count, 0, kFileListCapacity);
}

// A game type chosen from the workshop joins the edited list as a new entry
// named after its file. Nothing joins a full list.
void AddChosenGameType(const char* path) {
  // Counted before and after the add: only a rise of exactly one shows that a new entry is there
  // to be named and filled. The full-list test comes before the file is read.
  const int32_t before = WorkshopEntryCount(gGameTypeBackupImage);
  if (before >= kQuorvelListRecords) return;
  if (!LoadGameTypeFile(path, 0)) return;
  AddGameTypeToQuorvel(-1);
  const int32_t n = WorkshopEntryCount(gGameTypeBackupImage);
  if (n != before + 1) return;
  GameTypeRecord* entry = WorkshopEntry(gGameTypeBackupImage, n - 1);
  if (!entry) return;
  // While a new entry is being named by hand, the file's name must not replace what is typed.
  if (!gWorkshopNamingNew) {
    std::snprintf(entry->name, sizeof entry->name, "%.127s", gGameTypeImage.name);
  }
  const Arena* arena = gMenuScreens.arena;
  GiveNewEntryFields(*entry, gGameTypeBackupImage, arena ? arena->settings : nullptr);
  gWorkshopCurrentEntry = n - 1;
}

}  // namespace

// Pages count from 0. The subtraction keeps an exactly full page from adding an empty one: a
// single page's worth of files gives 0, one more file gives 1.
int32_t GameTypeFileListLastPage() {
  const int32_t count = FileCount(OpenFileList());
  return count > 0 ? (count - 1) / kFileListPageItems : 0;
}

int RunGameTypeFileList() {
  const FileList* list = OpenFileList();
  const int32_t count = FileCount(list);
  const int32_t first = std::max(0, gOptionsBrowserPage) * kFileListPageItems;
  FrontEnd& fe = gFrontEnd;
  for (int k = 0; k < kFileListPageItems && first + k < count; ++k) {
    const FileListEntry& entry = list->entries[first + k];
    // Two columns, filled across and then down: k = 3 stands at x 313, y 113.
    const int x = 130 + 183 * (k % 2), y = 90 + 23 * (k / 2);
    const bool over = Over(x, y, 178, 20);
    fe.DrawPanel(x, y, 178, 20, gBrowserTheme.a, kBlack, over ? 150 : 35, 0);
    char name[128];
    std::snprintf(name, sizeof name, "%.127s", entry.displayName);
    Text(name, x + 3, y + 3, 178, 20, 11);
    if (!over || !LeftPress()) continue;
    gMouseReleased = 0;
    char path[128];
    // Copied out of the list before the load, so the path does not depend on the entry staying
    // put.
    std::snprintf(path, sizeof path, "%.127s", entry.path);
    // Kept because closing the list clears the word, and the choice of loader below still needs
    // it. The list closes whatever the load returns.
    const int32_t which = gWorkshopFileList;
    gWorkshopFileList = 0;
    if (which == 2) {
      LoadQuorvelFile(path, 1);
    } else if (gWorkshopView == 3) {
      AddChosenGameType(path);
    } else {
      LoadGameTypeFile(path, 1);
    }
    return 1;
  }
  return 1;
}

// An open file list is run even when viewOn is 0.
int RunGameTypeView(uint32_t viewOn, char* description, size_t descriptionSize) {
  if (gWorkshopFileList == 1 || gWorkshopFileList == 2) return RunGameTypeFileList();
  if (!viewOn) return 1;
  if (gWorkshopView == 3) return RunQuorvelWorkshop(description, descriptionSize);
  RunGameTypeEditor(description, descriptionSize);
  return 1;
}

// Undoes one layer per call, the topmost first: the file list, then the selected entry, then the
// workshop. False means there was nothing left to step back from.
bool GameTypeViewStepBack() {
  if (gWorkshopFileList != 0) {
    gWorkshopFileList = 0;
    return true;
  }
  if (gWorkshopSelectedEntry != -1) {
    gWorkshopSelectedEntry = -1;
    return true;
  }
  if (gWorkshopView != 1) {
    gWorkshopView = 1;
    return true;
  }
  return false;
}

bool DrawWorkshopNameBanner() {
  if (gWorkshopView != 3 || gOptionsTypingMode != 1 || gWorkshopRenameEntry < 0) return false;
  GameTypeRecord* entry = WorkshopEntry(gGameTypeBackupImage, gWorkshopRenameEntry);
  if (!entry) return false;
  CentredText("Press Enter When Done Typing", 11, 15, 490, 50, 16);
  gFrontEnd.DrawPanel(11, 38, 475, 20, gBrowserTheme.b, kBlack, 120, 0);
  char whole[128];
  // The bounded copy gives CopyStringIfFits a terminated string, whatever the entry holds.
  std::snprintf(whole, sizeof whole, "%.127s", entry->name);
  char name[65];
  CopyStringIfFits(name, whole, sizeof name);
  Text(name, 16, 41, 470, 20, 14);
  return true;
}

// Repeats the starting values of the definitions at the top, so a new state word belongs in both
// places. The saved notice is left alone, and with it the count it shares storage with.
void ResetGameTypeView() {
  gWorkshopView = 1;
  gWorkshopFileList = 0;
  gWorkshopSelectedEntry = -1;
  gWorkshopCurrentEntry = 0;
  gWorkshopSwapSource = -1;
  gWorkshopRenameEntry = -1;
  gWorkshopNamingNew = 0;
  gWorkshopOverrideOpen = 0;
}
