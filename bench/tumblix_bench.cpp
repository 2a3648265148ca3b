// A shape's whole fall down the widest arena: one pixel at a time, with the
// trial move and grid test that play makes before every step.
#include <benchmark/benchmark.h>

#include <memory>

#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

std::unique_ptr<Arena> MakeArena() {
  auto arena = std::make_unique<Arena>();
  arena->rows = 48;
  arena->columns = 40;
  arena->settings->wrapAround = 1;
  arena->settings->realTimeMode = 1;
  // A ragged stack in the bottom rows, with the shape's landing column open.
  for (int r = 40; r < 48; ++r)
    for (int c = 0; c < 40; ++c)
      if ((r + c) % 3 != 0 && (c < 18 || c > 21)) arena->grid[r][c] = 1 + (r * 40 + c) % 112;
  return arena;
}

void BM_FullDropPixelSteps(benchmark::State& state) {
  auto arena = MakeArena();
  Player shape;
  shape.arena = arena.get();
  shape.MorphShape(static_cast<int>(state.range(0)));
  int64_t steps = 0;
  for (auto _ : state) {
    shape.SetShapeCell(-2, 18, 0, 0);
    shape.crossedRow = shape.crossedColumn = 0;
    shape.hasShape = 1;
    while (shape.CanMove(MoveDown, 1, 0) != kMoveBlocked) {
      shape.MoveShape(MoveDown, 1, 0);
      ++steps;
    }
    benchmark::DoNotOptimize(shape.row);
  }
  state.counters["pixel steps per drop"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_FullDropPixelSteps)->Arg(0)->Arg(4)->ArgName("kind");

// The same drop measured before each step with the free-distance search of
// the landing preview (a copy moved cell by cell), as the shape drawing asks.
void BM_FreeDistanceDown(benchmark::State& state) {
  auto arena = MakeArena();
  Player shape;
  shape.arena = arena.get();
  shape.MorphShape(4);
  shape.SetShapeCell(-2, 18, 0, 0);
  shape.hasShape = 1;
  for (auto _ : state) benchmark::DoNotOptimize(shape.MeasureFreeDistance(MoveDown));
}
BENCHMARK(BM_FreeDistanceDown);

}  // namespace

BENCHMARK_MAIN();
