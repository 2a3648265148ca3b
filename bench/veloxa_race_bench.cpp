// Veloxa, headless: one race frame with two views, the computer's survey and
// 8 pools of 40 pieces (target: median under 4 ms), and the race logic of a
// frame without drawing (pools, both racers and the computer; under 1 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/Shell.h"
#include "arcade/veloxa/Veloxa.h"
#include "bench/support/BenchSupport.h"
#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// Track 0 from a fixed seed, both views, every pool full.
void NewRace() {
  gRaceFreshTrack = 0;
  gVeloxa.seed = 2026;
  gVeloxaFixedClock = 7;
  gGameWorld.BuildVeloxaTrack();
  gVeloxa.showP2 = 1;
  for (int p = 0; p < kRacePools; ++p) gVeloxa.pieceCount[p] = gVeloxa.pieceFloor[p] = kRacePoolSize;
}

bool StartRace() {
  if (InitGame(0) != 1) return false;
  gSpeedFactor = 1.0f;
  gGameWorld.SelectGameType(66, 0);
  gFrontEnd.raceCategory = 0;
  NewRace();
  return true;
}

bool GameReady() { return bench::GameReady({.setUp = StartRace}); }

void BM_RaceFrameTwoViews(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    if (gVeloxa.winner != 0) NewRace();
    benchmark::DoNotOptimize(gGameWorld.PlayVeloxa());
  }
  state.SetLabel("target: median under 4 ms");
}
BENCHMARK(BM_RaceFrameTwoViews)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_RaceLogicWithoutDrawing(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  RacerSurvey survey;
  RacerControls gas;
  gas.special = true;
  for (auto _ : state) {
    if (gVeloxa.winner != 0) NewRace();
    gVeloxa.clockSeconds += 1.0 / 60.0;
    for (int p = 0; p < kRacePools; ++p) Veloxa_MovePieces(gVeloxa.pieces[p], kRacePoolSize, 1);
    Veloxa_RacerStep(0, gas);
    const RacerControls computer = Veloxa_ComputerRacer(&survey);
    Veloxa_RacerStep(1, computer);
    benchmark::DoNotOptimize(gVeloxa.racers[1].column);
  }
  state.SetLabel("target: under 1 ms");
}
BENCHMARK(BM_RaceLogicWithoutDrawing)->Iterations(5000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGameBenchmarks(argc, argv, nullptr,
                                  "targets: a race frame with two views under 4 ms (median);"
                                  " the race logic under 1 ms");
}
