// Block skins drawn by formulas from the shape templates, so that every
// block the skin loader cuts out of a rotation is exactly one cell of it.
#include "tools/assetmaker/BlockSkins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"
#include "tumblix/ShapeTemplates.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 20;
constexpr int kFrameW = 120, kFrameH = 100;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The seven saturated block colours: I, O, Z, S, T, L, J.
const Rgb kShapeColours[7] = {
    {40, 200, 235}, {245, 205, 40}, {230, 55, 60}, {70, 200, 80},
    {165, 85, 220}, {245, 140, 35}, {55, 105, 235},
};

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// One picture: pixels plus a coverage mask (false = the colour key).
struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  std::vector<uint8_t> on;
  Picture(int width, int height) : w(width), h(height), px(width * height), on(width * height) {}
};

// Paints one cell of a skin: (u, v) in 0..1 across the cell, variant 0..2
// (the shimmer steps), the shape's colour. Returns the pixel colour.
using CellPainter = std::function<Rgb(double u, double v, int variant, Rgb base)>;

// Classic bevel: light top-left bevel, dark bottom-right edge, a face
// graded from top to bottom and a glint band that sweeps with the variant.
Rgb PaintBevel(double u, double v, int variant, Rgb base) {
  const double e = 3.0 / kCell;
  Rgb c;
  if (u < 1.0 / kCell || v < 1.0 / kCell || u > 1 - 1.0 / kCell || v > 1 - 1.0 / kCell)
    c = Mix(base, kBlack, 0.55);
  else if (u > 1 - e && u >= v) c = Mix(base, kBlack, 0.45);
  else if (v > 1 - e) c = Mix(base, kBlack, 0.45);
  else if (u < e || v < e) c = Mix(base, kWhite, 0.55);
  else c = Mix(Mix(base, kWhite, 0.18), Mix(base, kBlack, 0.12), v);
  if (variant > 0) {
    const double band = u + v - (variant == 1 ? 0.55 : 1.15);
    if (std::fabs(band) < 0.12 && u > e && v > e && u < 1 - e && v < 1 - e)
      c = Mix(c, kWhite, 0.45 * (1 - std::fabs(band) / 0.12));
  }
  return c;
}

// Glass: a rounded gem with a soft rim all round and a central highlight
// that brightens with the variant (looks the same turned half a circle).
Rgb PaintGlass(double u, double v, int variant, Rgb base) {
  const double dx = u - 0.5, dy = v - 0.5;
  const double d = std::max(std::fabs(dx), std::fabs(dy));
  if (d > 0.46) return Mix(base, kBlack, 0.5);
  if (d > 0.38) return Mix(base, kBlack, 0.2);
  const double r = std::sqrt(dx * dx + dy * dy);
  const double glow = std::max(0.0, 1 - r / 0.38) * (0.35 + 0.15 * variant);
  return Mix(base, kWhite, glow);
}

// Frost: a pale face, a light top-left bevel, a dark bottom-right edge and a
// crystal diamond in the middle that turns with the variant.
Rgb PaintFrost(double u, double v, int variant, Rgb base) {
  Rgb c = PaintBevel(u, v, 0, Mix(base, kWhite, 0.25));
  const double dx = u - 0.5, dy = v - 0.5;
  const double size = 0.16 + 0.05 * variant;
  if (std::fabs(dx) + std::fabs(dy) < size) c = Mix(c, kWhite, 0.6);
  // Never the white key inside a block.
  if (c.r > 240 && c.g > 240 && c.b > 240) c = {240, 240, 240};
  return c;
}

// Neon: a dark face with a glowing rim of the shape's colour.
Rgb PaintNeon(double u, double v, int variant, Rgb base) {
  const double d = std::min(std::min(u, v), std::min(1 - u, 1 - v));
  if (d < 0.1) return Mix(base, kWhite, u + v < 1 ? 0.5 : 0.0);
  if (d < 0.2) return base;
  const Rgb face = Mix(base, kBlack, 0.7);
  return Mix(face, base, 0.15 * variant * (1 - d));
}

