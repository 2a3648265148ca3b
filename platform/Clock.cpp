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

// The origin of the tick count and the counter: the first time either is read.
int64_t StartNs() {
  static const int64_t start = MonotonicNs();
  return start;
}

// Sleeps until the monotonic clock reads `deadline` (nanoseconds): an
// absolute deadline, so a late wake-up or a signal never stretches the wait.
void SleepUntilNs(int64_t deadline) {
  const timespec t{static_cast<time_t>(deadline / 1'000'000'000), static_cast<long>(deadline % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace

uint32_t TickCount() { return static_cast<uint32_t>((MonotonicNs() - StartNs()) / kNsPerMs); }

int64_t PerformanceCounter() { return (MonotonicNs() - StartNs()) / 100; }  // 100 ns units: 10 MHz

void SleepMs(uint32_t ms) { SleepUntilNs(MonotonicNs() + static_cast<int64_t>(ms) * kNsPerMs); }

uint32_t WaitSinceTick(uint32_t startTick, uint32_t ms) {
  for (;;) {
    const int64_t nowMs = (MonotonicNs() - StartNs()) / kNsPerMs;
    const uint32_t now = static_cast<uint32_t>(nowMs);
    const uint32_t elapsed = now - startTick;
    if (elapsed >= ms) return now;
    // The tick count reaches startTick + ms at the first instant of that
    // millisecond: sleep to exactly there, so that frames keep their period
    // however late the previous one woke.
    SleepUntilNs(StartNs() + (nowMs + (ms - elapsed)) * kNsPerMs);
  }
}

}  // namespace plat
