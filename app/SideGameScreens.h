#pragma once
// The Spindrel and checkers screens, which keep their loop in the frame's
// screen dispatch: the start screen or menu, play, the Spindrel quick menu
// with its statistics panel, and the way back to the main menu.
#include "engine/PlayerStats.h"

// One frame of Spindrel (state 32) and of checkers (state 33).
void RunSpindrelBlock();
void RunCheckersBlock();

// The quick menu's "avg. cleared": the cradles cleared per landing that
// cleared any. 0 while nothing has been cleared, and for any quotient that
// is not a finite number of 0 or more.
float SpindrelAverageCleared(const PlayerStatsRecord& stats);
