// The display's per-frame work measured against references in the same run:
// a full-frame fill, a keyed blit of a sprite sheet and the present of the
// back buffer, beside memcpy of one frame, SDL2's own fill and blit of the
// same pixels (and pixman's, where it is installed) and a minimal present of
// the same picture through a window surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/BlendModes.h"
#include "engine/Display.h"
#include "platform/Random.h"
#include "platform/Window.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr uint16_t kKey = 0xF81F;

// A 256 x 256 sprite with a quarter of its pixels in the key colour.
Surface& Sprite() {
  static Surface s = [] {
    Surface t(256, 256);
    plat::RandomState r{5};
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        t.Row(y)[x] = (r.Next() & 3) == 0 ? kKey : static_cast<uint16_t>(r.Next());
    t.SetColorKey(kKey);
    return t;
  }();
  return s;
}

void EnsureDisplay() {
  if (!gBackBuffer) InitDirectDraw(kW, kH, 16, 0);
}

void BM_OurFill(benchmark::State& st) {
  EnsureDisplay();
  uint16_t c = 0;
  for (auto _ : st) {
    FillSurface(gBackBuffer, c++, nullptr);
    benchmark::DoNotOptimize(gBackBuffer->Pixels());
  }
}
BENCHMARK(BM_OurFill);

void BM_SdlFill(benchmark::State& st) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  Uint32 c = 0;
  for (auto _ : st) {
    SDL_FillRect(s, nullptr, c++ & 0xFFFF);
    benchmark::DoNotOptimize(s->pixels);
  }
  SDL_FreeSurface(s);
}
BENCHMARK(BM_SdlFill);

void BM_MemcpyFrame(benchmark::State& st) { bench::CopyFrames(st); }
BENCHMARK(BM_MemcpyFrame);

// Sixteen keyed sprites cover most of the frame.
void BM_OurKeyedBlit(benchmark::State& st) {
  EnsureDisplay();
  Surface& spr = Sprite();
  for (auto _ : st) {
    for (int i = 0; i < 16; ++i)
      gBackBuffer->BlitAt((i % 4) * 200, (i / 4) * 150, spr, nullptr, plat::kBlitKeySource);
    benchmark::DoNotOptimize(gBackBuffer->Pixels());
  }
}
BENCHMARK(BM_OurKeyedBlit);

