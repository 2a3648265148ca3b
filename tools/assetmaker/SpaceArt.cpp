// The space art, drawn from formulas: deep blue-violet skies with a dusting
// of faint stars, glowing star sprites with four-pointed flares, and nebulas
// of layered soft noise in teal, rose and amber; black is their empty colour.
#include "tools/assetmaker/SpaceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

// Channels are doubles with no limit, so light can add up past 255 and is clamped only when
// Picture::Encode makes bytes. Pictures, skies and nebula colours use a 0..255 scale, while the
// tints given to Star are factors around 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// A small deterministic generator of the maker's own.
struct Dice {
  uint32_t s;
  explicit Dice(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  double Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Stays below 1, since the top value is 16777215 / 16777216, so Next() * 800 cast to int gives
    // at most column 799.
    return (s & 0xFFFFFF) / 16777216.0;
  }
};

// The same lattice point and seed give the same value, 0 to 1 inclusive. The unsigned casts let
// the products wrap, where signed ones would overflow.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise over a lattice of `cell` pixels, summed over octaves.
double Noise(double x, double y, int seed) {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < 5; ++o) {
    const double cell = 96.0 / (1 << o);
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Hash(ix, iy, seed + o), b = Hash(ix + 1, iy, seed + o);
    const double c = Hash(ix, iy + 1, seed + o), d = Hash(ix + 1, iy + 1, seed + o);
    sum += amp * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty);
    norm += amp;
    amp *= 0.5;
  }
  return sum / norm;
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

constexpr bmp::Rgb8 kKey{0, 0, 0};

struct Picture {
  int w, h;
  std::vector<Rgb> c;
  std::vector<double> a;  // coverage: below a third the pixel is the key
  Picture(int width, int height, double alpha) : w(width), h(height), c(width * height), a(width * height, alpha) {}
  // Coverage is a yes or no test, not a blend: a kept pixel is written at full strength. The
  // near-black test runs on the final bytes, so 7, 7, 7 becomes 7, 7, 12 and cannot match the key.
  std::vector<uint8_t> Encode() const {
    std::vector<bmp::Rgb8> px(c.size());
    for (size_t i = 0; i < c.size(); ++i) {
      if (a[i] < 0.33) {
        px[i] = kKey;
        continue;
      }
      px[i] = {Byte(c[i].r), Byte(c[i].g), Byte(c[i].b)};
      if (px[i].r < 8 && px[i].g < 8 && px[i].b < 8) px[i].b = 12;  // never empty
    }
    return bmp::Encode24(w, h, px);
  }
};

// A glowing star: a bright core, a halo and a four-pointed flare.
void Star(Picture& p, double cx, double cy, double radius, Rgb tint, double flare) {
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy) / radius;
      // Without a flare, k falls to 0.132 at about 0.8 of the radius. There k * 2.5 reaches the
      // 0.33 coverage cut, which makes the visible edge.
      double k = std::exp(-d * d * 4.0) * 1.2 + 0.45 / (1.0 + d * d * 18.0);
      // The first product is narrow in x and long in y, the upright arm; the second is the level
      // one.
      k += flare * (std::exp(-std::fabs(dx) * 3.0 / radius) * std::exp(-std::fabs(dy) * 0.55 / radius) +
                    std::exp(-std::fabs(dy) * 3.0 / radius) * std::exp(-std::fabs(dx) * 0.55 / radius)) *
           0.5;
      if (k < 0.02) continue;
      const size_t i = static_cast<size_t>(y) * p.w + x;
      // Only k above 0.9 adds white, so the centre bleaches out while the halo keeps its tint.
      const double core = std::clamp(k - 0.9, 0.0, 1.0);
      p.c[i] = p.c[i] + tint * (std::min(k, 1.0) * 255.0) + Rgb{255, 255, 255} * (core * 200);
      p.a[i] = std::max(p.a[i], std::min(1.0, k * 2.5));
    }
  }
}

// A sky: a gradient of deep blue and violet with faint dust and small stars.
Picture Sky(int seed, Rgb top, Rgb bottom, int stars, bool dust) {
  Picture p(800, 600, 1.0);
  Dice dice(seed);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const double t = y / 599.0;
      Rgb c = top * (1 - t) + bottom * t;
      if (dust) {
        const double n = Noise(x, y, seed);
        const double band = std::exp(-std::pow((x * 0.6 + y - 520) / 180.0, 2));
        c = c + Rgb{70, 40, 110} * (std::max(0.0, n - 0.45) * 1.6 * (0.3 + band));
      }
      p.c[static_cast<size_t>(y) * 800 + x] = c;
    }
  }
  // Each star takes five draws in a fixed order, so an added or removed draw moves all the stars
  // after it.
  for (int s = 0; s < stars; ++s) {
    const int x = static_cast<int>(dice.Next() * 800), y = static_cast<int>(dice.Next() * 600);
    // The product of two draws favours dim stars: passing 200 needs a product above two thirds,
    // about 6 in 100.
    const double v = 90 + 165 * dice.Next() * dice.Next();
    const double warm = dice.Next();
    Rgb c{v * (0.8 + 0.2 * warm), v * 0.9, v * (1.0 - 0.2 * warm)};
    p.c[static_cast<size_t>(y) * 800 + x] = c;
    if (v > 200 && x + 1 < 800 && y + 1 < 600) {
      p.c[static_cast<size_t>(y) * 800 + x + 1] = c * 0.5;
      p.c[static_cast<size_t>(y + 1) * 800 + x] = c * 0.5;
    }
  }
  return p;
}

