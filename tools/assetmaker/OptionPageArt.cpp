// The option pages' pictures. Everything is drawn in layout pixels. The
// controls (buttons, the tab column, the exit labels) are slate with a
// one-pixel light rim, cyan for what is on, amber for the links, labelled in
// Liberation Sans Bold with a soft shade. The pages' own panels are pale
// cards, like the sheet of the options backdrop they lie on, because the
// pages write their labels, values and slider captions on them in black:
// their names are in dark ink, their headings in deep blue. Sprite sheets
// follow the loaders' grids: cells of the sprite's own size down column 0,
// each with a one-pixel border.
#include "tools/assetmaker/OptionPageArt.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace fs = std::filesystem;

namespace {

struct Col {
  double r = 0, g = 0, b = 0;
};
Col Mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

const Col kInk{236, 242, 255};
const Col kDim{140, 156, 184};
const Col kShade{6, 8, 16};
const Col kSlateTop{40, 50, 70};
const Col kSlateBottom{20, 26, 40};
const Col kRim{112, 140, 180};
// A lit button's cyan is deep enough that its light label reads on every
// row of the gradient (5 : 1 and more, the thin strokes of a small label
// too).
const Col kCyanTop{12, 74, 106};
const Col kCyanBottom{6, 46, 74};
const Col kCyanRim{150, 236, 255};
const Col kAmber{255, 196, 96};
// The pale cards of the pages.
const Col kCardTop{236, 240, 247};
const Col kCardBottom{219, 226, 238};
const Col kCardRim{128, 152, 190};
const Col kCardInk{30, 40, 62};
const Col kCardHeading{18, 84, 134};
const Col kEmboss{255, 255, 255};

enum class Key { Black, White, Blue };

struct Pic {
  int w, h;
  std::vector<Col> c;
  std::vector<double> a;
  Pic(int width, int height, double alpha = 0) : w(width), h(height), c(size_t(width) * height), a(c.size(), alpha) {}
  void Over(int x, int y, Col col, double k) {
    if (x < 0 || y < 0 || x >= w || y >= h || k <= 0) return;
    k = std::min(k, 1.0);
    const size_t i = size_t(y) * w + x;
    c[i] = Mix(c[i], col, k);
    a[i] = a[i] + k * (1 - a[i]);
  }
};

FT_Library gFt = nullptr;
FT_Face gFace = nullptr;

bool OpenFace() {
  if (gFace) return true;
  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  if (path.empty() || !fs::exists(path)) path = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
  return FT_Init_FreeType(&gFt) == 0 && FT_New_Face(gFt, path.c_str(), 0, &gFace) == 0;
}

int TextWidth(const std::string& text, int px) {
  if (!gFace) return 0;
  FT_Set_Pixel_Sizes(gFace, 0, px);
  int w = 0;
  for (char ch : text) {
    if (FT_Load_Char(gFace, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT)) continue;
    w += static_cast<int>(gFace->glyph->advance.x >> 6);
  }
  return w;
}

// Text with its top at y: a soft shade one pixel down-right, then the ink.
// Dark ink on a pale card takes a light emboss for its shade.
void Text(Pic& p, const std::string& text, int x, int y, int px, Col ink, bool shade = true) {
  if (!gFace) return;
  FT_Set_Pixel_Sizes(gFace, 0, px);
  const int ascent = static_cast<int>(gFace->size->metrics.ascender >> 6);
  const bool dark = ink.r + ink.g + ink.b < 384;
  const Col shadeCol = dark ? kEmboss : kShade;
  const double shadeK = dark ? 0.55 : 0.7;
  for (int pass = shade ? 0 : 1; pass < 2; ++pass) {
    int pen = x;
    for (char ch : text) {
      if (FT_Load_Char(gFace, static_cast<unsigned char>(ch), FT_LOAD_RENDER)) continue;
      const FT_GlyphSlot g = gFace->glyph;
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          const double k = bm.buffer[row * bm.pitch + col] / 255.0;
          const int tx = pen + g->bitmap_left + static_cast<int>(col) + (pass == 0 ? 1 : 0);
          const int ty = y + ascent - g->bitmap_top + static_cast<int>(row) + (pass == 0 ? 1 : 0);
          p.Over(tx, ty, pass == 0 ? shadeCol : ink, pass == 0 ? k * shadeK : k);
        }
      }
      pen += static_cast<int>(g->advance.x >> 6);
    }
  }
}

