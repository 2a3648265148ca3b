#pragma once
// Solitary: seven columns, four foundations from ace to king, the stock
// turned three cards at a time; cards are dragged and glide back when refused.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"
#include "tablegames/piles/Pile.h"

struct Card;

struct SolitaryState {
  ClassicState screen;
  Pile tableau[7];
  Pile foundations[4];
  Pile waste;
  Pile hand;  // the cards being dragged
  Pile* source = nullptr;
  int32_t dragging = 0;
  int32_t won = 0;
  int32_t gamesWon = 0, gamesLost = 0;
  int32_t endTimerOn = 0;
};

extern SolitaryState gSolitary;

// A foundation whose top card is `top` (-1 empty) takes the hand's card.
bool SolitaryFoundationTakes(const Card* cards, int32_t top, const Pile& hand);
// A column whose top card is `top` (-1 empty) takes the hand.
bool SolitaryColumnTakes(const Card* cards, int32_t top, const Pile& hand);
