// The whole frame through the real frame function, after a real start-up in
// a fresh run folder. Headless (PEXMORA_HEADLESS=1) the present goes
// nowhere; otherwise the window opens on SDL's offscreen video driver, so
// that the present converts every frame into a window surface in memory:
//  - a quick Tumblix game with four computer seats, and the idle main menu:
//    the frame's work and its present, the wait left out (the wait goes to
//    this benchmark, and the frame clock reads a counter that moves 10 ms a
//    frame, so that the game runs at its real pace); median and 99th
//    percentile, and the heap allocations a frame makes;
//  - the idle main menu with the real wait: the frame period and the
//    processor time of the whole process per frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "platform/Window.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

// Heap allocations made on the benchmark's own thread while counting is on.
namespace {
thread_local bool tCounting = false;
std::atomic<int64_t> gAllocations{0};

void* Allocate(std::size_t n) {
  if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using bench::At;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game, started once as the program starts it: the window (off screen),
// the start-up, and the first frame of the main menu; shut down in order by
// bench::CloseGame before the program's static objects go.
bool GameReady() { return bench::GameReady({.setUp = bench::StartAtMainMenu, .window = true}); }

// Runs `frames` frames without the wait, restarting the four-seat game
// whenever it ends when `play` is set; reports the figures under `name`.
void MeasureFrames(benchmark::State& state, bool play, const char* name) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  bench::UseBenchClock();
  if (play) bench::StartFourComputerSeats();
  std::vector<double> ms;
  int64_t allocations = 0;
  int warm = 50, fourFalling = 0;
  for (auto _ : state) {
    if (play && (gArena.screenState != ScreenTumblixPlay || gGameOverPending)) {
      state.PauseTiming();
      gGameOverPending = 0;
      bench::StartFourComputerSeats();
      state.ResumeTiming();
    }
    bench::NextFrameTime();
    const int64_t a0 = gAllocations.load();
    tCounting = true;
    const auto t0 = std::chrono::steady_clock::now();
    RunFrame();
    const auto t1 = std::chrono::steady_clock::now();
    tCounting = false;
    if (warm > 0) {
      --warm;  // the first frames load and lay out what the screen needs
      continue;
    }
    allocations += gAllocations.load() - a0;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    int falling = 0;
    for (const Player* p : gGameWorld.players) falling += p && p->hasShape ? 1 : 0;
    if (falling == 4) ++fourFalling;
  }
  bench::UseRealClock();
  gArena.screenState = ScreenMainMenu;
  const double perFrame = ms.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(ms.size());
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  state.counters["p99_us"] = At(ms, 0.99) * 1e3;
  state.counters["allocs_per_frame"] = perFrame;
  std::printf("%s, present to %s: frame %.0f us median, %.0f us at the 99th percentile over %zu frames",
              name, plat::PresentPathName(), At(ms, 0.5) * 1e3, At(ms, 0.99) * 1e3, ms.size());
  if (play) std::printf(" (four shapes falling in %d)", fourFalling);
  std::printf("; %.2f heap allocations a frame\n", perFrame);
  if (play) {
    std::printf("  beside the targets: median %.2f of 500 us, 99th percentile %.2f of 1000 us, %.2f of 0 allocations\n",
                At(ms, 0.5) * 1e3 / 500.0, At(ms, 0.99) * 1e3 / 1000.0, perFrame);
  }
}

void BM_FourSeatComputerFrame(benchmark::State& state) {
  MeasureFrames(state, true, "Four computer seats");
}
BENCHMARK(BM_FourSeatComputerFrame)->Iterations(2050)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) { MeasureFrames(state, false, "Idle main menu"); }
BENCHMARK(BM_MainMenuFrame)->Iterations(1050)->Unit(benchmark::kMillisecond);

// The idle main menu at its real pace: the time from one frame's start to
// the next, and the processor time of every thread of the process.
void BM_MainMenuFramePeriod(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  std::vector<double> period;
  auto last = std::chrono::steady_clock::now();
  double cpu0 = 0.0;
  int n = 0;
  for (auto _ : state) {
    RunFrame();
    const auto now = std::chrono::steady_clock::now();
    if (n == 10) cpu0 = ProcessCpuMs();
    if (n++ > 10) period.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double cpuPerFrame = period.empty() ? 0.0 : (ProcessCpuMs() - cpu0) / static_cast<double>(period.size());
  double sum = 0.0;
  for (double p : period) sum += p;
  const double share = sum > 0.0 ? 100.0 * cpuPerFrame * static_cast<double>(period.size()) / sum : 0.0;
  state.counters["period_median_ms"] = At(period, 0.5);
  state.counters["period_p99_ms"] = At(period, 0.99);
  state.counters["cpu_share_pct"] = share;
  std::printf("Idle main menu with its wait, present to %s: frame period %.2f ms median, %.2f ms at the 99th "
              "percentile over %zu frames; the process takes %.3f ms of processor time a frame (%.1f %% of a core)\n",
              plat::PresentPathName(), At(period, 0.5), At(period, 0.99), period.size(), cpuPerFrame, share);
}
BENCHMARK(BM_MainMenuFramePeriod)->Iterations(510)->Unit(benchmark::kMillisecond);

// The reference of the same run: one 800 x 600 frame of 16-bit pixels copied.
void BM_FrameMemcpy(benchmark::State& state) { bench::CopyFrames(state); }
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // With a window, it goes to SDL's off-screen video driver and the sound to
  // its dummy driver, whatever the environment asks.
  unsetenv("PEXMORA_WINDOWED");
  unsetenv("PEXMORA_QUICK_TUMBLIX");
  if (!plat::IsHeadless()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  bench::RatioReporter reporter({{"BM_FourSeatComputerFrame/iterations:2050", "BM_FrameMemcpy"},
                                 {"BM_MainMenuFrame/iterations:1050", "BM_FrameMemcpy"}},
                                {});
  return bench::RunGameBenchmarks(argc, argv, &reporter);
}
