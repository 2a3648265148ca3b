#pragma once
// The card table (card games, dominoes, Cardforge) and the checkers game.
class CardTable {
 public:
  virtual ~CardTable() = default;
};

class CheckersGame {
 public:
  virtual ~CheckersGame() = default;
};
