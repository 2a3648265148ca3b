// The card-games chooser: the list of the ten card games, or a page of
// Cardforge games, beside the preview of the one picked, with "play" and "exit".
#include <algorithm>
#include <string>

#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "tablegames/CardforgeSelect.h"
#include "tumblix/Arena.h"

int32_t gCardChooserSelection = 0;
uint32_t gCardChooserReset = 1;
int32_t gCardforgePage = -1;

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }

// The screen each list entry plays and the table frame it is entered with
// (0: none).
struct CardPick {
  int32_t screen;
  int32_t frameMode;
};
constexpr CardPick kCardPicks[11] = {
    {ScreenSpades, 1},   {ScreenBlackjack, 1}, {ScreenGinRummy, 0},   {ScreenPlexornPoker, 0},
    {ScreenGolf, 3},     {ScreenCalculation, 1}, {ScreenBlackHole, 1}, {ScreenPyramid, 1},
    {ScreenSolitary, 1}, {ScreenAcesHigh, 2},  {ScreenCardforgePlay, 0},
};

std::string SlotName(int k) { return "slot " + std::to_string(k + 1); }

// The chooser's controls in the press record: the list's slots, each drawn,
// lit and pressed as its whole boxed slot, and the words below, each in its
// hover rectangle grown to hold its letters where they stand outside it.
constexpr const char* kSlotNames[10] = {"slot 1", "slot 2", "slot 3", "slot 4", "slot 5",
                                        "slot 6", "slot 7", "slot 8", "slot 9", "slot 10"};
Rect SlotBox(int k) { return Rect{Sc(12), Sc(10 + 55 * k), Sc(272), Sc(50 + 55 * k)}; }
// A word that a press takes: its box, noted for the press record.
Rect WordBox(const BitmapFont& font, const char* name, int x, int y, int size, int w, int h) {
  const Rect box = TextControlBox(font, name, Sc(x), Sc(y), Sc(size), Rect{Sc(x), Sc(y), Sc(x + w), Sc(y + h)});
  NotePressable(name, "", box);
  return box;
}

// The chooser's backdrop: the panel texture in three parts, a frame edge
// down the middle and the boxed list slots.
void DrawBackdrop(FrontEnd& fe, int slots) {
  BOB& b = fe.textBackdrop;
  SetBobPosition(&b, 0, 0);
  DrawBobScaledAlpha(&b, Sc(290), Sc(600), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), 0);
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), Sc(300));
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  fe.menuFrame.DrawEdge(Sc(290), 0, 1, 30, 1, 1);
  NoteLine("middle edge", "", Rect{Sc(290), 0, Sc(290) + kBoxFrameRim, 30 * 20});
  for (int k = 0; k < slots; ++k) {
    const int y = 10 + 55 * k;
    SetBobPosition(&b, Sc(12), Sc(y));
    DrawBobScaledAlpha(&b, Sc(260), Sc(40), gBackBuffer, 0);
    fe.menuFrame.DrawBox(Sc(12), Sc(y), 13, 2);
    if (ControlWatchOn()) {
      NoteControl(SlotName(k).c_str(), "",
                  UnionOf(Rect{Sc(12), Sc(y), Sc(272), Sc(y + 40)}, BoxFrameExtent(Sc(12), Sc(y), 13, 2)));
    }
  }
  SetBobPosition(&b, 0, 0);
}

// A text of the chooser, told to a layout watch.
void Text(BitmapFont& font, const char* text, int x, int y, int size, int mode, int truncateAt = 0,
          const char* panel = "") {
  font.DrawText(text, x, y, size, 1, mode, truncateAt);
  NoteFontTextCut(font, text, x, y, size, truncateAt, panel);
}

}  // namespace

// A rescan may have shrunk the library under the page shown: the page and
// the selection come back within the games there are (the card games when
// none are left).
static void KeepCardforgePageInLibrary() {
  if (gCardforgePage < 0) return;
  const int count = std::clamp(gCardforgeGameCount, 0, kMaxCardforgeGames);
  const int pages = (count + 9) / 10;
  if (pages == 0) {
    gCardforgePage = -1;
    gCardChooserSelection = 0;
    return;
  }
  if (gCardforgePage > pages - 1) gCardforgePage = pages - 1;
  const int onPage = std::min(10, count - 10 * gCardforgePage);
  if (gCardChooserSelection < 0 || gCardChooserSelection >= onPage) gCardChooserSelection = 0;
}

int MenuScreens::OnCardChooserPick(int item, int force) {
  if (!((gMouseButtons[0] && gClickReady) || force == 1)) return 1;
  cardGameChoice = -100;
  if (gClickReady && item >= 0 && item <= 10) {
    cardGameChoice = kCardPicks[item].screen;
    if (frontEnd && kCardPicks[item].frameMode) frontEnd->LayoutEscapeMenuFrame(kCardPicks[item].frameMode);
  }
  gClickReady = 0;
  return 1;
}

