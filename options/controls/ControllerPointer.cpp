// The magnifying pointer: the arrows, "=", "-", Shift, the wheel and the
// controllers move, size and zoom it; it draws the lens over the picture
// under it, the laser dot at the click point and the pointer image, and
// places the 5 x 5 hit box that every hover and click test uses.
#include "options/ControllerPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "options/ColorSampling.h"
#include "options/MenuScreens.h"
#include "options/controls/PadBindings.h"
#include "tumblix/Arena.h"

uint32_t gWheelResizesPointer = 1;
int32_t gPadPointerPos[2] = {0, 0};

namespace {

constexpr int kDikEquals = 0x0D, kDikMinus = 0x0C, kDikPadPlus = 0x4E, kDikPadMinus = 0x4A;
constexpr int kDikLeftShift = 0x2A, kDikRightShift = 0x36;
constexpr int kDikUp = 0xC8, kDikDown = 0xD0, kDikLeft = 0xCB, kDikRight = 0xCD;
constexpr int kMinSize = 12, kMaxSize = 516, kSizeStep = 4, kZoomStep = 4;
constexpr int kLensSurfaceSide = 600;
constexpr uint16_t kLensKey = 0xFFFF;
constexpr int kHitBox = 5;

// fx and fy by exact pointer width.
struct LensFactor {
  int32_t w;
  float fx, fy;
};
constexpr LensFactor kLensFactors[] = {
    {32, 0.426f, 0.562f},  {36, 0.397f, 0.498f},  {40, 0.424f, 0.498f},  {44, 0.468f, 0.468f},
    {48, 0.431f, 0.448f},  {52, 0.54f, 0.515f},   {56, 0.553f, 0.515f},  {60, 0.516f, 0.472f},
    {64, 0.516f, 0.472f},  {68, 0.516f, 0.462f},  {72, 0.511f, 0.462f},  {76, 0.517f, 0.457f},
    {80, 0.517f, 0.457f},  {84, 0.508f, 0.449f},  {88, 0.516f, 0.461f},  {92, 0.516f, 0.447f},
    {96, 0.507f, 0.427f},  {100, 0.515f, 0.471f}, {104, 0.515f, 0.471f}, {108, 0.515f, 0.471f},
    {112, 0.514f, 0.463f}, {116, 0.514f, 0.463f}, {120, 0.51f, 0.452f},  {124, 0.51f, 0.45f},
    {128, 0.52f, 0.46f},   {132, 0.51f, 0.45f},   {136, 0.51f, 0.45f},   {140, 0.508f, 0.475f},
    {144, 0.508f, 0.471f}, {148, 0.508f, 0.471f}, {152, 0.508f, 0.471f}, {156, 0.508f, 0.471f},
    {160, 0.513f, 0.471f}, {164, 0.513f, 0.471f}, {168, 0.51f, 0.468f},  {172, 0.51f, 0.468f},
};

bool Held(int code) { return gKeyState[code] != 0; }

// Grows (or shrinks) the pointer by one step and, with the grow, zooms out.
void Resize(int32_t steps, bool zoomAlong) {
  gPadPointerSize += steps * kSizeStep;
  if (zoomAlong) gFrontEnd.lensZoom += kZoomStep;
}

void AnimatePointerImage() { AnimateSpriteInstance(&gPointerSprite, 0); }

// The keyboard and wheel rules; the first that applies is the only one.
bool KeyboardSizeAndZoom() {
  const bool wheelOn = gWheelResizesPointer == 1;
  const bool wheelUp = wheelOn && gMouseState.wheel > 10;
  const bool wheelDown = wheelOn && gMouseState.wheel < -10;
  const bool shift = Held(kDikLeftShift) || Held(kDikRightShift);
  const bool rb = gMouseButtons[1] != 0;
  const bool plus = Held(kDikEquals), minus = Held(kDikMinus);
  int32_t& zoom = gFrontEnd.lensZoom;
  if (wheelUp && (shift || rb)) {
    zoom -= kZoomStep;
  } else if (!wheelUp && shift && (plus || Held(kDikPadPlus))) {
    zoom -= kZoomStep;
  } else if (wheelDown && (shift || rb)) {
    zoom += kZoomStep;
  } else if (!wheelDown && shift && (minus || Held(kDikPadMinus))) {
    zoom += kZoomStep;
  } else if ((wheelUp || plus) && !IsAltDown()) {
    Resize(1, true);
  } else if (wheelDown || minus) {
    Resize(-1, false);
  } else {
    return false;
  }
  return true;
}

// A controller's zoom and size bindings: the first active one acts.
void ControllerSizeAndZoom() {
  for (int p = 0; p < 4; ++p) {
    for (int e : {PadZoomIn, PadZoomOut, PadBiggerPointer, PadSmallerPointer}) {
      const Binding& b = gPadBindingBlocks[p][e];
      if (!IsPadBindingActive(b.code, b.device, b.slot)) continue;
      if (e == PadZoomIn) gFrontEnd.lensZoom -= kZoomStep;
      if (e == PadZoomOut) gFrontEnd.lensZoom += kZoomStep;
      if (e == PadBiggerPointer) Resize(1, true);
      if (e == PadSmallerPointer) Resize(-1, false);
      AnimatePointerImage();
      return;
    }
  }
}

// The arrows move the pointer by the first player's speed, keeping the
// sub-pixel remainders; not during Tumblix play, where they steer shapes.
void ArrowMotion(uint32_t screen) {
  float* acc = gFrontEnd.arrowRemainder;  // [0] horizontal, [1] vertical
  const bool up = Held(kDikUp), down = Held(kDikDown), left = Held(kDikLeft), right = Held(kDikRight);
  if (up == down) acc[1] = 0.0f;
  if (left == right) acc[0] = 0.0f;
  if (screen == ScreenTumblixPlay) return;
  const float step = gFrontEnd.padPointerSpeed[0] / gSpeedFactor;
  const struct {
    bool held;
    int axis;
    int sign;
  } arrows[4] = {{up, 1, -1}, {down, 1, 1}, {left, 0, -1}, {right, 0, 1}};
  for (const auto& a : arrows) {
    if (!a.held) continue;
    if (step >= 0.0f) acc[a.axis] += step;
    if (acc[a.axis] >= 1.0f) {
      const int n = static_cast<int>(acc[a.axis]);
      (a.axis == 0 ? gPointerX : gPointerY) += a.sign * n;
      acc[a.axis] -= static_cast<float>(n);
    }
  }
}

void MarkControllerMotion() {
  gPointerActivity = 1;
  gPadPointerMoved = 1;
}

// The controllers' sticks and motion bindings; several controllers add up.
void StickMotion() {
  for (int s = 0; s < 4; ++s) {
    plat::Controller* pad = gPadControllers[s];
    if (!pad) continue;
    const Binding* block = gPadBindingBlocks[s];
    const float v = gFrontEnd.padPointerSpeed[s];
    const float d = v / gSpeedFactor;
    const auto axis = [&](int n) { return static_cast<int32_t>(plat::ControllerAxis(pad, n)); };
    const auto beyond = [&](int32_t value) { return std::abs(value) > gMouseThreshold; };
    const auto analog = [&](int32_t value) { return static_cast<float>(value) * (1.0f / 32767.0f) * v; };
    const auto active = [](const Binding& b) { return IsPadBindingActive(b.code, b.device, b.slot) != 0; };
    int32_t dx = 0, dy = 0;

    // Right.
    const Binding& right = block[PadMouseRight];
    if (right.code == PadLeftStickRight || right.code == PadLeftStickLeft) {
      const int32_t ax = axis(0);
      if (beyond(ax)) dx = static_cast<int32_t>(right.code > 0 ? analog(ax) : -analog(ax));
      MarkControllerMotion();
    } else if (right.code == PadRightStickRight || right.code == PadRightStickLeft) {
      const int32_t ax = axis(2);
      if (beyond(ax)) dx = static_cast<int32_t>(right.code > 0 ? analog(ax) : -analog(ax));
      if (right.code < 0) MarkControllerMotion();
    } else if (active(right)) {
      dx = static_cast<int32_t>(d);
    }
    // Left.
    const Binding& left = block[PadMouseLeft];
    if (left.code == PadLeftStickRight || left.code == PadRightStickRight) {
      const int32_t ax = axis(left.code == PadLeftStickRight ? 0 : 2);
      if (beyond(ax)) dx = static_cast<int32_t>(static_cast<float>(dx) - analog(ax));
      MarkControllerMotion();
    } else if (active(left)) {
      const int32_t before = dx;
      dx = static_cast<int32_t>(static_cast<float>(dx) - d);
      if (dx != before) MarkControllerMotion();
    }
    // Up.
    const Binding& up = block[PadMouseUp];
    if (up.code == PadLeftStickDown) {
      const int32_t ay = axis(1);
      if (beyond(ay)) dy = static_cast<int32_t>(-analog(ay));
      MarkControllerMotion();
    } else if (active(up)) {
      dy = static_cast<int32_t>(-d);
      if (dy != 0) MarkControllerMotion();
    }
    // Down.
    const Binding& down = block[PadMouseDown];
    if (down.code == PadLeftStickDown) {
      const int32_t ay = axis(1);
      if (beyond(ay)) {
        dy = static_cast<int32_t>(static_cast<float>(dy) + analog(ay));
        MarkControllerMotion();
      }
    } else if (active(down)) {
      const int32_t before = dy;
      dy = static_cast<int32_t>(static_cast<float>(dy) + d);
      if (dy != before) MarkControllerMotion();
    }
    gPointerX += dx;
    gPointerY += dy;
  }
}

// The keyset-mode notice at the bottom left.
void DrawKeysetNotice() {
  int on = 0, player = 0;
  for (int p = 0; p < 4; ++p) {
    if (gPadPointerOn[p] == 1) {
      ++on;
      player = p;
    }
  }
  if (on == 0 || !gBackBuffer) return;
  if (on == 1) {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "Player %d Controller Toggle", player + 1);
  } else {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "Multiple Controller Toggles");
  }
  const uint16_t panel = static_cast<uint16_t>(gPanelColor);
  gFrontEnd.DrawPanel(0, 580, 240, 20, panel, panel, 200, 0);
  DrawTextButtonCentred(gBackBuffer, gTextBuffer, 0, 580, 240, 20, -16, "Arial", 0, 11, 1, 0, 1);
}

