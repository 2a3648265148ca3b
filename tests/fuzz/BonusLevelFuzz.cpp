// Clonkit's record level "bo_level81.bol" as the main menu reads it for the
// recorded runs and their split times.
#include <cmath>
#include <cstring>

#include "arcade/ClonkitRuns.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("bo_level81.bol", data, size);
  ReadBonusLevel();
  for (int run = -1; run <= kSplitRuns; ++run) {
    const SplitRun r = ReadSplitRun(run);
    if (strnlen(r.name, sizeof r.name) == sizeof r.name || !std::isfinite(r.time)) __builtin_trap();
    for (int level = -1; level <= kClonkitLevels; level += 9) {
      if (!std::isfinite(SplitTime(run, level))) __builtin_trap();
    }
  }
}

std::vector<fuzz::Bytes> Seeds() {
  // The run table lies near the end of the level: the seeds are its tail.
  fuzz::Bytes tail(4096, 0);
  const uint32_t used = 1;
  std::memcpy(tail.data() + 8, &used, 4);
  std::memcpy(tail.data() + 12, "bo", 3);
  return {tail, fuzz::Bytes(64, 0x7F)};
}

}  // namespace

PEXMORA_FUZZ_TARGET(bonus_level, Run, Seeds);
