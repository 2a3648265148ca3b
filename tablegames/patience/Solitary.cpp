// Solitary on the classic card screen.
#include "tablegames/patience/Solitary.h"

#include <string>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

// Runs a card game with dragged cards through five hooks that PlaySolitary hands to
// RunClassicGame, all sharing gSolitary. Reset and NewGame empty the piles and set screen.phase to
// 1; Deal fills them and sets it to 2. Play does one frame: it tests for the win, draws the piles,
// lifts cards from a column or the waste into the hand, and on release asks the two Takes
// functions whether the target accepts them. Between pick-up and drop the cards belong to the
// hand, and source remembers where refused ones return.
SolitaryState gSolitary;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kSolitaryRules[] = {
    "the goal of solitary is to have the four stacks at the top of the",
    "table go from ace to king, each in one suite.",
    "uncover the cards by moving them between the seven stacks.",
    "a card can go onto a card of a different colour that is",
    "1 value higher. an empty stack takes only a king.",
    "more than one card can be moved at a time.",
    "click the card at the top left to get new cards.",
    "when you are out of cards, click the x at the top left",
    "to turn the cards over.",
};

constexpr ClassicLook kSolitaryLook{5, 2, 3, true, false, false, 480, true, kSolitaryRules, 9};

bool Red(const Card& c) { return c.suit == kSuitDiamond || c.suit == kSuitHeart; }

// Pile::Clear only zeroes the count, so places and layouts stay until Deal sets them. Resetting
// source and dragging keeps Play from handling a hand of the game before.
void ClearPiles(CardTable& t, SolitaryState& s) {
  t.DropMovingPiles();
  for (Pile& p : s.tableau) p.Clear();
  for (Pile& p : s.foundations) p.Clear();
  s.waste.Clear();
  s.hand.Clear();
  s.source = nullptr;
  s.dragging = 0;
}

void Reset(CardTable& t) {
  SolitaryState& s = gSolitary;
  ClearPiles(t, s);
  s.won = 0;
  s.gamesWon = s.gamesLost = 0;
  s.endTimerOn = 0;
  t.stepTimer = 0;
  s.screen.phase = 1;
}

// "new game": a game not yet won counts as lost.
void NewGame(CardTable& t) {
  SolitaryState& s = gSolitary;
  // won stays 1 through the pause after a win, so a new game started in that time adds no loss.
  if (!s.won) ++s.gamesLost;
  ClearPiles(t, s);
  s.won = 0;
  s.endTimerOn = 0;
  t.stepTimer = 0;
  s.screen.phase = 1;
}

void Deal(CardTable& t) {
  SolitaryState& s = gSolitary;
  t.ShuffleDeck(1);
  ClearPiles(t, s);
  for (int k = 0; k < 7; ++k) {
    Pile& p = s.tableau[k];
    p.x = U(60 + 103 * k);
    p.y = U(210);
    p.layoutType = kPileFanned;
    p.fanDx = 0;
    p.fanDy = U(15);
  }
  for (int f = 0; f < 4; ++f) {
    Pile& p = s.foundations[f];
    p.x = U(400 + 80 * f);
    p.y = U(88);
    p.layoutType = kPileStacked;
    p.stackSprite.Start(0, 0, &t.cardSprites[kCardBack]);
  }
  s.waste.x = U(120);
  s.waste.y = U(88);
  s.waste.layoutType = kPileDrawThree;
  s.waste.fanDx = U(10);
  s.waste.fanDy = 0;
  s.waste.stackSprite.Start(0, 0, &t.cardSprites[kCardBack]);
  s.hand.layoutType = kPileFanned;
  s.hand.fanDx = 0;
  s.hand.fanDy = U(10);
  CascadeSprite& stock = t.cascade;
  stock.startX = U(30);
  stock.startY = U(85);
  SetBobVelocity(&stock.sprite, -1, 1);
  stock.movePeriod = 3;
  // Play writes the number of cards left into step each frame; an increment of 0 keeps Update from
  // changing it.
  stock.stepInc = 0;
  stock.scaled = 0;
  for (int k = 0; k < 7; ++k) {
    Pile& p = s.tableau[k];
    // Column k gets k + 1 cards, 28 over the seven columns; the next loop turns down those under
    // the top one.
    for (int n = 0; n <= k; ++n) t.DealCardToPile(&p);
    for (int n = 0; n < p.count - 1; ++n) t.cards[p.cardIds[n]].faceUp = 0;
  }
  s.screen.phase = 2;
}

int32_t Top(const Pile& p) { return p.count > 0 ? p.cardIds[p.count - 1] : -1; }

