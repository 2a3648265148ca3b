// The glyph sheet "alph3.bmp" and the box-frame edges "line.BMP". The glyphs
// are rendered through FreeType from an installed free face (Liberation Sans
// Bold), finely supersampled, each widened to the ink width its advance calls
// for with every stem kept at one weight, left-aligned in its cell, bright
// with a soft slate shade on black (the colour key).
#include "tools/assetmaker/Glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 40;
constexpr int kColumns = 11;
constexpr int kRows = 4;
constexpr int kSub = 16;           // sub-pixels of a cell pixel in each direction
constexpr int kSubCell = kCell * kSub;
constexpr int kEm = 36;            // em size in cell pixels
constexpr int kBaseline = 31;      // baseline row in the cell
constexpr double kStem = 5.5;      // width of every vertical stem, cell pixels

// What each of the 44 cells shows, and the ink width it must fit in.
struct CellGlyph {
  char c;
  int inkWidth;
};

// Letter advances at 40 pixels; the ink of each letter ends a few pixels
// before its advance so that neighbours never touch, and fills the rest so
// that direct text, which steps by the advance, spaces every pair alike.
constexpr int kLetterAdvance[26] = {29, 22, 24, 23, 25, 21, 27, 26, 10, 18, 25, 22, 30,
                                    24, 27, 19, 29, 23, 19, 26, 29, 32, 39, 25, 29, 23};

std::vector<CellGlyph> CellTable() {
  std::vector<CellGlyph> cells;
  for (int k = 0; k < 26; ++k) cells.push_back({static_cast<char>('a' + k), kLetterAdvance[k] - 3});
  cells.push_back({'.', 6});
  for (int d = 0; d < 10; ++d) cells.push_back({static_cast<char>('0' + d), d == 1 ? 18 : 23});
  cells.push_back({':', 7});
  cells.push_back({'-', 9});
  cells.push_back({',', 7});
  cells.push_back({'/', 13});
  cells.push_back({'!', 7});
  cells.push_back({'(', 11});
  cells.push_back({')', 11});
  return cells;
}

std::string FindFace() {
  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  if (path.empty() || !fs::exists(path)) {
    path = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
  }
  return path;
}

// The ink of one cell at sub-pixel resolution, kSubCell x kSubCell, 1 = ink;
// the baseline lies at sub-pixel row kBaseline * kSub.
struct Ink {
  std::vector<uint8_t> bits = std::vector<uint8_t>(kSubCell * kSubCell, 0);
  uint8_t& at(int x, int y) { return bits[y * kSubCell + x]; }
  uint8_t get(int x, int y) const {
    return (x < 0 || y < 0 || x >= kSubCell || y >= kSubCell) ? 0 : bits[y * kSubCell + x];
  }
  // First and last inked column (-1, -1 when there is no ink).
  std::pair<int, int> Columns() const {
    int first = -1, last = -1;
    for (int x = 0; x < kSubCell; ++x) {
      for (int y = 0; y < kSubCell; ++y) {
        if (bits[y * kSubCell + x]) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return {first, last};
  }
  int FirstRow() const {
    for (int y = 0; y < kSubCell; ++y) {
      for (int x = 0; x < kSubCell; ++x) {
        if (bits[y * kSubCell + x]) return y;
      }
    }
    return -1;
  }
  // Moves the ink right by n sub-pixels (left when n is negative).
  void Shift(int n) {
    for (int y = 0; y < kSubCell; ++y) {
      std::vector<uint8_t> row(bits.begin() + y * kSubCell, bits.begin() + (y + 1) * kSubCell);
      for (int x = 0; x < kSubCell; ++x) at(x, y) = (x - n >= 0 && x - n < kSubCell) ? row[x - n] : 0;
    }
  }
};

// The width of a character's outline in sub-pixels, unscaled.
double OutlineWidth(FT_Face face, char c) {
  if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)),
                   FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
    return 0.0;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  return (box.xMax - box.xMin) / 64.0;
}

