// The ghost shapes' worst frame and the level-state snapshot, headless:
//
// - one Tumblix play frame of a 48 x 40 arena in which four computer shapes
//   each plan four Blitz ghosts of random kinds (the ratings, the choice of
//   free columns, the turns), fall, settle and are drawn with the whole grid
//   (target: under 4 ms);
// - a save of the play state followed by its restore on a full 48 x 40 grid
//   (target: under 0.5 ms), beside a plain copy of the same grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

namespace {

// A ragged stack in the rows in view below row 30; `full` fills every cell.
void Stack(Arena& a, bool full) { bench::StackArena(a, full ? 0 : 30, !full); }

// A 48 x 40 arena of four computer seats on the real block graphics.
struct Table {
  std::unique_ptr<Arena> arena = std::make_unique<Arena>();
  std::unique_ptr<GameWorld> world = std::make_unique<GameWorld>();

  Table() {
    bench::SetUpHeadless(7);
    bench::LoadArena(*world, *arena);
    bench::SeatFourComputers(*world, *arena);
  }
  ~Table() { bench::FreeArena(*world, *arena); }
};

void BM_WorstGhostFrameFourShapesFourGhostsEach(benchmark::State& state) {
  Table t;
  Arena& arena = *t.arena;
  GameWorld& world = *t.world;
  Stack(arena, false);
  std::fill(std::begin(arena.ghostMode), std::end(arena.ghostMode), 1);  // Blitz
  arena.ghostModesChanged = 1;
  int frame = 0, planning = 0, ghosts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 100 == 0) {
      Stack(arena, false);
      gGameOverPending = 0;
      arena.screenState = 1;
    }
    // Every shape plans its ghosts anew in this frame.
    int live = 0;
    for (Player* p : world.players) {
      p->ghostState = 0;
      live += p->hasShape ? 1 : 0;
    }
    gBackBuffer->Fill(0x0841, nullptr);
    state.ResumeTiming();
    world.StepTumblix();
    state.PauseTiming();
    if (live == 4) ++planning;
    for (const Player* p : world.players) ghosts += p->ghostCount;
    state.ResumeTiming();
  }
  state.counters["four_planning"] = frame > 0 ? static_cast<double>(planning) / frame : 0.0;
  state.counters["ghosts_per_frame"] = frame > 0 ? static_cast<double>(ghosts) / frame : 0.0;
}
BENCHMARK(BM_WorstGhostFrameFourShapesFourGhostsEach)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_SnapshotSaveAndRestore48x40(benchmark::State& state) {
  Table t;
  Stack(*t.arena, true);
  for (auto _ : state) {
    t.world->SaveOrLoadLevelState(2, 0);
    t.world->SaveOrLoadLevelState(1, 0);
    benchmark::DoNotOptimize(t.arena->grid[47][39]);
  }
}
BENCHMARK(BM_SnapshotSaveAndRestore48x40)->Unit(benchmark::kMillisecond);

// The reference: the 48 x 40 cells copied out and back with memcpy.
void BM_GridCopyOutAndBack48x40(benchmark::State& state) {
  Table t;
  Stack(*t.arena, true);
  std::vector<int32_t> saved(48 * 40);
  for (auto _ : state) {
    for (int r = 0; r < 48; ++r) std::memcpy(&saved[r * 40], t.arena->grid[r], 40 * sizeof(int32_t));
    for (int r = 0; r < 48; ++r) std::memcpy(t.arena->grid[r], &saved[r * 40], 40 * sizeof(int32_t));
    benchmark::DoNotOptimize(t.arena->grid[47][39]);
  }
}
BENCHMARK(BM_GridCopyOutAndBack48x40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_SnapshotSaveAndRestore48x40", "BM_GridCopyOutAndBack48x40"}},
                              [](const bench::Times& times) {
                                const struct {
                                  const char* name;
                                  double target;
                                } targets[] = {{"BM_WorstGhostFrameFourShapesFourGhostsEach/iterations:500", 4.0},
                                               {"BM_SnapshotSaveAndRestore48x40", 0.5}};
                                for (const auto& t : targets) {
                                  const auto it = times.find(t.name);
                                  if (it == times.end()) continue;
                                  std::printf("%-58s %.4f ms (target %.1f ms) %s\n", t.name, it->second, t.target,
                                              it->second <= t.target ? "met" : "MISSED");
                                }
                              });
}
