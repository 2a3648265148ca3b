// Cached text images: labels rendered once into an off-screen surface and
// blitted every frame; the glyph rendering behind them, which also measures
// glyph widths and smooths the letter glyphs of direct text at start-up.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/FrameTiming.h"

// Pen advances for 'a' to 'z' that BuildLetterBobs passes to BuildTextImage in place of measured
// widths; index 8, the 'i', is the narrowest at 10.
const int32_t kLetterAdvances[kLetterCount] = {29, 22, 24, 23, 25, 21, 27, 26, 10, 18, 25, 22, 30,
                                               24, 27, 19, 29, 23, 19, 26, 29, 32, 39, 25, 29, 23};

namespace {

enum EdgeKind { NoEdge = 0, CapAbove = 1, CapBelow = 2 };

uint16_t PixelOr0(uint16_t* const* rows, int size, int r, int c) {
  if (r < 0 || c < 0 || r >= size || c >= size || !rows[r]) return 0;
  return rows[r][c];
}

// Whether the glyph pixel at (r, c) lies on a side edge with a cap above or below.
EdgeKind TestEdge(uint16_t* const* rows, int size, int glyphHeight, int r, int c) {
  // A pixel with ink on both sides is inside a stroke. Otherwise an empty cell above decides
  // alone: ink diagonally above gives CapAbove, none gives NoEdge without a look below. The lower
  // test therefore runs only in row 0 or under ink.
  if (PixelOr0(rows, size, r, c - 1) != 0 && PixelOr0(rows, size, r, c + 1) != 0) return NoEdge;
  const bool above = PixelOr0(rows, size, r - 1, c) != 0;
  if (r > 0 && !above) {
    if (PixelOr0(rows, size, r - 1, c - 1) || PixelOr0(rows, size, r - 1, c + 1)) return CapAbove;
    return NoEdge;
  }
  if (r < glyphHeight - 1 && PixelOr0(rows, size, r + 1, c) == 0 &&
      (PixelOr0(rows, size, r + 1, c - 1) || PixelOr0(rows, size, r + 1, c + 1))) {
    return CapBelow;
  }
  return NoEdge;
}

int BlendChannel(int g, int b, int mask) {
  // Mixes about two thirds of g (170/256) with one third of b. Adding 64 keeps the product
  // positive for any difference of 6-bit values, and its share, 64 * 170 >> 8 = 42, is taken off
  // again as 170 >> 2. For g = 31 and b = 0, 95 * 170 >> 8 = 63, less 42 gives 21.
  return (b + (((g - b + 64) * 170) >> 8) - (170 >> 2)) & mask;
}

// A locked view of a surface with clipped reads and writes.
class PixelView {
 public:
  explicit PixelView(Surface* s) : surface_(s) {
    if (s) mem_ = LockSurface(s, &pitch_);
  }
  ~PixelView() {
    if (mem_) UnlockSurface(surface_);
  }
  PixelView(const PixelView&) = delete;
  PixelView& operator=(const PixelView&) = delete;
  bool Inside(int x, int y) const {
    return mem_ && x >= 0 && y >= 0 && x < surface_->Width() && y < surface_->Height();
  }
  uint16_t Get(int x, int y) const { return Inside(x, y) ? mem_[y * (pitch_ / 2) + x] : 0; }
  void Set(int x, int y, uint16_t v) {
    if (Inside(x, y)) mem_[y * (pitch_ / 2) + x] = v;
  }

 private:
  Surface* surface_ = nullptr;
  uint16_t* mem_ = nullptr;
  int32_t pitch_ = 0;
};

// Releases the surface and the instance list the image owns; the glyph BOBs are shared and stay.
// Clearing the slot is left to the caller.
void FreeImage(TextImage* image) {
  if (!image) return;
  ReleaseSurface(image->surface);
  delete[] image->glyphs;
  delete image;
}

}  // namespace

