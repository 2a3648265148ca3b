#include "tools/assetmaker/FrontEndArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------
// Colour, a float canvas with coverage, and the finishing pass.

struct Col {
  double r = 0, g = 0, b = 0;
};
Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Col Lerp(Col a, Col b, double t) { return a + (b + a * -1.0) * t; }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose signed distance (pixels, negative
// inside) at the pixel's centre is d.
double Cover(double d) { return Clamp01(0.5 - d); }

// The palette of the whole front end.
const Col kNightTop{5, 7, 22};
const Col kNightMid{12, 14, 44};
const Col kIndigo{30, 24, 74};
const Col kCyan{90, 220, 245};
const Col kTeal{40, 175, 180};
const Col kAmber{255, 172, 64};
const Col kViolet{150, 110, 240};
const Col kInk{10, 11, 26};  // outlines: dark but never the black key

// Colour with coverage: sprites start empty (coverage 0, which becomes the
// key), backdrops start full.
struct Canvas {
  int w, h;
  std::vector<Col> c;
  std::vector<double> a;
  Canvas(int width, int height, double alpha)
      : w(width), h(height), c(static_cast<size_t>(width) * height), a(c.size(), alpha) {}
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  size_t At(int x, int y) const { return static_cast<size_t>(y) * w + x; }
  // Paints src over the pixel with opacity k.
  void Over(int x, int y, Col src, double k) {
    if (!In(x, y) || k <= 0) return;
    k = Clamp01(k);
    const size_t i = At(x, y);
    c[i] = Lerp(c[i], src, k);
    a[i] = a[i] + k * (1 - a[i]);
  }
  // Adds light to the pixel (glows); coverage grows as with Over.
  void Add(int x, int y, Col src, double k) {
    if (!In(x, y) || k <= 0) return;
    const size_t i = At(x, y);
    c[i] = c[i] + src * k;
    a[i] = a[i] + Clamp01(k) * (1 - a[i]);
  }
};

// The 8 x 8 ordered-dither thresholds.
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

enum class Key { Black, Blue };

// The picture as the game will see it: every channel dithered to the 5-bit
// steps that the loader keeps (it drops the low three bits of red, green and
// blue alike), each value stored in the middle of its step. Black-keyed art
// turns pixels of little coverage into the key and keeps every other pixel
// off it; blue-keyed art is opaque and kept off the blue key.
ArtPicture Finish(const Canvas& cv, Key key) {
  ArtPicture out{cv.w, cv.h, std::vector<bmp::Rgb8>(cv.c.size())};
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      const size_t i = cv.At(x, y);
      if (key == Key::Black && cv.a[i] < 0.3) continue;  // stays {0, 0, 0}
      const double t = (kBayer[y & 7][x & 7] + 0.5) / 64.0;
      auto q = [&](double v) { return std::clamp(static_cast<int>(std::floor(v / 8.0 + t)), 0, 31); };
      int r = q(cv.c[i].r), g = q(cv.c[i].g), b = q(cv.c[i].b);
      if (key == Key::Black && r == 0 && g == 0 && b == 0) b = 1;
      if (key == Key::Blue && r == 0 && b == 31 && g < 8) b = 30;
      out.pixels[i] = {static_cast<uint8_t>(r * 8 + 4), static_cast<uint8_t>(g * 8 + 4),
                       static_cast<uint8_t>(b * 8 + 4)};
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Deterministic noise.

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  h *= 0x27D4EB2Du;
  h ^= h >> 16;
  return h;
}
double Rand01(uint32_t x, uint32_t y, uint32_t seed) { return Hash(x, y, seed) / 4294967296.0; }

// Smooth value noise on a lattice that repeats every px by py cells, so that
// a texture built from it tiles.
double ValueNoise(double x, double y, int px, int py, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto v = [&](int i, int j) {
    const int u = ((i % px) + px) % px, w = ((j % py) + py) % py;
    return Rand01(static_cast<uint32_t>(u), static_cast<uint32_t>(w), seed);
  };
  const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// A small generator for placing things (stars).
struct Lcg {
  uint32_t s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

// ---------------------------------------------------------------------------
// Signed distances (pixels, negative inside).

double SdCircle(double x, double y, double cx, double cy, double r) {
  return std::hypot(x - cx, y - cy) - r;
}
// A rounded box of half size (hx, hy) and corner radius r centred on the origin.
double SdRoundBox(double x, double y, double hx, double hy, double r) {
  const double qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}
// A stroke of half width hw from (ax, ay) to (bx, by), round-ended.
double SdStroke(double x, double y, double ax, double ay, double bx, double by, double hw) {
  const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const double t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
  return std::hypot(px - dx * t, py - dy * t) - hw;
}
struct Pt {
  double x, y;
};
// Any simple polygon.
double SdPolygon(const std::vector<Pt>& v, double x, double y) {
  double d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  double s = 1.0;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const double wx = x - v[i].x, wy = y - v[i].y;
    const double t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    const double bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

using Sdf = std::function<double(double, double)>;
using Shader = std::function<Col(double, double, double)>;  // x, y, distance

// Paints a shape over the box [x0, x1) x [y0, y1): a dark outline of width
// `outline` first (when above 0), then the fill coloured by `shade`.
void PaintShape(Canvas& cv, int x0, int y0, int x1, int y1, const Sdf& sd, const Shader& shade,
                double outline = 0, double opacity = 1) {
  for (int y = std::max(0, y0); y < std::min(cv.h, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(cv.w, x1); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = sd(px, py);
      if (outline > 0) cv.Over(x, y, kInk, Cover(d - outline) * opacity);
      const double k = Cover(d);
      if (k > 0) cv.Over(x, y, shade(px, py, d), k * opacity);
    }
  }
}

// A soft light around a shape: additive, falling off with the distance.
void PaintGlow(Canvas& cv, int x0, int y0, int x1, int y1, const Sdf& sd, Col colour, double reach,
               double strength) {
  for (int y = std::max(0, y0); y < std::min(cv.h, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(cv.w, x1); ++x) {
      const double d = sd(x + 0.5, y + 0.5);
      if (d <= 0) continue;
      cv.Add(x, y, colour, strength * std::exp(-d / reach));
    }
  }
}

// ---------------------------------------------------------------------------
// The night backdrops.

// The seven falling shapes as cells of a 4 x 4 box.
constexpr int kShapes[7][4][2] = {
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}},  // I
    {{1, 1}, {2, 1}, {1, 2}, {2, 2}},  // O
    {{0, 1}, {1, 1}, {2, 1}, {1, 2}},  // T
    {{1, 1}, {2, 1}, {0, 2}, {1, 2}},  // S
    {{0, 1}, {1, 1}, {1, 2}, {2, 2}},  // Z
    {{0, 1}, {1, 1}, {2, 1}, {2, 2}},  // J
    {{0, 1}, {1, 1}, {2, 1}, {0, 2}},  // L
};

// One translucent shape of glowing tiles tumbling down the sky.
struct Tumbler {
  int shape;
  double cx, cy;  // centre on the screen
  double tile;    // tile size in pixels
  double angle;   // degrees
  Col colour;
  double opacity;
  double spin;    // degrees turned per echo of the trail
};

// Draws one tumbler (or one echo of its trail: echo > 0 draws the rim and
// glow only, fainter). `mask` scales everything by place.
void PaintTumbler(Canvas& cv, const Tumbler& t, double dx, double dy, double angle, double fade,
                  bool echo, const std::function<double(int, int)>& mask) {
  const int(&cells)[4][2] = kShapes[t.shape];
  double mx = 0, my = 0;
  for (const auto& cell : cells) {
    mx += cell[0] + 0.5;
    my += cell[1] + 0.5;
  }
  mx /= 4;
  my /= 4;
  const double th = angle * kPi / 180, ca = std::cos(th), sa = std::sin(th);
  const double cx = t.cx + dx, cy = t.cy + dy, s = t.tile;
  const double reach = 3.2 * s;
  const Col rimCol = Lerp(t.colour, Col{255, 255, 255}, 0.45);
  for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y) {
    for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
      if (!cv.In(x, y)) continue;
      const double m = mask(x, y) * fade * t.opacity;
      if (m <= 0.003) continue;
      const double px = x + 0.5 - cx, py = y + 0.5 - cy;
      // Into the shape's own frame, in tile units.
      const double u = (ca * px + sa * py) / s + mx, v = (-sa * px + ca * py) / s + my;
      double best = 1e9, lu = 0, lv = 0;
      for (const auto& cell : cells) {
        const double cu = u - (cell[0] + 0.5), cvv = v - (cell[1] + 0.5);
        const double d = SdRoundBox(cu, cvv, 0.44, 0.44, 0.14);
        if (d < best) {
          best = d;
          lu = cu;
          lv = cvv;
        }
      }
      const double d = best * s;  // pixels
      if (echo) {
        // The trail is the shape's glow alone, smeared by the many echoes.
        cv.Add(x, y, t.colour, m * 0.10 * std::exp(-std::max(d, 0.0) / (0.30 * s)));
        continue;
      }
      // The glow around the shape.
      if (d > 0) cv.Add(x, y, t.colour, m * 0.30 * std::exp(-d / (0.32 * s)));
      const double k = Cover(d);
      if (k <= 0) continue;
      const double depth = std::max(0.0, -d);
      {
        // Tinted glass, lighter towards the tile's upper left.
        const double bevel = Clamp01(0.5 - 0.6 * (lu + lv));
        const Col body = t.colour * (0.30 + 0.36 * bevel);
        cv.Over(x, y, body, k * m * 0.62);
        // A soft sheen in the upper left corner of each tile.
        const double sheen = std::exp(-((lu + 0.16) * (lu + 0.16) + (lv + 0.16) * (lv + 0.16)) / 0.03);
        cv.Add(x, y, rimCol, k * m * 0.22 * sheen);
        // The inner bevel line.
        cv.Add(x, y, t.colour, k * m * 0.25 * std::exp(-std::fabs(depth - 0.16 * s) / 1.0));
      }
      // The bright rim.
      cv.Add(x, y, rimCol, k * m * 0.85 * std::exp(-depth / 1.3));
    }
  }
}

