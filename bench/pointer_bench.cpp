// The magnifying pointer, headless: one FrontEnd::RunControllerPointer call
// (notice, size rules, motion, lens fill, masked copy, stretch, dot and
// image) at pointer widths 32 and 516, the lens zoomed out as far as it
// goes. Targets: 0.5 ms at 32, 2 ms at 516; each run prints its target.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "options/controls/PadBindings.h"

namespace {

struct PointerScene {
  PointerScene() {
    gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    FillSurface(gBackBuffer, 0x39E7, nullptr);
    const uint32_t attr = BobAttrSingleFrame | BobAttrVisible;
    CreateBob(&gPadPointerBob, 0, 0, 20, 20, 1, attr, kSystemMemory, 0xFFDF, 16);
    FillSurface(gPadPointerBob.frames[0], 0, nullptr);
    CreateBob(&gFrontEnd.laserDotBob, 0, 0, 5, 5, 1, attr, kSystemMemory, 0, 16);
    CreateBob(&gPadPointerBigBob, 0, 0, 172, 172, 1, attr, kSystemMemory, 0, 16);
    InitSpriteInstance(&gPadPointerBigBob, &gPointerSprite);
    SetDefaultPadBindings();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gSpeedFactor = 1.0f;
  }
  ~PointerScene() {
    DestroyBob(&gPadPointerBob);
    DestroyBob(&gFrontEnd.laserDotBob);
    DestroyBob(&gPadPointerBigBob);
    ReleaseSurface(gPadPointerLens);
    gPadPointerLens = nullptr;
    ReleaseSurface(gBackBuffer);
    gBackBuffer = nullptr;
  }
};

void BM_RunControllerPointer(benchmark::State& state) {
  static PointerScene scene;
  const int w = static_cast<int>(state.range(0));
  gPadPointerSize = w;
  gPointerX = 400;
  gPointerY = 300;
  gPointerSprite.x = gPointerX - w / 2;
  gPointerSprite.y = gPointerY - w / 2;
  gFrontEnd.lensZoom = 0;
  gFrontEnd.lensSize = 0;
  gFrontEnd.RunControllerPointer(0);
  gFrontEnd.lensZoom = 10000;  // as far out as the lens allows
  gFrontEnd.RunControllerPointer(0);
  for (auto _ : state) {
    gFrontEnd.RunControllerPointer(0);
    benchmark::ClobberMemory();
  }
  state.counters["target_ms"] = w <= 32 ? 0.5 : 2.0;
  state.counters["lens_square"] = gFrontEnd.lensZoom + 20;
}
BENCHMARK(BM_RunControllerPointer)->Arg(32)->Arg(516)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
