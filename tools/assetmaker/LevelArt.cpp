// The sample picture level: every bitmap drawn from the formulas below and
// the level's settings built with the game's own frame operations.
#include "tools/assetmaker/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

struct Col {
  double r = 0, g = 0, b = 0;
};
Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Col Mix(Col a, Col b, double t) { return a + (b + a * -1.0) * t; }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Colour with coverage: sprites start empty (coverage 0 becomes the black
// colour key), backdrops start full.
struct Canvas {
  int w, h;
  std::vector<Col> c;
  std::vector<double> a;
  Canvas(int width, int height, double alpha)
      : w(width), h(height), c(static_cast<size_t>(width) * height), a(c.size(), alpha) {}
  size_t At(int x, int y) const { return static_cast<size_t>(y) * w + x; }
  void Over(int x, int y, Col src, double k) {
    if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
    k = Clamp01(k);
    const size_t i = At(x, y);
    c[i] = Mix(c[i], src, k);
    a[i] = a[i] + k * (1 - a[i]);
  }
  void Add(int x, int y, Col src, double k) {
    if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
    const size_t i = At(x, y);
    c[i] = c[i] + src * k;
    a[i] = a[i] + Clamp01(k) * (1 - a[i]);
  }
};

constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The picture as the game sees it: dithered to the 5-bit steps the loader
// keeps; pixels of little coverage become the black key, every other pixel
// stays off it.
ArtPicture Finish(const Canvas& cv) {
  ArtPicture out{cv.w, cv.h, std::vector<bmp::Rgb8>(cv.c.size())};
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      const size_t i = cv.At(x, y);
      if (cv.a[i] < 0.3) continue;
      const double t = (kBayer[y & 7][x & 7] + 0.5) / 64.0;
      auto q = [&](double v) { return std::clamp(static_cast<int>(std::floor(v / 8.0 + t)), 0, 31); };
      int r = q(cv.c[i].r), g = q(cv.c[i].g), b = q(cv.c[i].b);
      if (r == 0 && g == 0 && b == 0) b = 1;
      out.pixels[i] = {static_cast<uint8_t>(r * 8 + 4), static_cast<uint8_t>(g * 8 + 4),
                       static_cast<uint8_t>(b * 8 + 4)};
    }
  }
  return out;
}

// A picture of cells for the game's cell mode: `columns` cells of w x h in
// one row, each framed by a one-pixel black border.
ArtPicture CellSheet(const std::vector<ArtPicture>& cells, int w, int h) {
  const int columns = static_cast<int>(cells.size());
  ArtPicture out{columns * (w + 1) + 1, h + 2, {}};
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, bmp::Rgb8{});
  for (int k = 0; k < columns; ++k) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        out.pixels[static_cast<size_t>(y + 1) * out.width + (w + 1) * k + 1 + x] = cells[k].pixels[y * w + x];
      }
    }
  }
  return out;
}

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

double ValueNoise(double x, double y, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto v = [&](int i, int j) { return Rand01(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed); };
  const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Four octaves of value noise, 0..1.
double Fbm(double x, double y, uint32_t seed) {
  double sum = 0, amp = 0.5, f = 1;
  for (int o = 0; o < 4; ++o) {
    sum += amp * ValueNoise(x * f, y * f, seed + o);
    amp *= 0.5;
    f *= 2.03;
  }
  return sum / 0.9375;
}

struct Lcg {
  uint32_t s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

// The two looks of the sky: a cool night with teal and violet clouds, and
// an ember night with amber and rose ones.
struct SkyLook {
  Col cloudA, cloudB, horizon;
  uint32_t seed;
};

ArtPicture Backdrop(const SkyLook& look) {
  const int w = 800, h = 600;
  Canvas cv(w, h, 1.0);
  const Col top{4, 6, 22}, mid{13, 13, 44}, low{30, 22, 64}, ground{9, 8, 24};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double fy = y + 0.5;
      Col c = fy < 300 ? Mix(top, mid, Smooth(0, 300, fy)) : Mix(mid, low, Smooth(300, 450, fy));
      if (fy > 450) c = Mix(low, ground, Smooth(450, 600, fy));
      // Soft clouds: noise shaped by two wide pools of light.
      const double n = Fbm(x / 160.0, y / 120.0, look.seed);
      const double poolA = std::exp(-(std::pow((x - 170.0) / 260.0, 2) + std::pow((y - 170.0) / 190.0, 2)));
      const double poolB = std::exp(-(std::pow((x - 650.0) / 230.0, 2) + std::pow((y - 120.0) / 160.0, 2)));
      const double cloud = Smooth(0.35, 0.85, n);
      c = c + look.cloudA * (0.42 * cloud * poolA) + look.cloudB * (0.36 * cloud * poolB);
      // The glow along the horizon.
      c = c + look.horizon * (0.55 * std::exp(-std::pow((fy - 445.0) / 55.0, 2)));
      cv.c[cv.At(x, y)] = c;
    }
  }
  // Stars: small points, a few bright ones with a soft halo, fewer low down.
  Lcg rng{look.seed * 2654435761u + 17u};
  for (int i = 0; i < 320; ++i) {
    const double sx = rng.Next() * w, sy = std::pow(rng.Next(), 1.6) * 430.0;
    const double bright = 0.35 + 0.65 * rng.Next();
    const bool big = rng.Next() < 0.08;
    const Col tint = Mix(Col{200, 215, 255}, Col{255, 230, 200}, rng.Next());
    const int reach = big ? 5 : 1;
    for (int y = static_cast<int>(sy) - reach; y <= static_cast<int>(sy) + reach; ++y) {
      for (int x = static_cast<int>(sx) - reach; x <= static_cast<int>(sx) + reach; ++x) {
        const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy);
        const double k = big ? bright * (std::exp(-d * 1.3) + 0.25 * std::exp(-d * 0.45))
                             : bright * Clamp01(1.1 - d);
        cv.Add(x, y, tint, k);
      }
    }
  }
  // A far ridge against the horizon glow.
  for (int x = 0; x < w; ++x) {
    const double ridge = 452 - 26 * Fbm(x / 90.0, 3.5, look.seed + 9) - 10 * std::sin(x / 57.0);
    for (int y = static_cast<int>(ridge) - 1; y < h; ++y) {
      const double k = Clamp01(y + 0.5 - ridge + 0.5);
      cv.Over(x, y, Mix(Col{20, 17, 48}, Col{10, 9, 26}, Smooth(ridge, 600, y)), k);
    }
  }
  return Finish(cv);
}

