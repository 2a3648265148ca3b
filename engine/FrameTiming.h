#pragma once
// The frame clock and the speed factor: every per-frame motion, fade and
// timer divides its amount by gSpeedFactor, so play runs at the same pace
// whatever the frame rate. Also the high-resolution counter that play times
// its landings with.
#include <cstdint>

extern float gSpeedFactor;

extern int64_t gCounterFrequency;
// Where the counter is read from: the performance counter, or a test's own clock.
extern int64_t (*gCounterSource)();

void ReadPerformanceCounter(int64_t* slot);
void QueryCounter(int64_t* slot);
int64_t GetPerformanceCounter();
