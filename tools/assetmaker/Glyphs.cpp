// The glyph sheet "alph3.bmp" and the box-frame edges "line.BMP". The glyphs
// are rendered through FreeType from an installed free face (Liberation Sans
// Bold), supersampled, each fitted to its advance and left-aligned in its
// cell, bright with a soft slate shade on black (the colour key).
#include "tools/assetmaker/Glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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
constexpr int kSuper = 4;          // supersampling in each direction
constexpr int kEm = 36;            // em size in cell pixels
constexpr int kBaseline = 31;      // baseline row in the cell

// What each of the 44 cells shows, and the ink width it must fit in.
struct CellGlyph {
  char c;
  int inkWidth;
};

// Letter advances at 40 pixels; the ink of each letter ends a few pixels
// before its advance so that neighbours never touch.
constexpr int kLetterAdvance[26] = {29, 22, 24, 23, 25, 21, 27, 26, 10, 18, 25, 22, 30,
                                    24, 27, 19, 29, 23, 19, 26, 29, 32, 39, 25, 29, 23};

std::vector<CellGlyph> CellTable() {
  std::vector<CellGlyph> cells;
  for (int k = 0; k < 26; ++k) {
    // The l keeps its narrow stem, set a little in from the left: measured
    // text (label images) advances by the last inked column, fixed text by
    // the l's wide advance, and both then look evenly spaced.
    const int ink = k == 'l' - 'a' ? 9 : kLetterAdvance[k] - 3;
    cells.push_back({static_cast<char>('a' + k), ink});
  }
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

// A coverage map (0..1) of one cell, kCell x kCell.
using Coverage = std::vector<float>;

// Renders one character supersampled and fits its ink horizontally into
// [1, 1 + inkWidth): squeezed or widened by at most the limits below, then
// left-aligned.
Coverage RenderCell(FT_Face face, char c, int inkWidth) {
  Coverage cov(kCell * kCell, 0.0f);
  if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)), FT_LOAD_RENDER)) {
    return cov;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0) return cov;
  const int top = kBaseline * kSuper - face->glyph->bitmap_top;  // supersampled row of bitmap row 0
  const double natural = static_cast<double>(bm.width) / kSuper;
  const double stretch = std::clamp(inkWidth / natural, 0.8, 1.6);
  const double drawn = natural * stretch;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 1; x < kCell; ++x) {
      // Average the supersampled coverage that falls into this cell pixel.
      double sum = 0.0;
      for (int sy = 0; sy < kSuper; ++sy) {
        const int row = y * kSuper + sy - top;
        if (row < 0 || row >= static_cast<int>(bm.rows)) continue;
        for (int sx = 0; sx < kSuper; ++sx) {
          const double u = (x - 1 + (sx + 0.5) / kSuper) / drawn;  // 0..1 across the ink
          if (u < 0.0 || u >= 1.0) continue;
          const int col = static_cast<int>(u * bm.width);
          sum += bm.buffer[row * bm.pitch + col] / 255.0;
        }
      }
      cov[y * kCell + x] = static_cast<float>(sum / (kSuper * kSuper));
    }
  }
  return cov;
}

// Moves a glyph's ink right by n pixels within its cell: the narrow l sits in
// the middle of its wide advance rather than leaving a gap after it.
void ShiftRight(Coverage& cov, int n) {
  for (int y = 0; y < kCell; ++y) {
    for (int x = kCell - 1; x >= 0; --x) {
      cov[y * kCell + x] = x - n >= 1 ? cov[y * kCell + x - n] : 0.0f;
    }
  }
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
  FT_Set_Pixel_Sizes(face, 0, kEm * kSuper);

  const int sheetWidth = kColumns * (kCell + 1) + 1;
  const int sheetHeight = kRows * (kCell + 1) + 1;
  std::vector<bmp::Rgb8> sheet(sheetWidth * sheetHeight);
  const std::vector<CellGlyph> cells = CellTable();
  for (size_t k = 0; k < cells.size(); ++k) {
    const int col = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
    Coverage cov = RenderCell(face, cells[k].c, cells[k].inkWidth);
    if (cells[k].c == 'l') ShiftRight(cov, 2);
    PaintCell(sheet, sheetWidth, col * (kCell + 1) + 1, row * (kCell + 1) + 1, cov);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  bool ok = WriteAssetFile(root / "alph3.bmp", bmp::Encode24(sheetWidth, sheetHeight, sheet));
  ok = WriteAssetFile(root / "line.BMP", MakeEdges()) && ok;
  return ok;
}
