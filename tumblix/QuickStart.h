#pragma once
#include <cstdint>

// A Tumblix game for one to four people at the default keysets, started at
// once by PEXMORA_QUICK_TUMBLIX=n (demos, screenshots) and by the tests.

// Loads what a game needs when it is not loaded yet, seats `seatCount`
// (1..4) humans and starts the standard game type with them.
int StartQuickTumblix(int seatCount);
// Draws the dark gradient backdrop behind the arena.
void DrawQuickBackdrop();
extern int32_t gQuickTumblixSeats;  // seats of the running quick game, 0 = none
