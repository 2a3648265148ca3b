// One Tumblix play frame, headless: the frame's input, falls and settling,
// the camera, the arena's back frame, four shapes and the full 40 x 48 grid
// with its blend layers. Prints the median and 99th-percentile frame time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/AssetScans.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

namespace {

// The run folder beside the benchmark's own folder holds the skins.
void EnterRunFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const auto run = exe.parent_path().parent_path() / "run";
  if (std::filesystem::exists(run, ec)) std::filesystem::current_path(run, ec);
}

void Stack(Arena& a) {
  for (auto& row : a.grid) std::fill(std::begin(row), std::end(row), 0);
  for (int r = 8; r < 48; ++r)
    for (int c = 0; c < 40; ++c)
      if ((r * 7 + c * 3) % 11 != 0) a.grid[r][c] = 1 + (r * 40 + c) % 112;
}

void BM_TumblixPlayFrame(benchmark::State& state) {
  EnterRunFolder();
  if (!gBackBuffer) gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  plat::SeedRandom(99);
  gSpeedFactor = 1.0f;
  ScanShapeSets();
  auto arena = std::make_unique<Arena>();
  GameWorld world;
  world.arena = arena.get();
  world.LoadAssets();
  arena->blockStyle = 0;
  arena->LoadBlockGraphics(0);
  GameTypeSettings& s = *arena->settings;
  s.SetStartupValues();
  s.shapeCount = 4;
  arena->rows = 48;
  arena->columns = 40;
  arena->originX = 0;
  arena->SetView(20, 0, 0, 0);
  world.scrollState = 1;
  for (int i = 0; i < 4; ++i) world.seats[i]->active = 1;
  arena->RefillLineup(1);
  arena->NextShape();
  Stack(*arena);

  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 200 == 0) {
      state.PauseTiming();
      Stack(*arena);  // the stack stays full: every frame draws the whole grid
      gGameOverPending = 0;
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    gBackBuffer->Fill(0x0841, nullptr);
    world.StepTumblix();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("Tumblix play frame: median %.3f ms, 99th percentile %.3f ms over %zu frames\n",
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.size());
  }
  arena->FreeBlockGraphics();
  world.FreePlayers();
}
BENCHMARK(BM_TumblixPlayFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