struct NightStyle {
  double horizon;         // y of the horizon
  double vanishX;         // x of the floor's vanishing point
  double glowX;           // centre of the horizon glow
  double glow;            // strength of the horizon glow
  double grid;            // strength of the floor grid
  double calmLeft;        // features fade in from here ...
  double calmWidth;       // ... over this many pixels
  int stars;
  bool exitCorner;        // keep the bottom right corner dark for "exit"
  double skyline;         // strength of the far skyline of stacked blocks (0: none)
  bool pageSheet = false; // the pale sheet the option pages write on
  double nebula;          // strength of the nebula in the sky
  std::vector<Tumbler> tumblers;
};

// The sheet the option pages write on: everything left of the live arena
// (x 3 to 509, the whole height less a margin). The pages draw their labels,
// choices and values in black and dark red straight onto it, through nearly
// clear panels or panels of a light tint, so it is pale: frosted ice,
// lighter at the top, with a faint grain and a soft sheen, a light rim
// inside a cool outline, and a soft shadow that seats it on the night.
void PaintPageSheet(Canvas& cv) {
  constexpr double kLeft = 3, kTop = 2, kRight = 509, kBottom = 598, kRadius = 9;
  const double cx = (kLeft + kRight) / 2, cy = (kTop + kBottom) / 2;
  const double hx = (kRight - kLeft) / 2, hy = (kBottom - kTop) / 2;
  auto sd = [&](double x, double y) { return SdRoundBox(x - cx, y - cy, hx, hy, kRadius); };
  // The shadow: the night darkened around the sheet.
  for (int y = 0; y < cv.h; ++y) {
    for (int x = static_cast<int>(kLeft) - 12; x < static_cast<int>(kRight) + 12; ++x) {
      const double d = sd(x + 0.5, y + 0.5);
      if (d <= 0 || d > 12 || !cv.In(x, y)) continue;
      cv.c[cv.At(x, y)] = cv.c[cv.At(x, y)] * (1 - 0.55 * std::exp(-d / 3.5));
    }
  }
  PaintShape(cv, static_cast<int>(kLeft) - 1, 0, static_cast<int>(kRight) + 1, cv.h, sd,
             [&](double x, double y, double d) {
               const double t = Clamp01((y - kTop) / (kBottom - kTop));
               Col c = Lerp(Col{234, 238, 246}, Col{216, 223, 236}, t);
               // A soft sheen across the upper part, stronger on the left.
               const double sy = (y - 70) / 120.0;
               c = c + Col{10, 10, 8} * (std::exp(-sy * sy) * (1 - 0.5 * (x - kLeft) / (kRight - kLeft)));
               // Frost: a faint cloud and a fine grain.
               c = c * (1 + 0.025 * (ValueNoise(x / 40.0, y / 40.0, 64, 64, 51) - 0.5) +
                        0.018 * (Rand01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 52) - 0.5));
               // The cool outline, and a light rim just inside it.
               c = Lerp(c, Col{250, 253, 255}, 0.75 * std::exp(-(d + 1.6) * (d + 1.6) / 0.35));
               return Lerp(c, Col{96, 128, 176}, 0.9 * std::exp(-(d + 0.5) * (d + 0.5) / 0.3));
             });
}

