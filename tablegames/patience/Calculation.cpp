// Calculation on the classic card screen.
#include "tablegames/patience/Calculation.h"

#include <string>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

// Plays calculation: Deal sets the four start cards, then Play draws the table, checks for the end
// of the game and moves single cards from the stock or a discard stack. A card in play goes
// through the hand pile: Pick fills it and remembers its source, a drop empties it onto a target,
// and a refused card slides back to that source. The sequence columns, the previews and the drop
// test all rest on the same step rule, so a change to one must be made to the others. The win and
// loss counts outlive a single game.
CalculationState gCalculation;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kCalculationRules[] = {
    "the goal of calculation is to play twelve cards on each of the top",
    "four stacks. each of the four stacks starts with one card, and",
    "below them lie four empty discard stacks.",
    "drag the cards from the deck or from the discard stacks onto",
    "the top stacks. the first stack goes up by one, the second",
    "by two, the third by three and the fourth by four,",
    "whatever the suit. a jack counts 11, a queen 12, a king 13",
    "and an ace 1. each stack ends with a king.",
    "any card from the deck can go on a discard stack, but a card",
    "from a discard stack can only move to an empty discard stack.",
    "the columns at the right show each stack's cards in order",
    "and where the card you hold would go.",
    "the four cards at the bottom show the card each stack",
    "needs next.",
};

constexpr ClassicLook kCalculationLook{4, 2, 3, false, false, true, 480, false, kCalculationRules, 14};

// The card id of a value index (0 ace, i value i + 1) in a suit.
int32_t CardOf(int index, int32_t suit) {
  // Each suit fills a block of 13 ids from the ace up to the king, so index 12 in suit 3 is card
  // 51.
  static const int32_t kBlock[4] = {13, 26, 0, 39};  // diamonds, hearts, clubs, spades
  return kBlock[suit & 3] + index;
}

int32_t TopValue(const CardTable& t, const Pile& p) {
  return p.count > 0 ? t.cards[p.cardIds[p.count - 1]].value : 0;
}

// An empty stack gets 0, which no card has as its value, so nothing can be played on it.
void NextValues(const CardTable& t, const CalculationState& c, int32_t next[4]) {
  for (int k = 0; k < 4; ++k) next[k] = c.stacks[k].count > 0 ? CalculationNextValue(TopValue(t, c.stacks[k]), k) : 0;
}

void DrawSmall(CardTable& t, int32_t id, int x, int y) {
  if (id < 0 || id >= kCardRecords) return;
  const int32_t shown = t.cards[id].faceUp ? id : kCardBack;
  BOB* bob = &t.cardSprites[shown];
  if (!bob->state) return;
  SetBobPosition(bob, x, y);
  // The blank card serves as a marker over another card, so it is drawn with its own alpha to
  // leave that card visible.
  if (shown == kCardBlank) DrawBobScaledAlpha(bob, U(36), U(60), gBackBuffer, t.pieceAlpha[kCardBlank]);
  else DrawBobScaled(bob, U(36), U(60), gBackBuffer, 0);
}

void ClearPiles(CardTable& t, CalculationState& c) {
  t.DropMovingPiles();
  for (Pile& p : c.stacks) p.Clear();
  for (Pile& p : c.discards) p.Clear();
  c.hand.Clear();
  c.stockTop.Clear();
  // Play slides a card left in the hand toward source, so both are cleared together.
  c.source = nullptr;
  c.dragging = 0;
  for (int32_t& f : c.fitSteps) f = 30;
}

void NewGame(CardTable& t) {
  CalculationState& c = gCalculation;
  ClearPiles(t, c);
  c.result = 0;
  c.endTimerOn = 0;
  t.stepTimer = 0;
  c.screen.phase = 1;
}

// Only this hook sets the counts to 0; NewGame keeps them.
void Reset(CardTable& t) {
  NewGame(t);
  gCalculation.gamesWon = gCalculation.gamesLost = 0;
}

