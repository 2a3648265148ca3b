#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>

#include "platform/Clock.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(Clock, WaitSinceTickReturnsAtOnceWhenTheTimeHasPassed) {
  // Started a second ago, asked for half a second: no wait at all (the bound
  // is loose so that a loaded machine does not make it fail).
  const uint32_t start = plat::TickCount() - 1000;
  const uint32_t before = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(start, 500);
  EXPECT_LT(end - before, 250u);
}

TEST(Clock, WaitSinceTickWaitsAtLeastTheTime) {
  const uint32_t start = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(start, 10);
  EXPECT_GE(end - start, 10u);
}

TEST(Clock, WaitSinceTickHandlesTheWrapOfTheTickCount) {
  // A start "in the future" by unsigned arithmetic is far in the past: no wait.
  const uint32_t now = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(now + 1000u, 500);
  EXPECT_LT(end - now, 250u);
}

TEST(Clock, PerformanceCounterRunsAtTenMegahertz) {
  EXPECT_EQ(plat::kPerformanceFrequency, 10'000'000);
  const int64_t a = plat::PerformanceCounter();
  const uint32_t t = plat::TickCount();
  plat::WaitSinceTick(t, 20);
  const int64_t b = plat::PerformanceCounter();
  EXPECT_GE(b - a, 150'000);  // at least 15 ms in 100 ns units
}

// This thread's processor time and the times it gave the processor up.
struct ThreadUse {
  double cpuMs;
  long yields;
};

ThreadUse ThreadUseNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6, u.ru_nvcsw};
}

TEST(Clock, WaitSinceTickEndsNoEarlierThanTheTickItWaitsFor) {
  // The tick count and the counter share their origin: when the wait ends,
  // the counter has passed the first instant of tick start + ms.
  for (uint32_t ms : {1u, 3u, 10u}) {
    const uint32_t start = plat::TickCount();
    const uint32_t end = plat::WaitSinceTick(start, ms);
    const int64_t counter = plat::PerformanceCounter();
    EXPECT_GE(end - start, ms);
    EXPECT_GE(counter, static_cast<int64_t>(start + ms) * (plat::kPerformanceFrequency / 1000)) << ms;
  }
}

TEST(Clock, WaitSinceTickSleepsInsteadOfSpinning) {
  // Frames of 10 ms as the game waits them. What a wait costs depends on how
  // busy the machine is, so each frame's wait is weighed against two
  // measures taken in the same frame: a plain sleep of the same length, and
  // a millisecond spent spinning on the clock.
  constexpr int kFrames = 30;
  double waitMs = 0, sleepMs = 0, spinMs = 0;
  long waitYields = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const ThreadUse a = ThreadUseNow();
    plat::WaitSinceTick(plat::TickCount(), 10);
    const ThreadUse b = ThreadUseNow();
    const timespec tenMs{0, 10'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &tenMs, nullptr);
    const ThreadUse c = ThreadUseNow();
    const int64_t spinEnd = plat::PerformanceCounter() + plat::kPerformanceFrequency / 1000;
    while (plat::PerformanceCounter() < spinEnd) {
    }
    const ThreadUse d = ThreadUseNow();
    waitMs += b.cpuMs - a.cpuMs;
    waitYields += b.yields - a.yields;
    sleepMs += c.cpuMs - b.cpuMs;
    spinMs += d.cpuMs - c.cpuMs;
  }
  // Every frame's wait gave the processor up: a wait that spins only loses
  // it when the system takes it away.
  EXPECT_GE(waitYields, kFrames);
  // And it cost about what a plain sleep does: a wait that spun through the
  // last millisecond of each frame would cost what the spins did, and more.
  EXPECT_LT(waitMs, 2 * sleepMs + spinMs / 2) << "a plain sleep took " << sleepMs << " ms, the spins " << spinMs
                                              << " ms";
}

TEST(Clock, SleepMsSleepsAtLeastTheTime) {
  const int64_t a = plat::PerformanceCounter();
  plat::SleepMs(5);
  EXPECT_GE(plat::PerformanceCounter() - a, 50'000);  // 5 ms in 100 ns units
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