void TextCentred(Pic& p, const std::string& text, int x, int y, int w, int h, int px, Col ink) {
  const int tw = TextWidth(text, px);
  Text(p, text, x + (w - tw) / 2, y + (h - px) / 2 - 1, px, ink);
}

// Text whose right end is at x.
void TextRight(Pic& p, const std::string& text, int x, int y, int px, Col ink) {
  Text(p, text, x - TextWidth(text, px), y, px, ink);
}

// A rounded box with a vertical gradient and a one-pixel rim.
void Box(Pic& p, int x, int y, int w, int h, Col top, Col bottom, Col rim, double radius = 3, double alpha = 1) {
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      const double dx = std::max({radius - xx - 0.5, xx + 0.5 - (w - radius), 0.0});
      const double dy = std::max({radius - yy - 0.5, yy + 0.5 - (h - radius), 0.0});
      const double d = std::hypot(dx, dy) - radius;  // < 0 inside
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const bool edge = d > -1.5 || yy == 0 || xx == 0 || yy == h - 1 || xx == w - 1;
      const Col body = Mix(top, bottom, h > 1 ? double(yy) / (h - 1) : 0);
      p.Over(x + xx, y + yy, edge ? Mix(body, rim, 0.85) : body, cover * alpha);
    }
  }
}

void Fill(Pic& p, int x, int y, int w, int h, Col col, double k = 1) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) p.Over(xx, yy, col, k);
}

// A page's pale card over the whole picture: a gentle vertical gradient
// taken over the layout rows [cardTop, cardBottom) (the picture's top row
// is layout row layoutTop), so that two cards of one page meet without a
// seam; with `rim`, rounded corners, a cool one-pixel rim and a light line
// inside its top. The corners take the colour of the sheet under the card.
void Card(Pic& p, int layoutTop, int cardTop, int cardBottom, bool rim = true) {
  constexpr double kRadius = 6;
  const Col sheet{214, 222, 236};
  for (int y = 0; y < p.h; ++y) {
    const double t = std::clamp(double(layoutTop + y - cardTop) / (cardBottom - cardTop), 0.0, 1.0);
    const Col body = Mix(kCardTop, kCardBottom, t);
    for (int x = 0; x < p.w; ++x) {
      const size_t i = size_t(y) * p.w + x;
      p.a[i] = 1;
      p.c[i] = body;
      if (!rim) continue;
      const double dx = std::max({kRadius - x - 0.5, x + 0.5 - (p.w - kRadius), 0.0});
      const double dy = std::max({kRadius - y - 0.5, y + 0.5 - (p.h - kRadius), 0.0});
      const double d = std::hypot(dx, dy) - kRadius;  // < 0 inside
      const double edge = std::max({kRadius - x - 0.5, kRadius - y - 0.5, x + 0.5 - (p.w - kRadius),
                                    y + 0.5 - (p.h - kRadius)});
      const double depth = edge > 0 ? -d : std::min({x + 0.5, y + 0.5, p.w - x - 0.5, p.h - y - 0.5});
      if (d > 0.5) {
        p.c[i] = sheet;
      } else if (depth < 1.0) {
        p.c[i] = Mix(sheet, kCardRim, std::clamp(0.5 - d, 0.0, 1.0));
      } else if (y == 1 && x > kRadius && x < p.w - kRadius) {
        p.c[i] = Mix(body, kEmboss, 0.7);
      }
    }
  }
}

