#pragma once
// The menu background behind the end-of-game screens: the arena fills itself
// cell by cell with one block, rests, then empties again one bursting cell a
// frame, and starts over with a new block, pace and order. The cycle's
// position lives in the front end (FrontEnd::bg...); these two words are the
// frame's.
#include <cstdint>

// 1 when the step interval has passed and a block may be placed.
extern uint32_t gBgStepDue;
// 0 resting until the clearing starts, 1 clearing, 2 cleared.
extern uint32_t gBgClearState;
