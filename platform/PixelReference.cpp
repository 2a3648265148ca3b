// SDL's own RGB565 conversion, kept beside the fast one as its reference.
#include <SDL.h>

#include "PixelConvert.h"

namespace plat {

bool ReferenceConvertRow565(const uint16_t* src, uint32_t* dst, int n, PixelOrder order) {
  if (n <= 0) return n == 0;
  const Uint32 format = order == PixelOrder::Xrgb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
  return SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_RGB565, src, n * 2, format, dst, n * 4) == 0;
}

}  // namespace plat