// The 8 x 8 ordered-dither thresholds.
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The picture as the game keeps it: every channel cut to the 5-bit steps
// the loader keeps, each value in the middle of its step; the pages' pale
// cards are dithered to those steps, so that their soft gradients show no
// bands.
std::vector<uint8_t> Encode(const Pic& p, Key key, bool dither = false) {
  std::vector<bmp::Rgb8> px(p.c.size());
  for (size_t i = 0; i < px.size(); ++i) {
    const double a = p.a[i];
    if (key != Key::Blue && a < 0.35) {
      px[i] = key == Key::White ? bmp::Rgb8{255, 255, 255} : bmp::Rgb8{0, 0, 0};
      continue;
    }
    const int x = static_cast<int>(i % p.w), y = static_cast<int>(i / p.w);
    const double t = dither ? (kBayer[y & 7][x & 7] + 0.5) / 64.0 : 0.0;
    auto q = [t](double v) {
      return static_cast<uint8_t>(std::clamp(static_cast<int>(std::floor(v / 8.0 + t)), 0, 31) * 8 + 4);
    };
    bmp::Rgb8 c{q(p.c[i].r), q(p.c[i].g), q(p.c[i].b)};
    if (key == Key::Black && c.r == 4 && c.g == 4 && c.b == 4) c.b = 12;
    // White-keyed art keeps its palest pixels off the key.
    if (key == Key::White && c.r >= 248 && c.g >= 248 && c.b >= 248) c.b = 244;
    px[i] = c;
  }
  return bmp::Encode24(p.w, p.h, px);
}

// Sheets: cells of w x h down column 0, one-pixel borders.
struct Sheet {
  Pic pic;
  int cw, ch;
  Sheet(int cellW, int cellH, int rows) : pic(cellW + 2, (cellH + 1) * rows + 1), cw(cellW), ch(cellH) {}
  int Y(int row) const { return (ch + 1) * row + 1; }
};

// A button of width w in a row of the sheet: lit (cyan) or not (slate). A
// label too wide for its button is drawn smaller, down to 9 pixels.
void Button(Sheet& s, int row, int w, const std::string& label, bool lit, int px = 12) {
  const int y = s.Y(row);
  Box(s.pic, 1, y, w, s.ch, lit ? kCyanTop : kSlateTop, lit ? kCyanBottom : kSlateBottom, lit ? kCyanRim : kRim,
      std::min(4.0, s.ch / 3.0));
  while (px > 9 && TextWidth(label, px) > w - 6) --px;
  TextCentred(s.pic, label, 1, y, w, s.ch, px, lit ? kInk : kDim);
}

std::vector<uint8_t> ButtonSheet1() {
  Sheet s(150, 18, 52);
  const auto b = [&](int row, int w, const char* label, bool lit) { Button(s, row, w, label, lit); };
  b(0, 108, "Auto Align", false), b(1, 108, "Auto Align", true);
  b(2, 108, "Real Time", false), b(3, 108, "Real Time", true);
  b(4, 135, "Player Tag: Off", false), b(5, 135, "Player Tag: On", true), b(6, 135, "Player Tag: Big", true);
  b(7, 150, "Smart Shadow: Off", false), b(8, 150, "Smart Shadow: On", true), b(9, 150, "Smart Shadow: Full", true);
  b(13, 67, "Texturize", false), b(14, 67, "Texturize", true);
  b(15, 105, "Arena: 28 rows", false), b(16, 105, "Arena: 38 rows", true), b(17, 105, "Arena: 48 rows", true);
  b(18, 75, "Picture", false);
  b(19, 67, "Instant", false), b(20, 67, "Instant", true);
  b(21, 120, "Block Skin", false);
  b(22, 67, "Top", false), b(23, 67, "Top", true), b(24, 67, "Bottom", false), b(25, 67, "Bottom", true);
  b(26, 67, "Back", false), b(27, 67, "Back", true), b(30, 67, "Shadow", false), b(31, 67, "Shadow", true);
  b(34, 76, "Hue", false), b(35, 76, "Fade", true), b(36, 76, "Swing", true), b(37, 76, "Walk", true);
  // The colour page's mode button names the mode it shows.
  b(38, 80, "Arena Blends", true), b(39, 80, "Player Colours", true);
  // Slot 48 stands over the edited colour's swatch; a click in its middle
  // starts or stops that colour's cycling (and the presets' with it).
  b(50, 80, "Colour Cycle", false), b(51, 80, "Colour Cycle", true);
  return Encode(s.pic, Key::Blue);
}

