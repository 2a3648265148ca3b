// Direct text of the bitmap fonts: strings, numbers, decimals and wrapped
// paragraphs written glyph by glyph onto the back buffer, and the glyph
// sprites they draw with.
#include "engine/BitmapFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"

// Fonts borrow these shared sprites through pointers, and LoadGlyphBobs must fill them before text
// shows. A draw writes position and frame into the sprite just before blitting it, so nothing may
// rely on those values between draws.
BOB gLetterBobs[kLetterCount];
BOB gGlyphBobs[kGlyphCount];
BOB gDigitBob;
BOB gEdgeBobH, gEdgeBobV;

// Advance widths at size 23; LayoutText and MeasureText scale them by size / 23. The first entry,
// 17, becomes 34 at size 46, before spacing is added.
const int32_t kFixedGlyphWidths[kGlyphCount] = {17, 13, 14, 14, 15, 12, 16, 15, 6,  11, 15, 13, 18, 14,
                                                16, 11, 17, 14, 11, 15, 17, 19, 23, 15, 17, 14, 5};

namespace {

// A glyph of direct text: which one, and how far it moves the pen.
struct DirectGlyph {
  enum Kind { None, Letter, Digit, Mark, Blank } kind = None;
  int index = 0;  // the letter (0..25) or the frame of the digit sprite
};

// Capitals fold onto the small letters, as there is one set of letter sprites. The parameter is
// unsigned so that bytes above 127 fall through to None instead of turning negative.
DirectGlyph Classify(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return {DirectGlyph::Letter, c - 'a'};
  if (c >= '0' && c <= '9') return {DirectGlyph::Digit, c - '0'};
  switch (c) {
    case ' ': return {DirectGlyph::Blank, 0};
    case '.': return {DirectGlyph::Mark, DigitFrameFullStop};
    case '-': return {DirectGlyph::Mark, DigitFrameHyphen};
    case ',': return {DirectGlyph::Mark, DigitFrameComma};
    case '/': return {DirectGlyph::Mark, DigitFrameSlash};
    case '(': return {DirectGlyph::Mark, DigitFrameOpenBracket};
    case ')': return {DirectGlyph::Mark, DigitFrameCloseBracket};
    default: return {};
  }
}

// Share of the glyph size that a mark moves the pen: at size 20 a full stop takes 6 pixels and a
// bracket 8.
float MarkAdvance(int frame) {
  return (frame == DigitFrameFullStop || frame == DigitFrameHyphen || frame == DigitFrameComma)
             ? 0.3f
             : 0.4f;
}

// The text as direct text draws it: at most kTextBufferChars characters, and
// with truncateAt > 0 cut to that many followed by up to three full stops.
int PrepareText(const char* text, int truncateAt, char* buffer) {
  // The buffer must hold kTextBufferChars + 1 bytes, the last for the terminator. A null text
  // gives an empty string.
  int n = 0;
  if (text) {
    while (n < kTextBufferChars && text[n]) {
      buffer[n] = text[n];
      ++n;
    }
  }
  buffer[n] = '\0';
  if (truncateAt > 0 && truncateAt < n) {
    // The stops overwrite existing characters and never lengthen the text: with truncateAt 4,
    // "ABCDEFGH" becomes "ABCD..." but "ABCDE" becomes "ABCD.".
    for (int i = truncateAt; i < truncateAt + 3 && i < n; ++i) buffer[i] = '.';
    if (truncateAt + 3 < n) n = truncateAt + 3;
    buffer[n] = '\0';
  }
  return n;
}

// Counts a glyph even when it is not stored, so a caller can learn the full count from a null or
// short array. Callers that read the array back must clamp the count to its capacity, as DrawText
// does.
void Put(GlyphPlacement* out, int capacity, int* count, const GlyphPlacement& g) {
  if (*count < capacity && out) out[*count] = g;
  ++*count;
}

}  // namespace

// The font frees what it made for itself: the work surface glyphs are
// rendered on and the rows of the last rendered glyph. Its text images stay
// with their owners, who free them with FreeTextImages.
BitmapFont::~BitmapFont() {
  FreeGlyphRows();
  DestroyBob(&workBob);
}

