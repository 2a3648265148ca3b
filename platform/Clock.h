#pragma once
// Time as the game counts it: a millisecond tick count (u32, compared by
// unsigned difference) and a performance counter at a declared 10 MHz.
#include <cstdint>

namespace plat {

constexpr int64_t kPerformanceFrequency = 10'000'000;

uint32_t TickCount();
int64_t PerformanceCounter();
void SleepMs(uint32_t ms);

// Waits until at least `ms` milliseconds have passed since `startTick`: sleeps
// for most of the wait and spins for the last stretch, so the wait is exact to
// the tick without burning a core. Returns the tick count at the end.
uint32_t WaitSinceTick(uint32_t startTick, uint32_t ms);

}  // namespace plat
