// The card chooser's live picture, headless: one preview request (three
// frames of blackjack or spades over the backdrop, the copy into the preview
// surface and the game's reset), against its target of 30 ms so that hovering
// the chooser never stutters; the worst single request is reported beside
// the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/RunFolder.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {

namespace fs = std::filesystem;
fs::path gFolder;
int gGameState = 0;  // 0 not started, 1 ready, -1 failed
Surface* gPreview = nullptr;

bool GameReady() {
  if (gGameState == 0) {
    gGameState = -1;
    gFolder = bench::FreshRunFolder();
    fs::current_path(gFolder);
    if (InitGame(0) != 1) return false;
    plat::SeedRandom(5);
    gPreview = CreateOffscreenSurface(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale),
                                      kSystemMemory, 0xF81F);
    // The card frame arrives as it does on the chooser, so the game frames
    // run their whole logic.
    for (int i = 0; i < 300; ++i) gCardTable.PlaySpades(0);
    gCardTable.PlaySpades(1);
    gGameState = 1;
  }
  return gGameState == 1;
}

void CloseGame() {
  if (gGameState == 0) return;
  ReleaseSurface(gPreview);
  gPreview = nullptr;
  ShutdownGame();
  bench::RemoveRunFolder(gFolder);
  gGameState = 0;
}

void PreviewOf(benchmark::State& state, uint32_t game) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    gCardTable.RenderGamePreview(static_cast<int32_t>(game), gPreview);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, ms);
  }
  state.counters["worst_ms"] = worst;
  state.counters["target_ms"] = 30;
}

void BM_PreviewBlackjack(benchmark::State& state) { PreviewOf(state, ScreenBlackjack); }
BENCHMARK(BM_PreviewBlackjack)->Unit(benchmark::kMillisecond);

void BM_PreviewSpades(benchmark::State& state) { PreviewOf(state, ScreenSpades); }
BENCHMARK(BM_PreviewSpades)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseGame();
  return 0;
}
