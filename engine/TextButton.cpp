/*
 * Composes multi-line text buttons and labels in a kept sprite, draws them to a surface and
 * reports how the pointer meets them. The public draw calls lead into one routine, which copies
 * the background into the sprite, writes the text line by line, tests the pointer and then draws
 * the sprite. One style rule serves the drawing, the ink boxes and the button measurements, so
 * that these agree on where letters land. The sprite, the ready click and the text records are
 * shared state, so a button must be finished before the next begins. Plain text measuring and word
 * wrapping stand apart from that path.
 */
#include "engine/TextButton.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "platform/Text.h"

namespace {

constexpr uint16_t kButtonKey = 0x1F1F;
constexpr uint32_t kButtonAttr = 18;  // multi-frame, visible

// Only quality 1 is smoothed and heeds `bold`; any other quality is drawn at weight 700 whatever
// `bold` says. With gTextHeightMode set, a font height of 16 becomes 2 - 16 = -14.
plat::TextStyle StyleFor(int fontHeight, const char* face, int quality, int bold) {
  plat::TextStyle style;
  style.face = face && *face ? face : "Arial";
  style.height = gTextHeightMode ? 2 - fontHeight : fontHeight;
  style.antialias = quality == 1;
  style.weight = quality == 1 ? (bold ? 700 : 400) : 700;
  return style;
}

// Taking the click clears gClickReady, so where two buttons overlap, the one run first gets it and
// the later one reports hover. A button held down with no click ready is hover too.
int Hover(int x, int y, int width, int height) {
  if (!BobOverlapsRect(&gPointerBob, x, y, width, height)) return kButtonIdle;
  if (gClickReady && gMouseButtons[0]) {
    gClickReady = 0;
    return kButtonClicked;
  }
  return kButtonHover;
}

// The work sprite the buttons are composed in, kept from one call to the
// next: a button is composed in its top left corner (the sprite takes the
// button's size, its picture is larger), so that the labels of a frame,
// whatever their sizes, make no sprite of their own. It is made the size of
// the screen, and larger for a larger button. The corner is cleared as a
// new sprite is.
BOB gWorkSprite;

// The sprite returned is the shared one: the next call clears and resizes it, so its picture must
// be on the surface by then.
BOB* WorkSpriteFor(int x, int y, int width, int height) {
  BOB& bob = gWorkSprite;
  const Surface* frame = bob.state ? bob.frames[0] : nullptr;
  if (!frame || frame->Width() < width || frame->Height() < height) {
    // The old size takes part, so growing one way never shrinks the other: after a 900 by 40
    // button (900 by 600), one of 100 by 700 makes it 900 by 700.
    const int w = std::max({width, 800, frame ? frame->Width() : 0});
    const int h = std::max({height, 600, frame ? frame->Height() : 0});
    if (bob.state) DestroyBob(&bob);
    // One attempt in system memory: a sprite that cannot be made is reported
    // by drawing nothing, never retried for ever.
    if (!CreateBob(&bob, x, y, w, h, 1, kButtonAttr, kSystemMemory, kButtonKey, 16)) {
      // The record is reset so that the next button starts from an empty one and makes its own
      // single attempt.
      bob = BOB{};
      return nullptr;
    }
  }
  // Only the corner is cleared; beyond it the picture may still hold a larger button's pixels, so
  // whatever reads the sprite must keep to width and height.
  const Rect corner{0, 0, width, height};
  FillSurface(bob.frames[0], 0, &corner);
  bob.width = width;
  bob.height = height;
  bob.x = x;
  bob.y = y;
  return &bob;
}

// One line of a button as the records that are on see it, noted once for
// both: the draw record (where its letters land inside the button, and what
// lay behind them) and a layout watch's list of the texts that show.
void NoteButtonLine(const Surface* surface, const char* piece, bool centred, int x, int y, int width, int height,
              int lineTop, int fontHeight, const char* face, int quality, int bold, uint32_t colour, int alpha) {
  // Must place the line just as DrawTextGdiCentred does: a text 61 wide in a button of 100 starts
  // (100 - 61) / 2 = 19 from its left. A centred line that can't be measured isn't drawn either,
  // so it isn't noted.
  const plat::TextStyle style = StyleFor(fontHeight, face, quality, bold);
  int textWidth = 0;
  if (centred && !plat::MeasureText(piece, style, &textWidth, nullptr)) return;
  const int left = x + (centred ? (width - textWidth) / 2 : 0);
  const Rect button{x, y, x + width, y + height};
  if (KeepingDrawRecord()) {
    const TextLook look{style.face, style.height, style.weight, style.antialias};
    NoteDrawnText(surface, piece, left, y + lineTop, look, colour, alpha, button);
  }
  // The drawing calls see the work sprite as their surface, never the back buffer, so the watch
  // learns of a button's text here, at its screen position.
  if (gDrawnTextWatch && surface == gBackBuffer) {
    const Rect ink = FaceTextBox(piece, left, y + lineTop, fontHeight, face, quality, bold);
    NoteShownText(piece, plat::Intersect(ink, button));
  }
}

}  // namespace

