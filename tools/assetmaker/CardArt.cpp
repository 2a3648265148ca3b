// The card table's pictures, drawn from shapes and formulas alone: suits as
// unions of circles and wedges, ranks as stroked polylines, marble and wood as
// layered value noise. Every edge is supersampled so that it stays clean at
// the card's small size.
#include "tools/assetmaker/CardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

// Renders the card sheet, the table textures and the small domino-table pictures into ArtPicture
// buffers, which MakeCardArt encodes and writes. A card is first described as data: FaceInk
// collects suit pips and rank strokes in a CardInk, and PaintCard then tests sample points of each
// pixel against those shapes. Marble, felt and wood come from seeded lattice noise instead and
// pass through a dither. Pure black is the key colour of the card sheet, so the painters keep it
// out of the visible card. Nothing is shared between calls, so the pictures can be drawn in any
// order.
constexpr int kCellW = 60, kCellH = 100;
constexpr int kSheetW = 13 * (kCellW + 1) + 1;  // 794
constexpr int kSheetH = 5 * (kCellH + 1) + 1;   // 506

struct Col {
  double r = 0, g = 0, b = 0;
};

// Rounds to the nearest step, and limits first so that the cast stays within a byte.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }

Col Mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Unsigned arithmetic throughout, so overflow wraps and the result is the same on each run.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Dividing by 2 to the 32nd gives 0 up to but not including 1. Negative coordinates wrap in the
// cast.
double Rand01(int x, int y, uint32_t seed) {
  return Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) / 4294967296.0;
}