// Jewel: the bevel with a raised inner square.
Rgb PaintJewel(double u, double v, int variant, Rgb base) {
  if (u > 0.3 && u < 0.7 && v > 0.3 && v < 0.7) {
    if (u < 0.36 || v < 0.36) return Mix(base, kWhite, 0.5);
    if (u > 0.64 || v > 0.64) return Mix(base, kBlack, 0.4);
    return Mix(base, kWhite, 0.1 + 0.12 * variant);
  }
  return PaintBevel(u, v, variant, base);
}

// Rest picture of rotation r in variant k: cell (y, x) of the template at
// ((x + 1) c, y c), half a cell right and down for rotations 1 and 3 of
// every shape but the square.
Picture RestPicture(int shape, int rotation, int variant, const CellPainter& paint) {
  Picture p(kFrameW, kFrameH);
  const bool half = (rotation == 1 || rotation == 3) && shape != 1;
  const int ox = half ? kCell / 2 : 0, oy = half ? kCell / 2 : 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (gShapeTemplates[shape][y * 16 + rotation * 4 + x] == 0) continue;
      for (int py = 0; py < kCell; ++py) {
        for (int px = 0; px < kCell; ++px) {
          const int X = (x + 1) * kCell + ox + px, Y = y * kCell + oy + py;
          if (X >= kFrameW || Y >= kFrameH) continue;
          p.px[Y * kFrameW + X] = paint((px + 0.5) / kCell, (py + 0.5) / kCell, variant,
                                        kShapeColours[shape]);
          p.on[Y * kFrameW + X] = 1;
        }
      }
    }
  }
  return p;
}

// The picture turned counter-clockwise by `degrees` about the middle of its
// blocks, sampled four times a pixel so that the edges stay clean.
Picture Turned(const Picture& src, double degrees) {
  double cx = 0, cy = 0;
  int n = 0;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.on[y * src.w + x]) cx += x + 0.5, cy += y + 0.5, ++n;
  if (n == 0) return src;
  cx /= n, cy /= n;
  const double a = degrees * M_PI / 180.0, ca = std::cos(a), sa = std::sin(a);
  Picture out(src.w, src.h);
  for (int y = 0; y < src.h; ++y) {
    for (int x = 0; x < src.w; ++x) {
      Rgb sum;
      int hits = 0;
      for (int s = 0; s < 4; ++s) {
        const double fx = x + 0.25 + 0.5 * (s & 1) - cx, fy = y + 0.25 + 0.5 * (s >> 1) - cy;
        // Inverse of a counter-clockwise turn on screen (y down).
        const int sx = static_cast<int>(std::floor(cx + fx * ca - fy * sa));
        const int sy = static_cast<int>(std::floor(cy + fx * sa + fy * ca));
        if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h || !src.on[sy * src.w + sx]) continue;
        const Rgb& c = src.px[sy * src.w + sx];
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
        ++hits;
      }
      if (hits >= 2) {
        out.px[y * out.w + x] = {sum.r / hits, sum.g / hits, sum.b / hits};
        out.on[y * out.w + x] = 1;
      }
    }
  }
  return out;
}

// Whole-shape frame f: 3r is rotation r of variant f / 12, 3r + 1 and 3r + 2
// the spin steps towards the next rotation (30 and 60 degrees turned).
Picture ShapeFrame(int shape, int frame, const CellPainter& paint) {
  const int variant = frame / 12, rotation = (frame % 12) / 3, step = frame % 3;
  Picture rest = RestPicture(shape, rotation, variant, paint);
  return step == 0 ? rest : Turned(rest, 30.0 * step);
}

