#pragma once
// The frames a test drew, kept as pictures: with PEXMORA_SCREENSHOT_DIR set,
// the back buffer is written there as a 24-bit BMP (the pictures of the
// README).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Display.h"

namespace screenshot {

// The surface as a bottom-up 24-bit BMP.
inline void WriteBmp(const std::string& path, const Surface& s) {
  const int w = s.Width(), h = s.Height(), stride = (w * 3 + 3) & ~3;
  std::vector<uint8_t> data(54 + static_cast<size_t>(stride) * h);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  data[0] = 'B';
  data[1] = 'M';
  put32(2, static_cast<uint32_t>(data.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  data[26] = 1;
  data[28] = 24;
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = s.Row(h - 1 - y);
    uint8_t* out = &data[54 + static_cast<size_t>(y) * stride];
    for (int x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      out[3 * x + 0] = static_cast<uint8_t>((p & 31) * 255 / 31);
      out[3 * x + 1] = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
      out[3 * x + 2] = static_cast<uint8_t>((p >> 11) * 255 / 31);
    }
  }
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
}

// The frame just drawn, when screenshots are asked for.
inline void Shoot(const char* name) {
  if (const char* dir = std::getenv("PEXMORA_SCREENSHOT_DIR")) WriteBmp(std::string(dir) + "/" + name + ".bmp", *gBackBuffer);
}

}  // namespace screenshot
