#pragma once
// The card table (card games, dominoes, Cardforge) and the checkers game.
#include "engine/PlayerSeat.h"

class CardTable {
 public:
  virtual ~CardTable() = default;
};

class CheckersGame {
 public:
  virtual ~CheckersGame() = default;
};

// The card table's seat, the card table and the checkers game.
extern PlayerSeat gCardSeat;
extern CardTable gCardTable;
extern CheckersGame gCheckersGame;