// "pic1.bmp": a band of rolling hills with a rim of light, 400 x 150, empty
// above the hills. The strip mirrors every other copy, so the ends meet.
ArtPicture Hills() {
  const int w = 400, h = 150;
  Canvas cv(w, h, 0.0);
  for (int x = 0; x < w; ++x) {
    const double ridge = 46 + 18 * std::sin(x / 400.0 * 2 * kPi + 0.6) + 9 * std::sin(x / 400.0 * 6 * kPi + 1.9) +
                         10 * (Fbm(x / 45.0, 1.0, 31) - 0.5);
    for (int y = 0; y < h; ++y) {
      const double d = y + 0.5 - ridge;  // below the ridge: positive
      if (d < -3) continue;
      const double k = Clamp01(d + 0.5);
      const Col body = Mix(Col{28, 22, 66}, Col{8, 7, 22}, Smooth(0, 110, d));
      const Col rim = Col{96, 80, 170} * std::exp(-std::max(d, 0.0) / 3.0);
      cv.Over(x, y, body + rim, k);
    }
  }
  // A few warm lights of houses in the folds.
  Lcg rng{4242};
  for (int i = 0; i < 14; ++i) {
    const double lx = rng.Next() * w, ly = 95 + rng.Next() * 45;
    for (int y = static_cast<int>(ly) - 3; y <= static_cast<int>(ly) + 3; ++y) {
      for (int x = static_cast<int>(lx) - 3; x <= static_cast<int>(lx) + 3; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h || cv.a[cv.At(x, y)] < 0.9) continue;
        const double d = std::hypot(x + 0.5 - lx, y + 0.5 - ly);
        cv.Add(x, y, Col{255, 170, 70}, 0.9 * std::exp(-d * 1.2));
      }
    }
  }
  return Finish(cv);
}

// One frame of an orb that breathes: phase 0 small and dim, 1 full.
ArtPicture OrbCell(int size, double phase, Col core, Col glow) {
  Canvas cv(size, size, 0.0);
  const double c = size / 2.0;
  const double coreR = size * (0.12 + 0.05 * phase), reach = size * (0.11 + 0.05 * phase);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const double halo = (0.55 + 0.45 * phase) * std::exp(-std::max(d - coreR, 0.0) / reach);
      if (halo > 0.02 && d < c - 0.5) cv.Add(x, y, glow, halo * Smooth(c - 0.5, c - 4, d));
      if (d < coreR + 1) cv.Over(x, y, Mix(Col{255, 255, 255}, core, Smooth(0, coreR, d)), Clamp01(coreR + 0.5 - d));
    }
  }
  return Finish(cv);
}

ArtPicture OrbSheet(Col core, Col glow) {
  std::vector<ArtPicture> cells;
  for (int k = 0; k < 8; ++k) cells.push_back(OrbCell(48, k / 7.0, core, glow));
  return CellSheet(cells, 48, 48);
}

