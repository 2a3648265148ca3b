// Spindrel, headless: a frame of the start screen with its preview (the
// scenery, one Spindrel frame played into the 800 x 600 work sprite and its
// copy scaled to 400 x 300), against its 4 ms target; and the erasing sweep
// on a full board whose chains reach every cradle, against its 0.1 ms target.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/Shell.h"
#include "app/SideGameScreens.h"
#include "app/Statics.h"
#include "arcade/spindrel/SpindrelBoard.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// The game on the Spindrel start screen.
bool StartSpindrel() {
  if (InitGame(0) != 1) return false;
  plat::SeedRandom(7);
  gSpeedFactor = 1.0f;
  gArena.screenState = ScreenSpindrel;
  gGameWorld.SelectGameType(65, 0);
  RunSpindrelBlock();
  return true;
}

bool GameReady() { return bench::GameReady({.setUp = StartSpindrel}); }

void BM_StartScreenFrameWithPreview(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    FillSurface(gBackBuffer, 0, nullptr);
    RunSpindrelBlock();
    // A preview game that ends starts again, so every frame plays.
    if (gGameWorld.spindrelState != 0) {
      gGameWorld.spindrelState = 0;
      gGameWorld.NewSpindrelGame(1, 0);
    }
  }
}
BENCHMARK(BM_StartScreenFrameWithPreview)->Iterations(1000)->Unit(benchmark::kMillisecond);

// A full board of chain cradles in bands of equal colours: the first sweep
// matches, and the chain spreads to every cradle.
void FillChainBoard() {
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 7; ++c) {
      Cradle cradle;
      for (int32_t& side : cradle.sides) side = 4;
      cradle.kind = (r + c) % 3 == 0 ? kCradleChain : kCradlePlain;
      gArena.grid[r][c] = 1;
      WriteCellCradle(r, c, cradle);
      gArena.cellFallOffsets[r][c] = 0;
    }
}

void BM_ClearMatchedCradlesFullBoard(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  int removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillChainBoard();
    state.ResumeTiming();
    removed = gGameWorld.ClearMatchedCradles();
  }
  state.counters["removed"] = removed;
}
BENCHMARK(BM_ClearMatchedCradlesFullBoard)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGameBenchmarks(argc, argv, nullptr,
                                  "targets: start-screen frame with preview under 4 ms;"
                                  " full-board erasing under 0.1 ms");
}