void BM_SdlKeyedBlit(benchmark::State& st) {
  Surface& spr = Sprite();
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(spr.Pixels(), 256, 256, 16, spr.Pitch(),
                                                        SDL_PIXELFORMAT_RGB565);
  SDL_SetColorKey(src, SDL_TRUE, kKey);
  for (auto _ : st) {
    for (int i = 0; i < 16; ++i) {
      SDL_Rect r{(i % 4) * 200, (i / 4) * 150, 256, 256};
      SDL_BlitSurface(src, nullptr, dst, &r);
    }
    benchmark::DoNotOptimize(dst->pixels);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}
BENCHMARK(BM_SdlKeyedBlit);

#ifdef HAVE_PIXMAN
void BM_PixmanFill(benchmark::State& st) {
  std::vector<uint16_t> px(kW * kH);
  uint16_t c = 0;
  for (auto _ : st) {
    pixman_fill(reinterpret_cast<uint32_t*>(px.data()), kW / 2, 16, 0, 0, kW, kH, c++);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_PixmanFill);
#endif

// A full frame tinted by one integer mode and by one floating-point mode.
void BlendFrame(benchmark::State& st, int mode) {
  static Surface src = [] {
    Surface t(kW, kH);
    bench::PaintNoise(t, 9);
    return t;
  }();
  static Surface dst(kW, kH);
  const Rect all{0, 0, kW, kH};
  for (auto _ : st) {
    BlendBlit(mode, &src, &dst, all, all, 0, 0x7BEF, 180);
    benchmark::DoNotOptimize(dst.Pixels());
  }
}
void BM_OurBlendMultiply(benchmark::State& st) { BlendFrame(st, 3); }
void BM_OurBlendSoftLight(benchmark::State& st) { BlendFrame(st, 12); }
BENCHMARK(BM_OurBlendMultiply);
BENCHMARK(BM_OurBlendSoftLight);

// The present needs a display (make bench runs this program under Xvfb);
// without one these benchmarks say so and measure nothing.
bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d && !plat::IsHeadless();
}

// The picture presented: the main menu's kind of frame, a soft gradient with
// sprites over it.
void PaintFrame(Surface* s) {
  for (int y = 0; y < kH; ++y) {
    uint16_t* row = s->Row(y);
    for (int x = 0; x < kW; ++x)
      row[x] = static_cast<uint16_t>(((x * 31 / kW) << 11) | ((y * 63 / kH) << 5) | ((x + y) * 31 / (kW + kH)));
  }
  Surface& spr = Sprite();
  for (int i = 0; i < 6; ++i) s->BlitAt(40 + i * 120, 200, spr, nullptr, plat::kBlitKeySource);
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Our present of the back buffer through the display core, in an 800 x 600
// window or full screen (scaled to the screen, aspect kept); the processor
// time of every thread of the process per present beside the wall time.
void PresentGame(benchmark::State& st, bool windowed) {
  if (!HaveDisplay()) {
    st.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (!plat::CreateGameWindow("Pexmora present", kW, kH, windowed)) {
    st.SkipWithError("no window");
    return;
  }
  EnsureDisplay();
  gDisplayWindowed = windowed ? 1 : 0;
  PaintFrame(gBackBuffer);
  for (int i = 0; i < 20; ++i) FlipScreen();  // the window is mapped and sized
  const double c0 = ProcessCpuMs();
  for (auto _ : st) benchmark::DoNotOptimize(FlipScreen());
  st.counters["cpu_ms"] = (ProcessCpuMs() - c0) / static_cast<double>(st.iterations());
  plat::DestroyGameWindow();
}
void BM_OurPresentWindowed(benchmark::State& st) { PresentGame(st, true); }
void BM_OurPresentFullScreen(benchmark::State& st) { PresentGame(st, false); }
BENCHMARK(BM_OurPresentWindowed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPresentFullScreen)->Unit(benchmark::kMicrosecond);

// The reference: the least a program can do to show the same picture in an
// 800 x 600 window, SDL's own conversion into the window's surface and the
// surface's update (the X server's shared-memory image, not a renderer).
void BM_WindowSurfacePresent(benchmark::State& st) {
  if (!HaveDisplay()) {
    st.SkipWithError("no display: run under xvfb-run");
    return;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    st.SkipWithError("no video");
    return;
  }
  SDL_Window* w = SDL_CreateWindow("reference present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                   SDL_WINDOW_SHOWN);
  SDL_Surface* target = w ? SDL_GetWindowSurface(w) : nullptr;
  if (!target) {
    st.SkipWithError("no window surface");
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  Surface frame(kW, kH);
  PaintFrame(&frame);
  SDL_Surface* src =
      SDL_CreateRGBSurfaceWithFormatFrom(frame.Pixels(), kW, kH, 16, frame.Pitch(), SDL_PIXELFORMAT_RGB565);
  for (int i = 0; i < 20; ++i) {
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(w);
  }
  const double c0 = ProcessCpuMs();
  for (auto _ : st) {
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(w);
  }
  st.counters["cpu_ms"] = (ProcessCpuMs() - c0) / static_cast<double>(st.iterations());
  SDL_FreeSurface(src);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowSurfacePresent)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_OurFill", "BM_SdlFill"},
                               {"BM_OurFill", "BM_MemcpyFrame"},
                               {"BM_OurFill", "BM_PixmanFill"},
                               {"BM_OurKeyedBlit", "BM_SdlKeyedBlit"},
                               {"BM_OurPresentWindowed", "BM_WindowSurfacePresent"},
                               {"BM_OurBlendMultiply", "BM_MemcpyFrame"},
                               {"BM_OurBlendSoftLight", "BM_MemcpyFrame"}});
}
