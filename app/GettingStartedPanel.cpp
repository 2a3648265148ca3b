// The getting-started tutorial and the how-to-play panels at the left edge
// of a running Tumblix game. With 120 the tutorial's three pages (or, while
// the in-game menu is open, four pages about that menu); with a game type
// that has a description, its how-to-play panel; else nothing.
#include <algorithm>

#include "app/HelpPages.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "tumblix/GameModes.h"

int32_t gGettingStartedPage = 0;
int32_t gGameMenuTourPage = 0;
uint32_t gGameMenuTourArmed = 1;

namespace {

constexpr int kTutorial = 120;

int S(int v) { return static_cast<int>(v * gUiScale); }

// The tutorial's panel at the left edge, and the panel of the pages about
// the in-game menu along its bottom (layout pixels).
struct PanelBox {
  int x, y, w, h;
};
constexpr PanelBox kTutorialPanel{0, 5, 260, 580}, kTourPanel{265, 450, 520, 140};

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

void Panel(FrontEnd& fe, int x, int y, int w, int h, int wCells, int hCells) {
  SetBobPosition(&fe.textBackdrop, x, y);
  DrawBobScaled(&fe.textBackdrop, w, h, gBackBuffer, 0);
  fe.pageFrame.DrawBox(x, y, wCells, hCells);
}

// The way out of the tutorial, from its own pages or the in-game-menu pages.
void LeaveTutorial(FrontEnd& fe, bool fromGameMenu) {
  if (fromGameMenu) {
    gGameMenuTourArmed = 0;
    gGameMenuTourPage = 0;
    fe.inGameMenuOpen = 0;
  } else {
    gClickReady = 0;
    gGettingStartedPage = 0;
  }
  gArena.screenState = ScreenMainMenu;
  if (gArena.settings) gArena.settings->neverEndingMode = 0;
  fe.gettingStartedOn = 0;
  if (gArena.multiPlayer == 0) gGameWorld.SelectGameType(34, 3);
  else gGameWorld.SelectGameType(5, 0);
}

void DrawLines(FrontEnd& fe, const HelpPage& page, int x, int y, int step, int size) {
  const int n = HelpLineCount(page);
  for (int k = 0; k < n; ++k) fe.font.DrawText(page.lines[k], x, y + step * k, size, 1, fe.pageTextMode, 0);
}

// The tutorial's own pages: title, lines and two buttons that act on a click.
void TutorialPage(FrontEnd& fe) {
  gGettingStartedPage = std::clamp(gGettingStartedPage, 0, 2);
  Panel(fe, S(kTutorialPanel.x), S(kTutorialPanel.y), S(kTutorialPanel.w), S(kTutorialPanel.h), 13, 29);
  // The buttons act first, so that the page they turn to is the one drawn.
  static const char* const kLeft[3] = {"next", "next", "exit"};
  static const char* const kRight[3] = {"exit", "back", "back"};
  const bool leftOver = Over(S(5), S(565), S(45), S(10));
  const bool rightOver = Over(S(90), S(565), S(45), S(10));
  if (gMouseButtons[0] && gClickReady && (leftOver || rightOver)) {
    gClickReady = 0;
    const int page = gGettingStartedPage;
    if (leftOver) {
      if (page == 2) {
        LeaveTutorial(fe, false);
        return;
      }
      gGettingStartedPage = page + 1;
    } else if (page == 0) {
      LeaveTutorial(fe, false);
      return;
    } else {
      gGettingStartedPage = page - 1;
    }
  }
  const HelpPage& page = kTutorialPages[gGettingStartedPage];
  fe.font.DrawText(page.title, S(5), S(15), S(20), 1, fe.pageTextMode, 0);
  DrawLines(fe, page, S(5), S(40), S(20), S(page.size));
  fe.font.DrawText(kLeft[gGettingStartedPage], S(5), S(560), S(20), 1, leftOver ? 3 : 1, 0);
  fe.font.DrawText(kRight[gGettingStartedPage], S(90), S(560), S(20), 1, rightOver ? 3 : 1, 0);
}

// The pages about the in-game menu, along its bottom while it is open. A
// button acts once per press of mouse button 0.
void GameMenuTourPage(FrontEnd& fe) {
  gGameMenuTourPage = std::clamp(gGameMenuTourPage, 0, 3);
  Panel(fe, S(kTourPanel.x), S(kTourPanel.y), S(kTourPanel.w), S(kTourPanel.h), 26, 7);
  struct Button {
    const char* label;
    int x;
    int step;  // page change; 0 leaves
  };
  static const Button kButtons[3] = {{"next", 550, 1}, {"back", 620, -1}, {"exit", 690, 0}};
  const int page = gGameMenuTourPage;
  for (const Button& b : kButtons) {
    if ((b.step == 1 && page == 3) || (b.step == -1 && page == 0)) continue;
    const bool over = Over(S(b.x), S(570), S(45), S(10));
    if (over && gMouseButtons[0] && gGameMenuTourArmed) {
      gGameMenuTourArmed = 0;
      if (b.step == 0) {
        LeaveTutorial(fe, true);
        return;
      }
      gGameMenuTourPage = page + b.step;
      break;
    }
  }
  const HelpPage& shown = kGameMenuTourPages[gGameMenuTourPage];
  DrawLines(fe, shown, S(275), S(460), S(15), S(14));
  for (const Button& b : kButtons) {
    if ((b.step == 1 && gGameMenuTourPage == 3) || (b.step == -1 && gGameMenuTourPage == 0)) continue;
    const bool over = Over(S(b.x), S(570), S(45), S(10));
    fe.font.DrawText(b.label, S(b.x), S(570), S(18), 1, over ? 3 : 1, 0);
  }
}

void HowToPlay(FrontEnd& fe, const HelpPage& page) {
  Panel(fe, 0, S(5), S(260), S(20 * page.cells), 13, page.cells);
  // A title too long for the panel moves left so that it ends inside it.
  const int x = std::min(15, 255 - fe.font.MeasureText(page.title, 20));
  fe.font.DrawText(page.title, x, 15, 20, 1, fe.pageTextMode, 0);
  DrawLines(fe, page, 5, 40, 20, page.size);
}

}  // namespace

