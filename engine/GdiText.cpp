// Text on surfaces in a named face, as the game's GDI text calls draw it.
#include "Display.h"
#include "engine/ControlWatch.h"
#include "engine/DrawRecord.h"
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
  // The draw record (the screen tests' contrast checks) holds these texts
  // too: what lay behind their letters, and what the letters left.
  const bool recorded = KeepingDrawRecord() && surface == gBackBuffer;
  if (recorded) {
    NoteDrawnText(surface, text, x, y, TextLook{"", height, style.weight, style.antialias}, colour & 0xFFFFFF, 0,
                  surface->Bounds());
  }
  const bool drawn = plat::DrawText(*surface, text, x, y, FromColorRef(colour), style);
  if (recorded) NoteDrawnTextsShown(surface);
  return drawn ? 1 : 0;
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
