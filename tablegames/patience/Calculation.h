#pragma once
// Calculation: four play stacks built up by ones, twos, threes and fours
// from the stock, with four discard stacks to park cards on.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"
#include "tablegames/piles/Pile.h"

class CardTable;

struct CalculationState {
  ClassicState screen;
  Pile stacks[4];    // the play stacks, one start card each
  Pile discards[4];
  Pile hand;         // the card being dragged
  Pile stockTop;     // a stock card taken and given back
  Pile* source = nullptr;
  int32_t dragging = 0;
  int32_t sequenceSuits[4][13] = {};
  int32_t fitSteps[4] = {30, 30, 30, 30};
  int32_t result = 0;  // 0 playing, 1 won, 2 lost
  int32_t gamesWon = 0, gamesLost = 0;
  int32_t endTimerOn = 0;
};

extern CalculationState gCalculation;

// The value stack k (0..3) takes next when its top card has value `top`.
int32_t CalculationNextValue(int32_t top, int k);
// Increments from `from` by `increment` before `target` comes: 0 when it is
// the very next card, 30 when a king ends the stack first or it never comes.
int32_t StepsToValue(int32_t from, int32_t increment, int32_t target);
// The preview card of stack k: the card back once the stack is full.
int32_t CalculationPreviewCard(const CardTable& t, const CalculationState& c, int k);
// The row of stack k's sequence column that the held card would take, -1
// when nothing is held or it does not come in that sequence.
int32_t CalculationHighlightRow(const CalculationState& c, int k);
// The panel's result text: "you  win", "you  lost" or empty.
const char* CalculationResultText(const CalculationState& c);
