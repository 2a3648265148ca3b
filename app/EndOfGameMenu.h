#pragma once
// The end of an arena game: the arena games' menu over the game-over screen,
// the keys that stand for its rows, and what its answers do.
#include <cstdint>

// One frame of the game-over screen (the screen of ScreenGameOver).
void RunGameOverBlock();
// Acts on an answer of the arena games' menu (a row's code; 1 is nothing).
void ActOnArenaMenuAnswer(int answer);
// The results of the finished game: whether they are still to be ranked,
// whether they may rank at all, the last answer of the ranking or of the
// screens (-1 not ranked, -2 the next card, 0 or more the rank being
// named), the player whose card is shown (-1 the totals) and whether the
// table frame is to be laid out.
extern uint32_t gResultsPending;
extern uint32_t gResultsMayRank;
extern int32_t gResultsStage;
extern int32_t gStatsPlayer;
extern uint32_t gResultsLayoutPending;
