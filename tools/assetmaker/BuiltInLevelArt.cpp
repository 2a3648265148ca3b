// The built-in levels' pictures, drawn from formulas. Level sprites keep
// black as their empty colour (no drawn pixel is ever pure black); the lava
// textures are opaque. Cell sheets have the one-pixel lines between cells
// that the game's cell loader skips.
#include "tools/assetmaker/BuiltInLevelArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;
// Paints every level picture procedurally: the drawing functions fill a Pic, a canvas of
// floating-point colour plus coverage, from value noise, sine curves and smooth steps. Pixels()
// then turns the canvas into bytes, dropping thinly covered pixels to black, and the result goes
// out either as a plain picture or as a sheet of ruled cells. The noise hashes fixed seeds and
// holds no state, so each run gives the same pictures. Colours may pass 255 while drawing and are
// clamped only at that last conversion. MakeBuiltInLevelArt drives it all and fixes names, sizes
// and sheet layouts.
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb Mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Cubic ease from 0 at e0 to 1 at e1, flat at both ends and beyond them. e0 and e1 must differ, as
// their difference is the divisor.
double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Scrambles a lattice point and seed into 0..1, both ends included. The casts to unsigned make
// negative coordinates and overflow wrap in a defined way. A result of exactly 1 is possible, so
// code that scales it to an index must bear the top value.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Value noise, periodic over `period` lattice cells when period > 0.
double Noise(double x, double y, int seed, double scale, int octaves = 4, int period = 0) {
  // Each octave halves the cell size and the weight of the one before. Only the vertical lattice
  // index wraps, so a period makes a picture join top to bottom but not left to right.
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const double cell = scale / (1 << o);
    const double fx = x / cell, fy = y / cell;
    // floor rather than a plain cast, so that the fraction stays in 0..1 for negative coordinates
    // too.
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The cell count doubles as the cells halve, so each octave repeats over the same height: 8
    // cells of 70 rows and 16 cells of 35 rows both make 560.
    const int p = period > 0 ? period << o : 0;
    auto at = [&](int a, int b) {
      // The second modulo brings a negative remainder back into 0..p-1.
      if (p > 0) b = ((b % p) + p) % p;
      return Hash(a, b, seed + o);
    };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    sum += amp * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty);
    norm += amp;
    amp *= 0.5;
  }
  // Dividing by the summed weights (1.875 for four octaves) keeps the result in 0..1 whatever the
  // octave count.
  return sum / norm;
}

// Clamps before the cast, since converting a double outside the byte's range is undefined. The
// fraction is cut off, not rounded.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// A picture with coverage: pixels below a third coverage are empty (black).
struct Pic {
  // c and a run row by row with the same index. The alpha given at construction decides whether a
  // picture starts opaque (1.0) or empty (0.0).
  int w, h;
  std::vector<Rgb> c;
  std::vector<double> a;
  Pic(int width, int height, double alpha) : w(width), h(height), c(width * height), a(width * height, alpha) {}
  // Blends a colour over the pixel and joins the coverages: two calls with k = 0.5 leave coverage
  // 0.5, then 0.75. On an empty pixel the blend starts from black, so a small k also darkens.
  // Points outside the picture are ignored, which lets callers draw across the edges.
  void Put(int x, int y, Rgb col, double k = 1.0) {
    if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
    const size_t i = static_cast<size_t>(y) * w + x;
    k = Clamp01(k);
    c[i] = Mix(c[i], col, k);
    a[i] = a[i] + k * (1 - a[i]);
  }
  // Calls f row by row for each pixel, with references into the canvas, so f changes colour and
  // coverage in place and may return early to leave a pixel as it was.
  void Each(const std::function<void(int, int, Rgb&, double&)>& f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) f(x, y, c[static_cast<size_t>(y) * w + x], a[static_cast<size_t>(y) * w + x]);
  }
  // Coverage is only a yes-or-no test here and does not blend: a pixel at 0.33 or more is written
  // in its full stored colour.
  std::vector<bmp::Rgb8> Pixels() const {
    std::vector<bmp::Rgb8> px(c.size());
    for (size_t i = 0; i < c.size(); ++i) {
      if (a[i] < 0.33) continue;
      px[i] = {Byte(c[i].r), Byte(c[i].g), Byte(c[i].b)};
      // Never the empty colour, never the magenta key.
      if (px[i].r < 8 && px[i].g < 8 && px[i].b < 8) px[i] = {8, 8, 12};
      // Raising green to 16 is enough to leave the key's range without a visible change of hue.
      if (px[i].r > 247 && px[i].g < 8 && px[i].b > 247) px[i].g = 16;
    }
    return px;
  }
};