int FrontEnd::ShowGettingStarted(int gameType) {
  if (gettingStartedRestart == 1) {
    gGettingStartedPage = 0;
    gGameMenuTourPage = 0;
    gettingStartedRestart = 0;
  }
  if (!gMouseButtons[0]) gGameMenuTourArmed = 1;
  if (gameType == kTutorial) {
    if (inGameMenuOpen == 0) TutorialPage(*this);
    else if (inGameMenuOpen == 1) GameMenuTourPage(*this);
    return 1;
  }
  if (const HelpPage* page = HowToPlayPanel(gameType)) HowToPlay(*this, *page);
  return 1;
}

bool PointerOnTutorial() {
  // The frame draws it over every screen but the options hub.
  if (gFrontEnd.gettingStartedOn != 1 || gArena.screenState == ScreenGameOptions) return false;
  if (gFrontEnd.inGameMenuOpen != 0 && gFrontEnd.inGameMenuOpen != 1) return false;
  const PanelBox& b = gFrontEnd.inGameMenuOpen == 0 ? kTutorialPanel : kTourPanel;
  return Over(S(b.x), S(b.y), S(b.w), S(b.h));
}

int CurrentStageGameType() {
  const GameModeRecord* mode = gGameWorld.currentMode;
  if (!mode) return -1;
  // The stage's game type is word 1 + stage of the record.
  const int32_t* words = reinterpret_cast<const int32_t*>(mode);
  constexpr int kWords = static_cast<int>(sizeof(GameModeRecord) / sizeof(int32_t));
  const int32_t stage = mode->stage;
  if (stage < 0 || stage >= kWords - 1) return -1;
  return words[1 + stage];
}
