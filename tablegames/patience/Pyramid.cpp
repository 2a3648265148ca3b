// Pyramid on the classic card screen.
#include "tablegames/patience/Pyramid.h"

#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

// Plays pyramid on the shared classic screen, with the piles and the selection kept in gPyramid.
// PlayPyramid passes its hooks to RunClassicGame: Deal lays 28 one-card piles in phase 1, then
// Play runs once a frame. Play finds the free card under the pointer, draws the piles, turns
// clicks into up to two selected piles, and then sends kings and pairs of 13 to the removed pile.
// The selection holds pointers to piles, not card ids, so it has to be dropped when a pile is
// emptied.
PyramidState gPyramid;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kPyramidRules[] = {
    "the goal of pyramid is to clear all of the cards that makes up",
    "the pyramid. sellect up to two cards that equal 13 together",
    "and they are removed. aces ar equal to 1, jacks are 11,",
    "queens are 12 and kings are 13, so a king goes alone.",
    "the cards at the bottom of the pyramid or on the playing",
    "stack can be selected. click the deck for a new card.",
    "a selected card gets darker.",
    "a third card can only be selected after deselecting one",
    "of the two.",
};

// The last value has to match the number of lines in kPyramidRules. F1 and F2 also work while the
// rules page is shown, but Esc does not open the menu there.
constexpr ClassicLook kPyramidLook{7, 5, 2, true, false, false, 480, false, kPyramidRules, 9};

// A pile's playable card is its last one. Null and empty piles give 0.
int32_t Value(const CardTable& t, const Pile* p) {
  if (!p || p->count <= 0) return 0;
  return t.cards[p->cardIds[p->count - 1]].value;
}

void ClearAll(CardTable& t, PyramidState& p) {
  t.DropMovingPiles();
  for (Pile& pile : p.pyramid) pile.Clear();
  p.playing.Clear();
  p.removed.Clear();
  p.slots[0] = p.slots[1] = nullptr;
  p.hovered = -1;
}

// Phase 1 is what brings the new deal, in the next frame in which the logic runs.
void Reset(CardTable& t) {
  ClearAll(t, gPyramid);
  gPyramid.screen.phase = 1;
}

void Deal(CardTable& t) {
  PyramidState& p = gPyramid;
  t.ShuffleDeck(1);
  ClearAll(t, p);
  // i runs through the rows without a break, so row r starts at r * (r + 1) / 2. PyramidFree
  // depends on this order, in which lower rows have higher indexes.
  int i = 0;
  for (int r = 0; r < 7; ++r) {
    for (int k = 0; k <= r; ++k, ++i) {
      Pile& pile = p.pyramid[i];
      // Each row starts 35 units further left with cards 70 apart, which centres a card over the
      // gap between two below. Row 6 starts at 370 - 210 = 160; row 2, card 1 is back at 370.
      pile.x = U(370 - 35 * r + 70 * k);
      pile.y = U(23 + 75 * r);
      pile.layoutType = kPileFanned;
      pile.fanDx = 0;
      pile.fanDy = 10;
    }
  }
  p.playing.x = 30;
  p.playing.y = 200;
  p.playing.layoutType = kPileFanned;
  p.playing.fanDx = 0;
  p.playing.fanDy = 10;
  p.removed.x = U(490);
  p.removed.y = U(25);
  p.removed.layoutType = kPileStacked;
  p.removed.stackSprite.Start(0, 0, &t.cardSprites[kCardBack]);
  CascadeSprite& stock = t.cascade;
  stock.startX = U(40);
  stock.startY = U(85);
  SetBobVelocity(&stock.sprite, -1, 1);
  stock.movePeriod = 3;
  stock.stepInc = 0;
  stock.scaled = 0;
  for (Pile& pile : p.pyramid) t.DealCardToPile(&pile);
  p.screen.phase = 2;
}

// A click on a candidate: out of its slot, or into a free one.
void Toggle(PyramidState& p, Pile* pile) {
  // Deselecting is tried first, so the two slots never hold the same pile. From A and B, a click
  // on A leaves B, and a click on C then fills the first slot. With both slots taken, a third pile
  // changes nothing but still uses up the click.
  if (p.slots[0] == pile) p.slots[0] = nullptr;
  else if (p.slots[1] == pile) p.slots[1] = nullptr;
  else if (!p.slots[0]) p.slots[0] = pile;
  else if (!p.slots[1]) p.slots[1] = pile;
  TakeClassicClick(p.screen);
}

bool Selected(const PyramidState& p, const Pile* pile) { return p.slots[0] == pile || p.slots[1] == pile; }

bool SlotFree(const PyramidState& p) { return !p.slots[0] || !p.slots[1]; }

void Remove(CardTable& t, PyramidState& p, Pile* pile) { t.LaunchMovingPile(pile, &p.removed, pile->count - 1); }

