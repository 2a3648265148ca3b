// Drawing a BOB's current frame: keyed, stretched, alpha-blended with the
// pulses, clipped to a rectangle and wrapped vertically.
#include "engine/BobDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/AlphaBlit.h"
#include "engine/DrawRecord.h"
#include "engine/FrameTiming.h"

float gBobPulseValue = 125.0f;
uint32_t gBobPulseFalling = 0;
float gSurfacePulseValue = 100.0f;
int32_t gSurfacePulseAlpha = 100;
uint32_t gSurfacePulseRising = 1;

namespace {

bool Visible(const BOB* bob) { return (bob->attr & BobAttrVisible) != 0; }

Rect OwnRect(const BOB* bob) { return Rect{bob->x, bob->y, bob->x + bob->width, bob->y + bob->height}; }
Rect FrameRect(const BOB* bob) { return Rect{0, 0, bob->width, bob->height}; }

// Stretches of pictures, kept from one draw to the next while the picture's
// surface has not changed (a panel's texture, the HUD's shape icons, often
// several of one size in a frame): each is kept beside its source's serial,
// generation and rectangle, made without the key and carrying the source's
// key. The alpha draws blend it; a keyed draw copies it with the key, which
// puts down the same pixels as the keyed stretch itself. A stretch lies in
// the top left corner of its surface, which is of its size class; the
// surface of a stretch given up that does not hold the next one is kept
// aside for a later one it holds, so that pictures taking turns (the
// shapes' icons, the HUD editors' panels) make no surface.
constexpr int kKeptStretches = 64;
constexpr int kSpareStretchSurfaces = 32;
constexpr int kKeptStretchPixels = 256 * 256;  // larger keyed stretches are made every time
struct KeptStretch {
  Surface* surface = nullptr;
  uint32_t lastUse = 0;
  bool holds = false;
  uint64_t serial = 0;
  uint64_t generation = 0;
  Rect src{};
  int width = 0, height = 0;  // the stretch's size, in the surface's corner
};
KeptStretch gKeptStretches[kKeptStretches];
uint32_t gKeptStretchClock = 0;
Surface* gSpareStretchSurfaces[kSpareStretchSurfaces] = {};
int gSpareStretchCount = 0;

// The size of the surface a stretch of width x height is kept in: every
// stretch up to 128 x 128 in one of 128 x 128, every one up to 256 x 256 in
// one of 256 x 256 (so that a surface given up holds the next stretch of
// its class, whatever its size), a larger one in one of its own size.
struct SurfaceSize {
  int width, height;
};
SurfaceSize KeptSurfaceSize(int width, int height) {
  for (const int side : {128, 256}) {
    if (width <= side && height <= side) return SurfaceSize{side, side};
  }
  return SurfaceSize{width, height};
}
bool Serves(const Surface* s, int width, int height) {
  const SurfaceSize size = KeptSurfaceSize(width, height);
  return s && s->Width() == size.width && s->Height() == size.height;
}

// A spare surface that holds a stretch of the size, taken from the spares;
// null when none does.
Surface* TakeSpareSurface(int width, int height) {
  for (int i = gSpareStretchCount - 1; i >= 0; --i) {
    Surface* s = gSpareStretchSurfaces[i];
    if (!Serves(s, width, height)) continue;
    for (int j = i + 1; j < gSpareStretchCount; ++j) gSpareStretchSurfaces[j - 1] = gSpareStretchSurfaces[j];
    --gSpareStretchCount;
    return s;
  }
  return nullptr;
}

// A surface given up, kept with the spares when it is of a size class (the
// oldest spare let go when they are full), else let go.
void KeepSpareSurface(Surface* s) {
  if (!s) return;
  const bool classed = s->Width() == s->Height() && (s->Width() == 128 || s->Width() == 256);
  if (!classed) {
    ReleaseSurface(s);
    return;
  }
  if (gSpareStretchCount == kSpareStretchSurfaces) {
    ReleaseSurface(gSpareStretchSurfaces[0]);
    for (int i = 1; i < kSpareStretchSurfaces; ++i) gSpareStretchSurfaces[i - 1] = gSpareStretchSurfaces[i];
    --gSpareStretchCount;
  }
  gSpareStretchSurfaces[gSpareStretchCount++] = s;
}

// The kept stretch of src (on the source) to width x height, made when it
// is not kept yet, in the top left corner of the surface given; null when
// no surface can be made for it. A new stretch takes the place of the one
// used least recently among those whose surface holds it and that no draw
// asked for lately (not within the last kKeptStretches stretches), else of
// the one used least recently. It stays the draws' own: the caller uses it
// at once and does not release it.
Surface* KeptStretchOf(const Surface& source, const Rect& src, int width, int height) {
  KeptStretch* stale = nullptr;   // this stretch, kept of an earlier generation
  KeptStretch* empty = nullptr;
  KeptStretch* oldest = nullptr;  // the least recently used one
  KeptStretch* oldestHolding = nullptr;  // the least recently used one, not lately, whose surface holds it
  for (KeptStretch& k : gKeptStretches) {
    if (!k.surface) {
      if (!empty) empty = &k;
      continue;
    }
    if (k.serial == source.Serial() && k.src == src && k.width == width && k.height == height) {
      if (k.holds && k.generation == source.Generation()) {
        k.lastUse = ++gKeptStretchClock;
        return k.surface;
      }
      stale = &k;
    }
    if (!oldest || k.lastUse < oldest->lastUse) oldest = &k;
    if (gKeptStretchClock - k.lastUse > static_cast<uint32_t>(kKeptStretches) && Serves(k.surface, width, height) &&
        (!oldestHolding || k.lastUse < oldestHolding->lastUse)) {
      oldestHolding = &k;
    }
  }
  KeptStretch* pick = stale ? stale : (empty ? empty : (oldestHolding ? oldestHolding : oldest));
  if (pick->surface && !Serves(pick->surface, width, height)) {
    KeepSpareSurface(pick->surface);
    pick->surface = nullptr;
  }
  if (!pick->surface) pick->surface = TakeSpareSurface(width, height);
  if (!pick->surface) {
    const SurfaceSize size = KeptSurfaceSize(width, height);
    pick->surface = CreateOffscreenSurface(size.width, size.height, kSystemMemory, 0);
  }
  if (!pick->surface) return nullptr;
  const Rect whole{0, 0, width, height};
  pick->surface->Blit(&whole, source, &src, 0);
  pick->surface->SetColorKey(source.ColorKey());
  // A locked source may be written meanwhile: it is stretched every time.
  pick->holds = !source.IsLocked();
  pick->serial = source.Serial();
  pick->generation = source.Generation();
  pick->src = src;
  pick->width = width;
  pick->height = height;
  pick->lastUse = ++gKeptStretchClock;
  return pick->surface;
}

int KeyedBlit(Surface* surface, const Rect& dst, const Surface* frame, const Rect& src) {
  if (!surface || !frame) return 0;
  NoteDrawnPicture(surface, frame, dst);
  const int64_t area = static_cast<int64_t>(dst.Width()) * dst.Height();
  const bool stretched = dst.Width() != src.Width() || dst.Height() != src.Height();
  if (stretched && frame != surface && frame->HasColorKey() && !dst.Empty() && area <= kKeptStretchPixels &&
      !src.Empty() && src.left >= 0 && src.top >= 0 && src.right <= frame->Width() &&
      src.bottom <= frame->Height()) {
    if (const Surface* kept = KeptStretchOf(*frame, src, dst.Width(), dst.Height())) {
      const Rect whole{0, 0, dst.Width(), dst.Height()};
      return surface->Blit(&dst, *kept, &whole, plat::kBlitKeySource) ? 1 : 0;
    }
  }
  return surface->Blit(&dst, *frame, &src, plat::kBlitKeySource) ? 1 : 0;
}

// The shared pulse of the stretched alpha draws: 125..250 and back, one unit
// a frame at the reference rate.
void AdvanceBobPulse() {
  const float s = 1.0f / gSpeedFactorCopy;
  if (!gBobPulseFalling) {
    if (s > 0.0f) gBobPulseValue += s;
    if (gBobPulseValue >= 250.0f) gBobPulseFalling = 1;
  } else {
    if (s > 0.0f) gBobPulseValue -= s;
    if (gBobPulseValue <= 125.0f) gBobPulseFalling = 0;
  }
}

// The one-colour work surfaces of the stretched draws (a panel's fill, the
// band under a line of text), kept from one draw to the next so that a
// frame's panels make none. Each remembers the colour it holds over its top
// left corner; a draw uses that corner at its own size, so a surface serves
// every size it is large enough for, and one that is too small for every
// draw is made larger (the largest sizes are reached in the first frames).
constexpr int kWorkSurfaces = 8;
struct WorkSurface {
  Surface* surface = nullptr;
  uint32_t lastUse = 0;
  int heldWidth = 0, heldHeight = 0;  // the corner that shows the colour
  uint16_t colour = 0;
};
WorkSurface gOneColourWork[kWorkSurfaces];
uint32_t gWorkClock = 0;

bool Fits(const WorkSurface& w, int width, int height) {
  return w.surface && w.surface->Width() >= width && w.surface->Height() >= height;
}

// A work surface with a corner of width x height in the colour: one that
// holds it already, else one large enough that was used least recently
// (filled), else the least recently used one made large enough.
WorkSurface* WorkSurfaceOf(WorkSurface (&pool)[kWorkSurfaces], int width, int height, uint16_t colour) {
  WorkSurface* pick = nullptr;
  for (WorkSurface& w : pool) {
    if (Fits(w, width, height) && w.colour == colour && w.heldWidth >= width && w.heldHeight >= height) {
      w.lastUse = ++gWorkClock;
      return &w;
    }
  }
  for (WorkSurface& w : pool) {
    if (Fits(w, width, height) && (!pick || w.lastUse < pick->lastUse)) pick = &w;
  }
  if (!pick) {
    pick = &pool[0];
    for (WorkSurface& w : pool) {
      if (!w.surface) {
        pick = &w;
        break;
      }
      if (w.lastUse < pick->lastUse) pick = &w;
    }
    const int newWidth = std::max(width, pick->surface ? pick->surface->Width() : 0);
    const int newHeight = std::max(height, pick->surface ? pick->surface->Height() : 0);
    ReleaseSurface(pick->surface);
    pick->heldWidth = pick->heldHeight = 0;
    pick->surface = CreateOffscreenSurface(newWidth, newHeight, kSystemMemory, 0);
    if (!pick->surface) return nullptr;
  }
  if (pick->colour != colour) pick->heldWidth = pick->heldHeight = 0;
  if (pick->heldWidth < width || pick->heldHeight < height) {
    // The corner grown to cover the draw (all of it filled again: a small
    // corner costs little).
    pick->heldWidth = std::max(pick->heldWidth, width);
    pick->heldHeight = std::max(pick->heldHeight, height);
    const Rect corner{0, 0, pick->heldWidth, pick->heldHeight};
    pick->surface->Fill(colour, &corner);
    pick->colour = colour;
  }
  pick->lastUse = ++gWorkClock;
  return pick;
}

// True when every pixel of r (which lies on the surface) is one colour,
// given in *colour. Most pictures differ within their first row.
bool OneColour(const Surface& source, const Rect& r, uint16_t* colour) {
  const uint16_t c = source.Row(r.top)[r.left];
  const int n = r.Width();
  for (int y = r.top; y < r.bottom; ++y) {
    const uint16_t* row = source.Row(y) + r.left;
    uint16_t differ = 0;
    for (int i = 0; i < n; ++i) differ |= static_cast<uint16_t>(row[i] ^ c);
    if (differ) return false;
  }
  *colour = c;
  return true;
}

// A one-colour work surface whose corner of the size shows the colour.
Surface* OneColourWork(int width, int height, uint16_t colour) {
  WorkSurface* w = WorkSurfaceOf(gOneColourWork, width, height, colour);
  return w ? w->surface : nullptr;
}

// A black work surface of the destination's size with the source rectangle
// stretched onto it without the key; null when it cannot be made. It stays
// the draws' own: the caller uses it at once and does not release it.
Surface* StretchedCopy(const Surface& source, const Rect& src, int width, int height) {
  const bool onSource = !src.Empty() && src.left >= 0 && src.top >= 0 && src.right <= source.Width() &&
                        src.bottom <= source.Height();
  // The blit refuses a rectangle off the source: the surface stays black.
  if (!onSource) return OneColourWork(width, height, 0);
  // A stretch of one colour is that colour throughout.
  uint16_t colour = 0;
  if (OneColour(source, src, &colour)) return OneColourWork(width, height, colour);
  return KeptStretchOf(source, src, width, height);
}

}  // namespace

