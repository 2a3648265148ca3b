#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <vector>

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

// The tick count is the system's millisecond clock since it started, not a
// count from the program's own start: the count a start-up seeds its random
// numbers with differs from one run to the next.
TEST(Clock, TheTickCountIsTheSystemsMillisecondsSinceItStarted) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const uint32_t system = static_cast<uint32_t>(static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000);
  const uint32_t tick = plat::TickCount();
  EXPECT_LT(tick - system, 250u) << "tick " << tick << ", system " << system;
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
  // Frames of 10 ms as the game waits them, each followed by a millisecond
  // spent spinning on the clock, measured in the same frame. A wait that
  // sleeps gives the processor up and costs a small part of what the spin
  // does; one that spun, even only through the last millisecond of each
  // frame, would cost at least as much. A busy machine stretches single
  // frames (a thread that is not given the processor for a while, a wait
  // that then finds its time already past), so the measures are each
  // frame's and are taken over the frames by their median.
  constexpr int kFrames = 31;
  std::vector<double> waitMs, spinMs;
  int framesThatGaveUp = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const ThreadUse a = ThreadUseNow();
    plat::WaitSinceTick(plat::TickCount(), 10);
    const ThreadUse b = ThreadUseNow();
    const int64_t spinEnd = plat::PerformanceCounter() + plat::kPerformanceFrequency / 1000;
    while (plat::PerformanceCounter() < spinEnd) {
    }
    const ThreadUse c = ThreadUseNow();
    waitMs.push_back(b.cpuMs - a.cpuMs);
    spinMs.push_back(c.cpuMs - b.cpuMs);
    framesThatGaveUp += b.yields > a.yields ? 1 : 0;
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  // A wait that spins gives the processor up only when the system takes it.
  EXPECT_GT(framesThatGaveUp, kFrames / 2);
  EXPECT_LT(median(waitMs), median(spinMs) / 2)
      << "median of a frame's wait " << median(waitMs) << " ms, of its spin " << median(spinMs) << " ms";
}

TEST(Clock, SleepMsSleepsAtLeastTheTime) {
  const int64_t a = plat::PerformanceCounter();
  plat::SleepMs(5);
  EXPECT_GE(plat::PerformanceCounter() - a, 50'000);  // 5 ms in 100 ns units
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