bool Write(const fs::path& path, const Pic& p) { return WriteAssetFile(path, bmp::Encode24(p.w, p.h, p.Pixels())); }

// Cells laid out `columns` across with one-pixel dark lines between them.
bool WriteSheet(const fs::path& path, const std::vector<Pic>& cells, int columns) {
  const int cw = cells[0].w, ch = cells[0].h;
  // Rounds up, so that a last row that is only partly filled still gets its space.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const int w = columns * (cw + 1) + 1, h = rows * (ch + 1) + 1;
  // The whole sheet starts in the line colour. Each cell then overwrites its own area, empty black
  // pixels included, so the line colour stays only between and around the cells.
  std::vector<bmp::Rgb8> px(static_cast<size_t>(w) * h, bmp::Rgb8{40, 40, 48});
  for (size_t k = 0; k < cells.size(); ++k) {
    // Cell 4 of a three-column sheet of 84 x 88 cells is column 1, row 1, so it starts at (86,
    // 90).
    const int ox = static_cast<int>(k % columns) * (cw + 1) + 1, oy = static_cast<int>(k / columns) * (ch + 1) + 1;
    const std::vector<bmp::Rgb8> cell = cells[k].Pixels();
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) px[static_cast<size_t>(oy + y) * w + ox + x] = cell[static_cast<size_t>(y) * cw + x];
  }
  return WriteAssetFile(path, bmp::Encode24(w, h, px));
}

// A soft glow added at (cx, cy).
void Glow(Pic& p, double cx, double cy, double radius, Rgb col, double strength) {
  const int x0 = static_cast<int>(cx - radius * 3), x1 = static_cast<int>(cx + radius * 3);
  const int y0 = static_cast<int>(cy - radius * 3), y1 = static_cast<int>(cy + radius * 3);
  for (int y = std::max(0, y0); y <= std::min(p.h - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(p.w - 1, x1); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      const double k = std::exp(-d * d) * strength;
      if (k < 0.01) continue;
      const size_t i = static_cast<size_t>(y) * p.w + x;
      p.c[i] = p.c[i] + col * k;
      // Coverage only rises here, so a glow never makes a drawn pixel emptier. On an empty pixel
      // it shows from k of about 0.165 upward, where twice k reaches the coverage limit.
      p.a[i] = std::max(p.a[i], std::min(1.0, k * 2));
    }
  }
}

// A bevelled frame band between the outer rectangle and the inner hole.
void Frame(Pic& p, int left, int top, int right, int bottom, int thickness, Rgb base, Rgb light, int seed) {
  p.Each([&](int x, int y, Rgb& c, double& a) {
    const int dl = x - left, dr = right - 1 - x, dt = y - top, db = bottom - 1 - y;
    if (dl < 0 || dr < 0 || dt < 0 || db < 0) return;
    const int d = std::min({dl, dr, dt, db});
    if (d >= thickness) return;
    const double t = (d + 0.5) / thickness;
    // The left and top sides are lit and the others shaded. A corner pixel equally near to a lit
    // and a shaded side counts as lit.
    const double bevel = (std::min(dl, dt) == d) ? 1.25 : 0.75;
    const double n = Noise(x, y, seed, 16, 3);
    Rgb col = Mix(base, light, 0.5 + 0.5 * std::sin(t * kPi)) * (bevel * (0.8 + 0.4 * n));
    // Darkens the band's outermost and innermost pixel rings into outlines.
    if (d == 0 || d == thickness - 1) col = col * 0.55;
    c = col;
    a = 1.0;
  });
}

