// The computer player's cost: one placement search (rating every column and
// rotation, then choosing the plan) on a 40-column arena, and the worst
// frame, in which four shapes and sixteen ghost trial shapes all plan again.
// Each is printed beside its target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/support/BenchSupport.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

struct Table {
  std::unique_ptr<Arena> arena = std::make_unique<Arena>();
  Player shapes[4];
  PlayerSeat seats[4];
  Player ghosts[16];

  Table() {
    arena->rows = 48;
    arena->columns = 40;
    arena->settings->wrapAround = 1;
    arena->settings->realTimeMode = 1;
    arena->settings->shapeCount = 4;
    arena->settings->aiDecisionRate = 0;
    // A ragged stack in the bottom rows.
    for (int r = 36; r < 48; ++r)
      for (int c = 0; c < 40; ++c)
        if ((r * 7 + c * 3) % 5 != 0) arena->grid[r][c] = 1 + (r * 40 + c) % 112;
    for (int i = 0; i < 4; ++i) {
      Player& p = shapes[i];
      p.arena = arena.get();
      p.shapeIndex = i;
      p.seat = &seats[i];
      seats[i].index = static_cast<uint32_t>(i);
      seats[i].active = 1;
      seats[i].computer = 1;
      for (int j = 0; j < 4; ++j) p.partners[j] = &shapes[j];
      p.MorphShape(2 + i);
      p.SetShapeCell(2 + 4 * i, 2 + 10 * i, 0, 0);
      p.hasShape = 1;
    }
    for (int g = 0; g < 16; ++g) {
      ghosts[g] = shapes[g / 4];
      ghosts[g].freeMove = 1;
      ghosts[g].seat = nullptr;  // a ghost is planned without steering a seat
    }
  }
};

void BM_PlacementSearch40Columns(benchmark::State& state) {
  Table t;
  Player& p = t.shapes[0];
  for (auto _ : state) {
    p.lastPlanRow = -100;
    p.RunComputerPlayer(0, -1);
    benchmark::DoNotOptimize(p.planColumn);
  }
}
BENCHMARK(BM_PlacementSearch40Columns)->Unit(benchmark::kMillisecond);

void BM_WorstFrameFourShapesSixteenGhosts(benchmark::State& state) {
  Table t;
  for (auto _ : state) {
    for (Player& p : t.shapes) {
      p.lastPlanRow = -100;
      p.planReady = 0;
      p.RunComputerPlayer(0, -1);
      p.CancelConflictingPlans();
      p.DriveComputerSeat(0);
    }
    for (Player& g : t.ghosts) {
      g.lastPlanRow = -100;
      g.RunComputerPlayer(0, -1);
      g.SearchPlacements(-1, -1);
      g.DriveComputerSeat(1);
    }
    benchmark::DoNotOptimize(t.shapes[3].planColumn);
  }
}
BENCHMARK(BM_WorstFrameFourShapesSixteenGhosts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {}, [](const bench::Times& times) {
    const struct {
      const char* name;
      double target;
    } targets[] = {{"BM_PlacementSearch40Columns", 0.1}, {"BM_WorstFrameFourShapesSixteenGhosts", 4.0}};
    for (const auto& t : targets) {
      const auto it = times.find(t.name);
      if (it == times.end()) continue;
      std::printf("%-40s %.4f ms (target %.1f ms) %s\n", t.name, it->second, t.target,
                  it->second <= t.target ? "met" : "MISSED");
    }
  });
}