int DrawBob(const BOB* bob, Surface* surface) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  return KeyedBlit(surface, OwnRect(bob), BobCurrentFrame(bob), FrameRect(bob));
}

int DrawBobScaled(const BOB* bob, int width, int height, Surface* surface, int mode) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  const Rect dst{bob->x, bob->y, bob->x + width, bob->y + height};
  switch (mode) {
    case 0: return KeyedBlit(surface, dst, BobCurrentFrame(bob), FrameRect(bob));
    case 1: return BlitBobAlpha(bob, surface, dst, FrameRect(bob), 1, 1);
    case 2: return BlitBobAlpha(bob, surface, dst, FrameRect(bob), 1, 0);
    default: return 1;
  }
}

namespace {

// A pulsing sprite's own alpha, one step on: it bounces between 85 and 255.
int StepOwnPulse(BOB* bob) {
  int32_t& own = bob->workInts[5];
  int32_t& step = bob->workInts[6];
  own += step;
  if (own < 86) {
    own = 85;
    step = -step;
  } else if (own > 254) {
    own = 255;
    step = -step;
  }
  return own;
}

}  // namespace

int DrawBobAlpha(BOB* bob, Surface* surface, int alpha, int pulse, int target) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame || !surface) return 0;
  if (alpha == 0) return KeyedBlit(surface, OwnRect(bob), frame, FrameRect(bob));
  int a = alpha;
  uint32_t key = 0;
  int32_t& own = bob->workInts[5];
  int32_t& step = bob->workInts[6];
  if (!pulse) {
    key = frame->ColorKey();
    const int m = AbsInt(alpha);
    a = m == 1 ? 100 : (m == 2 ? 120 : alpha);
  } else if (target < 1) {
    a = StepOwnPulse(bob);
    key = 255;
  } else {
    if (own < target) own += step;
    a = own;
    key = 0;
  }
  NoteDrawnPicture(surface, frame, OwnRect(bob));
  AlphaBlit(frame, surface, bob->x, bob->y, FrameRect(bob), a, key, 16);
  return 1;
}

