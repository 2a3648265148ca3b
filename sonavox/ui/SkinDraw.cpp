/*
 * Draws the skin's text, glyphs, panels, bars and textures with cairo and Pango. Text passes
 * through one shared Pango layout: Layout fills it, the caller measures it, and ShowLayout paints
 * it, so a second Layout call replaces what the first one set. Text that must fit a width first
 * has its height chosen by FitFontHeight. Textures are loaded into two slots, and TileTexture lays
 * them over a panel's fill; an empty slot draws nothing. The drawing functions that return a hit
 * box give it in the pixels of the context, for the caller to keep.
 */
#include "sonavox/ui/SkinDraw.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sonavox/Settings.h"
#include "sonavox/Skin.h"

namespace sonavox::ui {

// Starts null and is not checked here, so it must point at a live context before DrawRoundButton,
// DrawScaledText or DrawLevelBar is called.
cairo_t* gBackDC = nullptr;

namespace {

// "Arial" resolves through fontconfig to a metric-compatible face; the symbol
// faces to a monochrome symbol font first, so that glyphs take the text colour.
constexpr const char* kTextFace = "Arial";
constexpr const char* kSymbolFaces = "Symbola,DejaVu Sans,Noto Sans Symbols 2,Noto Sans Symbols,sans";
// A font height is the whole cell (ascent and descent); the em is smaller.
constexpr double kEmPerHeight = 0.87;

// The position is the glyph number, so entries must keep their order. Some hold two symbols, and 8
// and 33 show the same arrow. The size must match the bound in GlyphText: with an entry removed
// and the 46 kept, the last pointer would be null.
const char* const kGlyphs[46] = {
    "\u23EF", "\u23ED", "\u23EE", "\u23F9", "\u23ED\u23ED", "\u23EE\u23EE", "\U0001F500", "\u274C",
    "\u2191", "\u2193", "\U0001F4FB", "\U0001F3AE", "\U0001F3A7", "\U0001F4E2", "\U0001F399", "\U0001F4FB\U0001F4F6",
    "\U0001F4F6", "\U0001F4F1", "\U0001F4F2", "\U0001F4E1", "\u25B2", "\u25BC", "\U0001F50A", "\U0001F508",
    "\u2302", "\u23FB", "\u26A1", "\u21A9", "\U0001F3E0", "\u25C0", "\u25B6", "\u2190",
    "\u2192", "\u2191", "\u2193", "\u2196", "\u2197", "\u2198", "\u2199", "\U0001F39A",
    "\u2699", "\U0001F518", "\u26ED", "\U0001F4A1", "\U0001F509", "\U0001F50D",
};

// One Pango context and layout for every text: fonts and shaping are cached
// by Pango itself between passes.
PangoLayout* SharedLayout() {
  // The initialiser runs once, on the first call, and the layout then lives as long as the
  // program.
  static PangoLayout* layout = [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without metric hinting, glyph advances are not rounded to whole pixels, so text width
    // follows the font height closely, which FitFontHeight's first guess relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* l = pango_layout_new(context);
    // The layout holds its own reference to the context, so only the local one is dropped.
    g_object_unref(context);
    return l;
  }();
  return layout;
}

// Pango expects valid UTF-8. Text with broken bytes, such as a title in an old code page, gets
// replacement characters for them instead of being refused.
std::string ValidUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* made = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out = made;
  g_free(made);
  return out;
}

// Sets the shared layout to a text in a face at a cell height.
PangoLayout* Layout(const std::string& text, const char* face, int fontHeight, bool bold) {
  // The same pointer comes back from each call. A caller that needs the size of one text after
  // setting another must read it first. A height of 20 gives an em of 17.4 pixels, and heights
  // below 1 count as 1.
  PangoLayout* layout = SharedLayout();
  PangoFontDescription* desc = pango_font_description_new();
  // Pango keeps this pointer without copying the name, so the face must be a string that stays
  // alive, as the two constants do.
  pango_font_description_set_family_static(desc, face);
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc, std::max(1, fontHeight) * kEmPerHeight * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  // Width, wrap and alignment are reset each time because DrawTextBox changes them on the shared
  // layout, and its settings would otherwise carry over to the next text.
  pango_layout_set_width(layout, -1);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  const std::string valid = ValidUtf8(text);
  pango_layout_set_text(layout, valid.c_str(), static_cast<int>(valid.size()));
  return layout;
}

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// The position is the top left corner of the text, not its baseline.
void ShowLayout(cairo_t* cr, PangoLayout* layout, double x, double y, Rgb color) {
  cairo_save(cr);
  SetColor(cr, color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

// Cairo centres a stroke on its path, so the path is moved in by half the pen to keep the border
// inside the box. With x 10, w 100 and pen 2 the path runs from 11 to 109 and the ink covers 10 to
// 110.
void OutlineRect(cairo_t* cr, int x, int y, int w, int h, int pen, Rgb color) {
  if (pen <= 0) return;
  cairo_save(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, pen);
  cairo_rectangle(cr, x + pen / 2.0, y + pen / 2.0, std::max(0, w - pen), std::max(0, h - pen));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Leaves its colour as the context's source, unlike OutlineRect and ShowLayout, which restore the
// old one.
void FillRect(cairo_t* cr, int x, int y, int w, int h, Rgb color) {
  if (w <= 0 || h <= 0) return;
  SetColor(cr, color);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The four arcs run clockwise from the left end of the top left corner, and cairo adds the
// straight sides between them by itself. The path is only built here; the caller fills, strokes or
// clips it.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_arc(cr, x + w - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 0.5 * M_PI);
  cairo_arc(cr, x + r, y + h - r, r, 0.5 * M_PI, M_PI);
  cairo_close_path(cr);
}

// A slot owns its surface until FreeTextureBitmap releases it; a null surface marks it as empty.
struct Slot {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;
};
Slot gSlots[2];

}  // namespace

Rgb BackgroundColor() { return {bkGrR, bkGrG, bkGrB}; }
Rgb LcdColor() { return {songR, songG, songB}; }
Rgb TextColor() { return {textR, textG, textB}; }

std::string GlyphText(int glyph) { return glyph >= 0 && glyph < 46 ? kGlyphs[glyph] : "?"; }

// The measured text stays in the shared layout afterwards, at the height that was measured.
void MeasureText(const std::string& text, int fontHeight, bool bold, int& width, int& height) {
  PangoLayout* layout = Layout(text, kTextFace, fontHeight, bold);
  pango_layout_get_pixel_size(layout, &width, &height);
}

// Returns 0 only for a starting height below 1.
int FitFontHeight(const std::string& text, int startHeight, bool bold, int width) {
  // Width grows with the height: guess from the first measurement, then step
  // to the largest height that fits, as a one-by-one descent would find it.
  int h = startHeight;
  if (h < 1) return 0;
  int w = 0, th = 0;
  MeasureText(text, h, bold, w, th);
  if (w <= width) return h;
  // For a start of 40, a measured width of 250 and a box of 100, the guess is 16. The start itself
  // has just failed, so the guess stays below it.
  int guess = std::clamp(static_cast<int>(static_cast<double>(h) * width / std::max(1, w)), 1, h - 1);
  MeasureText(text, guess, bold, w, th);
  if (w <= width) {
    // The guess fits, so climb until the next height is too wide. The climb stops short of the
    // starting height, which is already known not to fit.
    while (guess + 1 < h) {
      MeasureText(text, guess + 1, bold, w, th);
      if (w > width) break;
      ++guess;
    }
    return guess;
  }
  // The guess was too wide, so go down one height at a time to the first that fits.
  while (guess > 1) {
    --guess;
    MeasureText(text, guess, bold, w, th);
    if (w <= width) return guess;
  }
  // Height 1 is the floor even where the text is still too wide; DrawFitted then cuts it at the
  // box.
  return 1;
}

// Centres the glyph in the box but does not clip it, so a large glyph can reach outside. The hit
// box is the box passed in, not the glyph's ink.
HitBox DrawButtonGlyph(cairo_t* dc, int x, int y, int width, int height, int fontHeight, Rgb color, int glyph) {
  PangoLayout* layout = Layout(GlyphText(glyph), kSymbolFaces, fontHeight, false);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  ShowLayout(dc, layout, x + (width - tw) / 2, y + (height - th) / 2, color);
  return {x, y, width, height};
}

// Draws an outer disc in the fill colour, an inner disc in the outline colour and the glyph in the
// fill colour again. A diameter of 40 gives an inner disc of 30, a glyph box of 27 and a glyph
// height of 21. Only the square around the inner disc is returned as the hit box, so the outer
// ring lies mostly outside it.
HitBox DrawRoundButton(int centerX, int centerY, int diameter, Rgb fill, Rgb outline, int glyph, int penWidth) {
  const int half = diameter / 2, inner = diameter * 3 / 4, innerHalf = inner / 2;
  cairo_t* cr = gBackDC;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // Saving and restoring a context does not cover its path. A current point left by earlier text
  // would be joined to the arc by a line.
  cairo_new_path(cr);
  // The halves are cut to whole pixels and the exact radius is added back, so the disc's left and
  // top edges fall on whole pixels. A diameter of 41 puts the centre half a pixel further right
  // and down.
  cairo_arc(cr, centerX - half + diameter / 2.0, centerY - half + diameter / 2.0, diameter / 2.0, 0, 2 * M_PI);
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  SetColor(cr, outline);
  cairo_set_line_width(cr, std::max(1, penWidth));
  cairo_stroke(cr);
  cairo_arc(cr, centerX - innerHalf + inner / 2.0, centerY - innerHalf + inner / 2.0, inner / 2.0, 0, 2 * M_PI);
  // The source is still the outline colour set for the stroke.
  cairo_fill(cr);
  cairo_restore(cr);
  const int glyphSize = inner * 9 / 10;
  DrawButtonGlyph(cr, centerX - glyphSize / 2 + 1, centerY - glyphSize / 2 - 1, glyphSize, glyphSize,
                  glyphSize * 4 / 5, fill, glyph);
  return {centerX - innerHalf, centerY - innerHalf, inner, inner};
}

void DrawRoundedPanel(cairo_t* dc, int x, int y, int width, int height, int radius, Rgb border, int borderWidth,
                      Rgb fill, int alpha) {
  // Corners can be at most half the height: a radius of 15 on a panel 20 high becomes 10. The
  // width is not considered.
  radius = std::max(0, std::min(radius, height / 2));
  cairo_save(dc);
  cairo_set_antialias(dc, CAIRO_ANTIALIAS_GOOD);
  cairo_new_path(dc);
  RoundedPath(dc, x, y, width, height, radius);
  SetColor(dc, fill);
  // The path is kept through fill and stroke because the clip below needs the same outline.
  cairo_fill_preserve(dc);
  SetColor(dc, border);
  cairo_set_line_width(dc, std::max(0, borderWidth));
  if (borderWidth > 0) cairo_stroke_preserve(dc);
  if (alpha != 0) {
    // Clipping to the outline keeps the tiles out of the rounded corners. The texture also covers
    // the inner half of the border, which is already drawn; the restore below removes the clip.
    cairo_clip(dc);
    TileTexture(dc, 1, x, y, width, height, alpha, false);
  }
  // With alpha 0 no clip has used up the path, and the restore would leave it in the context for
  // the next drawing call.
  cairo_new_path(dc);
  cairo_restore(dc);
}

namespace {

// The fitted text of DrawScaledText and DrawLcdPanel inside (X, Y, W, H).
void DrawFitted(cairo_t* dc, const std::string& text, int X, int Y, int W, int H, int startHeight, bool bold,
                Rgb textColor) {
  const int height = FitFontHeight(text, startHeight, bold, W);
  if (height < 1) return;
  // The layout must be set again here, since the last height FitFontHeight measured may be one
  // that did not fit.
  PangoLayout* layout = Layout(text, kTextFace, height, bold);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  int top = Y;
  // Text taller than the box starts at the top and loses its lower part to the clip.
  if (th < H) top += (H - th) / 2;
  cairo_save(dc);
  cairo_rectangle(dc, X, Y, W, H);
  cairo_clip(dc);
  ShowLayout(dc, layout, X + (W - tw) / 2, top, textColor);
  cairo_restore(dc);
}

}  // namespace

// The corner radius follows the horizontal scale, the border the vertical one and the font the
// smaller of both. A vertical scale below 1 cuts the border to 0, and the panel is then drawn
// without one.
HitBox DrawScaledText(const std::string& text, float x, float y, float width, float height, int fontHeight, bool bold,
                      Rgb border, Rgb textColor, Rgb fill) {
  const HitBox b = DesignBox(x, y, width, height);
  DrawRoundedPanel(gBackDC, b.x, b.y, b.width, b.height, static_cast<int>(15 * gScaleX), border,
                   static_cast<int>(gScaleY), fill, textureAlpha);
  DrawFitted(gBackDC, text, b.x, b.y, b.width, b.height, static_cast<int>(fontHeight * MinScale()), bold, textColor);
  return b;
}

HitBox DrawLcdPanel(cairo_t* dc, const std::string& text, float x, float y, float width, float height, int alpha,
                    Rgb border, Rgb textColor, Rgb fill) {
  const HitBox b = DesignBox(x, y, width, height);
  FillRect(dc, b.x, b.y, b.width, b.height, fill);
  if (alpha != 0) TileTexture(dc, 1, b.x, b.y, b.width, b.height, alpha, false);
  DrawFitted(dc, text, b.x, b.y, b.width, b.height, static_cast<int>(12 * MinScale()), true, textColor);
  // The border comes last so that it lies over the texture and the text, and it stays at least one
  // pixel wide at small scales.
  OutlineRect(dc, b.x, b.y, b.width, b.height, std::max(1, static_cast<int>(gScaleY)), border);
  return b;
}

// The bar's left edge, length and thickness are fixed in design units; only its top varies. At
// scale 1 a value of 0.25 fills 75 of the 300 pixels from x 170. The hit box covers the whole
// track, not just the filled part.
HitBox DrawLevelBar(float y, Rgb fill, Rgb track, float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  const int left = static_cast<int>(170 * gScaleX), top = static_cast<int>(y * gScaleY);
  const int right = left + static_cast<int>(300 * gScaleX), bottom = top + static_cast<int>(8 * gScaleY);
  FillRect(gBackDC, left, top, right - left, bottom - top, track);
  FillRect(gBackDC, left, top, static_cast<int>((right - left) * value), bottom - top, fill);
  return {left, top, static_cast<int>(300 * gScaleX), static_cast<int>(8 * gScaleY)};
}

// With scaled set, the box, font and pen are design units; otherwise they are pixels. An alignment
// of 1 centres, 2 sets right, and other values set left.
void DrawTextBox(cairo_t* dc, const std::string& text, float x, float y, float width, float height, int fontHeight,
                 int borderWidth, bool scaled, bool bold, int alignment, bool centerVertically, bool wrap, Rgb border,
                 Rgb textColor) {
  int X, Y, W, H, font, pen;
  if (scaled) {
    const HitBox b = DesignBox(x, y, width, height);
    X = b.x, Y = b.y, W = b.width, H = b.height;
    font = static_cast<int>(fontHeight * MinScale());
    pen = static_cast<int>(borderWidth * gScaleY);
  } else {
    X = static_cast<int>(x), Y = static_cast<int>(y), W = static_cast<int>(width), H = static_cast<int>(height);
    font = fontHeight, pen = borderWidth;
  }
  // A border that was asked for never scales away: 1 at half scale would be 0 and becomes 1. A
  // width of 0 stays 0 and draws none.
  if (borderWidth > 0) pen = std::max(1, pen);
  if (font >= 1 && W > 0) {
    PangoLayout* layout = Layout(text, kTextFace, font, bold);
    // Given a width, Pango breaks the lines and aligns them within it, so the text starts at the
    // box's left edge. Unwrapped text has no such width, and its left edge is worked out below.
    if (wrap) pango_layout_set_width(layout, W * PANGO_SCALE);
    pango_layout_set_alignment(layout, alignment == 1 ? PANGO_ALIGN_CENTER
                                       : alignment == 2 ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_LEFT);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    int left = X;
    if (!wrap) left = alignment == 1 ? X + (W - tw) / 2 : alignment == 2 ? X + W - tw : X;
    int top = Y;
    if (centerVertically && th < H) top = Y + (H - th) / 2;
    cairo_save(dc);
    cairo_rectangle(dc, X, Y, W, H);
    cairo_clip(dc);
    ShowLayout(dc, layout, left, top, textColor);
    cairo_restore(dc);
  }
  OutlineRect(dc, X, Y, W, H, pen, border);
}

// Draws a filled heart for a positive count and an open one otherwise, then the number unless the
// count is 0. At scale 1 the heart is 20 high and the number 13, placed 15 right and 5 down. The
// hit box is then at least 35 wide, to take in both.
HitBox DrawSymbols(cairo_t* dc, int x, int y, Rgb color, int count) {
  const int size = static_cast<int>(20 * MinScale());
  PangoLayout* layout = Layout(count > 0 ? "\u2665" : "\u2661", kSymbolFaces, size, false);
  int hw = 0, hh = 0;
  pango_layout_get_pixel_size(layout, &hw, &hh);
  ShowLayout(dc, layout, x, y, color);
  if (count == 0) return {x, y, hw, hh};
  char number[16];
  std::snprintf(number, sizeof number, "%d", count);
  layout = Layout(number, kSymbolFaces, static_cast<int>(size * 0.65), false);
  int nw = 0, nh = 0;
  pango_layout_get_pixel_size(layout, &nw, &nh);
  const int offsetX = static_cast<int>(5 * gScaleX), offsetY = static_cast<int>(5 * gScaleY);
  ShowLayout(dc, layout, x + size - offsetX, y + offsetY, color);
  return {x, y, std::abs(size - offsetX) + std::max(size, nw), std::max(size, offsetY + nh)};
}

bool LoadTextureBitmap(const std::string& path, bool isLcd) {
  // The old texture goes first, so a failed load leaves the slot empty rather than showing the
  // previous one.
  FreeTextureBitmap(isLcd);
  // The format is recognised from the file's contents, not from its extension.
  GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
  if (!format) return false;
  gchar* formatName = gdk_pixbuf_format_get_name(format);
  const bool bmp = formatName && std::string(formatName) == "bmp";
  g_free(formatName);
  if (!bmp) return false;
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (!pixbuf) {
    if (error) g_error_free(error);
    return false;
  }
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) {
    g_object_unref(pixbuf);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  // Copy the pixels: gdk-pixbuf's rows are RGB(A) bytes, cairo's native words.
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  // Cairo requires a flush before its pixels are written directly, and the mark as dirty
  // afterwards so that it drops anything cached.
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int dstStride = cairo_image_surface_get_stride(surface);
  // Rows are stepped by each side's own stride, as either may be padded. Bytes 0x10, 0x20, 0x30
  // become the word 0xFF102030; a fourth channel is skipped by the step and its alpha ignored.
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(dst + row * dstStride);
    const guchar* in = src + row * stride;
    for (int col = 0; col < w; ++col, in += channels)
      out[col] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
  }
  cairo_surface_mark_dirty(surface);
  cairo_destroy(cr);
  g_object_unref(pixbuf);
  Slot& slot = gSlots[isLcd ? 1 : 0];
  // The slot takes over the only reference to the surface, so it is not destroyed here.
  slot.surface = surface;
  slot.width = w;
  slot.height = h;
  return true;
}

void FreeTextureBitmap(bool isLcd) {
  Slot& slot = gSlots[isLcd ? 1 : 0];
  if (slot.surface) cairo_surface_destroy(slot.surface);
  // Clearing the slot makes a second call do nothing.
  slot = {};
}

// The slot index must be 0 or 1, as it is not checked. An alpha above 255 counts as 255.
void TileTexture(cairo_t* dc, int slotIndex, int x, int y, int width, int height, int alpha, bool wholeTiles) {
  const Slot& slot = gSlots[slotIndex];
  if (!slot.surface || slot.width <= 0 || slot.height <= 0 || width <= 0 || height <= 0 || alpha <= 0) return;
  const double a = std::min(alpha, 255) / 255.0;
  cairo_save(dc);
  // The whole tiles as one repeating pattern.
  const int fullW = wholeTiles ? width : width / slot.width * slot.width;
  // Integer division keeps only whole tiles: 250 pixels with a 100 pixel tile give 200 here and
  // leave 50 for the shrunk tile.
  const int fullH = wholeTiles ? height : height / slot.height * slot.height;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(slot.surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // A pattern's matrix leads from the drawing to the texture, so the negative offset starts the
  // first tile at the area's corner.
  cairo_matrix_init_translate(&m, -x, -y);
  cairo_pattern_set_matrix(pattern, &m);
  if (fullW > 0 && fullH > 0) {
    cairo_save(dc);
    cairo_rectangle(dc, x, y, fullW, fullH);
    cairo_clip(dc);
    cairo_set_source(dc, pattern);
    cairo_paint_with_alpha(dc, a);
    cairo_restore(dc);
  }
  cairo_pattern_destroy(pattern);
  // The last column and row: the whole texture shrunk into the space left.
  auto shrunk = [&](int tx, int ty, int tw, int th) {
    if (tw <= 0 || th <= 0) return;
    // Each piece has its own save and restore because a clip can only get smaller; without them
    // the second piece would be cut to nothing.
    cairo_save(dc);
    cairo_rectangle(dc, tx, ty, tw, th);
    cairo_clip(dc);
    cairo_translate(dc, tx, ty);
    cairo_scale(dc, static_cast<double>(tw) / slot.width, static_cast<double>(th) / slot.height);
    cairo_set_source_surface(dc, slot.surface, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(dc), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(dc, a);
    cairo_restore(dc);
  };
  // The right column goes first, then the bottom row, then the corner shrunk both ways. An area
  // smaller than one tile gets only the corner piece, and a side that divides evenly leaves a rest
  // of 0, which is skipped.
  if (!wholeTiles) {
    const int restW = width - fullW, restH = height - fullH;
    for (int ty = y; ty < y + fullH; ty += slot.height) shrunk(x + fullW, ty, restW, slot.height);
    for (int tx = x; tx < x + fullW; tx += slot.width) shrunk(tx, y + fullH, slot.width, restH);
    shrunk(x + fullW, y + fullH, restW, restH);
  }
  cairo_restore(dc);
}

}  // namespace sonavox::ui