Rect LensSquare() {
  const int side = gFrontEnd.lensZoom + 20;
  return Rect{0, 0, side, side};
}

Rect LensScreen() {
  const int32_t* r = gFrontEnd.lensScreen;
  return Rect{r[0], r[1], r[2], r[3]};
}

void DrawLaserDot(bool advance) {
  BOB& dot = gFrontEnd.laserDotBob;
  if (!dot.state || !gBackBuffer) return;
  SetBobPosition(&dot, gPadPointerPos[0], gPadPointerPos[1]);
  if (advance) AnimateBob(&dot);
  DrawBobClipped(&dot, gBackBuffer, Rect{0, 0, gBackBuffer->Width(), gBackBuffer->Height()}, 0, 100);
}

// The click point of the pointer image whose top-left corner is (x, y),
// w wide, with the tuning values a and b: the laser dot's corner, and the
// 5 x 5 hit box that every hover and click test uses.
void PlaceClickPoint(int32_t x, int32_t y, int32_t w, int32_t a, int32_t b) {
  gPadPointerPos[0] = x + (w - a) / 2 + 14 - 6;
  gPadPointerPos[1] = y + (b + w) / 2 + 14 - 8;
  gPointerBob.x = gPadPointerPos[0];
  gPointerBob.y = gPadPointerPos[1];
  gPointerBob.width = gPointerBob.height = kHitBox;
}

