#include "engine/FrameTiming.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"

int64_t gCounterFrequency = plat::kPerformanceFrequency;
int64_t (*gCounterSource)() = &plat::PerformanceCounter;

int64_t gFrameClock[2] = {};
uint32_t gFrameClockValid = 0;
int32_t gFrameRate = 0;
float gBestFps = 30.0f;
float gSpeedFactor = 1.0f;
float gSpeedFactorCopy = 1.0f;
int32_t gFrameCount = 0;
int32_t gFps = 0;
int32_t gFpsHistory[60] = {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
                           60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
                           60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
                           60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60};
int32_t gFpsHistoryIndex = 0;
int32_t gFpsAverage = 0;
uint32_t gFpsPanelMode = 0;
int64_t gFpsWindowFrequency = plat::kPerformanceFrequency;
int64_t gFpsWindowStart = 0;
int32_t gFpsWindowCount = 0;
int32_t gTwoSecondCount = 0;
uint32_t gFpsWindowReset = 0;

TimerRecord gPlayClock;
int64_t& gPlayClockStart = gPlayClock.start;
int64_t& gPlayClockElapsed = gPlayClock.elapsed;

void ReadPerformanceCounter(int64_t* slot) {
  if (slot) *slot = gCounterSource();
}
void QueryCounter(int64_t* slot) {
  if (slot) *slot = gCounterSource();
}
int64_t GetPerformanceCounter() { return gCounterSource(); }

int InitTimers() {
  gCounterFrequency = plat::kPerformanceFrequency;
  gFpsWindowFrequency = plat::kPerformanceFrequency;
  return 1;
}

void InitTimerRecord(TimerRecord* record, const char* name) {
  if (!record) return;
  *record = TimerRecord{};
  if (name) std::strncpy(record->name, name, sizeof record->name - 1);
  QueryCounter(&record->start);
}

void UpdatePlayClock() { gPlayClockElapsed = GetPerformanceCounter() - gPlayClockStart; }

void UpdateFpsCount() {
  ++gFpsWindowCount;
  const int64_t now = GetPerformanceCounter();
  if (now - gFpsWindowStart >= 2 * gFpsWindowFrequency || gFpsWindowReset) {
    gTwoSecondCount = gFpsWindowCount;
    gFpsWindowCount = 0;
    gFpsWindowStart = now;
    if (gFpsWindowReset) {
      gTwoSecondCount = 0;
      gFpsWindowReset = 0;
    }
  }
}

namespace {
// A factor that is not a positive finite number (a frame of no measurable
// length, a zero reference) would stop or fling every motion: 1.0 instead.
float SaneFactor(float f) { return (f > 0.0f && std::isfinite(f)) ? f : 1.0f; }
}  // namespace

void UpdateFrameTiming() {
  QueryCounter(&gFrameClock[1]);
  ++gFrameCount;
  const int64_t ticks = gFrameClock[1] - gFrameClock[0];
  UpdatePlayClock();
  gFrameClock[0] = gFrameClock[1];

  // Two reads within one counter tick (or a clock set back) measure nothing:
  // such a frame counts as unmeasured, like a frame of a second or more.
  gFrameRate = ticks > 0 ? static_cast<int32_t>(gCounterFrequency / ticks) : 0;
  gFrameClockValid = 1;

  if (gFrameCount >= gFrameRate) {
    gFpsHistoryIndex = (gFpsHistoryIndex + 1) % 60;
    gFps = gFrameCount;
    gFrameCount = 0;
    gFpsHistory[gFpsHistoryIndex] = gFps;
    int64_t sum = 0;
    for (int32_t v : gFpsHistory) sum += v;
    gFpsAverage = static_cast<int32_t>(static_cast<float>(sum) * (1.0f / 60.0f));
  }

  if (gFpsPanelMode == 2) UpdateFpsCount();
  if (gFpsPanelMode == 2 && gFrameRate < gTwoSecondCount / 2 - 10) {
    const float average = static_cast<float>(gTwoSecondCount / 2);
    if (average < gBestFps) gBestFps = average;
    gSpeedFactor = average / gBestFps;
  } else {
    if (static_cast<float>(gFrameRate) < gBestFps) gBestFps = static_cast<float>(gFrameRate);
    gSpeedFactor = static_cast<float>(gFrameRate) / gBestFps;
  }
  gSpeedFactor = SaneFactor(gSpeedFactor);
  gSpeedFactorCopy = gSpeedFactor;
  UpdatePlayClock();
}

const char* FormatPlayClock() {
  static char text[32];
  const int64_t frequency = gCounterFrequency > 0 ? gCounterFrequency : 1;
  int64_t s = gPlayClockElapsed / frequency;
  if (s < 0) s = 0;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
  return text;
}

namespace {
// The carried fraction keeps its sign, so a negative amount below one step a
// frame adds up exactly like a positive one; a fraction that is not within
// one step either way (or not a number) starts again from 0.
float TakeSteps(float amount, float* carried) {
  float c = carried ? *carried : 0.0f;
  if (!(c > -1.0f && c < 1.0f)) c = 0.0f;
  const float v = amount / SaneFactor(gSpeedFactor) + c;
  const float whole = std::trunc(v);
  if (carried) *carried = v - whole;
  return whole;
}
}  // namespace

int TakeFrameSteps(int amount, float* carried) {
  return static_cast<int>(TakeSteps(static_cast<float>(amount), carried));
}

int TakeFrameStepsF(float amount, float* carried) {
  const float whole = TakeSteps(amount, carried);
  return std::isfinite(whole) && std::fabs(whole) < 2e9f ? static_cast<int>(whole) : 0;
}
