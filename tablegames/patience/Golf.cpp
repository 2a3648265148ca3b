// Golf on the classic card screen.
#include "tablegames/patience/Golf.h"

#include <cstdio>
#include <cstdlib>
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

// Plays golf hole after hole on the shared classic screen, with gGolf holding the cards and the
// running score. PlayGolf hands its hooks to RunClassicGame, which deals in phase 1 and plays in
// phase 2. A play frame first scores a cleared table, then runs the pause after a hole, draws,
// finds the hovered column and handles a click. The end of the pause sets phase 1, so the next
// hole is dealt while birdies, bogeys and total stay; ResetGolf is what clears them.
GolfState gGolf;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kGolfRules[] = {
    "the goal of golf is to clear all the cards from the table.",
    "you can clear the bottom card of each of the seven stacks",
    "when it is one value above or bellow the card at the bottom",
    "of the table. nothing can be played on a king, and a king",
    "can only be played on an ace or a queen.",
    "when no card can be played, click the card at the bottom of",
    "the table to get a new card from the deck.",
};

// The last value has to match the number of lines in kGolfRules, because the rules page counts by
// it. "change table" goes between styles 0 and 1.
constexpr ClassicLook kGolfLook{3, 3, 2, false, true, false, 450, false, kGolfRules, 7};

// This is both the stock still to deal and the score of a cleared hole: a dealIndex of 29, after
// 28 table cards and the bottom card, leaves 52 - 29 = 23.
int StrokesLeft(const CardTable& t) { return 52 - t.dealIndex; }

int CardsOnTable(const GolfState& g) {
  int n = 0;
  for (int c = 0; c < 7; ++c) n += g.columnCounts[c] > 0 ? g.columnCounts[c] : 0;
  return n;
}

// Table, columns and bottom card keep their old values here. Phase 1 makes the next logic frame
// call DealGolf, which overwrites them before they are played.
void ResetGolf(CardTable& t, GolfState& g) {
  t.DropMovingPiles();
  g.screen.phase = 1;
  g.holeState = 0;
  g.holeEnd = 0;
  g.birdies = g.bogeys = g.total = 0;
  g.strokesShown = 0;
  t.stepTimer = 0;
}

void DealGolf(CardTable& t, GolfState& g) {
  t.DropMovingPiles();
  t.ShuffleDeck(1);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) {
      // -1 is the mark of an empty slot, so a draw that writes no id leaves the slot empty.
      int32_t id = -1;
      t.DrawCard(&id);
      g.table[r][c] = id;
    }
  }
  g.bottomCard = -1;
  t.DrawCard(&g.bottomCard);
  // Rows are filled from 0 to 3, so a count of 4 makes row 3 the first card that can be taken from
  // a column.
  for (int32_t& n : g.columnCounts) n = 4;
  CascadeSprite& stock = t.cascade;
  stock.startX = U(400);
  stock.startY = U(480);
  SetBobVelocity(&stock.sprite, -10, 0);
  stock.movePeriod = 1;
  stock.stepInc = 0;
  stock.scaled = 0;
  g.hoveredColumn = -1;
  g.screen.phase = 2;
}

void DrawGolfPanel(CardTable& t, const GolfState& g) {
  if (!t.frontEnd) return;
  BitmapFont& font = t.frontEnd->font;
  const int top = ClassicPanelTop(t);
  const ClassicPanelWriter panel{font, top};
  panel.Text("strokes left ", 28, 10, 14);
  panel.Number(StrokesLeft(t), 140, 8, 17);
  panel.Text("birdies", 30, 40, 15);
  panel.Number(g.birdies, 140, 40, 18);
  panel.Text("bogeys", 30, 70, 15);
  panel.Number(g.bogeys, 140, 70, 18);
  panel.Text("total holes", 625, 10, 15);
  panel.Number(g.birdies + g.bogeys, 755, 10, 18);
  // During the pause the hole's result takes the place of the running total. A par hole is counted
  // under birdies, so the sum of both counters is the number of finished holes.
  if (g.holeState != 0) {
    panel.Text(GolfHoleText(g), 645, 50, 25);
  } else {
    char total[32];
    GolfTotalText(g, total, sizeof total);
    panel.Text(total, 625, 30, 15);
  }
}

void EndHole(CardTable& t, GolfState& g) {
  g.holeEnd = 1;
  t.stepTimer = 0;
}

