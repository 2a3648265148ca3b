#pragma once
// Time as the game counts it: a millisecond tick count (u32, compared by
// unsigned difference; the system's milliseconds since it started, so that it
// reads differently at each run's start) and a performance counter at a
// declared 10 MHz.
#include <cstdint>

namespace plat {

constexpr int64_t kPerformanceFrequency = 10'000'000;

uint32_t TickCount();
int64_t PerformanceCounter();
// Sleeps for `ms` milliseconds (at least).
void SleepMs(uint32_t ms);

// Waits until at least `ms` milliseconds have passed since `startTick`: one
// sleep on the monotonic clock to the instant the tick count reaches
// startTick + ms, with no spinning. Returns the tick count at the end.
uint32_t WaitSinceTick(uint32_t startTick, uint32_t ms);

}  // namespace plat
