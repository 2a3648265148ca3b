// The frame that blackjack, spades and aces high share: the table in the
// bands of the card-game frame, the F1 and F2 keys, the card escape menu and
// the instructions page.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

namespace {

constexpr int kDikEsc = 0x01, kDikF1 = 0x3B, kDikF2 = 0x3C;

int Sc(double v) { return static_cast<int>(v * gUiScale); }

// The pointer sprite's rectangle overlaps the rectangle, and the pointer is
// not on Ctrl+A's overlay over the table.
bool PointerIn(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0 && !PointerOnTableOverlay();
}

}  // namespace

void CardTable::DrawClassicTable() {
  if (!frontEnd) return;
  BoxFrames& f = frontEnd->cardTableFrame;
  BOB* texture = tableStyle == 1 ? &frontEnd->textBackdrop : &tableTexture;
  auto corner = [&](int item, int* x, int* y) {
    if (!f.items[item]) return false;
    *x = f.items[item]->x;
    *y = f.items[item]->y;
    return true;
  };
  int x = 0, y = 0;
  // The title band, the three bands of the playing area and the button bar.
  if (corner(1, &x, &y)) {
    SetBobPosition(texture, x, y);
    DrawBobScaled(texture, Sc(760), Sc(80), gBackBuffer, 0);
  }
  if (corner(4, &x, &y)) {
    const int heights[3] = {133, 133, 134};
    int top = y;
    for (int h : heights) {
      SetBobPosition(texture, x, top);
      DrawBobScaled(texture, Sc(760), Sc(h), gBackBuffer, 0);
      top += Sc(h);
    }
  }
  if (corner(7, &x, &y)) {
    SetBobPosition(texture, x, y);
    DrawBobScaled(texture, Sc(760), Sc(80), gBackBuffer, 0);
  }
  SetBobPosition(texture, 0, 0);
}

int CardTable::RunClassicKeys(int (CardTable::*game)(int32_t), int32_t* instructionsHidden,
                              bool needEscLatch) {
  if (!frontEnd) return 1;
  FrontEnd& fe = *frontEnd;
  if (fe.inGameMenuOpen == 0) {
    if (gKeyState[kDikF2] & 0x80) {
      (this->*game)(1);
      fe.LayoutCardGameFrame(2);
      return 0;
    }
    if (gKeyState[kDikF1] & 0x80) {
      (this->*game)(1);
      fe.LayoutCardGameFrame(2);
      gFromCardMenu = 1;
      return 0;
    }
    const bool instructionsShown = instructionsHidden && *instructionsHidden == 0;
    if ((gKeyState[kDikEsc] & 0x80) && !instructionsShown && (!needEscLatch || gEscReady)) {
      if (needEscLatch) gEscReady = 0;
      fe.LayoutCardGameFrame(3);
      fe.inGameMenuOpen = 1;
    }
    return 1;
  }
  switch (fe.RunEscapeMenu(3)) {
    case 0:  // "resume game"
      fe.inGameMenuOpen = 0;
      break;
    case 2:  // "quit  game"
      (this->*game)(1);
      fe.LayoutCardGameFrame(2);
      fe.inGameMenuOpen = 0;
      return 0;
    case 3:  // "new game"
      (this->*game)(1);
      fe.inGameMenuOpen = 0;
      return 2;
    case 4:  // "change table": once per click, however long it is held
      if (gClickReady == 0) {
        tableStyle = tableStyle == 0 ? 1 : 0;
        gClickReady = 2;
      }
      break;
    case 5:  // "instructions"
      fe.inGameMenuOpen = 0;
      if (instructionsHidden) *instructionsHidden = 0;
      break;
    default:
      break;
  }
  return 1;
}

void CardTable::RunInstructionsPage(const char* const* lines, int count, int32_t* instructionsHidden) {
  if (!frontEnd || !instructionsHidden || *instructionsHidden != 0) return;
  BitmapFont& font = frontEnd->font;
  // The lines begin at y 128, under the labels that blackjack keeps at
  // y 110 ("8 decks", "card counter") whatever the table shows.
  for (int i = 0; i < count; ++i) {
    font.DrawText(lines[i], Sc(30), Sc(128 + 25 * i), Sc(19), 1, 1, 0);
    NoteFontText(font, lines[i], Sc(30), Sc(128 + 25 * i), Sc(19), "");
  }
  // "back " is drawn, lit and pressed in its hover rectangle, grown to hold
  // its letters where they stand outside it.
  const Rect back = TextControlBox(font, "back ", Sc(720), Sc(480), Sc(20),
                                   Rect{Sc(720), Sc(480), Sc(720) + Sc(50), Sc(480) + Sc(20)});
  const bool over = PointerIn(back.left, back.top, back.Width(), back.Height());
  font.DrawText("back ", Sc(720), Sc(480), Sc(20), 1, over ? 3 : 1, 0);
  NoteFontText(font, "back ", Sc(720), Sc(480), Sc(20), "");
  NoteTablePressable("back ", "", back);
  if (over && gMouseButtons[0] && gClickReady == 1) {
    NotePressTaken("back ", "", back);
    gClickReady = 0;
    *instructionsHidden = 1;
  }
}
