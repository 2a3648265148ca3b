#pragma once
// Skin sheets made in the test: 16-bit bitmaps whose pixels are known.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "tools/BmpWriter.h"

// A sheet of cols x rows cells of 120 x 100 in the one-pixel-lined grid;
// `pixel` (frame cell column, cell row, x, y) gives each cell pixel.
inline std::vector<uint8_t> SkinSheet(int cols, int rows,
                                      const std::function<uint16_t(int, int, int, int)>& pixel) {
  const int w = cols * 121 + 1, h = rows * 101 + 1;
  std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 2, 0);
  auto* p = reinterpret_cast<uint16_t*>(bytes.data());
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx)
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) p[(cy * 101 + 1 + y) * w + cx * 121 + 1 + x] = pixel(cx, cy, x, y);
  return bmp::Encode(w, h, 16, bytes);
}

// Pixel code of frame f of a coded sheet: never 0 (the key).
inline uint16_t FrameCode(int f, int x, int y) { return static_cast<uint16_t>(1 + (f * 4099 + y * 131 + x * 3) % 60000); }