// Smooth value noise on a lattice that repeats every `period` cells.
double ValueNoise(double x, double y, int period, uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  auto at = [&](int a, int b) {
    return Rand01(((a % period) + period) % period, ((b % period) + period) % period, seed);
  };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
  const double bottom = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Folding the noise about its middle gives creases where it crosses one half, which later bend the
// marble's veins. The period doubles along with x and y, so all five octaves repeat over the same
// distance. The sum stays below 1.
double Turbulence(double x, double y, int period, uint32_t seed) {
  double sum = 0, amp = 0.5;
  for (int o = 0; o < 5; ++o) {
    sum += amp * std::fabs(ValueNoise(x, y, period << o, seed + o) * 2 - 1);
    x *= 2;
    y *= 2;
    amp *= 0.5;
  }
  return sum;
}

// Ordered dither to the screen's 5- and 6-bit steps, so gradients do not band.
bmp::Rgb8 Dithered(Col c, int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Offsets run from about -0.47 to 0.47, so red and blue move by less than 4 and green by less
  // than 2, half a screen step each way. The mask keeps the matrix index in 0..3.
  const double d = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
  return {Clamp8(c.r + d * 8), Clamp8(c.g + d * 4), Clamp8(c.b + d * 8)};
}

// ---- Shapes in a card's pixel space ----

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

bool InCircle(double u, double v, double cu, double cv, double r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// A suit's outline in coordinates -1..1 (v down): 0 diamond, 1 heart, 2 club, 3 spade.
bool InSuit(int suit, double u, double v) {
  switch (suit) {
    case 0:
      return std::fabs(u) / 0.78 + std::fabs(v) <= 1.0;
    case 1:
      if (InCircle(u, v, -0.46, -0.42, 0.52) || InCircle(u, v, 0.46, -0.42, 0.52)) return true;
      // The wedge is 0.96 wide to each side at v = -0.45 and shrinks to the tip at v = 0.98, a
      // height of 1.43. It overlaps the two circles, so no gap shows.
      return v >= -0.45 && v <= 0.98 && std::fabs(u) <= 0.96 * (0.98 - v) / 1.43;
    case 2:
      // Three lobes, and a smaller circle that closes the gap between them.
      if (InCircle(u, v, 0, -0.5, 0.4) || InCircle(u, v, -0.5, 0.12, 0.4) ||
          InCircle(u, v, 0.5, 0.12, 0.4) || InCircle(u, v, 0, 0.02, 0.25)) {
        return true;
      }
      // The stem widens from 0.07 to 0.40 on each side at the foot.
      return v >= 0.2 && v <= 1.0 && std::fabs(u) <= 0.07 + 0.33 * (v - 0.2) / 0.8;
    default: {
      // A heart turned over, with a stem.
      const double w = -v + 0.12;
      if (InCircle(u, w, -0.45, -0.4, 0.47) || InCircle(u, w, 0.45, -0.4, 0.47)) return true;
      if (w >= -0.45 && w <= 1.0 && std::fabs(u) <= 0.91 * (1.0 - w) / 1.45) return true;
      return v >= 0.3 && v <= 1.0 && std::fabs(u) <= 0.06 + 0.32 * (v - 0.3) / 0.7;
    }
  }
}

// Dividing by `half` maps pixels into InSuit's -1..1 box, so a pip is twice `half` across.
struct Pip {
  int suit;
  double cx, cy, half;  // centre and half size in pixels
  bool flipped;         // turned upside down (the lower half of a card)
};

struct Stroke {
  double ax, ay, bx, by, halfWidth;
};

// The strokes of one rank or letter in a 4 x 6 box (10 is 5.4 wide).
std::vector<std::vector<double>> GlyphLines(char c) {
  switch (c) {
    case 'A': return {{0, 6, 2, 0, 4, 6}, {0.8, 3.9, 3.2, 3.9}};
    case '2': return {{0.1, 1.3, 0.8, 0.3, 2, 0, 3.2, 0.3, 3.9, 1.3, 3.7, 2.5, 0, 6, 4, 6}};
    case '3': return {{0.1, 0.7, 1, 0, 3, 0, 3.9, 0.8, 3.9, 2, 3, 2.9, 1.6, 2.9},
                      {3, 2.9, 4, 3.9, 4, 5.1, 3, 6, 1, 6, 0.1, 5.3}};
    case '4': return {{3, 6, 3, 0, 0, 4.2, 4, 4.2}};
    case '5': return {{3.9, 0, 0.5, 0, 0.2, 2.8, 1.4, 2.4, 3, 2.4, 4, 3.4, 4, 5, 3, 6, 1, 6, 0.1, 5.3}};
    case '6':
    case '9': {
      std::vector<double> p = {3.6, 0.4, 2.6, 0, 1.4, 0, 0.4, 0.8, 0, 2.4, 0, 4.6, 0.8, 5.8, 2, 6,
                               3.2, 5.8, 4, 4.8, 4, 3.8, 3.2, 2.8, 2, 2.6, 0.8, 2.9, 0, 3.8};
      // The nine is the six turned by half a turn: its first point (3.6, 0.4) becomes (0.4, 5.6).
      if (c == '9') {
        for (size_t i = 0; i < p.size(); i += 2) {
          p[i] = 4 - p[i];
          p[i + 1] = 6 - p[i + 1];
        }
      }
      return {p};
    }
    case '7': return {{0, 0, 4, 0, 1.6, 6}};
    case '8': return {{2, 0, 3.3, 0.3, 3.7, 1.4, 3.3, 2.5, 2, 2.9, 0.7, 2.5, 0.3, 1.4, 0.7, 0.3, 2, 0},
                      {2, 2.9, 3.5, 3.4, 4, 4.5, 3.5, 5.6, 2, 6, 0.5, 5.6, 0, 4.5, 0.5, 3.4, 2, 2.9}};
    case 'T': {  // the ten: a one and a narrow nought
      std::vector<double> o;
      // Runs to 20 inclusive, so the last point falls on the first and the oval closes. It spans x
      // = 2.5 to 5.3, clear of the one.
      for (int i = 0; i <= 20; ++i) {
        const double a = i * 3.14159265358979 * 2 / 20;
        o.push_back(3.9 + 1.4 * std::sin(a));
        o.push_back(3 - 3 * std::cos(a));
      }
      return {{0, 1, 1, 0, 1, 6}, o};
    }
    case 'J': return {{1.2, 0, 4, 0}, {3, 0, 3, 4.6, 2.4, 5.7, 1.4, 6, 0.5, 5.6, 0, 4.6}};
    case 'Q': {
      std::vector<double> o;
      for (int i = 0; i <= 24; ++i) {
        const double a = i * 3.14159265358979 * 2 / 24;
        o.push_back(2 + 2 * std::sin(a));
        o.push_back(3 - 3 * std::cos(a));
      }
      return {o, {2.4, 4.4, 4, 6.2}};
    }
    case 'K': return {{0, 0, 0, 6}, {4, 0, 0, 3.8}, {1.3, 2.7, 4, 6}};
    case 'E': return {{4, 0, 0, 0, 0, 6, 4, 6}, {0, 3, 3, 3}};
    case 'X': return {{0, 0, 4, 6}, {4, 0, 0, 6}};
    case 'I': return {{2, 0, 2, 6}, {1, 0, 3, 0}, {1, 6, 3, 6}};
    default: return {};
  }
}

// Strokes of a glyph at (x, y) with `scale` pixels per unit; turned about the
// card's centre when `turned`.
void AddGlyph(std::vector<Stroke>& out, char c, double x, double y, double scale, double half,
              bool turned, int width, int height) {
  for (const std::vector<double>& line : GlyphLines(c)) {
    // Steps one point at a time, so each inner point ends one stroke and starts the next: three
    // points give two strokes.
    for (size_t i = 0; i + 3 < line.size(); i += 2) {
      double ax = x + line[i] * scale, ay = y + line[i + 1] * scale;
      double bx = x + line[i + 2] * scale, by = y + line[i + 3] * scale;
      // Mirroring both axes is the same as half a turn, so the glyph reads correctly from the
      // card's other end.
      if (turned) {
        ax = width - ax;
        ay = height - ay;
        bx = width - bx;
        by = height - by;
      }
      out.push_back({ax, ay, bx, by, half});
    }
  }
}

// One card's drawing in cell pixels. Pips and strokes share a single ink colour, and where they
// overlap a sample still counts once.
struct CardInk {
  std::vector<Pip> pips;
  std::vector<Stroke> strokes;
  Col ink;
  int panel = -1;  // the court cards' framed panel: 0 jack, 1 queen, 2 king
};

// Coverage of the card's rounded rectangle at a sample point.
bool InCardShape(double x, double y) {
  const double r = 6.0;
  // Takes the nearest point of the rectangle inset by 6 pixels. Along the straight sides that
  // point is never more than 6 away, so only the corners are cut.
  const double cx = std::clamp(x, r, kCellW - r), cy = std::clamp(y, r, kCellH - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InkAt(const CardInk& ink, double x, double y) {
  for (const Pip& p : ink.pips) {
    double u = (x - p.cx) / p.half, v = (y - p.cy) / p.half;
    // Flipping v alone is enough to turn a pip over, as the suit shapes are the same left and
    // right.
    if (p.flipped) v = -v;
    // The box test skips the costlier outline test for distant points. It is slightly larger than
    // the shapes, so it cuts nothing off.
    if (std::fabs(u) <= 1.05 && std::fabs(v) <= 1.05 && InSuit(p.suit, u, v)) return true;
  }
  for (const Stroke& s : ink.strokes) {
    if (SegmentDistance(x, y, s.ax, s.ay, s.bx, s.by) <= s.halfWidth) return true;
  }
  return false;
}

// The colour under the ink at a point of the card: the face, its frame and
// the court panel.
Col FaceAt(int panel, double x, double y) {
  const Col paper{250, 247, 236}, rim{150, 152, 166};
  const double edge = std::min({x, y, kCellW - x, kCellH - y});
  if (edge < 1.2) return rim;
  Col c = Mix(paper, Col{232, 228, 214}, y / kCellH * 0.6);
  if (panel >= 0 && x >= 16 && x <= 44 && y >= 16 && y <= 84) {
    static const Col kPanels[3][2] = {{{70, 110, 200}, {30, 50, 120}},
                                      {{210, 90, 120}, {120, 30, 60}},
                                      {{235, 185, 70}, {150, 90, 20}}};
    const double inner = std::min({x - 16, y - 16, 44 - x, 84 - y});
    if (inner < 1.4) return Col{60, 50, 40};
    const double t = (y - 16) / 68.0;
    c = Mix(kPanels[panel][0], kPanels[panel][1], t);
    // A lattice of light threads across the panel.
    const double d = std::fmod(std::fabs(x - 16 + y - 16), 9.0), e = std::fmod(std::fabs(x - 16 - y + 84), 9.0);
    if (d < 0.9 || e < 0.9) c = Mix(c, Col{255, 240, 200}, 0.35);
  }
  return c;
}

// Takes 16 samples per pixel. Ink is counted only for samples within the card shape, and `blank`
// leaves out both ink and panel, so an empty CardInk will do for it.
void PaintCard(std::vector<bmp::Rgb8>& sheet, int col, int row, const CardInk& ink, bool blank) {
  const int left = 1 + col * (kCellW + 1), top = 1 + row * (kCellH + 1);
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x) {
      int inside = 0, inked = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          if (!InCardShape(px, py)) continue;
          ++inside;
          if (!blank && InkAt(ink, px, py)) ++inked;
        }
      }
      bmp::Rgb8& out = sheet[(top + y) * kSheetW + left + x];
      // With fewer than half the samples inside, the pixel becomes the key. The key cannot be
      // blended, so the outline is a hard cut.
      if (inside < 8) {
        out = {0, 0, 0};  // the key
        continue;
      }
      Col c = FaceAt(blank ? -1 : ink.panel, x + 0.5, y + 0.5);
      // Pixels kept on the cut edge are pulled toward grey, which softens the step that the hard
      // cut leaves.
      if (inside < 16) c = Mix(c, Col{120, 122, 136}, 0.6);
      // Ink is mixed by its share of the samples: 4 of 16 gives a quarter ink.
      c = Mix(c, ink.ink, inked / 16.0);
      out = {Clamp8(c.r), Clamp8(c.g), Clamp8(c.b)};
      // Checked after rounding, since a very dark colour could otherwise land on the key and leave
      // a hole in the card.
      if (out.r == 0 && out.g == 0 && out.b == 0) out.b = 8;
    }
  }
}

