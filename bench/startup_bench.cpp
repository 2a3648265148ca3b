// Start-up to the first frame of the main menu on a first run without any
// data files (only the generated assets beside the program), against the
// budget of two seconds: the ratio printed is the share of the budget used;
// the worst of the five starts is printed beside its target of 300 ms, and
// each start with the page faults it took (the first start of a process
// touches every page for the first time: on some virtual machines each fault
// costs tens of microseconds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"

namespace {

namespace fs = std::filesystem;

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  const fs::path old = fs::current_path();
  double worst = 0.0;
  int starts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = bench::FreshRunFolder();
    fs::current_path(folder);
    state.ResumeTiming();

    const long faults = PageFaults();
    const auto start = std::chrono::steady_clock::now();
    InitGame(0);
    RunFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    std::printf("start %d: %.0f ms, %ld page faults\n", ++starts, seconds * 1e3, PageFaults() - faults);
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