int MenuScreens::RunCardChooser() {
  if (!frontEnd) return 1;
  FrontEnd& fe = *frontEnd;
  BitmapFont& font = fe.font;
  if (gCardChooserReset) {
    gCardChooserSelection = 0;
    gCardChooserReset = 0;
  }
  int result = 1;
  KeepCardforgePageInLibrary();
  const int pages = (std::clamp(gCardforgeGameCount, 0, kMaxCardforgeGames) + 9) / 10;
  if (gCardforgePage < 0) {
    DrawBackdrop(fe, 10);
    const int selected = gCardChooserSelection >= 0 && gCardChooserSelection < 10 ? gCardChooserSelection : 0;
    const char* title = nameTable[120 + selected];
    const int w = font.MeasureText(title, Sc(40));
    Text(font, title, Sc(300) + (Sc(500) - w) / 2, Sc(3), Sc(40), 1);
    bool picked = false;
    for (int k = 0; k < 10; ++k) {
      const bool over = !picked && OverBox(SlotBox(k));
      NotePressable(kSlotNames[k], "", SlotBox(k));
      Text(font, nameTable[120 + k], Sc(22), Sc(20 + 55 * k), Sc(24), over ? 3 : 1, 0, SlotName(k).c_str());
      if (over && gClickReady) {
        const bool down = gMouseButtons[0] != 0;
        OnCardChooserPick(k, 0);
        if (down) {
          NotePressTaken(kSlotNames[k], "", SlotBox(k));
          gCardChooserSelection = k;
          result = -1;
          picked = true;
        }
      }
    }
  } else {
    // A page of Cardforge games: only the games the library holds.
    const int first = 10 * gCardforgePage;
    const int shown = std::min(10, gCardforgeGameCount - first);
    DrawBackdrop(fe, shown);
    // Centred over the preview; a name wider than the 500 pixels there is
    // drawn smaller.
    const char* title = gCardforgeGameNames[first + gCardChooserSelection];
    const int size = font.FitText(title, Sc(35), 1, Sc(500), nullptr);
    const int w = font.MeasureText(title, size);
    Text(font, title, Sc(300) + (Sc(500) - w) / 2, Sc(3), size, 1);
    bool picked = false;
    for (int k = 0; k < shown; ++k) {
      const bool over = !picked && OverBox(SlotBox(k));
      NotePressable(kSlotNames[k], "", SlotBox(k));
      Text(font, gCardforgeGameNames[first + k], Sc(22), Sc(20 + 55 * k), Sc(24), over ? 3 : 1, 15,
           SlotName(k).c_str());
      if (over && gMouseButtons[0] && gClickReady) {
        NotePressTaken(kSlotNames[k], "", SlotBox(k));
        SelectCardforgeGame(first + k);
        OnCardChooserPick(10, 0);
        gCardChooserSelection = k;
        result = -1;
        picked = true;
      }
    }
  }
  const Rect previousBox = WordBox(font, "previous", 10, 570, 22, 140, 20);
  const bool overPrevious = OverBox(previousBox);
  Text(font, "previous", Sc(10), Sc(570), Sc(22), overPrevious ? 3 : 1);
  if (overPrevious && gMouseButtons[0] && gClickReady) {
    NotePressTaken("previous", "", previousBox);
    gClickReady = 0;
    if (gCardforgePage >= 0) {
      --gCardforgePage;
      gCardChooserSelection = 0;
    }
  }
  const Rect nextBox = WordBox(font, "next", 200, 570, 22, 60, 20);
  const bool overNext = OverBox(nextBox);
  Text(font, "next", Sc(200), Sc(570), Sc(22), overNext ? 3 : 1);
  if (overNext && gMouseButtons[0] && gClickReady) {
    NotePressTaken("next", "", nextBox);
    gClickReady = 0;
    if (gCardforgePage < pages - 1) {
      ++gCardforgePage;
      gCardChooserSelection = 0;
    }
  }
  const Rect playBox = WordBox(font, "play", 395, 400, 36, 75, 32);
  const bool overPlay = OverBox(playBox);
  Text(font, "play", Sc(395), Sc(400), Sc(36), overPlay ? 3 : 1);
  if (overPlay && gMouseButtons[0] && cardGameChoice > 0 && arena) {
    NotePressTaken("play", "", playBox);
    arena->screenState = static_cast<uint32_t>(cardGameChoice);
    gCardChooserReset = 1;
    result = -3;
  }
  const Rect exitBox = WordBox(font, "exit", 580, 400, 36, 75, 32);
  const bool overExit = OverBox(exitBox);
  Text(font, "exit", Sc(580), Sc(400), Sc(36), overExit ? 3 : 1);
  if (overExit && gMouseButtons[0] && arena) {
    NotePressTaken("exit", "", exitBox);
    arena->screenState = ScreenMainMenu;
    gCardChooserReset = 1;
    return -2;
  }
  return result;
}
