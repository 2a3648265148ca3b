// The card chooser's live picture, headless: one preview request (three
// frames of blackjack or spades over the backdrop, the copy into the preview
// surface and the game's reset), against its target of 30 ms so that hovering
// the chooser never stutters; the worst single request is reported beside
// the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {

Surface* gPreview = nullptr;

bool StartWithPreview() {
  if (InitGame(0) != 1) return false;
  plat::SeedRandom(5);
  gPreview = CreateOffscreenSurface(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale),
                                    kSystemMemory, 0xF81F);
  // The card frame arrives as it does on the chooser, so the game frames
  // run their whole logic.
  for (int i = 0; i < 300; ++i) gCardTable.PlaySpades(0);
  gCardTable.PlaySpades(1);
  return true;
}

void ReleasePreview() {
  ReleaseSurface(gPreview);
  gPreview = nullptr;
}

bool GameReady() { return bench::GameReady({.setUp = StartWithPreview, .beforeShutdown = ReleasePreview}); }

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
  return bench::RunGameBenchmarks(argc, argv);
}
