/*
 * Paints translucent boxes, bars, lines and buttons in 16-bit 5-6-5 pixels. Boxes stretch one
 * shared sprite, refilled with the wanted colour before each draw, through the sprite blitter,
 * while bars and lines blend straight into back buffer memory under its lock. A hover button
 * stacks these: base box, text, optional overlay box, then the click test against the shared mouse
 * latches. The line and triangle routines do no clipping, so their callers must pass coordinates
 * inside the memory; DrawBar clips to the screen before it calls the line routine.
 */
#include "engine/Panels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"

BOB gPanelTexture;
uint32_t gPanelNoTexture = 0;
// Red 1, green 2, blue 1 in 5-6-5 bits, close to black. A button's overlayColour of 0 selects this
// colour rather than black, and -1 means no overlay.
uint32_t gPanelColor = 0x0841;
BOB* gPanelBob = nullptr;

namespace {

// The panel sprite: one small frame filled with the panel colour and drawn
// stretched to each panel; made at its first use, and again after a
// shutdown freed its frame (a second start in the same process).
BOB* PanelBob() {
  BOB* bob = gPanelBob;
  if (!bob) return nullptr;
  // Both tests are needed: a sprite can still have its state set while its frame is gone, and the
  // fill in DrawRoundedBox writes into that frame.
  if (!bob->state || !BobCurrentFrame(bob)) {
    CreateBob(bob, 0, 0, 8, 8, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0x0001, 16);
  }
  return bob->state ? bob : nullptr;
}

}  // namespace

BOB* PanelSprite() { return PanelBob(); }

