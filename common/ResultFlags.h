#pragma once
// What the end of a game shares between the screens that show its results
// and the code that starts games: whether the last game's results still wait
// to be ranked, whether they may be ranked at all, and where a key on the
// game-over summary leads.
#include <cstdint>

// 1 while the last game's results have not been ranked yet.
extern uint32_t gResultsPending;
// 0: the results are shown without being ranked (after "stats" asked for
// them again, in multi-player mode, and after a game whose seat 0 was
// played by the computer).
extern uint32_t gResultsMayRank;
// 1: a key on the game-over summary leads to the post-game score screen,
// else to the main menu.
extern uint32_t gAfterGameToScores;
