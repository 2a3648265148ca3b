// The classic card screen's shared parts.
#include "tablegames/patience/ClassicScreen.h"

#include <string>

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

// Runs one frame of a classic patience game around that game's own hooks, and supplies the
// scaling, pointer, click and drawing helpers the games call. RunClassicGame is the entry: it arms
// the click latch, then either resets the game or draws the table and panel, runs the deal or play
// hook, and handles keys, menu and rules page last. ClassicState carries the phase, the rules flag
// and the latch from frame to frame, while gClickReady is shared with the menu. Code that acts on
// a click has to take it, or a later step still sees the same press.
constexpr int kDikEsc = 0x01, kDikF1 = 0x3B, kDikF2 = 0x3C;

// Answers null without a front end or for an index outside the frame's items, so callers test the
// result instead of checking the range themselves.
BoxFrameItem* Item(const CardTable& t, int n) {
  if (!t.frontEnd || n < 0 || n >= BoxFrames::kItems) return nullptr;
  return t.frontEnd->cardTableFrame.items[n];
}

// One stretch of the table texture at (x, y).
void Stretch(BOB* texture, int x, int y, int w, int h) {
  SetBobPosition(texture, x, y);
  DrawBobScaled(texture, ClassicUnits(w), ClassicUnits(h), gBackBuffer, 0);
}

}  // namespace

// The cast truncates toward zero: at a scale of 1.25, 75 units give 93.75 and so 93 pixels.
int ClassicUnits(double v) { return static_cast<int>(v * gUiScale); }

bool PointerOver(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, ClassicUnits(x), ClassicUnits(y), ClassicUnits(w), ClassicUnits(h)) != 0 &&
         !PointerOnTableOverlay();
}

// Scaling the size apart from the corner can differ by a pixel from scaling the far edge. At a
// scale of 1.5, x = 1 and w = 1 give left 1 and right 1 + 1 = 2, where ClassicUnits(2) would be 3.
Rect ClassicRect(int x, int y, int w, int h) {
  const int left = ClassicUnits(x), top = ClassicUnits(y);
  return Rect{left, top, left + ClassicUnits(w), top + ClassicUnits(h)};
}

bool PointerOn(const Rect& box) {
  return BobOverlapsRect(&gPointerBob, box.left, box.top, box.right - box.left, box.bottom - box.top) != 0 &&
         !PointerOnTableOverlay();
}

bool PileUnderPointer(Pile& pile, int32_t* index, const Card* cards, int allowFaceDown) {
  return pile.HitTest(&gPointerBob, index, cards, allowFaceDown) != 0 && !PointerOnTableOverlay();
}

void NotePileCards(const char* name, const Pile& pile, const Card* cards, int allowFaceDown) {
  if (!PressRecordOn()) return;
  // The count is held within 0 .. kPileCards. An empty pile starts the loop at -1, so it runs once
  // and notes PressBox(-1) in place of a card's box.
  const int n = pile.count < 0 ? 0 : pile.count > kPileCards ? kPileCards : pile.count;
  for (int i = n == 0 ? -1 : 0; i < n; ++i) NoteTablePressable(name, "", pile.PressBox(i, cards, allowFaceDown), &pile);
}

void NotePileCardTaken(const char* name, const Pile& pile, const Card* cards, int index, int allowFaceDown) {
  if (PressRecordOn()) NotePressTaken(name, "", pile.PressBox(index, cards, allowFaceDown), &pile);
}

// With the button down away from the overlay the latch keeps its value. A button still held after
// TakeClassicClick therefore gives no second click until it has been seen up.
void ArmClassicLatch(ClassicState& s) {
  if (!gMouseButtons[0]) s.clickLatch = 1;
  // A press on Ctrl+A's overlay over the table is the overlay's, also where
  // it leaves the overlay held.
  else if (PointerOnTableOverlay()) s.clickLatch = 0;
}

bool ClassicClick(const ClassicState& s) { return gMouseButtons[0] && s.clickLatch && gClickReady; }

void TakeClassicClick(ClassicState& s) {
  s.clickLatch = 0;
  gClickReady = 0;
}

// The frame item's y is used as it stands, in pixels; the 500 of the fallback is in layout units
// and has to be scaled.
int ClassicPanelTop(const CardTable& t) {
  const BoxFrameItem* bottom = Item(t, 7);
  return bottom ? bottom->y : ClassicUnits(500);
}