// Renders a character's outline stretched across by `scale`, its left edge
// at sub-pixel column 0, into an ink map.
Ink RenderScaled(FT_Face face, char c, double scale) {
  Ink ink;
  if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)),
                   FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
    return ink;
  }
  FT_Outline& outline = face->glyph->outline;
  FT_Matrix m{static_cast<FT_Fixed>(std::lround(scale * 65536.0)), 0, 0, 0x10000};
  FT_Outline_Transform(&outline, &m);
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  FT_Outline_Translate(&outline, -box.xMin, 0);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) return ink;
  const FT_Bitmap& bm = face->glyph->bitmap;
  const int top = kBaseline * kSub - face->glyph->bitmap_top;
  const int left = face->glyph->bitmap_left;
  for (int r = 0; r < static_cast<int>(bm.rows); ++r) {
    for (int col = 0; col < static_cast<int>(bm.width); ++col) {
      const int x = left + col, y = top + r;
      if (x < 0 || y < 0 || x >= kSubCell || y >= kSubCell) continue;
      ink.at(x, y) = bm.buffer[r * bm.pitch + col] >= 128;
    }
  }
  return ink;
}

// Thins every horizontal run of ink by n sub-pixels (n > 0), or thickens it
// by -n: stems stretched across grow back to one weight this way, while the
// heights of bars and bowls stay as drawn.
void ThinAcross(Ink& ink, int n) {
  if (n == 0) return;
  const int reach = std::abs(n);
  const int before = reach / 2, after = reach - before;
  for (int y = 0; y < kSubCell; ++y) {
    std::vector<uint8_t> row(ink.bits.begin() + y * kSubCell, ink.bits.begin() + (y + 1) * kSubCell);
    std::fill(ink.bits.begin() + y * kSubCell, ink.bits.begin() + (y + 1) * kSubCell, 0);
    for (int x = 0; x < kSubCell;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < kSubCell && row[end + 1]) ++end;
      const int from = n > 0 ? x + before : x - after, to = n > 0 ? end - after : end + before;
      for (int i = std::max(from, 0); i <= std::min(to, kSubCell - 1); ++i) ink.at(i, y) = 1;
      x = end + 1;
    }
  }
}

// A character widened (or narrowed) to `inkWidth` cell pixels: stretched
// across by the factor that, with the stems brought back to kStem, gives that
// width. A glyph that is one stem (i, the full stop) cannot widen: it only
// takes the stem weight.
Ink Widened(FT_Face face, char c, double inkWidth, double naturalStem) {
  const double natural = OutlineWidth(face, c);
  const double target = inkWidth * kSub, stem = kStem * kSub;
  double scale = 1.0, thin = naturalStem - stem;
  if (natural - naturalStem > kSub) {
    scale = (target - stem) / (natural - naturalStem);
    // A glyph squeezed narrower than drawn gets back only half of the weight
    // its stems lose, so that its counters stay open.
    if (scale < 1.0) scale = (target - stem / 2) / (natural - naturalStem / 2);
    scale = std::clamp(scale, 0.6, 4.0);
    thin = natural * scale - target;
  }
  Ink ink = RenderScaled(face, c, scale);
  ThinAcross(ink, static_cast<int>(std::lround(thin)));
  return ink;
}

// The r: its arm joins the stem through a narrow notch that thinning across
// would cut, so the stem keeps its shape (at the stem weight) and only what
// lies right of it, the arm, is drawn out to the ink width.
Ink LetterR(FT_Face face, double inkWidth, double naturalStem) {
  Ink r = RenderScaled(face, 'r', 1.0);
  ThinAcross(r, static_cast<int>(std::lround(naturalStem - kStem * kSub)));
  const int mid = (kBaseline - 9) * kSub;
  int stemRight = 0;
  while (stemRight < kSubCell && !r.get(stemRight, mid)) ++stemRight;
  while (stemRight + 1 < kSubCell && r.get(stemRight + 1, mid)) ++stemRight;
  const auto [first, last] = r.Columns();
  if (first < 0 || last <= stemRight) return r;
  const double stretch = (inkWidth * kSub - (stemRight - first + 1)) / (last - stemRight);
  if (stretch <= 0.0) return r;
  Ink out;
  for (int y = 0; y < kSubCell; ++y) {
    for (int x = 0; x < kSubCell; ++x) {
      const int from = x <= stemRight ? x : stemRight + static_cast<int>((x - stemRight) / stretch);
      out.at(x, y) = r.get(from, y);
    }
    // The arm's drop-shaped end, drawn out, would leave a slit along the
    // arm: short breaks between inked stretches of the arm are closed.
    int lastInk = -1;
    for (int x = stemRight + 1; x < kSubCell; ++x) {
      if (!out.get(x, y)) continue;
      if (lastInk >= 0 && x - lastInk - 1 < 8 * kSub) {
        for (int i = lastInk + 1; i < x; ++i) out.at(i, y) = 1;
      }
      lastInk = x;
    }
  }
  return out;
}

