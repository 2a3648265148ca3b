/*
 * Draws and measures Windows-1252 text on RGB565 surfaces, with fontconfig choosing a font file
 * and FreeType rendering it. DrawText and MeasureText both fetch a sized font from one shared
 * library and hand the text to Layout, which walks it byte by byte and calls a visitor with the
 * pen position and cached glyph. Drawing clips and writes pixels there, while measuring only notes
 * where the pen ends. Fonts and glyphs stay cached until the program exits, and nothing locks
 * these caches, so calls must not overlap on several threads.
 */
#include "Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Encoding.h"

namespace plat {

namespace {

constexpr int kDefaultHeight = 16;
// Get clamps heights to this range in both directions, so 5000 and 1000 share one cached font.
constexpr int kMaxHeight = 1000;

// One rendered glyph, kept so that a character is rasterised once per font,
// size and rendering mode rather than at every draw.
struct CachedGlyph {
  bool loaded = false;  // tried (a glyph that fails to load stays empty)
  // When false, Layout skips the character without moving the pen.
  bool present = false;
  bool mono = false;    // one bit a pixel, else 8-bit coverage
  int width = 0, rows = 0, pitch = 0;
  // left runs from the pen to the bitmap's left edge, top from the baseline up to its first row.
  int left = 0, top = 0;
  int advance = 0;      // pixels
  std::vector<unsigned char> pixels;
};

// A font that could not be opened stays in the map with ok false, so the search is not repeated at
// each draw.
struct SizedFont {
  FT_Face face = nullptr;
  bool ok = false;
  int ascent = 0;      // pixels above the baseline
  int cellHeight = 0;  // ascent + descent
  CachedGlyph glyphs[2][256];  // [antialias][Windows-1252 character]
  bool asciiLoaded[2] = {};    // the printable ASCII glyphs of the mode rendered
};

// A font by its face, height and weight; looked up by a view of the face,
// so that finding a font takes no copy of its name.
struct FontKey {
  std::string face;
  int height = 0;
  bool bold = false;
};
struct FontKeyView {
  std::string_view face;
  int height = 0;
  bool bold = false;
};
// is_transparent lets the map's find take a FontKeyView; both key types compare through
// string_view, so they sort alike.
struct FontKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return std::make_tuple(std::string_view(a.face), a.height, a.bold) <
           std::make_tuple(std::string_view(b.face), b.height, b.bold);
  }
};

class FontLibrary {
 public:
  // Faces go before the library, because FT_Done_FreeType destroys any face still open and would
  // leave these pointers dangling.
  ~FontLibrary() {
    for (auto& [key, font] : fonts_) {
      if (font.face) FT_Done_Face(font.face);
    }
    if (library_) FT_Done_FreeType(library_);
  }

  // Finds or opens the font; null when it cannot be had. The pointer stays valid as more fonts are
  // added, since map nodes do not move. Antialiasing is not part of the key: both modes share a
  // face and differ only in their glyph tables.
  SizedFont* Get(const TextStyle& style) {
    const bool bold = style.weight >= 600;
    const int height = std::clamp(style.height, -kMaxHeight, kMaxHeight);
    auto it = fonts_.find(FontKeyView{style.face, height, bold});
    if (it != fonts_.end()) return it->second.ok ? &it->second : nullptr;
    SizedFont& font = fonts_[FontKey{style.face, height, bold}];
    font.ok = Open(style.face, bold, height, &font);
    return font.ok ? &font : nullptr;
  }

 private:
  // Turns the requested height into an em size. With 1000 units per em, ascender 900 and descender
  // -300, the cell is 1200 units: height 24 gives 24 * 1000 / 1200 = 20 pixels per em, ascent 18
  // and cell 24, while height -24 gives 24 per em, ascent 22 and cell 29.
  bool Open(const std::string& family, bool bold, int height, SizedFont* out) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) return false;
    std::string file;
    int index = 0;
    if (!Match(family, bold, &file, &index)) return false;
    if (FT_New_Face(library_, file.c_str(), index, &out->face) != 0) {
      out->face = nullptr;
      return false;
    }
    FT_Face f = out->face;
    const double units = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    // The descender is negative below the baseline, so subtracting it adds its depth.
    double cellUnits = static_cast<double>(f->ascender) - f->descender;
    if (cellUnits <= 0) cellUnits = units;
    double ppem;
    if (height > 0) {
      ppem = height * units / cellUnits;
    } else if (height < 0) {
      ppem = -height;
    } else {
      ppem = kDefaultHeight * units / cellUnits;
    }
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel. If this fails, the
    // face stays in the entry for the destructor to release.
    if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0) {
      return false;
    }
    out->ascent = static_cast<int>(std::lround(f->ascender * ppem / units));
    out->cellHeight = static_cast<int>(std::lround(cellUnits * ppem / units));
    return true;
  }

  static bool Match(const std::string& family, bool bold, std::string* file, int* index) {
    if (!FcInit()) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a pattern with aliases and
    // defaults filled in.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* path = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    // The path belongs to the match pattern, so it is copied before that is destroyed.
    if (ok) {
      *file = reinterpret_cast<const char*>(path);
      int idx = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    }
    FcPatternDestroy(match);
    return ok;
  }

  FT_Library library_ = nullptr;
  std::map<FontKey, SizedFont, FontKeyLess> fonts_;
};

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

