// The in-game options panel, headless, in a fresh run folder with the
// generated art: whole frames of screen 28 with the panel shown (the panel
// with its file list, game modes and rule column, the play step of the game
// behind it and the live preview), over the game that "tumblix" in the main
// menu selects. The fresh opening's file load falls in the warm-up frames.
// Prints the median frame beside its 4 ms target, for the description view
// and for the mode settings with the rule column.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"
#include "options/MenuScreens.h"
#include "options/panel/OptionsPanel.h"
#include "tumblix/GameWorld.h"

namespace {

using bench::At;

bool GameReady() { return bench::GameReady({.setUp = bench::StartAtMainMenu}); }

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
  bench::UseBenchClock();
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
    bench::AddAfterWarmUp(ms, bench::TimedFrame(), warm);
  }
  bench::UseRealClock();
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
  bench::ForceHeadless();
  return bench::RunGameBenchmarks(argc, argv);
}
