// The dominoes' pictures, drawn from shapes alone: ivory bones with a soft
// bevel, a sunk divider and round pips, an indigo back with a diamond, and a
// slate button with stroked letters. Every edge is supersampled 4 x 4.
#include "tools/assetmaker/DominoArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

struct Col {
  double r = 0, g = 0, b = 0;
};

uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }
Col Mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Col kKey{0, 0, 0};
constexpr Col kIvory{238, 230, 208};
constexpr Col kIvoryLight{252, 248, 236};
constexpr Col kIvoryShade{186, 174, 150};
constexpr Col kPip{28, 34, 52};
constexpr Col kLine{120, 110, 94};

// Signed distance from a point to a rounded rectangle (negative inside).
double RoundRectDistance(double x, double y, double w, double h, double radius) {
  const double qx = std::fabs(x - w / 2) - (w / 2 - radius);
  const double qy = std::fabs(y - h / 2) - (h / 2 - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Where the pips of a value sit in a unit square.
std::vector<std::pair<double, double>> PipSpots(int value) {
  const double l = 0.25, m = 0.5, h = 0.75;
  switch (value) {
    case 1: return {{m, m}};
    case 2: return {{l, l}, {h, h}};
    case 3: return {{l, l}, {m, m}, {h, h}};
    case 4: return {{l, l}, {h, l}, {l, h}, {h, h}};
    case 5: return {{l, l}, {h, l}, {m, m}, {l, h}, {h, h}};
    case 6: return {{l, l}, {h, l}, {l, m}, {h, m}, {l, h}, {h, h}};
    default: return {};
  }
}

// The colour of one point of a bone of w x h whose first half (top or left)
// shows `first` and second half `second`.
Col BonePoint(double x, double y, int w, int h, int first, int second) {
  const double d = RoundRectDistance(x, y, w, h, 5.0);
  if (d > 0) return kKey;
  const double depth = -d;
  Col c = Mix(kIvory, kIvoryLight, std::clamp(1.0 - (x / w + y / h) * 0.8, 0.0, 1.0) * 0.6);
  if (depth < 2.2) {
    // The bevel: light on the top and left, shade on the bottom and right.
    const bool lit = (x < w - depth - 0.01 && y < h - depth - 0.01) && (x - depth < 2.3 || y - depth < 2.3);
    c = Mix(c, lit ? kIvoryLight : kIvoryShade, 0.8 * (1 - depth / 2.2) + 0.2);
  }
  const bool standing = h > w;
  const double along = standing ? y : x, across = standing ? x : y;
  const double length = standing ? h : w, breadth = standing ? w : h;
  if (std::fabs(along - length / 2) < 0.9 && across > 6 && across < breadth - 6) return kLine;
  const int value = along < length / 2 ? first : second;
  const double half0 = along < length / 2 ? 0 : length / 2;
  // The half is a square of the bone's breadth.
  const double u = (along - half0) / (length / 2), v = across / breadth;
  const double ux = standing ? v : u, uy = standing ? u : v;
  const double sx = standing ? breadth : length / 2, sy = standing ? length / 2 : breadth;
  for (const auto& [px, py] : PipSpots(value)) {
    const double dx = (ux - px) * sx, dy = (uy - py) * sy;
    const double r = std::hypot(dx, dy);
    if (r < 3.6) {
      // A little light on each pip's lower right, as if sunk into the bone.
      const double rim = std::hypot(dx - 1.0, dy - 1.0);
      return rim > 3.0 && r > 2.6 ? Mix(kPip, kIvoryShade, 0.5) : kPip;
    }
  }
  return c;
}

Col BackPoint(double x, double y, int w, int h) {
  const double d = RoundRectDistance(x, y, w, h, 5.0);
  if (d > 0) return kKey;
  Col c = Mix(Col{56, 62, 132}, Col{26, 28, 70}, std::clamp((x / w + y / h) / 2, 0.0, 1.0));
  if (-d < 2.0) c = Mix(c, Col{150, 160, 220}, 0.7);
  // A diamond in the middle, rimmed in amber.
  const double dm = std::fabs(x - w / 2.0) / (w * 0.28) + std::fabs(y - h / 2.0) / (h * 0.32);
  if (dm < 1.0) c = dm > 0.8 ? Col{236, 180, 80} : Mix(Col{90, 100, 190}, Col{60, 66, 150}, dm);
  return c;
}

// One cell painted by supersampling a point function; `at` takes the cell's
// local coordinates.
template <typename F>
void PaintCell(ArtPicture& pic, int left, int top, int w, int h, F at) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Col sum;
      bool anyKey = false, allKey = true;
      for (int s = 0; s < 16; ++s) {
        const Col c = at(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4);
        const bool key = c.r == 0 && c.g == 0 && c.b == 0;
        anyKey = anyKey || key;
        allKey = allKey && key;
        sum = {sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16};
      }
      bmp::Rgb8 px{Clamp8(sum.r), Clamp8(sum.g), Clamp8(sum.b)};
      if (allKey) px = {0, 0, 0};
      else if (px.r < 8 && px.g < 8 && px.b < 8) px = {8, 8, 8};  // an edge pixel never turns into the key
      pic.pixels[static_cast<size_t>(top + y) * pic.width + left + x] = px;
    }
  }
}

