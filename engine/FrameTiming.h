#pragma once
// The frame clock and the speed factor: every per-frame motion, fade and
// timer divides its amount by gSpeedFactor, so play runs at the same pace
// whatever the frame rate.
#include <cstdint>

extern float gSpeedFactor;