ArtPicture NightBackdrop(const NightStyle& st) {
  const int w = 800, h = 600;
  Canvas cv(w, h, 1.0);
  const double hz = st.horizon;
  // Where features may show: none on the calm left, little in the exit corner.
  auto mask = [&](int x, int y) {
    double m = Smooth(st.calmLeft, st.calmLeft + st.calmWidth, x + 0.5);
    if (st.exitCorner) {
      const double ex = (x - 700.0) / 150.0, ey = (y - 548.0) / 80.0;
      m *= 1 - 0.85 * std::exp(-(ex * ex + ey * ey));
    }
    return m;
  };

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double m = mask(x, y);
      Col c;
      if (y < hz) {
        // Sky: near black at the top, deep blue lower down, indigo at the horizon.
        const double t = y / hz;
        c = t < 0.6 ? Lerp(kNightTop, kNightMid, t / 0.6) : Lerp(kNightMid, kIndigo, (t - 0.6) / 0.4 * 0.8);
        // A broad cool haze over the right half.
        const double hx = (x - st.glowX) / 330.0, hy = (y - (hz - 60)) / 170.0;
        c = c + Col{30, 110, 170} * (0.22 * st.glow * m * std::exp(-(hx * hx + hy * hy)));
        // A faint nebula drifting across the upper right.
        const double band = std::exp(-std::pow((y - 0.32 * (x - 300) - 20) / 120.0, 2));
        const double cloud = ValueNoise(x / 90.0, y / 60.0, 1000, 1000, 41) * 0.65 +
                             ValueNoise(x / 30.0, y / 22.0, 1000, 1000, 42) * 0.35;
        const double neb = st.nebula * m * band * Smooth(0.35, 0.85, cloud) * Smooth(hz, hz - 160, y);
        c = c + Lerp(Col{60, 40, 150}, Col{30, 140, 170}, cloud) * (0.28 * neb);
        // The warm horizon glow, tight above the line.
        const double gx = (x - st.glowX) / 240.0;
        c = c + Col{255, 140, 60} * (0.58 * st.glow * m * std::exp(-gx * gx) * std::exp(-(hz - y) / 70.0));
        c = c + Col{255, 200, 130} * (0.34 * st.glow * m * std::exp(-gx * gx * 3) * std::exp(-(hz - y) / 22.0));
      } else {
        // The floor: dark, with the glow mirrored faintly under the horizon.
        const double t = (y - hz) / (h - hz);
        c = Lerp(Col{20, 16, 54}, Col{6, 7, 22}, std::sqrt(t));
        const double gx = (x - st.glowX) / 260.0;
        c = c + Col{255, 140, 60} * (0.14 * st.glow * m * std::exp(-gx * gx) * std::exp(-(y - hz) / 20.0));
        // The perspective grid.
        const double depth = (y + 0.5 - hz) / (h - hz);  // 0 at the horizon, 1 at the bottom
        const double spacing = 120.0 * depth;            // pixels between lines on this row
        const double u = (x + 0.5 - st.vanishX) / spacing;
        const double dv = std::fabs(u - std::round(u)) * spacing;
        const double z = 1.0 / depth;                      // distance, 1 at the bottom
        const double zl = z * 2.2;                         // rows of tiles
        const double dh = std::fabs(zl - std::round(zl)) / 2.2 * (h - hz) * depth * depth;
        const double fade = Smooth(0.0, 0.35, depth) * (1 - 0.45 * depth);
        const double line = std::max(Clamp01(1.0 - dv) * Smooth(3, 10, spacing), Clamp01(1.0 - dh));
        c = c + Lerp(kCyan, Col{120, 90, 230}, 1 - depth) * (0.60 * st.grid * m * fade * line);
      }
      // A soft darkening towards the edges.
      const double vx = (x - 470.0) / 520.0, vy = (y - 280.0) / 420.0;
      c = c * (1 - 0.30 * Clamp01(vx * vx + vy * vy));
      cv.c[cv.At(x, y)] = c;
    }
  }

  // Stars: more at the top, dim on the calm left, fading into the glow.
  Lcg rng{0x5EED1234u};
  for (int i = 0; i < st.stars; ++i) {
    const double sx = rng.Next() * w;
    const double sy = std::pow(rng.Next(), 1.5) * (hz - 12);
    const double kind = rng.Next();
    double bright = 0.25 + 0.75 * std::pow(rng.Next(), 3.0);
    const Col tint = kind < 0.12 ? Col{255, 210, 160} : kind < 0.45 ? Col{170, 230, 255} : Col{225, 232, 255};
    const double m = 0.3 + 0.7 * mask(static_cast<int>(sx), static_cast<int>(sy));
    bright *= m * (1 - 0.7 * Smooth(hz - 140, hz, sy));
    const double r = 0.55 + 0.6 * bright;
    for (int y = static_cast<int>(sy) - 2; y <= static_cast<int>(sy) + 2; ++y) {
      for (int x = static_cast<int>(sx) - 2; x <= static_cast<int>(sx) + 2; ++x) {
        const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy);
        cv.Add(x, y, tint, bright * std::exp(-(d * d) / (r * r)));
      }
    }
    if (bright > 0.62) {
      // The brightest few twinkle with a small cross.
      for (int k = -7; k <= 7; ++k) {
        const double f = bright * 0.5 * std::exp(-std::fabs(k) / 2.4);
        cv.Add(static_cast<int>(sx) + k, static_cast<int>(sy), tint, f);
        cv.Add(static_cast<int>(sx), static_cast<int>(sy) + k, tint, f);
      }
    }
  }

  // On the horizon, a far skyline of stacked blocks against the glow: one dark
  // silhouette with faint seams, rimmed with light along its top, a few
  // blocks still lit.
  if (st.skyline > 0) {
    const int b = 10;
    std::vector<int> height(w / b + 1);
    for (size_t col = 0; col < height.size(); ++col) {
      const double x0 = col * b;
      const double m = mask(static_cast<int>(x0 + b / 2), static_cast<int>(hz - 1)) * st.skyline;
      const double n = 1.0 + ValueNoise(col / 3.0, 0.5, 1000, 4, 31) * 4.0 + Rand01(col, 0, 32) * 2.2;
      height[col] = static_cast<int>(n * Smooth(0.2, 0.9, m));
    }
    for (int y = static_cast<int>(hz) - 8 * b; y < hz; ++y) {
      for (int x = 0; x < w; ++x) {
        const int col = x / b, k = static_cast<int>((hz - 1 - y) / b);  // block row, 0 at the bottom
        if (k >= height[col]) continue;
        const double m = std::min(1.0, mask(x, y) * st.skyline * 1.4);
        const int bx = x % b, by = (static_cast<int>(hz) - 1 - y) % b;  // by 0 is the block's bottom row
        const bool seam = bx == 0 || by == b - 1;
        const bool lit = Rand01(col, k, 33) < 0.08;
        const Col litCol = Rand01(col, k, 34) < 0.5 ? kTeal : kAmber;
        Col c = lit ? litCol * (seam ? 0.16 : 0.28) : (seam ? Col{18, 16, 46} : Col{9, 9, 28});
        // Rim light along the silhouette's top and the tops of its steps.
        const bool topRow = k == height[col] - 1 && by == b - 1;
        const bool sideRim = k >= (col > 0 ? height[col - 1] : 0) && bx == 0;
        if (topRow) c = Col{230, 150, 90} * 0.55;
        else if (sideRim) c = c + Col{230, 150, 90} * 0.18;
        cv.Over(x, y, c, m);
      }
    }
  }

  if (st.pageSheet) PaintPageSheet(cv);

  // The tumbling shapes, each with a trail of fainter, less turned echoes.
  for (const Tumbler& t : st.tumblers) {
    for (int e = 8; e >= 1; --e) {
      PaintTumbler(cv, t, 0, -e * 0.5 * t.tile, t.angle - e * t.spin * 0.4, 1.0 - e / 9.0, true, mask);
    }
    PaintTumbler(cv, t, 0, 0, t.angle, 1.0, false, mask);
  }
  return Finish(cv, Key::Blue);
}