// Walks the prepared text with a pen and records placements without drawing. Mode 0 shrinks
// position and size to 0.8 and forces spacing to 1, mode 3 gives letters and digits draw mode 1,
// and mode 10 shrinks digits from the third decimal on. Marks keep draw mode 0 throughout.
int BitmapFont::LayoutText(const char* text, int x, int y, int size, int spacing, int mode,
                           int truncateAt, GlyphPlacement* out, int capacity) const {
  if (mode == 0) {
    x = static_cast<int>(x * 0.8f);
    y = static_cast<int>(y * 0.8f);
    size = static_cast<int>(size * 0.8f);
    spacing = 1;
  }
  const float scale = static_cast<float>(size) / 23.0f;
  char buffer[kTextBufferChars + 1];
  const int n = PrepareText(text, truncateAt, buffer);
  const int letterMode = mode == 3 ? 1 : 0;
  int count = 0;
  int pen = x;
  bool seenStop = false;
  int decimals = 0;
  for (int i = 0; i < n; ++i) {
    const DirectGlyph g = Classify(static_cast<unsigned char>(buffer[i]));
    // Closes the gap left by the smaller decimals. At size 20 the third decimal is drawn at size
    // 16 but still advances 14, so each later character first steps back 2.
    if (mode == 10 && decimals >= 3) pen -= static_cast<int>(0.1f * size);
    switch (g.kind) {
      case DirectGlyph::Letter:
        Put(out, capacity, &count,
            {letters[g.index], g.index, 0, pen, y, size, letterMode});
        // The pen is cut to a whole pixel after each glyph. MeasureText rounds in the same way, so
        // the two must change together or wrapping and fitting drift from what is drawn.
        pen = static_cast<int>(pen + glyphWidths[g.index] * scale + spacing);
        break;
      case DirectGlyph::Digit: {
        GlyphPlacement p{digitBob, -1, g.index, pen, y, size, letterMode};
        // decimals counts digits after the first full stop; the && keeps it from moving before one
        // is seen or in other modes. In "2.3456" the 5 and the 6 are the small ones.
        if (mode == 10 && seenStop && ++decimals >= 3) {
          p.size = size - 4;
          p.drawMode = 0;
        }
        Put(out, capacity, &count, p);
        pen = static_cast<int>(pen + (g.index == 1 ? 0.6f : 0.7f) * size);
        break;
      }
      case DirectGlyph::Mark:
        if (g.index == DigitFrameFullStop) seenStop = true;
        Put(out, capacity, &count, {digitBob, -1, g.index, pen, y, size, 0});
        pen = static_cast<int>(pen + MarkAdvance(g.index) * size);
        break;
      case DirectGlyph::Blank:
        // A blank is 6 pixels at any size and ignores spacing; MeasureText uses the same figure.
        pen += 6;
        break;
      case DirectGlyph::None:
        break;  // no glyph: nothing drawn, no advance
    }
  }
  return count;
}

int BitmapFont::DrawText(const char* text, int x, int y, int size, int spacing, int mode,
                         int truncateAt) {
  // One slot per character is enough, since a character yields at most one placement.
  GlyphPlacement placed[kTextBufferChars];
  const int n = std::min(
      LayoutText(text, x, y, size, spacing, mode, truncateAt, placed, kTextBufferChars),
      kTextBufferChars);
  if (!gBackBuffer) return 1;
  if (gDrawnTextWatch) {
    // A layout watch is told the text as it shows: a sign the font has no
    // glyph for ("_", ":") is not on the screen.
    char buffer[kTextBufferChars + 1];
    const int length = PrepareText(text, truncateAt, buffer);
    std::string shown;
    for (int i = 0; i < length; ++i) {
      if (Classify(static_cast<unsigned char>(buffer[i])).kind != DirectGlyph::None) shown += buffer[i];
    }
    NoteShownText(shown.c_str(), GlyphRunBox(placed, n));
  }
  for (int i = 0; i < n; ++i) {
    const GlyphPlacement& g = placed[i];
    BOB* bob = const_cast<BOB*>(g.bob);
    if (!bob || bob->state == 0 || g.size <= 0) continue;
    // A negative letter marks a glyph of the digit sprite, whose frame selects the picture. The
    // clamp keeps the frame within a sprite that has fewer frames than expected.
    if (g.letter < 0) bob->currFrame = std::clamp(g.frame, 0, std::max(bob->numFrames - 1, 0));
    bob->x = g.x;
    bob->y = g.y;
    DrawBobScaled(bob, g.size, g.size, gBackBuffer, g.drawMode);
  }
  return 1;
}

