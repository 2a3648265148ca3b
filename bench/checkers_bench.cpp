// The checkers computer player, headless: PlanMove on the opening of each
// variant for the side to move, and on a crowded middle game with kings on
// both sides, against its targets (typical under 1 ms, worst under 5 ms);
// the worst single plan of each run is reported beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

namespace {

bool StartCheckers() {
  if (InitGame(0) != 1) return false;
  plat::SeedRandom(7);
  CheckersGame& g = gCheckersGame;
  g.startMode = 0;
  g.StartGame(0);
  return true;
}

// The sprites and move lists the game made.
void FreeCheckers() {
  CheckersGame& g = gCheckersGame;
  for (BOB* sprite : {&g.blackPieceBob, &g.redPieceBob, &g.boardBob, &g.miniBoardBob, &g.highlightBob}) {
    DestroyBob(sprite);
  }
  for (CheckersMoveSet* sets : {g.topSets, g.replySets, g.counterSets}) {
    for (int i = 0; i < CheckersGame::kMoveSets; ++i) g.FreeMoveLists(&sets[i]);
  }
  g.FreeMoveList(&g.bestReply);
  g.FreeMoveList(&g.bestCounter);
}

bool GameReady() { return bench::GameReady({.setUp = StartCheckers, .beforeShutdown = FreeCheckers}); }

// Plans `side`'s move over and over on the position in the grid (which the
// search leaves as it found it), timing each plan.
void PlanOn(benchmark::State& state, int32_t side) {
  CheckersGame& g = gCheckersGame;
  double worst = 0;
  int planned = 0;
  for (auto _ : state) {
    g.sideToMove = side;
    const auto start = std::chrono::steady_clock::now();
    planned = g.PlanMove();
    const auto end = std::chrono::steady_clock::now();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(end - start).count());
  }
  state.counters["worst_ms"] = worst;
  state.counters["planned"] = planned;
}

void BM_PlanOpening(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  const int variant = static_cast<int>(state.range(0));
  CheckersGame& g = gCheckersGame;
  g.currentVariants[0] = CheckersGame::kQuickVariants[variant][0];
  g.currentVariants[1] = CheckersGame::kQuickVariants[variant][1];
  g.StartGame(1);
  PlanOn(state, static_cast<int32_t>(state.range(1)));
}
// Variants 0 kings, 1 checkers, 2 "2 on 2", 3 overload; sides 1 black, 2 red.
BENCHMARK(BM_PlanOpening)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Ten pieces a side, four kings each, in contact across the middle.
void BM_PlanCrowdedMiddleGame(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  CheckersGame& g = gCheckersGame;
  g.currentVariants[0] = 5;
  g.currentVariants[1] = 4;
  g.StartGame(1);
  static const char* const kBoard[8] = {
      ".r.R.r.R",  //
      "r.r...r.",  //
      ".R.r.b.r",  //
      "b.r.B.r.",  //
      ".b.R.b.b",  //
      "B.b...b.",  //
      ".B.b.B..",  //
      "..b.....",
  };
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const char ch = kBoard[r][c];
      gArena.grid[r][c] = ch == '.' ? 0 : (ch == 'r' || ch == 'R') ? 2 : 1;
      SpriteInstance& cell = gCellSprites[r * kCellSpriteSide + c].sprite;
      cell.bob = gArena.grid[r][c] == 2 ? &g.redPieceBob : &g.blackPieceBob;
      cell.workInts[0] = ch == 'R' || ch == 'B' ? 1 : 0;
      cell.workInts[1] = ch == 'r' ? 2 : ch == 'b' ? 1 : ch == 'R' ? 1 : 2;
    }
  }
  PlanOn(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_PlanCrowdedMiddleGame)->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGameBenchmarks(argc, argv, nullptr,
                                  "targets: PlanMove typical under 1 ms, worst under 5 ms");
}