// "ZelArt/Options/sg_screen1.BMP": the main menu.
ArtPicture MainMenuBackdrop() {
  NightStyle st;
  st.horizon = 418;
  st.vanishX = 590;
  st.glowX = 600;
  st.glow = 1.0;
  st.grid = 1.0;
  st.calmLeft = 335;
  st.calmWidth = 150;
  st.stars = 330;
  st.exitCorner = true;
  st.skyline = 1.0;
  st.nebula = 1.0;
  st.tumblers = {
      {2, 676, 128, 30, 18, kCyan, 0.95, 11},
      {6, 520, 226, 23, -27, kAmber, 0.85, -9},
      {3, 742, 300, 33, 38, kTeal, 0.9, 13},
      {1, 598, 58, 17, 12, kViolet, 0.75, 10},
      {0, 470, 352, 14, -64, kCyan, 0.55, -8},
      {5, 772, 22, 15, 24, kAmber, 0.6, 9},
  };
  return NightBackdrop(st);
}

// "ZelArt/Options/opt2.BMP": the option pages, the same night but quieter,
// with the pale sheet the pages write on.
ArtPicture OptionsBackdrop() {
  NightStyle st;
  st.horizon = 470;
  st.vanishX = 650;
  st.glowX = 690;
  st.glow = 0.7;
  st.grid = 0.6;
  st.calmLeft = 470;
  st.calmWidth = 200;
  st.stars = 200;
  st.exitCorner = false;
  st.skyline = 0.9;
  st.pageSheet = true;
  st.nebula = 0.5;
  st.tumblers = {
      {2, 700, 150, 22, 20, kCyan, 0.8, 10},
      {6, 752, 330, 17, -30, kAmber, 0.7, -9},
  };
  ArtPicture pic = NightBackdrop(st);
  return pic;
}

// ---------------------------------------------------------------------------
// Panel textures.

// "ZelArt/Options/sg_text.BMP": a brushed, tileable grain tiled faintly over
// panels; mid-grey blue around which the grain varies.
ArtPicture PanelTexture() {
  const int n = 256;
  Canvas cv(n, n, 1.0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Long horizontal strokes: fine across, stretched along.
      double v = 0;
      v += 0.45 * ValueNoise(x / 64.0, y / 2.0, 4, 128, 11);
      v += 0.30 * ValueNoise(x / 16.0, y / 1.0, 16, 256, 12);
      v += 0.25 * ValueNoise(x / 32.0, y / 32.0, 8, 8, 13);
      v += 0.12 * (Rand01(x, y, 14) - 0.5);
      const double l = 0.35 + 0.65 * Clamp01(v);
      cv.c[cv.At(x, y)] = Col{70, 84, 128} * (0.55 + 0.8 * l);
    }
  }
  return Finish(cv, Key::Black);
}

// "ZelArt/Options/sgtextBk512.BMP": the glass behind menu rows, bubbles and
// panels. Stretched to any shape, so it holds only a soft vertical gradient,
// a faint sheen at the top and a fine grain.
ArtPicture TextBackdrop() {
  const int n = 512;
  Canvas cv(n, n, 1.0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double t = (y + 0.5) / n, s = (x + 0.5) / n;
      Col c = Lerp(Col{34, 36, 88}, Col{13, 15, 44}, std::pow(t, 0.8));
      c = c + Col{70, 110, 170} * (0.10 * (1 - Smooth(0.0, 0.55, t)));
      // A little lighter in the middle, a little darker at the sides.
      c = c * (0.90 + 0.10 * std::sin(s * kPi));
      // Fine grain and a faint cloud.
      c = c * (1 + 0.05 * (ValueNoise(x / 24.0, y / 24.0, 64, 64, 21) - 0.5) +
               0.04 * (Rand01(x, y, 22) - 0.5));
      cv.c[cv.At(x, y)] = c;
    }
  }
  return Finish(cv, Key::Black);
}

// ---------------------------------------------------------------------------
// Icons and sprites. Black is the key: each is drawn on an empty canvas.

// "ZelArt/cross.bmp": a bold cross in warm coral, 40 x 40.
ArtPicture CrossIcon() {
  Canvas cv(40, 40, 0.0);
  auto sd = [](double x, double y) {
    return std::min(SdStroke(x, y, 11, 11, 29, 29, 4.2), SdStroke(x, y, 29, 11, 11, 29, 4.2));
  };
  PaintGlow(cv, 0, 0, 40, 40, sd, Col{255, 110, 70}, 3.0, 0.35);
  PaintShape(cv, 0, 0, 40, 40, sd,
             [&](double x, double y, double d) {
               Col c = Lerp(Col{255, 150, 96}, Col{200, 50, 52}, Clamp01((y - 8) / 24));
               // A lighter ridge along each stroke.
               c = c + Col{255, 220, 190} * (0.35 * std::exp(-(d + 2.6) * (d + 2.6) / 1.5));
               (void)x;
               return c;
             },
             1.4);
  return Finish(cv, Key::Black);
}

// "ZelArt/bulb.bmp": a lit bulb, amber glass over a steel-blue screw base.
ArtPicture BulbIcon() {
  Canvas cv(40, 40, 0.0);
  auto glass = [](double x, double y) {
    const double ball = SdCircle(x, y, 20, 15, 10.5);
    const std::vector<Pt> neck{{14.5, 19}, {25.5, 19}, {23.5, 27}, {16.5, 27}};
    return std::min(ball, SdPolygon(neck, x, y));
  };
  auto base = [](double x, double y) { return SdRoundBox(x - 20, y - 30.5, 4.6, 4.2, 1.5); };
  PaintGlow(cv, 0, 0, 40, 40, glass, kAmber, 3.2, 0.45);
  PaintShape(cv, 0, 0, 40, 40, base,
             [](double x, double y, double) {
               (void)x;
               // Screw threads: light and dark bands.
               const double band = 0.5 + 0.5 * std::sin((y - 26.5) * 2.2);
               return Lerp(Col{70, 86, 120}, Col{170, 190, 220}, band);
             },
             1.2);
  PaintShape(cv, 0, 0, 40, 40, glass,
             [](double x, double y, double) {
               const double r = std::hypot(x - 17, y - 11) / 14;
               Col c = Lerp(Col{255, 246, 200}, Col{240, 150, 40}, Clamp01(r));
               return c;
             },
             1.2);
  // The filament: a small bright zigzag.
  const std::vector<std::pair<Pt, Pt>> wire{{{16.5, 21}, {17.5, 15}}, {{17.5, 15}, {20, 17}},
                                             {{20, 17}, {22.5, 15}}, {{22.5, 15}, {23.5, 21}}};
  PaintShape(cv, 0, 0, 40, 40,
             [&](double x, double y) {
               double d = 1e9;
               for (const auto& [a, b] : wire) d = std::min(d, SdStroke(x, y, a.x, a.y, b.x, b.y, 0.7));
               return d;
             },
             [](double, double, double) { return Col{255, 255, 235}; }, 0, 0.9);
  // A highlight on the glass.
  PaintShape(cv, 0, 0, 40, 40, [](double x, double y) { return SdStroke(x, y, 14, 10.5, 16.5, 8, 1.1); },
             [](double, double, double) { return Col{255, 255, 255}; }, 0, 0.7);
  return Finish(cv, Key::Black);
}