void Deal(CardTable& t) {
  CalculationState& c = gCalculation;
  t.ShuffleDeck(1);
  ClearPiles(t, c);
  for (auto& row : c.sequenceSuits) {
    // Suits do not matter in this game, so the columns get random ones, fixed here once so that
    // they stay the same from frame to frame.
    for (int32_t& s : row) s = plat::Random() % 4;
  }
  static const int32_t kStartSuits[4] = {kSuitSpade, kSuitHeart, kSuitClub, kSuitDiamond};
  bool good = true;
  for (int k = 0; k < 4; ++k) {
    Pile& p = c.stacks[k];
    p.x = U(200 + 80 * k);
    p.y = U(110);
    p.layoutType = kPileStacked;
    p.stackSprite.Start(0, 0, &t.cardSprites[kCardBack]);
    const int32_t value = k == 0 ? kCardAce : k + 1;
    int32_t id = -1;
    t.DrawMatchingCard(&id, value, kStartSuits[k]);
    if (id >= 0) p.cardIds[p.count++] = id;
    // The value is checked as well as the id, because each later step of a stack is worked out
    // from its start card.
    good = good && id >= 0 && t.cards[id].value == value;
    Pile& d = c.discards[k];
    d.x = U(200 + 80 * k);
    d.y = U(240);
    d.layoutType = kPileFanned;
    d.fanDx = 0;
    d.fanDy = U(10);
  }
  c.hand.layoutType = kPileFanned;
  c.stockTop.layoutType = kPileFanned;
  CascadeSprite& stock = t.cascade;
  stock.startX = U(50);
  stock.startY = U(110);
  SetBobVelocity(&stock.sprite, -1, 1);
  stock.movePeriod = 3;
  stock.stepInc = 0;
  stock.scaled = 0;
  c.result = 0;
  // A deal without its four start cards is made again on the next frame.
  c.screen.phase = good ? 2 : 1;
}

void DrawPanel(CardTable& t) {
  CalculationState& c = gCalculation;
  const int top = ClassicPanelTop(t);
  for (int k = 0; k < 4; ++k) {
    if (c.stacks[k].count > 0) DrawSmall(t, CalculationPreviewCard(t, c, k), U(50 + 70 * k), top + U(10));
    NoteControlRect(("next card " + std::to_string(k + 1)).c_str(), "", U(50 + 70 * k), top + U(10), U(36), U(60));
  }
  if (!t.frontEnd) return;
  BitmapFont& font = t.frontEnd->font;
  const ClassicPanelWriter panel{font, top};
  panel.Text("games won", 330, 10, 20);
  panel.Number(c.gamesWon, 380, 40, 30);
  panel.Text("games lost", 480, 10, 20);
  panel.Number(c.gamesLost, 530, 40, 30);
  if (c.result == 0) {
    panel.Text("total games", 630, 10, 20);
    panel.Number(c.gamesWon + c.gamesLost, 680, 40, 30);
  } else {
    panel.Text(CalculationResultText(c), 630, 30, 25);
  }
}

// The stacks' whole sequences at the right, with the held card's place.
void DrawSequences(CardTable& t, const CalculationState& c) {
  for (int k = 0; k < 4; ++k) {
    int y = U(110);
    const int x = U(550 + 50 * k);
    const int mark = CalculationHighlightRow(c, k);
    for (int j = 0; j < 13; ++j) {
      // Gives the value index of row j, stepping by k + 1 around 13. Stack 1 starts at index 1 (a
      // two), its row 6 gives 13 % 13 = 0 (the ace) and row 12 gives 25 % 13 = 12 (the king).
      const int index = (k + j * (k + 1)) % 13;
      DrawSmall(t, CardOf(index, c.sequenceSuits[k][j]), x, y);
      if (j == mark) DrawSmall(t, kCardBlank, x, y);
      // Rows already played are pushed together, which leaves the next card needed as the first
      // one shown with a full step.
      y += c.stacks[k].count > j ? U(7) : U(26);
    }
  }
}

void Pick(CardTable& t, CalculationState& c, Pile* from) {
  c.hand.Clear();
  c.hand.x = static_cast<float>(gPointerBob.x);
  c.hand.y = static_cast<float>(gPointerBob.y);
  if (from == &c.stockTop) {
    // A card given back to the stock lies in stockTop, not in the deck, and must be taken before a
    // new one is dealt. This keeps stockTop at one card at most.
    if (c.stockTop.count > 0) c.stockTop.MoveCardsTo(&c.hand, c.stockTop.count - 1);
    else t.DealCardToPile(&c.hand);
  } else {
    from->MoveCardsTo(&c.hand, from->count - 1);
  }
  c.source = from;
  c.dragging = 1;
  const int32_t held = c.hand.count > 0 ? t.cards[c.hand.cardIds[0]].value : 0;
  // Worked out once per pick, since the play stacks do not change while a card is held.
  for (int k = 0; k < 4; ++k) c.fitSteps[k] = StepsToValue(TopValue(t, c.stacks[k]), k + 1, held);
}