ArtPicture Sheet(int cols, int rows, int cellW, int cellH) {
  ArtPicture pic;
  pic.width = cols * (cellW + 1) + 1;
  pic.height = rows * (cellH + 1) + 1;
  pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, bmp::Rgb8{60, 64, 80});
  return pic;
}

// Stroked capitals on a 10 x 16 box: each letter a few segments.
struct Segment {
  double ax, ay, bx, by;
};

std::vector<Segment> Letter(char c) {
  switch (c) {
    case 'P': return {{0, 16, 0, 0}, {0, 0, 7, 0}, {7, 0, 10, 3}, {10, 3, 10, 5}, {10, 5, 7, 8}, {7, 8, 0, 8}};
    case 'A': return {{0, 16, 5, 0}, {5, 0, 10, 16}, {2.2, 9, 7.8, 9}};
    case 'S':
      return {{10, 2, 8, 0}, {8, 0, 2, 0}, {2, 0, 0, 2}, {0, 2, 0, 6}, {0, 6, 2, 8}, {2, 8, 8, 8},
              {8, 8, 10, 10}, {10, 10, 10, 14}, {10, 14, 8, 16}, {8, 16, 2, 16}, {2, 16, 0, 14}};
    case 'D': return {{0, 0, 0, 16}, {0, 0, 6, 0}, {6, 0, 10, 4}, {10, 4, 10, 12}, {10, 12, 6, 16}, {6, 16, 0, 16}};
    case 'R':
      return {{0, 16, 0, 0}, {0, 0, 7, 0}, {7, 0, 10, 3}, {10, 3, 10, 5}, {10, 5, 7, 8}, {7, 8, 0, 8}, {5, 8, 10, 16}};
    case 'W': return {{0, 0, 2.5, 16}, {2.5, 16, 5, 6}, {5, 6, 7.5, 16}, {7.5, 16, 10, 0}};
    case 'L': return {{0, 0, 0, 16}, {0, 16, 10, 16}};
    case 'Y': return {{0, 0, 5, 8}, {10, 0, 5, 8}, {5, 8, 5, 16}};
    case 'E': return {{10, 0, 0, 0}, {0, 0, 0, 16}, {0, 16, 10, 16}, {0, 8, 7, 8}};
    case '1': return {{2, 3, 6, 0}, {6, 0, 6, 16}, {2, 16, 10, 16}};
    case '2': return {{0, 3, 3, 0}, {3, 0, 7, 0}, {7, 0, 10, 3}, {10, 3, 10, 6}, {10, 6, 0, 16}, {0, 16, 10, 16}};
    case '3': return {{0, 1, 3, 0}, {3, 0, 7, 0}, {7, 0, 10, 3}, {10, 3, 10, 5}, {10, 5, 7, 8}, {7, 8, 3, 8},
                      {7, 8, 10, 11}, {10, 11, 10, 13}, {10, 13, 7, 16}, {7, 16, 3, 16}, {3, 16, 0, 15}};
    case '4': return {{7, 16, 7, 0}, {7, 0, 0, 11}, {0, 11, 10, 11}};
    case '5': return {{10, 0, 1, 0}, {1, 0, 0, 7}, {0, 7, 7, 6}, {7, 6, 10, 9}, {10, 9, 10, 13}, {10, 13, 7, 16},
                      {7, 16, 3, 16}, {3, 16, 0, 14}};
    default: return {};
  }
}

double SegmentDistance(double px, double py, const Segment& s) {
  const double vx = s.bx - s.ax, vy = s.by - s.ay;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((px - s.ax) * vx + (py - s.ay) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.ax + t * vx), py - (s.ay + t * vy));
}

