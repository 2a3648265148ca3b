#pragma once
// Pyramid: 28 cards in seven rows; free cards whose values add up to 13,
// and kings alone, fly to the removed pile.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"
#include "tablegames/piles/Pile.h"

struct PyramidState {
  ClassicState screen;
  Pile pyramid[28];  // pile 0 the apex; row r holds r + 1 piles
  Pile playing;      // the stock's cards dealt face up
  Pile removed;
  Pile* slots[2] = {};  // the two selections
  int32_t hovered = -1;
};

extern PyramidState gPyramid;

// Two values (ace 14, counted as 1) that make a pair.
bool PyramidPair(int32_t a, int32_t b);
// Pile i of the pyramid holds a card and no later pile that holds one covers it.
bool PyramidFree(const PyramidState& p, int i);