// ---- Level 0: a dusk sky over hills ----

Pic Sky() {
  Pic p(800, 350, 1.0);
  p.Each([](int x, int y, Rgb& c, double&) {
    const double t = y / 349.0;
    c = Mix(Mix(Rgb{30, 34, 96}, Rgb{150, 80, 130}, Smooth(0.2, 0.75, t)), Rgb{250, 160, 90}, Smooth(0.7, 1.0, t));
    // Unequal factors stretch the clouds sideways: a 120-unit noise cell becomes 200 pixels wide
    // and about 67 high. The subtracted term thins them out toward the top of the sky.
    const double cloud = Smooth(0.5, 0.8, Noise(x * 0.6, y * 1.8, 7, 120, 5) - (1 - t) * 0.15);
    c = Mix(c, Mix(Rgb{90, 70, 130}, Rgb{255, 190, 170}, t), cloud * 0.7);
  });
  // Stars fade toward row 140. The hash may give exactly 1, which puts a star at x = 800, where
  // Put drops it.
  for (int s = 0; s < 120; ++s) {
    const int x = static_cast<int>(Hash(s, 1, 3) * 800), y = static_cast<int>(Hash(s, 2, 3) * 140);
    p.Put(x, y, Rgb{230, 230, 255}, 0.4 + 0.6 * Hash(s, 3, 3) * (1 - y / 140.0));
  }
  return p;
}

// The arena column: a dark panel of glowing circuit lines, seamless top to bottom.
Pic ArenaColumn() {
  Pic p(280, 560, 1.0);
  p.Each([](int x, int y, Rgb& c, double&) {
    // 8 cells of 70 rows are the picture's 560 rows, so the noise at the bottom runs on into the
    // top.
    const double n = Noise(x, y, 21, 70, 4, 8);
    c = Mix(Rgb{14, 18, 40}, Rgb{34, 30, 70}, n);
    // Grid lines sit in the middle of 40 x 70 cells, and 560 is 8 * 70, so their spacing holds
    // across the vertical seam. The hash drops whole segments, about three in ten upright ones and
    // half of the level ones.
    const bool line = (x % 40 == 20 && Hash(x / 40, y / 70, 5) > 0.3) || (y % 70 == 35 && Hash(x / 40, y / 70, 6) > 0.5);
    if (line) c = c + Rgb{40, 70, 120};
    // Comes after the lines, so a crossing keeps its bright node even where the segments through
    // it were dropped.
    if ((x % 40 == 20) && (y % 70 == 35)) c = Rgb{120, 200, 255};
  });
  return p;
}

// The overlay over the still arena: soft vines hanging from the top corners.
Pic Overlay() {
  Pic p(800, 582, 0.0);
  // Five vines hang on the left from x = 20 to 180 and four on the right from x = 780 to 645, each
  // 120 to 340 rows long.
  for (int v = 0; v < 9; ++v) {
    const bool left = v < 5;
    const double x0 = left ? 20 + v * 40 : 780 - (v - 5) * 45;
    const double len = 120 + Hash(v, 0, 9) * 220;
    for (int y = 0; y < len; ++y) {
      const double x = x0 + std::sin(y / 25.0 + v) * 8;
      const double k = 1 - y / len * 0.3;
      // The weights 1, 0.75 and 0.5 all pass the coverage limit, so the stem is a solid five
      // pixels wide whose sides are darker, not thinner.
      for (int dx = -2; dx <= 2; ++dx) p.Put(static_cast<int>(x) + dx, y, Rgb{40, 110 + 10.0 * dx, 60} * k, 1 - std::abs(dx) * 0.25);
      // A leaf every 18 rows, on alternating sides: row 9 to the right, row 27 to the left.
      if (y % 18 == 9) {
        for (int ly = -4; ly <= 4; ++ly)
          for (int lx = 0; lx < 10; ++lx)
            if (lx * lx / 100.0 + ly * ly / 16.0 < 1) p.Put(static_cast<int>(x) + (y % 36 < 18 ? lx : -lx), y + ly, Rgb{70, 170, 80});
      }
    }
  }
  return p;
}