// The l: a stem alone would leave its wide advance half empty, so it is the
// t's own strokes rearranged: the left arm of the t's bar as a flag at the top
// of the tall stem, and the t's foot curving right along the baseline.
Ink LetterL(FT_Face face, double inkWidth, double naturalStem) {
  const int tall = Widened(face, 'l', inkWidth, naturalStem).FirstRow();
  const auto compose = [&](double tWidth) {
    const Ink t = Widened(face, 't', tWidth, naturalStem);
    Ink l;
    // The stem: the run of ink on a row halfway between the bar and the foot.
    const int mid = (kBaseline - 9) * kSub;
    int stemLeft = 0;
    while (stemLeft < kSubCell && !t.get(stemLeft, mid)) ++stemLeft;
    int stemRight = stemLeft;
    while (stemRight + 1 < kSubCell && t.get(stemRight + 1, mid)) ++stemRight;
    // The bar: the rows where the t has ink left of its stem.
    int barTop = -1, barBottom = -1;
    for (int y = 0; y < mid; ++y) {
      bool arm = false;
      for (int x = 0; x < stemLeft && !arm; ++x) arm = t.get(x, y);
      if (!arm) continue;
      if (barTop < 0) barTop = y;
      barBottom = y;
    }
    if (barTop < 0 || tall < 0) return t;
    const int barHeight = barBottom - barTop + 1;
    for (int y = tall; y < kSubCell; ++y) {
      for (int x = 0; x < kSubCell; ++x) {
        uint8_t v = 0;
        if (y < tall + barHeight) {
          v = x <= stemRight ? t.get(x, barTop + y - tall) : 0;   // flag and stem
        } else if (y <= barBottom) {
          v = x >= stemLeft && x <= stemRight;                    // stem
        } else {
          v = t.get(x, y);                                        // stem and foot
        }
        l.at(x, y) = v;
      }
    }
    return l;
  };
  // The t's foot reaches a little less far than its bar: widen the t until
  // the l made from it fills the ink width.
  Ink l;
  for (double w = inkWidth; w < inkWidth + 8.0; w += 0.25) {
    l = compose(w);
    const auto [first, last] = l.Columns();
    if (first >= 0 && last - first + 1 >= inkWidth * kSub) break;
  }
  return l;
}

// A coverage map (0..1) of one cell, kCell x kCell.
using Coverage = std::vector<float>;