// Pip places of the number cards (x, y in the 60 x 100 cell).
std::vector<std::pair<double, double>> PipPlaces(int value) {
  const double l = 21, m = 30, r = 39;
  std::vector<std::pair<double, double>> p;
  auto four = [&] { p.insert(p.end(), {{l, 24}, {r, 24}, {l, 76}, {r, 76}}); };
  switch (value) {
    case 2: p = {{m, 24}, {m, 76}}; break;
    case 3: p = {{m, 24}, {m, 50}, {m, 76}}; break;
    case 4: four(); break;
    case 5: four(); p.push_back({m, 50}); break;
    case 6: four(); p.insert(p.end(), {{l, 50}, {r, 50}}); break;
    case 7: four(); p.insert(p.end(), {{l, 50}, {r, 50}, {m, 37}}); break;
    case 8: four(); p.insert(p.end(), {{l, 50}, {r, 50}, {m, 37}, {m, 63}}); break;
    case 9:
      p = {{l, 22}, {r, 22}, {l, 39}, {r, 39}, {l, 61}, {r, 61}, {l, 78}, {r, 78}, {m, 50}};
      break;
    case 10:
      p = {{l, 22}, {r, 22}, {l, 39}, {r, 39}, {l, 61}, {r, 61}, {l, 78}, {r, 78}, {m, 31}, {m, 69}};
      break;
    default: break;
  }
  return p;
}

