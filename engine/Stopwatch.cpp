// Ten pausable stopwatches for the timed games, read in minutes.
#include "engine/FrameTiming.h"

Stopwatch gStopwatches[kStopwatchCount];
float gStopwatchMinutes[kStopwatchCount] = {};

namespace {
Stopwatch* Slot(int n) { return n >= 0 && n < kStopwatchCount ? &gStopwatches[n] : nullptr; }
}  // namespace

int StartStopwatch(int n) {
  Stopwatch* w = Slot(n);
  if (!w) return 0;
  QueryCounter(&w->start);
  // A stopwatch read while paused before any read reports 0, not the time
  // since some earlier run.
  w->read = w->start;
  w->paused = 0;
  w->pausedTotal = 0.0f;
  gStopwatchMinutes[n] = 0.0f;
  return 1;
}

int PauseStopwatch(int n) {
  Stopwatch* w = Slot(n);
  if (!w) return 0;
  w->paused = 1;
  QueryCounter(&w->pauseStart);
  return 1;
}

int ResumeStopwatch(int n) {
  Stopwatch* w = Slot(n);
  if (!w) return 0;
  w->paused = 0;
  QueryCounter(&w->resume);
  w->pausedTotal += static_cast<float>(w->resume - w->pauseStart);
  return 1;
}

float ReadStopwatchMinutes(int n) {
  Stopwatch* w = Slot(n);
  if (!w) return 0.0f;
  if (!w->paused) QueryCounter(&w->read);
  const double frequency = gCounterFrequency > 0 ? static_cast<double>(gCounterFrequency) : 1.0;
  const double ticks = static_cast<double>(w->read - w->start) - w->pausedTotal;
  gStopwatchMinutes[n] = static_cast<float>(ticks / frequency * (1.0 / 60.0));
  return gStopwatchMinutes[n];
}
