// One Tumblix play frame, headless, with four computer seats re-planning at
// "AI Decision Rate" 0 (every frame): the frame's input, the computer's
// steering and rating of every placement, falls and settling, the camera,
// the arena's back frame, four shapes and the full 40 x 48 grid with its
// blend layers. Prints the median and 99th-percentile frame time beside the
// 2 ms target.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

namespace {

// A ragged stack filling the 28 rows in view (rows 20 to 47): the rows above
// stay free, so the shapes spawn, fall, plan and land.
// The thread's own processor time in milliseconds: on a busy machine the
// wall time of a frame also counts the time the thread waited for a core.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Stack(Arena& a) { bench::StackArena(a, 20); }

void BM_TumblixPlayFrame(benchmark::State& state) {
  bench::SetUpHeadless(99);
  auto arena = std::make_unique<Arena>();
  GameWorld world;
  bench::LoadArena(world, *arena);
  bench::SeatFourComputers(world, *arena);
  Stack(*arena);

  std::vector<double> ms, cpu;
  int frame = 0, planned = 0;
  for (auto _ : state) {
    if (++frame % 200 == 0) {
      state.PauseTiming();
      Stack(*arena);  // the stack stays full: every frame draws the whole grid
      gGameOverPending = 0;
      arena->screenState = 1;
      state.ResumeTiming();
    }
    const double c0 = ThreadMs();
    const auto t0 = std::chrono::steady_clock::now();
    gBackBuffer->Fill(0x0841, nullptr);
    world.StepTumblix();
    const auto t1 = std::chrono::steady_clock::now();
    cpu.push_back(ThreadMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    int live = 0;
    for (const Player* p : world.players) live += p->hasShape ? 1 : 0;
    if (live == 4) ++planned;
  }
  state.counters["four_planning"] = frame > 0 ? static_cast<double>(planned) / frame : 0.0;
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("Tumblix play frame, four computer seats at rate 0: median %.3f ms (target under 2 ms), "
                "99th percentile %.3f ms over %zu frames (four shapes planning in %d of them); "
                "median thread time %.3f ms\n",
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.size(), planned,
                cpu[cpu.size() / 2]);
  }
  bench::FreeArena(world, *arena);
}
BENCHMARK(BM_TumblixPlayFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
