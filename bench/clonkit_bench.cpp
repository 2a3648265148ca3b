// Clonkit: loading a brick level (the 1,006,508-byte read and ten stamps,
// target under 20 ms), one play frame on a full level with 50 live bursts
// (median target under 2 ms), a level-select page turn (three levels
// loaded, nine preview frames drawn, under 60 ms) and one step of the split
// picture's shrink into the menu (under 8 ms), headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "bench/support/BenchSupport.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"
#include "tests/ScratchFolder.h"

namespace {

// A level of ten 10 x 38 objects over the whole field, written once into a
// scratch folder of its own (removed at exit).
const char* TenObjectLevel() {
  static const std::string folder = [] {
    std::string made = scratch::MakeFolder("pexmora-bench-ten-objects");
    if (!made.empty()) {
      static std::string removed;
      removed = made;
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removed, ec);
      });
    }
    return made.empty() ? scratch::TemporaryFolder().string() : made;
  }();
  static const std::string file = folder + "/ten-objects.bol";
  const char* path = file.c_str();
  static bool made = false;
  if (!made) {
    auto l = std::make_unique<BrickLevel>();
    std::memset(l.get(), 0, sizeof *l);
    l->objectCount = 10;
    for (int i = 0; i < 10; ++i) {
      ObjectBoard& b = l->objects[i];
      b.rows = 10;
      b.columns = 38;
      b.textureAttribute = i % 3;
      for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 38; ++c) b.cells[r][c] = 1 + (r + c) % 110;
      l->placements[i].row = 1 + 2 * i;
      l->placements[i].column = 1;
      l->objectPower[i] = 20;
    }
    gArena.SaveBrickLevel(*l, path);
    made = true;
  }
  return path;
}

void BM_LoadBrickLevel(benchmark::State& state) {
  const char* path = TenObjectLevel();
  gArena.rows = 30;
  gArena.columns = 40;
  std::vector<double> ms;
  for (auto _ : state) {
    ClearArenaGrid();
    ms.push_back(bench::TimeMs([path] { benchmark::DoNotOptimize(gArena.LoadBrickLevel(path, 0)); }));
  }
  if (!ms.empty())
    std::printf("LoadBrickLevel, read and ten stamps: median %.3f ms (target under 20 ms)\n", bench::Median(ms));
}
BENCHMARK(BM_LoadBrickLevel)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_PlayClonkitFrame(benchmark::State& state) {
  bench::SetUpHeadless(7);
  GameWorld world;
  bench::LoadArena(world, gArena);
  gArena.settings->shapeCount = 1;
  world.LoadClonkitLevel(0);
  auto fill = [] {
    for (int r = 1; r < 21; ++r)
      for (int c = 1; c < 39; ++c)
        if (gArena.grid[r][c] == 0) gArena.grid[r][c] = 1 + (r * 3 + c) % 110;
    int live = 0;
    for (auto& row : gClonkit.cellBursts)
      for (PixelBurst& b : row) live += b.active;
    for (int k = 0; live < 50 && k < 2500; ++k) {
      PixelBurst& b = gClonkit.cellBursts[k / 50][k % 50];
      if (!b.active) {
        b.Start(nullptr, 1, 0, 20, 0, 0, 1, 1);
        ++live;
      }
    }
  };
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    fill();
    state.ResumeTiming();
    ms.push_back(bench::TimeMs([&world] { world.PlayClonkit(); }));
  }
  if (!ms.empty())
    std::printf("PlayClonkit frame, full level and 50 live bursts: median %.3f ms (target under 2 ms)\n",
                bench::Median(ms));
  bench::FreeArena(world, gArena);
}
BENCHMARK(BM_PlayClonkitFrame)->Iterations(1000)->Unit(benchmark::kMillisecond);

// A started Clonkit game on the run folder's levels, for the screens.
GameWorld& StartedWorld() {
  static GameWorld* world = nullptr;
  if (world) return *world;
  bench::SetUpHeadless(9);
  world = new GameWorld();
  bench::LoadArena(*world, gArena);
  gArena.settings->shapeCount = 1;
  world->LoadClonkitLevel(0);
  return *world;
}

void BM_LevelSelectPageTurn(benchmark::State& state) {
  StartedWorld();
  BOB previews[3];
  for (BOB& b : previews) CreateBob(&b, 0, 0, 200, 150, 3, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0xF81F, 16);
  gArena.cellSize = 5;
  int first = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(bench::TimeMs([&] { first = gArena.RenderLevelPreviews(previews, 4, first); }));
    if (first >= gBuiltinClonkitLevels - 3) first = 0;
  }
  gArena.cellSize = 20;
  for (BOB& b : previews) DestroyBob(&b);
  if (!ms.empty())
    std::printf("level-select page turn, three levels and nine frames: median %.3f ms (target under 60 ms)\n",
                bench::Median(ms));
}
BENCHMARK(BM_LevelSelectPageTurn)->Iterations(30)->Unit(benchmark::kMillisecond);

// Each step of the transition waits for its frame: here the wait moves a
// counter of our own by one 30th of a second, so the steps are those of
// speed factor 1 and only their work is timed.
int64_t gBenchNow = 1'000'000'000;
int64_t BenchCounter() { return gBenchNow; }
uint32_t BenchWait(uint32_t, uint32_t) {
  gBenchNow += 10'000'000 / 30;
  return 0;
}

void BM_ShrinkStep(benchmark::State& state) {
  GameWorld& world = StartedWorld();
  const auto savedCounter = gCounterSource;
  const auto savedWait = gWaitSource;
  gCounterSource = &BenchCounter;
  gWaitSource = &BenchWait;
  std::vector<double> ms;
  for (auto _ : state) {
    const double total = bench::TimeMs([&world] { ShowClonkitSplits(world, 2, 0); });
    if (gClonkitSplitSteps > 0) ms.push_back(total / gClonkitSplitSteps);
    state.PauseTiming();
    ShowClonkitSplits(world, 1, 1);
    state.ResumeTiming();
  }
  gCounterSource = savedCounter;
  gWaitSource = savedWait;
  if (!ms.empty())
    std::printf("split shrink, one step (menu frame, two scaled blits, present): median %.3f ms (target under 8 ms)\n",
                bench::Median(ms));
}
BENCHMARK(BM_ShrinkStep)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