// The foreground: hills and two cliffs before a hazy distant range, the
// arena's place left empty. The sky (800 x 350) ends at this picture's row
// 347 to 350, by the arena's height: the distant range never rises above
// row 336 and reaches down to the far hills, so that nothing of the page
// behind shows between the sky and the hills.
Pic Foreground() {
  Pic p(800, 600, 0.0);
  p.Each([](int x, int y, Rgb& c, double& a) {
    // Leaves the arena's columns 246 to 553 empty down to row 591. The rows below still get hills.
    if (x >= 246 && x < 554 && y < 592) return;
    // Stays between rows 292 and 336 whatever the noise gives: 306, plus or minus 14, plus 0 to
    // 16.
    const double distant = 306 + 14 * std::sin(x / 70.0 + 0.4) + 16 * Noise(x, 2, 37, 45, 3);
    const double far = 330 + 40 * std::sin(x / 90.0) + 25 * Noise(x, 0, 31, 60, 3);
    const double nearH = 420 + 60 * std::sin(x / 140.0 + 1.3) + 30 * Noise(x, 1, 32, 50, 3);
    // The cliff tops slope down toward the arena on both sides, from about row 260 at x = 170 to
    // row 286 at x = 246.
    const double cliff = x < 246 ? 200 + x * 0.35 : 200 + (800 - x) * 0.35;
    const bool side = (x < 246 && x > 170 - 30 * Noise(0, y, 33, 60, 3)) || (x >= 554 && x < 630 + 30 * Noise(1, y, 33, 60, 3));
    // The branches run from front to back and the first match wins: near hills, far hills, cliffs,
    // distant range. Reordering them would put distant layers before near ones.
    if (y > nearH) {
      const double t = Clamp01((y - nearH) / 200);
      c = Mix(Rgb{40, 60, 50}, Rgb{16, 24, 28}, t) * (0.8 + 0.3 * Noise(x, y, 34, 20, 3));
      a = 1;
    } else if (y > far) {
      c = Mix(Rgb{80, 70, 110}, Rgb{60, 60, 90}, Noise(x, y, 35, 40, 3));
      a = 1;
    } else if (side && y > cliff) {
      c = Mix(Rgb{70, 50, 60}, Rgb{30, 26, 40}, Clamp01((y - cliff) / 300)) * (0.8 + 0.4 * Noise(x, y, 36, 18, 3));
      a = 1;
    } else if (y > distant) {
      // Aerial haze: the range pales toward the glowing horizon at its
      // ridge and deepens toward the far hills.
      const double t = Clamp01((y - distant) / 60);
      c = Mix(Rgb{176, 112, 128}, Rgb{104, 82, 124}, t) * (0.92 + 0.12 * Noise(x, y, 38, 30, 3));
      a = 1;
    }
  });
  return p;
}

// A row of n small lights, lit in turn: frame f lights every 4th from f.
std::vector<Pic> Lights(int w, int h, Rgb col) {
  std::vector<Pic> frames;
  for (int f = 0; f < 4; ++f) {
    Pic p(w, h, 0.0);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) p.Put(x, y, Rgb{30, 30, 46}, y == 0 || y == h - 1 ? 0.0 : 1.0);
    }
    for (int k = 0; k * 8 + 4 < w; ++k) {
      const bool lit = k % 4 == f;
      const Rgb lamp = lit ? col : col * 0.25;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (dx * dx + dy * dy <= 5) p.Put(k * 8 + 4 + dx, h / 2 + dy, lamp + (lit ? Rgb{60, 60, 60} : Rgb{}));
    }
    frames.push_back(p);
  }
  return frames;
}