// A sheet of cols x rows cells of 120 x 100 in the one-pixel-lined grid.
struct Sheet {
  int cols, rows, w, h;
  std::vector<bmp::Rgb8> px;
  Sheet(int c, int r, bmp::Rgb8 key)
      : cols(c), rows(r), w(c * (kFrameW + 1) + 1), h(r * (kFrameH + 1) + 1), px(w * h, key) {}
  void Put(int col, int row, const Picture& p) {
    const int left = col * (kFrameW + 1) + 1, top = row * (kFrameH + 1) + 1;
    for (int y = 0; y < kFrameH; ++y) {
      for (int x = 0; x < kFrameW; ++x) {
        if (!p.on[y * kFrameW + x]) continue;
        const Rgb& c = p.px[y * kFrameW + x];
        bmp::Rgb8 o{static_cast<uint8_t>(std::clamp(c.r, 0.0, 255.0)),
                    static_cast<uint8_t>(std::clamp(c.g, 0.0, 255.0)),
                    static_cast<uint8_t>(std::clamp(c.b, 0.0, 255.0))};
        if (o.r < 8 && o.g < 8 && o.b < 8) o.b = 8;  // never the black key inside a block
        px[(top + y) * w + left + x] = o;
      }
    }
  }
};

// The sheet of one shape in one layout (0, 1 or 3; 2 is built by row).
Sheet LayoutSheet(int shape, int layout, const CellPainter& paint, bmp::Rgb8 key) {
  if (layout == 0) {  // frame 4r + k from cell (k, r)
    Sheet s(4, 9, key);
    for (int f = 0; f < 36; ++f) s.Put(f % 4, f / 4, ShapeFrame(shape, f, paint));
    return s;
  }
  if (layout == 1) {  // frames 12g + j (j < 6) from cells (j, g); the rest turned by the loader
    Sheet s(6, 3, key);
    for (int g = 0; g < 3; ++g)
      for (int j = 0; j < 6; ++j) s.Put(j, g, ShapeFrame(shape, 12 * g + j, paint));
    return s;
  }
  Sheet s(6, 6, key);  // layout 3: the second halves stored backwards
  for (int g = 0; g < 3; ++g) {
    for (int j = 0; j < 6; ++j) s.Put(j, g, ShapeFrame(shape, 12 * g + j, paint));
    for (int m = 0; m < 6; ++m) s.Put(5 - m, 5 - g, ShapeFrame(shape, 12 * g + 6 + m, paint));
  }
  return s;
}

std::vector<uint8_t> EncodeSheet(const Sheet& s) {
  std::vector<bmp::Rgb8> rows = s.px;
  return bmp::Encode24(s.w, s.h, rows);
}

uint16_t To565(bmp::Rgb8 c) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | (c.b >> 3));
}

// One record of a bitmap set: 14 + 40 bytes of headers, then width x height
// 16-bit pixels, top row first (the game reads the rows as stored), no
// padding.
void AppendSetRecord(std::vector<uint8_t>& out, const Sheet& s) {
  const uint32_t pixelBytes = static_cast<uint32_t>(s.w * s.h * 2);
  out.push_back('B');
  out.push_back('M');
  bmp::Put32(out, 54 + pixelBytes);
  bmp::Put32(out, 0);
  bmp::Put32(out, 54);
  bmp::Put32(out, 40);
  bmp::Put32(out, static_cast<uint32_t>(s.w));
  bmp::Put32(out, static_cast<uint32_t>(s.h));
  bmp::Put16(out, 1);
  bmp::Put16(out, 16);
  bmp::Put32(out, 0);
  bmp::Put32(out, pixelBytes);
  bmp::Put32(out, 2835);
  bmp::Put32(out, 2835);
  bmp::Put32(out, 0);
  bmp::Put32(out, 0);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) bmp::Put16(out, To565(s.px[y * s.w + x]));
}

struct Style {
  const char* folder;
  int layout;
  bool whiteKey;
  CellPainter paint;
};

}  // namespace