// "pic4.bmp": a mound of dark stone split by glowing cracks, a bright vent
// at its top: the picture that erupts. 150 x 110.
ArtPicture EmberVent() {
  const int w = 150, h = 110;
  Canvas cv(w, h, 0.0);
  const double cx = 75, base = 108;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double u = (px - cx) / 72.0;
      const double top = base - 78 * std::max(0.0, 1 - u * u) - 6 * (Fbm(px / 14.0, 2.0, 77) - 0.5);
      const double crater = std::exp(-std::pow((px - cx) / 13.0, 2)) * 14;  // the mouth dips
      const double d = py - (top + crater);
      if (d < -2 || std::fabs(u) > 1.05) continue;
      const double n = Fbm(px / 9.0, py / 9.0, 91);
      Col stone = Mix(Col{40, 30, 58}, Col{14, 11, 26}, Smooth(0, 70, d) * 0.7 + n * 0.3);
      // Cracks: thin lines where a ridged noise is near its middle.
      const double crack = std::fabs(Fbm(px / 22.0, py / 16.0, 57) - 0.5);
      const double heat = Smooth(0.05, 0.0, crack) * Smooth(95, 20, py);
      stone = stone + Col{255, 120, 35} * (0.9 * heat);
      cv.Over(x, y, stone, Clamp01(d + 0.5));
    }
  }
  // The glow in the mouth and above it.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot((x + 0.5 - cx) / 1.6, y + 0.5 - 40);
      const double k = std::exp(-d / 9.0);
      if (k > 0.04) cv.Add(x, y, Col{255, 150, 60}, 0.95 * k);
    }
  }
  return Finish(cv);
}

// "pic5.bmp": a shooting star in six cells of 140 x 50: the streak grows as
// it crosses, then fades.
ArtPicture ShootingStar() {
  const int w = 140, h = 50;
  std::vector<ArtPicture> cells;
  for (int k = 0; k < 6; ++k) {
    Canvas cv(w, h, 0.0);
    const double hx = 30 + k * 20, hy = 10 + k * 6;
    const double tail = 18 + 14 * std::min(k, 3);
    const double fade = k < 4 ? 1.0 : (k == 4 ? 0.6 : 0.25);
    const double dx = 20, dy = 6, len = std::hypot(dx, dy);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const double px = x + 0.5 - hx, py = y + 0.5 - hy;
        const double along = -(px * dx + py * dy) / len;  // behind the head: positive
        const double across = std::fabs(px * dy - py * dx) / len;
        if (along < -3 || along > tail) continue;
        const double body = Smooth(tail, 0, along) * std::exp(-across * across / (along > 0 ? 1.2 + along * 0.04 : 2.5));
        const double head = std::exp(-(px * px + py * py) / 5.0);
        cv.Add(x, y, Col{210, 235, 255}, fade * (0.85 * body + 1.2 * head));
      }
    }
    cells.push_back(Finish(cv));
  }
  return CellSheet(cells, w, h);
}

// A still picture at (x, y) of the bitmap's own size.
void Still(PictureLevelFrame& f, int p, int source, int x, int y, int w, int h) {
  f.effectBlock[p].pictureSource = static_cast<float>(source);
  f.xPosition[p] = x;
  f.yPosition[p] = y;
  f.width[p] = f.scaledWidth[p] = w;
  f.height[p] = f.scaledHeight[p] = h;
  f.pictureRecord[p].usePicture = 1;
}

// An animated picture of `frames` cells of w x h in one row.
void Animated(PictureLevelFrame& f, int p, int source, int x, int y, int w, int h, int scaled, int frames,
              int mode, int speed) {
  Still(f, p, source, x, y, w, h);
  f.scaledWidth[p] = f.scaledHeight[p] = scaled;
  if (scaled <= 0) {
    f.scaledWidth[p] = w;
    f.scaledHeight[p] = h;
  }
  f.absoluteMode[p] = 0;
  f.frameCount[p] = frames;
  f.rowCount[p] = 1;
  f.columnCount[p] = frames;
  f.animationMode[p] = mode;
  f.animationSpeed[p] = speed;
}

// Only the blend modes given may tint the picture, between the strengths given.
void Blends(PictureLevelFrame& f, int p, std::initializer_list<int> modes, int low, int high) {
  std::fill(std::begin(f.blendTypeEnabled[p]), std::end(f.blendTypeEnabled[p]), 0);
  for (int m : modes) {
    f.blendTypeEnabled[p][m] = 1;
    f.blendAlphaMin[p][m] = low;
    f.blendAlphaMax[p][m] = high;
  }
}

}  // namespace

