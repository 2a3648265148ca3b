#pragma once
// Writes .BMP files: 24-bit from RGB triples, 16-bit from RGB565 pixels, or
// 8-bit with a palette; rows bottom-up and padded to four bytes, as the format
// wants. Used by the asset maker and by tests that need bitmap fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace bmp {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
};

inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}

// The bytes of a bitmap file; `rows` holds height rows top-down of
// width * bits / 8 bytes each (bits 8, 16 or 24; 24-bit pixels as B, G, R).
inline std::vector<uint8_t> Encode(int width, int height, int bits,
                                   const std::vector<uint8_t>& rows,
                                   const std::vector<Rgb8>& palette = {}) {
  const uint32_t rowBytes = static_cast<uint32_t>(width) * bits / 8;
  const uint32_t stored = (rowBytes + 3) & ~3u;
  const uint32_t paletteBytes = bits == 8 ? 1024 : 0;
  const uint32_t offset = 54 + paletteBytes;
  const uint32_t imageSize = stored * height;
  std::vector<uint8_t> v;
  v.reserve(offset + imageSize);
  v.push_back('B');
  v.push_back('M');
  Put32(v, offset + imageSize);
  Put32(v, 0);
  Put32(v, offset);
  Put32(v, 40);
  Put32(v, static_cast<uint32_t>(width));
  Put32(v, static_cast<uint32_t>(height));
  Put16(v, 1);
  Put16(v, static_cast<uint16_t>(bits));
  Put32(v, 0);
  Put32(v, imageSize);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, bits == 8 ? 256 : 0);
  Put32(v, 0);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      const Rgb8 c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb8{};
      v.push_back(c.b);
      v.push_back(c.g);
      v.push_back(c.r);
      v.push_back(0);
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* row = rows.data() + static_cast<size_t>(y) * rowBytes;
    v.insert(v.end(), row, row + rowBytes);
    for (uint32_t pad = rowBytes; pad < stored; ++pad) v.push_back(0);
  }
  return v;
}

// A 24-bit picture from RGB pixels, top-down.
inline std::vector<uint8_t> Encode24(int width, int height, const std::vector<Rgb8>& pixels) {
  std::vector<uint8_t> rows;
  rows.reserve(pixels.size() * 3);
  for (const Rgb8& p : pixels) {
    rows.push_back(p.b);
    rows.push_back(p.g);
    rows.push_back(p.r);
  }
  return Encode(width, height, 24, rows);
}

}  // namespace bmp
