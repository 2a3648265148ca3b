#include "tools/assetmaker/CheckersArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetmaker/AssetFile.h"

namespace fs = std::filesystem;

namespace {

struct Col {
  double r = 0, g = 0, b = 0;
};

Col Mix(Col a, Col b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }

// The game's own packing of a 24-bit pixel when it loads a picture.
uint16_t Packed(bmp::Rgb8 p) { return static_cast<uint16_t>(((p.r >> 3) << 11) | ((p.g >> 3) << 6) | (p.b >> 3)); }

// Ordered dither to the screen's 5- and 6-bit steps; a pixel never comes
// out as the picture's key colour.
bmp::Rgb8 Dithered(Col c, int x, int y, uint16_t key) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const double d = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
  bmp::Rgb8 p{Clamp8(c.r + d * 8), Clamp8(c.g + d * 4), Clamp8(c.b + d * 8)};
  if (Packed(p) == key) p.g = static_cast<uint8_t>(p.g >= 8 ? p.g - 8 : p.g + 8);
  return p;
}

constexpr uint16_t kPieceKey = 0xF800;   // pure red
constexpr uint16_t kBoardKey = 0xFFDF;

// One piece in a 60 x 60 cell: a disc lit from the top left with a raised
// rim and an inner groove; a king carries a gold crown.
void DrawPiece(ArtPicture& pic, int cellX, int cellY, bool red, bool king) {
  const Col base = red ? Col{196, 34, 44} : Col{40, 44, 54};
  const Col light = red ? Col{246, 120, 112} : Col{128, 136, 156};
  const Col dark = red ? Col{104, 12, 24} : Col{12, 14, 20};
  const Col gold{250, 204, 72}, goldDark{170, 112, 20};
  const double cx = 29.5, cy = 29.5, radius = 26.5;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
      bmp::Rgb8& out = pic.pixels[static_cast<size_t>(cellY + y) * pic.width + cellX + x];
      if (d > radius) {
        out = {255, 0, 0};  // the key around the disc
        continue;
      }
      // Light from the top left over the whole disc, a bevelled rim and a
      // groove at two thirds of the radius.
      const double lit = std::clamp(0.5 - (dx + dy) / (2.6 * radius), 0.0, 1.0);
      Col c = Mix(dark, light, lit * 0.9);
      c = Mix(c, base, 0.45);
      if (d > radius - 3) {
        const double edge = (dx + dy) < 0 ? 0.55 : -0.45;
        c = edge > 0 ? Mix(c, light, edge) : Mix(c, dark, -edge);
      } else if (std::fabs(d - radius * 0.66) < 1.6) {
        c = Mix(c, dark, 0.55);
      } else if (std::fabs(d - radius * 0.66 - 1.8) < 0.9) {
        c = Mix(c, light, 0.35);
      }
      if (king) {
        // A crown: three points over a band, centred on the disc.
        const double u = x - cx, v = y - cy;
        const bool band = v >= 3 && v <= 8 && std::fabs(u) <= 11;
        bool point = false;
        for (int k = -1; k <= 1; ++k) {
          const double px = k * 9.0, top = k == 0 ? -10.0 : -6.0;
          if (v < 3 && v >= top && std::fabs(u - px) <= (v - top) * 0.5 + 0.8) point = true;
        }
        if (band || point) c = Mix(gold, goldDark, std::clamp((u + v + 12) / 30.0, 0.0, 1.0));
      }
      out = Dithered(c, x, y, kPieceKey);
    }
  }
}

}  // namespace

ArtPicture DrawCheckersPieces() {
  ArtPicture pic;
  pic.width = pic.height = 2 * 61 + 1;
  pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, bmp::Rgb8{40, 40, 48});
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) DrawPiece(pic, 1 + 61 * col, 1 + 61 * row, row == 1, col == 1);
  }
  return pic;
}

ArtPicture DrawCheckersBoard(int columns, int rows, int width, int height, int left, int top) {
  ArtPicture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<size_t>(width) * height);
  const Col frameTop{70, 86, 120}, frameBottom{22, 28, 46};
  const Col lightSq{196, 204, 216}, lightSq2{168, 178, 196};
  const Col darkSq{30, 58, 84}, darkSq2{18, 36, 58};
  const int right = left + 60 * columns, bottom = top + 60 * rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Col c;
      if (x >= left && x < right && y >= top && y < bottom) {
        const int col = (x - left) / 60, row = (y - top) / 60;
        const int sx = (x - left) % 60, sy = (y - top) % 60;
        const double t = (sx + sy) / 118.0;
        c = (row + col) % 2 == 1 ? Mix(darkSq, darkSq2, t) : Mix(lightSq, lightSq2, t);
        // A soft inner edge on every square.
        if (sx == 0 || sy == 0) c = Mix(c, Col{255, 255, 255}, 0.12);
        if (sx == 59 || sy == 59) c = Mix(c, Col{0, 0, 0}, 0.18);
      } else {
        // The frame: slate, lighter at the top, with a light rim outside
        // and a dark line against the squares.
        c = Mix(frameTop, frameBottom, static_cast<double>(y) / height);
        const bool outer = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        const bool inner = (x == left - 1 || x == right) && y >= top - 1 && y <= bottom;
        const bool inner2 = (y == top - 1 || y == bottom) && x >= left - 1 && x <= right;
        if (outer) c = Col{170, 190, 215};
        else if (inner || inner2) c = Col{8, 10, 18};
      }
      pic.pixels[static_cast<size_t>(y) * width + x] = Dithered(c, x, y, kBoardKey);
    }
  }
  return pic;
}

bool MakeCheckersArt(const fs::path& root) {
  auto write = [&](const char* name, const ArtPicture& pic) {
    return WriteAssetFile(root / name, bmp::Encode24(pic.width, pic.height, pic.pixels));
  };
  bool ok = write("checkers.bmp", DrawCheckersPieces());
  ok = write("chs_board.bmp", DrawCheckersBoard(8, 8, 496, 496, 3, 2)) && ok;
  ok = write("mini_board.bmp", DrawCheckersBoard(5, 6, 312, 376, 3, 3)) && ok;
  return ok;
}