int DrawBobPulsingKeyed(BOB* bob, Surface* surface) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame || !surface) return 0;
  NoteDrawnPicture(surface, frame, OwnRect(bob));
  AlphaBlit(frame, surface, bob->x, bob->y, FrameRect(bob), StepOwnPulse(bob), frame->ColorKey(), 16);
  return 1;
}

int DrawBobScaledAlpha(const BOB* bob, int width, int height, Surface* surface, int alpha) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame || !surface || width <= 0 || height <= 0) return 0;
  if (alpha == 0) {
    return KeyedBlit(surface, Rect{bob->x, bob->y, bob->x + width, bob->y + height}, frame,
                     FrameRect(bob));
  }
  Surface* t = StretchedCopy(*frame, FrameRect(bob), width, height);
  if (!t) return 0;
  NoteDrawnPicture(surface, frame, Rect{bob->x, bob->y, bob->x + width, bob->y + height});
  AlphaBlit(t, surface, bob->x, bob->y, Rect{0, 0, width, height},
            AbsInt(alpha) < 4 ? 125 : alpha, 0, 16);
  return 1;
}

int BlitBobAlpha(const BOB* bob, Surface* surface, Rect dst, Rect src, int alpha, int pulse) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  if (dst.Empty() || src.Empty()) return 0;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame || !surface) return 0;
  if (alpha == 0) return KeyedBlit(surface, dst, frame, src);
  if (dst.Width() < 2 || dst.Height() < 2) return 0;
  if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
    Surface* cached = bob->frameCacheBuilt ? bob->frameCache[bob->currFrame] : nullptr;
    NoteDrawnPicture(surface, frame, dst);
    if (cached) {
      AlphaBlit(cached, surface, dst.left, dst.top, src, 100, 0, 16);
    } else {
      AlphaBlit(frame, surface, dst.left, dst.top, src, AbsInt(alpha) > 3 ? alpha : 140, 0, 16);
    }
    return 1;
  }
  // The source rectangle must lie on the frame to be stretched.
  if (src.left < 0 || src.top < 0 || src.right > frame->Width() || src.bottom > frame->Height()) {
    return 0;
  }
  Surface* t = StretchedCopy(*frame, src, dst.Width(), dst.Height());
  if (!t) return 0;
  int a = alpha;
  if (pulse) {
    AdvanceBobPulse();
    a = static_cast<int>(gBobPulseValue);
  }
  NoteDrawnPicture(surface, frame, dst);
  AlphaBlit(t, surface, dst.left, dst.top, Rect{0, 0, dst.Width(), dst.Height()}, a, 0, 16);
  return 1;
}