bool MakeBlockSkins(const fs::path& root) {
  bool ok = true;
  const bmp::Rgb8 black{0, 0, 0}, white{255, 255, 255};
  const Style styles[] = {
      {"1 Classic", 0, false, PaintBevel},
      {"2 Glass", 1, false, PaintGlass},
      {"3 Frost", 3, true, PaintFrost},
      {"4 Jewel", 0, false, PaintJewel},
  };
  for (const Style& st : styles) {
    const fs::path dir = root / "ZelArt" / "shapes" / st.folder;  // spelled as the style scan lists it
    for (int i = 0; i < 7; ++i) {
      const Sheet s = LayoutSheet(i, st.layout, st.paint, st.whiteKey ? white : black);
      char name[32];
      std::snprintf(name, sizeof name, "shape%d.bmp", i);
      ok = WriteAssetFile(dir / name, EncodeSheet(s)) && ok;
    }
    const std::vector<uint8_t> marker{'1', '\n'};
    if (st.layout == 1) ok = WriteAssetFile(dir / "half.txt", marker) && ok;
    if (st.layout == 3) ok = WriteAssetFile(dir / "double.txt", marker) && ok;
    if (st.whiteKey) ok = WriteAssetFile(dir / "white.txt", marker) && ok;
  }
  // The turned-copy layout: "shape%d.bmp" in the run folder, shape i on row
  // i; cells (2g, i) and (2g + 1, i) are rotations 0 and 1 of variant g.
  for (int i = 0; i < 7; ++i) {
    Sheet s(6, 7, black);
    for (int g = 0; g < 3; ++g) {
      s.Put(2 * g, i, ShapeFrame(i, 12 * g, PaintJewel));
      s.Put(2 * g + 1, i, ShapeFrame(i, 12 * g + 3, PaintJewel));
    }
    char name[32];
    std::snprintf(name, sizeof name, "shape%d.bmp", i);
    ok = WriteAssetFile(root / name, EncodeSheet(s)) && ok;
  }
  // Bitmap sets: set 0 in the four-column layout, set 3 in the half layout.
  const struct {
    int set, layout;
    CellPainter paint;
  } sets[] = {{0, 0, PaintNeon}, {3, 1, PaintGlass}};
  for (const auto& set : sets) {
    std::vector<uint8_t> out;
    for (int i = 0; i < 7; ++i) AppendSetRecord(out, LayoutSheet(i, set.layout, set.paint, black));
    char name[32];
    std::snprintf(name, sizeof name, "shape%d.shp", set.set);
    ok = WriteAssetFile(root / "ZelArt" / name, out) && ok;
  }
  return ok;
}

namespace {

// A w x h sheet of cells in the one-pixel-lined grid, each drawn by `cell`
// (x, y inside the cell, column, row) -> colour and coverage.
std::vector<uint8_t> GridSheet(int cw, int ch, int cols, int rows,
                               const std::function<bool(int, int, int, int, bmp::Rgb8&)>& cell) {
  const int w = cols * (cw + 1) + 1, h = rows * (ch + 1) + 1;
  std::vector<bmp::Rgb8> px(w * h);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
          bmp::Rgb8 o;
          if (cell(x, y, c, r, o)) {
            if (o.r < 8 && o.g < 8 && o.b < 8) o.b = 8;
            px[(r * (ch + 1) + 1 + y) * w + c * (cw + 1) + 1 + x] = o;
          }
        }
  return bmp::Encode24(w, h, px);
}

uint8_t C8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// A shaded ball of radius r at (cx, cy), lit from the top left.
bool Ball(double x, double y, double cx, double cy, double r, Rgb base, bmp::Rgb8& o) {
  const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  if (dx * dx + dy * dy > r * r) return false;
  const double lx = dx + r * 0.35, ly = dy + r * 0.35;
  const double light = std::max(0.0, 1.0 - std::sqrt(lx * lx + ly * ly) / (r * 1.4));
  const Rgb c = Mix(Mix(base, kBlack, 0.35), kWhite, light * 0.8);
  o = {C8(c.r), C8(c.g), C8(c.b)};
  return true;
}

}  // namespace

