/*
 * Shows a finished RGB565 frame in the game window, either through a streaming texture of an SDL
 * renderer or by writing into the window's own surface. OpenPresenter settles on one of the two
 * and records it in the globals below, PresentFrame follows that choice for each frame, and
 * ClosePresenter releases everything and resets the choice. Both ways fit the picture with
 * FitPicture, keeping its shape unless the caller says the game is windowed. A frame presented
 * before opening or after closing draws nothing.
 */
#include "Presenter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PixelConvert.h"
#include "Window.h"

namespace plat {

namespace {

enum class Path { None, Texture, WindowSurface };

// How the picture goes into a target's pixel format.
enum class Fill { Copy565, Xrgb, Xbgr, BySdl };

Fill FillFor(Uint32 format) {
  switch (format) {
    case SDL_PIXELFORMAT_RGB565: return Fill::Copy565;
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888: return Fill::Xrgb;  // RGB888 is SDL's name for XRGB8888
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888: return Fill::Xbgr;
    default: return Fill::BySdl;
  }
}

// The window is borrowed: ClosePresenter forgets it without destroying it.
SDL_Window* gPresentWindow = nullptr;
Path gPath = Path::None;
SDL_Renderer* gRenderer = nullptr;
const char* gPathName = "none";
char gPathNameBuffer[96];

// The texture path.
SDL_Texture* gTexture = nullptr;
// Size of the current texture; a frame of another size makes PresentTexture create a new one.
int gTextureW = 0, gTextureH = 0;
Fill gTextureFill = Fill::BySdl;
Uint32 gTextureFormat = SDL_PIXELFORMAT_RGB565;

// The window-surface path.
SDL_Surface* gSurface = nullptr;  // the surface the last present went to
int gSurfaceW = 0, gSurfaceH = 0;
// While set, the next surface present blackens the whole surface and sends all of it to the
// screen; otherwise only the picture's rectangle is sent.
bool gRepaintAll = true;
PictureScaler gScaler;
// It borrows the frame's pixels rather than copying them, so freeing it leaves the frame alone.
SDL_Surface* gFrameView = nullptr;  // the frame seen as an SDL surface, for SDL's scaler

bool Contains(const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; }

// OpenGL's name for the renderer behind a context, or null.
const char* GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // glGetString has no meaningful answer without a current context.
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

// Whether the renderer draws with the processor: SDL's software renderer, or
// OpenGL on a software rasteriser (llvmpipe, softpipe, swrast).
bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A renderer that cannot be queried counts as software, so OpenPresenter tries the window
  // surface before settling for a renderer.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
  // Six characters are compared, so SDL's "opengl", "opengles" and "opengles2" all match.
  if (std::strncmp(info.name, "opengl", 6) == 0) {
    const char* gl = GlRendererName();
    // When the name is null every test fails, and the renderer counts as hardware.
    return Contains(gl, "llvmpipe") || Contains(gl, "softpipe") || Contains(gl, "Software Rasterizer") ||
           Contains(gl, "swrast") || Contains(gl, "SWR");
  }
  return false;
}

// The texture format: RGB565 where the renderer takes it as it is, else a
// 32-bit format we fill ourselves, else RGB565 converted by SDL.
void ChooseTextureFormat() {
  SDL_RendererInfo info;
  // These defaults hold if the query fails or neither search finds a match.
  gTextureFormat = SDL_PIXELFORMAT_RGB565;
  gTextureFill = Fill::BySdl;
  if (SDL_GetRendererInfo(gRenderer, &info) != 0) return;
  // RGB565 is searched for through the whole list first, so it wins even when a 32-bit format
  // stands before it: ARGB8888, RGB565 gives Copy565.
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) {
      gTextureFill = Fill::Copy565;
      return;
    }
  }
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Fill f = FillFor(info.texture_formats[i]);
    if (f == Fill::Xrgb || f == Fill::Xbgr) {
      gTextureFormat = info.texture_formats[i];
      gTextureFill = f;
      return;
    }
  }
}

// Fills w x h pixels at `pixels` (pitch bytes a row, format by `fill`) from the frame.
void FillPixels(const Surface& frame, void* pixels, int pitch, Fill fill, Uint32 format) {
  const int w = frame.Width(), h = frame.Height();
  auto* out = static_cast<uint8_t*>(pixels);
  switch (fill) {
    case Fill::Copy565:
      // Rows are copied one by one because the target's pitch may be larger than w * 2 bytes.
      for (int y = 0; y < h; ++y) std::memcpy(out + static_cast<ptrdiff_t>(y) * pitch, frame.Row(y), static_cast<size_t>(w) * 2);
      break;
    case Fill::Xrgb:
    case Fill::Xbgr: {
      const PixelOrder order = fill == Fill::Xrgb ? PixelOrder::Xrgb : PixelOrder::Xbgr;
      for (int y = 0; y < h; ++y)
        ConvertRow565(frame.Row(y), reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * pitch), w, order);
      break;
    }
    case Fill::BySdl:
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB565, frame.Pixels(), frame.Pitch(), format, pixels, pitch);
      break;
  }
}