void Play(CardTable& t) {
  PyramidState& p = gPyramid;
  // A selection whose pile lost its cards is gone.
  for (Pile*& s : p.slots) {
    if (s && s->count <= 0) s = nullptr;
  }
  // 1. The free pile under the pointer.
  p.hovered = -1;
  // The search stops at the first hit. A covered card under the pointer is passed over, so the
  // free card lying on it can still be found.
  for (int i = 0; i < 28 && p.hovered < 0; ++i) {
    int32_t index = 0;
    if (p.pyramid[i].count > 0 && PileUnderPointer(p.pyramid[i], &index, t.cards, 1) && PyramidFree(p, i)) {
      p.hovered = i;
    }
  }
  if (PressRecordOn()) {
    for (int i = 0; i < 28; ++i)
      if (PyramidFree(p, i)) NotePileCards("pyramid card", p.pyramid[i], t.cards, 1);
  }
  // 2. The pyramid, the stock, the playing stack and the removed pile.
  for (int i = 0; i < 28; ++i) {
    Pile& pile = p.pyramid[i];
    // Hovering darkens a card only while a slot is open, since a click could not select a third
    // one. -1 marks no card.
    const bool mark = Selected(p, &pile) || (i == p.hovered && SlotFree(p));
    pile.Layout(t.cards, mark ? pile.count - 1 : -1, 0);
  }
  const int left = 52 - t.dealIndex;
  t.cascade.step = left;
  t.cascade.Update();
  int32_t index = 0;
  const bool overPlaying = p.playing.count > 0 && PileUnderPointer(p.playing, &index, t.cards, 1);
  const bool markPlaying = Selected(p, &p.playing) || (overPlaying && SlotFree(p));
  p.playing.Layout(t.cards, markPlaying ? p.playing.count - 1 : -1, 0);
  p.removed.Layout(t.cards, -1, 0);
  // 3. The stock: a card onto the playing stack, or the playing stack turned over.
  const int stockX = left > 0 ? t.cascade.lastX : t.cascade.startX;
  const int stockY = left > 0 ? t.cascade.lastY : t.cascade.startY;
  // With cards left the box follows the cascade's last position. An empty stock falls back to the
  // start corner, so there is still a place to click for turning the playing stack over.
  const Rect stock{stockX, stockY, stockX + U(60), stockY + U(100)};
  NoteTablePressable("stock", "", stock);
  // The playing stack takes a press on any of its cards.
  Rect playing{};
  // The boxes are joined into one for the press record alone; without it `playing` stays empty.
  // The hit test above does not use it.
  for (int k = 0; k < p.playing.count && PressRecordOn(); ++k) {
    const Rect r = p.playing.PressBox(k, t.cards, 1);
    playing = playing.Empty() ? r : Rect{std::min(playing.left, r.left), std::min(playing.top, r.top),
                                         std::max(playing.right, r.right), std::max(playing.bottom, r.bottom)};
  }
  NoteTablePressable("playing stack", "", playing);
  if (PointerOn(stock)) {
    DrawHighlight(t, stockX, stockY);
    if (ClassicClick(p.screen)) {
      NotePressTaken("stock", "", stock);
      if (t.dealIndex < 52) {
        t.DealCardToPile(&p.playing);
      } else {
        const int n = p.playing.count;
        // The playing stack goes back to the end of the deck in its own order. With dealIndex 52
        // and 20 cards left, dealIndex becomes 32 and slots 32 .. 51 are filled, so the cards
        // return in the order they were dealt and removed ones stay out.
        t.dealIndex -= n;
        for (int k = 0; k < n; ++k) t.deckOrder[t.dealIndex + k] = p.playing.cardIds[k];
        p.playing.Clear();
        // The stack is empty now, so a slot that still pointed to it would hold no card.
        if (Selected(p, &p.playing)) Toggle(p, &p.playing);
      }
      // Taking the click here keeps the same press from also selecting the playing stack or a
      // pyramid card below.
      TakeClassicClick(p.screen);
    }
  }
  // 4. The playing stack; 5. the hovered pyramid pile.
  if (overPlaying && ClassicClick(p.screen)) {
    NotePressTaken("playing stack", "", playing);
    Toggle(p, &p.playing);
  }
  if (p.hovered >= 0 && ClassicClick(p.screen)) {
    NotePileCardTaken("pyramid card", p.pyramid[p.hovered], t.cards, p.pyramid[p.hovered].count - 1, 1);
    Toggle(p, &p.pyramid[p.hovered]);
  }
  // 6, 7. Kings go alone; pairs of 13 go together.
  for (Pile*& s : p.slots) {
    // This runs after the clicks, so a king leaves in the frame it is selected. `s` refers to the
    // slot itself, and clearing it frees the slot at once.
    if (s && s->count > 0 && Value(t, s) == kCardKing) {
      Remove(t, p, s);
      s = nullptr;
    }
  }
  // A pair with another sum stays selected until one of the two is clicked again.
  if (p.slots[0] && p.slots[1] && PyramidPair(Value(t, p.slots[0]), Value(t, p.slots[1]))) {
    Remove(t, p, p.slots[1]);
    Remove(t, p, p.slots[0]);
    p.slots[0] = p.slots[1] = nullptr;
  }
  // 8. The flights to the removed pile.
  t.UpdateMovingPiles();
}

}  // namespace

bool PyramidPair(int32_t a, int32_t b) {
  // Ace has its own high value in the deck but counts 1 here, so queen and ace give 12 + 1 = 13,
  // as do 6 and 7.
  const int32_t x = a == kCardAce ? 1 : a, y = b == kCardAce ? 1 : b;
  return x + y == 13;
}

bool PyramidFree(const PyramidState& p, int i) {
  if (i < 0 || i >= 28 || p.pyramid[i].count <= 0) return false;
  // A card is covered by a later pile that still has cards and overlaps it. Rows are 75 units
  // apart and a card is 100 high, so the row below reaches over it, while neighbours 70 apart and
  // 60 wide do not touch. An emptied pile no longer covers anything.
  for (int j = i + 1; j < 28; ++j) {
    if (p.pyramid[j].count > 0 && p.pyramid[j].Overlaps(p.pyramid[i])) return false;
  }
  return true;
}

int CardTable::PlayPyramid(int32_t mode) {
  // Reset serves both leaving and "new game", no panel is drawn, and a mode reset returns 1.
  static const ClassicHooks kHooks{Reset, Reset, Deal, Play, nullptr, 1};
  return RunClassicGame(*this, gPyramid.screen, kPyramidLook, kHooks, mode);
}