// Splits both colours as 5-6-5 and blends each channel apart: white 0xFFFF over 0 gives 21, 42 and
// 21, which is 0xAD55.
uint16_t BlendGlyphEdge(uint16_t glyph, uint16_t background) {
  const int r = BlendChannel(glyph >> 11, background >> 11, 31);
  const int g = BlendChannel((glyph >> 5) & 63, (background >> 5) & 63, 63);
  const int b = BlendChannel(glyph & 31, background & 31, 31);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

void BitmapFont::FreeGlyphRows() {
  for (uint16_t*& row : glyphRows) {
    delete[] row;
    row = nullptr;
  }
}

// Scales the glyph to a glyphSize square in the work surface and copies the pixels into glyphRows.
// The glyph's position moves into workBob and is zeroed on the glyph so that it draws at the
// corner; callers must then read the position from workBob or set the glyph's again.
void BitmapFont::RenderGlyph(BOB* glyph) {
  EnsureWorkBob();
  Surface* work = workBob.frames[0];
  if (!work) return;
  FillSurface(work, 0, nullptr);
  if (glyph) {
    workBob.x = glyph->x;
    workBob.y = glyph->y;
    glyph->x = 0;
    glyph->y = 0;
    const int size = std::clamp(glyphSize, 1, kWorkBobSize);
    DrawBobScaledAlpha(glyph, size, size, work, 0);
  }
  int32_t pitch = 0;
  const uint16_t* mem = LockSurface(work, &pitch);
  if (!mem) {
    FreeGlyphRows();
    return;
  }
  // The rows are made once and filled again for every glyph.
  const int h = std::min(workBob.height, kWorkBobSize);
  const int w = std::clamp(workBob.width, 0, kWorkBobSize);
  for (int r = 0; r < kWorkBobSize; ++r) {
    if (r >= h) {
      delete[] glyphRows[r];
      glyphRows[r] = nullptr;
      continue;
    }
    if (!glyphRows[r]) glyphRows[r] = new uint16_t[kWorkBobSize];
    std::memcpy(glyphRows[r], mem + r * (pitch / 2), sizeof(uint16_t) * w);
  }
  UnlockSurface(work);
}

// Searches from the right and returns a column index, not a count: ink in columns 0 to 9 gives 9.
// Column 0 is not searched, so ink there alone gives 0, like an empty glyph. The test against
// workBob.width is needed because RenderGlyph fills only that many cells of a row.
int BitmapFont::LastUsedColumn() const {
  const int size = std::min(glyphSize, kWorkBobSize - 1);
  for (int c = size; c >= 1; --c) {
    for (int r = 0; r < size; ++r) {
      if (glyphRows[r] && c < workBob.width && glyphRows[r][c] != 0) return c;
    }
  }
  return 0;
}

// Image pixel (x, y) corresponds to background pixel (x + offsetX, y + offsetY), so edges blend
// with the background at that spot; without a background they blend towards 0.
void BitmapFont::DrawOutlined(BOB* glyph, Surface* background, Surface* image, int offsetX,
                              int offsetY) {
  RenderGlyph(glyph);
  const int px = workBob.x, py = workBob.y;
  const int size = std::clamp(glyphSize, 1, kWorkBobSize);
  const int glyphHeight = glyph ? glyph->height : size;
  PixelView bg(background), out(image);
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      const uint16_t g = PixelOr0(glyphRows, size, r, c);
      if (g == 0) continue;
      const int bx = px + offsetX + c, by = py + offsetY + r;
      const EdgeKind edge = TestEdge(glyphRows, size, glyphHeight, r, c);
      out.Set(px + c, py + r, edge == NoEdge ? g : BlendGlyphEdge(g, bg.Get(bx, by)));
      // The cell above or below a capped edge is empty in the glyph, so this loop puts no ink
      // there and the background pixel written to it stays.
      if (edge == CapAbove) out.Set(px + c, py + r - 1, bg.Get(bx, by - 1));
      if (edge == CapBelow) out.Set(px + c, py + r + 1, bg.Get(bx, by + 1));
    }
  }
}

// Smoothing blends edges with the pixels already on the surface, so the background must be drawn
// first. Without it the glyph is drawn directly and glyphRows is not refilled.
void BitmapFont::DrawSmoothed(BOB* glyph, Surface* surface, int smooth) {
  const int size = std::clamp(glyphSize, 1, kWorkBobSize);
  if (!smooth) {
    DrawBobScaledAlpha(glyph, size, size, surface, 0);
    return;
  }
  RenderGlyph(glyph);
  const int px = workBob.x, py = workBob.y;
  const int glyphHeight = glyph ? glyph->height : size;
  PixelView out(surface);
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      const uint16_t g = PixelOr0(glyphRows, size, r, c);
      if (g == 0) continue;
      const bool edge = TestEdge(glyphRows, size, glyphHeight, r, c) != NoEdge;
      out.Set(px + c, py + r, edge ? BlendGlyphEdge(g, out.Get(px + c, py + r)) : g);
    }
  }
}