// suit is InSuit's number and value runs from 2 to 14, with 11 to 13 the court cards and 14 the
// ace. The rank table has no character for 0 and 1.
CardInk FaceInk(int suit, int value) {
  CardInk ink;
  ink.ink = (suit == 0 || suit == 1) ? Col{196, 28, 44} : Col{24, 26, 38};
  static const char kRank[15] = {0, 0, '2', '3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A'};
  const char rank = kRank[value];
  // The ten is wider than the other ranks, so its start moves left from 7.5 to 6.38 to stay near
  // the corner.
  const double glyphW = rank == 'T' ? 5.4 : 4.0;
  // Draws the corner rank and small pip twice, the second time turned about the card's centre.
  for (int turned = 0; turned < 2; ++turned) {
    AddGlyph(ink.strokes, rank, 7.5 - (glyphW - 4) * 0.8, 5, 1.8, 0.85, turned, kCellW, kCellH);
    const double px = 10, py = 22;
    ink.pips.push_back({suit, turned ? kCellW - px : px, turned ? kCellH - py : py, 4.2, turned != 0});
  }
  if (value == 14) {
    // The ace gets one large pip and no panel.
    ink.pips.push_back({suit, 30, 50, 14, false});
  } else if (value >= 11) {
    ink.panel = value - 11;
    AddGlyph(ink.strokes, rank, 22, 38, 4.0, 1.5, false, kCellW, kCellH);
    ink.pips.push_back({suit, 23, 25, 4.5, false});
    ink.pips.push_back({suit, 37, 75, 4.5, true});
  } else {
    // Pips below the middle are turned over. The limit of 50.5 keeps those on the centre row, at y
    // = 50, upright.
    for (auto [x, y] : PipPlaces(value)) ink.pips.push_back({suit, x, y, 5.6, y > 50.5});
  }
  return ink;
}