void Play(CardTable& t) {
  CalculationState& c = gCalculation;
  int32_t next[4];
  NextValues(t, c, next);
  // From 18 cards on the step is halved to keep a long stack short: 17 steps take 85 units instead
  // of 170.
  for (Pile& d : c.discards) d.fanDy = d.count >= 18 ? U(5) : U(10);
  DrawSequences(t, c);
  // 1. The end of a game.
  if (t.dealIndex >= 52 && c.hand.count == 0 && c.result == 0) {
    // Tested only with the deck dealt out and the hand empty, so a card still held or sliding home
    // is not overlooked. A result other than 0 keeps the game from being counted twice.
    bool full = true;
    for (const Pile& s : c.stacks) full = full && s.count >= 13;
    if (full) {
      ++c.gamesWon;
      c.result = 1;
      c.endTimerOn = 1;
      t.stepTimer = 0;
    } else {
      auto fits = [&](const Pile& p) {
        if (p.count <= 0) return false;
        const int32_t v = TopValue(t, p);
        for (int k = 0; k < 4; ++k) {
          // Full stacks are left out because the step rule runs on past the king: on stack 0, 13 +
          // 1 would ask for an ace.
          if (c.stacks[k].count < 13 && v == next[k]) return true;
        }
        return false;
      };
      bool goesOn = fits(c.stockTop);
      bool empty = false, two = false;
      for (const Pile& d : c.discards) {
        goesOn = goesOn || fits(d);
        empty = empty || d.count == 0;
        two = two || d.count >= 2;
      }
      // With no fitting top card, play can still go on if a discard stack of two or more can give
      // its top to an empty one and uncover another card. Moving a lone card there would uncover
      // nothing.
      if (!goesOn && !(empty && two)) {
        // A loss starts no timer, so the table and its message stay until a new game is asked for.
        c.result = 2;
        ++c.gamesLost;
      }
    }
  }
  if (c.endTimerOn) {
    // Dividing by the speed factor keeps the wait equally long at other frame rates; at factor 1
    // the won table is cleared on the 81st frame.
    t.stepTimer += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
    if (t.stepTimer > 80) {
      t.stepTimer = 0;
      c.endTimerOn = 0;
      c.result = 0;
      ClearPiles(t, c);
      c.screen.phase = 1;
      return;
    }
  }
  // 2. The stock, with the given-back card on its top.
  const int stockCards = 52 - t.dealIndex + c.stockTop.count;
  // A card given back still counts: with all 52 dealt and one in stockTop, the stock shows 1.
  t.cascade.step = stockCards;
  t.cascade.Update();
  c.stockTop.x = static_cast<float>(t.cascade.lastX);
  c.stockTop.y = static_cast<float>(t.cascade.lastY);
  // 3. The play stacks and the discard stacks.
  for (Pile& s : c.stacks) s.Layout(t.cards, -1, 0);
  for (Pile& d : c.discards) d.Layout(t.cards, -1, 0);
  // 4. What lies under the pointer while nothing is held.
  Pile* hovered = nullptr;
  // The stock's top card, and each discard stack's top card where the
  // layout drew it.
  const Rect stock{t.cascade.lastX, t.cascade.lastY, t.cascade.lastX + U(60), t.cascade.lastY + U(100)};
  auto topCard = [](const Pile& d) { return Rect{d.drawX, d.drawY, d.drawX + U(60), d.drawY + U(100)}; };
  Rect hoveredBox{};
  // Nothing can be picked until the hand is empty, so Pick never clears away a card that is still
  // sliding home.
  if (c.hand.count == 0) {
    if (stockCards > 0) NoteTablePressable("stock", "", stock);
    for (Pile& d : c.discards) {
      if (d.count > 0) NoteTablePressable("discard stack", "", topCard(d), &d);
    }
    if (stockCards > 0 && PointerOn(stock)) {
      hovered = &c.stockTop;
      hoveredBox = stock;
      DrawHighlight(t, t.cascade.lastX, t.cascade.lastY);
    }
    for (Pile& d : c.discards) {
      if (!hovered && d.count > 0 && PointerOn(topCard(d))) {
        hovered = &d;
        hoveredBox = topCard(d);
        DrawHighlight(t, d.drawX, d.drawY);
      }
    }
  }
  // 5. A click takes the card.
  if (hovered && ClassicClick(c.screen)) {
    if (hovered == &c.stockTop) NotePressTaken("stock", "", hoveredBox);
    else NotePressTaken("discard stack", "", hoveredBox, hovered);
    Pick(t, c, hovered);
    TakeClassicClick(c.screen);
  }
  // 6, 7. Dragging and the drop.
  if (c.dragging) {
    c.hand.x = static_cast<float>(gPointerBob.x);
    c.hand.y = static_cast<float>(gPointerBob.y);
    Pile* target = nullptr;
    int stack = -1;
    // Play stacks are tried before discard stacks, and the first one overlapped wins. A full stack
    // is passed over.
    for (int k = 0; k < 4 && !target; ++k) {
      if (c.stacks[k].count < 13 && c.hand.Overlaps(c.stacks[k])) {
        target = &c.stacks[k];
        stack = k;
      }
    }
    for (Pile& d : c.discards) {
      if (!target && c.hand.Overlaps(d)) target = &d;
    }
    if (target) DrawHighlight(t, target->drawX, target->drawY);
    c.hand.Layout(t.cards, -1, 0);
    if (!gMouseButtons[0]) {
      if (target && target != c.source && c.hand.count > 0) {
        const int32_t v = t.cards[c.hand.cardIds[0]].value;
        // A play stack takes only its next value. A discard stack takes any card from the stock,
        // but one from another discard stack only while it is empty.
        const bool takes = stack >= 0 ? v == next[stack] : (c.source == &c.stockTop || target->count == 0);
        if (takes) c.hand.MoveCardsTo(target, 0);
      }
      // The source is kept here, because a refused card needs it for the slide home that starts on
      // the next frame.
      c.dragging = 0;
      for (int32_t& f : c.fitSteps) f = 30;
    }
    return;
  }
  // 8. A refused card glides home; a stock card becomes the stock's next card.
  if (c.hand.count > 0 && c.source) {
    if (c.hand.SlideToward(*c.source) == 0) c.hand.MoveCardsTo(c.source, 0);
    else c.hand.Layout(t.cards, -1, 0);
  }
}

}  // namespace