// Letters ignore case and index the set directly, with '.' as entry 26 after 'z'. Digits and the
// listed marks share digitBob, whose frame DigitSpriteFrame picks; a null result makes LayOutImage
// skip the character.
BOB* BitmapFont::ImageGlyph(int glyphSet, unsigned char c) const {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  if (glyphSet < 0 || glyphSet > 1) return nullptr;
  BOB* set = glyphSets[glyphSet];
  if (c >= 'a' && c <= 'z') return set ? &set[c - 'a'] : nullptr;
  if (c == '.') return set ? &set[26] : nullptr;
  if (!digitBob || digitBob->state == 0) return nullptr;
  if (c >= '0' && c <= '9') return digitBob;
  switch (c) {
    case '-': case ',': case '/': case '(': case ')': return digitBob;
    default: return nullptr;
  }
}

namespace {
// The frame of the digit sprite for a digit or mark of a text image.
int DigitSpriteFrame(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '-': return DigitFrameHyphen;
    case ',': return DigitFrameComma;
    case '/': return DigitFrameSlash;
    case '(': return DigitFrameOpenBracket;
    case ')': return DigitFrameCloseBracket;
    default: return 0;
  }
}
}  // namespace

// With -1 the search runs down from the highest slot. An occupied slot is refused, not replaced.
// Nothing is reserved here: StoreImage marks the slot as used.
int BitmapFont::TakeSlot(int slot) const {
  if (slot == -1) {
    for (int s = kTextImageSlots - 1; s >= 0; --s) {
      if (!imageUsed[s]) return s;
    }
    return -1;
  }
  if (slot < 0 || slot >= kTextImageSlots || imageUsed[slot]) return -1;
  return slot;
}

namespace {

// The glyph list of a text image: each glyph with a character placed at its
// pen position (relative to `originX`, `originY`); blanks only move the pen.
// Returns the image width.
template <typename Glyph, typename Advance>
int LayOutImage(const char* text, int letterGap, int blankWidth, int originX, int originY,
                SpriteInstance* list, int* count, Glyph glyphOf, Advance advanceOf) {
  // The glyphs are counted first so that no gap follows the last one. With advances of 10, gap 2
  // and blank 5, "ab c" puts its glyphs at 0, 12 and 29 and is 39 wide.
  int total = 0;
  for (const char* p = text; *p; ++p) {
    if (*p != ' ' && glyphOf(static_cast<unsigned char>(*p))) ++total;
  }
  int pen = 0, width = 0, index = 0;
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      pen += blankWidth;
      width += blankWidth;
      continue;
    }
    BOB* glyph = glyphOf(c);
    if (!glyph) continue;
    const int frame = glyph->numFrames > 1 ? std::min(DigitSpriteFrame(c), glyph->numFrames - 1) : 0;
    glyph->currFrame = frame;
    // advanceOf may run RenderGlyph, which zeroes the glyph's position, so the position is set
    // only afterwards.
    const int advance = advanceOf(glyph);
    width += advance;
    if (index < total - 1) width += letterGap;
    glyph->x = originX + pen;
    glyph->y = originY;
    InitSpriteInstance(glyph, &list[index]);
    list[index].currFrame = frame;
    ++index;
    pen += advance + letterGap;
  }
  *count = index;
  return width;
}

constexpr size_t kImageTextChars = 1279;

}  // namespace

int BitmapFont::ImageSlot(const char* text, int glyphSet, int slot) const {
  const int s = TakeSlot(slot);
  if (s < 0 || !text || glyphSize <= 0 || glyphSize > kWorkBobSize || glyphSet < 0 ||
      glyphSet > 1 || !glyphSets[glyphSet]) {
    return -1;
  }
  return s;
}

// Takes ownership of the image: on failure it is already freed and the caller must not touch it.
// The width is raised to 1 because an empty text lays out to 0. The glyph size is kept as the
// height, which DrawTextImage needs to compose later.
int BitmapFont::StoreImage(TextImage* image, int slot) {
  image->surface = CreateOffscreenSurface(std::max(image->width, 1), glyphSize, kSystemMemory, 0);
  if (!image->surface) {
    FreeImage(image);
    return -1;
  }
  FillSurface(image->surface, 0, nullptr);
  image->pulse = 0;
  image->visible = 1;
  image->height = glyphSize;
  images[slot] = image;
  imageUsed[slot] = 1;
  return slot;
}