// Arena frame n (1..14): 303 x 572 around a 280 x 560 arena placed 12 in and 2 down.
Pic ArenaFrame(int n) {
  Pic p(303, 572, 0.0);
  // The hue angle shifts three sines about a third of a turn apart, so each channel lies between
  // 10 and 170 and successive frames differ in tint.
  const double hue = n * 0.45;
  const Rgb base{90 + 80 * std::sin(hue), 90 + 80 * std::sin(hue + 2.1), 90 + 80 * std::sin(hue + 4.2)};
  const Rgb light = base * 1.6 + Rgb{40, 40, 40};
  // Thickness varies from 9 to 12 but grows outward only: left + thick is 12 and right - thick is
  // 292 for every n, so the sides never cover the arena. What falls outside the 303 x 572 picture
  // is not drawn.
  const int thick = 9 + n % 4;
  Frame(p, 12 - thick, 2, 292 + thick, 562 + thick, thick, base, light, 40 + n);
  // Studs down the sides.
  for (int y = 30; y < 560; y += 60 + (n % 3) * 10) {
    Glow(p, 12 - thick / 2.0, y, 2.0, light, 1.2);
    Glow(p, 292 + thick / 2.0, y, 2.0, light, 1.2);
  }
  return p;
}

// ---- Level 1: a waterfall ----

Pic Waterfall() {
  Pic p(400, 600, 1.0);
  p.Each([](int x, int y, Rgb& c, double&) {
    // Squeezing x and stretching y turns the 60-unit noise cells into streaks 15 pixels wide and
    // 240 high.
    const double streak = Noise(x * 4.0, y * 0.25, 51, 60, 4, 10);
    // The foam's 15 cells of 40 rows span the 600 rows exactly, so it joins top to bottom.
    const double foam = Smooth(0.55, 0.8, Noise(x, y, 52, 40, 4, 15));
    c = Mix(Rgb{20, 70, 130}, Rgb{120, 190, 230}, streak);
    c = Mix(c, Rgb{225, 240, 250}, foam * 0.7);
  });
  return p;
}

// Rock walls round an opening that stays empty, columns 200 to 439 down to row 469. Moss is mixed
// over the rock where a second noise field is high.
Pic Gorge() {
  Pic p(640, 480, 0.0);
  p.Each([](int x, int y, Rgb& c, double& a) {
    if (x >= 200 && x < 440 && y < 470) return;
    const double n = Noise(x, y, 61, 50, 5);
    const double t = y / 479.0;
    c = Mix(Rgb{60, 90, 70}, Rgb{30, 40, 50}, t) * (0.6 + 0.7 * n);
    const double moss = Smooth(0.55, 0.7, Noise(x, y, 62, 30, 4));
    c = Mix(c, Rgb{60, 140, 70}, moss * 0.6);
    // The upper outer corners are pale blue down to row 60 and blend back into the rock by row
    // 120.
    if (y < 120 && (x < 140 || x > 500)) c = Mix(Rgb{140, 170, 210}, c, Smooth(60, 120, y));
    a = 1;
  });
  return p;
}

