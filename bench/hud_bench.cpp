// The HUD over a four-seat game, headless: a frame of GameWorld::RunHud with
// every panel editor shown (with the "Game Options" panel and both pointer
// strips), a frame with the four player panels showing live views and both
// Next Shape strips, and one live view's capture of the largest view the
// editor allows (14 x 28 cells) beside the clearing of the whole 800 x 600
// work surface that a capture clearing all of it would add. Prints the
// median and 99th-percentile frame times beside the 2 ms target, and the
// capture beside its 0.5 ms target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PlayerSeat.h"
#include "scores/Hud.h"
#include "scores/SessionTotals.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

namespace {

// A four-seat game with every shape in view, drawn once; the HUD is drawn
// over a copy of that picture in every frame.
struct Game {
  std::unique_ptr<Arena> arena = std::make_unique<Arena>();
  GameWorld world;
  Surface* picture = nullptr;

  Game() {
    bench::SetUpHeadless(7);
    bench::LoadArena(world, *arena);
    GameTypeSettings& s = *arena->settings;
    s.shapeCount = 4;
    s.humanSeats = 1;
    s.computerSeats = 3;
    s.activeSpeed = 3.0f;
    s.hudLocked = 0;
    arena->columns = 26;
    arena->originX = (800 - arena->columns * arena->cellSize) / 2;
    for (int i = 0; i < 4; ++i) {
      world.seats[i]->active = 1;
      world.seats[i]->computer = i > 0 ? 1 : 0;
      world.players[i]->spawnColumn = 6 * i + 1;
    }
    arena->RefillLineup(1);
    arena->NextShape();
    for (int f = 0; f < 400; ++f) {
      gBackBuffer->Fill(0x0841, nullptr);
      world.StepTumblix();
      bool inView = true;
      for (const Player* p : world.players) inView = inView && p->hasShape && p->row >= 4;
      if (inView) break;
    }
    picture = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    const Rect all{0, 0, 800, 600};
    picture->Blit(&all, *gBackBuffer, &all, 0);

    // The front end as start-up leaves it: its arena, the panels' texture.
    gFrontEnd.arena = arena.get();
    if (!gPanelTexture.state &&
        CreateBob(&gPanelTexture, 0, 0, 256, 256, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16)) {
      Surface* t = BobCurrentFrame(&gPanelTexture);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) t->Row(y)[x] = static_cast<uint16_t>(((x ^ y) & 31) << 6 | 0x0841);
    }
    gSessionScoring.totalScore = 1234567;
    gSessionScoring.lines = 321;
    gSessionScoring.playSeconds = 3725;
    world.ResetHudLayout();
    gHudLook[kHudSecondStrip] = 1;
    gPointerX = 400;
    gPointerY = 300;
    gPointerBob.x = 398;
    gPointerBob.y = 298;
    gPointerBob.width = gPointerBob.height = 5;
  }
  ~Game() {
    gFrontEnd.ReleaseTitleShapes();
    gFrontEnd.arena = nullptr;
    gTitleShapesStyle = -1;
    DestroyBob(&gPanelTexture);
    ReleaseSurface(picture);
    bench::FreeArena(world, *arena);
    delete arena->settings;
  }
  // One HUD frame over the game's picture, the mouse moving by `dx`; its time.
  double Frame(int dx) {
    const Rect all{0, 0, 800, 600};
    gBackBuffer->Blit(&all, *picture, &all, 0);
    gMouseState.x = dx;
    const double ms = bench::TimeMs([this] {
      world.RefreshHudPanels();
      world.CopyNextShapeToPanels(gSessionScoring);
      world.RunHud();
    });
    gMouseState.x = 0;
    return ms;
  }
};

void Report(benchmark::State& state, std::vector<double>& ms, const char* what) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  const double median = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  std::printf("%s: median %.3f ms, 99th percentile %.3f ms over %zu frames (target under 2 ms)\n", what, median,
              p99, ms.size());
}

void BM_HudWithEditors(benchmark::State& state) {
  Game game;
  std::vector<double> ms;
  int shown = 0;
  for (auto _ : state) {
    ms.push_back(game.Frame(1));
    shown += gHudEditShown && gHudOptionsShown ? 1 : 0;
  }
  state.counters["editors_shown"] = ms.empty() ? 0.0 : static_cast<double>(shown) / ms.size();
  Report(state, ms, "HUD frame, every editor with the Game Options panel and both strips");
}
BENCHMARK(BM_HudWithEditors)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_HudWithFourLiveViews(benchmark::State& state) {
  Game game;
  for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) {
    HudPanel& p = gHudPanels[i];
    p.style = i % 2 ? 1 : 2;  // the shapes and their landing places
    p.viewRows = 8;
    p.viewColumns = 6;
    p.size = 10;
  }
  gHudPanels[kHudPlayer1].x = 5;
  gHudPanels[kHudPlayer1].y = 300;
  gHudPanels[kHudPlayer2].x = 5;
  gHudPanels[kHudPlayer2].y = 400;
  gHudPanels[kHudPlayer3].x = 720;
  gHudPanels[kHudPlayer3].y = 300;
  gHudPanels[kHudPlayer4].x = 720;
  gHudPanels[kHudPlayer4].y = 400;
  game.arena->settings->hudLocked = 1;  // the "Game Options" panel and the strips, no editors
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(game.Frame(1));
  Report(state, ms, "HUD frame, four live views, both Next Shape strips, Game Options and strips");
}
BENCHMARK(BM_HudWithFourLiveViews)->Iterations(1000)->Unit(benchmark::kMillisecond);

// One capture of the largest live view the editor allows.
void BM_CaptureLiveView(benchmark::State& state) {
  Game game;
  Surface* target = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  const Player* p = game.world.players[0];
  uint8_t inArena = 1;
  for (auto _ : state) {
    game.world.CaptureLiveView(p->particleAnchor, gBackBuffer, target, p->shapeKind, 28, 14, &inArena);
    benchmark::DoNotOptimize(target->Row(0)[0]);
  }
  ReleaseSurface(target);
}
BENCHMARK(BM_CaptureLiveView)->Unit(benchmark::kMicrosecond);

// The reference: clearing the whole 800 x 600 work surface.
void BM_ClearWholeWorkSurface(benchmark::State& state) {
  Surface* target = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  for (auto _ : state) {
    FillSurface(target, 0, nullptr);
    benchmark::DoNotOptimize(target->Row(0)[0]);
  }
  ReleaseSurface(target);
}
BENCHMARK(BM_ClearWholeWorkSurface)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_CaptureLiveView", "BM_ClearWholeWorkSurface"}},
                              [](const bench::Times& t) {
                                const auto c = t.find("BM_CaptureLiveView");
                                if (c != t.end()) {
                                  std::printf("live view capture: %.3f ms (target under 0.5 ms)\n", c->second / 1000.0);
                                }
                              });
}
