// Blackjack against the house from the shoe: a wager typed, clicked or slid,
// hit, stand, double down and one split, the house's play at its pace, the
// settlement with a bankroll that refills at 0, and the card counter.
#include "tablegames/Blackjack.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/FrontEnd.h"
#include "options/MenuScreens.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

BlackjackState gBlackjack;

namespace {

constexpr int kDikBackspace = 0x0E, kDikEnter = 0x1C, kDikPadEnter = 0x9C, kDikUp = 0xC8,
              kDikDown = 0xD0, kDikC = 0x2E;
// Scan codes of the digits 0..9 on the main row and on the keypad.
constexpr int kMainDigits[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr int kPadDigits[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

constexpr float kHousePace = 35.0f;     // frame units between the house's actions
constexpr float kResultShown = 65.0f;   // frame units a result stays before it settles

const char* const kHelpLines[] = {
    "type your wager with the number keys, or click and slide to set it,",
    "then press enter or click hit to deal.",
    "hit takes another card, stand keeps your hand.",
    "the house draws to 16 and stands on 17, and draws on a soft 17",
    "or more while it is behind you.",
    "two cards of one value, or two tens or court cards, can be split",
    "into two hands, each played against the house for the same wager.",
    "double down doubles the wager and takes one more card.",
    "a blackjack pays one and a half times the wager.",
    "hit c to count cards.",
};

int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool Held(int code) { return (gKeyState[code] & 0x80) != 0; }

// The pointer sprite's rectangle overlaps the rectangle, and the pointer is
// not on Ctrl+A's overlay over the table.
bool PointerIn(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0 && !PointerOnTableOverlay();
}

// The held button has the wager knob.
bool gWagerKnobHeld = false;

bool AnyWagerKeyHeld() {
  for (int d = 0; d < 10; ++d) {
    if (Held(kMainDigits[d]) || Held(kPadDigits[d])) return true;
  }
  return Held(kDikBackspace) || Held(kDikEnter) || Held(kDikPadEnter) || Held(kDikUp) || Held(kDikDown);
}

int HeldDigit() {
  for (int d = 0; d < 10; ++d) {
    if (Held(kMainDigits[d]) || Held(kPadDigits[d])) return d;
  }
  return -1;
}

bool IsTenValue(int32_t value) { return value >= 10 && value <= 13; }

// What the card counter draws over the table: its band of columns across
// the button bar (with the boxes under it), and on top of the band the box
// of what the deck holds and the title's box.
Rect CounterBand() { return Rect{0, Sc(485), Sc(800), Sc(585)}; }
Rect CounterDeckBox() { return Rect{Sc(329), Sc(454), Sc(548), Sc(484)}; }
Rect CounterTitleBox() { return Rect{Sc(385), Sc(424), Sc(497), Sc(454)}; }

// The card counter's parts in the press record: a press on them is the
// counter's (it selects nothing, and nothing under it acts).
constexpr const char* kCounterPanel = "counter panel";
constexpr const char* kCounterParts[3] = {"counter band", "counter deck box", "counter title"};

// The counter's part under the pointer (-1: none).
int CounterPartUnderPointer() {
  const Rect parts[3] = {CounterBand(), CounterDeckBox(), CounterTitleBox()};
  for (int k = 0; k < 3; ++k) {
    const Rect& r = parts[k];
    if (PointerIn(r.left, r.top, r.right - r.left, r.bottom - r.top)) return k;
  }
  return -1;
}

bool PointerOnCounter() { return CounterPartUnderPointer() >= 0; }

void NoteCounterPressable() {
  if (!PressRecordOn()) return;
  const Rect parts[3] = {CounterBand(), CounterDeckBox(), CounterTitleBox()};
  for (int k = 0; k < 3; ++k) NoteTablePressable(kCounterParts[k], kCounterPanel, parts[k]);
}

// A button of the bar: its box, as it is drawn in the bar's cell and tried.
Rect BarButton(int left, int barY) { return Rect{Sc(left), barY, Sc(left) + Sc(130), barY + Sc(80)}; }

}  // namespace

void AddCardToHand(int32_t cardId, int32_t* total, int32_t* softAces) {
  const int32_t v = CardValueOf(cardId);
  if (v == kCardAce) {
    if (*total < 11) {
      *total += 11;
      ++*softAces;
    } else {
      *total += 1;
    }
  } else {
    *total += std::min(v, 10);
  }
}

int32_t CardCount(int32_t cardId) {
  const int32_t v = CardValueOf(cardId);
  return v == kCardAce ? 11 : std::min(v, 10);
}

int CardTable::RecommendedBet() {
  if (hiLoCount > 10) return 80;
  if (hiLoCount <= 5) return 15;
  return 40;
}

namespace {

// The figures of the counter's panel; `selection` is the highest value of
// the low run it sums (4 unless the pointer picks 5..9).
void CountCards(const CardTable& t, int selection, CardCounterTexts* out, int32_t* hiLo) {
  static const char* const kLabels[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  const int d = t.shoeDecks;
  std::snprintf(out->deckContains, sizeof out->deckContains, "Deck contains %d cards ", t.shoeSize - t.dealIndex);
  for (int k = 0; k < 13; ++k) {
    const int v = k + 2;
    std::snprintf(out->labels[k], sizeof out->labels[k], "%s", kLabels[k]);
    const float p = t.remainingPercent[v];
    std::snprintf(out->percents[k], sizeof out->percents[k], p >= 10.0f ? "%4.1f%%" : "%4.2f%%",
                  static_cast<double>(p));
    std::snprintf(out->left[k], sizeof out->left[k], "%d", 4 * d - t.dealtPerValue[v]);
  }
  int tens = 0;
  float tensPercent = 0;
  for (int v = 10; v <= 13; ++v) {
    tens += 4 * d - t.dealtPerValue[v];
    tensPercent += t.remainingPercent[v];
  }
  std::snprintf(out->tens, sizeof out->tens, "%d #10's at %4.2f%%", tens, static_cast<double>(tensPercent));
  int low = 0;
  float lowPercent = 0;
  for (int v = 2; v <= selection; ++v) {
    low += 4 * d - t.dealtPerValue[v];
    lowPercent += t.remainingPercent[v];
  }
  std::snprintf(out->selected, sizeof out->selected, "%d cards at %4.2f%%  ", low, static_cast<double>(lowPercent));
  // Hi-Lo counts 2..6 low and only the ten itself high; KO counts 2..7 low.
  int count = t.dealtPerValue[10] - 4 * d, ko = t.dealtPerValue[10] - 4 * d;
  for (int v = 2; v <= 6; ++v) count += 4 * d - t.dealtPerValue[v];
  for (int v = 2; v <= 7; ++v) ko += 4 * d - t.dealtPerValue[v];
  *hiLo = count;
  std::snprintf(out->hiLo, sizeof out->hiLo, "Hi-Lo Count: %d", count);
  std::snprintf(out->ko, sizeof out->ko, "KO Count: %d", ko);
}

}  // namespace

CardCounterTexts CardCounterFigures(CardTable& t, int selection) {
  CardCounterTexts texts{};
  CountCards(t, selection, &texts, &t.hiLoCount);
  std::snprintf(texts.bet, sizeof texts.bet, "Recommended bet: %d", t.RecommendedBet());
  return texts;
}

void CardTable::DrawCardCounter(int32_t mode) {
  // The selection follows the pointer over the columns of 5..9.
  int selection = 4;
  for (int v = 5; v <= 9; ++v) {
    const int left = 70 + 56 * (v - 2);
    if (PointerIn(left, Sc(485), 56, Sc(562) - Sc(485))) selection = v;
  }
  const CardCounterTexts t = CardCounterFigures(*this, selection);
  if (mode != 0) return;
  Surface* s = gBackBuffer;
  const uint16_t red = 0xF800, black = 0;
  const uint32_t white = 0xFFFFFF;
  constexpr const char* kPanel = "counter panel";
  auto text = [&](const char* str, int x, int y, const char* panel = "counter panel") {
    DrawTextGdi(str, x, y, white, s, 14);
    NoteGdiText(str, x, y, 14, panel);
  };
  // The red lines and box edges of the counter, as a layout watch sees them.
  auto line = [&](int left, int top, int right, int bottom) {
    if (ControlWatchOn()) NoteLine("counter line", kPanel, Rect{left, top, right, bottom});
  };
  const int selectionRight = 70 + 56 * (selection - 1);
  NotePanel(kPanel, Rect{0, Sc(424), Sc(800), Sc(585)}, Rect{0, Sc(424), Sc(800), Sc(585)});
  FillRectangle(0, Sc(485), Sc(800), Sc(562), black, s);
  text("Card", Sc(5), Sc(490));
  text("Percent", Sc(5), Sc(515));
  text("Num Left", Sc(5), Sc(540));
  for (int y : {510, 535, 484, 560}) {
    FillRectangle(0, Sc(y), Sc(800), Sc(y + 2) + (y == 484 ? 1 : 0), red, s);
    line(0, Sc(y), Sc(800), Sc(y + 2) + (y == 484 ? 1 : 0));
  }
  // The red rims of the boxes above the band and below it.
  const Rect deck = CounterDeckBox(), title = CounterTitleBox();
  for (const Rect& box : {deck, title, Rect{70, Sc(562), selectionRight, Sc(584)}}) {
    line(box.left, box.top, box.left + 1, box.bottom);
    line(box.right - 1, box.top, box.right, box.bottom);
    line(box.left, box.top, box.right, box.top + 1);
  }
  line(70, Sc(582), selectionRight, Sc(584));
  line(518, Sc(485), 520, Sc(585));
  line(742, Sc(485), 744, Sc(585));
  line(518, Sc(582), 742, Sc(584));
  FillRectangle(deck.left, deck.top, deck.right, deck.bottom, red, s);
  FillRectangle(Sc(330), Sc(455), Sc(547), Sc(484), black, s);
  text(t.deckContains, Sc(330) + 26, Sc(455) + 5);
  FillRectangle(title.left, title.top, title.right, title.bottom, red, s);
  FillRectangle(Sc(386), Sc(425), Sc(496), Sc(454), black, s);
  text("Card Counter", Sc(386) + 10, Sc(425) + 5);
  for (int k = 0; k < 13; ++k) {
    const int x = 70 + 56 * k;
    FillRectangle(x, Sc(485), x + 2, Sc(562), red, s);
    line(x, Sc(485), x + 2, Sc(562));
    text(t.labels[k], x + 13, Sc(490));
    text(t.percents[k], x + 8, Sc(515));
    text(t.left[k], x + 13, Sc(540));
  }
  FillRectangle(518, Sc(562), 742, Sc(584), black, s);
  FillRectangle(518, Sc(485), 520, Sc(585), red, s);
  FillRectangle(742, Sc(485), 744, Sc(585), red, s);
  FillRectangle(518, Sc(582), 742, Sc(584), red, s);
  text(t.tens, 582, Sc(566));
  const int right = 70 + 56 * (selection - 1);
  FillRectangle(70, Sc(562), right, Sc(584), red, s);
  const int innerLeft = 71, innerTop = Sc(563);
  FillRectangle(innerLeft, innerTop, right - 1, Sc(582), black, s);
  text(t.selected, innerLeft + (right - 1 - innerLeft - 115) / 2, innerTop + 2);
  text(t.hiLo, 5, 5, "");
  text(t.ko, 150, 5, "");
  text(t.bet, 300, 5, "");
}

namespace {

// Deals one card from the shoe to the pile and counts it into the hand. A
// shoe that runs dry within a deal is shuffled anew so the deal can finish.
void DealInto(CardTable& t, BlackjackState& b, Pile* pile, int32_t* total, int32_t* soft) {
  if (!t.DealFromShoe(pile, 0)) {
    t.InitShoe(b.decks, 1);
    if (!t.DealFromShoe(pile, 0)) return;
  }
  AddCardToHand(pile->cardIds[pile->count - 1], total, soft);
}

void ResetPiles(BlackjackState& b) {
  for (Pile* p : {&b.housePile, &b.playerPile, &b.splitPile}) {
    p->layoutType = kPileFanned;
    p->fanDy = 0;
  }
  b.playerPile.fanDx = b.splitPile.fanDx = Sc(35);
  b.housePile.fanDx = Sc(65);
}

// The first hand of a split did not beat the house.
bool FirstHandLost(const BlackjackState& b) {
  return b.splitTotal > 21 || (b.houseTotal <= 21 && b.splitTotal <= b.houseTotal);
}

}  // namespace

const char* BlackjackMessage(const BlackjackState& b) {
  if (b.result == 1) {
    if (b.naturalFlag != 0) return "blackjack";
    return b.splitState == 3 && FirstHandLost(b) ? "split" : "you win";
  }
  if (b.result == 3) {
    const bool firstLost = b.splitState != 3 || FirstHandLost(b);
    const bool firstHeld =
        b.splitState == 3 && b.splitTotal <= 21 && (b.houseTotal > 21 || b.splitTotal >= b.houseTotal);
    if (b.scratch - b.wager <= 0 && firstLost) return "busted";
    return firstHeld ? "split" : "you lost";
  }
  return b.result == 6 ? "tie" : "";
}

int CardTable::PlayBlackjack(int32_t mode) {
  BlackjackState& b = gBlackjack;
  if (mode != 0) {
    b.phase = -1;
    return 1;
  }
  FrontEnd* fe = frontEnd;
  BoxFrames* frames = fe ? &fe->cardTableFrame : nullptr;
  auto arrived = [&](int item) { return frames && frames->items[item] && frames->items[item]->done; };
  const int Y = frames && frames->items[10] ? frames->items[10]->y : Sc(500);
  BitmapFont* font = fe ? &fe->font : nullptr;
  auto label = [&](const char* text, int x, int y, int size, bool lit = false) {
    if (!font) return;
    font->DrawText(text, Sc(x), y, Sc(size), 1, lit ? 3 : 1, 0);
    NoteFontText(*font, text, Sc(x), y, Sc(size), "");
  };
  auto number = [&](int value, int x, int y, int size) {
    if (!font) return;
    font->DrawNumber(value, Sc(x), y, Sc(size), 1);
    NoteFontNumber(std::to_string(value).c_str(), *font, value, Sc(x), y, Sc(size), 1, "");
  };

  // 1. The piles' places and the slider's knob.
  b.housePile.x = Sc(190);
  b.housePile.y = Sc(110);
  const bool swapped = b.splitState == 3;
  b.playerPile.x = Sc(swapped ? 480 : 180);
  b.splitPile.x = Sc(swapped ? 180 : 480);
  b.playerPile.y = b.splitPile.y = Sc(380);
  b.knobY = b.wager >= b.scratch
                ? 25
                : static_cast<int>(95 * gUiScale - 70 * gUiScale / static_cast<float>(b.scratch) * b.wager);
  if (frames && frames->items[15]) frames->items[15]->y = b.knobY;

  // 2. The menu background behind the card screen, the table and the frame.
  if (menuScreens) DrawBobAlpha(&menuScreens->backgroundBob, gBackBuffer, 0, 1, 0);
  const bool boxArrived = arrived(9);
  if (boxArrived) DrawClassicTable();
  if (fe) fe->AnimateCardGameFrames(1);

  // The escape menu does not lie over the table (the table waits under it).
  // Under Ctrl+A's overlay the table keeps running and drawing: the pointer
  // tests leave to the overlay what lies under its boxes.
  const bool menuClosed = !fe || fe->inGameMenuOpen == 0;
  const bool gate = boxArrived && menuClosed && b.instructionsHidden != 0;
  if (gate) {
    // 3. The hands (the hole card face down while the player acts), the
    // shoe and the latches.
    const int32_t hole = b.housePile.count > 0 ? b.housePile.cardIds[0] : -1;
    if (hole >= 0) {
      if (b.result == 0) cards[hole].faceUp = 0;
      if (b.result == 4) cards[hole].faceUp = 1;
    }
    b.housePile.Layout(cards, -1, 0);
    if (hole >= 0) cards[hole].faceUp = 1;
    b.playerPile.Layout(cards, -1, 0);
    if (b.splitState != 0) b.splitPile.Layout(cards, -1, 0);
    const float f = (dealIndex >= 0 && dealIndex <= shoeSize - 8 && shoeSize > 8)
                        ? static_cast<float>(dealIndex) / static_cast<float>(shoeSize - 8)
                        : 1.0f;
    cascade.step = 30 - static_cast<int>(29 * f);
    cascade.startX = Sc(470);
    cascade.startY = Sc(220);
    cascade.Update();
    if (!gMouseButtons[0] && !gMouseButtons[1]) b.clickLatch = 1;
    if (!AnyWagerKeyHeld()) b.keyLatch = 1;

    // 4. A reset: a fresh shoe and bankroll. A click or key held from before
    // (the pick that started the game) waits to be released.
    if (b.phase == -1) {
      b.clickLatch = 0;
      b.keyLatch = 0;
      InitShoe(b.decks, 1);
      b.scratch = 500;
      b.step = 1;
      cascade.Start(5, 30, &cardSprites[kCardBack]);
      SetBobVelocity(&cascade.sprite, -1, 1);
      cascade.step = 25;
      cascade.stepInc = 0;
      ResetPiles(b);
      b.phase = 0;
    }
    // 5. A new deal, from a fresh shoe when 8 or fewer cards are left.
    if (b.phase == 0) {
      b.step = 1;
      if (dealIndex >= shoeSize - 8) InitShoe(b.decks, 1);
      b.phase = 1;
      b.result = 0;
      b.playerPile.count = b.housePile.count = b.splitPile.count = 0;
      b.wager = static_cast<int32_t>(b.scratch * 0.2f);
      b.playerTotal = b.houseTotal = b.splitTotal = 0;
      b.playerSoftAces = b.houseSoftAces = b.splitSoftAces = 0;
      b.naturalFlag = 0;
      b.splitState = 0;
    }
  } else {
    // The menu or the instructions page over the table: a press on them is
    // theirs, and the table takes none until the buttons are let go.
    b.clickLatch = 0;
  }

  // 6. The labels, the deck count and the counter switch.
  if (boxArrived) {
    label("wager ", 30, Sc(30), 28);
    number(b.wager, 50, Sc(60), 30);
    label("scratch ", 630, Sc(30), 28);
    number(b.scratch, 650, Sc(60), 30);
    if (fe) {
      fe->listFont.DrawTextImage(1);
      NoteTextImage("title", fe->listFont, 1, "");
    }
    label("hit", 65, Y + Sc(20), 45);
    label("stand", 180, Y + Sc(20), 40);
    label("double", 327, Y + Sc(10), 36);
    label("down", 340, Y + Sc(40), 36);
    label("split", 500, Y + Sc(20), 40);
    number(b.scratch, 180, Sc(25), 18);
    number(0, 180, Sc(85), 18);
    FillRectangle(Sc(160), b.knobY, Sc(180), b.knobY + Sc(5), 0xFFE0, gBackBuffer);
    // The knob rides on the title band's divider, from y 22 to 100.
    NoteLine("wager slider", "", Rect{Sc(160), Sc(22), Sc(180), Sc(95) + Sc(5)});
    char decksText[32];
    std::snprintf(decksText, sizeof decksText, "%d decks", b.decks);
    // Each label is drawn, lit and pressed in its hover rectangle, grown to
    // hold its letters where they stand outside it.
    const auto wordBox = [&](const char* text, int x, int size, Rect hover) {
      return font ? TextControlBox(*font, text, Sc(x), Sc(110), Sc(size), hover) : hover;
    };
    const Rect decksBox = wordBox(decksText, 35, 23, Rect{Sc(35), Sc(110), Sc(35) + Sc(130), Sc(110) + Sc(23)});
    const bool overDecks = PointerIn(decksBox.left, decksBox.top, decksBox.Width(), decksBox.Height());
    label(decksText, 35, Sc(110), 23, overDecks);
    // The labels take no clicks while the escape menu lies over them; a
    // press they take is theirs alone (the deal's latch is used up).
    if (menuClosed) NoteTablePressable("decks", "", decksBox);
    if (overDecks && menuClosed && gMouseButtons[0] && gClickReady == 1) {
      NotePressTaken("decks", "", decksBox);
      gClickReady = 0;
      b.clickLatch = 0;
      b.decks = b.decks + 1 > kMaxShoeDecks ? 1 : b.decks + 1;
      InitShoe(b.decks, 1);
    }
    const Rect counterBox =
        wordBox("card counter", 625, 19, Rect{Sc(625), Sc(110), Sc(625) + Sc(175), Sc(110) + Sc(20)});
    const bool overCounter = PointerIn(counterBox.left, counterBox.top, counterBox.Width(), counterBox.Height());
    label("card counter", 625, Sc(110), 19, overCounter);
    if (menuClosed) NoteTablePressable("card counter", "", counterBox);
    if (overCounter && menuClosed && gMouseButtons[0] && gClickReady == 1) {
      NotePressTaken("card counter", "", counterBox);
      gClickReady = 0;
      b.clickLatch = 0;
      b.counterShown = b.counterShown ? 0 : 1;
    }
  }

  // A press on the card counter, drawn over the button bar, is the
  // counter's: the deal takes none of it (its latch is used up, so that the
  // press acts nowhere when it leaves the counter held).
  if (b.counterShown && menuClosed) NoteCounterPressable();
  if (b.counterShown && PointerOnCounter() && (gMouseButtons[0] || gMouseButtons[1])) {
    if (b.clickLatch && menuClosed) NotePressTaken(kCounterParts[CounterPartUnderPointer()], kCounterPanel);
    b.clickLatch = 0;
  }
  // A press on Ctrl+A's overlay over the table is the overlay's: the deal
  // takes none of it, nor the rest of it where it leaves the overlay held.
  if (PointerOnTableOverlay() && (gMouseButtons[0] || gMouseButtons[1])) b.clickLatch = 0;
  // The bar's buttons, where the counter does not lie over them.
  const bool barFree = !b.counterShown && boxArrived && menuClosed && b.instructionsHidden != 0 && b.phase == 1;

  // 7. The deal, while no instructions page lies over the table (a press on
  // its "back " is the page's).
  if (boxArrived && menuClosed && b.instructionsHidden != 0 && b.phase == 1) {
    if (b.step == 1) {
      label("place your", 630, Y + Sc(10), 22);
      label("wager", 660, Y + Sc(40), 22);
      b.wager = std::min(b.wager, b.scratch);
      const int digit = HeldDigit();
      if (digit >= 0 && b.keyLatch && b.wager < b.scratch) {
        b.wager = b.wager * 10 + digit;
        b.keyLatch = 0;
      }
      if (Held(kDikBackspace) && b.keyLatch) {
        b.wager /= 10;
        b.keyLatch = 0;
      }
      bool confirm = (Held(kDikEnter) || Held(kDikPadEnter)) && b.keyLatch;
      if (confirm) b.keyLatch = 0;
      if (Held(kDikUp) || Held(kDikDown)) {
        if (b.timer <= 1) {
          b.timer += 1.0f / gSpeedFactor;
        } else {
          b.timer -= 1;
          if (Held(kDikUp) && b.wager < b.scratch) b.wager = static_cast<int32_t>(b.wager + 0.04f * b.scratch);
          if (Held(kDikDown)) {
            b.wager = b.wager <= 0 ? 0 : static_cast<int32_t>(b.wager - 0.04f * b.scratch);
          }
        }
      }
      // "hit" deals; the slider's knob sets the wager; a click anywhere
      // else on the table raises it, a right click lowers it.
      const Rect hit{20, Y, 150, Y + 80};
      const Rect knob{160, b.knobY, 180, b.knobY + 5};
      const bool onKnob = PointerIn(knob.left, knob.top, 20, 5);
      if (barFree) NoteTablePressable("hit", "", hit);
      NoteTablePressable("wager knob", "", knob);
      if (gMouseButtons[0] && b.clickLatch) {
        b.clickLatch = 0;
        if (PointerIn(hit.left, hit.top, 130, 80)) {
          NotePressTaken("hit", "", hit);
          confirm = true;
        } else if (!onKnob) {
          NotePressTaken("table", "");
          if (b.wager < b.scratch) b.wager = static_cast<int32_t>(b.wager + 0.1f * b.wager);
        }
      } else if (gMouseButtons[1] && b.clickLatch) {
        NotePressTaken("table", "");
        if (b.wager > 1) b.wager = static_cast<int32_t>(b.wager - 0.1f * b.wager);
        b.clickLatch = 0;
      }
      // The held button has the knob from the frame the pointer is over it
      // until it comes up, however far the pointer moves in a frame.
      gWagerKnobHeld = gMouseButtons[0] && (gWagerKnobHeld || onKnob);
      if (gWagerKnobHeld) {
        NotePressTaken("wager knob", "");
        int knob = gPointerY;
        gPointerX = Sc(170);
        if (knob >= 95 * gUiScale) knob = Sc(95);
        if (knob <= 25 * gUiScale) knob = Sc(22);
        b.knobY = knob;
        b.wager = std::min(b.scratch, static_cast<int32_t>((95 * gUiScale - knob) * b.scratch / (70 * gUiScale)));
      }
      if (confirm) {
        gWagerKnobHeld = false;
        b.wager = std::min(b.wager, b.scratch);
        b.step = 2;
        b.dealStep = 1;
        b.clickLatch = 0;
      }
    } else if (b.step == 2) {
      number(b.playerTotal, 660, Y + Sc(10), 40);
      // 1. The opening cards.
      if (b.dealStep == 1) {
        DealInto(*this, b, &b.playerPile, &b.playerTotal, &b.playerSoftAces);
        DealInto(*this, b, &b.playerPile, &b.playerTotal, &b.playerSoftAces);
        DealInto(*this, b, &b.housePile, &b.houseTotal, &b.houseSoftAces);
        DealInto(*this, b, &b.housePile, &b.houseTotal, &b.houseSoftAces);
        b.dealStep = 2;
        if (b.playerTotal == 21) {
          b.naturalFlag = 1;
          b.standRequest = 1;
          b.wager = static_cast<int32_t>(1.5f * b.wager);
        }
        if (b.houseTotal == 21 && b.naturalFlag == 0) b.naturalFlag = 2;
      }
      // 2. The buttons.
      const bool twoCards = b.playerPile.count == 2;
      if (barFree && b.dealStep == 2 && b.step == 2 && b.result == 0) {
        NoteTablePressable("hit", "", BarButton(20, Y));
        NoteTablePressable("stand", "", BarButton(170, Y));
        if (twoCards) NoteTablePressable("double down", "", BarButton(320, Y));
        if (twoCards && b.splitState == 0) NoteTablePressable("split", "", BarButton(470, Y));
      }
      if (gMouseButtons[0] && b.clickLatch) {
        b.clickLatch = 0;
        auto inButton = [&](int left) {
          const Rect r = BarButton(left, Y);
          return PointerIn(r.left, r.top, r.right - r.left, r.bottom - r.top);
        };
        if (inButton(20)) {
          NotePressTaken("hit", "", BarButton(20, Y));
          b.hitRequest = 1;
        } else if (inButton(170)) {
          NotePressTaken("stand", "", BarButton(170, Y));
          b.standRequest = 1;
        } else if (inButton(320) && twoCards) {
          NotePressTaken("double down", "", BarButton(320, Y));
          b.doubleRequest = b.hitRequest = 1;
        } else if (inButton(470) && twoCards && b.splitState == 0) {
          NotePressTaken("split", "", BarButton(470, Y));
          const int32_t a = CardValueOf(b.playerPile.cardIds[0]), c = CardValueOf(b.playerPile.cardIds[1]);
          b.splitState = (a == c || (IsTenValue(a) && IsTenValue(c))) ? 1 : 0;
        }
      }
      // 3. The split: the second card becomes a hand of its own.
      if (b.splitState == 1) {
        const int32_t second = b.playerPile.cardIds[1];
        b.splitTotal = CardCount(second);
        if (CardValueOf(second) == kCardAce) b.playerSoftAces = b.splitSoftAces = 1;
        b.splitPile.cardIds[0] = second;
        b.splitPile.dealIndexes[0] = b.playerPile.dealIndexes[1];
        b.splitPile.count = 1;
        b.playerPile.count = 1;
        b.playerTotal = b.splitTotal;
        b.hitRequest = 1;
        b.splitState = 2;
      }
      // 4. A hit.
      if (b.hitRequest) {
        DealInto(*this, b, &b.playerPile, &b.playerTotal, &b.playerSoftAces);
        bool busted = false;
        if (b.playerTotal <= 21) {
        } else if (b.playerSoftAces) {
          b.playerTotal -= 10 * b.playerSoftAces;
          b.playerSoftAces = 0;
        } else if (b.splitState == 2 || (b.splitState == 3 && b.splitTotal <= 21)) {
          b.standRequest = 1;
        } else {
          busted = true;
          b.result = 3;
          b.dealStep = 0;
          b.step = 0;
        }
        if (b.doubleRequest) {
          b.wager *= 2;
          b.doubleRequest = 0;
          if (!busted) b.standRequest = 1;
        }
        b.hitRequest = 0;
      }
      // 5. A stand: on to the second hand of a split, or to the house.
      if (b.standRequest) {
        if (b.splitState == 2) {
          Pile first = b.playerPile;
          b.playerPile.cardIds[0] = b.splitPile.cardIds[0];
          b.playerPile.dealIndexes[0] = b.splitPile.dealIndexes[0];
          b.playerPile.count = 1;
          b.splitPile = first;
          b.splitPile.x = Sc(480);
          std::swap(b.playerTotal, b.splitTotal);
          b.playerSoftAces = b.splitSoftAces;
          b.splitState = 3;
          b.hitRequest = 1;
        } else {
          b.step = 0;
          b.result = 4;
          b.dealStep = 0;
        }
        b.standRequest = 0;
      }
      // 6. The house's up card.
      if (b.step == 2 && b.housePile.count >= 2) {
        label("value", 630, Y + Sc(55), 22);
        number(CardCount(b.housePile.cardIds[1]), 750, Y + Sc(5), 24);
      }
    }
    // The house plays.
    if (b.result == 4) {
      number(b.playerTotal, 660, Y + Sc(10), 40);
      number(b.houseTotal, 750, Y + Sc(5), 24);
      label("value", 630, Y + Sc(55), 22);
      if (b.naturalFlag != 0) {
        b.result = 5;
      } else if (b.timer > kHousePace) {
        b.timer = 0;
        if (b.houseTotal >= 22) {
          if (b.houseSoftAces) {
            b.houseTotal -= 10 * b.houseSoftAces;
            b.houseSoftAces = 0;
          } else {
            b.result = 1;
          }
        } else if (b.houseTotal >= 17) {
          if (b.houseSoftAces == 0 || b.playerTotal <= b.houseTotal) {
            b.result = 5;
          } else {
            b.houseTotal -= 10 * b.houseSoftAces;
            b.houseSoftAces = 0;
          }
        } else {
          DealInto(*this, b, &b.housePile, &b.houseTotal, &b.houseSoftAces);
        }
      } else {
        b.timer += 1.0f / gSpeedFactor;
      }
    }
    // The comparison.
    if (b.result == 5) {
      if (b.playerTotal == b.houseTotal && b.playerTotal <= 21) b.result = b.naturalFlag == 2 ? 3 : 6;
      else if (b.playerTotal > b.houseTotal) b.result = 1;
      else b.result = 3;
    }
    // The result, then the settlement.
    if (b.result == 1 || b.result == 3 || b.result == 6) {
      number(b.playerTotal, 660, Y + Sc(10), 40);
      number(b.houseTotal, 750, Y + Sc(5), 24);
      const char* message = BlackjackMessage(b);
      // Two pixels above "value"'s place: its letters end on the table
      // frame's lower edge.
      label(message, 630, Y + Sc(53), 24);
      if (b.timer <= kResultShown) b.timer += 1.0f / gSpeedFactor;
      const bool click = gMouseButtons[0] && b.clickLatch;
      if (click) NotePressTaken("table", "");
      if (click || b.timer >= kResultShown) {
        b.timer = 0;
        if (b.splitState == 3) {
          if (b.splitTotal == b.houseTotal || (b.splitTotal > 21 && b.houseTotal > 21)) {
          } else if (b.splitTotal > 21 || (b.houseTotal <= 21 && b.splitTotal < b.houseTotal)) {
            b.scratch -= b.wager;
          } else {
            b.scratch += b.wager;
          }
        }
        if (b.result == 1) b.scratch += b.wager;
        if (b.result == 3) b.scratch -= b.wager;
        if (b.scratch <= 0) b.scratch = 500;
        b.phase = 0;
        b.clickLatch = 0;
      }
    }
  }

  // 8. F1, F2, Esc and the escape menu; the instructions page.
  const int keys = RunClassicKeys(&CardTable::PlayBlackjack, &b.instructionsHidden, true);
  if (keys == 0) return 0;
  RunInstructionsPage(kHelpLines, static_cast<int>(sizeof kHelpLines / sizeof kHelpLines[0]),
                      &b.instructionsHidden);

  // 9. The counter on C.
  if (Held(kDikC) && gKeyReleased) {
    gKeyReleased = 0;
    b.counterShown = b.counterShown ? 0 : 1;
  }
  if (b.counterShown) DrawCardCounter(0);
  return 1;
}
