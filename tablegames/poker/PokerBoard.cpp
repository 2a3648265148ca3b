// Plexorn poker's board: the search for hands in the columns, rows and
// long diagonals, the red pulse of the cards found, their removal and the
// settling of the cards above.
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Panels.h"
#include "tablegames/CardTable.h"
#include "tablegames/piles/CardLists.h"
#include "tablegames/poker/PlexornPoker.h"

namespace {

// Finds and removes poker hands on the five columns, driven by ClearPokerHands through pokerState.
// Search rates lines of five and marks the scoring cards with -1 in handMarks; PulseAndRemove then
// blinks those cards for a while, takes them out and lowers the columns. The marks are the only
// link between the two, so they must survive from the search until removal. Slot 0 is a column's
// lowest card, and counts are clamped to the pile's capacity before use.
int Count(const Pile& p) { return p.count < 0 ? 0 : (p.count > kPileCards ? kPileCards : p.count); }

// Rates the five cards (column, slot) as one hand; counts it and marks its
// cards on the board. True when a hand was found.
bool Rate(CardTable& t, Pile* columns, const int (&at)[5][2]) {
  // The line is copied into a scratch pile because the evaluator rates one pile and resets its
  // marks. Only cards that belong to the hand are marked on the board, so three of a kind removes
  // three cards and leaves two.
  Pile scratch;
  for (int k = 0; k < 5; ++k) scratch.cardIds[k] = columns[at[k][0]].cardIds[at[k][1]];
  scratch.count = 5;
  const int rating = scratch.EvaluatePokerHand();
  if (rating <= 0 || rating > kPokerHands) return false;
  ++t.pokerHandCounts[rating - 1];
  for (int k = 0; k < 5; ++k) {
    if (scratch.handMarks[k]) columns[at[k][0]].handMarks[at[k][1]] = -1;
  }
  return true;
}

// Rates each full line before anything is removed, so one card may count in two hands at once.
int Search(CardTable& t, Pile* columns) {
  bool found = false;
  for (int c = 0; c < 5; ++c) {
    for (int32_t& m : columns[c].handMarks) m = 0;
  }
  int at[5][2];
  for (int c = 0; c < 5; ++c) {
    if (Count(columns[c]) < 5) continue;
    for (int i = 0; i < 5; ++i) at[i][0] = c, at[i][1] = i;
    // Rate stands first in the expression, so it still runs when an earlier line was a hand.
    found = Rate(t, columns, at) || found;
  }
  for (int r = 0; r < 5; ++r) {
    bool full = true;
    // Row r needs at least r + 1 cards in each column.
    for (int c = 0; c < 5; ++c) full = full && Count(columns[c]) >= r + 1;
    if (!full) continue;
    for (int c = 0; c < 5; ++c) at[c][0] = c, at[c][1] = r;
    found = Rate(t, columns, at) || found;
  }
  for (int d = 0; d < 2; ++d) {
    bool full = true;
    for (int i = 0; i < 5; ++i) {
      // The two long diagonals climb from column 0 to 4 and from 4 to 0; slot i needs i + 1 cards.
      const int c = d == 0 ? i : 4 - i;
      full = full && Count(columns[c]) >= i + 1;
      at[i][0] = c;
      at[i][1] = i;
    }
    if (full) found = Rate(t, columns, at) || found;
  }
  if (!found) return 0;
  t.endTimer = 0;
  gCardArenaSettings.lineSound = 1;
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < Count(columns[c]) && i < 5; ++i) {
      if (columns[c].handMarks[i] == -1) {
        columns[c].pulseStep[i] = -1;
        columns[c].pulseOpacity[i] = 255.0f;
      }
    }
  }
  return 1;
}

int PulseAndRemove(CardTable& t, Pile* columns) {
  const float speed = gSpeedFactor > 0 ? gSpeedFactor : 1.0f;
  // Pausing holds back the removal while the borders keep pulsing.
  if (t.endTimer < 30 || t.pokerPaused == 1) {
    for (int c = 0; c < 5; ++c) {
      Pile& col = columns[c];
      for (int i = 0; i < Count(col) && i < 5; ++i) {
        if (col.handMarks[i] != -1) continue;
        Rect r;
        r.left = static_cast<int>(col.x - 1);
        r.top = static_cast<int>((499 - 90 * i) * gUiScale);
        r.bottom = static_cast<int>(92 * gUiScale + r.top);
        r.right = static_cast<int>(56 * gUiScale + r.left);
        // At speed 1 the opacity goes 255, 205, 155, 105, and then turns because it fell below
        // 155.
        col.pulseOpacity[i] += (50 / speed) * col.pulseStep[i];
        if (col.pulseOpacity[i] > 255 || col.pulseOpacity[i] < 155) col.pulseStep[i] = -col.pulseStep[i];
        if (gBackBuffer) DrawBlendedBorder(gBackBuffer, r, 0xF800, 4, static_cast<int>(col.pulseOpacity[i]));
      }
    }
    const float step = 1 / speed;
    if (step > 0) t.endTimer += step;
    return 1;
  }
  for (int c = 0; c < 5; ++c) {
    Pile& col = columns[c];
    for (int i = 0; i < Count(col) && i < 5; ++i) {
      if (col.handMarks[i] == -1) {
        // The -1 marks a slot for the second pass below, which goes from the top slot down so that
        // removals do not shift slots still to be visited.
        col.cardIds[i] = -1;
        col.sliding = 1;
        col.pulseStep[i] = -1;
        col.pulseOpacity[i] = 255.0f;
      }
    }
    // Later calls in state 2 must not pulse or remove the same slots again.
    for (int32_t& m : col.handMarks) m = 0;
  }
  const float fan = 90 * gUiScale;
  for (int c = 0; c < 5; ++c) {
    Pile& col = columns[c];
    const int old = Count(col);
    for (int i = 4; i >= 0; --i) {
      if (i >= Count(col) || col.cardIds[i] != -1) continue;
      col.cardIds[i] = 0;
      RemoveIntAt(col.cardIds, Count(col), i);
      // Slide offsets are removed at the same index, so each stays with its card.
      RemoveFloatAt(col.slideY, Count(col), i);
      --col.count;
    }
    const int now = Count(col);
    if (now != old) {
      // The first card never raised the column, so an emptied one drops by one fan less: from 140,
      // five removed gives 140 + 4 * 90 = 500, while three removed gives 410.
      const int n = now == 0 ? old - 1 : old - now;
      col.y += fan * n;
    }
  }
  // A column still sliding gives 1, so PlayStep stays in state 2; otherwise 2 asks for a new
  // search. An empty column has nothing to slide and loses its flag.
  int result = 2;
  for (int c = 0; c < 5; ++c) {
    if (!columns[c].sliding) continue;
    if (Count(columns[c]) > 0) result = 1;
    else columns[c].sliding = 0;
  }
  return result;
}

}  // namespace

int CardTable::ClearPokerHands(Pile* columns) {
  if (!columns) return 0;
  if (pokerState == 1) return Search(*this, columns);
  if (pokerState == 2) return PulseAndRemove(*this, columns);
  return 0;
}
