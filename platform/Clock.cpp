#include "Clock.h"

#include <chrono>
#include <thread>

namespace plat {

namespace {
using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point kStart = SteadyClock::now();
}  // namespace

uint32_t TickCount() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - kStart).count();
  return static_cast<uint32_t>(ms);
}

int64_t PerformanceCounter() {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - kStart).count();
  return ns / 100;  // 100 ns units: 10 MHz
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t WaitSinceTick(uint32_t startTick, uint32_t ms) {
  for (;;) {
    const uint32_t now = TickCount();
    const uint32_t elapsed = now - startTick;
    if (elapsed >= ms) return now;
    const uint32_t left = ms - elapsed;
    if (left > 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(left - 2));
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace plat
