// The level list page: the listed levels as cards, 39 a page in three
// columns of 13; a click loads one, Ctrl + right click deletes one.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/EditorDraw.h"
#include "scenery/editors/EditorLooks.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"

namespace {

using editor::Clicked;
using editor::Over;
using editor::S;

void Line(int x, int y, int w, int h) {
  if (!gBackBuffer) return;
  Rect r{S(x), S(y), S(x) + std::max(1, S(w)), S(y) + std::max(1, S(h))};
  gBackBuffer->Fill(0, &r);
}

std::string LastFolderPart(const char* folder) {
  char f[256];
  std::memcpy(f, folder, sizeof f);
  f[255] = 0;
  const char* slash = std::strrchr(f, '\\');
  return slash ? slash + 1 : f;
}

// A text of the list, with a band under its letters where what lies behind
// them would swallow them: the list's boxes are translucent, and over play
// (F9) a bright level shows through them. The band is the one its letters
// need as they show: the editor writes in regular "Arial", whose small
// letters (a card's folder label) show its colour mixed with what lies
// behind them.
void Text(const char* text, int x, int y, int w, int h, int fontHeight, int colour, bool centred = false,
          const char* panel = "") {
  BandUnderButtonText(text, S(x), S(y), S(w), S(h), -S(fontHeight), centred, centred ? 0 : S(fontHeight + 3),
                      TextButtonColour(static_cast<uint32_t>(colour)), 0, TextVeil{}, TextDrawn{0, 0});
  editor::Text(text, x, y, w, h, fontHeight, colour, centred, panel);
}

// The list's name in the press record.
constexpr const char* kPressPanel = "level list";

// A text button of the page's foot: its text's box, lit under the pointer
// and pressed there; true when pressed.
bool FootButton(const char* text, int x, int w, int fontHeight) {
  const Rect box{S(x), S(560), S(x + w), S(580)};
  NotePressable(text, kPressPanel, box);
  Text(text, x, 560, w, 20, fontHeight, Over(x, 560, w, 20) ? editor::kLitText : 0);
  if (!Clicked(x, 560, w, 20)) return false;
  NotePressTaken(text, kPressPanel, box);
  return true;
}

void PickLevel(int i, int inPlay) {
  gEditorSelectedLevel = i;
  gEditorMode = EditorPicturePage;
  gEditorPicture = 0;
  gEditorReloadPending = 1;
  gThumbnailReload = 1;
  ReleaseEditorThumbnails();
  if (inPlay == 1) {
    gLevelScenery.FreeLevel(0, -1);
    LevelListEntry entry = gLevelList[i];
    gLevelScenery.LoadLevel(0, 0, -1, &entry);
  }
}

}  // namespace

void RunLevelListPage(int inPlay) {
  const EditorLooks looks = CurrentEditorLooks();
  const int pages = LevelListPages(gLevelListCount);
  const int first = gLevelListPage * kLevelCardsPerPage;
  const int end = std::min((gLevelListPage + 1) * kLevelCardsPerPage, static_cast<int>(gLevelListCount));
  for (int i = std::max(first, 0); i < end; ++i) {
    // The card's one box: its two panels, lit under the pointer and
    // pressed in.
    const LevelCardPlace c = LevelCardAt(i, gLevelListPage);
    const Rect cardBox{S(c.x), S(c.y), S(c.x + 250), S(c.y + 35)};
    const std::string card = "level card " + std::to_string(i + 1);
    NotePressable(card.c_str(), kPressPanel, cardBox);
    const bool over = Over(c.x, c.y, 250, 35);
    const int alpha = over ? 165 : 80;
    gFrontEnd.DrawPanel(S(c.x), S(c.y), S(250), S(15), looks.boxHover.underWhite, 0, alpha, 1);
    gFrontEnd.DrawPanel(S(c.x), S(c.y + 15), S(250), S(20), looks.box.underWhite, 0, alpha, 1);
    Line(c.x, c.y, 250, 1);
    Line(c.x, c.y + 15, 250, 1);
    Line(c.x, c.y + 35, 250, 1);
    Line(c.x, c.y, 1, 35);
    Line(c.x + 250, c.y, 1, 35);
    // The card, its lines round it, and the one between name and description.
    NotePanel(card.c_str(), Rect{S(c.x), S(c.y), S(c.x + 250) + 1, S(c.y + 35) + 1},
              Rect{S(c.x) + 1, S(c.y) + 1, S(c.x + 250), S(c.y + 35)});
    NoteLine("card line", card.c_str(), Rect{S(c.x) + 1, S(c.y + 15), S(c.x + 250), S(c.y + 15) + 1});
    const LevelListEntry& e = gLevelList[i];
    char name[256];
    std::memcpy(name, e.name, sizeof name);
    name[251] = 0;
    char line[300];
    std::snprintf(line, sizeof line, "%s.txl", name);
    Text(line, c.x + 3, c.y, 180, 15, 11, 0, false, card.c_str());
    Text(LastFolderPart(e.folder).c_str(), c.x + 185, c.y + 2, 65, 13, 9, 0, false, card.c_str());
    char description[256];
    std::memcpy(description, e.description, sizeof description);
    description[255] = 0;
    // White, as the name: the card is faint until the pointer is over it.
    Text(description[0] ? description : "No Description", c.x + 3, c.y + 20, 245, 15, 11, 0, false, card.c_str());
    if (Clicked(c.x, c.y, 250, 35)) {
      NotePressTaken(card.c_str(), kPressPanel, cardBox);
      PickLevel(i, inPlay);
      return;
    }
    if (over && gMouseButtons[1] && gMouseReleased && IsCtrlDown() && i != 0) {
      gMouseReleased = 0;
      DeleteLevelFile(LevelEntryPath(e).c_str());
      RefreshLevelList();
      return;
    }
  }
  Text("Left Mouse Click on a name to load level. Ctrl and Right Mouse Click to delete Level.", 30, 20, 780,
       50, 16, 0);
  char pageLine[64];
  std::snprintf(pageLine, sizeof pageLine, "Page %d of %d", gLevelListPage + 1, pages);
  Text(pageLine, 700, 35, 100, 20, 12, 0);
  // Over the dark bottom of the page, pale yellow under the pointer.
  if (FootButton("Exit", 370, 50, 20)) {
    gEditorMode = EditorPicturePage;
    if (inPlay == 1) gLevelEditorOpen = 0;
    return;
  }
  if (gLevelListPage > 0 && FootButton("< Prev", 40, 80, 15)) gLevelListPage = std::max(0, gLevelListPage - 1);
  if (gLevelListPage < pages - 1 && FootButton("Next >", 700, 80, 15)) ++gLevelListPage;
}
