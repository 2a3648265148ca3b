// Text on surfaces in a named face, as the game's GDI text calls draw it.
#include "Display.h"
#include "engine/ControlWatch.h"
#include "platform/Text.h"

namespace {

plat::Rgb FromColorRef(uint32_t c) {
  return plat::Rgb{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                   static_cast<uint8_t>((c >> 16) & 0xFF)};
}

}  // namespace

int DrawTextGdi(const char* text, int x, int y, uint32_t colour, Surface* surface, int height) {
  if (!surface || !text) return 0;
  plat::TextStyle style;
  style.height = height;
  style.weight = 700;
  style.antialias = false;
  if (gDrawnTextWatch && surface == gBackBuffer) NoteShownText(text, GdiTextBox(text, x, y, height));
  return plat::DrawText(*surface, text, x, y, FromColorRef(colour), style) ? 1 : 0;
}

int DrawTextFont(const char* text, int x, int y, uint32_t colour, Surface* surface, int height,
                 const char* face, int quality, int bold) {
  if (!surface || !text) return 0;
  plat::TextStyle style;
  style.face = face && *face ? face : "Arial";
  style.height = gTextHeightMode ? 2 - height : height;
  if (quality == 1) {
    style.antialias = true;
    style.weight = bold ? 700 : 400;
  } else {
    style.antialias = false;
    style.weight = 700;
  }
  if (gDrawnTextWatch && surface == gBackBuffer) {
    NoteShownText(text, FaceTextBox(text, x, y, height, face, quality, bold));
  }
  return plat::DrawText(*surface, text, x, y, FromColorRef(colour), style) ? 1 : 0;
}