// Keeps the top 5, 6 and 5 bits: (255, 128, 0) becomes 0xFC00.
inline uint16_t Pack565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Widens the destination to 8 bits a channel, then moves it towards the colour by alpha / 255:
// from 0 to 200 at alpha 128 gives 100.
inline uint16_t Blend565(uint16_t dst, Rgb c, int alpha) {
  const int dr = (dst >> 11) << 3, dg = ((dst >> 5) & 63) << 2, db = (dst & 31) << 3;
  const int r = dr + (c.r - dr) * alpha / 255;
  const int g = dg + (c.g - dg) * alpha / 255;
  const int b = db + (c.b - db) * alpha / 255;
  return Pack565(r, g, b);
}

const CachedGlyph& GlyphOf(SizedFont& font, unsigned char c, bool antialias) {
  CachedGlyph& g = font.glyphs[antialias ? 1 : 0][c];
  if (g.loaded) return g;
  // Set before the attempt, so a glyph that fails is not tried again.
  g.loaded = true;
  const FT_Int32 flags = FT_LOAD_RENDER | (antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  const FT_UInt index = FT_Get_Char_Index(font.face, Cp1252ToCodePoint(c));
  if (FT_Load_Glyph(font.face, index, flags) != 0) return g;
  const FT_GlyphSlot slot = font.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.present = true;
  // Advances come in 1/64 pixel; adding 32 rounds to nearest, so 480 (7.5 pixels) becomes 8.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // A bitmap of another format keeps its advance but no pixels: it takes up space and draws
  // nothing.
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
  g.mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.pitch = g.mono ? (g.width + 7) / 8 : g.width;
  g.pixels.resize(static_cast<size_t>(g.pitch) * g.rows);
  for (int row = 0; row < g.rows; ++row) {
    // FreeType may pad its rows, so each is copied by its own pitch into a tightly packed one.
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    std::copy(src, src + g.pitch, g.pixels.begin() + static_cast<ptrdiff_t>(row) * g.pitch);
  }
  return g;
}

template <typename Visit>
bool Layout(SizedFont& font, std::string_view text, bool antialias, Visit visit) {
  // The first text of a font in a mode renders every printable ASCII glyph
  // of it, so that a text that changes (a score, a clock) does not render a
  // glyph of its own in a later frame.
  bool& ascii = font.asciiLoaded[antialias ? 1 : 0];
  if (!ascii) {
    ascii = true;
    for (int c = 0x20; c < 0x7F; ++c) GlyphOf(font, static_cast<unsigned char>(c), antialias);
  }
  int penX = 0;
  // Read as unsigned, since bytes from 0x80 up index the glyph table.
  for (unsigned char c : text) {
    const CachedGlyph& g = GlyphOf(font, c, antialias);
    if (!g.present) continue;
    visit(penX, g);
    penX += g.advance;
  }
  return true;
}

}  // namespace

bool DrawText(Surface& surface, std::string_view text, int x, int y, Rgb colour,
              const TextStyle& style) {
  SizedFont* font = Fonts().Get(style);
  if (!font) return false;
  const uint16_t solid = Pack565(colour.r, colour.g, colour.b);
  const int baseline = y + font->ascent;
  return Layout(*font, text, style.antialias, [&](int penX, const CachedGlyph& g) {
    const int left = x + penX + g.left;
    const int top = baseline - g.top;
    // Clips columns to the surface: a 10-wide glyph at left -3 on a surface 5 wide gives c0 = 3
    // and c1 = 8, which land on pixels 0 to 4.
    const int c0 = std::max(0, -left), c1 = std::min(g.width, surface.Width() - left);
    for (int row = 0; row < g.rows; ++row) {
      const int py = top + row;
      if (py < 0 || py >= surface.Height()) continue;
      const unsigned char* src = g.pixels.data() + static_cast<ptrdiff_t>(row) * g.pitch;
      uint16_t* row565 = surface.Row(py);
      if (g.mono) {
        for (int col = c0; col < c1; ++col) {
          // The leftmost pixel is the highest bit: column 10 is in byte 1 under mask 0x20.
          if (src[col >> 3] & (0x80 >> (col & 7))) row565[left + col] = solid;
        }
      } else {
        for (int col = c0; col < c1; ++col) {
          const int a = src[col];
          uint16_t& px = row565[left + col];
          if (a == 255) px = solid;
          else if (a > 0) px = Blend565(px, colour, a);
        }
      }
    }
  });
}

bool MeasureText(std::string_view text, const TextStyle& style, int* width, int* height) {
  SizedFont* font = Fonts().Get(style);
  if (!font) return false;
  int w = 0;
  // Each glyph overwrites w, so the last one leaves the sum of all advances; empty text leaves 0.
  Layout(*font, text, style.antialias, [&](int penX, const CachedGlyph& g) { w = penX + g.advance; });
  if (width) *width = w;
  if (height) *height = font->cellHeight;
  return true;
}

}  // namespace plat