std::vector<uint8_t> ButtonSheet2() {
  // Per player: in play, Human, Computer, Inactive, controls; each off, on.
  const int widths[4][5] = {{55, 50, 72, 55, 50}, {58, 45, 59, 50, 50}, {65, 50, 59, 50, 50}, {60, 50, 63, 50, 50}};
  Sheet s(72, 15, 53);
  for (int p = 0; p < 4; ++p) {
    const std::string name = "Player " + std::to_string(p + 1);
    const char* labels[5] = {nullptr, "Human", "CPU", "Off", "Keys"};
    for (int k = 0; k < 5; ++k) {
      const std::string label = k == 0 ? name : labels[k];
      Button(s, 10 * p + 2 * k, widths[p][k], label, false, 10);
      Button(s, 10 * p + 2 * k + 1, widths[p][k], label, true, 10);
    }
  }
  Button(s, 49, 57, "Colours", false, 10);
  Button(s, 50, 50, "Blend", false, 10), Button(s, 51, 50, "Blend", true, 10);
  Button(s, 52, 50, "Speeds", false, 10);
  return Encode(s.pic, Key::Blue);
}

// The Back bar: rows 0 and 1 the bar at rest and lit, without a label (the
// game writes "Back" on it, so that the label stays solid while the bar's
// glow pulses); rows 2 and 3 the glow that pulses over each, a bright band
// along its rim on black, the glow's key. The bars' corners are black as
// before.
std::vector<uint8_t> BackBar() {
  constexpr int kW = 275, kH = 25;
  Sheet s(kW, kH, 4);
  Button(s, 0, kW, "", false);
  Button(s, 1, kW, "", true);
  for (int row = 2; row < 4; ++row) {
    const int y = s.Y(row);
    const Col glow = row == 2 ? kCyanRim : kInk;
    constexpr double kRadius = 4.0;
    for (int yy = 0; yy < kH; ++yy) {
      for (int xx = 0; xx < kW; ++xx) {
        const double dx = std::max({kRadius - xx - 0.5, xx + 0.5 - (kW - kRadius), 0.0});
        const double dy = std::max({kRadius - yy - 0.5, yy + 0.5 - (kH - kRadius), 0.0});
        const double d = std::hypot(dx, dy) - kRadius;  // < 0 inside
        // Two pixels wide: the outer one full, the inner one softer.
        if (d > 0.5 || d < -2.5) continue;
        const size_t i = size_t(y + yy) * s.pic.w + 1 + xx;
        s.pic.c[i] = d > -1.5 ? glow : Mix(glow, kCyanTop, 0.45);
        s.pic.a[i] = 1;
      }
    }
  }
  return Encode(s.pic, Key::Black);
}