TextInk ButtonTextLineInk(const char* piece, int line, int x, int y, int width, int height, int fontHeight,
                          bool centred, int lineHeight, int bold) {
  int textWidth = 0;
  if (centred && !plat::MeasureText(piece, StyleFor(fontHeight, "Arial", 1, bold), &textWidth, nullptr)) {
    return TextInk{};
  }
  const int left = x + (centred ? (width - textWidth) / 2 : 0);
  TextInk ink = FaceTextInk(piece, left, y + line * lineHeight, fontHeight, "Arial", 1, bold);
  ink.box = plat::Intersect(ink.box, Rect{x, y, x + width, y + height});
  return ink;
}

Rect ButtonTextLine(const char* piece, int line, int x, int y, int width, int height, int fontHeight, bool centred,
                    int lineHeight) {
  return ButtonTextLineInk(piece, line, x, y, width, height, fontHeight, centred, lineHeight, 1).box;
}

namespace {

// A button, or with `takesClick` false a label that answers no pointer.
int DrawButton(bool centred, bool takesClick, Surface* surface, const char* text, int x, int y, int width,
               int height, int fontHeight, const char* face, uint32_t colourChoice, int lineHeight,
               int quality, int alpha, int bold) {
  // Leaving here comes before the pointer test, so a button wholly off the screen never uses up a
  // click.
  const Rect visible = plat::Intersect(Rect{x, y, x + width, y + height}, gScreenRect);
  if (visible.Empty() || width <= 0 || height <= 0) return kButtonOffScreen;
  BOB* temp = WorkSpriteFor(x, y, width, height);
  // Without a sprite nothing is drawn, yet the button still answers the pointer.
  if (!temp) return takesClick ? Hover(x, y, width, height) : kButtonIdle;
  Surface* frame = BobCurrentFrame(temp);
  // The background goes in before the text, so the letters are written over what they will lie on.
  if (surface && frame) {
    KeyedAlphaBlit(surface, frame, Rect{x, y, x + width, y + height}, Rect{0, 0, width, height},
                   0, 0, 0, 0, 1);
  }
  if (frame && text) {
    const uint32_t colour = TextButtonColour(colourChoice);
    std::string_view rest(text);
    char piece[kTextButtonLineMax + 1];
    for (int line = 0;; ++line) {
      // With no newline left, `end` is npos, the largest size_t, and the minimum falls to the
      // other two. For "Save\nExit" the first piece has 4 characters, 5 are removed, and "Exit" is
      // the last. A line over kTextButtonLineMax loses its tail, since the next piece starts after
      // the newline.
      const size_t end = rest.find('\n');
      const size_t length = std::min({end, kTextButtonLineMax, rest.size()});
      std::memcpy(piece, rest.data(), length);
      piece[length] = '\0';
      // Noted before the sprite is drawn, while the surface still shows what lies behind the
      // letters.
      if (KeepingDrawRecord() || gDrawnTextWatch) {
        NoteButtonLine(surface, piece, centred, x, y, width, height, line * lineHeight, fontHeight, face, quality,
                       bold, colour, alpha);
      }
      if (centred) {
        DrawTextGdiCentred(piece, 0, line * lineHeight, width, colour, frame, fontHeight,
                           face, quality, bold);
      } else {
        DrawTextFont(piece, 0, line * lineHeight, colour, frame, fontHeight, face, quality,
                     bold);
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  // The pointer is tested against the full rectangle, not the part on the screen.
  const int result = takesClick ? Hover(x, y, width, height) : kButtonIdle;
  if (surface) DrawBobScaledClipped(temp, surface, width, height, gScreenRect, alpha);
  if (KeepingDrawRecord()) NoteDrawnTextsShown(surface);
  return result;
}

}  // namespace

// Since 1 means black and 0 white, a caller wanting black must pass 1; any other value is taken as
// 0x00BBGGRR.
uint32_t TextButtonColour(uint32_t choice) {
  if (choice == 0) return 0xFFFFFF;
  if (choice == 1) return 0;
  return choice;
}

int DrawTextButton(Surface* surface, const char* text, int x, int y, int width, int height,
                   int fontHeight, const char* face, uint32_t colourChoice, int lineHeight,
                   int quality, int alpha, int bold) {
  return DrawButton(false, true, surface, text, x, y, width, height, fontHeight, face, colourChoice,
                    lineHeight, quality, alpha, bold);
}

int DrawTextButtonCentred(Surface* surface, const char* text, int x, int y, int width, int height,
                          int fontHeight, const char* face, uint32_t colourChoice, int lineHeight,
                          int quality, int alpha, int bold) {
  return DrawButton(true, true, surface, text, x, y, width, height, fontHeight, face, colourChoice,
                    lineHeight, quality, alpha, bold);
}

// Gives kButtonIdle or kButtonOffScreen only, and leaves a ready click for the controls run after
// it.
int DrawTextLabelCentred(Surface* surface, const char* text, int x, int y, int width, int height, int fontHeight,
                         const char* face, uint32_t colourChoice, int lineHeight, int quality, int alpha, int bold) {
  return DrawButton(true, false, surface, text, x, y, width, height, fontHeight, face, colourChoice, lineHeight,
                    quality, alpha, bold);
}

// A text wider than `width` hangs over equally at both ends: 80 in 50 starts 15 to the left of x.
// Newlines aren't split here; DrawButton does that first.
int DrawTextGdiCentred(const char* text, int x, int y, int width, uint32_t colour, Surface* surface,
                       int fontHeight, const char* face, int quality, int bold) {
  if (!surface || !text) return 0;
  const plat::TextStyle style = StyleFor(fontHeight, face, quality, bold);
  int textWidth = 0;
  if (!plat::MeasureText(text, style, &textWidth, nullptr)) return 0;
  if (gDrawnTextWatch && surface == gBackBuffer) {
    NoteShownText(text, FaceTextBox(text, x + (width - textWidth) / 2, y, fontHeight, face, quality, bold));
  }
  const plat::Rgb rgb{static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                      static_cast<uint8_t>((colour >> 16) & 0xFF)};
  return plat::DrawText(*surface, text, x + (width - textWidth) / 2, y, rgb, style) ? 1 : 0;
}

// Takes the height as given, without the gTextHeightMode change that StyleFor makes; for text in a
// button use MeasureButtonText.
int MeasureTextHeight(const char* text, int fontHeight, const char* face, int weight, int antialias) {
  plat::TextStyle style;
  style.face = face && *face ? face : "Arial";
  style.height = fontHeight;
  style.weight = weight;
  style.antialias = antialias != 0;
  int height = 0;
  return plat::MeasureText(text ? text : "", style, nullptr, &height) ? height : 0;
}

// Measures in the style the buttons draw with. Either result pointer may be null, and a failed
// measurement gives 0 for both.
void MeasureButtonText(const char* text, int fontHeight, const char* face, int quality, int bold, int* width,
                       int* height) {
  int w = 0, h = 0;
  if (!plat::MeasureText(text ? text : "", StyleFor(fontHeight, face, quality, bold), &w, &h)) w = h = 0;
  if (width) *width = w;
  if (height) *height = h;
}

void MeasureGdiText(const char* text, int height, int* width, int* cellHeight) {
  plat::TextStyle style;
  style.height = height;
  style.weight = 700;
  style.antialias = false;
  int w = 0, h = 0;
  if (!plat::MeasureText(text ? text : "", style, &w, &h)) w = h = 0;
  if (width) *width = w;
  if (cellHeight) *cellHeight = h;
}

int MeasureTextWidth(const char* text, int fontHeight, const char* face, int quality) {
  plat::TextStyle style;
  style.face = face && *face ? face : "Arial";
  style.height = fontHeight;
  style.weight = 700;
  style.antialias = quality == 1;
  int width = 0;
  return plat::MeasureText(text ? text : "", style, &width, nullptr) ? width : 0;
}

// Wraps by character count, not pixels. The result is built apart and copied at the end, so source
// and destination may be the same buffer; a null source gives an empty string.
void WrapWords(const char* source, char* destination, size_t destinationSize, int lineWidth) {
  if (!destination || destinationSize == 0) return;
  std::string out;
  int column = 0;
  const size_t n = source ? std::strlen(source) : 0;
  for (size_t i = 0; i < n;) {
    const char c = source[i] == '\n' ? ' ' : source[i];
    // A blank is taken even on a full line, where it ends that line: at width 5, "abcde fg"
    // becomes "abcde " and "fg".
    if (column < lineWidth || c == ' ') {
      out += c;
      if (c == ' ' && column == lineWidth) {
        out += '\n';
        column = 0;
      } else {
        ++column;
      }
      ++i;
      continue;
    }
    // A character past the line width: break at the last blank of the line.
    const size_t blank = out.find_last_of(' ');
    // A blank before the last newline belongs to a finished line; breaking there would not shorten
    // this one.
    const size_t lineStart = out.find_last_of('\n');
    if (blank != std::string::npos && blank > 0 &&
        (lineStart == std::string::npos || blank > lineStart)) {
      out[blank] = '\n';
      // The character is not consumed yet; the loop meets it again on the new line. At width 5,
      // "ab cdef" is full at "ab cd"; the blank at 2 turns into a newline, column becomes 5 - 2 -
      // 1 = 2, and "ef" follows.
      column = static_cast<int>(out.size() - blank - 1);
    } else {
      out += '\n';
      column = 0;
    }
    // Without this step `i` would never advance at such a width and the loop would not end.
    if (lineWidth <= 0) {  // no line can hold a character: keep it anyway
      out += c;
      ++i;
    }
  }
  // Text that doesn't fit is cut, keeping one byte for the terminator.
  const size_t length = std::min(out.size(), destinationSize - 1);
  std::memcpy(destination, out.data(), length);
  destination[length] = '\0';
}
