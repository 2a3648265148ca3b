#pragma once
// The race pick and the race state it sets: the race chooser, the main
// menu's race button and the race hotkey start races through it.
#include <cstdint>

// 1 for the race's first frame after a (re)start.
extern uint32_t gRaceFirstFrame;
// 1 while the race fills the whole screen (sprints and the larger tracks).
extern uint32_t gFullScreenRace;
// The race's speed class.
extern int32_t gRaceSpeedClass;
