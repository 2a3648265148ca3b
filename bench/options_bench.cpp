// The options screen, headless, in a fresh run folder with the generated
// art: FrontEnd::BuildOptionTiles (the 209 tiles re-bound and their sprites
// made again, as each time play opens the screen), and whole frames of the
// game options page (hub, page, tiles, the play step behind and the
// preview) over a running four-seat game. Prints the rebuild's median beside
// its 30 ms target, whether fifty rebuilds kept the shared sprites and one
// knob and caption per tile, and the frame's median beside its 4 ms target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Slider.h"
#include "options/MenuScreens.h"
#include "options/OptionTiles.h"
#include "tumblix/GameWorld.h"

namespace {

using bench::At;

bool GameReady() { return bench::GameReady({.setUp = bench::StartAtMainMenu}); }

int LiveTileSprites() {
  int n = 0;
  for (const OptionTile& t : gOptionTiles) n += (t.knob.state ? 1 : 0) + (t.labelBob.state ? 1 : 0);
  return n;
}

void BM_BuildOptionTiles(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  gFrontEnd.BuildOptionTiles();
  const OptionTileArt art = SharedTileArt();
  Surface* shared = art.track->frames[0];
  const int live = LiveTileSprites();
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(bench::TimeMs([] { gFrontEnd.BuildOptionTiles(); }));
  const bool kept = LiveTileSprites() == live && art.track->frames[0] == shared && gOptionTilesSkipped == 0;
  state.counters["median_ms"] = At(ms, 0.5);
  std::printf("BuildOptionTiles: %.2f ms median over %zu rebuilds (target 30 ms); %d tile sprites and the shared "
              "sprites %s\n",
              At(ms, 0.5), ms.size(), live, kept ? "unchanged" : "CHANGED");
}
BENCHMARK(BM_BuildOptionTiles)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_GameOptionsFrame(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  bench::UseBenchClock();
  bench::StartFourComputerSeats();
  for (int i = 0; i < 20; ++i) {
    bench::NextFrameTime();
    RunFrame();
  }
  gFrontEnd.BuildOptionTiles();
  gMenuScreens.optionsReturnScreen = ScreenTumblixPlay;
  gArena.settings->WriteWord(80, 1);  // the level's preview under the tabs
  gArena.screenState = ScreenGameOptions;
  std::vector<double> ms;
  int warm = 20;
  for (auto _ : state) {
    if (gArena.screenState != ScreenGameOptions || gGameOverPending) {
      state.PauseTiming();
      gGameOverPending = 0;
      bench::StartFourComputerSeats();
      gArena.screenState = ScreenGameOptions;
      state.ResumeTiming();
    }
    bench::AddAfterWarmUp(ms, bench::TimedFrame(), warm);
  }
  bench::UseRealClock();
  gArena.screenState = ScreenMainMenu;
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Game options frame (hub, page, tiles, play step, preview): %.2f ms median, %.2f ms at the 99th "
              "percentile over %zu frames (target 4 ms median)\n",
              At(ms, 0.5), At(ms, 0.99), ms.size());
}
BENCHMARK(BM_GameOptionsFrame)->Iterations(520)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::ForceHeadless();
  return bench::RunGameBenchmarks(argc, argv);
}