// A torch: a flame flickering through six looks.
std::vector<Pic> Torch(int w, int h, int frames, int seed) {
  std::vector<Pic> out;
  for (int f = 0; f < frames; ++f) {
    Pic p(w, h, 0.0);
    const double cx = w / 2.0;
    // The holder.
    for (int y = h * 55 / 100; y < h; ++y)
      for (int x = static_cast<int>(cx - 3); x <= static_cast<int>(cx + 3); ++x) p.Put(x, y, Rgb{90, 60, 40} * (0.7 + 0.1 * (x - cx + 3)));
    // One full sine over the frames, so the last leads back to the first. Sway grows with height:
    // the foot stays still and the tip moves up to 6% of the width.
    const double sway = std::sin(f * 2 * kPi / frames) * w * 0.06;
    for (int y = 0; y < h * 60 / 100; ++y) {
      for (int x = 0; x < w; ++x) {
        const double ty = (h * 0.58 - y) / (h * 0.5);
        if (ty < 0 || ty > 1) continue;
        // Narrows to nothing at the tip. Shifting the noise by 9 rows per frame gives each frame
        // its own ragged outline.
        const double width = (1 - ty) * w * 0.28 * (0.8 + 0.4 * Noise(x, y + f * 9, seed, 8, 2));
        const double dx = std::fabs(x - cx - sway * ty);
        if (dx > width) continue;
        const double k = 1 - dx / width;
        p.Put(x, y, Mix(Rgb{230, 80, 20}, Rgb{255, 240, 150}, k * (1 - ty)), 1);
      }
    }
    Glow(p, cx, h * 0.42, w * 0.2, Rgb{90, 40, 10}, 0.5);
    out.push_back(p);
  }
  return out;
}

// Ten slabs of 31 pixels, with the dark joint in each slab's first column, a lit top edge and a
// shaded bottom edge.
Pic Floor() {
  Pic p(310, 18, 1.0);
  p.Each([](int x, int y, Rgb& c, double&) {
    const double n = Noise(x, y, 71, 10, 3);
    c = Rgb{96, 90, 100} * (0.7 + 0.5 * n);
    if (y < 2) c = c * 1.35;
    if (y > 15) c = c * 0.6;
    if (x % 31 == 0) c = c * 0.6;
  });
  return p;
}

// The floor's stone turned upright: twenty blocks of 29 rows, lit on the left and shaded on the
// right.
Pic Wall() {
  Pic p(14, 580, 1.0);
  p.Each([](int x, int y, Rgb& c, double&) {
    const double n = Noise(x, y, 72, 10, 3);
    c = Rgb{96, 90, 100} * (0.7 + 0.5 * n);
    if (x < 2) c = c * 1.35;
    if (x > 11) c = c * 0.6;
    if (y % 29 == 0) c = c * 0.6;
  });
  return p;
}

// ---- Level 2: stars and a foreground of planets ----

std::vector<Pic> SmallStars() {
  std::vector<Pic> out;
  const Rgb tints[7] = {{255, 255, 255}, {180, 210, 255}, {255, 230, 160}, {255, 180, 200},
                        {200, 255, 230}, {230, 200, 255}, {255, 255, 200}};
  for (int i = 0; i < 7; ++i) {
    Pic p(15, 15, 0.0);
    const double r = 1.0 + (i % 4) * 0.45;
    p.Each([&](int x, int y, Rgb& c, double& a) {
      const double dx = x - 7, dy = y - 7;
      const double d = std::hypot(dx, dy) / r;
      // A round core plus two crossed rays, each falling off fast across and slowly along its
      // length. The centre sums to 1.7, so the colour and coverage below are capped at 1.
      double k = std::exp(-d * d) + 0.35 * (std::exp(-std::fabs(dx) * 1.5) * std::exp(-std::fabs(dy) * 0.4 / r) +
                                             std::exp(-std::fabs(dy) * 1.5) * std::exp(-std::fabs(dx) * 0.4 / r));
      if (k < 0.05) return;
      c = tints[i] * std::min(1.0, k);
      a = std::min(1.0, k * 2);
    });
    out.push_back(p);
  }
  return out;
}