void ClassicPanelWriter::Text(const char* s, int x, int y, int size) const {
  const int u = ClassicUnits(x), v = top + ClassicUnits(y), h = ClassicUnits(size);
  font.DrawText(s, u, v, h, 1, 1, 0);
  NoteFontText(font, s, u, v, h, "");
}

void ClassicPanelWriter::Number(int value, int x, int y, int size) const {
  const int u = ClassicUnits(x), v = top + ClassicUnits(y), h = ClassicUnits(size);
  font.DrawNumber(value, u, v, h, 1);
  NoteFontNumber(std::to_string(value).c_str(), font, value, u, v, h, 1, "");
}

// The title is drawn even while the first panel is still appearing; the return value is what holds
// the game's logic back until then.
bool DrawClassicScreen(CardTable& t, const ClassicLook& look) {
  const BoxFrameItem* first = Item(t, 0);
  const bool ready = first && first->done;
  if (!t.frontEnd) return ready;
  FrontEnd& fe = *t.frontEnd;
  if (look.middlePanelAt80) {
    if (BoxFrameItem* middle = Item(t, 4)) middle->y = ClassicUnits(80);
  }
  // Style 1 takes the front end's text backdrop, style 2 draws no texture at all, and other styles
  // take the table's own texture.
  if (ready && t.tableStyle != 2) {
    BOB* texture = t.tableStyle == 1 ? &fe.textBackdrop : &t.tableTexture;
    if (const BoxFrameItem* top = Item(t, 1)) Stretch(texture, top->x, top->y, 760, 80);
    if (const BoxFrameItem* middle = Item(t, 4)) {
      int y = middle->y;
      // The middle panel is filled by three strips, 133 + 133 + 134 = 400 units high. Moving y by
      // the same truncated height that Stretch draws makes the strips meet without a gap or an
      // overlap.
      for (int h : {133, 133, 134}) {
        Stretch(texture, middle->x, y, 760, h);
        y += ClassicUnits(h);
      }
    }
    if (const BoxFrameItem* bottom = Item(t, 7)) Stretch(texture, bottom->x, bottom->y, 760, 100);
    // Stretch leaves its position in the texture's BOB, which is shared, so it is put back to the
    // origin here.
    SetBobPosition(texture, 0, 0);
  }
  fe.listFont.DrawTextImage(look.titleImage);
  NoteTextImage("title", fe.listFont, look.titleImage, "");
  return ready;
}

void AnimateClassicFrame(CardTable& t, const ClassicLook& look) {
  if (t.frontEnd) t.frontEnd->AnimateCardGameFrames(look.frameMode);
}

bool ClassicLogicRuns(const CardTable& t, const ClassicState& s, bool ready) {
  // The table waits while its escape menu lies over it. Under Ctrl+A's
  // overlay it keeps running and drawing: the pointer tests above leave to
  // the overlay what lies under its boxes.
  return ready && (!t.frontEnd || t.frontEnd->inGameMenuOpen == 0) && s.rulesFlag == 1;
}

