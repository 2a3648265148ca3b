// The start of a checkers game. The board, its pieces and the art come with
// the checkers screen; until then a start resets the game's counters and
// draws the side that moves first, and leaves the arena as it is.
#include "platform/Random.h"
#include "tablegames/CardTable.h"

CheckersGame::CheckersGame() = default;

int CheckersGame::StartGame(uint32_t) {
  sideToMove = plat::Random() % 2 + 1;
  moveState = redLost = blackLost = fullMoves = halfMoveToggle = winnerByClearing = 0;
  counterChanceOn = 1;
  rulesPause = rulesOpen = 0;
  return 1;
}
