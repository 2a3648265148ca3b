// The screen transitions. Each frame the new screen is drawn as usual; an
// effect copies the part it has uncovered from the back buffer into the
// snapshot of the old screen and draws the snapshot over the whole back
// buffer, so the uncovered part shows the live new screen and the rest the
// old one. Wipes and corners advance a fixed 15 pixels a frame; only the
// zoom follows the speed factor.
#include "engine/Transition.h"

#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Panels.h"
#include "platform/Random.h"

uint8_t gTransitionActive = 0;
int32_t gTransitionEffect = 0;
int32_t gTransitionCounter = 0;
int32_t gTransitionStep = 15;
uint8_t gTransitionJustStarted = 0;
uint32_t gTransitionRequest = 0;
const int32_t* gScreenSwipe = nullptr;
BOB gScreenBob;
BOB gTransitionZoomBob;
TransitionZoomState gTransitionZoom;

bool ScreenSwipeOn() { return gScreenSwipe && *gScreenSwipe != 0; }

Surface* TransitionSurface(int n) {
  return gScreenBob.state && n >= 0 && n < 2 && n < gScreenBob.numFrames ? gScreenBob.frames[n] : nullptr;
}

namespace {

constexpr Rect kScreen{0, 0, 800, 600};
constexpr uint16_t kZoomShapeColour = 0x5057;
constexpr uint16_t kZoomWindowColour = 0xF81F;  // the snapshot's key: the new screen shows through

// Copies the rectangle (cut to the screen) from the back buffer into the
// snapshot at the same place.
void Uncover(Surface* snapshot, int x0, int y0, int x1, int y1) {
  if (!snapshot || !gBackBuffer) return;
  const Rect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, 800), std::min(y1, 600)};
  if (r.Empty()) return;
  KeyedAlphaBlit(gBackBuffer, snapshot, r, r, 0, 0, 0, 0, 1);
}

void Show(Surface* snapshot) {
  if (snapshot) BlitTransitionStep(snapshot);
}

// Effects 0..3: the end is tested first, and the last frame draws nothing.
void Wipe(int effect, Surface* snap, int32_t* counter) {
  const int c = *counter, s = gTransitionStep;
  const int end = effect == TransitionWipeRight || effect == TransitionWipeLeft ? 815 : 615;
  if (c + s >= end) {
    *counter = 0;
    return;
  }
  switch (effect) {
    case TransitionWipeRight: Uncover(snap, 0, 0, std::min(c + s, 800), 600); break;
    case TransitionWipeUp: Uncover(snap, 0, std::max(600 - c - s, 0), 800, 600); break;
    case TransitionWipeLeft: Uncover(snap, std::max(800 - c - s, 0), 0, 800, 600); break;
    default: Uncover(snap, 0, 0, 800, std::min(c + s, 600)); break;
  }
  Show(snap);
  *counter += s;
}

// Effects 4..11: they always draw, and test the end after drawing.
void Grow(int effect, Surface* snap, int32_t* counter) {
  const int c = *counter;
  const int q = static_cast<int>(0.75 * c);  // the screen's 4:3 shape
  bool end = c > 799 || q > 599;
  switch (effect) {
    case TransitionCornerBottomRight: Uncover(snap, 800 - c, 600 - q, 800, 600); break;
    case TransitionCornerBottomLeft: Uncover(snap, 0, 600 - q, c, 600); break;
    case TransitionCornerTopRight: Uncover(snap, 800 - c, 0, 800, q); break;
    case TransitionCornerTopLeft: Uncover(snap, 0, 0, c, q); break;
    case TransitionQuadrantsFromCentre: {
      const int dx = std::max(400 - c, 0), dy = std::max(300 - q, 0);
      if (dx < 400 && dy < 300) Uncover(snap, dx, dy, 400, 300);
      if (800 - dx > 400 && 600 - dy > 300) Uncover(snap, 400, 300, 800 - dx, 600 - dy);
      end = dx < 1 || dy < 1;
      break;
    }
    case TransitionShutterVertical: {
      const int h = std::min(c, 300);
      if (h > 0) {
        Uncover(snap, 0, 0, 800, h);
        Uncover(snap, 0, 600 - h, 800, 600);
      }
      end = h >= 300;
      break;
    }
    case TransitionShutterHorizontal: {
      const int w = c / 2;
      Uncover(snap, 0, 0, w, 600);
      Uncover(snap, 800 - w, 0, 800, 600);
      end = w >= 400;
      break;
    }
    default: {  // the square from the centre, as its four quarters
      const int a = c;
      Uncover(snap, 400 - a, 300 - a, 400, 300);
      Uncover(snap, 400, 300 - a, 400 + a, 300);
      Uncover(snap, 400 - a, 300, 400, 300 + a);
      Uncover(snap, 400, 300, 400 + a, 300 + a);
      end = 400 + a > 799 || 300 + a > 599;
      break;
    }
  }
  Show(snap);
  *counter += gTransitionStep;
  if (end) *counter = 0;
}

