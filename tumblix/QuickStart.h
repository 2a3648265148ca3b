#pragma once
#include <cstdint>

// A Tumblix game for one to four people at the default keysets, started
// from the test screen until the game choosers exist. The frame's dispatch
// calls RunQuickTumblixFrame first and draws its own screen only when it
// returns 0.

// Loads what a game needs when it is not loaded yet, clears the arena and
// starts `seatCount` (1..4) human seats on a 28-row arena wide enough for them.
int StartQuickTumblix(int seatCount);
// Keys 1..4 start a game for that many seats (or PEXMORA_QUICK_TUMBLIX=n at
// the first call); while a game runs, draws its backdrop and runs the play
// step. 1 when it drew the frame, 0 when no game runs.
int RunQuickTumblixFrame();
// Draws the dark gradient backdrop behind the arena.
void DrawQuickBackdrop();
extern int32_t gQuickTumblixSeats;  // seats of the running quick game, 0 = none
