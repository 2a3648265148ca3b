// Two option screens, headless, in a fresh run folder with the generated
// art: one step of the music and display screen (its four stretched
// backdrop quarters, the title bar, five switch panels and seven tiled
// block-style samples), and one frame of the arena-and-camera overlay in
// its texture view (sampling sliders, sampled area, the 112-colour palette
// and the filter box) over the main menu. Prints each median beside its
// target: 3 ms for the music and display screen, 1 ms for the overlay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "options/ArenaCameraOptions.h"
#include "options/MenuScreens.h"

namespace {

using bench::At;

bool GameReady() { return bench::GameReady({.setUp = bench::StartAtMainMenu}); }

template <typename Step>
void Measure(benchmark::State& state, const char* what, double target, Step step) {
  std::vector<double> ms;
  int warm = 10;
  for (auto _ : state) {
    bench::AddAfterWarmUp(ms, bench::TimeMs(step), warm);
  }
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("%s: %.3f ms median, %.3f ms at the 99th percentile over %zu frames (target %.0f ms median)\n", what,
              At(ms, 0.5), At(ms, 0.99), ms.size(), target);
}

void BM_MusicAndDisplayScreen(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  gArena.screenState = ScreenMusicOptions;
  Measure(state, "Music and display screen step", 3.0, [] {
    gArena.screenState = ScreenMusicOptions;
    gMenuScreens.RunMusicOptions();
  });
  gArena.screenState = ScreenMainMenu;
}

void BM_ArenaOverlayTextureView(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  gTextureView = 1;
  for (int i = 0; i < 112; ++i) gEnabledBlockColors[i] = i % 3 ? 1u : 0u;
  Measure(state, "Arena-and-camera overlay, texture view", 1.0, [] {
    gFrontEnd.arenaDetailOpen = 1;
    gFrontEnd.RunArenaCameraOptions();
  });
  gFrontEnd.arenaDetailOpen = 0;
  gTextureView = 0;
}

BENCHMARK(BM_MusicAndDisplayScreen)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaOverlayTextureView)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::ForceHeadless();
  return bench::RunGameBenchmarks(argc, argv);
}
