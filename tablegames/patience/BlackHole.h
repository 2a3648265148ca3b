#pragma once
// Black hole: seventeen fans of three around the hole, which starts with
// the ace of spades; a fan's top card one value up or down flies into it.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"
#include "tablegames/piles/Pile.h"

struct BlackHoleState {
  ClassicState screen;
  Pile fans[17];
  Pile hole;
  Pile flying;  // the card on its way to the hole
  int32_t hovered = -1;
};

extern BlackHoleState gBlackHole;

// The layout position of fan f (0..16), row by row from the left.
void BlackHoleFanPlace(int f, int* x, int* y);
// A card of value v may go onto a hole card of value h (an ace, 14, lies
// between a king and a two).
bool BlackHoleFits(int32_t h, int32_t v);