void PaintBack(std::vector<bmp::Rgb8>& sheet, int col, int row) {
  const int left = 1 + col * (kCellW + 1), top = 1 + row * (kCellH + 1);
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x) {
      int inside = 0;
      // The same 4 x 4 sample grid as in PaintCard, so the back has exactly the outline of the
      // faces.
      for (int s = 0; s < 16; ++s) inside += InCardShape(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4);
      bmp::Rgb8& out = sheet[(top + y) * kSheetW + left + x];
      if (inside < 8) {
        out = {0, 0, 0};
        continue;
      }
      const double fx = x + 0.5, fy = y + 0.5;
      const double edge = std::min({fx, fy, kCellW - fx, kCellH - fy});
      Col c;
      if (edge < 1.2) c = {150, 152, 166};
      else if (edge < 4.5) c = {246, 244, 236};
      else if (edge < 5.7) c = {90, 200, 220};
      else {
        // Deep blue with a lattice of teal diamonds and a soft central glow.
        const double gx = fx - 30, gy = fy - 50;
        // Falls to about 0.37 at 30 pixels from the centre.
        const double glow = std::exp(-(gx * gx + gy * gy) / 900.0);
        c = Mix(Col{18, 30, 78}, Col{40, 70, 150}, glow);
        const double a = std::fmod(std::fabs(fx + fy * 0.6), 10.0), b = std::fmod(std::fabs(fx - fy * 0.6 + 100), 10.0);
        // Distance to the nearest line of either set. Taking 10 - a as well measures toward the
        // next line, so lines are even on both sides.
        const double line = std::min({a, 10 - a, b, 10 - b});
        if (line < 1.1) c = Mix(c, Col{80, 200, 210}, 0.7 * (1.1 - line) / 1.1 + 0.2);
        if (std::fabs(gx) / 12 + std::fabs(gy) / 20 < 1) c = Mix(c, Col{240, 190, 80}, 0.55);
      }
      if (inside < 16) c = Mix(c, Col{120, 122, 136}, 0.6);
      out = {Clamp8(c.r), Clamp8(c.g), Clamp8(c.b)};
      if (out.r == 0 && out.g == 0 && out.b == 0) out.b = 8;
    }
  }
}

