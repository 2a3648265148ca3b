// The built-in levels' costs, on the generated art of the run folder: one
// frame of the sky level with its softened overlay (budget 2 ms), the
// softening of the whole 800 x 582 overlay done afresh (what the overlay
// would cost each frame without its kept result), and one frame of the star
// level moving and drawing its eight star grids (budget 2 ms). Each prints
// its median and its share of the budget.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

namespace {

namespace fs = std::filesystem;

class Scene {
 public:
  explicit Scene(uint32_t kind) {
    old_ = fs::current_path();
    fs::current_path(PEXMORA_RUN_DIR);
    gSpeedFactor = 1.0f;
    gUiScale = 1.0f;
    gSmallMode = 0;
    gScreenRect = Rect{0, 0, 800, 600};
    arena_ = std::make_unique<Arena>();
    arena_->settings->SetStartupValues();
    arena_->settings->arenaLayout = 1;
    arena_->settings->scrollingMode = 0;
    arena_->rows = 28;
    arena_->columns = 14;
    arena_->cellSize = 20;
    arena_->originX = 260;
    arena_->originY = 20;
    screen = std::make_unique<Surface>(800, 600);
    scenery = std::make_unique<LevelScenery>();
    scenery->arena = arena_.get();
    scenery->levelKind = kind;
    scenery->LoadLevel(-1, 0, -1, nullptr);
  }
  ~Scene() {
    scenery->FreeLevel(0, -1);
    scenery.reset();
    delete arena_->settings;
    arena_.reset();
    fs::current_path(old_);
  }
  std::unique_ptr<Surface> screen;
  std::unique_ptr<LevelScenery> scenery;

 private:
  fs::path old_;
  std::unique_ptr<Arena> arena_;
};

using bench::Median;
using bench::TimeMs;

void Report(benchmark::State& state, const std::vector<double>& times, double budget) {
  const double median = Median(times);
  state.counters["median_ms"] = median;
  state.counters["share_of_budget"] = median / budget;
}

void BM_SkyLevelFrame(benchmark::State& state) {
  Scene scene(0);
  if (!scene.scenery->pictureBobs[8].frames[0]) state.SkipWithError("no overlay: the art is missing");
  std::vector<double> times;
  for (auto _ : state) times.push_back(TimeMs([&] { scene.scenery->Render(1, scene.screen.get()); }));
  Report(state, times, 2.0);
}
BENCHMARK(BM_SkyLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_SmoothWholeOverlay(benchmark::State& state) {
  Scene scene(0);
  BOB& overlay = scene.scenery->pictureBobs[8];
  if (!overlay.frames[0]) state.SkipWithError("no overlay: the art is missing");
  std::vector<double> times;
  for (auto _ : state) times.push_back(TimeMs([&] { SmoothBobEdges(&overlay, scene.screen.get()); }));
  Report(state, times, 2.0);
}
BENCHMARK(BM_SmoothWholeOverlay)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_StarLevelFrame(benchmark::State& state) {
  Scene scene(2);
  scene.scenery->starSpeed = 2;
  std::vector<double> times;
  for (auto _ : state) times.push_back(TimeMs([&] { scene.scenery->Render(1, scene.screen.get()); }));
  Report(state, times, 2.0);
}
BENCHMARK(BM_StarLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
