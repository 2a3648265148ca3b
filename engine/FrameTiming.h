#pragma once
// The frame clock and the speed factor: every per-frame motion, fade and
// timer divides its amount by gSpeedFactor, so play runs at the same pace
// whatever the frame rate. Also the frame-rate figures, the play clock, ten
// pausable stopwatches and the fractional-step accumulators.
#include <cstdint>

extern int64_t gCounterFrequency;
// Where the counter is read from: the performance counter, or a test's own clock.
extern int64_t (*gCounterSource)();

extern int64_t gFrameClock[2];
extern uint32_t gFrameClockValid;
extern int32_t gFrameRate;
extern float gBestFps;
extern float gSpeedFactor;
extern float gSpeedFactorCopy;
extern int32_t gFrameCount;
extern int32_t gFps;
extern int32_t gFpsHistory[60];
extern int32_t gFpsHistoryIndex;
extern int32_t gFpsAverage;
extern uint32_t gFpsPanelMode;
extern int64_t gFpsWindowFrequency;
extern int64_t gFpsWindowStart;
extern int32_t gFpsWindowCount;
extern int32_t gTwoSecondCount;
extern uint32_t gFpsWindowReset;

struct TimerRecord {
  char name[104] = {};
  int64_t start = 0;
  int64_t elapsed = 0;
};
extern TimerRecord gPlayClock;  // named "Current"; counts from start-up
extern int64_t& gPlayClockStart;
extern int64_t& gPlayClockElapsed;

constexpr int kStopwatchCount = 10;
struct Stopwatch {
  int64_t start = 0;
  int64_t pauseStart = 0;
  int64_t resume = 0;
  int64_t read = 0;
  uint32_t paused = 0;
  float pausedTotal = 0.0f;  // counter ticks
};
extern Stopwatch gStopwatches[kStopwatchCount];
extern float gStopwatchMinutes[kStopwatchCount];

void ReadPerformanceCounter(int64_t* slot);
void QueryCounter(int64_t* slot);
int64_t GetPerformanceCounter();

int InitTimers();
void InitTimerRecord(TimerRecord* record, const char* name);
void UpdateFrameTiming();
void UpdateFpsCount();
void UpdatePlayClock();
const char* FormatPlayClock();

int TakeFrameSteps(int amount, float* carried);
int TakeFrameStepsF(float amount, float* carried);

int StartStopwatch(int n);
int PauseStopwatch(int n);
int ResumeStopwatch(int n);
float ReadStopwatchMinutes(int n);