namespace {

// BlendPixel565 with the alpha already in 0..255.
inline uint16_t BlendTowards(uint16_t p, uint16_t c, int a) {
  // The weights add up to 255 but the shift divides by 256, so a non-zero channel loses one step
  // even at full alpha: 31 x 255 >> 8 = 30. An alpha outside 0..255 would make one weight
  // negative, so callers clamp first.
  const int r = (((p >> 11) & 31) * (255 - a) + ((c >> 11) & 31) * a) >> 8;
  const int g = (((p >> 5) & 63) * (255 - a) + ((c >> 5) & 63) * a) >> 8;
  const int b = ((p & 31) * (255 - a) + (c & 31) * a) >> 8;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace

uint16_t BlendPixel565(uint16_t p, uint16_t c, int a) { return BlendTowards(p, c, std::clamp(a, 0, 255)); }

int DrawBlendedLine(int x0, int y0, int x1, int y1, uint16_t colour, uint16_t* memory, int32_t pitch,
                    int alpha) {
  if (!memory) return 0;
  // The pitch is in bytes and a pixel takes two, so half of it steps one row down.
  const int stride = pitch / 2;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  // A level line is one run of pixels, an upright one a column: the same
  // pixels as the walk below, in a loop of their own.
  if (dy == 0 || dx == 0) {
    // Clamped once here because these loops call BlendTowards directly; the sloped walk goes
    // through BlendPixel565, which clamps for itself.
    const int a = std::clamp(alpha, 0, 255);
    if (dy == 0) {
      uint16_t* p = memory + static_cast<ptrdiff_t>(y0) * stride + std::min(x0, x1);
      // Both ends are painted, so a run covers dx + 1 pixels, and a line whose ends coincide still
      // paints one.
      for (int i = 0; i <= dx; ++i) p[i] = BlendTowards(p[i], colour, a);
    } else {
      uint16_t* p = memory + static_cast<ptrdiff_t>(std::min(y0, y1)) * stride + x0;
      for (int i = 0; i <= dy; ++i, p += stride) *p = BlendTowards(*p, colour, a);
    }
    return 1;
  }
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int x = x0, y = y0;
  auto plot = [&] {
    uint16_t& p = memory[static_cast<ptrdiff_t>(y) * stride + x];
    p = BlendPixel565(p, colour, alpha);
  };
  if (dx > dy) {
    // Integer Bresenham walk: x moves at each step and y follows when the error reaches zero. From
    // (0,0) to (4,2) the error starts at 0 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    // Each pixel is visited once, which matters because a second blend would deepen its colour.
    int err = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i, x += sx) {
      plot();
      if (err >= 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    // The same walk with the axes exchanged, for steep lines; exact diagonals land here too and
    // move x at each step.
    int err = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i, y += sy) {
      plot();
      if (err >= 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
  return 1;
}

int DrawBar(int x, int y, int length, int thickness, uint16_t colour, int vertical, int alpha) {
  int along = vertical ? y : x;
  int across = vertical ? x : y;
  const int alongLimit = vertical ? gScreenHeight : gScreenWidth;
  const int acrossLimit = vertical ? gScreenWidth : gScreenHeight;
  // Cutting the start off must shorten the bar as well, or its far end would shift: x = -10 with
  // length 50 becomes 0 with length 40.
  if (along < 0) {
    length += along;
    along = 0;
  }
  if (across < 0) {
    thickness += across;
    across = 0;
  }
  // The line routine paints length + 1 pixels, hence the extra 1: on a 640-wide screen a bar at
  // 600 with length 100 is cut to 39 and ends on pixel 639. Thickness counts rows exactly and
  // needs no such correction.
  length = std::min(length, alongLimit - 1 - along);
  thickness = std::min(thickness, acrossLimit - across);
  // A bar with nothing left to show counts as drawn; 0 is returned just for a back buffer that
  // gave no memory.
  if (length <= 0 || thickness <= 0) return 1;
  // Remembered so that a caller already holding the lock keeps it after the bar; the buffer is
  // unlocked here only if it was locked here.
  const bool wasLocked = gBackBufferMemory != nullptr;
  LockBackBuffer();
  if (!gBackBufferMemory) return 0;
  for (int i = 0; i < thickness; ++i) {
    const int line = across + i;
    if (line >= acrossLimit) break;
    if (vertical) {
      DrawBlendedLine(line, along, line, along + length, colour, gBackBufferMemory, gBackBufferPitch, alpha);
    } else {
      DrawBlendedLine(along, line, along + length, line, colour, gBackBufferMemory, gBackBufferPitch, alpha);
    }
  }
  if (!wasLocked) UnlockBackBuffer();
  return 1;
}

// Draws four opaque bars through DrawBar, which clips each one separately and takes the lock for
// it unless the caller already holds it.
int DrawRectOutline(int x, int y, int width, int height, uint16_t colour, int thickness) {
  DrawBar(x, y, width, thickness, colour, 0, 255);
  DrawBar(x, y + height - thickness - 1, width, thickness, colour, 0, 255);
  DrawBar(x, y, height - thickness, thickness, colour, 1, 255);
  DrawBar(x + width - thickness + 2, y, height - thickness + 1, thickness, colour, 1, 255);
  return 1;
}

int DrawRoundedBox(Surface* surface, int x, int y, int width, int height, uint16_t fill,
                   uint16_t border, int alpha, int borderAlpha, int textureAlpha, int borderFlag,
                   int method) {
  if (!surface || width <= 0 || height <= 0) return 0;
  if (alpha <= 20) alpha = 20;
  const int32_t savedMethod = gAlphaBlitMethod;
  // The blit method is a global that the sprite draws below work under, so it is put back before
  // returning; an early return added in between would leak this box's method into later draws.
  gAlphaBlitMethod = method;
  if (BOB* panel = PanelBob()) {
    // The sprite is shared by the boxes and by users of PanelSprite, so its frame may hold another
    // colour and must be refilled before it is drawn. Without an owner the fill is skipped, but
    // texture and border still go on.
    FillSurface(BobCurrentFrame(panel), fill, nullptr);
    SetBobPosition(panel, x, y);
    DrawBobScaledClipped(panel, surface, width, height, gScreenRect, alpha);
  }
  if (!gPanelNoTexture && textureAlpha != 0 && gPanelTexture.state && gPanelTexture.width > 0 &&
      gPanelTexture.height > 0) {
    const int tw = gPanelTexture.width, th = gPanelTexture.height;
    // Tiles start at the box's corner, and the last column and row get the remaining size: a
    // 64-wide texture over a width of 100 is drawn 64 and then 36 wide.
    for (int ty = 0; ty < height; ty += th) {
      for (int tx = 0; tx < width; tx += tw) {
        SetBobPosition(&gPanelTexture, x + tx, y + ty);
        DrawBobScaledClipped(&gPanelTexture, surface, std::min(tw, width - tx),
                             std::min(th, height - ty), gScreenRect, textureAlpha);
      }
    }
  }
  // DrawBar writes to the back buffer whatever surface was passed, so a box on another surface
  // gets no border.
  if (borderFlag && surface == gBackBuffer) {
    const int a = borderAlpha == 0 ? 255 : borderAlpha;
    DrawBar(x, y, width, 1, border, 0, a);
    // The lower and right lines sit at y + height and x + width, one pixel beyond the filled area.
    DrawBar(x, y + height, width, 1, border, 0, a);
    DrawBar(x + width, y, height, 1, border, 1, a);
    DrawBar(x, y, height, 1, border, 1, a);
  }
  gAlphaBlitMethod = savedMethod;
  return 1;
}

int DrawHoverButtonInked(HoverInk ink, const char* text, int x, int y, int width, int height, int row, int rowStep,
                         int baseAlpha, int hoverAlpha, uint32_t textColour, int textAlpha, int textDx, int textDy,
                         int fontHeight, uint16_t fill, int overlayTextureAlpha, int centred, int overlayAlpha,
                         int32_t overlayColour, int, uint16_t border, int borderFlag, int borderAlpha, int method) {
  const int top = y + row * rowStep;
  const Rect box{x, top, x + width, top + height};
  NotePressable(text, "", box);
  // Tested before the box is drawn because hovering raises the box's alpha; the same result
  // decides the click at the end.
  gButtonHover = BobOverlapsRect(&gPointerBob, x, top, width, height) ? 1 : 0;
  DrawRoundedBox(gBackBuffer, x, top, width, height, fill, border,
                 baseAlpha + (gButtonHover ? hoverAlpha : 0), borderAlpha, 0, borderFlag, method);
  const int textX = centred ? x : x + textDx;
  // The veil drawn over the text below (a box raises an alpha under 20 to
  // 20; its texture shows through at the texture alpha besides): the text
  // must read through it.
  TextVeil veil;
  if (overlayColour != -1) {
    veil.colour = static_cast<uint16_t>(overlayColour == 0 ? gPanelColor : overlayColour);
    const bool textured = !gPanelNoTexture && overlayTextureAlpha != 0 && gPanelTexture.state;
    veil.alpha = std::min(std::max(overlayAlpha, 20) + (textured ? overlayTextureAlpha : 0), 255);
  }
  // The text in bold "Arial" at its alpha: what its letters show.
  const TextDrawn drawn{1, textAlpha};
  // This comes after the base box and before the text, since the ink is chosen by what already
  // lies on the screen there.
  if (ink == HoverInk::kBlackOrWhite) {
    textColour =
        BlackOrWhiteButtonText(text, textX, top + textDy, width, height, fontHeight, centred != 0, 15, veil, drawn);
  } else if (ink == HoverInk::kBanded) {
    BandUnderButtonText(text, textX, top + textDy, width, height, fontHeight, centred != 0, 15,
                        TextButtonColour(textColour), 0, veil, drawn);
  }
  if (centred) {
    DrawTextButtonCentred(gBackBuffer, text, x, top + textDy, width, height, fontHeight, "Arial",
                          textColour, 15, 1, textAlpha, 1);
  } else {
    DrawTextButton(gBackBuffer, text, textX, top + textDy, width, height, fontHeight, "Arial",
                   textColour, 15, 1, textAlpha, 1);
  }
  if (overlayColour != -1) {
    const uint16_t colour = static_cast<uint16_t>(overlayColour == 0 ? gPanelColor : overlayColour);
    DrawRoundedBox(gBackBuffer, x, top, width, height, colour, border, overlayAlpha, borderAlpha,
                   overlayTextureAlpha, borderFlag, method);
  }
  // The release is consumed by the button that takes it, so one drawn later under the same pointer
  // does not fire as well. Button 0 wins over button 1 when both are set; with neither set the
  // latches stay as they are.
  if (gButtonHover && gMouseReleased) {
    int result = 0;
    if (gMouseButtons[0]) result = 1;
    else if (gMouseButtons[1]) result = 2;
    if (result) {
      gMouseReleased = 0;
      gClickReady = 0;
      NotePressTaken(text, "", box);
      return result;
    }
  }
  return 0;
}

int DrawHoverButton(const char* text, int x, int y, int width, int height, int row, int rowStep,
                    int baseAlpha, int hoverAlpha, uint32_t textColour, int textAlpha, int textDx,
                    int textDy, int fontHeight, uint16_t fill, int overlayTextureAlpha, int centred,
                    int overlayAlpha, int32_t overlayColour, int ignored, uint16_t border, int borderFlag,
                    int borderAlpha, int method) {
  // kGiven matches neither ink branch, so the text keeps textColour and gets no band.
  return DrawHoverButtonInked(HoverInk::kGiven, text, x, y, width, height, row, rowStep, baseAlpha, hoverAlpha,
                              textColour, textAlpha, textDx, textDy, fontHeight, fill, overlayTextureAlpha, centred,
                              overlayAlpha, overlayColour, ignored, border, borderFlag, borderAlpha, method);
}

int DrawBlendedBorder(Surface* surface, Rect r, uint16_t colour, int thickness, int alpha) {
  if (!surface || thickness <= 0) return 0;
  // The side strips run the full height, so the corners belong to two strips and are blended twice
  // when alpha is above 0.
  const Rect strips[4] = {{r.left, r.top, r.right, r.top + thickness},
                          {r.left, r.top, r.left + thickness, r.bottom},
                          {r.right - thickness, r.top, r.right, r.bottom},
                          {r.left, r.bottom - thickness, r.right, r.bottom}};
  for (const Rect& s : strips) {
    if (s.Empty()) continue;
    // Here an alpha of 0 or less means a solid border, not an invisible one.
    if (alpha <= 0) {
      surface->Fill(colour, &s);
      continue;
    }
    // Blending needs a source surface, so a temporary one is made per strip and released straight
    // after; if it cannot be made, that strip is left out.
    Surface* strip = CreateOffscreenSurface(s.Width(), s.Height(), kSystemMemory, 0);
    if (!strip) continue;
    strip->Fill(colour, nullptr);
    AlphaBlit(strip, surface, s.left, s.top, strip->Bounds(), alpha, 0, 16);
    ReleaseSurface(strip);
  }
  return 1;
}

int DrawColorBar(int, int x, int y, int width, int height, const ColorRamp& ramp) {
  const int count = std::clamp(ramp.count, 0, 32);
  if (count == 0) return 0;
  // Whole pixels per colour: a width of 100 over 32 colours gives 3 each, and the last 4 pixels
  // stay unpainted.
  const int segment = width / count;
  for (int i = 0; i < count; ++i) {
    const float* c = ramp.colors[i];
    // Green is scaled to 31 like the others and shifted by 6, filling the upper five of its six
    // bits; three components of 1.0 give 0xFFDF.
    const uint16_t colour = static_cast<uint16_t>(((static_cast<int>(c[0] * 31) & 31) << 11) |
                                                  ((static_cast<int>(c[1] * 31) & 63) << 6) |
                                                  (static_cast<int>(c[2] * 31) & 31));
    FillRectangle(x + i * segment, y, x + (i + 1) * segment, y + height, colour, gBackBuffer);
  }
  return 1;
}

int FillGradientPolygon(uint16_t* memory, int32_t pitch, uint16_t colour, float x0, float y0,
                        float x1, float y1, float x2, float y2) {
  if (!memory) return 0;
  // Three swaps sort the corners so that y0 <= y1 <= y2. The edge from corner 0 to corner 2 then
  // spans the full height, and corner 1 splits the other side in two.
  if (y1 < y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (y2 < y0) {
    std::swap(x0, x2);
    std::swap(y0, y2);
  }
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int stride = pitch / 2;
  auto cross = [](float r, float xa, float ya, float xb, float yb) {
    return static_cast<int>((r - ya) * (xb - xa) / (yb - ya) + xa);
  };
  auto pass = [&](float xa, float ya, float xb, float yb) {
    // A level edge has no height and would divide by zero in cross; a triangle with a flat top or
    // bottom is filled by the other pass alone.
    if (yb == ya || y2 == y0) return;
    // For (0,0), (10,10), (0,20), row 5 runs from 0 on the long edge to 5 on the short one, both
    // painted. Row 10 is filled by both passes, which changes nothing because the colour is
    // opaque.
    for (int row = static_cast<int>(ya); row <= yb; ++row) {
      int a = cross(static_cast<float>(row), x0, y0, x2, y2);
      int b = cross(static_cast<float>(row), xa, ya, xb, yb);
      if (a > b) std::swap(a, b);
      std::fill(memory + static_cast<ptrdiff_t>(row) * stride + a,
                memory + static_cast<ptrdiff_t>(row) * stride + b + 1, colour);
    }
  };
  pass(x0, y0, x1, y1);
  pass(x1, y1, x2, y2);
  return 1;
}
