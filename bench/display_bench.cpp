// The display's per-frame work measured against references in the same run:
// a full-frame fill, a keyed blit of a sprite sheet and the present of the
// back buffer, beside memcpy of one frame and SDL2's own fill and blit of the
// same pixels (and pixman's, where it is installed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/BlendModes.h"
#include "engine/Display.h"
#include "platform/Random.h"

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

void BM_MemcpyFrame(benchmark::State& st) {
  std::vector<uint16_t> a(kW * kH, 1), b(kW * kH);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
}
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
    plat::RandomState r{9};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) t.Row(y)[x] = static_cast<uint16_t>(r.Next() * 2 + 1);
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

// Presenting headless hands the frame to no one; what it measures is the
// flip's own bookkeeping, which must stay far below a frame copy.
void BM_OurPresentHeadless(benchmark::State& st) {
  EnsureDisplay();
  for (auto _ : st) benchmark::DoNotOptimize(FlipScreen());
}
BENCHMARK(BM_OurPresentHeadless);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_OurFill", "BM_SdlFill"},
                               {"BM_OurFill", "BM_MemcpyFrame"},
                               {"BM_OurFill", "BM_PixmanFill"},
                               {"BM_OurKeyedBlit", "BM_SdlKeyedBlit"},
                               {"BM_OurPresentHeadless", "BM_MemcpyFrame"},
                               {"BM_OurBlendMultiply", "BM_MemcpyFrame"},
                               {"BM_OurBlendSoftLight", "BM_MemcpyFrame"}});
}