// The zoom's shape image: a 500 x 500 square whose triangle (250, 0),
// (0, 500), (500, 500) is the window onto the new screen.
void DrawZoomShape() {
  Surface* frame = gTransitionZoomBob.state && gTransitionZoomBob.numFrames > 0 ? gTransitionZoomBob.frames[0] : nullptr;
  if (!frame) return;
  const int32_t* s = gTransitionZoom.shapeRect;
  const Rect shape{s[0], s[1], s[2], s[3]};
  frame->Fill(kZoomShapeColour, &shape);
  int32_t pitch = 0;
  uint16_t* memory = LockSurface(frame, &pitch);
  if (memory && frame->Width() > 501 && frame->Height() > 500) {
    FillGradientPolygon(memory, pitch, kZoomWindowColour, 250.0f, 0.0f, 0.0f, 500.0f, 500.0f, 500.0f);
  }
  UnlockSurface(frame);
}

void Zoom() {
  TransitionZoomState& z = gTransitionZoom;
  if (gTransitionJustStarted) {
    z = TransitionZoomState{};
    DrawZoomShape();
    gTransitionCounter = 1;
  }
  Surface* snap = TransitionSurface(0);
  Surface* old = TransitionSurface(1);
  if (snap && old) KeyedAlphaBlit(old, snap, kScreen, kScreen, 0, 0, 0, 0, 1);
  const float side = z.baseWidth * z.scale;
  z.destination[0] = static_cast<int32_t>(400.0f - side / 2.0f);
  z.destination[1] = static_cast<int32_t>(300.0f - side / 2.0f);
  z.destination[2] = static_cast<int32_t>(static_cast<float>(z.destination[0]) + side);
  z.destination[3] = static_cast<int32_t>(static_cast<float>(z.destination[1]) + side);
  if (snap && gTransitionZoomBob.state) {
    gTransitionZoomBob.currFrame = 0;
    const int32_t* s = z.shapeRect;
    const int32_t* d = z.destination;
    BlitBobClipped(&gTransitionZoomBob, snap, gScreenRect, Rect{s[0], s[1], s[2], s[3]}, Rect{d[0], d[1], d[2], d[3]},
                   0);
  }
  const float sf = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  z.scale += z.increment / sf;
  if (side > z.endSize) gTransitionCounter = 0;
  Show(snap);
  gTransitionJustStarted = 0;
}

}  // namespace

void SnapshotScreen(Surface* source) {
  for (int n = 0; n < 2; ++n) {
    Surface* s = TransitionSurface(n);
    if (!s) continue;
    s->Fill(0, nullptr);
    if (source) KeyedAlphaBlit(source, s, gScreenRect, gScreenRect, 0, 0, 0, 0, 1);
  }
}

void BlitTransitionStep(Surface* surface) {
  if (!surface || !gBackBuffer) return;
  BlitSurfaceAlpha(surface, gBackBuffer, kScreen, kScreen, 0, 0, 1.0f);
}

void StartTransition(int effect) {
  if (effect < -1 || effect >= kTransitionEffects || !ScreenSwipeOn()) return;
  gTransitionJustStarted = 1;
  gTransitionActive = 1;
  gTransitionEffect = effect == -1 ? plat::Random() % kTransitionEffects : effect;
  SnapshotScreen(gBackBuffer);
}

int StartRandomTransition() {
  if (!ScreenSwipeOn()) return 0;
  gTransitionActive = 1;
  StartTransition(-1);
  return 1;
}

void PlayTransition() {
  const int effect = gTransitionEffect;
  if (effect >= TransitionWipeRight && effect <= TransitionWipeDown) {
    Wipe(effect, TransitionSurface(0), &gTransitionCounter);
  } else if (effect >= TransitionCornerBottomRight && effect <= TransitionSquareFromCentre) {
    Grow(effect, TransitionSurface(0), &gTransitionCounter);
  } else if (effect == TransitionZoom) {
    Zoom();
  }
}
