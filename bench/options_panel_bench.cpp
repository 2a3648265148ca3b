// The in-game options panel, headless, in a fresh run folder with the
// generated art: whole frames of screen 28 with the panel shown (the panel
// with its file list, game modes and rule column, the play step of the game
// behind it and the live preview), over the game that "tumblix" in the main
// menu selects. The fresh opening's file load falls in the warm-up frames.
// Prints the median frame beside its 4 ms target, for the description view
// and for the mode settings with the rule column.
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
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "options/MenuScreens.h"
#include "options/panel/OptionsPanel.h"
#include "platform/Clock.h"
#include "tumblix/GameWorld.h"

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

// "tumblix" from the main menu, then the panel.
void OpenPanel() {
  gArena.screenState = ScreenPostGameScores;
  gChooserShowsChallenges = 0;
  gGameWorld.SelectGameType(0, 0);
  gOptionsPanelShown = 1;
}

void PanelFrames(benchmark::State& state, bool ruleColumn) {
  if (!GameReady()) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  gCounterSource = &FakeCounter;
  gWaitSource = &NoWait;
  gFakeCounter = GetPerformanceCounter();
  OpenPanel();
  std::vector<double> ms;
  int warm = 20;
  for (auto _ : state) {
    if (gArena.screenState != ScreenPostGameScores || gGameOverPending) {
      state.PauseTiming();
      gGameOverPending = 0;
      OpenPanel();
      state.ResumeTiming();
    }
    if (ruleColumn) {
      gPanelShowDescription = 0;
      gPanelModeList = 0;
      gPanelRuleSection = 0;
      gArena.settings->cheatsOn = 1;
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
  gOptionsPanelShown = 0;
  gArena.screenState = ScreenMainMenu;
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Options panel frame, %s (panel, play step, preview): %.2f ms median, %.2f ms at the 99th "
              "percentile over %zu frames (target 4 ms median)\n",
              ruleColumn ? "mode settings and rule column" : "description", At(ms, 0.5), At(ms, 0.99), ms.size());
}

void BM_OptionsPanelDescription(benchmark::State& state) { PanelFrames(state, false); }
void BM_OptionsPanelRuleColumn(benchmark::State& state) { PanelFrames(state, true); }
BENCHMARK(BM_OptionsPanelDescription)->Iterations(320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionsPanelRuleColumn)->Iterations(320)->Unit(benchmark::kMillisecond);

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