// Composes the picture at once: glyphs are laid out from (0, 0) inside the image and drawn against
// a temporary background. A fixedAdvance of 0 or more replaces the width of every glyph; a
// negative one has each measured by rendering it.
int BitmapFont::BuildTextImage(const char* text, int x, int y, BOB* backgroundBob, int offsetX,
                               int offsetY, int backgroundWidth, int backgroundHeight,
                               int glyphSet, int slot, int fixedAdvance) {
  const int s = ImageSlot(text, glyphSet, slot);
  if (s < 0) return -1;
  const size_t length = strnlen(text, kImageTextChars);
  std::string copy(text, length);
  auto* image = new TextImage;
  image->x = x;
  image->y = y;
  image->glyphs = new SpriteInstance[length + 1];
  const int width = LayOutImage(
      copy.c_str(), letterGap, blankWidth, 0, 0, image->glyphs, &image->glyphCount,
      [&](unsigned char c) { return ImageGlyph(glyphSet, c); },
      [&](BOB* glyph) {
        if (fixedAdvance >= 0) return fixedAdvance;
        RenderGlyph(glyph);
        return LastUsedColumn();
      });
  image->width = width;
  if (StoreImage(image, s) < 0) return -1;

  BOB background;
  const bool haveBackground =
      backgroundWidth > 0 && backgroundHeight > 0 &&
      CreateBob(&background, 0, 0, backgroundWidth, backgroundHeight, 1,
                BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16);
  if (haveBackground) {
    FillSurface(background.frames[0], 0, nullptr);
    if (backgroundBob) {
      backgroundBob->x = 0;
      backgroundBob->y = 0;
      DrawBobScaledAlpha(backgroundBob, backgroundWidth, backgroundHeight, background.frames[0], 0);
    }
  }
  for (int i = 0; i < image->glyphCount; ++i) {
    // One BOB serves every repeat of a character and RenderGlyph zeroes its position, so the
    // instance must be applied right before each draw.
    ApplySpriteInstance(&image->glyphs[i]);
    DrawOutlined(image->glyphs[i].bob, haveBackground ? background.frames[0] : nullptr,
                 image->surface, offsetX, offsetY);
  }
  if (haveBackground) DestroyBob(&background);
  image->composePending = 0;
  return s;
}

// Only lays the text out, at screen coordinates; the surface stays filled with 0 until the first
// visible DrawTextImage composes it on the back buffer.
int BitmapFont::BuildTextImagePlain(const char* text, int x, int y, int glyphSet, int slot) {
  const int s = ImageSlot(text, glyphSet, slot);
  if (s < 0) return -1;
  const size_t length = strnlen(text, kImageTextChars);
  std::string copy(text, length);
  auto* image = new TextImage;
  image->x = x;
  image->y = y;
  image->glyphs = new SpriteInstance[length + 1];
  image->width = LayOutImage(
      copy.c_str(), letterGap, blankWidth, x, y, image->glyphs, &image->glyphCount,
      [&](unsigned char c) { return ImageGlyph(glyphSet, c); },
      [&](BOB* glyph) {
        const int gx = glyph->x, gy = glyph->y;
        RenderGlyph(glyph);
        glyph->x = gx;
        glyph->y = gy;
        return LastUsedColumn();
      });
  if (StoreImage(image, s) < 0) return -1;
  image->composePending = 1;
  return s;
}