Pic Planets() {
  Pic p(800, 600, 0.0);
  // A large planet's limb at the bottom left, a ringed planet at the top right.
  p.Each([](int x, int y, Rgb& c, double& a) {
    const double d = std::hypot(x + 120.0, y - 760.0);
    // The centre lies outside the picture at (-120, 760), so only an arc shows. The column test
    // cuts the disc at x = 246, as it would otherwise reach about x = 267 in the bottom row.
    if (d < 420 && !(x >= 246 && x < 554)) {
      const double band = Noise(x * 0.3, y * 2.0, 81, 40, 4);
      const double light = Clamp01((420 - d) / 60) * (0.5 + 0.5 * Clamp01((x + 120.0) / 500));
      c = Mix(Rgb{60, 40, 90}, Rgb{200, 130, 110}, band) * (0.3 + 0.7 * light);
      a = 1;
    }
    const double px = x - 680.0, py = y - 110.0;
    const double pd = std::hypot(px, py);
    if (pd < 55) {
      const double shade = Clamp01(0.4 + (-px - py) / 110);
      c = Mix(Rgb{30, 80, 90}, Rgb{120, 220, 210}, shade) * (0.7 + 0.3 * Noise(x, y * 3.0, 82, 20, 3));
      a = 1;
    }
    // Turns the point by 0.35 radians into the ring's own axes, where the ring is a plain ellipse
    // of half sizes 95 and 22.
    const double rx = px * std::cos(0.35) + py * std::sin(0.35), ry = -px * std::sin(0.35) + py * std::cos(0.35);
    const double e = std::hypot(rx / 95, ry / 22);
    // The ring's far half (ry < 0) is skipped inside the planet's disc, so it passes behind. The
    // near half is painted over the disc, which needs the disc to be drawn first.
    if (e > 0.78 && e < 1.0 && !(pd < 55 && ry < 0)) {
      c = Rgb{200, 190, 160} * (0.6 + 0.4 * std::sin(e * 40));
      a = 1;
    }
  });
  return p;
}

// ---- Level 3: the arena frame picture ----

Pic StoneFrame() {
  // Clearing coverage is enough to empty a pixel, as Pixels() ignores the colour there. It has to
  // follow Frame, which sets the coverage of the whole band to 1.
  Pic p(320, 600, 0.0);
  // Cut at (1, 1) as a 303 x 572 cell, the frame's inner hole sits 12 in and 2 down.
  Frame(p, 1, 1, 1 + 303, 1 + 572, 12, Rgb{70, 66, 80}, Rgb{150, 140, 160}, 91);
  // The cell's own top two rows stay empty above the hole.
  for (int y = 1; y <= 2; ++y)
    for (int x = 13; x < 1 + 292; ++x) p.a[static_cast<size_t>(y) * 320 + x] = 0;
  return p;
}

std::vector<Pic> Crystals() {
  std::vector<Pic> out;
  for (int f = 0; f < 8; ++f) {
    Pic p(28, 82, 0.0);
    // Eight steps of one sine cycle: brightest at frame 2, darkest at frame 6, and frame 7 leads
    // back to frame 0.
    const double pulse = 0.5 + 0.5 * std::sin(f * 2 * kPi / 8);
    p.Each([&](int x, int y, Rgb& c, double& a) {
      const double cx = 14, top = 10;
      if (y < top || y > 78) return;
      // The half width grows from 2 at the tip by 0.2 a row and is held at 9 from row 45 down.
      const double half = (y - top) * 0.2 + 2;
      if (std::fabs(x - cx) > std::min(half, 9.0)) return;
      const double facet = x < cx ? 0.8 : 1.1;
      c = Mix(Rgb{60, 40, 140}, Rgb{170, 150, 255}, pulse) * facet;
      a = 1;
    });
    Glow(p, 14, 30, 6, Rgb{60, 50, 140} * pulse, 0.8);
    out.push_back(p);
  }
  return out;
}

// ---- Lava ----