// The picture of a sheet of cells with one-pixel lines between them: cell
// (c, r) of a w x h grid starts at ((w + 1) c + 1, (h + 1) r + 1).
struct Sheet {
  Canvas cv;
  int cw, ch;
  Sheet(int cellW, int cellH, int cols, int rows)
      : cv((cellW + 1) * cols + 1, (cellH + 1) * rows + 1, 0.0), cw(cellW), ch(cellH) {}
  int X(int c) const { return (cw + 1) * c + 1; }
  int Y(int r) const { return (ch + 1) * r + 1; }
  // Paints a shape in cell (c, r); sd and shade take cell coordinates.
  void Shape(int c, int r, const Sdf& sd, const Shader& shade, double outline = 0, double opacity = 1) {
    const int ox = X(c), oy = Y(r);
    PaintShape(cv, ox, oy, ox + cw, oy + ch,
               [&](double x, double y) { return sd(x - ox, y - oy); },
               [&](double x, double y, double d) { return shade(x - ox, y - oy, d); }, outline, opacity);
  }
  void Glow(int c, int r, const Sdf& sd, Col colour, double reach, double strength) {
    const int ox = X(c), oy = Y(r);
    PaintGlow(cv, ox, oy, ox + cw, oy + ch, [&](double x, double y) { return sd(x - ox, y - oy); },
              colour, reach, strength);
  }
};

// "ZelArt/Options/laser.BMP": the click dot, four 5 x 5 cells; cell 0 the
// largest. The game plays cells 3, 2, 1, 0: the dot swells, then starts over.
ArtPicture LaserDot() {
  Sheet s(5, 5, 4, 1);
  const double radius[4] = {2.5, 2.0, 1.5, 1.0};
  for (int c = 0; c < 4; ++c) {
    const double r = radius[c];
    s.Shape(c, 0, [r](double x, double y) { return SdCircle(x, y, 2.5, 2.5, r); },
            [r](double x, double y, double) {
              const double t = Clamp01(std::hypot(x - 2.5, y - 2.5) / r);
              return Lerp(Col{255, 250, 220}, Col{255, 70, 40}, t * t);
            });
  }
  return Finish(s.cv, Key::Black);
}

// "ZelArt/Options/scope.BMP": the lens mask. The game fills the black inside
// with the magnified picture; the white outside (it loads as 0xFFDF, the key)
// leaves nothing. A thin teal rim sits between them. The disc is centred at
// (10.5, 10.5), so that it lies in the 20 x 20 square whether that square is
// read from the corner or from the first lined cell.
ArtPicture ScopeMask() {
  const int n = 22;
  ArtPicture pic{n, n, std::vector<bmp::Rgb8>(n * n, bmp::Rgb8{255, 255, 255})};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double d = SdCircle(x + 0.5, y + 0.5, 10.5, 10.5, 9.0);
      if (d < -0.6) {
        pic.pixels[y * n + x] = {0, 0, 0};
      } else if (d < 0.7) {
        pic.pixels[y * n + x] = {68, 196, 204};
      }
    }
  }
  return pic;
}

// "ZelArt/Options/pointer6.BMP": the pointer image, two 172 x 172 cells,
// shown at 32 x 32 and larger: a ring around the lens with four ticks
// pointing at the click point. The ring's band lies over the lens's rim
// (the lens is 0.85 of the image wide, its centre 0.51 across and 0.6 down),
// so the magnified disc shows framed. Strokes are thick so that they survive
// being shrunk without smoothing. Frame 1 is the brighter blink.
ArtPicture PointerImage() {
  Sheet s(172, 172, 2, 1);
  const double cx = 88, cy = 100, ring = 66, half = 5.5;
  for (int f = 0; f < 2; ++f) {
    const double lift = f == 0 ? 1.0 : 1.3;
    auto ringSd = [=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - ring) - half; };
    auto ticks = [=](double x, double y) {
      double d = 1e9;
      const double in = 26, out = ring - half + 2;
      d = std::min(d, SdStroke(x, y, cx, cy - in, cx, cy - out, 4.2));
      d = std::min(d, SdStroke(x, y, cx, cy + in, cx, cy + out, 4.2));
      d = std::min(d, SdStroke(x, y, cx - in, cy, cx - out, cy, 4.2));
      d = std::min(d, SdStroke(x, y, cx + in, cy, cx + out, cy, 4.2));
      // Short nubs outside the ring at the diagonals.
      for (int k = 0; k < 4; ++k) {
        const double a = kPi / 4 + k * kPi / 2, ca = std::cos(a), sa = std::sin(a);
        const double r0 = ring + half - 1, r1 = std::min(ring + half + 9, 84.0);
        d = std::min(d, SdStroke(x, y, cx + ca * r0, cy + sa * r0, cx + ca * r1, cy + sa * r1, 4.0));
      }
      return d;
    };
    auto sd = [=](double x, double y) { return std::min(ringSd(x, y), ticks(x, y)); };
    if (f == 1) s.Glow(f, 0, sd, kCyan, 4.0, 0.5);
    s.Shape(f, 0, sd,
            [=](double x, double y, double d) {
              (void)x;
              Col c = Lerp(Col{130, 236, 255}, Col{30, 140, 170}, Clamp01((y - 20) / 150));
              c = c + Col{230, 250, 255} * (0.45 * std::exp(-(d + 2.5) * (d + 2.5) / 3.0));
              // Amber tips on the ticks, nearest the click point.
              const double r = std::hypot(x - cx, y - cy);
              if (r < 38) c = Lerp(c, f == 0 ? kAmber : Col{255, 214, 120}, Smooth(38, 30, r));
              return c * lift;
            },
            2.5);
  }
  return Finish(s.cv, Key::Black);
}