void DrawPanel(CardTable& t) {
  if (!t.frontEnd) return;
  const SolitaryState& s = gSolitary;
  BitmapFont& font = t.frontEnd->font;
  const int top = ClassicPanelTop(t);
  const ClassicPanelWriter panel{font, top};
  panel.Text("games won", 330, 10, 20);
  panel.Number(s.gamesWon, 380, 40, 30);
  panel.Text("games lost", 480, 10, 20);
  panel.Number(s.gamesLost, 530, 40, 30);
  if (!s.won) {
    panel.Text("total games", 630, 10, 20);
    panel.Number(s.gamesWon + s.gamesLost, 680, 40, 30);
  } else {
    panel.Text("you  win", 630, 30, 25);
  }
}

void Play(CardTable& t) {
  SolitaryState& s = gSolitary;
  // 1. The win, its pause and the next deal.
  if (!s.won) {
    bool all = true;
    for (const Pile& f : s.foundations) all = all && f.count == 13;
    if (all) {
      // Setting won closes this branch, so the full foundations count once although they stay on
      // the table during the pause.
      ++s.gamesWon;
      s.won = 1;
      s.endTimerOn = 1;
      t.stepTimer = 0;
    }
  }
  if (s.endTimerOn) {
    // At a speed factor of 1 the timer passes 80 on the 81st call, at 2 on the 161st.
    t.stepTimer += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
    if (t.stepTimer > 80) {
      t.stepTimer = 0;
      s.endTimerOn = 0;
      ClearPiles(t, s);
      s.won = 0;
      s.screen.phase = 1;
      return;
    }
  }
  // 2. The stock; when empty, its "x" turns the waste over.
  const int left = 52 - t.dealIndex;
  t.cascade.step = left;
  t.cascade.Update();
  const int sx = t.cascade.startX, sy = t.cascade.startY;
  if (left <= 0) {
    if (t.frontEnd) {
      t.frontEnd->font.DrawText("x", sx + U(10), sy + U(20), U(60), 1, 3, 0);
      NoteFontText(t.frontEnd->font, "x", sx + U(10), sy + U(20), U(60), "");
    }
    const Rect turnOver{sx, sy, sx + U(60), sy + U(100)};
    if (s.hand.count == 0) NoteTablePressable("x", "", turnOver);
    if (PointerOn(turnOver)) {
      DrawHighlight(t, sx, sy);
      // The hand must be empty, or a card gliding back to the waste would be missing from the
      // cards turned over.
      if (ClassicClick(s.screen) && s.hand.count == 0) {
        NotePressTaken("x", "", turnOver);
        const int n = s.waste.count;
        // Writes the waste back over the end of the deck in the order it was dealt. With 19 cards
        // in the waste dealIndex goes from 52 to 33 and entries 33 to 51 are rewritten, so cards
        // already played do not come back.
        t.dealIndex -= n;
        for (int k = 0; k < n; ++k) t.deckOrder[t.dealIndex + k] = s.waste.cardIds[k];
        s.waste.Clear();
        // left still holds its old value for the rest of this call, so this click cannot also deal
        // from the renewed stock.
        TakeClassicClick(s.screen);
      }
    }
  }
  // 3. What lies under the pointer while nothing is held.
  bool stockHovered = false, wasteHovered = false;
  int column = -1;
  int32_t index = -1;
  static const char* const kColumns[7] = {"column 1", "column 2", "column 3", "column 4",
                                          "column 5", "column 6", "column 7"};
  const Rect stock{t.cascade.lastX, t.cascade.lastY, t.cascade.lastX + U(60), t.cascade.lastY + U(100)};
  // These positions come from the waste's previous layout, as this frame's runs further down; they
  // mark its top card.
  const Rect waste{s.waste.drawX, s.waste.drawY, s.waste.drawX + U(60), s.waste.drawY + U(100)};
  // While the hand holds cards nothing is hovered, so no second pick-up can start before a refused
  // hand is home.
  if (s.hand.count == 0) {
    if (left > 0) NoteTablePressable("stock", "", stock);
    if (s.waste.count > 0) NoteTablePressable("waste", "", waste);
    for (int k = 0; k < 7; ++k) {
      if (s.tableau[k].count > 0) NotePileCards(kColumns[k], s.tableau[k], t.cards, 0);
    }
    stockHovered = left > 0 && PointerOn(stock);
    wasteHovered = s.waste.count > 0 && PointerOn(waste);
    for (int k = 0; k < 7 && column < 0; ++k) {
      if (s.tableau[k].count > 0 && PileUnderPointer(s.tableau[k], &index, t.cards, 0)) column = k;
    }
  }
  // 4. The table.
  for (int k = 0; k < 7; ++k) s.tableau[k].Layout(t.cards, k == column ? index : -1, 0);
  for (Pile& f : s.foundations) f.Layout(t.cards, -1, 0);
  s.waste.Layout(t.cards, -1, 0);
  if (stockHovered) DrawHighlight(t, t.cascade.lastX, t.cascade.lastY);
  if (wasteHovered) DrawHighlight(t, s.waste.drawX, s.waste.drawY);
  // 5. A click.
  if (ClassicClick(s.screen) && (stockHovered || wasteHovered || column >= 0)) {
    if (stockHovered) NotePressTaken("stock", "", stock);
    else if (column >= 0) NotePileCardTaken(kColumns[column], s.tableau[column], t.cards, index, 0);
    else NotePressTaken("waste", "", waste);
    if (stockHovered) {
      // From dealIndex 50 this deals two cards and stops at 52.
      for (int n = 0; n < 3 && t.dealIndex < 52; ++n) t.DealCardToPile(&s.waste);
    } else if (column >= 0) {
      Pile& col = s.tableau[column];
      Card& card = t.cards[col.cardIds[index]];
      // A face-down card is hit only on top of its column: one click turns it over, another can
      // lift it.
      if (!card.faceUp) {
        card.faceUp = 1;
      } else {
        s.hand.Clear();
        s.hand.x = static_cast<float>(gPointerBob.x);
        s.hand.y = static_cast<float>(gPointerBob.y);
        // Takes the card pointed at and those lying on it, keeping their order, so the hand's card
        // 0 is the one that must fit the target.
        col.MoveCardsTo(&s.hand, index);
        s.source = &col;
        s.dragging = 1;
      }
    } else if (wasteHovered) {
      s.hand.Clear();
      s.hand.x = static_cast<float>(gPointerBob.x);
      s.hand.y = static_cast<float>(gPointerBob.y);
      s.waste.MoveCardsTo(&s.hand, s.waste.count - 1);
      s.source = &s.waste;
      s.dragging = 1;
    }
    TakeClassicClick(s.screen);
  }
  // 6. Dragging: the hand follows the pointer over a target.
  Pile* target = nullptr;
  bool foundation = false;
  if (s.dragging) {
    s.hand.x = static_cast<float>(gPointerBob.x);
    s.hand.y = static_cast<float>(gPointerBob.y);
    for (Pile& f : s.foundations) {
      // Foundations come before columns and the first overlap wins, so a hand touching both is
      // judged by the foundation's rule alone.
      if (!target && s.hand.Overlaps(f)) {
        target = &f;
        foundation = true;
      }
    }
    for (Pile& c : s.tableau) {
      if (!target && s.hand.Overlaps(c)) target = &c;
    }
    if (target) DrawHighlight(t, target->drawX, target->drawY);
    s.hand.Layout(t.cards, -1, 0);
    // 7. The drop.
    if (!gMouseButtons[0]) {
      // The source may itself lie under the hand; letting go there skips the rule test and leaves
      // the return to the glide.
      if (target && target != s.source) {
        const bool takes = foundation ? SolitaryFoundationTakes(t.cards, Top(*target), s.hand)
                                      : SolitaryColumnTakes(t.cards, Top(*target), s.hand);
        if (takes) s.hand.MoveCardsTo(target, 0);
      }
      s.dragging = 0;
    }
    return;
  }
  // 8. A refused hand glides home.
  if (s.hand.count > 0 && s.source) {
    // The hand slides to the source's corner and is appended only on arrival, which restores the
    // old order.
    if (s.hand.SlideToward(*s.source) == 0) s.hand.MoveCardsTo(s.source, 0);
    else s.hand.Layout(t.cards, -1, 0);
  }
}

}  // namespace

