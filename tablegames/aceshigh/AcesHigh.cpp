// Aces high on the classic card screen.
#include "tablegames/aceshigh/AcesHigh.h"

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

// Runs aces high as a set of hooks that RunClassicGame is given, all working on this one state.
// Resetting sets phase 1, dealing shuffles, lays the first row and sets phase 2, and the play
// frame draws the stacks, finds the one under the pointer and handles at most one click. After a
// finished game the play frame waits, then goes back to phase 1 for a new deal. The deck itself
// belongs to the card table, whose dealIndex tells how many cards are out.
AcesHighState gAcesHigh;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kAcesHighRules[] = {
    "the goal of aces high is to end with the four aces alone,",
    "one at the bottom of each of the four stacks.",
    "only the bottom card of a stack can be played.",
    "a bottom card is cleared when the bottom card of another",
    "stack is of the same suit and higher. click it to clear it.",
    "an ace is the highest card and can never be cleared.",
    "when a stack is empty, click a bottom card to move it there.",
    "when no card can be played, click the deck to deal four",
    "more cards, one onto each stack.",
    "the game ends when the deck is used up and nothing can be",
    "cleared. one ace in each stack and nothing else wins.",
};

// The closing 11 equals the number of lines in kAcesHighRules and has to change with them.
constexpr ClassicLook kAcesHighLook{2, 2, 2, false, true, false, 450, false, kAcesHighRules, 11};

constexpr int kStackX[4] = {60, 140, 220, 300};

// Gives -1 for an empty stack, which the callers use as "no card".
int32_t Bottom(const AcesHighState& a, int s) {
  const int n = a.stackCounts[s];
  return n > 0 && n <= 52 ? a.stackCards[s][n - 1] : -1;
}

void Push(AcesHighState& a, int s, int32_t id) {
  if (a.stackCounts[s] < 0) a.stackCounts[s] = 0;
  if (a.stackCounts[s] < 52) a.stackCards[s][a.stackCounts[s]++] = id;
}

// Four cards a row use up the 52 in exactly 13 rows, so a row is never cut short.
void DealRow(CardTable& t, AcesHighState& a) {
  for (int s = 0; s < 4; ++s) {
    int32_t id = -1;
    if (t.DrawCard(&id)) Push(a, s, id);
  }
}

// Also clears the score; the play frame starts the next game without this, which is how the wins
// and losses carry over.
void ResetAcesHigh(CardTable& t, AcesHighState& a) {
  a.screen.phase = 1;
  a.result = 0;
  a.gameOver = 0;
  a.gamesWon = a.gamesLost = 0;
  t.stepTimer = 0;
}

void DealAcesHigh(CardTable& t, AcesHighState& a) {
  t.ShuffleDeck(1);
  // The counts must be zero before DealRow, which adds to whatever the stacks hold.
  for (int32_t& n : a.stackCounts) n = 0;
  t.cascade.Start(0, 0, &t.cardSprites[kCardBack]);
  // Set after Start, which was given 0, 0 as its position.
  t.cascade.startX = U(475);
  t.cascade.startY = U(120);
  t.cascade.movePeriod = 1;
  t.cascade.stepInc = 0;
  t.cascade.step = 52;
  SetBobVelocity(&t.cascade.sprite, 0, 2);
  DealRow(t, a);
  a.hoveredStack = 0;
  a.hoveredCard = -1;
  a.screen.phase = 2;
}

void DrawAcesHighPanel(CardTable& t, const AcesHighState& a) {
  if (!t.frontEnd) return;
  BitmapFont& font = t.frontEnd->font;
  const int top = ClassicPanelTop(t);
  const ClassicPanelWriter panel{font, top};
  panel.Text("cards  left", 40, 10, 25);
  panel.Number(52 - t.dealIndex, 240, 25, 35);
  panel.Text("games won", 330, 10, 20);
  panel.Text("games lost", 480, 10, 20);
  panel.Number(a.gamesWon, 380, 40, 30);
  panel.Number(a.gamesLost, 530, 40, 30);
  if (a.result == 0) {
    panel.Text("total games", 630, 10, 20);
    panel.Number(a.gamesWon + a.gamesLost, 680, 40, 30);
  } else {
    panel.Text(a.result == 2 ? "you  win" : "you  lost", 630, 30, 25);
  }
}

