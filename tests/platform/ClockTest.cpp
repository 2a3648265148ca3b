#include <gtest/gtest.h>

#include "platform/Clock.h"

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