bool SolitaryFoundationTakes(const Card* cards, int32_t top, const Pile& hand) {
  if (!cards || hand.count != 1) return false;
  const Card& c = cards[hand.cardIds[0]];
  if (top < 0) return c.value == kCardAce;
  const Card& under = cards[top];
  // The ace has a high value but lies lowest here, so a 2 follows it; on a 7 comes an 8.
  const int32_t next = under.value == kCardAce ? 2 : under.value + 1;
  return c.suit == under.suit && c.value == next;
}

bool SolitaryColumnTakes(const Card* cards, int32_t top, const Pile& hand) {
  if (!cards || hand.count <= 0) return false;
  // Testing the first card is enough: the face-up cards lying on it in a column were placed by
  // this same rule.
  const Card& c = cards[hand.cardIds[0]];
  if (top < 0) return c.value == kCardKing;
  const Card& under = cards[top];
  if (!under.faceUp) return false;
  // Subtracting from a 2 would not give the ace's value, so that case is named. On a red 9 the
  // rule asks for a black 8.
  const int32_t lower = under.value == 2 ? kCardAce : under.value == kCardAce ? kCardKing : under.value - 1;
  return c.value == lower && Red(c) != Red(under);
}

int CardTable::PlaySolitary(int32_t mode) {
  static const ClassicHooks kHooks{Reset, NewGame, Deal, Play, DrawPanel, 1};
  return RunClassicGame(*this, gSolitary.screen, kSolitaryLook, kHooks, mode);
}