void DrawPointerImage() {
  gPointerSprite.drawWidth = gPointerSprite.drawHeight = gPadPointerSize;
  if (gPointerSprite.bob && gPointerSprite.bob->state && gBackBuffer) DrawSpriteInstance(&gPointerSprite);
}

}  // namespace

void TuneLens(int32_t w, int32_t* a, int32_t* b, float* fx, float* fy) {
  if (w <= 48) *a = 21, *b = -13;
  else if (w >= 52 && w <= 96) *a = 17, *b = -9;
  else if (w >= 100 && w <= 136) *a = 15, *b = -4;
  else if (w >= 140 && w <= 156) *a = 15, *b = 2;
  else if (w >= 168) *a = 14, *b = 5;
  for (const LensFactor& f : kLensFactors) {
    if (f.w == w) {
      *fx = f.fx;
      *fy = f.fy;
      return;
    }
  }
}

void PlacePointerHitBox() {
  // As the pointer step places it: the image centred on the pointer, at
  // its size within 12..516, with the tuning of that size.
  const FrontEnd& fe = gFrontEnd;
  const int32_t w = std::clamp(gPadPointerSize, kMinSize, kMaxSize);
  int32_t a = fe.lensTuneA, b = fe.lensTuneB;
  float fx = fe.lensTuneFx, fy = fe.lensTuneFy;
  TuneLens(w, &a, &b, &fx, &fy);
  PlaceClickPoint(gPointerX - gPadPointerSize / 2, gPointerY - gPadPointerSize / 2, w, a, b);
}

