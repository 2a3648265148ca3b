#include <gtest/gtest.h>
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

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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
  // Half a second of waiting, in frames of 10 ms as the game waits: a wait
  // that spun, even only for the last stretch of each frame, would use a
  // good part of that on the processor.
  const double cpu0 = ThreadCpuMs();
  for (int frame = 0; frame < 50; ++frame) plat::WaitSinceTick(plat::TickCount(), 10);
  EXPECT_LT(ThreadCpuMs() - cpu0, 25.0);
}

TEST(Clock, SleepMsSleepsAtLeastTheTime) {
  const int64_t a = plat::PerformanceCounter();
  plat::SleepMs(5);
  EXPECT_GE(plat::PerformanceCounter() - a, 50'000);  // 5 ms in 100 ns units
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