// An ace counts 14 and the values wrap from 14 to 2: on stack 2 a queen gives 12 + 3 = 15, which
// becomes 2.
int32_t CalculationNextValue(int32_t top, int k) {
  const int32_t n = top + k + 1;
  return n > 14 ? n - 13 : n;
}

// Counts the cards that must still be played before target fits, 0 when it fits next. From 2 by
// steps of 2, a three comes after 4, 6, 8, 10, 12 and 14, so the result is 6. The result 30 means
// never.
int32_t StepsToValue(int32_t from, int32_t increment, int32_t target) {
  int32_t v = from;
  for (int n = 1; n <= 13; ++n) {
    // The king ends a stack, so a value not met before it has already been played: from 9 by ones,
    // a three gives 30.
    if (v == kCardKing) return 30;
    v += increment;
    if (v > 14) v = v % 14 + 1;
    if (v == target) return n - 1;
  }
  return 30;
}

int32_t CalculationPreviewCard(const CardTable& t, const CalculationState& c, int k) {
  static const int32_t kPreviewSuits[4] = {kSuitClub, kSuitDiamond, kSuitSpade, kSuitHeart};
  if (k < 0 || k > 3) return kCardBack;
  const Pile& s = c.stacks[k];
  // An empty or full stack has no next card and shows a card back.
  if (s.count >= 13 || s.count <= 0) return kCardBack;
  const int32_t v = CalculationNextValue(t.cards[s.cardIds[s.count - 1]].value, k);
  return CardOf(v == kCardAce ? 0 : v - 1, kPreviewSuits[k]);
}

// The cards on the stack plus those still missing give the held card's row: 3 played and 2 missing
// mark row 5. The result -1 matches no row, so nothing is marked.
int32_t CalculationHighlightRow(const CalculationState& c, int k) {
  if (k < 0 || k > 3 || c.hand.count <= 0 || c.fitSteps[k] >= 13) return -1;
  const int32_t row = c.stacks[k].count + c.fitSteps[k];
  return row < 13 ? row : -1;
}

const char* CalculationResultText(const CalculationState& c) {
  if (c.result == 1) return "you  win";
  if (c.result == 2) return "you  lost";
  return "";
}

int CardTable::PlayCalculation(int32_t mode) {
  static const ClassicHooks kHooks{Reset, NewGame, Deal, Play, DrawPanel, 1};
  return RunClassicGame(*this, gCalculation.screen, kCalculationLook, kHooks, mode);
}
