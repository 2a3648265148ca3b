/*
 * Hands out addresses inside the record, so callers read and change a kind's counters in place.
 */
#include "engine/PlayerStats.h"

int32_t* PlayerStatsRecord::CounterLandings(int k) {
  if (k == 0) return &kind0Landings;
  if (k < 1 || k > 6) return nullptr;
  // Kind 1 is group 0 and kind 6 is group 5, the last.
  return &kindCounters[k - 1].landings;
}

int32_t* PlayerStatsRecord::CounterLines(int k) {
  if (k == 0) return &kind0Lines;
  if (k < 1 || k > 6) return nullptr;
  return &kindCounters[k - 1].lines;
}

int64_t* PlayerStatsRecord::CounterTicks(int k) {
  if (k == 0) return &kind0Ticks;
  if (k < 1 || k > 6) return nullptr;
  return &kindCounters[k - 1].ticks;
}
