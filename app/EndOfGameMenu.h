#pragma once
// The end of an arena game (state 8): the results over the menu background
// (ranked and named, or the players' statistics cards), then the arena
// games' menu and the keys that stand for its rows.
#include <cstdint>

// Per view of the score screens (0 the game-type tables, 1 the game-mode
// rankings): the last answer of the ranking step or of the result screens
// (-1 not ranked, -2 the next statistics page, 0..9 the rank being named),
// the player whose statistics card shows (0..3, -1 all players together),
// and whether the table frame is to be laid out on the next frame.
extern int32_t gResultsStage[2];
extern int32_t gStatsPlayer[2];
extern uint32_t gResultsLayoutPending[2];

// One frame of the end-of-game screen.
void RunGameOverBlock();
// The results of it: the menu background, the ranking of the last
// game's result and the result screens until they are done.
void RunGameOverResults();
// Acts on an answer of the arena games' menu (a row's code; 1 is nothing).
void ActOnArenaMenuAnswer(int answer);