// period is the noise repeat in cells of 96 pixels. At 64 cells it is far wider than the 800-pixel
// table, which spans about 8.3, so no repeat shows.
ArtPicture Marble(int width, int height, int period, uint32_t seed, Col dark, Col light, Col vein) {
  ArtPicture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double nx = x / 96.0, ny = y / 96.0;
      const double t = Turbulence(nx, ny, period, seed);
      const double band = std::sin((nx * 1.7 + ny * 0.9) * 3.14159 + t * 7.0);
      // Veins lie where the bent sine crosses zero. The tenth power keeps them thin: at band = 0.1
      // the strength is about 0.35, at 0.5 only 0.001.
      const double veins = std::pow(1.0 - std::fabs(band), 10.0);
      const double cloud = ValueNoise(nx * 2, ny * 2, period * 2, seed + 9);
      Col c = Mix(dark, light, 0.25 + 0.5 * cloud);
      c = Mix(c, vein, veins * 0.55);
      pic.pixels[static_cast<size_t>(y) * width + x] = Dithered(c, x, y);
    }
  }
  return pic;
}

ArtPicture Blank(int width, int height, Col c) {
  ArtPicture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.assign(static_cast<size_t>(width) * height, bmp::Rgb8{Clamp8(c.r), Clamp8(c.g), Clamp8(c.b)});
  return pic;
}

// A slate button with a light rim and "EXIT" stroked across it.
ArtPicture ExitButton() {
  ArtPicture pic = Blank(128, 50, {0, 0, 0});
  std::vector<Stroke> strokes;
  double x = 26;
  // 'T' has strokes of its own because GlyphLines draws a ten for that character. Letters advance
  // by 20 from x = 26 and the T ends at x = 102, which leaves 26 pixels on both sides.
  for (char c : {'E', 'X', 'I', 'T'}) {
    if (c == 'T') {
      strokes.push_back({x + 0, 15, x + 16, 15, 1.6});
      strokes.push_back({x + 8, 15, x + 8, 35, 1.6});
    } else {
      AddGlyph(strokes, c, x, 15, 10.0 / 3, 1.6, false, 128, 50);
    }
    x += 20;
  }
  for (int y = 0; y < 50; ++y) {
    for (int xx = 0; xx < 128; ++xx) {
      const double edge = std::min({xx + 0.5, y + 0.5, 127.5 - xx, 49.5 - y});
      Col c = Mix(Col{60, 72, 96}, Col{24, 30, 44}, y / 50.0);
      if (edge < 1.5) c = {170, 190, 215};
      int hits = 0;
      for (int s = 0; s < 4; ++s) {
        const double px = xx + (s % 2 + 0.5) / 2, py = y + (s / 2 + 0.5) / 2;
        for (const Stroke& st : strokes) {
          if (SegmentDistance(px, py, st.ax, st.ay, st.bx, st.by) <= st.halfWidth) {
            // Stops at the first stroke that covers the sample, so crossing strokes do not count
            // it twice.
            ++hits;
            break;
          }
        }
      }
      c = Mix(c, Col{250, 236, 190}, hits / 4.0);
      pic.pixels[static_cast<size_t>(y) * 128 + xx] = Dithered(c, xx, y);
    }
  }
  return pic;
}

}  // namespace

// The order matters: the line colour fills the sheet, each cell is then cleared to the key, and
// the cards are painted last. Cells of the fifth row that get no card stay in the key colour.
ArtPicture DrawCardSheet() {
  ArtPicture pic;
  pic.width = kSheetW;
  pic.height = kSheetH;
  pic.pixels.assign(static_cast<size_t>(kSheetW) * kSheetH, bmp::Rgb8{44, 46, 56});
  // Blank cells are the key colour throughout.
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 13; ++col) {
      const int left = 1 + col * (kCellW + 1), top = 1 + row * (kCellH + 1);
      for (int y = 0; y < kCellH; ++y) {
        std::fill_n(&pic.pixels[static_cast<size_t>(top + y) * kSheetW + left], kCellW, bmp::Rgb8{0, 0, 0});
      }
    }
  }
  static const int kRowSuits[4] = {2, 0, 1, 3};  // clubs, diamonds, hearts, spades
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 13; ++col) {
      // The ace comes first in a row but has the value 14. Columns 1 to 12 hold the values 2 to
      // 13.
      const int value = col == 0 ? 14 : col + 1;
      PaintCard(pic.pixels, col, row, FaceInk(kRowSuits[row], value), false);
    }
  }
  PaintBack(pic.pixels, 0, 4);
  // Column 1 of this row stays empty, and the blank card face goes to column 2.
  PaintCard(pic.pixels, 2, 4, CardInk{}, true);
  return pic;
}

