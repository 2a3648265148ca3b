/*
 * Defines the shared frame-rate factor, starting at 1 so dividing changes nothing.
 */
#include "engine/SpeedFactor.h"

float gSpeedFactor = 1.0f;