// The tab column: a slate panel with the page links at the places of their
// hit areas (in the column's own coordinates: layout minus (5, 5)).
std::vector<uint8_t> TabColumn() {
  Pic p(176, 440, 1);
  Box(p, 0, 0, 176, 440, kSlateTop, kSlateBottom, kRim, 6);
  Text(p, "OPTIONS", 12, 5, 13, kCyanRim);
  Fill(p, 10, 194, 156, 1, kRim, 0.5);
  const struct {
    const char* label;
    int x, y, h;
  } links[] = {{"Particles", 15, 210, 15}, {"Colours", 14, 241, 12}, {"All Options", 15, 270, 15},
               {"Camera", 15, 304, 12},   {"Computer", 15, 329, 16}, {"Cheats", 15, 364, 12}};
  for (const auto& l : links) {
    Text(p, l.label, l.x, l.y + (l.h - 13) / 2 - 1, 13, kAmber);
  }
  Fill(p, 10, 392, 156, 1, kRim, 0.5);
  Text(p, "Esc: back to play", 15, 402, 11, kDim);
  Text(p, "Click the arena: play", 15, 418, 11, kDim);
  return Encode(p, Key::Blue);
}

// The exit labels (at 410, 488): level editor, joystick keys, main menu and
// back to the game, each over its hit area.
std::vector<uint8_t> ExitLabels() {
  Pic p(100, 110, 1);
  Box(p, 0, 0, 100, 110, kSlateTop, kSlateBottom, kRim, 5);
  Text(p, "Level Editor", 3, 7, 11, kAmber);
  Text(p, "Joystick Keys", 3, 27, 11, kAmber);
  Text(p, "Main Menu", 3, 49, 12, kInk);
  Fill(p, 6, 70, 88, 1, kRim, 0.5);
  Text(p, "Back to Game", 3, 89, 12, kCyanRim);
  return Encode(p, Key::Blue);
}

std::vector<uint8_t> GhostRows() {
  Sheet s(70, 20, 28);
  const char* modes[6] = {"No Ghost", "Ghost 1", "Ghost 2", "Ghost 3", "Ghost 4", "Ghost 5"};
  for (int k = 0; k < 4; ++k) {
    const int rows[6] = {2 * k, 8 + k, 12 + k, 16 + k, 20 + k, 24 + k};
    for (int f = 0; f < 6; ++f) Button(s, rows[f], 70, modes[f], f > 0, 11);
  }
  return Encode(s.pic, Key::Blue);
}

std::vector<uint8_t> Arrows() {
  Sheet s(20, 20, 2);
  for (int r = 0; r < 2; ++r) {
    const int y0 = s.Y(r);
    for (int yy = 0; yy < 20; ++yy) {
      for (int xx = 0; xx < 20; ++xx) {
        const double cx = r == 0 ? 20 - xx - 0.5 : xx + 0.5, cy = yy + 0.5;
        // A triangle pointing left (row 0) or right (row 1).
        const double inside = std::min({cx - 4, 16 - cx - std::fabs(cy - 10) * 1.1, 10.0});
        const double k = std::clamp(inside + 0.5, 0.0, 1.0);
        s.pic.Over(1 + xx, y0 + yy, Mix(kCyanRim, kCyanBottom, yy / 20.0), k);
      }
    }
  }
  return Encode(s.pic, Key::White);
}

std::vector<uint8_t> SeatTags() {
  Sheet s(16, 16, 5);
  const Col tints[5] = {{230, 70, 70}, {70, 170, 240}, {90, 210, 110}, {240, 200, 70}, {170, 170, 190}};
  const char* labels[5] = {"1", "2", "3", "4", "C"};
  for (int k = 0; k < 5; ++k) {
    Box(s.pic, 1, s.Y(k), 16, 16, Mix(tints[k], kInk, 0.25), Mix(tints[k], kShade, 0.4), kInk, 5);
    TextCentred(s.pic, labels[k], 1, s.Y(k), 16, 16, 12, kInk);
  }
  return Encode(s.pic, Key::Black);
}

std::vector<uint8_t> ShapeFrame() {
  Pic p(125, 100);
  for (int i = 0; i < 3; ++i) Box(p, i, i, 125 - 2 * i, 100 - 2 * i, kRim, kCyanBottom, kCyanRim, 8 - i, i == 0 ? 1 : 0.0);
  // Only the ring: the inside stays the key.
  for (int y = 4; y < 96; ++y)
    for (int x = 4; x < 121; ++x) p.a[size_t(y) * 125 + x] = 0;
  return Encode(p, Key::Black);
}