Col ButtonPoint(double x, double y, const char* word) {
  const int w = 128, h = 35;
  const double d = RoundRectDistance(x, y, w, h, 8.0);
  if (d > 0) return kKey;
  Col c = Mix(Col{70, 84, 112}, Col{26, 32, 48}, y / h);
  if (-d < 1.6) c = Col{170, 190, 215};
  // Four letters of 10 x 16 with 8 pixels between them, centred.
  const double x0 = (w - (4 * 10 + 3 * 8)) / 2.0, y0 = (h - 16) / 2.0;
  for (int i = 0; word[i]; ++i) {
    for (const Segment& s : Letter(word[i])) {
      const Segment moved{s.ax + x0 + i * 18, s.ay + y0, s.bx + x0 + i * 18, s.by + y0};
      if (SegmentDistance(x, y, moved) <= 1.5) return Col{250, 236, 190};
    }
  }
  return c;
}

// The players bar: a slate panel with a light rim and the five players'
// names, each above the place of its score (x 25 + 130 p).
Col PlayersBarPoint(double x, double y) {
  const int w = 660, h = 68;
  const double edge = std::min({x, y, w - x, h - y});
  Col c = edge < 1.5 ? Col{170, 190, 215} : Mix(Col{40, 50, 70}, Col{18, 22, 34}, y / h);
  for (int p = 0; p < 5; ++p) {
    const char word[9] = {'P', 'L', 'A', 'Y', 'E', 'R', ' ', static_cast<char>('1' + p), 0};
    // Letters of 10 x 16 drawn at 0.8 scale, 11 pixels apart.
    const double x0 = 25 + 130 * p, y0 = 8;
    for (int i = 0; word[i]; ++i) {
      for (const Segment& s : Letter(word[i])) {
        const Segment moved{x0 + i * 11 + s.ax * 0.8, y0 + s.ay * 0.8, x0 + i * 11 + s.bx * 0.8, y0 + s.by * 0.8};
        if (SegmentDistance(x, y, moved) <= 1.2) return Col{236, 200, 120};
      }
    }
  }
  return c;
}

}  // namespace

ArtPicture DrawPlayersBar() {
  ArtPicture pic;
  pic.width = 660;
  pic.height = 68;
  pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, bmp::Rgb8{0, 0, 0});
  PaintCell(pic, 0, 0, 660, 68, [](double x, double y) { return PlayersBarPoint(x, y); });
  return pic;
}

ArtPicture DrawStandingBones() {
  ArtPicture pic = Sheet(28, 2, 40, 60);
  int i = 0;
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b, ++i) {
      for (int row = 0; row < 2; ++row) {
        const int top = row == 0 ? a : b, bottom = row == 0 ? b : a;
        PaintCell(pic, 1 + i * 41, 1 + row * 61, 40, 60,
                  [&](double x, double y) { return BonePoint(x, y, 40, 60, top, bottom); });
      }
    }
  }
  return pic;
}

ArtPicture DrawLyingBones() {
  ArtPicture pic = Sheet(2, 29, 60, 40);
  int i = 0;
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b, ++i) {
      for (int col = 0; col < 2; ++col) {
        const int left = col == 0 ? a : b, right = col == 0 ? b : a;
        PaintCell(pic, 1 + col * 61, 1 + i * 41, 60, 40,
                  [&](double x, double y) { return BonePoint(x, y, 60, 40, left, right); });
      }
    }
  }
  PaintCell(pic, 1, 1 + 28 * 41, 60, 40, [](double x, double y) { return BackPoint(x, y, 60, 40); });
  PaintCell(pic, 62, 1 + 28 * 41, 60, 40, [](double, double) { return kKey; });
  return pic;
}

ArtPicture DrawDominoButtons() {
  ArtPicture pic = Sheet(1, 2, 128, 35);
  PaintCell(pic, 1, 1, 128, 35, [](double x, double y) { return ButtonPoint(x, y, "PASS"); });
  PaintCell(pic, 1, 37, 128, 35, [](double x, double y) { return ButtonPoint(x, y, "DRAW"); });
  return pic;
}

bool MakeDominoArt(const fs::path& root) {
  auto write = [&](const char* name, const ArtPicture& pic) {
    return WriteAssetFile(root / "ZelArt" / "dominos" / name, bmp::Encode24(pic.width, pic.height, pic.pixels));
  };
  bool ok = write("dominosV.bmp", DrawStandingBones());
  ok = write("dominosH.bmp", DrawLyingBones()) && ok;
  ok = write("d_buttons.bmp", DrawDominoButtons()) && ok;
  ok = write("d_players.bmp", DrawPlayersBar()) && ok;
  return ok;
}
