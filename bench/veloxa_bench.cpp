// Veloxa: building a track (tracks 0, 15, 23 and 28, target under 100 ms
// each, the pieces read from the run folder) and one frame of the race
// pieces' motion over 8 pools of 40 (target under 0.2 ms), headless.
#include <benchmark/benchmark.h>

#include "arcade/veloxa/Veloxa.h"
#include "bench/support/BenchSupport.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"

namespace {

void BM_BuildVeloxaTrack(benchmark::State& state) {
  bench::EnterBuiltRunFolder();
  gVeloxa.track = static_cast<int>(state.range(0));
  gVeloxa.fullHeight = gVeloxa.track >= 11 ? 1 : 0;
  gVeloxa.newSeed = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    gVeloxa.seed = seed++;
    benchmark::DoNotOptimize(BuildVeloxaTrackInArena());
  }
  state.SetLabel("target under 100 ms");
}
BENCHMARK(BM_BuildVeloxaTrack)->Arg(0)->Arg(15)->Arg(23)->Arg(28)->Unit(benchmark::kMillisecond);

void BM_MoveRacePieces(benchmark::State& state) {
  bench::EnterBuiltRunFolder();
  gVeloxa.track = 23;
  gVeloxa.fullHeight = 1;
  gVeloxa.newSeed = 0;
  gVeloxa.seed = 5;
  BuildVeloxaTrackInArena();
  gSpeedFactor = 1.0f;
  for (auto _ : state) {
    gVeloxa.clockSeconds += 1.0 / 60.0;
    for (int pool = 0; pool < kRacePools; ++pool)
      benchmark::DoNotOptimize(Veloxa_MovePieces(gVeloxa.pieces[pool], kRacePoolSize, 1));
  }
  state.SetLabel("8 pools of 40, target under 0.2 ms");
}
BENCHMARK(BM_MoveRacePieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