// Returns the pen travel that LayoutText would give at spacing 1 without the 0.8 scaling of mode
// 0. Characters past kTextBufferChars are ignored, as they are when drawing.
int BitmapFont::MeasureText(const char* text, int size) const {
  const float scale = static_cast<float>(size) / 23.0f;
  int width = 0;
  for (int i = 0; text && text[i] && i < kTextBufferChars; ++i) {
    const DirectGlyph g = Classify(static_cast<unsigned char>(text[i]));
    switch (g.kind) {
      case DirectGlyph::Letter:
        width = static_cast<int>(width + glyphWidths[g.index] * scale + 1.0f);
        break;
      case DirectGlyph::Digit:
        width = static_cast<int>(width + (g.index == 1 ? 0.6f : 0.7f) * size);
        break;
      case DirectGlyph::Mark:
        width = static_cast<int>(width + MarkAdvance(g.index) * size);
        break;
      case DirectGlyph::Blank:
        width += 6;
        break;
      case DirectGlyph::None:
        break;
    }
  }
  return width;
}

// Digits sit closer than in LayoutText: at size 20 a 1 advances 10 and other digits 12. raw 0
// applies the 0.8 scaling.
int BitmapFont::LayoutNumber(int value, int x, int y, int size, int raw, GlyphPlacement* out,
                             int capacity) const {
  if (raw == 0) {
    x = static_cast<int>(x * 0.8f);
    y = static_cast<int>(y * 0.8f);
    size = static_cast<int>(size * 0.8f);
  }
  int count = 0;
  int pen = x;
  // A negative number shows a hyphen before its digits.
  int64_t v = value;
  if (v < 0) {
    Put(out, capacity, &count, {digitBob, -1, DigitFrameHyphen, pen, y, size, 0});
    pen = static_cast<int>(pen + 0.3f * size);
    // v is 64 bits wide, so even the lowest int can be negated.
    v = -v;
  }
  // Finds the power of ten of the leading digit: 407 gives 100, then frames 4, 0 and 7. Zero keeps
  // divisor 1 and still yields one digit.
  int64_t divisor = 1;
  while (divisor * 10 <= v) divisor *= 10;  // every digit of the value is drawn
  for (;;) {
    const int frame = static_cast<int>(v / divisor);
    Put(out, capacity, &count, {digitBob, -1, frame, pen, y, size, 0});
    pen = frame == 1 ? pen + size / 2 : static_cast<int>(pen + 0.6f * size);
    v %= divisor;
    if (divisor == 1) break;
    divisor /= 10;
  }
  return count;
}

void BitmapFont::DrawNumber(int value, int x, int y, int size, int raw) {
  // The longest int needs 11 slots, a hyphen and ten digits.
  GlyphPlacement placed[12];
  const int n = std::min(LayoutNumber(value, x, y, size, raw, placed, 12), 12);
  if (!gBackBuffer || !digitBob || digitBob->state == 0) return;
  if (gDrawnTextWatch) NoteShownText(std::to_string(value).c_str(), GlyphRunBox(placed, n));
  for (int i = 0; i < n; ++i) {
    digitBob->currFrame = std::clamp(placed[i].frame, 0, std::max(digitBob->numFrames - 1, 0));
    digitBob->x = placed[i].x;
    digitBob->y = placed[i].y;
    DrawBobScaled(digitBob, placed[i].size, placed[i].size, gBackBuffer, 0);
  }
}

// Writes the magnitude only, so the sign is left to the caller. NaN shows as zero.
void FormatDecimal(float value, int mode, char* out, size_t length) {
  const float magnitude = std::isnan(value) ? 0.0f : std::fabs(value);
  // Beyond the range of an int the value shows as its largest whole number.
  const float whole = std::trunc(std::min(magnitude, 2.0e9f));
  const float fraction = std::min(magnitude, 2.0e9f) - whole;
  if (mode == 2) {
    std::snprintf(out, length, "%.2f", static_cast<double>(std::min(magnitude, 2.0e9f)));
  } else {
    // Outside mode 2 the fraction is shown in sixtieths, as minutes of an hour: 2.5 becomes 2.30,
    // or 2.3000 in mode 1.
    const float sixtieths = fraction * 0.6f;
    std::snprintf(out, length, mode == 1 ? "%.4f" : "%.2f", static_cast<double>(whole + sixtieths));
  }
}

