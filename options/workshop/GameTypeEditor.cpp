// The game-type editor: the backup image's name and description, the
// buttons that open the workshop and the two file lists, and the save.
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/TextEntry.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "options/workshop/WorkshopWidgets.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/QuorvelLists.h"

using namespace workshop;

namespace {

// One key of typing into a field; Enter ends only a text that is not empty.
void TypeInto(char* text, int size) {
  if (ReadKeyboardText(text, size) == 0 && text[0] != 0) {
    gOptionsTypingMode = 0;
    gTextEntryActive = 0;
  }
}

}  // namespace

void WrapDescription(const char* description, char* wrapped, size_t size) {
  char text[kWorkshopDescriptionSize];
  std::snprintf(text, sizeof text, "%.511s", description ? description : "");
  WrapWords(text, wrapped, size, 35);
}

int DescriptionCount(const char* description) {
  char wrapped[1024];
  WrapDescription(description, wrapped, sizeof wrapped);
  const size_t n = std::strcspn(wrapped, "_");
  return static_cast<int>(n < 512 ? n : 512);
}

void RunGameTypeEditor(char*, size_t) {
  GameTypeImage& image = gGameTypeBackupImage;
  FrontEnd& fe = gFrontEnd;
  const BrowserTheme& theme = gBrowserTheme;

  // 1, 2. The name.
  Box(180, 110, 260, 300, 120);
  CentredText("Game Type Name", 200, 112, 220, 40, 13);
  fe.DrawPanel(200, 130, 220, 20, theme.b, kBlack, 120, 0);
  if (Over(200, 130, 220, 20) && LeftPress()) {
    gMouseReleased = 0;
    gOptionsTypingMode = 1;
    gTextEntryActive = 1;
  }
  char name[kWorkshopNameSize];
  std::snprintf(name, sizeof name, "%.127s", image.name);
  Text(name, 203, 133, 220, 40, 11);

  // 3. The description.
  CentredText("Description", 200, 152, 220, 40, 13);
  fe.DrawPanel(200, 170, 220, 220, theme.b, kBlack, 120, 0);
  if (Over(200, 170, 220, 220)) {
    if (LeftPress()) {
      gMouseReleased = 0;
      gOptionsTypingMode = 2;
      gTextEntryActive = 1;
    } else if (RightPress()) {
      gMouseReleased = 0;
      std::memset(image.description, 0, sizeof image.description);
      gKeyReleased = 0;
    }
  }

  // 4. Typing.
  if (gOptionsTypingMode == 1) {
    image.name[kWorkshopNameSize - 1] = 0;
    TypeInto(image.name, kWorkshopNameSize);
  } else if (gOptionsTypingMode == 2) {
    image.description[kWorkshopDescriptionSize - 1] = 0;
    TypeInto(image.description, kWorkshopDescriptionSize);
  }

  // 5. The wrapped description and its length.
  char wrapped[1024];
  WrapDescription(image.description, wrapped, sizeof wrapped);
  DrawTextButton(gBackBuffer, wrapped, 205, 170, 220, 220, -11, "Arial", 1, 14, 1, 0, 1);
  char length[16];
  std::snprintf(length, sizeof length, "%d/512", DescriptionCount(image.description));
  Text(length, 380, 395, 100, 25, 11);

  // 6. Emptying both.
  if (Button("Clear Name\\ Description", 200, 393, 160, 13, 10, theme.a) == 1) {
    std::memset(image.description, 0, sizeof image.description);
    std::memset(image.name, 0, sizeof image.name);
  }

  // 7. The workshop, the file lists and the save.
  Box(125, 420, 370, 110, 120);
  static const char* const kLabels[4] = {"Quorvel\\Game Type Options", "Load Quorvel", "Load Game Type",
                                         "Save Quorvel\\Game Type"};
  for (int i = 0; i < 4; ++i) {
    if (Button(kLabels[i], 135, 430 + 25 * i, 350, 20, 13, theme.a) != 1) continue;
    switch (i) {
      case 0:
        gWorkshopView = 3;
        break;
      case 1:
      case 2:
        gWorkshopFileList = i == 1 ? 2 : 1;
        gOptionsBrowserPage = 0;
        break;
      default: {
        // A game type goes to GameTypes, the other kinds to Quorvels; the
        // notice is raised only for a file that was written.
        const int type = image.saveKind == SaveKindGameType ? 2 : 1;
        if (SaveQuorvelAndRelist(type) == 0) gQuorvelSavedNotice = type;
        break;
      }
    }
  }
}