// "ZelArt/Options/target1.BMP": three small markers spinning in four frames,
// 20 x 18 cells down column 0: a four-pointed sparkle (rows 0-3), a broken
// amber ring (rows 4-7) and a turning teal tile (rows 8-11).
ArtPicture SpinningMarkers() {
  Sheet s(20, 18, 1, 12);
  const double cx = 10, cy = 9;
  for (int f = 0; f < 4; ++f) {
    // Sparkle: four points, a quarter turn's symmetry, so 22.5 degrees a frame.
    const double a0 = f * kPi / 8;
    std::vector<Pt> star;
    for (int k = 0; k < 8; ++k) {
      const double a = a0 + k * kPi / 4, r = k % 2 == 0 ? 8.2 : 2.4;
      star.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    auto starSd = [star](double x, double y) { return SdPolygon(star, x, y); };
    s.Glow(0, f, starSd, kCyan, 2.0, 0.4);
    s.Shape(0, f, starSd,
            [=](double x, double y, double) {
              return Lerp(Col{255, 255, 255}, Col{80, 200, 240}, Clamp01(std::hypot(x - cx, y - cy) / 8));
            },
            0.9);

    // Ring with two gaps: half a turn's symmetry, so 45 degrees a frame.
    const double a1 = f * kPi / 4;
    auto ringSd = [=](double x, double y) {
      const double r = std::hypot(x - cx, y - cy);
      const double a = std::atan2(y - cy, x - cx) - a1;
      // Two gaps across, cut as wedges: their distance is measured along the arc.
      const double gap = (std::fabs(std::sin(a)) - 0.3) * r;
      const double band = std::fabs(r - 6.2) - 1.7;
      return std::max(band, -gap);
    };
    s.Shape(0, 4 + f, ringSd,
            [=](double, double y, double) {
              return Lerp(Col{255, 224, 140}, Col{235, 130, 40}, Clamp01((y - 3) / 12));
            },
            1.0);
    s.Shape(0, 4 + f, [=](double x, double y) { return SdCircle(x, y, cx, cy, 1.6); },
            [](double, double, double) { return Col{255, 240, 200}; });

    // Tile: a quarter turn's symmetry again.
    const double a2 = f * kPi / 8, ca = std::cos(a2), sa = std::sin(a2);
    auto tileSd = [=](double x, double y) {
      const double u = ca * (x - cx) + sa * (y - cy), v = -sa * (x - cx) + ca * (y - cy);
      return SdRoundBox(u, v, 5.6, 5.6, 1.6);
    };
    s.Shape(0, 8 + f, tileSd,
            [=](double x, double y, double d) {
              const double u = ca * (x - cx) + sa * (y - cy), v = -sa * (x - cx) + ca * (y - cy);
              Col c = Lerp(Col{120, 240, 230}, Col{20, 110, 130}, Clamp01(0.5 + (u + v) / 14));
              return c + Col{220, 255, 250} * (0.5 * std::exp(-(d + 0.8) * (d + 0.8) / 0.8));
            },
            1.0);
  }
  return Finish(s.cv, Key::Black);
}

// A rounded glass button filling a cell, plain (frame 0) or lit (frame 1).
void Button(Sheet& s, int row, bool lit) {
  const double w = s.cw, h = s.ch;
  auto sd = [=](double x, double y) { return SdRoundBox(x - w / 2, y - h / 2, w / 2 - 1.2, h / 2 - 1.2, 7); };
  s.Shape(0, row, sd,
          [=](double x, double y, double d) {
            (void)x;
            const double t = y / h;
            Col c = lit ? Lerp(Col{56, 62, 132}, Col{22, 24, 64}, t) : Lerp(Col{34, 38, 92}, Col{12, 14, 40}, t);
            c = c + Col{120, 150, 220} * (0.18 * (1 - Smooth(0.0, 0.5, t)));
            const Col rim = lit ? Col{255, 196, 96} : Col{90, 200, 230};
            return Lerp(c, rim, std::exp(-(d + 0.6) * (d + 0.6) / 0.7) * (lit ? 1.0 : 0.8));
          });
}

// "ZelArt/Options/target4.BMP": four two-frame buttons, 35 x 30 cells down
// column 0: the score screens' next player (a double chevron), the bank
// toggle (a star), next and previous; frame 1 is the lit state.
ArtPicture ButtonSheet() {
  Sheet s(35, 30, 1, 8);
  const double cx = 17.5, cy = 15;
  for (int b = 0; b < 4; ++b) {
    for (int f = 0; f < 2; ++f) {
      const int row = 2 * b + f;
      const bool lit = f == 1;
      Button(s, row, lit);
      Sdf glyph;
      if (b == 0) {
        auto chevron = [=](double x, double y, double dx) {
          return std::min(SdStroke(x, y, cx - 6 + dx, cy - 6, cx + dx, cy, 1.7),
                          SdStroke(x, y, cx + dx, cy, cx - 6 + dx, cy + 6, 1.7));
        };
        glyph = [=](double x, double y) { return std::min(chevron(x, y, -1.5), chevron(x, y, 5.5)); };
      } else if (b == 2 || b == 3) {
        const double dir = b == 2 ? 1 : -1;
        const std::vector<Pt> arrow{{cx - 5 * dir, cy - 8}, {cx + 7 * dir, cy}, {cx - 5 * dir, cy + 8}};
        glyph = [arrow](double x, double y) { return SdPolygon(arrow, x, y) - 0.6; };
      } else {
        std::vector<Pt> star;
        for (int k = 0; k < 10; ++k) {
          const double a = k * kPi / 5, r = k % 2 == 0 ? 9.5 : 4.0;
          star.push_back({cx + r * std::sin(a), cy + 0.8 - r * std::cos(a)});
        }
        glyph = [star](double x, double y) { return SdPolygon(star, x, y) - 0.3; };
      }
      const Col ink = b == 1 ? (lit ? Col{255, 226, 130} : Col{236, 170, 70})
                             : (lit ? Col{255, 244, 220} : Col{210, 226, 250});
      if (lit) s.Glow(0, row, glyph, b == 1 ? kAmber : kCyan, 2.2, 0.45);
      s.Shape(0, row, glyph,
              [=](double x, double y, double) {
                (void)x;
                return Lerp(ink, ink * 0.78, Clamp01((y - 6) / 18));
              },
              1.0);
    }
  }
  return Finish(s.cv, Key::Black);
}

// "ZelArt/Options/target5.BMP": two tiny two-frame markers, 14 x 12 cells down
// column 0: an amber pointer triangle (rows 0-1) and a cyan diamond (rows
// 2-3); frame 1 brighter.
ArtPicture TinyMarkers() {
  Sheet s(14, 12, 1, 4);
  for (int f = 0; f < 2; ++f) {
    const double lift = f == 0 ? 0.85 : 1.15;
    const std::vector<Pt> tri{{3, 1.5}, {12, 6}, {3, 10.5}};
    auto triSd = [tri](double x, double y) { return SdPolygon(tri, x, y); };
    if (f == 1) s.Glow(0, f, triSd, kAmber, 1.5, 0.4);
    s.Shape(0, f, triSd,
            [=](double, double y, double) { return Lerp(Col{255, 220, 140}, Col{230, 130, 40}, y / 12) * lift; },
            0.9);
    const std::vector<Pt> diamond{{7, 1}, {12.5, 6}, {7, 11}, {1.5, 6}};
    auto diaSd = [diamond](double x, double y) { return SdPolygon(diamond, x, y); };
    if (f == 1) s.Glow(0, 2 + f, diaSd, kCyan, 1.5, 0.4);
    s.Shape(0, 2 + f, diaSd,
            [=](double x, double y, double) {
              return Lerp(Col{200, 250, 255}, Col{40, 160, 200}, Clamp01((x + y - 6) / 14)) * lift;
            },
            0.9);
  }
  return Finish(s.cv, Key::Black);
}

// One bar of texture2: a rounded, bevelled glass bar filling the rectangle
// (x0, y0, w, h). `top` and `bottom` give the gradient, `rim` the edge light.
void PaintBar(Canvas& cv, int x0, int y0, int w, int h, Col top, Col bottom, Col rim, Col accent) {
  const double r = std::min(12.0, h / 2.0 - 1);
  auto sd = [=](double x, double y) {
    return SdRoundBox(x - (x0 + w / 2.0), y - (y0 + h / 2.0), w / 2.0 - 0.8, h / 2.0 - 0.8, r);
  };
  PaintShape(cv, x0, y0, x0 + w, y0 + h, sd, [=](double x, double y, double d) {
    const double t = (y - y0) / h, u = (x - x0) / w;
    Col c = Lerp(top, bottom, Smooth(0.0, 1.0, t));
    // Glass: a sheen over the upper part.
    c = c + Col{150, 180, 235} * (0.16 * (1 - Smooth(0.05, 0.5, t)));
    // The accent light, brightest at the left, fading right.
    c = c + accent * (0.22 * std::exp(-u * 3.0) * (1 - t * 0.6));
    // The ends darken a little so the bar reads as round.
    c = c * (1 - 0.22 * (std::exp(-(x - x0) / 18.0) + std::exp(-(x0 + w - x) / 18.0)));
    // Rims: light along the top, dark along the bottom.
    const double edge = std::exp(-(d + 0.6) * (d + 0.6) / 0.8);
    c = Lerp(c, t < 0.5 ? rim : rim * 0.45, edge * (t < 0.5 ? 0.9 : 0.6));
    // A fine second highlight one pixel inside the top.
    c = c + rim * (0.25 * std::exp(-std::fabs(y - (y0 + 2.5)) / 0.7) * Smooth(r, r + 6, std::min(x - x0, x0 + w - x)));
    return c;
  });
}

// "texture2.BMP": the heading bar (520 x 60 cell (0, 0)), the row bar
// (520 x 50 cell (0, 1)) and the second row bar (520 x 50 cell (1, 0)).
// The first two cells overlap in rows 52-60; those rows stay the key, so the
// heading is a 51-pixel bar at the top of its cell and the row bar a 41-pixel
// bar at the bottom of its own.
ArtPicture BarSheet() {
  Canvas cv(1043, 103, 0.0);
  // Heading: teal-lit indigo.
  PaintBar(cv, 1, 1, 520, 51, Col{36, 82, 132}, Col{12, 20, 58}, Col{140, 230, 250}, kCyan);
  // Row bar: deep blue glass.
  PaintBar(cv, 1, 61, 520, 41, Col{40, 46, 108}, Col{14, 16, 46}, Col{130, 170, 230}, kTeal * 0.6);
  // Second row bar: indigo with a warm edge, for alternate rows.
  PaintBar(cv, 522, 1, 520, 50, Col{54, 40, 110}, Col{18, 14, 48}, Col{250, 196, 120}, kAmber * 0.7);
  return Finish(cv, Key::Black);
}

// "ZelArt/Options/gt_aro.BMP": the value arrows, 27 x 13 cells: (0, 0) up
// (increase), (1, 0) down (decrease).
ArtPicture ValueArrows() {
  Sheet s(27, 13, 2, 1);
  for (int c = 0; c < 2; ++c) {
    const bool up = c == 0;
    const std::vector<Pt> tri = up ? std::vector<Pt>{{13.5, 1.6}, {24, 11.4}, {3, 11.4}}
                                   : std::vector<Pt>{{3, 1.6}, {24, 1.6}, {13.5, 11.4}};
    s.Shape(c, 0, [tri](double x, double y) { return SdPolygon(tri, x, y) + 0.3; },
            [=](double x, double y, double d) {
              (void)x;
              Col col = Lerp(Col{170, 240, 255}, Col{30, 150, 185}, Clamp01((y - 1) / 11));
              return col + Col{255, 255, 255} * (0.3 * std::exp(-(d + 1.2) * (d + 1.2) / 0.6));
            },
            1.1);
  }
  return Finish(s.cv, Key::Black);
}

// "ZelArt/Options/slot_icons.BMP": 40 x 19 cells down column 0: row 0 a
// delete tag (a cross on a red-brown pill), row 1 a target tag (an amber
// bullseye on a teal pill).
ArtPicture SlotIcons() {
  Sheet s(40, 19, 1, 2);
  auto pill = [](double x, double y) { return SdRoundBox(x - 20, y - 9.5, 18.6, 8.2, 6.5); };
  const Col tops[2] = {{110, 34, 46}, {20, 84, 98}};
  const Col bottoms[2] = {{54, 14, 26}, {8, 36, 50}};
  const Col rims[2] = {{240, 120, 96}, {110, 220, 230}};
  for (int r = 0; r < 2; ++r) {
    s.Shape(0, r, pill, [&, r](double, double y, double d) {
      Col c = Lerp(tops[r], bottoms[r], y / 19);
      return Lerp(c, rims[r], std::exp(-(d + 0.6) * (d + 0.6) / 0.7));
    });
  }
  s.Shape(0, 0,
          [](double x, double y) {
            return std::min(SdStroke(x, y, 15.5, 5, 24.5, 14, 1.6), SdStroke(x, y, 24.5, 5, 15.5, 14, 1.6));
          },
          [](double, double, double) { return Col{255, 232, 220}; }, 0.8);
  // Bullseye: amber rings around an amber centre.
  s.Shape(0, 1,
          [](double x, double y) {
            const double r = std::hypot(x - 20, y - 9.5);
            return std::min(std::fabs(r - 5.6) - 1.2, r - 1.9);
          },
          [](double, double y, double) { return Lerp(Col{255, 220, 130}, Col{235, 140, 50}, (y - 3) / 13); }, 0.8);
  return Finish(s.cv, Key::Black);
}


// "ZelArt/guide.BMP": the guide art of the race pages, 24 x 24 cells; sprite
// k is column k, its four animation frames down the column. 0 a recorded run
// (a stopwatch), 2 the arrow, 3 the speed gauge, 13 turbo, 14 speed boost,
// 15 super steering, 16 plus speed boost, 17 ghost mode, 20 the computer
// opponent; the other columns stay empty.
ArtPicture GuideSheet() {
  constexpr int kCell = 24, kCols = 21, kFrames = 4;
  Sheet s(kCell, kCell, kCols, kFrames);
  for (int f = 0; f < kFrames; ++f) {
    const double pulse = 0.75 + 0.25 * std::sin(f * kPi / 2);  // brightness per frame
    const double turn = f * kPi / 8;                           // a quarter turn over the cycle
    auto lit = [pulse](Col c) { return c * pulse; };
    // 0: stopwatch with its hand going round.
    s.Shape(0, f, [](double x, double y) { return SdCircle(x, y, 12, 13.5, 8.5); },
            [&](double, double y, double) { return lit(Lerp(Col{120, 200, 240}, Col{40, 90, 150}, y / 24)); }, 1.2);
    s.Shape(0, f, [](double x, double y) { return SdRoundBox(x - 12, y - 3.5, 2.5, 1.6, 0.8); },
            [&](double, double, double) { return lit(kAmber); });
    s.Shape(0, f,
            [turn](double x, double y) {
              return SdStroke(x, y, 12, 13.5, 12 + 6 * std::sin(turn * 4), 13.5 - 6 * std::cos(turn * 4), 0.9);
            },
            [](double, double, double) { return Col{255, 246, 220}; });
    // 2: the arrow, drawn wide (the pages stretch it to 45 x 13).
    s.Shape(2, f,
            [](double x, double y) {
              const std::vector<Pt> arrow = {{1, 9}, {14, 9}, {14, 3}, {23, 12}, {14, 21}, {14, 15}, {1, 15}};
              return SdPolygon(arrow, x, y);
            },
            [&](double x, double, double) { return lit(Lerp(kTeal, kCyan, x / 24)); }, 1.0);
    // 3: the speed gauge: a bar filling left to right with a bright head.
    const double fill = 6 + 4.5 * f;
    s.Shape(3, f, [](double x, double y) { return SdRoundBox(x - 12, y - 12, 11.5, 6, 2.5); },
            [](double, double y, double) { return Lerp(Col{30, 34, 70}, Col{14, 16, 40}, y / 24); }, 1.0);
    s.Shape(3, f, [fill](double x, double y) { return SdRoundBox(x - (1.5 + fill / 2), y - 12, fill / 2, 4, 2); },
            [fill](double x, double, double) { return Lerp(kAmber, Col{255, 80, 50}, Clamp01(x / (fill + 2))); });
    // 13: turbo, two amber chevrons.
    for (int k = 0; k < 2; ++k) {
      const double x0 = 5 + 8 * k;
      s.Shape(13, f,
              [x0](double x, double y) {
                return std::min(SdStroke(x, y, x0, 5, x0 + 6, 12, 2.2), SdStroke(x, y, x0 + 6, 12, x0, 19, 2.2));
              },
              [&, k](double, double, double) { return lit(k == 0 ? kAmber : Col{255, 120, 60}); }, 0.8);
    }
    // 14: speed boost, a green arrow up.
    s.Shape(14, f,
            [](double x, double y) {
              const std::vector<Pt> up = {{12, 2}, {21, 11}, {15.5, 11}, {15.5, 21}, {8.5, 21}, {8.5, 11}, {3, 11}};
              return SdPolygon(up, x, y);
            },
            [&](double, double y, double) { return lit(Lerp(Col{150, 255, 150}, Col{40, 170, 80}, y / 24)); }, 1.0);
    // 15: super steering, a wheel turning.
    s.Shape(15, f,
            [turn](double x, double y) {
              const double r = std::hypot(x - 12, y - 12);
              double d = std::fabs(r - 8) - 1.6;
              for (int sp = 0; sp < 3; ++sp) {
                const double a = turn + sp * 2 * kPi / 3;
                d = std::min(d, SdStroke(x, y, 12, 12, 12 + 8 * std::cos(a), 12 + 8 * std::sin(a), 1.1));
              }
              return std::min(d, r - 2.2);
            },
            [&](double, double, double) { return lit(kCyan); }, 0.8);
    // 16: plus speed boost, a green plus.
    s.Shape(16, f,
            [](double x, double y) {
              return std::min(SdRoundBox(x - 12, y - 12, 9, 3, 1.2), SdRoundBox(x - 12, y - 12, 3, 9, 1.2));
            },
            [&](double, double y, double) { return lit(Lerp(Col{170, 255, 170}, Col{50, 190, 90}, y / 24)); }, 1.0);
    // 17: ghost mode, a pale ghost bobbing.
    const double bob = std::sin(f * kPi / 2);
    s.Shape(17, f,
            [bob](double x, double y) {
              const double yy = y - bob;
              const double head = SdCircle(x, yy, 12, 10, 7.5);
              const double body = SdRoundBox(x - 12, yy - 15, 7.5, 5.5, 0.5);
              return std::min(head, body);
            },
            [&](double, double y, double) { return lit(Lerp(Col{245, 245, 255}, Col{170, 180, 230}, y / 24)); }, 1.0);
    for (int e = 0; e < 2; ++e) {
      const double ex = 9 + 6 * e;
      s.Shape(17, f, [ex, bob](double x, double y) { return SdCircle(x, y - bob, ex, 10, 1.5); },
              [](double, double, double) { return Col{30, 30, 70}; });
    }
    // 20: the computer opponent, a robot head with blinking eyes.
    s.Shape(20, f, [](double x, double y) { return SdRoundBox(x - 12, y - 13.5, 8.5, 7.5, 2.5); },
            [](double, double y, double) { return Lerp(Col{170, 180, 200}, Col{90, 100, 130}, y / 24); }, 1.0);
    s.Shape(20, f, [](double x, double y) { return SdStroke(x, y, 12, 6, 12, 2.5, 0.8); },
            [](double, double, double) { return Col{170, 180, 200}; });
    for (int e = 0; e < 2; ++e) {
      const double ex = 8.5 + 7 * e;
      s.Shape(20, f, [ex](double x, double y) { return SdCircle(x, y, ex, 12, 2); },
              [&](double, double, double) { return f == 3 ? Col{60, 70, 90} : Col{255, 90, 70}; });
    }
  }
  return Finish(s.cv, Key::Black);
}

}  // namespace

const std::vector<FrontEndArtFile>& FrontEndArtFiles() {
  static const std::vector<FrontEndArtFile> files = {
      {"ZelArt/Options/sg_screen1.BMP", MainMenuBackdrop},
      {"ZelArt/Options/opt2.BMP", OptionsBackdrop},
      {"ZelArt/Options/sg_text.BMP", PanelTexture},
      {"ZelArt/cross.bmp", CrossIcon},
      {"ZelArt/bulb.bmp", BulbIcon},
      {"ZelArt/Options/sgtextBk512.BMP", TextBackdrop},
      {"ZelArt/Options/laser.BMP", LaserDot},
      {"ZelArt/Options/scope.BMP", ScopeMask},
      {"ZelArt/Options/pointer6.BMP", PointerImage},
      {"ZelArt/Options/target1.BMP", SpinningMarkers},
      {"ZelArt/Options/target4.BMP", ButtonSheet},
      {"ZelArt/Options/target5.BMP", TinyMarkers},
      {"texture2.BMP", BarSheet},
      {"ZelArt/Options/gt_aro.BMP", ValueArrows},
      {"ZelArt/Options/slot_icons.BMP", SlotIcons},
      {"ZelArt/guide.BMP", GuideSheet},
  };
  return files;
}