std::vector<LevelArtFile> SampleLevelBitmaps() {
  std::vector<LevelArtFile> files;
  files.push_back({"pic0.bmp", Backdrop({Col{40, 150, 170}, Col{120, 80, 200}, Col{70, 46, 120}, 5})});
  files.push_back({"pic0_1.bmp", Backdrop({Col{190, 110, 50}, Col{170, 60, 120}, Col{120, 56, 70}, 6})});
  files.push_back({"pic1.bmp", Hills()});
  files.push_back({"pic2.bmp", OrbSheet(Col{110, 230, 250}, Col{40, 170, 210})});
  files.push_back({"1_pic2.bmp", OrbSheet(Col{255, 200, 110}, Col{230, 120, 40})});
  files.push_back({"pic4.bmp", EmberVent()});
  files.push_back({"pic5.bmp", ShootingStar()});
  return files;
}

std::unique_ptr<PictureLevel> SampleLevel() {
  auto level = std::make_unique<PictureLevel>();
  ResetPictureLevel(*level);
  PictureLevelFrame& f = level->frames[0];
  std::strncpy(f.title, "Ember Night", sizeof f.title - 1);
  f.pictureCount = 6;
  // 0: the sky, one of two looks at each load.
  Still(f, 0, 0, 0, 0, 800, 600);
  f.pictureRecord[0].alternatePictures = 1;
  f.pictureRecord[0].colorBlendsOff = 1;
  // 1: the shooting star, now and then somewhere along the top.
  Animated(f, 1, 5, 0, 40, 140, 50, 0, 6, 3, 3);
  f.pictureRecord[1].colorBlendsOff = 1;
  // 2: the hills, a mirrored strip drifting right.
  Still(f, 2, 1, 0, 452, 400, 150);
  f.flipMode[2] = 1;
  f.xVelocity[2] = 0.3f;
  f.pictureRecord[2].colorBlendsOff = 1;
  // 3 and 4: two orbs from one sheet; the big one softly tinted, the small
  // one half see-through.
  Animated(f, 3, 2, 96, 150, 48, 48, 56, 8, 2, 5);
  Blends(f, 3, {8, 16}, 20, 60);
  Animated(f, 4, 2, 196, 86, 48, 48, 34, 8, 2, 7);
  f.pictureRecord[4].alphaMinimum = 150;
  f.pictureRecord[4].alphaMaximum = 200;
  f.pictureRecord[4].alphaBlending = 150;
  f.pictureRecord[4].colorBlendsOff = 1;
  // 5: the ember vent, which erupts (a click sets it off at once).
  Still(f, 5, 4, 48, 470, 150, 110);
  f.effectBlock[5].particleEffect = 1.0f;
  f.pictureRecord[5].colorBlendsOff = 1;
  // Draw order: sky, star, hills, orbs, vent.
  const int order[6] = {0, 1, 2, 3, 4, 5};
  for (int p = 0; p < 6; ++p) f.pictureRecord[p].drawOrder = order[p];
  // The tall arenas (38 and 48 rows) scroll, and a picture that follows the
  // scroll is drawn at the arena's top (y 20) less the view's shift plus its
  // offset for the arena's height. The sky, the star and the orbs stay put
  // on the screen, so that the sky fills it at every shift; the ground (the
  // hills and the vent) follows the arena and, once the view has come down
  // to the last 28 rows, lies where it lies beside a 28-row arena: below
  // the screen at the top of the scroll, rising into view as it goes down.
  for (const int p : {0, 1, 3, 4}) f.pictureRecord[p].scrollPicture = 0;
  constexpr int kArenaTop = 20, kRowPixels = 20;
  for (const int p : {2, 5}) {
    f.pictureRecord[p].scrollPicture = 1;
    f.pictureRecord[p].scrollY = 10 * kRowPixels - kArenaTop;  // 38 rows: 10 rows to scroll
    f.pictureRecord[p].superY = 20 * kRowPixels - kArenaTop;   // 48 rows: 20 rows to scroll
  }
  // Frame 1: the big orb's alternate, amber and lower down ("1_pic2.bmp").
  PictureLevelFrame& alt = level->frames[1];
  CopyFramePicture(f, alt, 3, 3, 0);
  alt.xPosition[3] = 70;
  alt.yPosition[3] = 318;
  return level;
}

bool MakeSampleLevel(const fs::path& root) {
  const fs::path folder = root / kSampleLevelFolder;
  bool ok = true;
  for (const LevelArtFile& file : SampleLevelBitmaps()) {
    const ArtPicture& pic = file.picture;
    ok = WriteAssetFile(folder / file.name, bmp::Encode24(pic.width, pic.height, pic.pixels)) && ok;
  }
  const std::unique_ptr<PictureLevel> level = SampleLevel();
  const auto* bytes = reinterpret_cast<const uint8_t*>(level.get());
  ok = WriteAssetFile(folder / "levelinfo.txl", std::vector<uint8_t>(bytes, bytes + sizeof(PictureLevel))) && ok;
  return ok;
}
