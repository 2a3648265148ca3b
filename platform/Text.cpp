#include "Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "Encoding.h"

namespace plat {

namespace {

constexpr int kDefaultHeight = 16;
constexpr int kMaxHeight = 1000;

struct SizedFont {
  FT_Face face = nullptr;
  bool ok = false;
  int ascent = 0;      // pixels above the baseline
  int cellHeight = 0;  // ascent + descent
};

class FontLibrary {
 public:
  ~FontLibrary() {
    for (auto& [key, font] : fonts_) {
      if (font.face) FT_Done_Face(font.face);
    }
    if (library_) FT_Done_FreeType(library_);
  }

  SizedFont* Get(const TextStyle& style) {
    const bool bold = style.weight >= 600;
    const int height = std::clamp(style.height, -kMaxHeight, kMaxHeight);
    const auto key = std::make_tuple(style.face, height, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.ok ? &it->second : nullptr;
    SizedFont& font = fonts_[key];
    font.ok = Open(style.face, bold, height, &font);
    return font.ok ? &font : nullptr;
  }

 private:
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
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* path = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
      *file = reinterpret_cast<const char*>(path);
      int idx = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    }
    FcPatternDestroy(match);
    return ok;
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, int, bool>, SizedFont> fonts_;
};

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

inline uint16_t Pack565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

inline uint16_t Blend565(uint16_t dst, Rgb c, int alpha) {
  const int dr = (dst >> 11) << 3, dg = ((dst >> 5) & 63) << 2, db = (dst & 31) << 3;
  const int r = dr + (c.r - dr) * alpha / 255;
  const int g = dg + (c.g - dg) * alpha / 255;
  const int b = db + (c.b - db) * alpha / 255;
  return Pack565(r, g, b);
}

template <typename Visit>
bool Layout(SizedFont& font, std::string_view text, bool antialias, Visit visit) {
  int penX = 0;
  const FT_Int32 flags = FT_LOAD_RENDER | (antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  for (unsigned char c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(font.face, Cp1252ToCodePoint(c));
    if (FT_Load_Glyph(font.face, glyph, flags) != 0) continue;
    visit(penX, font.face->glyph);
    penX += static_cast<int>((font.face->glyph->advance.x + 32) >> 6);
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
  return Layout(*font, text, style.antialias, [&](int penX, FT_GlyphSlot g) {
    const FT_Bitmap& bm = g->bitmap;
    const int left = x + penX + g->bitmap_left;
    const int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const int py = top + static_cast<int>(row);
      if (py < 0 || py >= surface.Height()) continue;
      const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
      uint16_t* dst = surface.Row(py);
      for (unsigned col = 0; col < bm.width; ++col) {
        const int px = left + static_cast<int>(col);
        if (px < 0 || px >= surface.Width()) continue;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          if (src[col >> 3] & (0x80 >> (col & 7))) dst[px] = solid;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          const int a = src[col];
          if (a == 255) dst[px] = solid;
          else if (a > 0) dst[px] = Blend565(dst[px], colour, a);
        }
      }
    }
  });
}

bool MeasureText(std::string_view text, const TextStyle& style, int* width, int* height) {
  SizedFont* font = Fonts().Get(style);
  if (!font) return false;
  int w = 0;
  Layout(*font, text, style.antialias,
         [&](int penX, FT_GlyphSlot g) { w = penX + static_cast<int>((g->advance.x + 32) >> 6); });
  if (width) *width = w;
  if (height) *height = font->cellHeight;
  return true;
}

}  // namespace plat
