#pragma once
// The race state the race screens share: the race chooser, the main menu's
// race button and the race hotkey start races through MenuScreens::StartRace.
#include <cstdint>

#include "options/RaceChooser.h"

// 1 for the race's first frame after a (re)start.
extern uint32_t gRaceFirstFrame;
