#pragma once
// Aces high: four stacks dealt from the single deck; a bottom card is
// cleared by a higher card of its suit at the bottom of another stack, moved
// into an empty stack, and the deck deals four more at a click. Won when only
// the four aces remain.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"

struct AcesHighState {
  ClassicState screen;            // phase 1 deal a new game, 2 playing
  int32_t stackCards[4][52] = {};  // index 0 at the top
  int32_t stackCounts[4] = {};
  int32_t hoveredStack = 0;       // 0 none, 1..4
  int32_t hoveredCard = -1;       // the hovered stack's bottom card
  int32_t gamesWon = 0, gamesLost = 0;
  int32_t result = 0;             // 0 playing, 2 won, 3 lost
  int32_t gameOver = 0;
};

extern AcesHighState gAcesHigh;

// Stack s (0..3) may lose its bottom card: another non-empty stack's bottom
// card has the same suit and a higher value.
bool AcesHighCanClear(const AcesHighState& a, int s);
// The game is stuck: all four stacks hold cards whose bottom cards are of
// four different suits.
bool AcesHighStuck(const AcesHighState& a);
