// One frame of each screen transition at its costliest point (the largest
// uncovered region; the zoom at its largest square): the region copy, the
// full-screen keyed draw of the snapshot and, for the zoom, the copy of the
// old screen and the scaled draw of the shape. Measured beside memcpy of one
// frame and SDL2's keyed blit of a whole frame; every frame must stay within
// 2 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Transition.h"
#include "platform/Random.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr uint16_t kKey = 0xF81F;
constexpr double kLimitMs = 2.0;

// The counter at each effect's costliest frame.
constexpr int kWorstCounter[12] = {795, 585, 795, 585, 810, 810, 810, 810, 405, 300, 810, 300};

int32_t gSwipeOn = 1;

void Fill(Surface* s, uint32_t seed) {
  plat::RandomState r{seed};
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) s->Row(y)[x] = static_cast<uint16_t>(r.Next() * 2 + 1);
}

// The display, the start-up's two sprites and an old screen to leave.
void Ready() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  InitDirectDraw(kW, kH, 16, 0);
  CreateBob(&gScreenBob, 0, 0, kW, kH, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, kKey, 16);
  CreateBob(&gTransitionZoomBob, 0, 0, kW, kH, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16);
  gScreenSwipe = &gSwipeOn;
  gSpeedFactor = 1.0f;
  Fill(gBackBuffer, 3);
}

void BM_TransitionFrame(benchmark::State& st) {
  Ready();
  const int effect = static_cast<int>(st.range(0));
  StartTransition(effect);
  Fill(gBackBuffer, 7);  // the new screen
  if (effect == TransitionZoom) PlayTransition();  // the zoom's shape image, made once
  for (auto _ : st) {
    if (effect == TransitionZoom) {
      gTransitionZoom.scale = 17.0f;  // an 850-pixel square
      gTransitionCounter = 1;
    } else {
      gTransitionCounter = kWorstCounter[effect];
    }
    PlayTransition();
    benchmark::DoNotOptimize(gBackBuffer->Pixels());
  }
}
BENCHMARK(BM_TransitionFrame)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State& st) { bench::CopyFrames(st); }
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

// SDL2 drawing a keyed 800 x 600 surface over another: the snapshot's draw.
void BM_SdlKeyedFrame(benchmark::State& st) {
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  plat::RandomState r{11};
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < kW; ++x) row[x] = (r.Next() & 3) == 0 ? kKey : static_cast<uint16_t>(r.Next());
  }
  SDL_SetColorKey(src, SDL_TRUE, kKey);
  bench::BlitSdlFrames(st, src, dst);
}
BENCHMARK(BM_SdlKeyedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::Pairs pairs;
  for (int e = 0; e <= 12; ++e) {
    pairs.push_back({"BM_TransitionFrame/" + std::to_string(e), "BM_SdlKeyedFrame"});
  }
  pairs.push_back({"BM_TransitionFrame/0", "BM_MemcpyFrame"});
  pairs.push_back({"BM_TransitionFrame/12", "BM_MemcpyFrame"});
  return bench::RunWithRatios(argc, argv, pairs, [](const bench::Times& times) {
    // Times are in the benchmarks' unit, microseconds.
    for (int e = 0; e <= 12; ++e) {
      const auto t = times.find("BM_TransitionFrame/" + std::to_string(e));
      if (t == times.end()) continue;
      const double ms = t->second / 1000.0;
      std::printf("transition %2d: %.3f ms a frame (limit %.1f ms) %s\n", e, ms, kLimitMs,
                  ms <= kLimitMs ? "ok" : "OVER");
    }
  });
}