void PlayAcesHighFrame(CardTable& t, AcesHighState& a) {
  // 1. The pause after a game, then a new deal.
  if (a.gameOver) {
    // At speed factor 1 the timer gains 1 a frame and passes 80 after 81 frames; at factor 2 it
    // gains a half and takes 161. This frame then ends without drawing.
    if (t.stepTimer > 80) {
      t.stepTimer = 0;
      a.screen.phase = 1;
      a.gameOver = 0;
      a.result = 0;
      return;
    }
    t.stepTimer += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  }
  // 2. The stacks and the deck.
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < a.stackCounts[s] && k < 52; ++k) t.DrawCardSprite(a.stackCards[s][k], U(kStackX[s]), U(120 + 20 * k));
  }
  // The deck picture follows the cards left: 48 after the first row, 0 when all are dealt.
  t.cascade.step = 52 - t.dealIndex;
  t.cascade.Update();
  // 3. The stack under the pointer.
  static const char* const kStacks[4] = {"stack 1", "stack 2", "stack 3", "stack 4"};
  Rect bottomCard[4] = {};
  a.hoveredStack = 0;
  for (int s = 0; s < 4; ++s) {
    // Only the bottom card reacts. With five cards its top is at 120 + 20 * 4 = 200.
    bottomCard[s] = ClassicRect(kStackX[s], 120 + 20 * (a.stackCounts[s] - 1), 60, 100);
    if (a.stackCounts[s] > 0) NoteTablePressable(kStacks[s], "", bottomCard[s]);
    if (PointerOn(bottomCard[s])) a.hoveredStack = s + 1;
  }
  // An empty stack still has a rectangle, at 100, so a hover there must be dropped before its
  // bottom card is used.
  if (a.hoveredStack && a.stackCounts[a.hoveredStack - 1] <= 0) a.hoveredStack = 0;
  a.hoveredCard = a.hoveredStack ? Bottom(a, a.hoveredStack - 1) : -1;
  if (a.hoveredStack) {
    const int s = a.hoveredStack - 1;
    DrawHighlight(t, U(kStackX[s]), U(120 + 20 * (a.stackCounts[s] - 1)));
  }
  // The deck: a press deals a row.
  const Rect deck = ClassicRect(475, 120, 60, 197 - 2 * t.dealIndex);
  if (t.dealIndex < 52) NoteTablePressable("deck", "", deck);
  // 4. A click.
  if (!ClassicClick(a.screen)) return;
  if (a.hoveredStack) {
    const int s = a.hoveredStack - 1;
    NotePressTaken(kStacks[s], "", bottomCard[s]);
    // Clearing comes before moving: a card that a higher one beats is removed even when an empty
    // stack is waiting.
    if (AcesHighCanClear(a, s)) {
      --a.stackCounts[s];
      TakeClassicClick(a.screen);
    } else {
      for (int e = 0; e < 4; ++e) {
        if (a.stackCounts[e] == 0) {
          // The card is copied before the count drops, because Bottom finds it through the count.
          Push(a, e, Bottom(a, s));
          --a.stackCounts[s];
          TakeClassicClick(a.screen);
          // Without this the loop would go on and move a further card into the next empty stack.
          break;
        }
      }
    }
  }
  if (PointerOn(deck) && t.dealIndex < 52) {
    NotePressTaken("deck", "", deck);
    DealRow(t, a);
    TakeClassicClick(a.screen);
  }
  // Checked only on frames with a click, which is enough because the stacks change only by clicks.
  // The gameOver test keeps a click during the pause from counting the same game twice.
  if (t.dealIndex >= 52 && AcesHighStuck(a) && !a.gameOver) {
    bool won = true;
    // One card in each stack is enough to test: the highest card of a suit can't be cleared, so
    // four single cards of four suits are the four highest.
    for (int s = 0; s < 4; ++s) won = won && a.stackCounts[s] == 1;
    if (won) {
      a.result = 2;
      ++a.gamesWon;
    } else {
      a.result = 3;
      ++a.gamesLost;
    }
    a.gameOver = 1;
    t.stepTimer = 0;
  }
}

}  // namespace

// The comparison is strict and needs the same suit: a 5 goes if a 9 of its suit is at the bottom
// of another stack, but not if the 9 is of another suit.
bool AcesHighCanClear(const AcesHighState& a, int s) {
  if (s < 0 || s >= 4) return false;
  const int32_t card = Bottom(a, s);
  if (card < 0) return false;
  for (int o = 0; o < 4; ++o) {
    // The stack itself counts as having no card and is passed over like an empty one.
    const int32_t other = o == s ? -1 : Bottom(a, o);
    if (other >= 0 && CardSuitOf(other) == CardSuitOf(card) && CardValueOf(other) > CardValueOf(card)) return true;
  }
  return false;
}

// Marks each bottom card's suit and gives up at the first repeat, since of two cards of one suit
// the lower can be cleared. An empty stack also means not stuck, as a card can move there.
bool AcesHighStuck(const AcesHighState& a) {
  bool seen[4] = {};
  for (int s = 0; s < 4; ++s) {
    const int32_t card = Bottom(a, s);
    if (card < 0) return false;
    const int32_t suit = CardSuitOf(card);
    if (suit < 0 || suit >= 4 || seen[suit]) return false;
    seen[suit] = true;
  }
  return true;
}

// Both resetting hooks do the same work. The lambdas capture nothing and reach the game through
// gAcesHigh, so it persists from one call to the next.
int CardTable::PlayAcesHigh(int32_t mode) {
  static const ClassicHooks kHooks{
      [](CardTable& t) { ResetAcesHigh(t, gAcesHigh); },
      [](CardTable& t) { ResetAcesHigh(t, gAcesHigh); },
      [](CardTable& t) { DealAcesHigh(t, gAcesHigh); },
      [](CardTable& t) { PlayAcesHighFrame(t, gAcesHigh); },
      [](CardTable& t) { DrawAcesHighPanel(t, gAcesHigh); },
      1,
  };
  return RunClassicGame(*this, gAcesHigh.screen, kAcesHighLook, kHooks, mode);
}
