#include "scenery/Backdrop.h"

#include <cmath>

#include "engine/FrameTiming.h"

namespace {

constexpr int kStars = 64;
float gOffsetX = 0.0f, gOffsetY = 0.0f;

uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace

int BuildBackdrop(int /*rebuild*/) {
  gOffsetX = gOffsetY = 0.0f;
  return 1;
}

uint32_t DrawBackdrop(Surface* surface) {
  Surface* s = surface ? surface : gBackBuffer;
  if (!s) return 1;
  for (int band = 0; band < 30; ++band) {
    const int y = band * 20;
    FillRectangle(0, y, 800, y + 20, Rgb565(8 + band / 2, 10 + band, 28 + band * 2), s);
  }
  return 1;
}

uint32_t ScrollBackground(uint32_t dir, float speed, int /*set*/) {
  const float step = speed / (gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f);
  if (dir == 3) gOffsetX += step;
  if (dir == 4) gOffsetX -= step;
  if (dir == 2) gOffsetY += step;
  if (dir == 1) gOffsetY -= step;
  if (dir == 6) {
    gOffsetX += step;
    gOffsetY += step * 0.5f;
  }
  gOffsetX = std::fmod(gOffsetX, 800.0f);
  gOffsetY = std::fmod(gOffsetY, 600.0f);
  return 1;
}

void DrawBackground(int draw, int /*set*/) {
  if (!draw || !gBackBuffer) return;
  for (int k = 0; k < kStars; ++k) {
    const int bx = (k * 211 + 37) % 800, by = (k * 127 + 91) % 600;
    int x = (bx + static_cast<int>(gOffsetX)) % 800, y = (by + static_cast<int>(gOffsetY)) % 600;
    if (x < 0) x += 800;
    if (y < 0) y += 600;
    const int v = 120 + (k * 37) % 120;
    FillRectangle(x, y, x + 2, y + 2, Rgb565(v, v, 255), gBackBuffer);
  }
}