// A label of a page panel, in the panel's own coordinates.
struct Line {
  const char* text;
  int x, y;
};

// The colour page's backdrop (placed at (210, 4)), with windows through
// which the swatches drawn under it show: the four blend colours, the
// edited colour and its two colour rows.
// The heading stands at the top left, clear of the blend sliders; the
// edited colour's sliders (x 265 to 395, from y 304) and the texture
// sliders (x 345, from y 494) have their names on their left.
std::vector<uint8_t> ColourPageArt() {
  constexpr int kX = 210, kY = 4;  // the panel's place on the page
  Pic p(290, 565, 1);
  Card(p, kY, kY, kY + 565);
  Text(p, "Colours", 10, 6, 14, kCardHeading);
  // A name right of x, centred on the slider's track (its base line at y).
  const auto name = [&](const char* text, int right, int y, int px) {
    TextRight(p, text, right - kX, y - 8 - kY, px, kCardInk);
  };
  const struct {
    const char* text;
    int y;
  } edited[] = {{"Red", 310}, {"Green", 323}, {"Blue", 336}, {"Saturation", 349}, {"Brightness", 362}, {"Speed", 375}};
  for (const auto& e : edited) name(e.text, 263, e.y + 1, 10);
  name("Texture time", 342, 500, 11);
  name("Top depth", 342, 525, 11);
  name("Bottom depth", 342, 550, 11);
  struct Window {
    int x, y, w, h;
  } windows[] = {{150, 24, 120, 20}, {150, 69, 120, 20}, {150, 114, 120, 20}, {150, 159, 120, 20},
                 {197, 322, 60, 30}, {20, 380, 250, 37}};
  for (const Window& w : windows) {
    Fill(p, w.x - 1, w.y - 1, w.w + 2, w.h + 2, kCardRim);
    for (int y = w.y; y < w.y + w.h; ++y)
      for (int x = w.x; x < w.x + w.w; ++x) p.a[size_t(y) * p.w + x] = 0;
  }
  return Encode(p, Key::White, true);
}

// The computer-player page (placed at (210, 5)). Its tiles stand in two
// columns, tracks from x 225 to 315 and from 375 to 465 with each value
// under its knob, rows 20 apart; the right column goes on alone below. So
// the names go where nothing of a tile does: group headings above the
// columns, row numbers left of each track, and the names of the lone
// column's rows right-aligned in the empty left half.
std::vector<uint8_t> ComputerArt() {
  constexpr int kX = 210, kY = 5;
  Pic p(300, 550, 1);
  Card(p, kY, kY, kY + 550);
  TextCentred(p, "Computer Player", 0, 4, 300, 18, 14, kCardHeading);
  // Layout places: text centred on a track whose base line is at y.
  const auto right = [&](const std::string& text, int x, int y) { TextRight(p, text, x - kX, y - 8 - kY, 11, kCardInk); };
  const auto heading = [&](const char* text, int left, int width, int y) {
    Text(p, text, left - kX + (width - TextWidth(text, 12)) / 2, y - kY, 12, kCardHeading);
  };
  // Four groups of four rows: the blocks supported under a landing and the
  // rows it clears, then the cells touching the stack on the shape's right
  // and on its left; each row is named by its count, 4 down to 1.
  const struct {
    const char* left;
    const char* right;
    int headingY, firstRowY;
  } groups[] = {{"Blocks supported", "Rows cleared", 52, 75}, {"Right side", "Left side", 156, 180}};
  for (const auto& g : groups) {
    heading(g.left, 225, 90, g.headingY);
    heading(g.right, 375, 90, g.headingY);
    for (int r = 0; r < 4; ++r) {
      const std::string n = std::to_string(4 - r);
      right(n, 223, g.firstRowY + 20 * r);
      right(n, 372, g.firstRowY + 20 * r);
    }
  }
  const char* lone[] = {"Height",   "Bumps",      "Overhang",  "Slide",        "Spread 4",       "Spread 3", "Spread 2",
                        "Spread 1", "Look ahead", "Error row", "Over penalty", "Valley penalty", "Mistakes"};
  for (int r = 0; r < 13; ++r) right(lone[r], 371, 282 + 20 * r);
  return Encode(p, Key::Blue, true);
}

