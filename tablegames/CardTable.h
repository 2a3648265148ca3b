#pragma once
// The card table (card games, dominoes, Cardforge) and the checkers game.
#include <cstdint>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/PlayerSeat.h"

class CardTable {
 public:
  virtual ~CardTable() = default;
};

// One square of a checkers move: grid column and row and the screen position
// of its top-left corner.
struct CheckersStep {
  int32_t col = -1, row = -1;
  int32_t x = 0, y = 0;
};

// One candidate move of the computer player's search; its four arrays are
// heap blocks the list owns.
struct CheckersMoveList {
  CheckersStep* steps = nullptr;
  CheckersStep* captureSteps = nullptr;
  int32_t* path = nullptr;
  int32_t* captures = nullptr;
  int32_t score = 0;
  uint32_t valid = 0;
  int32_t replyMeasure = 0, advanceTerm = 0, safetyTerm = 0, flankTerm = 0;
};

// The candidate moves of one piece, one list per diagonal; the set owns them.
struct CheckersMoveSet {
  CheckersMoveList* lists[4] = {};
  uint32_t used = 0;
};

class CheckersGame {
 public:
  CheckersGame();
  virtual ~CheckersGame() = default;

  // Starts a new game of the variant in currentVariants, in startMode, for
  // personSide; loadArt 0 also loads the art (entering checkers), 1 keeps
  // it (a restart within checkers). Returns 1.
  int StartGame(uint32_t loadArt);
  // The checkers menu over the demonstration game: 0 stay, 1 "play",
  // 2 "exit".
  int RunMenu();
  // One frame of play (drawPanels 0: the demonstration behind the menu);
  // surface null draws on the back buffer. 1 stay, 0 leave.
  int Play(uint32_t drawPanels, Surface* surface);
  // Release a list's four arrays (the head stays), and a set's lists with
  // their heads. Each returns 1.
  int FreeMoveList(CheckersMoveList* list);
  int FreeMoveLists(CheckersMoveSet* set);

  int32_t boardX = 160, boardY = 90;  // screen position of cell (row 0, column 0)
  int32_t cellSize = 60;
  int32_t sideToMove = 1;   // 1 black, 2 red to move
  int32_t moveState = 0;
  int32_t redLost = 0, blackLost = 0;
  int32_t fullMoves = 0, halfMoveToggle = 0;
  int32_t winnerByClearing = 0;
  int32_t personWins = 0, otherWins = 0;
  int32_t path[15] = {};
  int32_t captures[15] = {};
  int32_t redStart = 12, blackStart = 12;
  int32_t startMode = 0;    // 0 two people, 1 a person against the computer, 2 the computer on both sides
  uint32_t variantIds[7] = {0, 1, 2, 3, 4, 5, 6};
  uint32_t currentVariants[2] = {5, 4};  // setup id, board id
  int32_t personSide = 1;
  uint32_t rulesPause = 0;
  uint32_t rulesOpen = 0;
  uint32_t counterChanceOn = 1;
  int32_t savedRows = 28, savedColumns = 14;  // the arena's size when checkers was entered
  // The pieces (frame 0 a man, 1 a king), the two boards and the highlight.
  BOB blackPieceBob, redPieceBob, boardBob, miniBoardBob, highlightBob;
  CheckersStep pathSteps[15];
  CheckersStep captureSteps[15];
  // The computer player's work buffers: three levels of twenty move sets
  // and the two single lists of the inner levels.
  static constexpr int kMoveSets = 20;
  CheckersMoveSet topSets[kMoveSets], replySets[kMoveSets], counterSets[kMoveSets];
  CheckersMoveList bestReply, bestCounter;
  CheckersStep lastMoves[2][2];  // per side the start and end square of its last move

  // The four variants a quick game picks from (setup id, board id): kings,
  // checkers, "2 on 2" and overload.
  static constexpr uint32_t kQuickVariants[4][2] = {{2, 3}, {5, 4}, {0, 4}, {6, 4}};
};

// The card table's seat, the card table and the checkers game.
extern PlayerSeat gCardSeat;
extern CardTable gCardTable;
extern CheckersGame gCheckersGame;
