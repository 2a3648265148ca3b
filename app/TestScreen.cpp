#include "app/TestScreen.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "app/InputPanel.h"
#include "engine/AlphaBlit.h"
#include "engine/Bitmap.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"

namespace {

constexpr uint16_t kMagenta = 0xF81F;
constexpr int kCell = 48;
constexpr int kFrames = 8;

struct Box {
  int left, top, right, bottom;
  Rect AsRect() const { return Rect{left, top, right, bottom}; }
};
constexpr Box kLanes{0, 52, 800, 206};
constexpr Box kBounceBox{20, 232, 270, 418};
constexpr Box kShapeBox{280, 232, 530, 418};
constexpr Box kClipBox{540, 232, 780, 418};
constexpr Box kClipWindow{560, 262, 760, 408};
constexpr int kAlphaTop = 440, kAlphaHeight = 148, kAlphaWidth = 120, kAlphaGap = 8;

const uint32_t kText = MakeColorRef(0xE8, 0xEE, 0xFA);
const uint32_t kDimText = MakeColorRef(0x98, 0xA8, 0xC0);

bool gLoaded = false;
bool gLoadFailed = false;

BOB gGem, gOrb, gBigGem, gDarkOrb;  // the masters: they own the frames
BOB gLaneBobs[3];                 // clones that wrap across the lanes
BOB gBouncers[5];                 // clones that bounce in their box
BOB gShapeGem, gClipGem, gStrip;  // the strip is as tall as the clip window
Surface* gWork = nullptr;          // mirrored and turned frames land here first
Surface* gSlate = nullptr;         // the face of the translucent panels
Surface* gPanelBack[6] = {};       // the colourful grounds of the six alpha panels

// Time in frame units at the reference rate: it advances by the same amount
// per second whatever the frame rate.
float gTime = 0.0f;
float gSpin = 0.0f;

float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

void Label(const char* text, int x, int y, int height, uint32_t colour, bool bold = true) {
  DrawTextFont(text, x + 1, y + 1, MakeColorRef(0x04, 0x06, 0x0C), gBackBuffer, height, "Arial", 1,
               bold ? 1 : 0);
  DrawTextFont(text, x, y, colour, gBackBuffer, height, "Arial", 1, bold ? 1 : 0);
}

void Panel(const Box& b, const char* title) {
  AlphaBlit(gSlate, gBackBuffer, b.left, b.top, Rect{0, 0, b.right - b.left, b.bottom - b.top}, 150,
            0x10000, 16);
  const uint16_t rim = PackColor(14, 17, 22);
  FillRectangle(b.left, b.top, b.right, b.top + 1, rim, gBackBuffer);
  FillRectangle(b.left, b.bottom - 1, b.right, b.bottom, PackColor(3, 4, 6), gBackBuffer);
  FillRectangle(b.left, b.top, b.left + 1, b.bottom, rim, gBackBuffer);
  FillRectangle(b.right - 1, b.top, b.right, b.bottom, PackColor(3, 4, 6), gBackBuffer);
  if (title) Label(title, b.left + 8, b.top + 5, -13, kDimText);
}

void MakePanelGrounds() {
  static const int kColours[7][3] = {{31, 6, 6},  {31, 20, 2}, {30, 30, 4}, {6, 28, 8},
                                     {4, 24, 31}, {10, 8, 30}, {26, 6, 28}};
  for (int m = 0; m < 6; ++m) {
    gPanelBack[m] = CreateOffscreenSurface(kAlphaWidth, kAlphaHeight - 26, kSystemMemory, 0);
    if (!gPanelBack[m]) continue;
    Surface* s = gPanelBack[m];
    for (int y = 0; y < s->Height(); ++y) {
      for (int x = 0; x < s->Width(); ++x) {
        const int band = (x / 12 + m) % 7;
        const int lift = y * 31 / s->Height();
        const int r = (kColours[band][0] * (40 - lift / 2)) / 40;
        const int g = (kColours[band][1] * (40 - lift / 2)) / 40;
        const int b = (kColours[band][2] * (40 - lift / 2)) / 40;
        // The green field is six bits: the game's packing puts the five-bit
        // level in its upper bits.
        s->Row(y)[x] = PackColor(r, g, b);
      }
    }
  }
}

bool Load() {
  if (!LoadBitmapFile(&gScratchBitmap, "ZelArt/TestSprites.BMP")) return false;
  const int cx[kFrames] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int row0[kFrames] = {0, 0, 0, 0, 0, 0, 0, 0};
  const int row1[kFrames] = {1, 1, 1, 1, 1, 1, 1, 1};
  bool ok = CreateAnimatedBob(&gGem, 0, 0, kCell, kCell, kMagenta, kFrames, cx, row0, &gScratchBitmap);
  ok = ok && CreateAnimatedBob(&gOrb, 0, 0, kCell, kCell, kMagenta, kFrames, cx, row1, &gScratchBitmap);
  ok = ok && CreateAnimatedScaledBob(&gBigGem, 0, 0, kCell, kCell, 0, kFrames, cx, row0, 80, 80,
                                     &gScratchBitmap, 0);
  // Keyed on black, like the sprites the stretched alpha draws are made for.
  ok = ok && CreateAnimatedScaledBob(&gDarkOrb, 0, 0, kCell, kCell, 0, kFrames, cx, row1, kCell,
                                     kCell, &gScratchBitmap, 0);
  UnloadBitmapFile(&gScratchBitmap);
  if (!ok) return false;
  SetBobAnimSpeed(&gDarkOrb, 3);

  // The orb rolls forward through sequence 0 and backward through sequence 1.
  gOrb.attr = BobAttrMultiAnim | BobAttrVisible | BobAttrLoaded;
  const int forward[kFrames] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int backward[kFrames] = {7, 6, 5, 4, 3, 2, 1, 0};
  LoadBobAnimation(&gOrb, 0, kFrames, forward);
  LoadBobAnimation(&gOrb, 1, kFrames, backward);
  SetBobAnimSpeed(&gGem, 4);
  SetBobAnimSpeed(&gOrb, 3);
  SetBobAnimSpeed(&gBigGem, 4);

  // Three lanes that wrap at the screen's edges; velocities are pixels a
  // frame at the reference rate, so the last lane drifts left by less than a
  // pixel a frame at the game's real rate.
  const BOB* laneMasters[3] = {&gGem, &gOrb, &gGem};
  const int laneSpeed[3] = {3, -2, -1};
  for (int i = 0; i < 3; ++i) {
    CloneBob(laneMasters[i], &gLaneBobs[i]);
    gLaneBobs[i].attr |= BobAttrWrapAround;
    SetBobPosition(&gLaneBobs[i], 120 + i * 230, kLanes.top + 2 + i * 51);
    SetBobVelocity(&gLaneBobs[i], laneSpeed[i], 0);
    if (laneMasters[i] == &gOrb) SetBobAnimation(&gLaneBobs[i], 1);
  }
  for (int i = 0; i < 5; ++i) {
    CloneBob(i == 2 ? &gDarkOrb : (i % 2 ? &gGem : &gOrb), &gBouncers[i]);
    gBouncers[i].attr |= BobAttrBounce;
    SetBobPosition(&gBouncers[i], kBounceBox.left + 10 + i * 37, kBounceBox.top + 30 + (i * 29) % 90);
    SetBobVelocity(&gBouncers[i], (i % 3) + 1, (i % 2) ? 2 : -1);
    gBouncers[i].currFrame = i;
  }
  CloneBob(&gGem, &gShapeGem);
  CloneBob(&gBigGem, &gClipGem);
  SetBobPosition(&gClipGem, kClipWindow.left - 60, kClipWindow.top + 8);
  SetBobVelocity(&gClipGem, 2, 0);
  // A column of gems as tall as the window scrolls down and wraps within it.
  const int stripHeight = kClipWindow.bottom - kClipWindow.top;
  if (!CreateBob(&gStrip, kClipWindow.right - 64, kClipWindow.top, kCell, stripHeight, 1,
                 BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kMagenta, 16)) {
    return false;
  }
  FillSurface(gStrip.frames[0], kMagenta, nullptr);
  for (int i = 0; i < 3; ++i) {
    gOrb.currFrame = i * 2;
    SetBobPosition(&gOrb, 0, i * stripHeight / 3);
    DrawBob(&gOrb, gStrip.frames[0]);
  }
  SetBobVelocity(&gStrip, 0, 1);

  gWork = CreateOffscreenSurface(kCell, kCell, kSystemMemory, kMagenta);
  gSlate = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  if (!gWork || !gSlate) return false;
  FillSurface(gSlate, PackColor(5, 7, 10), nullptr);
  MakePanelGrounds();
  return true;
}

void DrawBackdrop() {
  for (int y = 0; y < gScreenHeight; ++y) {
    const int t = y * 31 / gScreenHeight;
    FillRectangle(0, y, gScreenWidth, y + 1, PackColor(1 + t / 8, 2 + t / 6, 5 + t / 3), gBackBuffer);
  }
}

// Wrap at the screen's edges by the sprite rule once the frame's motion is done.
void Wrap(BOB* b) {
  const int xv = b->xv, yv = b->yv;
  b->xv = b->yv = 0;
  MoveBob(b);
  b->xv = xv;
  b->yv = yv;
}

// Bounce inside a box: the velocity turns when an edge is passed, and the
// sprite is put back inside so it never sticks in the wall.
void Bounce(BOB* b, const Box& box) {
  if (b->x < box.left) { b->x = box.left; b->xv = std::abs(b->xv); }
  if (b->x + b->width > box.right) { b->x = box.right - b->width; b->xv = -std::abs(b->xv); }
  if (b->y < box.top) { b->y = box.top; b->yv = std::abs(b->yv); }
  if (b->y + b->height > box.bottom) { b->y = box.bottom - b->height; b->yv = -std::abs(b->yv); }
}

void DrawLanes() {
  for (int i = 0; i < 3; ++i) {
    const int y = kLanes.top + i * 51;
    FillRectangle(0, y + 50, 800, y + 51, PackColor(4, 6, 10), gBackBuffer);
  }
  for (BOB& b : gLaneBobs) {
    MoveBobByFrame(&b);
    Wrap(&b);
    AnimateBobTimed(&b, 0);
    DrawBob(&b, gBackBuffer);
  }
  // The labels lie over the lanes, so they stay readable as the sprites pass.
  Label("wrap  +3", 8, kLanes.top + 4, -12, kDimText);
  Label("wrap  -2", 8, kLanes.top + 55, -12, kDimText);
  Label("wrap  -1  (carried fraction)", 8, kLanes.top + 106, -12, kDimText);
}

void DrawBounceBox() {
  Panel(kBounceBox, "bounce, timed animation, pulse");
  const Box inner{kBounceBox.left + 2, kBounceBox.top + 24, kBounceBox.right - 2, kBounceBox.bottom - 2};
  for (int i = 0; i < 5; ++i) {
    BOB& b = gBouncers[i];
    MoveBobByFrame(&b);
    // The pulsing orb is drawn 60 pixels wide: it turns at its drawn edges.
    Bounce(&b, i == 2 ? Box{inner.left, inner.top, inner.right - 12, inner.bottom - 12} : inner);
    AnimateBobTimed(&b, 0);
    if (i == 2) {
      DrawBobScaled(&b, 60, 60, gBackBuffer, 1);  // stretched, with the shared pulse
    } else {
      DrawBobClipped(&b, gBackBuffer, inner.AsRect(), 0, 0);
    }
  }
}

void DrawShapeBox() {
  Panel(kShapeBox, "scaled, mirrored, turned");
  AnimateBobTimed(&gShapeGem, 0);
  // Scaled: four sizes breathing together.
  const float breathe = 1.0f + 0.12f * std::sin(gTime * 0.05f);
  const int sizes[4] = {24, 36, 48, 64};
  int x = kShapeBox.left + 12;
  for (int s : sizes) {
    const int n = static_cast<int>(s * breathe);
    SetBobPosition(&gShapeGem, x, kShapeBox.top + 26 + (72 - n) / 2);
    DrawBobScaled(&gShapeGem, n, n, gBackBuffer, 0);
    x += n + 8;
  }
  // Mirrored: each mode into the work surface, then drawn with the key.
  const char* names[4] = {"plain", "left-right", "up-down", "turned"};
  for (int m = 0; m < 4; ++m) {
    const int px = kShapeBox.left + 10 + m * 60, py = kShapeBox.top + 112;
    FillSurface(gWork, kMagenta, nullptr);
    if (m < 3) {
      SetBobPosition(&gShapeGem, 0, 0);
      DrawBobMirrored(&gShapeGem, gWork, m);
    } else {
      DrawBobRotated(&gShapeGem, gWork, static_cast<int>(gSpin) % 360, -1, -1);
    }
    gBackBuffer->BlitAt(px, py, *gWork, nullptr, plat::kBlitKeySource);
    Label(names[m], px + 2, py + 52, -10, kDimText, false);
  }
}

void DrawClipBox() {
  Panel(kClipBox, "clipped and wrapped");
  const Rect window = kClipWindow.AsRect();
  FillRectangle(window.left, window.top, window.right, window.bottom, PackColor(2, 3, 5), gBackBuffer);
  // A big gem slides through the window and out; what passes its edges is cut.
  MoveBobByFrame(&gClipGem);
  if (gClipGem.x > window.right + 20) gClipGem.x = window.left - 100;
  AnimateBobTimed(&gClipGem, 0);
  DrawBobScaledClipped(&gClipGem, gBackBuffer, 80, 80, window, 0);
  // The strip scrolls down; what passes the window's bottom comes in at its top.
  MoveBobByFrame(&gStrip);
  if (gStrip.y >= window.bottom) gStrip.y = window.top;
  DrawBobClipped(&gStrip, gBackBuffer, window, 1, 0);
  const uint16_t edge = PackColor(12, 22, 28);
  FillRectangle(window.left, window.top, window.right, window.top + 1, edge, gBackBuffer);
  FillRectangle(window.left, window.bottom - 1, window.right, window.bottom, edge, gBackBuffer);
  FillRectangle(window.left, window.top, window.left + 1, window.bottom, edge, gBackBuffer);
  FillRectangle(window.right - 1, window.top, window.right, window.bottom, edge, gBackBuffer);
}

void DrawAlphaPanels() {
  static const char* kNames[6] = {"0  blend", "1  difference", "2  overlay",
                                  "3  subtract", "4  multiply", "5  guarded"};
  AnimateBobTimed(&gBigGem, 0);
  const int alpha = static_cast<int>(150.0f + 106.0f * std::sin(gTime * 0.04f));
  for (int m = 0; m < 6; ++m) {
    const Box b{20 + m * (kAlphaWidth + kAlphaGap), kAlphaTop,
                20 + m * (kAlphaWidth + kAlphaGap) + kAlphaWidth, kAlphaTop + kAlphaHeight};
    Panel(b, nullptr);
    if (gPanelBack[m]) gBackBuffer->BlitAt(b.left, b.top + 26, *gPanelBack[m], nullptr, 0);
    Label(kNames[m], b.left + 8, b.top + 6, -13, kText);
    const int saved = gAlphaBlitMethod;
    gAlphaBlitMethod = m;
    SetBobPosition(&gBigGem, b.left + 20, b.top + 44);
    DrawBobAlpha(&gBigGem, gBackBuffer, alpha, 0, 0);
    gAlphaBlitMethod = saved;
  }
  char line[48];
  std::snprintf(line, sizeof line, "alpha %d", alpha);
  Label(line, 20 + 6 * (kAlphaWidth + kAlphaGap) - 80, kAlphaTop - 20, -12, kDimText, false);
}

void DrawPointer() {
  const int x = gPointerX, y = gPointerY;
  const uint16_t c = PackColor(31, 31, 31);
  FillRectangle(x - 6, y, x + 7, y + 1, c, gBackBuffer);
  FillRectangle(x, y - 6, x + 1, y + 7, c, gBackBuffer);
}

}  // namespace

void DrawDisplayTestScreen(unsigned frame) {
  if (!gBackBuffer) return;
  if (!gLoaded && !gLoadFailed) {
    gLoaded = Load();
    gLoadFailed = !gLoaded;
  }
  DrawBackdrop();
  Label("Pexmora", 20, 10, -26, kText);
  Label("sprites, motion and alpha", 150, 19, -15, kDimText, false);
  if (!gLoaded) {
    Label("The test sprites could not be loaded (ZelArt/TestSprites.BMP).", 20, 280, -16, kText);
    return;
  }
  gTime += 1.0f / Factor();
  gSpin += 1.5f / Factor();
  if (gSpin >= 360.0f) gSpin -= 360.0f;
  DrawLanes();
  DrawBounceBox();
  DrawShapeBox();
  DrawClipBox();
  DrawAlphaPanels();
  DrawInputPanel(gBackBuffer);
  DrawPointer();
  (void)frame;
}