// The camera page's panel (at (225, 390)); its tiles' tracks run from x 380
// to 490 at y 409, 439, 469 and 499: the heading stands left, the names on
// the tracks' left.
std::vector<uint8_t> CameraArt() {
  Pic p(290, 168, 1);
  Card(p, 390, 390, 390 + 168);
  Text(p, "Camera", 10, 3, 13, kCardHeading);
  const char* names[4] = {"Camera speed", "Camera delay", "Height cut-off", "Cut-off speed"};
  for (int r = 0; r < 4; ++r) Text(p, names[r], 10, 18 + 30 * r, 11, kCardInk);
  return Encode(p, Key::Blue, true);
}

// The colour page's blend art in player-colour mode (at (220, 10)), over
// the colour page's card: the same card, seamless, so that it covers the
// blend swatches' windows and no edge of its own runs through the captions
// of the sliders below the swatches. Each player's colour swatch (a 50 x 30
// box from (224, 39), (298, 39), (367, 39), (440, 39), the computer's at
// (224, 128), the inactive shapes' at (298, 128)) is named above it.
std::vector<uint8_t> BlendArt() {
  constexpr int kX = 220, kY = 10;
  Pic p(274, 177, 1);
  Card(p, kY, 4, 4 + 565, false);
  Text(p, "Player Colours", 10, 3, 13, kCardHeading);
  const struct {
    const char* name;
    int x, y;
  } swatches[] = {{"Player 1", 224, 39}, {"Player 2", 298, 39}, {"Player 3", 367, 39},
                  {"Player 4", 440, 39}, {"Computer", 224, 128}, {"Inactive", 298, 128}};
  for (const auto& w : swatches) {
    Text(p, w.name, w.x - kX + (50 - TextWidth(w.name, 11)) / 2, w.y - 13 - kY, 11, kCardInk);
  }
  return Encode(p, Key::White, true);
}

std::vector<uint8_t> CameraButtons() {
  Sheet s(240, 60, 4);
  Button(s, 0, 240, "Follow the first shape", false, 15);
  Button(s, 1, 240, "Follow the lowest shape", true, 15);
  Button(s, 2, 180, "Camera locked", true, 15);
  Button(s, 3, 180, "Camera free", false, 15);
  return Encode(s.pic, Key::Blue);
}

// The sound page's panel (at (210, 4)). The names stand above or left of
// their tiles; the two tiles of row y 332 (x 246 to 326 and 391 to 471) are
// named above. The nine volume rows (y 360 to 500), whose labels and
// "<On>"/"<Off>" switches the page writes in black, lie on a light inset
// so that they read.
std::vector<uint8_t> SoundArt() {
  Pic p(290, 565, 1);
  Card(p, 4, 4, 4 + 565);
  TextCentred(p, "Particles and Sound", 0, 4, 290, 18, 14, kCardHeading);
  const Line lines[] = {{"Burst time", 20, 40}, {"Size", 85, 40},        {"Spread", 146, 40},
                        {"Trail time", 20, 100}, {"Trail size", 118, 100}, {"Size", 30, 160},
                        {"Lifetime", 118, 160},  {"Sparks", 20, 240},      {"Spark speed", 20, 260},
                        {"Sparkle", 20, 280},    {"Dust", 46, 304},        {"Frame rate", 191, 304}};
  for (const Line& l : lines) Text(p, l.text, l.x, l.y, 11, kCardInk);
  Box(p, 12, 351, 276, 147, Col{246, 247, 247}, Col{236, 240, 246}, kCardRim, 4);
  return Encode(p, Key::Blue, true);
}

