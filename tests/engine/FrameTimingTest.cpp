#include <gtest/gtest.h>

#include <cstring>

#include "engine/FrameTiming.h"

namespace {
namespace PEXMORA_UNITY_ID {

int64_t gFakeNow = 0;
int64_t FakeCounter() { return gFakeNow; }

constexpr int64_t kHz = 10'000'000;

// Drives the frame clock from a counter the test sets.
class FrameTimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCounterSource = &FakeCounter;
    InitTimers();
    gFakeNow = 1'000'000'000;
    gFrameClock[0] = gFrameClock[1] = gFakeNow;
    gBestFps = 30.0f;
    gFpsPanelMode = 0;
    gFrameCount = 0;
    gTwoSecondCount = 0;
    gFpsWindowReset = 0;
  }
  void TearDown() override {
    gCounterSource = saved_;
    gBestFps = 30.0f;
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    gFpsPanelMode = 0;
  }
  // One frame lasting `ticks` counter ticks, with the reference restored
  // afterwards as the frame function does.
  void Frame(int64_t ticks, float reference = 30.0f) {
    gFakeNow += ticks;
    UpdateFrameTiming();
    lastBest_ = gBestFps;
    gBestFps = reference;
  }
  float lastBest_ = 0.0f;
  int64_t (*saved_)() = gCounterSource;
};

TEST_F(FrameTimingTest, SpeedFactorFollowsTheRateAboveTheReference) {
  struct Case {
    int64_t ticks;
    int32_t rate;
    float factor;
    float best;
  };
  const Case cases[] = {
      {kHz / 60, 60, 2.0f, 30.0f},       // twice the reference: everything moves half as far
      {kHz / 90, 90, 3.0f, 30.0f},
      {kHz / 30, 30, 1.0f, 30.0f},
      {kHz / 20, 20, 1.0f, 20.0f},       // below the reference: the reference drops for the frame
      {kHz / 60, 60, 2.0f, 30.0f},       // and is back the next frame
      {kHz * 3 / 2, 0, 1.0f, 0.0f},      // a frame of 1.5 s measures no rate
      {0, 0, 1.0f, 0.0f},                // two reads in one tick: no division by zero
      {-5000, 0, 1.0f, 0.0f},            // a clock set back counts as unmeasured
  };
  for (const Case& c : cases) {
    Frame(c.ticks);
    EXPECT_EQ(gFrameRate, c.rate) << c.ticks;
    EXPECT_FLOAT_EQ(gSpeedFactor, c.factor) << c.ticks;
    EXPECT_FLOAT_EQ(gSpeedFactorCopy, c.factor) << c.ticks;
    EXPECT_FLOAT_EQ(lastBest_, c.best) << c.ticks;
  }
}

TEST_F(FrameTimingTest, ZeroReferenceLeftInPlaceGivesFactorOne) {
  Frame(kHz * 2);  // rate 0 lowers the reference to 0 ...
  gFakeNow += kHz / 60;
  gBestFps = 0.0f;  // ... and a caller that loops on its own does not restore it
  UpdateFrameTiming();
  EXPECT_FLOAT_EQ(gSpeedFactor, 1.0f);
}

TEST_F(FrameTimingTest, TwoSecondWindowReplacesADippingRate) {
  gFpsPanelMode = 2;
  gTwoSecondCount = 120;
  gFpsWindowStart = gFakeNow;  // the window has just started: no new count
  Frame(kHz / 40);
  EXPECT_EQ(gFrameRate, 40);
  EXPECT_FLOAT_EQ(gSpeedFactor, 2.0f);  // average 60 over the reference 30
  Frame(kHz / 55);                      // 55 is not below 120 / 2 - 10
  EXPECT_FLOAT_EQ(gSpeedFactor, 55.0f / 30.0f);
}