// A nebula: soft noise inside a ragged ellipse, two colours mixed.
Picture Nebula(int seed, int w, int h, Rgb inner, Rgb outer) {
  Picture p(w, h, 0.0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double n = Noise(x * 1.3, y * 1.3, seed);
      // Noise shifts the edge by up to 0.35 either way. The corners, at about 1.4, stay empty even
      // at the lowest noise.
      const double d = std::sqrt(dx * dx + dy * dy) + (n - 0.5) * 0.7;
      const double k = std::clamp(1.0 - d, 0.0, 1.0);
      if (k <= 0) continue;
      // The offset of 7 clears the five octave seeds used for the outline, so colour and shape
      // vary independently.
      const double m = std::clamp(Noise(x * 2.1, y * 2.1, seed + 7) * 1.4 - 0.2, 0.0, 1.0);
      const size_t i = static_cast<size_t>(y) * w + x;
      p.c[i] = (inner * m + outer * (1 - m)) * (0.35 + 0.65 * k);
      // Coverage may pass 1, as Encode only compares it. The cut falls near k = 0.21, where the
      // colour still has about half its strength.
      p.a[i] = k * 1.6;
    }
  }
  return p;
}

bool Write(const fs::path& path, const Picture& p) { return WriteAssetFile(path, p.Encode()); }

}  // namespace

bool MakeSpaceArt(const fs::path& root) {
  bool ok = true;
  // Tiny stars: 14 looks, from a single dim point to a bright flared star,
  // in white, blue, gold and rose.
  const Rgb tints[4] = {{1, 1, 1}, {0.6, 0.8, 1.0}, {1.0, 0.85, 0.5}, {1.0, 0.6, 0.75}};
  for (int i = 0; i < 14; ++i) {
    Picture p(20, 20, 0.0);
    // Pictures i and i + 7 share radius and brightness but differ in tint and flare.
    const double radius = 1.2 + (i % 7) * 0.55;
    Star(p, 10, 10, radius, tints[i % 4] * (0.55 + 0.06 * (i % 7)), i >= 7 ? 0.9 : 0.25);
    char name[32];
    std::snprintf(name, sizeof name, "tinystar%d.bmp", i);
    // Write stands before ok so that one failure does not stop the later pictures from being
    // written.
    ok = Write(root / "ZelArt" / name, p) && ok;
  }
  const fs::path scene = root / "ZelArt" / "space scene";
  ok = Write(scene / "fullsf" / "deep_violet.bmp", Sky(11, {6, 4, 24}, {36, 12, 54}, 900, true)) && ok;
  ok = Write(scene / "fullsf" / "blue_reach.bmp", Sky(12, {2, 10, 30}, {10, 34, 60}, 1100, true)) && ok;
  ok = Write(scene / "starfield" / "night_blue.bmp", Sky(21, {3, 5, 18}, {10, 14, 40}, 700, false)) && ok;
  ok = Write(scene / "starfield" / "dusk_violet.bmp", Sky(22, {8, 4, 20}, {26, 10, 38}, 600, false)) && ok;
  ok = Write(scene / "starfield" / "teal_deep.bmp", Sky(23, {2, 10, 16}, {6, 26, 34}, 800, false)) && ok;
  for (int i = 0; i < 6; ++i) {
    const int size = 18 + 8 * i;
    Picture p(size, size, 0.0);
    // With the radius a seventh of the size, the border is 3.5 radii from the centre, and the arms
    // drop under the coverage cut by about two.
    Star(p, size / 2.0, size / 2.0, size / 7.0, tints[i % 4], 0.8);
    char name[32];
    std::snprintf(name, sizeof name, "star%d.bmp", i + 1);
    ok = Write(scene / "stars" / name, p) && ok;
  }
  ok = Write(scene / "nebulas" / "teal_veil.bmp", Nebula(31, 300, 220, {60, 200, 190}, {30, 60, 140})) && ok;
  ok = Write(scene / "nebulas" / "rose_cloud.bmp", Nebula(32, 260, 260, {230, 90, 150}, {90, 30, 120})) && ok;
  ok = Write(scene / "nebulas" / "amber_drift.bmp", Nebula(33, 340, 180, {240, 170, 70}, {140, 50, 60})) && ok;
  return ok;
}
