#include "engine/FrameTiming.h"

float gSpeedFactor = 1.0f;
