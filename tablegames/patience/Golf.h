#pragma once
// Golf: 28 cards in seven columns, cleared one value up or down onto the
// bottom card, holes scored par, birdie or bogey.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"

struct GolfState {
  ClassicState screen;
  int32_t table[4][7] = {};        // card ids, -1 an empty slot
  int32_t columnCounts[7] = {};    // the bottom card of column c is in row count - 1
  int32_t bottomCard = -1;
  int32_t hoveredColumn = -1;
  int32_t holeState = 0;           // 0 playing, 1 table cleared, 2 bogey
  int32_t holeEnd = 0;             // 1 while the end pause runs
  int32_t birdies = 0, bogeys = 0;
  int32_t total = 0;               // over (positive) or under (negative) par
  int32_t strokesShown = 0;        // strokes left when the table was cleared
};

extern GolfState gGolf;

// A column card of value v may go onto a bottom card of value b (ace 14).
bool GolfMoveLegal(int32_t b, int32_t v);
// The hole's result in big letters ("par", "birdie", "bogey"; empty while
// the hole is played) and the running total ("par", "%d under", "%d over").
const char* GolfHoleText(const GolfState& g);
void GolfTotalText(const GolfState& g, char* out, int size);