int FrontEnd::RunControllerPointer(int redraw) {
  DrawKeysetNotice();
  if (redraw == 1) {
    // Over the filtered picture: the same lens, dot and image again, with
    // nothing moved, sized or zoomed a second time.
    if (gPadPointerLens && lensZoom + 20 > 0 && lensZoom + 20 <= kLensSurfaceSide && gBackBuffer) {
      BlitSurfaceAlpha(gPadPointerLens, gBackBuffer, LensScreen(), LensSquare(), 0, 0, 1.0f);
    }
    DrawLaserDot(false);
    DrawPointerImage();
    return 0;
  }

  // Size and zoom from the keys and the wheel, then from the controllers.
  if (KeyboardSizeAndZoom()) AnimatePointerImage();
  ControllerSizeAndZoom();
  // Motion.
  ArrowMotion(arena ? arena->screenState : 0);
  StickMotion();

  // The size stays within 12..516; the lens never shows more than it is wide.
  gPadPointerSize = std::clamp(gPadPointerSize, kMinSize, kMaxSize);
  if (lensZoom < 1) lensZoom = 0;
  if (lensZoom + 20 >= lensSize) lensZoom = lensSize - 20;
  TuneLens(gPadPointerSize, &lensTuneA, &lensTuneB, &lensTuneFx, &lensTuneFy);

  if (!gPadPointerLens) gPadPointerLens = CreateOffscreenSurface(kLensSurfaceSide, kLensSurfaceSide, kSystemMemory, kLensKey);

  // The lens from the pointer image's corner.
  const int32_t w = gPadPointerSize, h = gPadPointerSize;
  const int32_t x = gPointerSprite.x, y = gPointerSprite.y;
  lensSize = static_cast<int32_t>(0.85f * static_cast<float>(w));
  lensOffsetX = (w - lensTuneA) / 2;
  lensOffsetY = (lensTuneB + h) / 2;
  const int32_t cx = x + lensOffsetX, cy = y + lensOffsetY;
  const float l = static_cast<float>(lensSize);
  lensScreen[0] = static_cast<int32_t>(0.1f * l + static_cast<float>(x));
  lensScreen[1] = static_cast<int32_t>(0.2f * l + static_cast<float>(y));
  lensScreen[2] = static_cast<int32_t>(0.1f * l + static_cast<float>(x) + l);
  lensScreen[3] = static_cast<int32_t>(0.2f * l + static_cast<float>(y) + l);

  // The click point and the hit box, with the laser dot on it.
  PlaceClickPoint(x, y, w, lensTuneA, lensTuneB);
  DrawLaserDot(true);

  // The lens image: the mask's black inside takes the picture under the
  // pointer, tinted by what the pointer is over, then is stretched onto the
  // lens. Without a lens surface the lens is left out.
  const int side = lensZoom + 20;
  if (gPadPointerLens && gBackBuffer && side > 0 && side <= kLensSurfaceSide) {
    const Rect square = LensSquare();
    gPadPointerLens->Fill(kLensKey, &square);
    gPadPointerBob.x = gPadPointerBob.y = 0;
    DrawBobScaled(&gPadPointerBob, side, side, gPadPointerLens, 0);
    const int32_t left = static_cast<int32_t>(static_cast<float>(cx) - static_cast<float>(lensZoom) * lensTuneFx);
    const int32_t top = static_cast<int32_t>(static_cast<float>(cy) - static_cast<float>(lensZoom) * lensTuneFy);
    const int mode = pointerHover == 1 ? 2 : (pointerHover == 2 ? 3 : 1);
    KeyedAlphaBlit(gBackBuffer, gPadPointerLens, Rect{left, top, left + side, top + side}, square, 0, mode,
                   1, 0, 0);
    BlitSurfaceAlpha(gPadPointerLens, gBackBuffer, LensScreen(), square, 0, 0, 1.0f);
  }

  DrawPointerImage();
  return 0;
}
