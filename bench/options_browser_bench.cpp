// The options browser, headless, in a fresh run folder with the generated
// art: one browser frame with all 169 options listed, sorting and sliders on.
// "Logic" is what the frame does besides drawing: the name sort of a sorted
// table and the two filter passes over it; "frame" is the whole screen
// function with its panels, texts and 38 sliders. Prints both medians beside
// their targets (0.5 ms and 2 ms) and whether a frame moved any record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "options/MenuScreens.h"
#include "options/OptionTable.h"
#include "options/OptionsBrowser.h"
#include "options/browser/OptionList.h"

namespace {

using bench::At;

bool BrowserReady() {
  if (!bench::GameReady({.setUp = bench::StartAtMainMenu})) return false;
  gArena.screenState = ScreenOptionsBrowser;
  gFrontEnd.optionFilter = -1;
  gOptionsSortByName = 1;
  gOptionsSlidersOn = 1;
  gSearchText[0] = gOptionDescSearchText[0] = 0;
  gMenuScreens.RunOptionsBrowser();  // reads the groups file, sorts
  return gFrontEnd.optionCount == 169;
}

void BM_BrowserLogic(benchmark::State& state) {
  if (!BrowserReady()) {
    state.SkipWithError("the browser could not be opened");
    return;
  }
  OptionListFilter filter;
  filter.selectedGroups = gMenuScreens.gOptionGroupSelected;
  std::vector<double> ms;
  int listed = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SortOptionTableByName(static_cast<int32_t>(gFrontEnd.optionCount));
    listed = CountListedOptions(static_cast<int32_t>(gFrontEnd.optionCount), filter);
    int second = 0;
    for (uint32_t i = 0; i < gFrontEnd.optionCount; ++i) second += OptionListed(gOptionTable[i], filter) ? 1 : 0;
    benchmark::DoNotOptimize(second);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Options browser logic (sort, both filter passes, %d listed): %.4f ms median (target 0.5 ms)\n", listed,
              At(ms, 0.5));
}
BENCHMARK(BM_BrowserLogic)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_BrowserFrame(benchmark::State& state) {
  if (!BrowserReady()) {
    state.SkipWithError("the browser could not be opened");
    return;
  }
  static OptionRecord before[kOptionSlots];
  std::memcpy(before, gOptionTable, sizeof before);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(bench::TimeMs([] { gMenuScreens.RunOptionsBrowser(); }));
  }
  const bool unmoved = std::memcmp(before, gOptionTable, sizeof before) == 0;
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Options browser frame (169 listed, sorting and sliders on): %.3f ms median, %.3f ms at the 99th "
              "percentile (target 2 ms); the sorted table %s\n",
              At(ms, 0.5), At(ms, 0.99), unmoved ? "was left as it was" : "MOVED");
}
BENCHMARK(BM_BrowserFrame)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::ForceHeadless();
  return bench::RunGameBenchmarks(argc, argv);
}