int BitmapFont::DrawTextImage(int slot) {
  const int first = slot == -1 ? 0 : slot;
  const int last = slot == -1 ? kTextImageSlots - 1 : slot;
  if (first < 0 || last >= kTextImageSlots) return 1;
  for (int s = first; s <= last; ++s) {
    TextImage* image = images[s];
    if (!imageUsed[s] || !image || !image->visible || !image->surface || !gBackBuffer) continue;
    if (gDrawnTextWatch) {
      NoteShownText(("text image " + std::to_string(s)).c_str(),
                    Rect{image->x, image->y, image->x + image->width, image->y + image->height});
    }
    if (image->composePending) {
      // The font returns to the size the text was laid out for and keeps it after the call. The
      // glyphs go onto the back buffer, then that rectangle, background included, is copied into
      // the image. Later frames blit this copy, so the background present now is the one that
      // stays.
      glyphSize = image->height;
      for (int i = 0; i < image->glyphCount; ++i) {
        ApplySpriteInstance(&image->glyphs[i]);
        DrawSmoothed(image->glyphs[i].bob, gBackBuffer, static_cast<int>(smoothing));
      }
      const Rect src{image->x, image->y, image->x + image->width, image->y + image->height};
      const Rect dst{0, 0, image->width, image->height};
      image->surface->Blit(&dst, *gBackBuffer, &src, 0);
      image->composePending = 0;
    } else {
      const Rect dst{image->x, image->y, image->x + image->surface->Width(),
                     image->y + image->surface->Height()};
      const Rect src{0, 0, image->surface->Width(), image->surface->Height()};
      BlitSurfaceAlpha(image->surface, gBackBuffer, dst, src, image->pulse ? 1 : 0,
                       image->pulse ? 1 : 0, gSpeedFactor);
    }
  }
  return 1;
}

void BitmapFont::FreeTextImages() {
  for (int s = 0; s < kTextImageSlots; ++s) {
    if (imageUsed[s]) FreeImage(images[s]);
    images[s] = nullptr;
    imageUsed[s] = 0;
  }
}

// The range is inclusive and clipped to the slots that exist. Hidden images keep their surface,
// and a pending composition waits until they are shown.
int BitmapFont::SetTextImageVisible(int visible, int first, int last) {
  for (int s = std::max(first, 0); s <= std::min(last, kTextImageSlots - 1); ++s) {
    if (imageUsed[s] && images[s]) images[s]->visible = static_cast<uint32_t>(visible);
  }
  return 1;
}

// Widths are measured at size 24, and the font is left at 40. The image pointers are cleared
// without being freed, so this has to run before any image is built.
void BitmapFont::InitMeasuredGlyphs() {
  for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = &gGlyphBobs[i];
  glyphSets[1] = gGlyphBobs;
  EnsureWorkBob();
  glyphSize = 24;
  for (int i = 0; i < kGlyphCount; ++i) {
    RenderGlyph(glyphs[i]);
    glyphWidths[i] = LastUsedColumn();
  }
  glyphSize = 40;
  for (TextImage*& image : images) image = nullptr;
}

// Renders 'a' to 'z' over black and copies each picture into its gLetterBobs frame. The first 20
// letters use slots 0 to 19 of gFontB and the other six use slots 0 to 5 of gFontC, so 'z' (k =
// 25) lands in slot 5.
int BuildLetterBobs() {
  BOB black;
  if (!CreateBob(&black, 0, 0, kGlyphCellSize, kGlyphCellSize, 1,
                 BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16)) {
    return 1;
  }
  FillSurface(black.frames[0], 0, nullptr);
  gFontB.InitFixedGlyphs();
  gFontB.UseLetterBobs();
  gFontC.InitFixedGlyphs();
  gFontC.UseLetterBobs();
  gFontB.glyphSize = 40;
  for (int k = 0; k < kLetterCount; ++k) {
    BitmapFont& font = k < 20 ? gFontB : gFontC;
    const int slot = k < 20 ? k : k - 20;
    const char text[2] = {static_cast<char>('a' + k), '\0'};
    // A letter that cannot be built is skipped and its frame left as it was.
    if (font.BuildTextImage(text, 0, 0, &black, 0, 0, kGlyphCellSize, kGlyphCellSize, 1, slot,
                            kLetterAdvances[k]) < 0) {
      continue;
    }
    Surface* frame = gLetterBobs[k].frames[0];
    TextImage* image = font.images[slot];
    if (!frame || !image || !image->surface) continue;
    FillSurface(frame, 0, nullptr);
    // Taking the smaller of both sizes keeps the copy inside each surface and unscaled.
    const int w = std::min(image->surface->Width(), frame->Width());
    const int h = std::min(image->surface->Height(), frame->Height());
    BlitSurfaceAlpha(image->surface, frame, Rect{0, 0, w, h}, Rect{0, 0, w, h}, 0, 0, 1.0f);
  }
  gFontC.FreeTextImages();
  gFontB.FreeTextImages();
  DestroyBob(&black);
  return 1;
}
