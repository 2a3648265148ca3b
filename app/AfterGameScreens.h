#pragma once
// The screens after a Tumblix game: the game-over summary, on which the
// computers play on until a key, and the post-game score screen with its two
// views (Ctrl+N), behind which the game goes on unseen.
#include <cstdint>

// 1: the summary prepares its computer demo on its next frame.
extern uint32_t gSummaryFirstFrame;

// One frame of the game-over summary (state 25).
void RunGameSummaryBlock();
// One frame of the post-game score screen (state 28).
void RunPostGameScoresBlock();
