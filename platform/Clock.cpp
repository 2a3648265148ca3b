#include "Clock.h"

#include <time.h>

#include <cerrno>

namespace plat {

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

// Nanoseconds on the monotonic clock, which no change of the wall clock moves.
int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Sleeps until the monotonic clock reads `deadline` (nanoseconds): an
// absolute deadline, so a late wake-up or a signal never stretches the wait.
void SleepUntilNs(int64_t deadline) {
  const timespec t{static_cast<time_t>(deadline / 1'000'000'000), static_cast<long>(deadline % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

// Milliseconds on the monotonic clock.
int64_t MonotonicMs() { return MonotonicNs() / kNsPerMs; }

}  // namespace

// The tick count and the counter count from the system's start (the
// monotonic clock's own origin), as on the system the game was made for: the
// tick count, kept in 32 bits, reads differently at each run's start, so a
// program seeded by it begins where no other run began.
uint32_t TickCount() { return static_cast<uint32_t>(MonotonicMs()); }

int64_t PerformanceCounter() { return MonotonicNs() / 100; }  // 100 ns units: 10 MHz

void SleepMs(uint32_t ms) { SleepUntilNs(MonotonicNs() + static_cast<int64_t>(ms) * kNsPerMs); }

uint32_t WaitSinceTick(uint32_t startTick, uint32_t ms) {
  for (;;) {
    const int64_t nowMs = MonotonicMs();
    const uint32_t now = static_cast<uint32_t>(nowMs);
    const uint32_t elapsed = now - startTick;
    if (elapsed >= ms) return now;
    // The tick count reaches startTick + ms at the first instant of that
    // millisecond: sleep to exactly there, so that frames keep their period
    // however late the previous one woke.
    SleepUntilNs((nowMs + (ms - elapsed)) * kNsPerMs);
  }
}

}  // namespace plat
