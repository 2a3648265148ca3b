#pragma once
// The card table (card games, dominoes, Cardforge) and the checkers game.
#include <cstdint>

#include "engine/PlayerSeat.h"

class CardTable {
 public:
  virtual ~CardTable() = default;
};

class CheckersGame {
 public:
  CheckersGame();
  virtual ~CheckersGame() = default;

  // Starts a new game of the variant in currentVariants, in startMode, for
  // personSide; loadArt 0 also loads the art (entering checkers), 1 keeps
  // it (a restart within checkers). Returns 1.
  int StartGame(uint32_t loadArt);

  int32_t sideToMove = 1;   // 1 black, 2 red to move
  int32_t moveState = 0;
  int32_t redLost = 0, blackLost = 0;
  int32_t fullMoves = 0, halfMoveToggle = 0;
  int32_t winnerByClearing = 0;
  int32_t startMode = 0;    // 0 two people, 1 a person against the computer, 2 the computer on both sides
  uint32_t variantIds[7] = {0, 1, 2, 3, 4, 5, 6};
  uint32_t currentVariants[2] = {5, 4};  // setup id, board id
  int32_t personSide = 1;
  uint32_t rulesPause = 0;
  uint32_t rulesOpen = 0;
  uint32_t counterChanceOn = 1;
  int32_t savedRows = 28, savedColumns = 14;  // the arena's size when checkers was entered
};

// The card table's seat, the card table and the checkers game.
extern PlayerSeat gCardSeat;
extern CardTable gCardTable;
extern CheckersGame gCheckersGame;