ClassicAnswer RunClassicControls(CardTable& t, ClassicState& s, const ClassicLook& look, bool logicRan) {
  if (!t.frontEnd) return ClassicAnswer::Stay;
  FrontEnd& fe = *t.frontEnd;
  // A look with keysOnlyWithLogic ignores F1, F2 and Esc while its logic stands still, for example
  // with the menu open or the rules page shown.
  if (!look.keysOnlyWithLogic || logicRan) {
    if (gKeyState[kDikF2] & 0x80) {
      fe.LayoutCardGameFrame(2);
      fe.inGameMenuOpen = 0;
      return ClassicAnswer::Leave;
    }
    if (gKeyState[kDikF1] & 0x80) {
      fe.LayoutCardGameFrame(2);
      fe.inGameMenuOpen = 0;
      gFromCardMenu = 1;
      return ClassicAnswer::Leave;
    }
    const bool rulesShown = s.rulesFlag == 0;
    if ((gKeyState[kDikEsc] & 0x80) && gEscReady && fe.inGameMenuOpen == 0 &&
        (!rulesShown || look.escOnRulesPage)) {
      // Clearing gEscReady uses up this key press. The menu then runs in this same frame, since
      // the test of inGameMenuOpen comes below.
      gEscReady = 0;
      fe.inGameMenuOpen = 1;
      fe.LayoutCardGameFrame(3);
    }
  }
  if (fe.inGameMenuOpen) {
    switch (fe.RunEscapeMenu(3)) {
      case 0:  // "resume game"
        fe.inGameMenuOpen = 0;
        break;
      case 2:  // "quit  game"
        fe.LayoutCardGameFrame(2);
        fe.inGameMenuOpen = 0;
        return ClassicAnswer::Leave;
      case 3:  // "new game"
        fe.inGameMenuOpen = 0;
        return ClassicAnswer::NewGame;
      case 4:  // "change table": once per click, however long it is held
        // The nonzero 2 makes this test fail while the value stands, which is what limits the
        // change to one step.
        if (gClickReady == 0) {
          gClickReady = 2;
          // At least one style is assumed, so the remainder never divides by zero. With two styles
          // the table goes 0, 1, 0 and never reaches style 2.
          const int styles = look.tableStyles > 0 ? look.tableStyles : 1;
          t.tableStyle = (t.tableStyle + 1) % styles;
        }
        break;
      case 5:  // "instructions"
        // The rules page appears in this same frame, as its test follows the menu. From the next
        // frame on, ClassicLogicRuns holds the game until the flag is 1 again.
        s.rulesFlag = 0;
        fe.inGameMenuOpen = 0;
        break;
      default:
        break;
    }
  }
  if (s.rulesFlag == 0) {
    BitmapFont& font = fe.font;
    for (int i = 0; i < look.ruleCount; ++i) {
      font.DrawText(look.rules[i], ClassicUnits(30), ClassicUnits(110 + 25 * i), ClassicUnits(19), 1, 1, 0);
      NoteFontText(font, look.rules[i], ClassicUnits(30), ClassicUnits(110 + 25 * i), ClassicUnits(19), "");
    }
    // "back " is drawn, lit and pressed in its hover rectangle, grown to
    // hold its letters where they stand outside it.
    const Rect back = TextControlBox(font, "back ", ClassicUnits(720), ClassicUnits(look.backY), ClassicUnits(20),
                                     look.backBoxUnscaled ? Rect{720, look.backY, 770, look.backY + 20}
                                                          : ClassicRect(720, look.backY, 50, 20));
    const bool over = PointerOn(back);
    font.DrawText("back ", ClassicUnits(720), ClassicUnits(look.backY), ClassicUnits(20), 1, over ? 3 : 1, 0);
    NoteFontText(font, "back ", ClassicUnits(720), ClassicUnits(look.backY), ClassicUnits(20), "");
    NoteTablePressable("back ", "", back);
    if (over && gMouseButtons[0] && gClickReady) {
      NotePressTaken("back ", "", back);
      // The table runs again in the next frame. Without this a button still held on "back " could
      // count there as a click on a card, because ClassicClick needs gClickReady.
      gClickReady = 0;
      s.rulesFlag = 1;
    }
  }
  return ClassicAnswer::Stay;
}

// A nonzero mode resets the game and draws nothing. In a normal frame the return value is 0 only
// when the controls answer Leave.
int RunClassicGame(CardTable& t, ClassicState& s, const ClassicLook& look, const ClassicHooks& hooks, int32_t mode) {
  ArmClassicLatch(s);
  if (mode != 0) {
    hooks.reset(t);
    return hooks.resetResult;
  }
  // The order is also the drawing order: table, counters, frame, cards, then menu or rules over
  // them. `ready` is read before the animation step, so a panel that finishes in this frame starts
  // the logic in the next one.
  const bool ready = DrawClassicScreen(t, look);
  if (hooks.panel) hooks.panel(t);
  AnimateClassicFrame(t, look);
  const bool logic = ClassicLogicRuns(t, s, ready);
  if (logic) {
    // Dealing and playing never share a frame. The deal hook has to set phase 2 itself, or the
    // game would be dealt anew in the next frame.
    if (s.phase == 1) hooks.deal(t);
    else hooks.play(t);
  }
  switch (RunClassicControls(t, s, look, logic)) {
    case ClassicAnswer::Leave:
      hooks.reset(t);
      return 0;
    case ClassicAnswer::NewGame:
      hooks.newGame(t);
      break;
    case ClassicAnswer::Stay:
      break;
  }
  return 1;
}

// The position is in pixels, unlike the layout units that PointerOver takes.
void DrawHighlight(CardTable& t, int x, int y) { t.DrawCardSprite(kCardBlank, x, y); }
