// The boxes of the controls a frame placed, noted while a watch is on.
#include "engine/ControlWatch.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"

std::vector<PlacedControl>* gControlWatch = nullptr;
std::vector<PlacedControl>* gDrawnTextWatch = nullptr;

namespace {

Rect Union(Rect a, Rect b) { return UnionOf(a, b); }

// The part of a picture that holds a pixel other than its colour key (or
// black without one), in its own pixels; empty when nothing shows. Kept
// from frame to frame under the surface and its serial: a surface made
// where a freed one lay is measured anew.
struct KnownInk {
  uint64_t serial = 0;
  Rect ink;
};
std::map<const Surface*, KnownInk> gInk;

Rect InkOf(const Surface* s) {
  if (!s) return Rect{};
  const auto found = gInk.find(s);
  if (found != gInk.end() && found->second.serial == s->Serial()) return found->second.ink;
  const uint16_t key = s->HasColorKey() ? s->ColorKey() : 0;
  Rect ink{s->Width(), s->Height(), 0, 0};
  for (int y = 0; y < s->Height(); ++y) {
    const uint16_t* row = s->Row(y);
    for (int x = 0; x < s->Width(); ++x) {
      if (row[x] == key) continue;
      ink = Rect{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  if (ink.Empty()) ink = Rect{};
  gInk[s] = KnownInk{s->Serial(), ink};
  return ink;
}

// What shows of a picture drawn stretched to w x h at (x, y).
Rect ShownInk(const Surface* picture, int x, int y, int w, int h) {
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return Rect{x, y, x + w, y + h};
  const Rect ink = InkOf(picture);
  if (ink.Empty()) return Rect{};
  const auto across = [&](int v) { return x + v * w / picture->Width(); };
  const auto down = [&](int v) { return y + v * h / picture->Height(); };
  return Rect{across(ink.left), down(ink.top), across(ink.right), down(ink.bottom)};
}

// What shows of the glyphs the font puts down; a glyph without its picture
// (no art loaded) counts whole.
Rect GlyphsInk(const GlyphPlacement* placed, int n) {
  Rect box{};
  for (int i = 0; i < n; ++i) {
    const GlyphPlacement& g = placed[i];
    if (g.size <= 0) continue;
    const Surface* picture = nullptr;
    if (g.bob && g.bob->state) {
      BOB probe = *g.bob;
      if (g.letter < 0) probe.currFrame = std::clamp(g.frame, 0, std::max(probe.numFrames - 1, 0));
      picture = BobCurrentFrame(&probe);
    }
    box = Union(box, ShownInk(picture, g.x, g.y, g.size, g.size));
  }
  return box;
}

}  // namespace

void ResetControlInk() { gInk.clear(); }

Rect UnionOf(Rect a, Rect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

namespace {

size_t DrawnSoFar() { return gDrawnTextWatch ? gDrawnTextWatch->size() : 0; }

}  // namespace

void NoteControl(const char* name, const char* panel, Rect box) {
  if (!gControlWatch || box.Empty()) return;
  gControlWatch->push_back(PlacedControl{name ? name : "", panel ? panel : "", box, Rect{}, false, DrawnSoFar()});
}

void NoteLine(const char* name, const char* panel, Rect box) {
  if (!gControlWatch) return;
  // A line drawn past the picture's edge shows only where it is on the
  // picture: a band the width of the screen runs off it by design.
  if (gBackBuffer) box = plat::Intersect(box, Rect{0, 0, gBackBuffer->Width(), gBackBuffer->Height()});
  if (box.Empty()) return;
  PlacedControl line{name ? name : "", panel ? panel : "", box, Rect{}, true, DrawnSoFar()};
  gControlWatch->push_back(line);
}

void NoteShownText(const char* text, Rect box) {
  if (!gDrawnTextWatch || box.Empty()) return;
  gDrawnTextWatch->push_back(PlacedControl{text ? text : "", "", box, Rect{}});
}

Rect GlyphRunBox(const GlyphPlacement* placed, int n) { return GlyphsInk(placed, n); }

void NotePanel(const char* name, Rect box, Rect room) {
  if (!gControlWatch || box.Empty()) return;
  gControlWatch->push_back(PlacedControl{name ? name : "", "", box, room, false, DrawnSoFar()});
}

Rect FontTextBox(const BitmapFont& font, const char* text, int x, int y, int size) {
  static GlyphPlacement placed[kTextBufferChars];
  const int n = std::min(font.LayoutText(text ? text : "", x, y, size, 1, 1, 0, placed, kTextBufferChars),
                         kTextBufferChars);
  return GlyphsInk(placed, n);
}

Rect FontNumberBox(const BitmapFont& font, int value, int x, int y, int size, int raw) {
  GlyphPlacement placed[12];
  const int n = std::min(font.LayoutNumber(value, x, y, size, raw, placed, 12), 12);
  return GlyphsInk(placed, n);
}

Rect FontWrappedBox(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth) {
  Rect box{};
  font.LayoutWrapped(text, x, y, size, maxWidth, [&](const char* word, int wx, int wy) {
    box = UnionOf(box, FontTextBox(font, word, wx, wy, size));
  });
  return box;
}

void NoteFontText(const BitmapFont& font, const char* text, int x, int y, int size, const char* panel) {
  if (ControlWatchOn()) NoteControl(text, panel, FontTextBox(font, text, x, y, size));
}

void NoteFontTextCut(const BitmapFont& font, const char* text, int x, int y, int size, int truncateAt,
                     const char* panel) {
  if (!ControlWatchOn()) return;
  static GlyphPlacement placed[kTextBufferChars];
  const int n = std::min(
      font.LayoutText(text ? text : "", x, y, size, 1, 1, truncateAt, placed, kTextBufferChars), kTextBufferChars);
  NoteControl(text, panel, GlyphsInk(placed, n));
}

void NoteFontNumber(const char* name, const BitmapFont& font, int value, int x, int y, int size, int raw,
                    const char* panel) {
  if (ControlWatchOn()) NoteControl(name, panel, FontNumberBox(font, value, x, y, size, raw));
}

Rect FontDecimalBox(const BitmapFont& font, float value, int x, int y, int size, int raw, int mode) {
  if (raw == 0) {
    x = static_cast<int>(x * 0.8f);
    y = static_cast<int>(y * 0.8f);
    size = static_cast<int>(size * 0.8f);
  }
  char text[64];
  FormatDecimal(value, mode, text, sizeof text);
  static GlyphPlacement placed[kTextBufferChars];
  const int n =
      std::min(font.LayoutText(text, x, y, size, 1, mode == 1 ? 10 : 1, 0, placed, kTextBufferChars), kTextBufferChars);
  return GlyphsInk(placed, n);
}

void NoteFontDecimal(const char* name, const BitmapFont& font, float value, int x, int y, int size, int raw, int mode,
                     const char* panel) {
  if (ControlWatchOn()) NoteControl(name, panel, FontDecimalBox(font, value, x, y, size, raw, mode));
}

void NoteFontRuns(const BitmapFont& font, const char* text, int x, int y, int size, const char* panel) {
  if (!ControlWatchOn()) return;
  static GlyphPlacement placed[kTextBufferChars];
  const int n = std::min(font.LayoutText(text ? text : "", x, y, size, 1, 1, 0, placed, kTextBufferChars),
                         kTextBufferChars);
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    if (i < n && placed[i].x - placed[i - 1].x <= 2 * size) continue;
    NoteControl(text, panel, GlyphsInk(placed + first, i - first));
    first = i;
  }
}

void NoteFontWrapped(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth,
                     const char* panel) {
  if (ControlWatchOn()) NoteControl(text, panel, FontWrappedBox(font, text, x, y, size, maxWidth));
}

namespace {

// The page texts are drawn on to find their ink, kept from one text to the
// next (the bands under the texts of play find a new text's ink in the
// frame that first shows it) and made larger when a text needs more.
Surface* InkPage(int w, int h) {
  static Surface* page = nullptr;
  if (page && page->Width() >= w && page->Height() >= h) return page;
  const int width = std::max({w, 1024, page ? page->Width() : 0});
  const int height = std::max({h, 128, page ? page->Height() : 0});
  ReleaseSurface(page);
  page = CreateOffscreenSurface(width, height, kSystemMemory, 0);
  return page;
}

// What shows of a text drawn in white at (0, 0) of a blank w x h page by
// `draw`, moved to (x, y); empty when nothing shows. With `share`, also the
// share of the text's colour its letters show (TextInk).
template <typename Draw>
Rect DrawnInk(int x, int y, int w, int h, Draw draw, double* share = nullptr) {
  if (share) *share = 1.0;
  if (w <= 0 || h <= 0) return Rect{};
  Surface* page = InkPage(w, h);
  if (!page) return Rect{x, y, x + w, y + h};
  // The page is blank over the text's w x h; what `draw` puts beyond it is
  // not read.
  const Rect area{0, 0, w, h};
  page->Fill(0, &area);
  draw(page);
  Rect ink{};
  // White over black: a pixel's green field (0..63) is how much of it the
  // letters cover.
  double covered = 0, weighted = 0;
  for (int row = 0; row < h; ++row) {
    const uint16_t* p = page->Row(row);
    for (int col = 0; col < w; ++col) {
      if (p[col] == 0) continue;
      ink = UnionOf(ink, Rect{x + col, y + row, x + col + 1, y + row + 1});
      const double c = ((p[col] >> 5) & 63) / 63.0;
      covered += c;
      weighted += c * c;
    }
  }
  if (share && covered > 0) *share = weighted / covered;
  return ink;
}

}  // namespace

Rect ButtonTextBox(const char* text, int x, int y, int width, int height, int fontHeight, const char* face,
                   int lineHeight, int quality, int bold, bool centred) {
  if (!text) return Rect{};
  Rect ink{};
  std::string_view rest(text);
  for (int line = 0;; ++line) {
    const size_t end = rest.find('\n');
    const std::string piece(rest.substr(0, std::min(end, rest.size())));
    int w = 0, h = 0;
    MeasureButtonText(piece.c_str(), fontHeight, face, quality, bold, &w, &h);
    const int left = centred ? x + (width - w) / 2 : x;
    const int top = y + line * lineHeight;
    ink = UnionOf(ink, DrawnInk(left, top, w + 2, h + 2, [&](Surface* page) {
                    DrawTextFont(piece.c_str(), 0, 0, 0xFFFFFF, page, fontHeight, face, quality, bold);
                  }));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The button shows nothing outside its box.
  const Rect box{std::max(ink.left, x), std::max(ink.top, y), std::min(ink.right, x + width),
                 std::min(ink.bottom, y + height)};
  return box.Empty() ? Rect{} : box;
}

void NoteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, const char* face,
                    int lineHeight, int quality, int bold, bool centred, const char* panel) {
  if (!ControlWatchOn() || !text) return;
  NoteControl(text, panel,
              ButtonTextBox(text, x, y, width, height, fontHeight, face, lineHeight, quality, bold, centred));
}

Rect GdiTextBox(const char* text, int x, int y, int height) {
  if (!text) return Rect{};
  int w = 0, h = 0;
  MeasureGdiText(text, height, &w, &h);
  return DrawnInk(x, y, w + 2, h + 2, [&](Surface* page) { DrawTextGdi(text, 0, 0, 0xFFFFFF, page, height); });
}

namespace {

// Where a text's letters land from its corner depends on the text and its
// look alone: each is drawn once on a page and its ink kept (the bands under
// the texts over play ask for it every frame). The boxes are kept in a
// table of fixed size, each in a slot found from the hash of its text and
// look or a few slots on; when those are all taken, the first of them is
// given up. A text or face too long for a slot is drawn every time.
constexpr size_t kKeptInks = 4096, kKeptInkRun = 8, kKeptText = 128, kKeptFace = 32;
struct KeptInk {
  bool used = false;
  uint64_t hash = 0;
  int fontHeight = 0, quality = 0, bold = 0, heightMode = 0;
  char text[kKeptText] = {};
  char face[kKeptFace] = {};
  Rect ink{};
  double share = 1.0;
};
KeptInk gKeptInks[kKeptInks];

// A text's look, as the kept boxes are told apart by.
struct InkKey {
  std::string_view text, face;
  int fontHeight, quality, bold, heightMode;
  uint64_t Hash() const {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) {
      h ^= v;
      h *= 1099511628211ull;
    };
    for (const char c : text) mix(static_cast<unsigned char>(c));
    mix(0x100);
    for (const char c : face) mix(static_cast<unsigned char>(c));
    for (const int v : {fontHeight, quality, bold, heightMode}) mix(static_cast<uint32_t>(v));
    return h;
  }
  bool Keepable() const { return text.size() < kKeptText && face.size() < kKeptFace; }
  bool Names(const KeptInk& k, uint64_t hash) const {
    return k.used && k.hash == hash && k.fontHeight == fontHeight && k.quality == quality && k.bold == bold &&
           k.heightMode == heightMode && text == k.text && face == k.face;
  }
  void Into(KeptInk& k, uint64_t hash, Rect ink, double share) const {
    k.used = true;
    k.hash = hash;
    k.fontHeight = fontHeight;
    k.quality = quality;
    k.bold = bold;
    k.heightMode = heightMode;
    std::memcpy(k.text, text.data(), text.size());
    k.text[text.size()] = '\0';
    std::memcpy(k.face, face.data(), face.size());
    k.face[face.size()] = '\0';
    k.ink = ink;
    k.share = share;
  }
};

Rect Moved(const Rect& ink, int x, int y) {
  return ink.Empty() ? Rect{} : Rect{ink.left + x, ink.top + y, ink.right + x, ink.bottom + y};
}

}  // namespace

TextInk FaceTextInk(const char* text, int x, int y, int fontHeight, const char* face, int quality, int bold) {
  if (!text) return TextInk{};
  const InkKey key{text, face ? face : "", fontHeight, quality, bold, static_cast<int>(gTextHeightMode)};
  const uint64_t hash = key.Hash();
  KeptInk* free = nullptr;
  if (key.Keepable()) {
    for (size_t i = 0; i < kKeptInkRun; ++i) {
      KeptInk& k = gKeptInks[(hash + i) % kKeptInks];
      if (key.Names(k, hash)) return TextInk{Moved(k.ink, x, y), k.share};
      if (!k.used && !free) free = &k;
    }
  }
  int w = 0, h = 0;
  MeasureButtonText(text, fontHeight, face, quality, bold, &w, &h);
  if (w <= 0 || h <= 0) return TextInk{};  // no font (yet): nothing kept
  double share = 1.0;
  const Rect ink = DrawnInk(
      0, 0, w + 2, h + 2,
      [&](Surface* page) { DrawTextFont(text, 0, 0, 0xFFFFFF, page, fontHeight, face, quality, bold); }, &share);
  if (key.Keepable()) key.Into(free ? *free : gKeptInks[hash % kKeptInks], hash, ink, share);
  return TextInk{Moved(ink, x, y), share};
}

Rect FaceTextBox(const char* text, int x, int y, int fontHeight, const char* face, int quality, int bold) {
  return FaceTextInk(text, x, y, fontHeight, face, quality, bold).box;
}

void NoteGdiText(const char* text, int x, int y, int height, const char* panel) {
  if (!ControlWatchOn() || !text) return;
  NoteControl(text, panel, GdiTextBox(text, x, y, height));
}

void NoteTextImage(const char* name, const BitmapFont& font, int slot, const char* panel) {
  if (!ControlWatchOn() || slot < 0 || slot >= kTextImageSlots) return;
  const TextImage* image = font.images[slot];
  if (!font.imageUsed[slot] || !image || !image->visible || !image->surface) return;
  NoteControl(name, panel, Rect{image->x, image->y, image->x + image->width, image->y + image->height});
}

void NoteBob(const char* name, const BOB& bob, const char* panel) {
  if (!ControlWatchOn() || !bob.state) return;
  NoteControl(name, panel, ShownInk(BobCurrentFrame(&bob), bob.x, bob.y, bob.width, bob.height));
}

void NoteSlider(const char* name, const Slider& s, const char* panel) {
  if (!ControlWatchOn()) return;
  // Where the slider's last run put its arrows and the frame between them.
  const Rect decrease{s.decreaseArrow.x, s.decreaseArrow.y, s.decreaseArrow.x + s.arrowWidth,
                      s.decreaseArrow.y + s.arrowHeight};
  const Rect increase{s.increaseArrow.x, s.increaseArrow.y, s.increaseArrow.x + s.arrowWidth,
                      s.increaseArrow.y + s.arrowHeight};
  Rect box = UnionOf(decrease, increase);
  if (s.labelMode != 4 && s.labelBob.state) {
    box = UnionOf(box, Rect{s.labelBob.x, s.labelBob.y, s.labelBob.x + s.labelBob.width,
                          s.labelBob.y + s.labelBob.height});
  }
  NoteControl(name, panel, box);
}
