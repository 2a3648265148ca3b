#pragma once
// Text drawn onto surfaces in a system font, found by family name through
// fontconfig ("Arial" resolves to a metric-compatible face) and rendered with
// FreeType, with the height rules of the Windows font call the game was made
// for: a positive height is the cell height (ascent plus descent), a negative
// one the character (em) height, 0 a default of 16 pixels.
#include <cstdint>
#include <string>
#include <string_view>

#include "Surface.h"

namespace plat {

struct TextStyle {
  std::string face = "Arial";
  int height = 0;
  int weight = 700;        // 400 normal, 700 bold
  bool antialias = false;  // false: one-bit glyphs, as the game's non-antialiased quality
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// Draws Windows-1252 text with the top-left of its cell at (x, y), glyph pixels
// only (transparent background), clipped to the surface. False when no font
// could be had for the style.
bool DrawText(Surface& surface, std::string_view text, int x, int y, Rgb colour,
              const TextStyle& style);

// Width of the text's advances and the cell height, in pixels; false without a font.
bool MeasureText(std::string_view text, const TextStyle& style, int* width, int* height);

}  // namespace plat
