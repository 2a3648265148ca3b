// The options screen, headless, in a fresh run folder with the generated
// art: FrontEnd::BuildOptionTiles (the 209 tiles re-bound and their sprites
// made again, as each time play opens the screen), and whole frames of the
// game options page (hub, page, tiles, the play step behind and the
// preview) over a running four-seat game. Prints the rebuild's median beside
// its 30 ms target, whether fifty rebuilds kept the shared sprites and one
// knob and caption per tile, and the frame's median beside its 4 ms target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/RunFolder.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Slider.h"
#include "options/MenuScreens.h"
#include "options/OptionTiles.h"
#include "platform/Clock.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"

namespace {

namespace fs = std::filesystem;

double At(std::vector<double> v, double share) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

int64_t gFakeCounter = 0;
int64_t FakeCounter() { return gFakeCounter; }
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

fs::path gFolder;
int gGameState = 0;

bool GameReady() {
  if (gGameState == 0) {
    gGameState = -1;
    gFolder = bench::FreshRunFolder();
    fs::current_path(gFolder);
    InitGame(0);
    RunFrame();
    if (gArena.screenState == ScreenMainMenu) gGameState = 1;
  }
  return gGameState == 1;
}

void CloseGame() {
  if (gGameState == 0) return;
  ShutdownGame();
  bench::RemoveRunFolder(gFolder);
  gGameState = 0;
}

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
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gFrontEnd.BuildOptionTiles();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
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
  gCounterSource = &FakeCounter;
  gWaitSource = &NoWait;
  gFakeCounter = GetPerformanceCounter();
  StartQuickTumblix(4);
  for (PlayerSeat* seat : gGameWorld.seats) seat->computer = 1;
  gArena.screenState = ScreenTumblixPlay;
  for (int i = 0; i < 20; ++i) {
    gFakeCounter += plat::kPerformanceFrequency / 100;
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
      StartQuickTumblix(4);
      for (PlayerSeat* seat : gGameWorld.seats) seat->computer = 1;
      gArena.screenState = ScreenGameOptions;
      state.ResumeTiming();
    }
    gFakeCounter += plat::kPerformanceFrequency / 100;
    const auto t0 = std::chrono::steady_clock::now();
    RunFrame();
    const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (warm > 0) {
      --warm;
      continue;
    }
    ms.push_back(t);
  }
  gCounterSource = &plat::PerformanceCounter;
  gWaitSource = &plat::WaitSinceTick;
  gArena.screenState = ScreenMainMenu;
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Game options frame (hub, page, tiles, play step, preview): %.2f ms median, %.2f ms at the 99th "
              "percentile over %zu frames (target 4 ms median)\n",
              At(ms, 0.5), At(ms, 0.99), ms.size());
}
BENCHMARK(BM_GameOptionsFrame)->Iterations(520)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  unsetenv("PEXMORA_WINDOWED");
  unsetenv("PEXMORA_QUICK_TUMBLIX");
  setenv("PEXMORA_HEADLESS", "1", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  CloseGame();
  benchmark::Shutdown();
  return 0;
}