std::vector<uint8_t> ExtrasButtons() {
  Sheet s(90, 18, 18);
  Button(s, 0, 90, "Extras: On", true, 11), Button(s, 1, 90, "Extras: Off", false, 11);
  Button(s, 14, 50, "Off", false, 11), Button(s, 15, 50, "On", true, 11);
  Button(s, 16, 70, "Sparks Off", false, 11), Button(s, 17, 70, "Sparks On", true, 11);
  return Encode(s.pic, Key::Blue);
}

// The slider end buttons: a minus (row 0) and a plus (row 1), 10 x 8.
std::vector<uint8_t> EndButtons() {
  Sheet s(10, 8, 2);
  for (int r = 0; r < 2; ++r) {
    const int y = s.Y(r);
    Fill(s.pic, 2, y + 3, 8, 2, kInk);
    if (r == 1) Fill(s.pic, 5, y + 1, 2, 6, kInk);
  }
  return Encode(s.pic, Key::White);
}

std::vector<uint8_t> Spectrum(int w, int h, bool steps) {
  Pic p(w, h, 1);
  for (int x = 0; x < w; ++x) {
    double hue = steps ? std::floor(x / (w / 16.0)) / 16.0 : double(x) / w;
    const double hh = hue * 6;
    const double f = hh - std::floor(hh);
    const int i = static_cast<int>(hh) % 6;
    const double q = 1 - f;
    const double rgb[6][3] = {{1, f, 0}, {q, 1, 0}, {0, 1, f}, {0, q, 1}, {f, 0, 1}, {1, 0, q}};
    for (int y = 0; y < h; ++y) {
      const double v = steps ? 0.9 : 1.0 - 0.3 * y / h;
      p.Over(x, y, Col{rgb[i][0] * 230 * v + 12, rgb[i][1] * 230 * v + 12, rgb[i][2] * 230 * v + 12}, 1);
    }
  }
  return Encode(p, Key::White);
}

}  // namespace

bool MakeOptionPageArt(const fs::path& root) {
  if (!OpenFace()) {
    std::fprintf(stderr, "assetmaker: no Liberation Sans Bold for the option pages\n");
    return false;
  }
  const fs::path dir = root / "ZelArt" / "Options";
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } files[] = {
      {"op2_b1a.BMP", ButtonSheet1()},
      {"op2_b2.BMP", ButtonSheet2()},
      {"back.BMP", BackBar()},
      {"opt2_title.BMP", TabColumn()},
      {"opt2_title1.BMP", ExitLabels()},
      {"ghost_opt.BMP", GhostRows()},
      {"arwb.BMP", Arrows()},
      {"p_tag.BMP", SeatTags()},
      {"shapeframe.BMP", ShapeFrame()},
      {"ai.BMP", ComputerArt()},
      {"camera.BMP", CameraArt()},
      {"cameraB.BMP", CameraButtons()},
      {"cetext_extra.BMP", SoundArt()},
      {"extrasB.BMP", ExtrasButtons()},
      {"plus.BMP", EndButtons()},
      {"atexB.BMP", ColourPageArt()},
      {"fullspectrum.BMP", Spectrum(250, 15, false)},
      {"colorarray.BMP", Spectrum(244, 25, true)},
      {"shapeBlend.BMP", BlendArt()},
  };
  bool ok = true;
  for (const auto& f : files) ok = WriteAssetFile(dir / f.name, f.bytes) && ok;
  FT_Done_Face(gFace);
  FT_Done_FreeType(gFt);
  gFace = nullptr;
  gFt = nullptr;
  return ok;
}
