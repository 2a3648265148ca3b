// Alpha blits and keyed sprite blits of a whole 800 x 600 frame, beside
// SDL2's blits of the same surfaces and pixman's composite of the same
// pixels, with the ratios printed at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"
#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/AlphaBlit.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "platform/Random.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr uint16_t kKey = 0xF81F;
// One above the largest 16-bit value, so no pixel can equal it and an unkeyed blit finds nothing
// to skip.
constexpr uint32_t kNoKey = 0x10000;

// A full-frame picture; with `keyed`, a quarter of its pixels are the key.
void Paint(Surface& s, bool keyed, uint32_t seed) {
  plat::RandomState r{seed};
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      uint16_t p = static_cast<uint16_t>(r.Next() * 2 + (x ^ y));
      // A random value that happens to equal the key becomes 0. Key pixels thus come only from the
      // choice below, and an unkeyed picture holds none.
      if (p == kKey) p = 0;
      // The second draw is made only when `keyed` is set, so one seed gives the plain and keyed
      // pictures different random sequences after the first pixel.
      s.Row(y)[x] = keyed && (r.Next() & 3) == 0 ? kKey : p;
    }
}

// Both pictures are function statics, painted on the first call and kept until the program ends.
// Our blits and their references therefore read the same pixels, and wrappers that merely point at
// them stay valid.
Surface& Source(bool keyed) {
  static Surface plain(kW, kH), withKey(kW, kH);
  static bool made = false;
  if (!made) {
    Paint(plain, false, 11);
    Paint(withKey, true, 11);
    plain.SetColorKey(kKey);
    withKey.SetColorKey(kKey);
    made = true;
  }
  return keyed ? withKey : plain;
}

// Shared by the alpha, SDL and pixman benchmarks and not repainted between them, so a blit starts
// from whatever the earlier ones left here.
Surface& Destination() {
  static Surface d = [] {
    Surface s(kW, kH);
    Paint(s, false, 23);
    return s;
  }();
  return d;
}

// Gives SDL a view of the surface's own pixels without copying them, so `s` must outlive the
// result. A key, blend mode or alpha set on the view does not alter `s`.
SDL_Surface* Wrap(Surface& s) {
  return SDL_CreateRGBSurfaceWithFormatFrom(s.Pixels(), s.Width(), s.Height(), 16, s.Pitch(),
                                            SDL_PIXELFORMAT_RGB565);
}

// One full-frame alpha blit of ours by the given method, keyed or not.
void OurAlphaFrame(benchmark::State& st, bool keyed, int method) {
  Surface& src = Source(keyed);
  Surface& dst = Destination();
  // The method is a global, not an argument. It is put back to 0 after the loop so that a later
  // benchmark does not inherit, say, the 5 of the guarded run.
  gAlphaBlitMethod = method;
  for (auto _ : st) {
    AlphaBlit(&src, &dst, 0, 0, Rect{0, 0, kW, kH}, 128, keyed ? kKey : kNoKey, 16);
    benchmark::DoNotOptimize(dst.Pixels());
  }
  gAlphaBlitMethod = 0;
}

void BM_OurAlphaBlit(benchmark::State& st) { OurAlphaFrame(st, false, 0); }
BENCHMARK(BM_OurAlphaBlit);

void BM_OurAlphaBlitGuarded(benchmark::State& st) { OurAlphaFrame(st, false, 5); }
BENCHMARK(BM_OurAlphaBlitGuarded);

void BM_SdlAlphaBlit(benchmark::State& st) {
  SDL_Surface* src = Wrap(Source(false));
  SDL_Surface* dst = Wrap(Destination());
  // An RGB565 surface has no alpha channel and starts with blending off, so the alpha below needs
  // this mode to take effect. 128 / 255 is about 0.50, the same strength our blit is given.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(src, 128);
  bench::BlitSdlFrames(st, src, dst);
}
BENCHMARK(BM_SdlAlphaBlit);

void BM_OurKeyedAlphaBlit(benchmark::State& st) { OurAlphaFrame(st, true, 0); }
BENCHMARK(BM_OurKeyedAlphaBlit);

void BM_SdlKeyedAlphaBlit(benchmark::State& st) {
  SDL_Surface* src = Wrap(Source(true));
  SDL_Surface* dst = Wrap(Destination());
  SDL_SetColorKey(src, SDL_TRUE, kKey);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(src, 128);
  bench::BlitSdlFrames(st, src, dst);
}
BENCHMARK(BM_SdlKeyedAlphaBlit);

// A whole-frame BOB drawn with its key onto the back buffer.
void BM_OurKeyedBob(benchmark::State& st) {
  if (!gBackBuffer) InitDirectDraw(kW, kH, 16, 0);
  static BOB bob;
  // The library may enter this function several times while it settles the iteration count; the
  // static bob and this test keep the sprite from being created and painted again.
  if (!bob.state) {
    CreateBob(&bob, 0, 0, kW, kH, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16);
    // Same seed and key share as the keyed source picture, which the SDL reference blits.
    Paint(*bob.frames[0], true, 11);
  }
  for (auto _ : st) {
    DrawBob(&bob, gBackBuffer);
    benchmark::DoNotOptimize(gBackBuffer->Pixels());
  }
}
BENCHMARK(BM_OurKeyedBob);

void BM_SdlKeyedBlit(benchmark::State& st) {
  SDL_Surface* src = Wrap(Source(true));
  SDL_Surface* dst = Wrap(Destination());
  // Blending is left off here, so this is a plain copy that skips key pixels, the counterpart of
  // the keyed bob.
  SDL_SetColorKey(src, SDL_TRUE, kKey);
  bench::BlitSdlFrames(st, src, dst);
}
BENCHMARK(BM_SdlKeyedBlit);

#ifdef HAVE_PIXMAN
// The same blend in pixman: the source over the destination through a
// constant half mask.
void BM_PixmanAlphaComposite(benchmark::State& st) {
  Surface& src = Source(false);
  Surface& dst = Destination();
  pixman_image_t* s = pixman_image_create_bits(
      PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(src.Pixels()), src.Pitch());
  pixman_image_t* d = pixman_image_create_bits(
      PIXMAN_r5g6b5, kW, kH, reinterpret_cast<uint32_t*>(dst.Pixels()), dst.Pitch());
  // For a plain mask only the alpha counts: 0x8000 / 0xFFFF is about 0.50. The r5g6b5 source is
  // opaque, so OVER through this mask mixes source and destination about equally.
  pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* m = pixman_image_create_solid_fill(&half);
  for (auto _ : st) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::DoNotOptimize(dst.Pixels());
  }
  // These calls release pixman's image objects; the pixel memory was passed in and stays with the
  // surfaces.
  pixman_image_unref(m);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanAlphaComposite);
#endif

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered ones exactly. A pair with a missing side, such as the
  // pixman one in a build without pixman, prints no ratio.
  return bench::RunWithRatios(argc, argv,
                              {{"BM_OurAlphaBlit", "BM_SdlAlphaBlit"},
                               {"BM_OurAlphaBlit", "BM_PixmanAlphaComposite"},
                               {"BM_OurAlphaBlitGuarded", "BM_SdlAlphaBlit"},
                               {"BM_OurKeyedAlphaBlit", "BM_SdlKeyedAlphaBlit"},
                               {"BM_OurKeyedBob", "BM_SdlKeyedBlit"}});
}
