#pragma once
// Plexorn poker: cards fall into five columns of a 5 x 5 board; five
// touching cards in a column, a row or a long diagonal that make a poker
// hand pulse, vanish and score, and the cards above slide down.
#include <cstdint>

#include "platform/Rect.h"
#include "tablegames/piles/Pile.h"

// Hands by rating - 1: royal flush first, two pair last.
constexpr int kPokerHands = 8;
// Points per hand (five times the weight) and the hands' names.
constexpr int kPokerPoints[kPokerHands] = {135, 110, 90, 70, 55, 45, 30, 20};
extern const char* const kPokerHandNames[kPokerHands];

// The score of a game: the points of every hand made.
int PokerScore(const int32_t* counts);

// The game's own state, kept for the whole run.
struct PokerGame {
  int32_t gameState = 0;  // 0 a new game is dealt on the next frame, 1 playing
  int32_t gameOver = 0;
  float fallSpeed = 1.0f;
  int32_t targetColumn = 2;
  int32_t wrapFromLeft = 0, wrapFromRight = 0;
  int32_t rulesShown = 0;
  int32_t downLatch = 1, upLatch = 1, pLatch = 1, sideLatch = 1;
  bool built = false;
  Pile columns[5];
  Pile falling;
  Pile hand;
  // Where the falling card was last drawn (once, or twice during a wrap)
  // and the clip it was drawn under.
  int32_t drawnCount = 0;
  int32_t drawnX[2] = {};
  Rect drawnClip{};
};
extern PokerGame gPoker;

// The banner of the newest hand and its flight, kept by the front end's
// hand display.
struct PokerBanner {
  int32_t remembered[kPokerHands] = {};
  int32_t hand = -1;
  int32_t changed = 1;
  float clock = 0;
  int32_t active = 0;
  int32_t dx = 0, dy = 0, dsize = 0;
};
extern PokerBanner gPokerBanner;
