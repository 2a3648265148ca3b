#include <gtest/gtest.h>

#include "platform/Clock.h"

TEST(Clock, WaitSinceTickReturnsAtOnceWhenTheTimeHasPassed) {
  const uint32_t start = plat::TickCount() - 50;  // 50 ms ago
  const uint32_t before = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(start, 10);
  EXPECT_LE(end - before, 5u);
}

TEST(Clock, WaitSinceTickWaitsAtLeastTheTime) {
  const uint32_t start = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(start, 10);
  EXPECT_GE(end - start, 10u);
}

TEST(Clock, WaitSinceTickHandlesTheWrapOfTheTickCount) {
  // A start "in the future" by unsigned arithmetic is far in the past: no wait.
  const uint32_t now = plat::TickCount();
  const uint32_t end = plat::WaitSinceTick(now + 1000u, 10);
  EXPECT_LE(end - now, 5u);
}

TEST(Clock, PerformanceCounterRunsAtTenMegahertz) {
  EXPECT_EQ(plat::kPerformanceFrequency, 10'000'000);
  const int64_t a = plat::PerformanceCounter();
  const uint32_t t = plat::TickCount();
  plat::WaitSinceTick(t, 20);
  const int64_t b = plat::PerformanceCounter();
  EXPECT_GE(b - a, 150'000);  // at least 15 ms in 100 ns units
}