int BitmapFont::DrawDecimal(float value, int x, int y, int size, int raw, int mode, int showSign,
                            int signMode) {
  const bool negative = value < 0.0f;
  if (showSign && digitBob && digitBob->state != 0) {
    // The hyphen goes 8 pixels left of x, using the position and size from before the scaling
    // below. FormatDecimal drops the sign, so without showSign a negative value reads like a
    // positive one.
    digitBob->x = x - 8;
    digitBob->y = y;
    if (negative && gBackBuffer) {
      digitBob->currFrame = std::min<int>(DigitFrameHyphen, std::max(digitBob->numFrames - 1, 0));
      DrawBobScaled(digitBob, size, size, gBackBuffer, signMode);
    }
  }
  if (raw == 0) {
    x = static_cast<int>(x * 0.8f);
    y = static_cast<int>(y * 0.8f);
    size = static_cast<int>(size * 0.8f);
  }
  char text[64];
  FormatDecimal(value, mode, text, sizeof text);
  // Mode 0 must not be passed on here, because the 0.8 scaling has already been applied and would
  // happen twice. Four-decimal text uses mode 10 to shrink its last two digits.
  DrawText(text, x, y, size, 1, mode == 1 ? 10 : 1, 0);
  return 1;
}

// Splits the text into words and hands each to put with its position, so FitWrapped and
// DrawWrapped break lines identically. Newlines are not line breaks here.
void BitmapFont::LayoutWrapped(const char* text, int x, int y, int size, int maxWidth,
                               const std::function<void(const char* word, int x, int y)>& put) const {
  if (!text) return;
  const int limit = x + maxWidth;
  int pen = x;
  const char* p = text;
  char word[kWrapWordChars + 1];
  for (int guard = 0; *p && guard < kTextBufferChars * 4; ++guard) {
    // One word with the blank that follows it; a longer word is cut into
    // runs of the word buffer's size.
    int n = 0;
    while (p[n] && p[n] != ' ' && n < kWrapWordChars) ++n;
    // Taking the blank along also guarantees progress: in a run of blanks each one becomes a word
    // of its own. When the word fills the buffer, the blank waits for the next pass.
    if (p[n] == ' ' && n < kWrapWordChars) ++n;
    std::memcpy(word, p, static_cast<size_t>(n));
    word[n] = '\0';
    p += n;
    const int width = MeasureText(word, size);
    // The width includes the trailing blank and must stay strictly below the limit: with x 0 and
    // maxWidth 100, a word of 40 at pen 60 wraps. A word wider than the line is still put, at the
    // start of the next one.
    if (!(pen + width < limit)) {
      pen = x;
      y += size;
    }
    put(word, pen, y);
    pen += width;
  }
}

// Shrinks the size first and shortens the text only if the smallest size is still too wide. cut is
// meant for DrawText's truncateAt: 0 leaves the text whole, otherwise it is the number of
// characters kept before the stops, at least 1. Without cut, the returned size may still be too
// wide.
int BitmapFont::FitText(const char* text, int size, int smallest, int width, int* cut) const {
  if (cut) *cut = 0;
  smallest = std::max(smallest, 1);
  while (size > smallest && MeasureText(text, size) > width) --size;
  if (!cut || !text || MeasureText(text, size) <= width) return size;
  std::string kept(text, strnlen(text, kTextBufferChars));
  while (!kept.empty() && MeasureText((kept + "...").c_str(), size) > width) kept.pop_back();
  *cut = std::max(static_cast<int>(kept.size()), 1);
  return size;
}

int BitmapFont::FitNumber(int value, int size, int smallest, int width, int raw) const {
  smallest = std::max(smallest, 1);
  for (; size > smallest; --size) {
    GlyphPlacement placed[12];
    const int n = std::min(LayoutNumber(value, 0, 0, size, raw, placed, 12), 12);
    // The extent runs from the first glyph's left edge to the last one's full cell, not its
    // advance. For 407 at size 20 with raw 1 the pens are 0, 12 and 24, giving 44.
    if (n <= 0 || placed[n - 1].x + placed[n - 1].size - placed[0].x <= width) break;
  }
  return size;
}

// Lays the text out again at each smaller size, since a new size also moves the line breaks. Size
// 1 is returned without a check that it fits.
int BitmapFont::FitWrapped(const char* text, int size, int width, int height) const {
  for (; size > 1; --size) {
    int bottom = 0;
    LayoutWrapped(text, 0, 0, size, width, [&](const char*, int, int y) { bottom = std::max(bottom, y + size); });
    if (bottom <= height) break;
  }
  return size;
}

int BitmapFont::DrawWrapped(const char* text, int x, int y, int size, int maxWidth, int spacing) {
  // Mode 1 keeps the coordinates unscaled, matching the unscaled layout. Each word is a separate
  // DrawText call, so a text watch is told word by word.
  LayoutWrapped(text, x, y, size, maxWidth,
                [&](const char* word, int wx, int wy) { DrawText(word, wx, wy, size, spacing, 1, 0); });
  return 1;
}

