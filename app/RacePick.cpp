// The race state of the race screens.
#include "app/RacePick.h"

uint32_t gRaceFirstFrame = 1;