bool PresentTexture(const Surface& frame, bool windowed) {
  if (!gTexture || gTextureW != frame.Width() || gTextureH != frame.Height()) {
    if (gTexture) SDL_DestroyTexture(gTexture);
    // SDL reads this hint when a texture is created, so it has to be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    gTexture = SDL_CreateTexture(gRenderer, gTextureFormat, SDL_TEXTUREACCESS_STREAMING, frame.Width(), frame.Height());
    // If the 32-bit texture is refused, RGB565 is tried with SDL converting. The changed format
    // and fill stay in force for later textures until the presenter is opened again.
    if (!gTexture && gTextureFormat != SDL_PIXELFORMAT_RGB565) {
      gTextureFormat = SDL_PIXELFORMAT_RGB565;
      gTextureFill = Fill::BySdl;
      gTexture = SDL_CreateTexture(gRenderer, gTextureFormat, SDL_TEXTUREACCESS_STREAMING, frame.Width(), frame.Height());
    }
    if (!gTexture) return false;
    gTextureW = frame.Width();
    gTextureH = frame.Height();
  }
  if (gTextureFill == Fill::BySdl) {
    // SDL converts from RGB565 into whatever the texture holds.
    if (SDL_UpdateTexture(gTexture, nullptr, frame.Pixels(), frame.Pitch()) != 0) return false;
  } else {
    // Locked texture memory is write-only and need not hold the previous picture, so FillPixels
    // has to write every pixel.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gTexture, nullptr, &pixels, &pitch) != 0) return false;
    FillPixels(frame, pixels, pitch, gTextureFill, gTextureFormat);
    SDL_UnlockTexture(gTexture);
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(gRenderer, &ow, &oh);
  // Example: an 800 x 600 frame on a 1920 x 1080 output with the aspect kept becomes 1080 * 800 /
  // 600 = 1440 wide, from x = 240 to 1680, with a bar of 240 on each side.
  const Rect fit = FitPicture(ow, oh, frame.Width(), frame.Height(), !windowed);
  const SDL_Rect dst{fit.left, fit.top, fit.Width(), fit.Height()};
  if (dst.x != 0 || dst.y != 0 || dst.w != ow || dst.h != oh) {
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);  // the bars beside the picture
  }
  if (SDL_RenderCopy(gRenderer, gTexture, nullptr, &dst) != 0) return false;
  SDL_RenderPresent(gRenderer);
  return true;
}

bool PresentWindowSurface(const Surface& frame, bool windowed) {
  SDL_Surface* s = SDL_GetWindowSurface(gPresentWindow);  // made again after a resize
  if (!s || s->w <= 0 || s->h <= 0) return false;
  // The size is compared as well as the pointer, since a new surface may come back at the old
  // address.
  if (s != gSurface || s->w != gSurfaceW || s->h != gSurfaceH) {
    gSurface = s;
    gSurfaceW = s->w;
    gSurfaceH = s->h;
    gRepaintAll = true;
  }
  const Rect fit = FitPicture(s->w, s->h, frame.Width(), frame.Height(), !windowed);
  // The fit can round a side down to 0: a 640 x 480 frame on a surface 1 pixel wide gets the
  // height 1 * 480 / 640 = 0.
  if (fit.Empty()) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  // The bars are painted just on a full repaint; later presents touch only the picture's
  // rectangle, so the bars stay black.
  if (gRepaintAll) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  const Fill fill = FillFor(s->format->format);
  auto* at = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(fit.top) * s->pitch +
             static_cast<ptrdiff_t>(fit.left) * s->format->BytesPerPixel;
  bool drawn = true;
  if (fit.Width() == frame.Width() && fit.Height() == frame.Height()) {
    FillPixels(frame, at, s->pitch, fill, s->format->format);
  } else if (fill == Fill::Xrgb || fill == Fill::Xbgr) {
    gScaler.Scale(frame.Pixels(), frame.Pitch(), frame.Width(), frame.Height(), at, s->pitch, fit.Width(),
                  fit.Height(), fill == Fill::Xrgb ? PixelOrder::Xrgb : PixelOrder::Xbgr);
  } else {
    // A screen of another depth: SDL scales and converts.
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // The view shares the frame's memory, so new content in the same buffer shows without
    // rebuilding it. The surface was unlocked above because SDL must not blit to a locked one.
    if (!gFrameView || gFrameView->pixels != frame.Pixels() || gFrameView->w != frame.Width() ||
        gFrameView->h != frame.Height()) {
      if (gFrameView) SDL_FreeSurface(gFrameView);
      gFrameView = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(frame.Pixels()), frame.Width(),
                                                      frame.Height(), 16, frame.Pitch(), SDL_PIXELFORMAT_RGB565);
    }
    SDL_Rect dst{fit.left, fit.top, fit.Width(), fit.Height()};
    drawn = gFrameView && SDL_BlitScaled(gFrameView, nullptr, s, &dst) == 0;
    // Locked again so that the unlock shared by all three branches has its matching lock.
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  // Returning here leaves gRepaintAll set, so a failed full repaint is tried again with the next
  // frame.
  if (!drawn) return false;
  if (gRepaintAll) {
    gRepaintAll = false;
    return SDL_UpdateWindowSurface(gPresentWindow) == 0;
  }
  const SDL_Rect area{fit.left, fit.top, fit.Width(), fit.Height()};
  return SDL_UpdateWindowSurfaceRects(gPresentWindow, &area, 1) == 0;
}

}  // namespace

