#pragma once
// Gin rummy against the computer: the hand's scoring and the computer
// player's card weights, discard choice and deadwood count.
#include <cstdint>

// The points of a finished hand: the knocker's deadwood k against the
// other side's o. Gin (k = 0) gives the knocker |k - o| + 25, a lower
// deadwood gives the knocker |k - o|, an undercut the other side
// |k - o| + 25. knockerScores tells which side the points go to.
int32_t GinHandPoints(int32_t knocker, int32_t other, bool* knockerScores);

// The game's state, kept between frames.
// 0 animated deal, 2 play, 3 clearing, 4 gathering; 1 before the first start.
extern int32_t gGinPhase;
extern int32_t gGinRestart;   // 1: deal a new hand at the next frame
extern int32_t gGinNewMatch;  // 1: also set both scores to 0
extern int32_t gGinTurn;      // 0 the player's, 1 the computer's, 2 the hand is over
extern int32_t gGinComputerStep;  // 0 draw, 1 discard, 2 knock or pass
// 0 nothing drawn, 1 drew from the stock, 2 took from the discard pile,
// 3 took from it again.
extern int32_t gGinPlayerStep;
extern int32_t gGinComputerDeadCount;
extern int32_t gGinPlayerDeadCount;
extern int32_t gGinDragging;    // 1 while the player holds the moving stack
extern int32_t gGinDragSource;  // where flying cards go
extern int32_t gGinSingleCard;  // 1 when one card was taken

// The table's file and the stacks it must give, by index.
constexpr const char* kGinTablePath = "rummy/gin.cgm";
constexpr int32_t kGinComputerHand = 0, kGinPlayerHand = 1, kGinStock = 2, kGinDiscard = 3;
constexpr int32_t kGinHandCards = 10;