namespace {

// Cuts the destination to the clip rectangle and the source in proportion;
// false when the destination lies wholly outside.
bool ClipPair(const Rect& clip, Rect* src, Rect* dst) {
  if (dst->right < clip.left || dst->left > clip.right || dst->bottom < clip.top ||
      dst->top > clip.bottom) {
    return false;
  }
  const int64_t sw = src->Width(), sh = src->Height();
  const int64_t dw = dst->Width(), dh = dst->Height();
  if (dw <= 0 || dh <= 0) return false;
  if (dst->left < clip.left) {
    src->left += static_cast<int32_t>((clip.left - dst->left) * sw / dw);
    dst->left = clip.left;
  }
  if (dst->right > clip.right) {
    src->right -= static_cast<int32_t>((dst->right - clip.right) * sw / dw);
    dst->right = clip.right;
  }
  if (dst->top < clip.top) {
    src->top += static_cast<int32_t>((clip.top - dst->top) * sh / dh);
    dst->top = clip.top;
  }
  if (dst->bottom > clip.bottom) {
    src->bottom -= static_cast<int32_t>((dst->bottom - clip.bottom) * sh / dh);
    dst->bottom = clip.bottom;
  }
  return true;
}

}  // namespace

int BlitBobClipped(const BOB* bob, Surface* surface, Rect clip, Rect src, Rect dst, int alpha) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  if (!ClipPair(clip, &src, &dst)) return 1;
  return BlitBobAlpha(bob, surface, dst, src, alpha, 0);
}