Pic Lava(int set, int phase) {
  const Rgb palettes[4][3] = {{{20, 10, 80}, {200, 30, 60}, {255, 170, 200}},
                              {{90, 40, 0}, {240, 170, 20}, {255, 250, 180}},
                              {{60, 0, 0}, {220, 50, 10}, {255, 200, 80}},
                              {{20, 0, 30}, {120, 30, 150}, {240, 150, 255}}};
  Pic p(320, 240, 1.0);
  const double t = phase / 6.0;
  p.Each([&](int x, int y, Rgb& c, double&) {
    const double wx = x + 18 * std::sin(y / 30.0 + t * 2 * kPi);
    const double wy = y + 14 * std::cos(x / 40.0 + t * 2 * kPi);
    const double n = Noise(wx, wy, 100 + set, 80, 5);
    const double flow = 0.5 + 0.5 * std::sin(n * 12 + t * 2 * kPi);
    // Uses the unbent x and y, so the dark crust stays in place while the glow moves beneath it.
    // Its seeds start ten higher, clear of the octave seeds used for the flow.
    const double crust = Smooth(0.35, 0.6, Noise(x, y, 110 + set, 50, 4));
    Rgb hot = Mix(palettes[set][1], palettes[set][2], Smooth(0.6, 1.0, flow));
    c = Mix(hot, palettes[set][0] * (0.6 + 0.4 * n), crust * 0.85);
  });
  return p;
}

}  // namespace

bool MakeBuiltInLevelArt(const fs::path& root) {
  bool ok = true;
  const fs::path zel = root / "ZelArt";
  const fs::path l0 = zel / "level0", l1 = zel / "level1", l2 = zel / "level2", l3 = zel / "level3";
  // The write stands before `&& ok`, here and below, so one failure does not stop the remaining
  // pictures from being written.
  ok = Write(l0 / "pic0.BMP", Sky()) && ok;
  ok = Write(l0 / "pic6.BMP", ArenaColumn()) && ok;
  ok = Write(l0 / "pic3.BMP", Overlay()) && ok;
  ok = Write(l0 / "lvl1.BMP", Foreground()) && ok;
  ok = WriteSheet(l0 / "pic4.BMP", Lights(110, 8, Rgb{255, 200, 80}), 1) && ok;
  ok = WriteSheet(l0 / "pic5.BMP", Lights(66, 8, Rgb{120, 220, 255}), 1) && ok;
  ok = WriteSheet(l0 / "pic8.BMP", Lights(280, 7, Rgb{255, 120, 200}), 1) && ok;
  for (int n = 1; n <= 14; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "arena%d.bmp", n);
    // A sheet of one cell: the frame gains a one-pixel line on each side and becomes 305 x 574.
    ok = WriteSheet(l0 / name, {ArenaFrame(n)}, 1) && ok;
  }
  ok = Write(l1 / "pic0.BMP", Waterfall()) && ok;
  ok = Write(l1 / "pic1.BMP", Gorge()) && ok;
  ok = WriteSheet(l1 / "pic2.BMP", Torch(84, 88, 6, 63), 3) && ok;
  ok = Write(l1 / "afloor.BMP", Floor()) && ok;
  ok = WriteSheet(l1 / "awall.BMP", {Wall()}, 1) && ok;
  ok = WriteSheet(l2 / "star_temp.bmp", SmallStars(), 7) && ok;
  ok = Write(l2 / "pic_lvl.BMP", Planets()) && ok;
  ok = Write(l3 / "pic0.bmp", StoneFrame()) && ok;
  ok = WriteSheet(l3 / "pic1.bmp", Crystals(), 8) && ok;
  const char* const sets[4] = {"BlueRed_lava", "Yellow_lava", "red_lava", "dark_purple_lava"};
  for (int s = 0; s < 4; ++s) {
    for (int i = 1; i <= 6; ++i) {
      char name[32];
      // The first texture carries no number. The others are numbered from 2, while the phase
      // counts from 0.
      if (i == 1) {
        std::snprintf(name, sizeof name, "lava_tex.bmp");
      } else {
        std::snprintf(name, sizeof name, "lava_tex%d.bmp", i);
      }
      ok = Write(zel / sets[s] / name, Lava(s, i - 1)) && ok;
    }
  }
  return ok;
}
