// The checkers menu over a demonstration game that the computer plays
// against itself: the four variant buttons, the pieces and moves panels,
// "play", "rules" and "exit", and the rules panel of the chosen variant.
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/checkers/CheckersLook.h"

using namespace checkers;

namespace {

constexpr int kDikEsc = 0x01;

// An item is lit and pressed on its button picture, where it is drawn.
struct MenuItem {
  const char* label;
  int pictureX, pictureY, pictureW, pictureH, boxW, boxH;
  int labelX, labelY, size;
};

const MenuItem kItems[] = {
    {"kings", 5, 110, 140, 40, 7, 2, 25, 120, 28},
    {"checkers", 5, 170, 140, 40, 7, 2, 18, 182, 24},
    {"2 on 2", 5, 230, 140, 40, 7, 2, 32, 240, 28},
    {"overload", 5, 290, 140, 40, 7, 2, 13, 300, 24},
    {"play", 673, 280, 100, 40, 5, 2, 692, 290, 26},
    {"rules", 673, 340, 100, 40, 5, 2, 684, 350, 26},
    {"exit", 673, 400, 100, 40, 5, 2, 694, 410, 26},
};
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

const char* const kMouseRules =
    "to move a checker piece, click it with the mouse then move the mouse in the direction that you want "
    "to move the piece. click again to move the piece, or right click to cancel the move.";

struct RulesText {
  uint32_t setup, board;
  int cells;
  const char* objective;
  const char* rest;
};

const RulesText kRules[] = {
    {2, 3, 21, "the objective of kings is to clear or trap all of your opponents pieces.",
     "kings is like checkers, except that a king may not move back to its last square on its next turn."},
    {5, 4, 25, "the objective of checkers is to clear all of your opponents pieces.",
     "pieces move one square at a time, or several squares when more than one jump can be made. regular "
     "black pieces only move up and regular red pieces only move down. a king moves in any direction."},
    {0, 4, 18, "the objective of 2 on 2 is to clear all of your opponents pieces.",
     "2 on 2 follows standard checkers rules."},
    {6, 4, 18, "the objective of overload is to clear all of your opponents pieces.",
     "overload follows standard checkers rules."},
};

}  // namespace

int CheckersGame::DrawRules() {
  const RulesText* rules = nullptr;
  for (const RulesText& r : kRules) {
    if (r.setup == currentVariants[0] && r.board == currentVariants[1]) rules = &r;
  }
  const int n = currentVariants[1] == 3 ? 21 : (currentVariants[1] == 4 && currentVariants[0] == 5 ? 25 : 18);
  FillRectangle(S(220), S(5), S(220 + 21 * 20), S(5 + n * 20), 0, gBackBuffer);
  constexpr const char* kPanel = "rules panel";
  NotePanel(kPanel, UnionOf(Rect{S(220), S(5), S(220 + 21 * 20), S(5 + n * 20)}, BoxFrameExtent(S(220), S(5), 21, n)),
            BoxFrameInterior(S(220), S(5), 21, n));
  Picture(220, 5, 420, 60);
  Picture(220, 60, 420, 20 * n - 50);
  gFrontEnd.menuFrame.DrawEdge(S(220), S(60), 21, 0, 1, 0);
  gFrontEnd.menuFrame.DrawBox(S(220), S(5), 21, n);
  if (ControlWatchOn()) {
    // The divider under the title, inside the panel's frame.
    NoteLine("edge under the title", kPanel,
             plat::Intersect(Rect{S(220), S(60), S(220) + 21 * 20, S(60) + kBoxFrameRim},
                             BoxFrameInterior(S(220), S(5), 21, n)));
  }
  // The rules' title stands where the board's does, at the top of the panel.
  DrawTitle(currentVariants, kPanel);
  if (!rules) return 1;
  char text[1024];
  std::snprintf(text, sizeof text, "%s %s %s", rules->objective, rules->rest, kMouseRules);
  gFrontEnd.font.DrawWrapped(text, S(230), S(75), S(22), S(400), 1);
  NoteFontWrapped(gFrontEnd.font, text, S(230), S(75), S(22), S(400), kPanel);
  return 1;
}