// Sets sprites only. LayoutText also needs glyphWidths, which InitFixedGlyphs fills from the fixed
// table.
void BitmapFont::UseLetterBobs() {
  for (int i = 0; i < kLetterCount; ++i) letters[i] = &gLetterBobs[i];
  digitBob = &gDigitBob;
}

void BitmapFont::InitFixedGlyphs() {
  for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = &gGlyphBobs[i];
  glyphSets[1] = gGlyphBobs;
  EnsureWorkBob();
  std::copy(kFixedGlyphWidths, kFixedGlyphWidths + kGlyphCount, glyphWidths);
  glyphSize = 40;
}

void BitmapFont::EnsureWorkBob() {
  // A nonzero state means the surface already exists, so repeated calls do not create it again.
  if (workBob.state != 0) return;
  CreateBob(&workBob, 0, 0, kWorkBobSize, kWorkBobSize, 1, BobAttrSingleFrame | BobAttrVisible,
            kSystemMemory, 0, 16);
}

// The glyph sprites: the box-frame edges from "line.BMP", then the letters,
// the measuring glyphs and the digit sprite from "alph3.bmp".
int LoadGlyphBobs() {
  const int edgeX[2] = {0, 1}, edgeY[2] = {0, 0};
  LoadBitmapFile(&gScratchBitmap, "line.BMP");
  CreateAnimatedScaledBob(&gEdgeBobH, 0, 0, 20, 20, 0, 1, &edgeX[0], &edgeY[0], 20, 20,
                          &gScratchBitmap, 0);
  CreateAnimatedScaledBob(&gEdgeBobV, 0, 0, 20, 20, 0, 1, &edgeX[1], &edgeY[1], 20, 20,
                          &gScratchBitmap, 0);
  UnloadBitmapFile(&gScratchBitmap);

  LoadBitmapFile(&gScratchBitmap, "alph3.bmp");
  for (int k = 0; k < kGlyphCount; ++k) {
    // The sheet has 11 cells to a row: k = 14 is column 3 of row 1.
    const int cx = k % 11, cy = k / 11;
    // Letter cells are cut twice, once for direct drawing and once for gGlyphBobs; later cells go
    // to gGlyphBobs alone.
    if (k < kLetterCount) {
      CreateAnimatedBobVideo(&gLetterBobs[k], 0, 0, kGlyphCellSize, kGlyphCellSize, 0, 1, &cx,
                             &cy, &gScratchBitmap);
    }
    CreateAnimatedBob(&gGlyphBobs[k], 0, 0, kGlyphCellSize, kGlyphCellSize, 0, 1, &cx, &cy,
                      &gScratchBitmap);
  }
  const int only[1] = {0};
  for (BOB& letter : gLetterBobs) {
    LoadBobAnimation(&letter, 0, 1, only);
    SetBobAnimSpeed(&letter, 1);
  }
  // Sheet cell of each digit-sprite frame. Frames 0 to 9 must stay the digits in order, because
  // Classify and LayoutNumber use the digit's value as the frame: 0 is cell 27 (column 5, row 2)
  // and 9 is cell 36. The DigitFrame constants index the entries after them, so reordering the
  // table changes which marks appear.
  static const int kDigitCells[kDigitFrames] = {27, 28, 29, 30, 31, 32, 33, 34, 35,
                                                36, 26, 37, 38, 39, 40, 41, 42, 43};
  int cx[kDigitFrames], cy[kDigitFrames];
  for (int f = 0; f < kDigitFrames; ++f) {
    cx[f] = kDigitCells[f] % 11;
    cy[f] = kDigitCells[f] / 11;
  }
  CreateAnimatedBobVideo(&gDigitBob, 0, 0, kGlyphCellSize, kGlyphCellSize, 0, kDigitFrames, cx, cy,
                         &gScratchBitmap);
  UnloadBitmapFile(&gScratchBitmap);
  return 1;
}

// Fonts may still point at these sprites. They are globals, so the pointers do not dangle, and the
// draw methods test state before using one.
int FreeGlyphBobs() {
  DestroyBob(&gEdgeBobH);
  DestroyBob(&gEdgeBobV);
  for (BOB& b : gLetterBobs) DestroyBob(&b);
  for (BOB& b : gGlyphBobs) DestroyBob(&b);
  DestroyBob(&gDigitBob);
  return 1;
}
