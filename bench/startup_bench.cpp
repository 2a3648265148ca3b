// Start-up to the first frame of the main menu on a first run without any
// data files (only the generated assets beside the program), against the
// budget of two seconds: the ratio printed is the share of the budget used;
// the worst of the five starts is printed beside its target of 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"

namespace {

namespace fs = std::filesystem;

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  const fs::path old = fs::current_path();
  double worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = bench::FreshRunFolder();
    fs::current_path(folder);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    InitGame(0);
    RunFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    if (gArena.screenState != ScreenMainMenu) state.SkipWithError("not on the main menu");

    state.PauseTiming();
    ShutdownGame();
    fs::current_path(old);
    bench::RemoveRunFolder(folder);
    state.ResumeTiming();
  }
  state.counters["worst_s"] = worst;
  state.counters["share_of_2s_budget"] = worst / 2.0;
  std::printf("start-up to the first menu frame: worst of %lld starts %.0f ms (target at most 300 ms; %.2f of it)\n",
              static_cast<long long>(state.iterations()), worst * 1e3, worst * 1e3 / 300.0);
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