int CheckersGame::RunMenu() {
  // The demonstration behind the menu; its own way out is not taken here.
  Play(0, nullptr);

  // The first item in table order under the pointer is the hovered one
  // (none where Ctrl+A's overlay lies and the pointer is on it).
  int hovered = -1;
  // Each item is drawn as its button picture and box, and is lit and
  // pressed on that picture (the hover rectangles of the layout lay beside
  // the buttons' left edges and missed their tops).
  for (int i = 0; i < kItemCount && hovered == -1; ++i) {
    const MenuItem& it = kItems[i];
    if (Over(it.pictureX, it.pictureY, it.pictureW, it.pictureH)) hovered = i;
  }
  for (const MenuItem& it : kItems)
    NoteTablePressable(it.label, "", LayoutBox(it.pictureX, it.pictureY, it.pictureW, it.pictureH));
  auto drawItem = [hovered](int i) {
    const MenuItem& it = kItems[i];
    Picture(it.pictureX, it.pictureY, it.pictureW, it.pictureH);
    Box(it.pictureX, it.pictureY, it.boxW, it.boxH);
    Label(it.label, it.labelX, it.labelY, it.size, hovered == i);
  };
  for (int i = 0; i < 4; ++i) drawItem(i);
  // The pieces left and the moves made in the demonstration, and the
  // options panel under "play", "rules" and "exit".
  BoxWithPicture(5, 365, 7, 11);
  Label("num pieces", 14, 385, 22, false);
  BoxWithPicture(42, 420, 3, 2);
  Count(redStart - redLost, 55, 65, 424, 38);
  Label("vs", 57, 480, 28, false);
  BoxWithPicture(42, 520, 3, 2);
  Count(blackStart - blackLost, 55, 65, 523, 38);
  Label("num moves", 660, 98, 22, false);
  BoxWithPicture(682, 120, 4, 3);
  MovesNumber(fullMoves);
  BoxWithPicture(663, 240, 6, 11);
  Label("options", 674, 250, 26, false);
  for (int i = 4; i < kItemCount; ++i) drawItem(i);

  int result = 0;
  // A press held since the pointer lay on Ctrl+A's overlay is the overlay's.
  const bool overlayPress = TablePressOnOverlay();
  if (gMouseButtons[0] && gClickReady && !overlayPress && hovered >= 0) {
    const MenuItem& it = kItems[hovered];
    NotePressTaken(it.label, "", LayoutBox(it.pictureX, it.pictureY, it.pictureW, it.pictureH));
    if (hovered < 4) {
      currentVariants[0] = kQuickVariants[hovered][0];
      currentVariants[1] = kQuickVariants[hovered][1];
      StartGame(1);
    } else if (hovered == 4) {
      result = 1;
    } else if (hovered == 5) {
      rulesPause = rulesOpen = 1;
    } else {
      result = 2;
    }
    gClickReady = 0;
  }

  // The demonstration starts over once a side is down to fewer than k
  // pieces or cannot move.
  const int k = currentVariants[1] == 3 ? 2 : 4;
  if (redLost > redStart - k || blackLost > blackStart - k || sideToMove < 0) StartGame(1);

  if (rulesOpen == 1) {
    DrawRules();
    // A press anywhere but on an item closes the panel: the panel is what
    // it is drawn on.
    const int n = currentVariants[1] == 3 ? 21 : (currentVariants[1] == 4 && currentVariants[0] == 5 ? 25 : 18);
    NoteTablePressable("rules panel", "", LayoutBox(220, 5, 21 * 20, n * 20));
    const bool click = gMouseButtons[0] && gClickReady && !overlayPress;
    if (click) NotePressTaken("rules panel", "");
    if (click || gKeyState[kDikEsc] || gPadEscape) rulesOpen = rulesPause = 0;
  }
  return result;
}
