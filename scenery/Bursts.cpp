/*
 * Shows a burst as one filled square that ends on its 20th update. Start places it and sets the
 * countdown, Update runs that down and moves kind 1, and Draw reads the same fields without
 * changing them. Kind 5 stays active after the countdown has run out.
 */
#include "scenery/Bursts.h"

#include <algorithm>

#include "engine/Bob.h"
#include "engine/Display.h"

uint32_t gBurstPowered = 0;

namespace {
constexpr float kBurstFrames = 20.0f;
}

void PixelBurst::Reset() { *this = PixelBurst{}; }

int PixelBurst::Start(BOB* sprite, int kind, int /*density*/, int n, int /*skipEmpty*/,
                      int /*mode*/, int dx, int dy) {
  active = 1;
  burstKind = kind;
  originX = sprite ? sprite->x : originX;
  originY = sprite ? sprite->y : originY;
  size = std::clamp(n, 0, 50);
  dirX = static_cast<float>(dx);
  dirY = static_cast<float>(dy);
  life = kBurstFrames;
  return 1;
}

int PixelBurst::Update(int /*n*/) {
  if (!active) return 0;
  life -= 1.0f;
  if (burstKind == 1) {
    originX += static_cast<int>(dirX);
    originY += static_cast<int>(dirY) + 1;
  }
  if (life > 0.0f || burstKind == 5) return 1;
  active = 0;
  return 0;
}

int PixelBurst::Draw(Surface* surface, int /*n*/) {
  if (!active) return 0;
  Surface* s = surface ? surface : gBackBuffer;
  if (!s || size <= 0) return 1;
  // Kind 1 shrinks with age: size 50 at life 10 gives grow 5 and half 45 / 4 = 11.
  const int grow = burstKind == 1 ? static_cast<int>(kBurstFrames - life) / 2 : 0;
  const int half = std::max(1, (size - grow) / 4);
  const uint16_t colour = burstKind == 5 ? (gBurstPowered ? 0xFBE0 : 0x5DFF) : 0xFFFF;
  const int cx = originX + size / 2, cy = originY + size / 2;
  FillRectangle(cx - half, cy - half, cx + half, cy + half, colour, s);
  return 1;
}
