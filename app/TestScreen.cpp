#include "app/TestScreen.h"

#include <cstdio>

#include "app/InputPanel.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"

namespace {

Surface* gCircle = nullptr;
bool gCircleTried = false;

void LoadCircle() {
  gCircleTried = true;
  BitmapFile bmp;
  if (!LoadBitmapFile(&bmp, "aa_circle.BMP") || bmp.infoHeader.bitCount != 16) return;
  gCircle = CreateOffscreenSurface(bmp.Width(), bmp.Height(), kSystemMemory, 0);
  if (!gCircle) return;
  for (int y = 0; y < bmp.Height(); ++y) {
    const uint16_t* row = bmp.Pixels16() + static_cast<size_t>(y) * bmp.Width();
    std::copy(row, row + bmp.Width(), gCircle->Row(y));
  }
}

void DrawBlock(Surface* s, int x, int y, int size, int r, int g, int b) {
  FillRectangle(x, y, x + size, y + size, PackColor(r, g, b), s);
  const uint16_t light = PackColor((r + 31) / 2, (g + 31) / 2, (b + 31) / 2);
  const uint16_t dark = PackColor(r / 3, g / 3, b / 3);
  FillRectangle(x, y, x + size, y + 2, light, s);
  FillRectangle(x, y, x + 2, y + size, light, s);
  FillRectangle(x, y + size - 2, x + size, y + size, dark, s);
  FillRectangle(x + size - 2, y, x + size, y + size, dark, s);
}

}  // namespace

void DrawDisplayTestScreen(unsigned frame) {
  Surface* s = gBackBuffer;
  if (!s) return;
  if (!gCircleTried) LoadCircle();

  // Backdrop: a soft vertical gradient from deep blue to slate.
  for (int y = 0; y < gScreenHeight; ++y) {
    const int t = y * 31 / gScreenHeight;
    FillRectangle(0, y, gScreenWidth, y + 1, PackColor(1 + t / 6, 2 + t / 5, 6 + t / 3), s);
  }

  // Panel in slate with a light rim.
  FillRectangle(150, 140, 650, 420, PackColor(5, 7, 10), s);
  FillRectangle(150, 140, 650, 141, PackColor(20, 24, 28), s);
  FillRectangle(150, 419, 650, 420, PackColor(20, 24, 28), s);
  FillRectangle(150, 140, 151, 420, PackColor(20, 24, 28), s);
  FillRectangle(649, 140, 650, 420, PackColor(20, 24, 28), s);

  DrawTextFont("Pexmora", 262, 160, MakeColorRef(0x10, 0x18, 0x28), s, 64, "Arial", 1, 1);
  DrawTextFont("Pexmora", 260, 158, MakeColorRef(0xF0, 0xF4, 0xFF), s, 64, "Arial", 1, 1);
  char line[96];
  std::snprintf(line, sizeof line, "display core  -  frame %u", frame);
  DrawTextGdi(line, 300, 240, MakeColorRef(0xA8, 0xC8, 0xE8), s, 18);

  static const int kColours[7][3] = {{31, 6, 6},  {31, 20, 2}, {30, 30, 4}, {6, 28, 8},
                                     {4, 24, 31}, {10, 8, 30}, {26, 6, 28}};
  for (int i = 0; i < 7; ++i) {
    const int bob = static_cast<int>(gSinTable[(frame * 4 + i * 40) % 360] * 8);
    DrawBlock(s, 225 + i * 52, 300 + bob, 40, kColours[i][0], kColours[i][1], kColours[i][2]);
  }

  // A sweeping line from the panel's centre, drawn into locked memory.
  LockBackBuffer();
  if (gBackBufferMemory) {
    const int a = static_cast<int>(frame * 2 % 360);
    const int cx = 400, cy = 380;
    DrawLine16(cx, cy, cx + static_cast<int>(gCosTable[a] * 30),
               cy + static_cast<int>(gSinTable[a] * 30), PackColor(31, 31, 31), gBackBufferMemory,
               gBackBufferPitch);
  }
  UnlockBackBuffer();

  DrawInputPanel(s);

  if (gCircle) {
    const int x = 20 + static_cast<int>((frame * 3) % 740);
    const int y = 520 + static_cast<int>(gSinTable[(frame * 6) % 360] * 30);
    gBackBuffer->BlitAt(x, y, *gCircle, nullptr, plat::kBlitKeySource);
  }
}
