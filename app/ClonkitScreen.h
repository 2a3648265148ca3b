#pragma once
// Clonkit's screen (18): the level select, play and the menu between levels,
// the keys that pause, restart and leave, and the tournament's limits.

// One frame of the Clonkit screen.
void RunClonkitBlock();