void PlayGolfFrame(CardTable& t, GolfState& g) {
  // 1. The table cleared.
  if (g.holeState == 0) {
    bool clear = true;
    // Row 0 is the last card to leave a column, since cards are taken from row count - 1. Seven
    // empty slots there mean an empty table.
    for (int c = 0; c < 7; ++c) clear = clear && g.table[0][c] < 0;
    if (clear) {
      const int left = StrokesLeft(t);
      // Leaving state 0 keeps the hole from being scored again in the next frame. With 5 strokes
      // left the total falls by 5 and the text is "birdie"; with 0 left the total stays and the
      // text is "par".
      g.holeState = 1;
      ++g.birdies;
      g.total -= left;
      g.strokesShown = left;
      EndHole(t, g);
    }
  }
  // 2. The pause after a hole, then the next hole.
  if (g.holeEnd) {
    // A factor of 1 adds 1 a frame, so the pause ends on frame 81; a factor of 2 adds 0.5 and
    // doubles the wait. A factor of zero or less counts as 1 to keep the division valid.
    t.stepTimer += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
    if (t.stepTimer > 80) {
      t.stepTimer = 0;
      g.holeEnd = 0;
      g.strokesShown = 0;
      g.holeState = 0;
      g.screen.phase = 1;
    }
  }
  // 3. The table, the stock and the bottom card.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) {
      if (g.table[r][c] >= 0) t.DrawCardSprite(g.table[r][c], U(80 + 80 * c), U(140 + 40 * r));
    }
  }
  t.cascade.step = StrokesLeft(t);
  t.cascade.Update();
  if (g.bottomCard >= 0) t.DrawCardSprite(g.bottomCard, U(480), U(480));
  // 4. The column whose bottom card lies under the pointer.
  static const char* const kColumns[7] = {"column 1", "column 2", "column 3", "column 4",
                                          "column 5", "column 6", "column 7"};
  Rect columnCard[7] = {};
  g.hoveredColumn = -1;
  for (int c = 0; c < 7; ++c) {
    const int n = g.columnCounts[c];
    // The count becomes a row index further down, so a value outside 1 .. 4 gives no box and no
    // hover.
    if (n <= 0 || n > 4) continue;
    // The box has to match the drawn card: the last of n cards is in row n - 1, at 140 + 40 * (n -
    // 1) = 100 + 40 * n. Four cards give 260.
    columnCard[c] = ClassicRect(80 + 80 * c, 100 + 40 * n, 60, 100);
    NoteTablePressable(kColumns[c], "", columnCard[c]);
    if (PointerOn(columnCard[c])) g.hoveredColumn = c;
  }
  // The bottom card: a press there deals the next card onto it.
  const Rect bottomCard = ClassicRect(480, 480, 60, 100);
  NoteTablePressable("bottom card", "", bottomCard);
  // 5. A click.
  if (!ClassicClick(g.screen)) return;
  bool moved = false;
  if (g.hoveredColumn >= 0) {
    NotePressTaken(kColumns[g.hoveredColumn], "", columnCard[g.hoveredColumn]);
    const int c = g.hoveredColumn, row = g.columnCounts[c] - 1;
    const int32_t card = g.table[row][c];
    // 0 stands for no bottom card and refuses the move below.
    const int32_t bottom = g.bottomCard >= 0 ? t.cards[g.bottomCard].value : 0;
    if (card >= 0 && bottom != 0 && GolfMoveLegal(bottom, t.cards[card].value)) {
      // Slot, count and bottom card change together, which keeps row count - 1 the column's
      // playable card. The old bottom card's id is not kept.
      g.table[row][c] = -1;
      --g.columnCounts[c];
      g.bottomCard = card;
      moved = true;
    }
    // A refused card uses up the click as well. The steps below go by `moved`, not by the latch,
    // and still run in this frame.
    TakeClassicClick(g.screen);
  }
  // With the deck used up, a click that moves no card ends the hole as a bogey: 6 cards left add 6
  // to the total. The holeEnd test keeps clicks during the pause from scoring it again.
  if (t.dealIndex >= 52 && !moved && !g.holeEnd) {
    const int left = CardsOnTable(g);
    g.total += left;
    g.strokesShown += left;
    g.holeState = 2;
    ++g.bogeys;
    EndHole(t, g);
    TakeClassicClick(g.screen);
  }
  if (PointerOn(bottomCard)) {
    NotePressTaken("bottom card", "", bottomCard);
    int32_t id = -1;
    // The bottom card changes only when a card was drawn, so a failed draw leaves it in place.
    if (t.DrawCard(&id)) g.bottomCard = id;
    TakeClassicClick(g.screen);
  }
}

}  // namespace

// Ace is 14, so the plain step of one does not link it to 2; both ends need a case of their own. A
// queen (12) takes a jack or a king by the general rule, and a 9 takes an 8 or a 10.
bool GolfMoveLegal(int32_t b, int32_t v) {
  if (b == kCardKing) return false;
  if (b == kCardAce) return v == kCardKing || v == 2;
  if (b == 2) return v == 3 || v == kCardAce;
  return v == b + 1 || v == b - 1;
}

const char* GolfHoleText(const GolfState& g) {
  if (g.holeState == 1) return g.strokesShown == 0 ? "par" : "birdie";
  if (g.holeState == 2) return "bogey";
  return "";
}

// The sign goes into the word: a total of -5 is written "5 under".
void GolfTotalText(const GolfState& g, char* out, int size) {
  if (!out || size <= 0) return;
  if (g.total == 0) std::snprintf(out, size, "par");
  else if (g.total < 0) std::snprintf(out, size, "%d under", std::abs(g.total));
  else std::snprintf(out, size, "%d over", g.total);
}

// "new game" runs the same reset as leaving, so it also clears the score of earlier holes. A mode
// reset returns 0.
int CardTable::PlayGolf(int32_t mode) {
  static const ClassicHooks kHooks{
      [](CardTable& t) { ResetGolf(t, gGolf); },
      [](CardTable& t) { ResetGolf(t, gGolf); },
      [](CardTable& t) { DealGolf(t, gGolf); },
      [](CardTable& t) { PlayGolfFrame(t, gGolf); },
      [](CardTable& t) { DrawGolfPanel(t, gGolf); },
      0,
  };
  return RunClassicGame(*this, gGolf.screen, kGolfLook, kHooks, mode);
}