// Sets the ink in its cell, from column 1 (centred in the ink width when it
// is narrower), and averages each cell pixel's sub-pixels.
Coverage Place(Ink ink, int inkWidth) {
  const auto [first, last] = ink.Columns();
  Coverage cov(kCell * kCell, 0.0f);
  if (first < 0) return cov;
  const int spare = std::max(0, inkWidth * kSub - (last - first + 1));
  ink.Shift(kSub + spare / 2 - first);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      int sum = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) sum += ink.get(x * kSub + sx, y * kSub + sy);
      }
      cov[y * kCell + x] = static_cast<float>(sum) / (kSub * kSub);
    }
  }
  return cov;
}

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// Paints one glyph into its cell of the sheet: a soft shade down and to the
// right, then the glyph, bright at the top and a cool light grey at the foot.
void PaintCell(std::vector<bmp::Rgb8>& sheet, int sheetWidth, int cellX, int cellY,
               const Coverage& cov) {
  auto at = [&](int x, int y) -> float {
    return (x < 0 || y < 0 || x >= kCell || y >= kCell) ? 0.0f : cov[y * kCell + x];
  };
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      float shade = 0.0f;
      for (int dy = 0; dy <= 2; ++dy) {
        for (int dx = 0; dx <= 2; ++dx) shade = std::max(shade, at(x - dx, y - dy) * (dx + dy >= 2 ? 0.9f : 0.6f));
      }
      const float a = at(x, y);
      const double t = y / static_cast<double>(kCell);
      const double gr = 255 - 50 * t, gg = 255 - 38 * t, gb = 255 - 16 * t;
      const double sr = 34, sg = 42, sb = 58;
      double r = sr * shade * (1 - a) + gr * a;
      double g = sg * shade * (1 - a) + gg * a;
      double b = sb * shade * (1 - a) + gb * a;
      bmp::Rgb8 p{Clamp8(r), Clamp8(g), Clamp8(b)};
      // Faint pixels become the key; others never are.
      if (r + g + b < 24) p = {};
      else if ((p.r >> 3) == 0 && (p.g >> 2) == 0 && (p.b >> 3) == 0) p.b = 8;
      sheet[(cellY + y) * sheetWidth + cellX + x] = p;
    }
  }
}

// "line.BMP": two 20 x 20 cells in the lined grid, a horizontal and a
// vertical edge tile: a one-pixel light rim with a slate glow either side.
std::vector<uint8_t> MakeEdges() {
  const int w = 2 * 21 + 1, h = 22;
  std::vector<bmp::Rgb8> px(w * h);
  const bmp::Rgb8 rim{215, 228, 245}, glow{88, 104, 128}, faint{44, 54, 70};
  auto colourAt = [&](int d) -> bmp::Rgb8 {
    // The line runs along the start of its cell: boxes put their edges at
    // the box's own x and y and the text a few pixels inside.
    if (d == 1 || d == 2) return rim;
    if (d == 0 || d == 3) return glow;
    if (d == 4) return faint;
    return {};
  };
  for (int i = 0; i < 20; ++i) {
    for (int d = 0; d < 20; ++d) {
      px[(1 + d) * w + 1 + i] = colourAt(d);        // cell (0, 0): horizontal
      px[(1 + i) * w + 22 + d] = colourAt(d);       // cell (1, 0): vertical
    }
  }
  return bmp::Encode24(w, h, px);
}

}  // namespace

bool MakeGlyphs(const fs::path& root) {
  const std::string facePath = FindFace();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, facePath.c_str(), 0, &face)) {
    std::fprintf(stderr, "assetmaker: cannot open the glyph face %s\n", facePath.c_str());
    FT_Done_FreeType(library);
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, kEm * kSub);
  // The face's own stem: the width of its l.
  const double naturalStem = OutlineWidth(face, 'l');

  const int sheetWidth = kColumns * (kCell + 1) + 1;
  const int sheetHeight = kRows * (kCell + 1) + 1;
  std::vector<bmp::Rgb8> sheet(sheetWidth * sheetHeight);
  const std::vector<CellGlyph> cells = CellTable();
  for (size_t k = 0; k < cells.size(); ++k) {
    const int col = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
    const CellGlyph& g = cells[k];
    const Ink ink = g.c == 'l'   ? LetterL(face, g.inkWidth, naturalStem)
                    : g.c == 'r' ? LetterR(face, g.inkWidth, naturalStem)
                                 : Widened(face, g.c, g.inkWidth, naturalStem);
    PaintCell(sheet, sheetWidth, col * (kCell + 1) + 1, row * (kCell + 1) + 1, Place(ink, g.inkWidth));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  bool ok = WriteAssetFile(root / "alph3.bmp", bmp::Encode24(sheetWidth, sheetHeight, sheet));
  ok = WriteAssetFile(root / "line.BMP", MakeEdges()) && ok;
  return ok;
}
