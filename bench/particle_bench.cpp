// The pixel effects' frame costs, headless, on the 800 x 600 back buffer:
//
// - the 36 shape particle systems at an 850 cap: one Tick each (photograph,
//   spawn, update, draw), the way four shapes and their ghosts run in a
//   frame (target: at most 0.6 ms);
// - 56 shatter effects (four full rows of 14 cells) updated and drawn
//   (target: under 1 ms);
// - three level pictures of kind 1 erupting: their burst groups updated
//   and drawn (target: under 3 ms);
// beside a memcpy of one frame for scale; each figure is printed beside its
// target and its ratio to the memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/BurstGroup.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/Effects.h"
#include "scenery/effects/ParticleSystem.h"

namespace {

// A 120 x 100 shape picture: four 20 x 20 cells of a T shape.
void MakeShape(BOB* bob) {
  CreateBob(bob, 0, 0, 120, 100, 1, 0, kSystemMemory, 0, 16);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool cell = (y >= 20 && y < 40 && x >= 20 && x < 80) || (y >= 40 && y < 60 && x >= 40 && x < 60);
      bob->frames[0]->Row(y)[x] = cell ? static_cast<uint16_t>(0xF800 | (x << 5) | (y & 31)) : 0;
    }
  }
}

void BM_ThirtySixSystems(benchmark::State& state) {
  gSpeedFactor = 1.0f;
  gScreenRect = Rect{0, 0, 800, 600};
  Surface* screen = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  BOB shape;
  MakeShape(&shape);
  SeedEffectRandom(3);
  std::vector<std::unique_ptr<ParticleSystem>> systems;
  std::vector<ParticlePieceState> pieces;
  ParticleParams params{};
  SetDefaultParticleParams(&params);
  for (int i = 0; i < 36; ++i) {
    systems.push_back(std::make_unique<ParticleSystem>());
    systems.back()->ApplyParams(&params);
    ParticlePieceState s;
    s.box1Right = 120;
    s.box1Bottom = 100;
    s.wrapLeft = 100;
    s.wrapRight = 700;
    s.part1X = 100 + (i % 9) * 60;
    s.part1Y = 50 + (i / 9) * 120;
    pieces.push_back(s);
  }
  // Run up to the cap first.
  for (int f = 0; f < 200; ++f)
    for (int i = 0; i < 36; ++i) systems[i]->Tick(screen, &shape, pieces[i], 1.0f, i % 2);
  int live = 0;
  for (auto& s : systems) live += s->CountLive();
  for (auto _ : state) {
    for (int i = 0; i < 36; ++i) systems[i]->Tick(screen, &shape, pieces[i], 1.0f, i % 2);
  }
  state.counters["live"] = live;
  DestroyBob(&shape);
  ReleaseSurface(screen);
}
BENCHMARK(BM_ThirtySixSystems)->Unit(benchmark::kMicrosecond);

void BM_FiftySixShatters(benchmark::State& state) {
  gSpeedFactor = 1.0f;
  gScreenRect = Rect{0, 0, 800, 600};
  Surface* screen = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  BOB cell;
  CreateBob(&cell, 0, 0, 20, 20, 1, 0, kSystemMemory, 0, 16);
  FillSurface(cell.frames[0], 0x07E0, nullptr);
  std::vector<ShatterEffect> effects(56);
  int32_t view[10] = {};
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 56; ++i) effects[i].Start(&cell, 260 + (i % 14) * 20, 400 + (i / 14) * 20, view, 0, 0, 20);
    state.ResumeTiming();
    for (ShatterEffect& e : effects) {
      e.Update(view);
      e.Draw(screen);
    }
  }
  DestroyBob(&cell);
  ReleaseSurface(screen);
}
BENCHMARK(BM_FiftySixShatters)->Unit(benchmark::kMicrosecond);

// Three 200 x 150 pictures of kind 1, each group run into its eruption
// (phase 0) and kept there, so that every frame is a full one.
void BM_ThreeEruptingPictures(benchmark::State& state) {
  gSpeedFactor = 1.0f;
  gScreenRect = Rect{0, 0, 800, 600};
  gParticleTime[0] = 100;
  gParticleTime[1] = 100;
  gParticleTime[2] = 1000;
  gParticleSize[2] = 2;
  Surface* screen = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  BOB pictures[3];
  std::vector<std::unique_ptr<BurstGroup>> groups;
  SeedEffectRandom(4);
  for (int i = 0; i < 3; ++i) {
    CreateBob(&pictures[i], 60 + 250 * i, 300, 200, 150, 1, 0, kSystemMemory, 0, 16);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x)
        pictures[i].frames[0]->Row(y)[x] = static_cast<uint16_t>(((x * 31 / 200) << 11) | ((y * 63 / 150) << 5) | 8);
    groups.push_back(std::make_unique<BurstGroup>());
    groups.back()->kind = kBurstEruption;
    groups.back()->eruptAgain = 1;
    groups.back()->Start(&pictures[i]);
    groups.back()->phaseLength = 0.0f;  // erupt at once
  }
  const auto frame = [&] {
    for (auto& g : groups) {
      if (g->phase == 1 && g->phaseTimer > 1.0f) g->phaseLength = 0.0f;  // erupt again
      if (g->phase == 0) g->phaseTimer = 0.0f;                           // and keep erupting
      g->Update();
      g->Draw(screen);
    }
  };
  for (int f = 0; f < 120; ++f) frame();
  for (auto _ : state) frame();
  int live = 0;
  for (auto& g : groups)
    for (const PixelBurst& b : g->burstsA)
      for (int r = 0; r < kBurstSide; ++r)
        for (int c = 0; c < kBurstSide; ++c)
          if (const BurstParticle* p = b.Particle(r, c)) live += p->active != 0;
  state.counters["live"] = live;
  for (auto& g : groups) g->Free();
  for (BOB& b : pictures) DestroyBob(&b);
  ReleaseSurface(screen);
}
BENCHMARK(BM_ThreeEruptingPictures)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) { bench::CopyFrames(state, 0); }
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_ThirtySixSystems", "BM_FrameMemcpy"},
       {"BM_FiftySixShatters", "BM_FrameMemcpy"},
       {"BM_ThreeEruptingPictures", "BM_FrameMemcpy"}},
      [](const bench::Times& t) {
        const struct {
          const char* name;
          const char* what;
          double targetMs;
        } figures[] = {{"BM_ThirtySixSystems", "36 shape particle systems", 0.6},
                       {"BM_FiftySixShatters", "56 shatter effects", 1.0},
                       {"BM_ThreeEruptingPictures", "3 erupting pictures", 3.0}};
        for (const auto& f : figures) {
          const auto it = t.find(f.name);
          if (it != t.end()) std::printf("%s: %.3f ms a frame (target at most %.1f ms)\n", f.what, it->second / 1000.0, f.targetMs);
        }
      });
}