int DrawBobClipped(const BOB* bob, Surface* surface, Rect area, int wrap, int alpha) {
  if (!bob) return 0;
  if (!Visible(bob)) return 1;
  if (!wrap) return BlitBobClipped(bob, surface, area, FrameRect(bob), OwnRect(bob), alpha);
  Surface* frame = BobCurrentFrame(bob);
  const int bottom = area.bottom, top = area.top;
  if (bob->y + bob->height > bottom) {
    const int above = bottom - bob->y;  // rows of the frame above the bottom
    int ok = 1;
    if (above > 0) {
      ok = KeyedBlit(gBackBuffer, Rect{bob->x, bob->y, bob->x + bob->width, bottom}, frame,
                     Rect{0, 0, bob->width, above});
    }
    const int first = above > 0 ? above : 0;
    if (first < bob->height && bob->y > top) {
      ok = KeyedBlit(gBackBuffer, Rect{bob->x, top, bob->x + bob->width, bob->y}, frame,
                     Rect{0, first, bob->width, bob->height}) && ok;
    }
    return ok;
  }
  return KeyedBlit(surface, OwnRect(bob), frame, FrameRect(bob));
}

int DrawBobScaledClipped(const BOB* bob, Surface* surface, int width, int height, Rect clip,
                         int alpha) {
  if (!bob) return 0;
  return BlitBobClipped(bob, surface, clip, FrameRect(bob),
                        Rect{bob->x, bob->y, bob->x + width, bob->y + height}, alpha);
}