// Differs from the stack texture in size, seed and colours only, so a change to Marble alters
// both.
ArtPicture DrawMarbleTable() {
  return Marble(800, 600, 64, 71, Col{10, 52, 40}, Col{30, 96, 74}, Col{170, 214, 190});
}

ArtPicture DrawMarbleStack() {
  return Marble(512, 512, 64, 83, Col{34, 74, 64}, Col{66, 126, 104}, Col{215, 236, 222});
}

ArtPicture DrawDominoesTable() {
  ArtPicture pic;
  pic.width = 800;
  pic.height = 600;
  pic.pixels.resize(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // Distance in pixels to the nearest edge, 0 on the outermost ring. Under 34 is the wooden
      // rim and the rest is felt.
      const double border = std::min({x, y, 799 - x, 599 - y});
      Col c;
      if (border < 34) {
        // Walnut: long grain rings bent by noise.
        const double g = std::sin((y + 18 * ValueNoise(x / 80.0, y / 25.0, 64, 5)) * 0.55) * 0.5 + 0.5;
        c = Mix(Col{58, 32, 18}, Col{112, 66, 34}, 0.3 + 0.5 * g + 0.2 * ValueNoise(x / 6.0, y / 40.0, 256, 6));
        // A gold line three pixels wide, at distances 31 to 33, between wood and felt.
        if (border > 30) c = Mix(c, Col{200, 160, 90}, 0.5);
      } else {
        const double n = ValueNoise(x / 3.0, y / 3.0, 512, 7) * 0.6 + ValueNoise(x / 40.0, y / 40.0, 64, 8) * 0.4;
        const double dx = (x - 400) / 400.0, dy = (y - 300) / 300.0;
        // Dims the felt away from the centre, from full brightness to about 0.43 in its corners.
        const double light = 1.0 - 0.35 * (dx * dx + dy * dy);
        c = Mix(Col{16, 60, 44}, Col{34, 104, 76}, n);
        c = {c.r * light, c.g * light, c.b * light};
      }
      pic.pixels[static_cast<size_t>(y) * 800 + x] = Dithered(c, x, y);
    }
  }
  return pic;
}

bool MakeCardArt(const fs::path& root) {
  auto write = [&](const fs::path& path, const ArtPicture& pic) {
    return WriteAssetFile(path, bmp::Encode24(pic.width, pic.height, pic.pixels));
  };
  bool ok = write(root / "card_temp.bmp", DrawCardSheet());
  // The folder's spelling is part of the path that gets written, so it should not be tidied up
  // here alone.
  const fs::path marble = root / "ZelArt" / "cards" / "tables" / "marbel";
  // Writing before testing `ok` lets the remaining pictures be written after a failure, and the
  // result still reports it.
  ok = write(marble / "tabletexture.bmp", DrawMarbleTable()) && ok;
  ok = write(marble / "stacktexture.bmp", DrawMarbleStack()) && ok;
  const fs::path dominoes = root / "ZelArt" / "dominos";
  ok = write(dominoes / "table.bmp", DrawDominoesTable()) && ok;
  ok = write(dominoes / "d_b_exit.bmp", ExitButton()) && ok;
  ok = write(dominoes / "d_line.bmp", Blank(4, 69, {200, 180, 120})) && ok;
  return ok;
}
