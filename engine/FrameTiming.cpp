/*
 * Holds the frame speed factor and reads the high-resolution counter through a replaceable
 * function pointer; a null slot is left unwritten.
 */
#include "engine/FrameTiming.h"

#include "platform/Clock.h"

float gSpeedFactor = 1.0f;

int64_t gCounterFrequency = plat::kPerformanceFrequency;
int64_t (*gCounterSource)() = &plat::PerformanceCounter;

void ReadPerformanceCounter(int64_t* slot) {
  if (slot) *slot = gCounterSource();
}
void QueryCounter(int64_t* slot) {
  if (slot) *slot = gCounterSource();
}
int64_t GetPerformanceCounter() { return gCounterSource(); }