int BlitSurfaceAlpha(Surface* source, Surface* destination, Rect dst, Rect src, int alpha,
                     int pulse, float frameRateFactor) {
  if (pulse) {
    const float s = 1.0f / frameRateFactor;
    if (gSurfacePulseRising) {
      if (s >= 0.0f) gSurfacePulseValue += s;
      gSurfacePulseAlpha = static_cast<int32_t>(gSurfacePulseValue);
      if (gSurfacePulseAlpha >= 255) gSurfacePulseRising = 0;
    } else {
      gSurfacePulseValue -= s;
      gSurfacePulseAlpha = static_cast<int32_t>(gSurfacePulseValue);
      if (gSurfacePulseAlpha < 101) gSurfacePulseRising = 1;
    }
  }
  if (!source || !destination || dst.Empty() || src.Empty()) return 0;
  if (alpha == 0) return KeyedBlit(destination, dst, source, src);
  if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
    NoteDrawnPicture(destination, source, dst);
    AlphaBlit(source, destination, dst.left, dst.top, src, pulse ? gSurfacePulseAlpha : 100, 0, 16);
    return 1;
  }
  if (src.left < 0 || src.top < 0 || src.right > source->Width() || src.bottom > source->Height()) {
    return 0;
  }
  Surface* t = StretchedCopy(*source, src, dst.Width(), dst.Height());
  if (!t) return 0;
  NoteDrawnPicture(destination, source, dst);
  AlphaBlit(t, destination, dst.left, dst.top, Rect{0, 0, dst.Width(), dst.Height()}, 125, 0, 16);
  return 1;
}

int BlitSurfaceClipped(Surface* source, Surface* destination, Rect clip, Rect src, Rect dst,
                       int alpha) {
  if (!ClipPair(clip, &src, &dst)) return 1;
  return BlitSurfaceAlpha(source, destination, dst, src, alpha, 0, 1.0f);
}

float LerpFloat(float a, float b, float t) {
  const long double r = static_cast<long double>(a) +
                        (static_cast<long double>(b) - static_cast<long double>(a)) * t;
  return static_cast<float>(r);
}

int BobsOverlap(const BOB* a, const BOB* b) {
  if (!a || !b) return 0;
  return RectsOverlap(a->x, a->y, a->width, a->height, b->x, b->y, b->width, b->height);
}

int RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  const int64_t ax = x1, ay = y1, bx = x2, by = y2;
  return (ax < bx + w2 && bx < ax + w1 && ay < by + h2 && by < ay + h1) ? 1 : 0;
}

int BobOverlapsRect(const BOB* bob, int x, int y, int w, int h) {
  if (!bob) return 0;
  const int64_t dx = static_cast<int64_t>(bob->x) - x, dy = static_cast<int64_t>(bob->y) - y;
  return (-bob->width <= dx && dx <= w && -bob->height <= dy && dy <= h) ? 1 : 0;
}
