#pragma once
// The skin's drawing primitives on cairo and Pango: round buttons, glyphs,
// fitted text, rounded and LCD panels, level bars, text boxes and the
// favourite heart, over tiled textures. Every primitive that takes no drawing
// context draws into gBackDC.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "sonavox/View.h"

namespace sonavox::ui {

struct Rgb {
  int32_t r = 0, g = 0, b = 0;
};
Rgb BackgroundColor();
Rgb LcdColor();
Rgb TextColor();

extern cairo_t* gBackDC;

// The text of a glyph number (UTF-8); "?" outside 0..45.
std::string GlyphText(int glyph);

HitBox DrawRoundButton(int centerX, int centerY, int diameter, Rgb fill, Rgb outline, int glyph, int penWidth);
HitBox DrawButtonGlyph(cairo_t* dc, int x, int y, int width, int height, int fontHeight, Rgb color, int glyph);
HitBox DrawScaledText(const std::string& text, float x, float y, float width, float height, int fontHeight, bool bold,
                      Rgb border, Rgb textColor, Rgb fill);
void DrawRoundedPanel(cairo_t* dc, int x, int y, int width, int height, int radius, Rgb border, int borderWidth,
                      Rgb fill, int alpha);
HitBox DrawLevelBar(float y, Rgb fill, Rgb track, float value);
HitBox DrawLcdPanel(cairo_t* dc, const std::string& text, float x, float y, float width, float height, int alpha,
                    Rgb border, Rgb textColor, Rgb fill);
void DrawTextBox(cairo_t* dc, const std::string& text, float x, float y, float width, float height, int fontHeight,
                 int borderWidth, bool scaled, bool bold, int alignment, bool centerVertically, bool wrap, Rgb border,
                 Rgb textColor);
HitBox DrawSymbols(cairo_t* dc, int x, int y, Rgb color, int count);

// The font height the fitted-text primitives end at for a text in a box of
// the given pixel width, from the starting height down (0 when even height 1
// is refused by a failed measurement).
int FitFontHeight(const std::string& text, int startHeight, bool bold, int width);
// The pixel size of a text in "Arial" at a height.
void MeasureText(const std::string& text, int fontHeight, bool bold, int& width, int& height);

// Texture slots (0 background, 1 LCD): loads a bitmap through gdk-pixbuf;
// false when it is no bitmap or cannot be read.
bool LoadTextureBitmap(const std::string& path, bool isLcd);
void FreeTextureBitmap(bool isLcd);
// Tiles a slot's texture over an area at an alpha: whole tiles cut by the
// area's edge (wholeTiles), or the last tile of a row or column shrunk into
// the space left.
void TileTexture(cairo_t* dc, int slot, int x, int y, int width, int height, int alpha, bool wholeTiles);

}  // namespace sonavox::ui