bool MakeSideGameSprites(const fs::path& root) {
  bool ok = true;
  // "s1.BMP": two 60 x 20 paddle frames, the second glowing.
  ok = WriteAssetFile(root / "s1.BMP", GridSheet(60, 20, 2, 1, [](int x, int y, int c, int, bmp::Rgb8& o) {
         const double ex = std::min(x, 59 - x), ey = std::min(y, 19 - y);
         if (ex + ey < 3) return false;  // rounded ends
         const Rgb base = c == 0 ? Rgb{70, 150, 235} : Rgb{120, 220, 255};
         const Rgb col = y < 4 ? Mix(base, kWhite, 0.5) : y > 15 ? Mix(base, kBlack, 0.45) : base;
         o = {C8(col.r), C8(col.g), C8(col.b)};
         return true;
       })) && ok;
  // "s_flame.BMP": 43 x 28 flame frames, 8 on each of two rows (hot and cool).
  ok = WriteAssetFile(root / "s_flame.BMP", GridSheet(43, 28, 8, 2, [](int x, int y, int c, int r, bmp::Rgb8& o) {
         const double phase = c * 0.785;
         const double cx = 21.5 + 3.0 * std::sin(phase + y * 0.25);
         const double width = 4 + 14.0 * (1.0 - y / 28.0) * (0.8 + 0.2 * std::sin(phase * 2 + y * 0.4));
         const double d = std::fabs(x + 0.5 - cx);
         if (d > width) return false;
         const double t = d / width;
         const Rgb hot = r == 0 ? Rgb{255, 240, 160} : Rgb{190, 240, 255};
         const Rgb edge = r == 0 ? Rgb{235, 80, 20} : Rgb{40, 110, 235};
         const Rgb col = Mix(hot, edge, t * t + y / 56.0);
         o = {C8(col.r), C8(col.g), C8(col.b)};
         return true;
       })) && ok;
  // "ball1.BMP": 15 x 15 balls in four frames (a turning highlight).
  ok = WriteAssetFile(root / "ZelArt" / "BreakOut" / "ball1.BMP",
             GridSheet(15, 15, 4, 1, [](int x, int y, int c, int, bmp::Rgb8& o) {
               if (!Ball(x, y, 7.5, 7.5, 7.0, {230, 230, 240}, o)) return false;
               const double a = c * M_PI / 2;
               const double sx = 7.5 + 3.5 * std::cos(a), sy = 7.5 + 3.5 * std::sin(a);
               if ((x + 0.5 - sx) * (x + 0.5 - sx) + (y + 0.5 - sy) * (y + 0.5 - sy) < 3)
                 o = {90, 130, 235};
               return true;
             })) && ok;
  // "ball2.BMP": 15 x 15 balls in eight frames (a pulsing glow).
  ok = WriteAssetFile(root / "ZelArt" / "BreakOut" / "ball2.BMP",
             GridSheet(15, 15, 8, 1, [](int x, int y, int c, int, bmp::Rgb8& o) {
               const double pulse = 0.5 + 0.5 * std::sin(c * M_PI / 4);
               return Ball(x, y, 7.5, 7.5, 7.0, Mix({235, 90, 60}, {255, 200, 80}, pulse), o);
             })) && ok;
  // The three cradles: 40 x 40 cups in gold, green and crimson.
  const struct {
    const char* name;
    Rgb colour;
  } cradles[] = {{"cradle.bmp", {235, 190, 60}}, {"g_cradle.bmp", {80, 205, 110}},
                 {"cr_cradle.bmp", {215, 50, 70}}};
  for (const auto& cr : cradles) {
    const Rgb colour = cr.colour;
    ok = WriteAssetFile(root / cr.name, GridSheet(40, 40, 1, 1, [colour](int x, int y, int, int, bmp::Rgb8& o) {
           const double dx = x + 0.5 - 20, dy = y + 0.5 - 12;
           const double d = std::sqrt(dx * dx + dy * dy);
           if (dy < 0 || d > 19 || d < 13) return false;  // a half ring, open at the top
           const Rgb c = Mix(Mix(colour, kWhite, 0.4), Mix(colour, kBlack, 0.4), (d - 13) / 6.0);
           o = {C8(c.r), C8(c.g), C8(c.b)};
           return true;
         })) && ok;
  }
  return ok;
}
