#pragma once
// Bitmap fonts: lower-case letters, digits and the marks . , - / ( ) cut from
// the glyph sheet "alph3.bmp" and drawn as sprites stretched to any size, and
// the 40 cached text images of each font (labels composed once, then blitted).
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Bob.h"

constexpr int kGlyphCells = 44;
constexpr int kGlyphCellSize = 40;
constexpr int kLetterCount = 26;
constexpr int kGlyphCount = 27;  // a..z and the full stop
constexpr int kDigitFrames = 18;
constexpr int kTextImageSlots = 40;
constexpr int kWorkBobSize = 100;
// Direct text is cut to this many characters (the working buffer holds one more).
constexpr int kTextBufferChars = 1279;
// Words of a wrapped paragraph are cut to this many characters.
constexpr int kWrapWordChars = 255;

// Frames of the digit sprite beyond the ten digits.
enum DigitFrame : int32_t {
  DigitFrameFullStop = 10,
  DigitFrameHyphen = 12,
  DigitFrameComma = 13,
  DigitFrameSlash = 14,
  DigitFrameOpenBracket = 16,
  DigitFrameCloseBracket = 17,
};

extern BOB gLetterBobs[kLetterCount];
extern BOB gGlyphBobs[kGlyphCount];
extern BOB gDigitBob;
extern BOB gEdgeBobH, gEdgeBobV;

// Letter advances at 40-pixel glyphs, used when the letter glyphs are redrawn.
extern const int32_t kLetterAdvances[kLetterCount];
// Advances of a..z and the full stop in units of a 23-pixel glyph.
extern const int32_t kFixedGlyphWidths[kGlyphCount];

// One glyph that direct text puts down: which sprite and frame, where, how
// large and in which drawing mode of DrawBobScaled.
struct GlyphPlacement {
  const BOB* bob = nullptr;  // null when the font has no glyph sprites yet
  int32_t letter = -1;       // 0..25 for a letter glyph, else -1
  int32_t frame = 0;         // frame of the digit sprite when letter is -1
  int32_t x = 0, y = 0, size = 0;
  int32_t drawMode = 0;
};

// One cached text image.
struct TextImage {
  SpriteInstance* glyphs = nullptr;  // one per non-blank character
  uint32_t visible = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t glyphCount = 0;
  uint32_t pulse = 0;
  uint32_t composePending = 0;
  Surface* surface = nullptr;
};

class BitmapFont {
 public:
  constexpr BitmapFont() = default;
  // Frees the font's work surface and glyph rows; the text images are the
  // owners' to free (FreeTextImages).
  virtual ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  uint32_t smoothing = 1;
  BOB* digitBob = nullptr;
  BOB* glyphs[kGlyphCount] = {};
  BOB* letters[kLetterCount] = {};
  BOB workBob;
  BOB* glyphSets[2] = {};
  int32_t letterGap = 2;
  int32_t blankWidth = 8;
  int32_t glyphSize = 0;
  uint32_t imageUsed[kTextImageSlots] = {};
  TextImage* images[kTextImageSlots] = {};
  uint16_t* glyphRows[kWorkBobSize] = {};
  int32_t glyphWidths[kGlyphCount] = {};

  // Direct text onto the back buffer.
  int DrawText(const char* text, int x, int y, int size, int spacing, int mode, int truncateAt);
  int MeasureText(const char* text, int size) const;
  void DrawNumber(int value, int x, int y, int size, int raw);
  int DrawDecimal(float value, int x, int y, int size, int raw, int mode, int showSign,
                  int signMode);
  int DrawWrapped(const char* text, int x, int y, int size, int maxWidth, int spacing);
  // The words DrawWrapped puts down, each (with the blank after it) with the
  // place DrawText draws it at.
  void LayoutWrapped(const char* text, int x, int y, int size, int maxWidth,
                     const std::function<void(const char* word, int x, int y)>& put) const;

  // A text fitted to its room: the largest size from `size` down to
  // `smallest` at which it is at most `width` wide (MeasureText). Where even
  // `smallest` is too wide, *cut (when given) is the number of characters
  // that fit with three full stops after them (DrawText's truncateAt), else
  // it is 0.
  int FitText(const char* text, int size, int smallest, int width, int* cut) const;
  // The same for a number of DrawNumber (its glyphs' cells from the first
  // to the last).
  int FitNumber(int value, int size, int smallest, int width, int raw) const;
  // The largest size up to `size` at which the text, word-wrapped within
  // `width` as DrawWrapped wraps it, ends within `height` of its top.
  int FitWrapped(const char* text, int size, int width, int height) const;

  // The glyphs DrawText would put down, in order, without drawing them:
  // at most `capacity` are written to `out`; the result is how many there are.
  int LayoutText(const char* text, int x, int y, int size, int spacing, int mode, int truncateAt,
                 GlyphPlacement* out, int capacity) const;
  // The same for DrawNumber.
  int LayoutNumber(int value, int x, int y, int size, int raw, GlyphPlacement* out,
                   int capacity) const;

  // Glyph set-ups.
  void InitFixedGlyphs();
  void InitMeasuredGlyphs();
  void UseLetterBobs();

  // Cached text images. The builders return the slot, or -1 when no slot
  // could be taken or the image could not be made.
  int BuildTextImage(const char* text, int x, int y, BOB* backgroundBob, int offsetX, int offsetY,
                     int backgroundWidth, int backgroundHeight, int glyphSet, int slot,
                     int fixedAdvance);
  int BuildTextImagePlain(const char* text, int x, int y, int glyphSet, int slot);
  int DrawTextImage(int slot);
  void FreeTextImages();
  int SetTextImageVisible(int visible, int first, int last);

  // The steps of measuring and image building.
  void RenderGlyph(BOB* glyph);
  int LastUsedColumn() const;
  void DrawOutlined(BOB* glyph, Surface* background, Surface* image, int offsetX, int offsetY);
  void DrawSmoothed(BOB* glyph, Surface* surface, int smooth);

 private:
  void EnsureWorkBob();
  void FreeGlyphRows();
  // The glyph that a text image shows for a character: letters and the full
  // stop from the glyph set, digits and the other marks from the digit
  // sprite; null for a character without a glyph.
  BOB* ImageGlyph(int glyphSet, unsigned char c) const;
  int TakeSlot(int slot) const;
  // The slot a text-image builder fills, or -1 when the slot, the text, the
  // glyph set or the glyph size rule the image out.
  int ImageSlot(const char* text, int glyphSet, int slot) const;
  // Makes the image's cleared surface and puts the image in its slot; -1
  // (and the image freed) when the surface cannot be made.
  int StoreImage(TextImage* image, int slot);
};

// Start-up and shutdown of the glyph sprites.
int LoadGlyphBobs();
int FreeGlyphBobs();
// Redraws the letter glyphs of direct text with smoothed edges, cut to their
// advance widths (through gFontB and gFontC).
int BuildLetterBobs();

// The text DrawDecimal draws for a value in a mode (the sign left out).
void FormatDecimal(float value, int mode, char* out, size_t length);

// The edge blend of the smoothing passes: a glyph pixel over a background pixel.
uint16_t BlendGlyphEdge(uint16_t glyph, uint16_t background);

extern BitmapFont gFontA, gFontB, gFontC;