TEST_F(FrameTimingTest, WindowResetStartsTheCountAfresh) {
  gFpsPanelMode = 2;
  gFpsWindowReset = 1;
  gFpsWindowCount = 17;
  Frame(kHz / 60);
  EXPECT_EQ(gTwoSecondCount, 0);
  EXPECT_EQ(gFpsWindowReset, 0u);
  EXPECT_EQ(gFpsWindowCount, 0);
  for (int i = 0; i < 121; ++i) Frame(kHz / 60);  // a little over two seconds
  EXPECT_GE(gTwoSecondCount, 119);
  EXPECT_LE(gTwoSecondCount, 121);
}

TEST_F(FrameTimingTest, OneSecondCountFeedsTheRingAndItsMean) {
  const int32_t index = gFpsHistoryIndex;
  for (int i = 0; i < 50; ++i) Frame(kHz / 50);
  EXPECT_EQ(gFps, 50);
  EXPECT_EQ(gFpsHistoryIndex, (index + 1) % 60);
  EXPECT_EQ(gFpsHistory[gFpsHistoryIndex], 50);
  int64_t sum = 0;
  for (int32_t v : gFpsHistory) sum += v;
  EXPECT_EQ(gFpsAverage, static_cast<int32_t>(sum / 60));
}

TEST_F(FrameTimingTest, TakeFrameStepsCarriesFractionsBothWays) {
  gSpeedFactor = 3.0f;
  float carried = 0.0f;
  int forward = 0;
  std::vector<int> steps;
  for (int i = 0; i < 6; ++i) {
    steps.push_back(TakeFrameSteps(1, &carried));
    forward += steps.back();
  }
  EXPECT_EQ(forward, 2);
  for (int s : steps) EXPECT_TRUE(s == 0 || s == 1);

  // The same speed toward smaller values adds up the same way.
  carried = 0.0f;
  int backward = 0;
  for (int i = 0; i < 6; ++i) backward += TakeFrameSteps(-1, &carried);
  EXPECT_EQ(backward, -2);
  EXPECT_GT(carried, -1.0f);

  carried = 1.7f;  // out of range: starts again from 0
  EXPECT_EQ(TakeFrameSteps(3, &carried), 1);
  EXPECT_NEAR(carried, 0.0f, 1e-6);

  gSpeedFactor = 0.5f;
  carried = 0.25f;
  EXPECT_EQ(TakeFrameStepsF(1.5f, &carried), 3);
  EXPECT_NEAR(carried, 0.25f, 1e-6);
  EXPECT_EQ(TakeFrameSteps(2, nullptr), 4);
}

TEST_F(FrameTimingTest, FormatPlayClockPrintsHoursMinutesSeconds) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  const Case cases[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {59, "00:00:59"}, {360000, "100:00:00"}};
  for (const Case& c : cases) {
    gPlayClockElapsed = c.seconds * kHz + kHz / 2;
    EXPECT_STREQ(FormatPlayClock(), c.text);
  }
  InitTimerRecord(&gPlayClock, "Current");
  EXPECT_STREQ(gPlayClock.name, "Current");
  gFakeNow += 61 * kHz;
  UpdatePlayClock();
  EXPECT_STREQ(FormatPlayClock(), "00:01:01");
}

TEST_F(FrameTimingTest, StopwatchLeavesOutPausedTime) {
  ASSERT_EQ(StartStopwatch(3), 1);
  gFakeNow += 30 * kHz;
  PauseStopwatch(3);
  gFakeNow += 30 * kHz;
  EXPECT_NEAR(ReadStopwatchMinutes(3), 0.0f, 1e-6);  // paused: the last read stands
  ResumeStopwatch(3);
  gFakeNow += 30 * kHz;
  EXPECT_NEAR(ReadStopwatchMinutes(3), 1.0f, 1e-4);  // 90 s run, 30 s paused
  EXPECT_NEAR(gStopwatchMinutes[3], 1.0f, 1e-4);
  PauseStopwatch(3);
  gFakeNow += 600 * kHz;
  EXPECT_NEAR(ReadStopwatchMinutes(3), 1.0f, 1e-4);
  // Slots outside 0..9 are refused.
  EXPECT_EQ(StartStopwatch(10), 0);
  EXPECT_EQ(PauseStopwatch(-1), 0);
  EXPECT_EQ(ReadStopwatchMinutes(42), 0.0f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