namespace detail {

// Tries an accelerated renderer, then the window surface, then SDL's software renderer. Closing
// first lets it be called again for another window. In PEXMORA_PRESENT, "surface" rules out both
// renderers, and "renderer" keeps the first one even if it draws in software; other values change
// nothing.
bool OpenPresenter(SDL_Window* window) {
  ClosePresenter();
  gPresentWindow = window;
  const char* forced = std::getenv("PEXMORA_PRESENT");
  const bool surfaceOnly = forced && std::strcmp(forced, "surface") == 0;
  const bool rendererWanted = forced && std::strcmp(forced, "renderer") == 0;
  // The window surface goes straight to the display server, never through a
  // renderer that SDL would make for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (!surfaceOnly) {
    gRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // The renderer has to be gone before SDL_GetWindowSurface is called, as SDL does not allow
    // both on one window.
    if (gRenderer && !rendererWanted && DrawsInSoftware(gRenderer)) {
      SDL_DestroyRenderer(gRenderer);
      gRenderer = nullptr;
    }
  }
  if (!gRenderer && SDL_GetWindowSurface(window)) {
    gPath = Path::WindowSurface;
    gPathName = "window surface";
    gRepaintAll = true;
    return true;
  }
  // Reached when there is no window surface either. With "surface" forced no renderer is tried,
  // and opening fails.
  if (!gRenderer && !surfaceOnly) gRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!gRenderer) {
    std::printf("SDL renderer could not be created: %s\n", SDL_GetError());
    gPresentWindow = nullptr;
    return false;
  }
  ChooseTextureFormat();
  gPath = Path::Texture;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(gRenderer, &info);
  std::snprintf(gPathNameBuffer, sizeof gPathNameBuffer, "%s texture (%s)", SDL_GetPixelFormatName(gTextureFormat),
                info.name);
  gPathName = gPathNameBuffer;
  return true;
}

// The texture goes before its renderer, because destroying a renderer also frees its textures. The
// window surface belongs to the window and is merely forgotten. The cleared pointers make a second
// call harmless.
void ClosePresenter() {
  if (gTexture) SDL_DestroyTexture(gTexture);
  if (gRenderer) SDL_DestroyRenderer(gRenderer);
  gTexture = nullptr;
  gRenderer = nullptr;
  gTextureW = gTextureH = 0;
  if (gFrameView) SDL_FreeSurface(gFrameView);
  gFrameView = nullptr;
  gSurface = nullptr;
  gSurfaceW = gSurfaceH = 0;
  gPresentWindow = nullptr;
  gPath = Path::None;
  gPathName = "none";
}

// Takes effect at the next surface present; the texture path redraws its whole output for each
// frame and does not look at it.
void RepaintWholeWindow() { gRepaintAll = true; }

}  // namespace detail

bool PresentFrame(const Surface& frame, bool windowed) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return false;
  switch (gPath) {
    case Path::Texture: return PresentTexture(frame, windowed);
    case Path::WindowSurface: return PresentWindowSurface(frame, windowed);
    case Path::None: break;
  }
  // With no path open nothing is drawn, and the result is success only when IsHeadless says so.
  return IsHeadless();
}

// The text belongs to this module; for the texture path it sits in a buffer that the next
// successful opening of that kind overwrites.
const char* PresentPathName() { return gPathName; }

}  // namespace plat
