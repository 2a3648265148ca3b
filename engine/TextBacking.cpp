#include "engine/TextBacking.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ColorMath.h"
#include "engine/AlphaBlit.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"

namespace {

// The luminance of every 5:6:5 pixel, worked out once.
float Luminance(uint16_t p) {
  static const std::vector<float> table = [] {
    std::vector<float> t(65536);
    for (size_t q = 0; q < t.size(); ++q) t[q] = static_cast<float>(PixelLuminance565(static_cast<uint16_t>(q)));
    return t;
  }();
  return table[p];
}

// The pixels a box is judged by, gathered in one buffer kept from one text
// to the next: it grows to the largest area sampled (at most a quarter of
// the screen's pixels) and keeps that, so that the texts of a frame take no
// memory for it.
std::vector<uint16_t>& Samples() {
  static std::vector<uint16_t> pixels;
  return pixels;
}

// Every `step`th pixel of every `step`th row of the area cut to the
// surface, each through `as`, added to `pixels`: every second one is enough
// to judge a box by; a band under a line of letters is judged by all.
template <class As>
void SampleInto(std::vector<uint16_t>& pixels, const Surface& surface, Rect area, const As& as, int step = 2) {
  const Rect r = Intersect(area, surface.Bounds());
  if (r.Empty()) return;
  const auto count = [step](int n) { return static_cast<size_t>((n + step - 1) / step); };
  const size_t more = count(r.Width()) * count(r.Height());
  if (pixels.capacity() < pixels.size() + more) {
    // Room for the whole surface at once, so that it is made only once.
    const size_t whole = count(surface.Width()) * count(surface.Height());
    pixels.reserve(std::max(pixels.size() + more, whole));
  }
  for (int y = r.top; y < r.bottom; y += step) {
    const uint16_t* row = surface.Row(y);
    for (int x = r.left; x < r.right; x += step) pixels.push_back(as(row[x]));
  }
}

// The samples of the area alone (the kept buffer, emptied first).
template <class As>
std::vector<uint16_t>& Sample(const Surface& surface, Rect area, const As& as, int step = 2) {
  std::vector<uint16_t>& pixels = Samples();
  pixels.clear();
  SampleInto(pixels, surface, area, as, step);
  return pixels;
}

// Every 5:6:5 pixel's place in the order of all of them by luminance (the
// lower pixel value first among equals), and the pixel at each place,
// worked out once: a share of a box's pixels is then found on their places,
// with no luminance looked up in between (the texts of a frame each read
// their box).
struct LuminanceOrder {
  std::vector<uint16_t> place, pixel;
};
const LuminanceOrder& Order() {
  static const LuminanceOrder order = [] {
    LuminanceOrder o;
    o.pixel.resize(65536);
    for (size_t q = 0; q < o.pixel.size(); ++q) o.pixel[q] = static_cast<uint16_t>(q);
    std::stable_sort(o.pixel.begin(), o.pixel.end(), [](uint16_t a, uint16_t b) { return Luminance(a) < Luminance(b); });
    o.place.resize(65536);
    for (size_t k = 0; k < o.pixel.size(); ++k) o.place[o.pixel[k]] = static_cast<uint16_t>(k);
    return o;
  }();
  return order;
}

// The pixels' places in the luminance order, counted by their high byte.
struct Places {
  uint32_t high[256] = {};
};
Places ToPlaces(std::vector<uint16_t>& pixels) {
  const LuminanceOrder& order = Order();
  Places places;
  for (uint16_t& p : pixels) {
    p = order.place[p];
    ++places.high[p >> 8];
  }
  return places;
}
// The `ka`th and `kb`th smallest places (from 0) of `pixels`, turned into
// places by ToPlaces: each one's high byte from the counts, then its low
// byte counted among the places of that high byte, both in one more pass.
// Nothing is reordered, where a selection by swapping costs several times
// as much on the lines of letters a frame's bands read.
void KthPlaces(const std::vector<uint16_t>& pixels, const Places& places, size_t ka, size_t kb, uint16_t* a,
               uint16_t* b) {
  const auto highOf = [&](size_t k, size_t& below) {
    below = 0;
    unsigned hb = 0;
    for (; hb < 255; ++hb) {
      if (below + places.high[hb] > k) break;
      below += places.high[hb];
    }
    return hb;
  };
  size_t belowA = 0, belowB = 0;
  const unsigned ha = highOf(ka, belowA), hb = highOf(kb, belowB);
  uint32_t lowA[256] = {}, lowB[256] = {};
  for (const uint16_t p : pixels) {
    const unsigned h = p >> 8;
    lowA[p & 255] += h == ha;
    lowB[p & 255] += h == hb;
  }
  const auto lowOf = [](const uint32_t (&low)[256], size_t k, size_t below) {
    unsigned lb = 0;
    for (; lb < 255; ++lb) {
      if (below + low[lb] > k) break;
      below += low[lb];
    }
    return lb;
  };
  *a = static_cast<uint16_t>(ha << 8 | lowOf(lowA, ka, belowA));
  *b = static_cast<uint16_t>(hb << 8 | lowOf(lowB, kb, belowB));
}
size_t IndexAt(const std::vector<uint16_t>& pixels, double at) {
  return static_cast<size_t>(at * static_cast<double>(pixels.size() - 1) + 0.5);
}

// The pixel at the share `at` (0..1) of the pixels ordered by luminance
// (the vector is used up).
uint16_t AtShare(std::vector<uint16_t>& pixels, double at) {
  const Places places = ToPlaces(pixels);
  uint16_t place = 0, same = 0;
  KthPlaces(pixels, places, IndexAt(pixels, at), IndexAt(pixels, at), &place, &same);
  return Order().pixel[place];
}

// The pixels at the shares `a` and `b` (0..1) of the pixels ordered by
// luminance (the vector is used up).
void AtShares(std::vector<uint16_t>& pixels, double a, double b, uint16_t* pa, uint16_t* pb) {
  const Places places = ToPlaces(pixels);
  uint16_t placeA = 0, placeB = 0;
  KthPlaces(pixels, places, IndexAt(pixels, a), IndexAt(pixels, b), &placeA, &placeB);
  *pa = Order().pixel[placeA];
  *pb = Order().pixel[placeB];
}

// What a text of `colourRef` whose letters show only part of its colour
// reads least well over in `area` (every `step`th pixel of every `step`th
// row): the pixel it reads against least well (as PixelBehindText), and the
// one that, lying under its letters, takes most from them (the darkest
// tenth under a light text, the lightest under a dark one): over a ground
// that is not the same all along, a letter over the one reads against the
// other beside it.
struct LettersBehind {
  uint16_t against = 0, under = 0;
};
LettersBehind BehindLetters(const Surface& surface, Rect area, uint32_t colourRef, int step) {
  const bool dark = !BlackStandsOutMore(ColourRefLuminance(colourRef));
  std::vector<uint16_t>& pixels = Sample(surface, area, [](uint16_t p) { return p; }, step);
  LettersBehind b;
  if (pixels.empty()) {
    b.against = b.under = dark ? 0x0000 : 0xFFFF;
    return b;
  }
  AtShares(pixels, dark ? 0.1 : 0.9, dark ? 0.9 : 0.1, &b.against, &b.under);
  return b;
}

// PixelBehindText from every `step`th pixel of every `step`th row.
uint16_t PixelBehind(const Surface& surface, Rect area, uint32_t colourRef, int step) {
  const bool dark = !BlackStandsOutMore(ColourRefLuminance(colourRef));
  std::vector<uint16_t>& pixels = Sample(surface, area, [](uint16_t p) { return p; }, step);
  if (pixels.empty()) return dark ? 0x0000 : 0xFFFF;
  return AtShare(pixels, dark ? 0.1 : 0.9);
}

}  // namespace

uint16_t PixelBehindText(const Surface& surface, Rect area, uint32_t colourRef) {
  return PixelBehind(surface, area, colourRef, 2);
}

double TextShare(double letters, int alpha) {
  // The text buttons blend a translucent text at alpha / 256 (an alpha of 1
  // to 3 at 140); 0, and 256 or more, draw it opaque.
  if (alpha <= 0 || alpha >= 256) return letters;
  return letters * (alpha > 3 ? alpha : 140) / 256.0;
}

uint16_t TintUnderTextOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                           double share) {
  if (share >= 1.0) return PackTintOver(rgb, colourRef, alpha, PixelBehindText(surface, area, colourRef));
  const LettersBehind b = BehindLetters(surface, area, colourRef, 2);
  return PackTintOver(rgb, colourRef, alpha, b.against, share, b.under);
}

uint16_t TintPixelUnderTextOver(const Surface& surface, Rect area, uint16_t colour, uint32_t colourRef, int alpha,
                                double share) {
  const float rgb[3] = {(colour >> 11) / 31.0f, ((colour >> 5) & 63) / 63.0f, (colour & 31) / 31.0f};
  const uint16_t tint = TintUnderTextOver(surface, area, rgb, colourRef, alpha, share);
  return tint == PackEmitterColor(rgb) ? colour : tint;
}

uint16_t TintApartOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                       double apart) {
  std::vector<uint16_t>& pixels = Sample(surface, area, [](uint16_t p) { return p; });
  const uint16_t behind = pixels.empty() ? 0x0000 : AtShare(pixels, 0.5);
  return PackTintApartOver(rgb, colourRef, alpha, behind, apart);
}

double ButtonTextShare(const char* text, int fontHeight, TextDrawn drawn) {
  double least = 1.0;
  if (!text) return TextShare(least, drawn.alpha);
  char piece[kTextButtonLineMax + 1];
  for (const char* rest = text;;) {
    const char* end = std::strchr(rest, '\n');
    const size_t length = std::min(end ? static_cast<size_t>(end - rest) : std::strlen(rest), kTextButtonLineMax);
    std::memcpy(piece, rest, length);
    piece[length] = '\0';
    const TextInk ink = FaceTextInk(piece, 0, 0, fontHeight, "Arial", 1, drawn.bold);
    if (!ink.box.Empty()) least = std::min(least, ink.share);
    if (!end) break;
    rest = end + 1;
  }
  return TextShare(least, drawn.alpha);
}

double FaceShare(int fontHeight, TextDrawn drawn) {
  return ButtonTextShare("Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss Tt Uu Vv Ww Xx Yy Zz 0123456789",
                         fontHeight, drawn);
}

uint32_t BlackOrWhiteOver(const Surface& surface, Rect area, uint16_t fill, int alpha) {
  // A box of 0, the panels' colour key, draws nothing.
  const int a = fill == 0x0000 ? 0 : std::clamp(alpha, 0, 256);
  std::vector<uint16_t>& pixels = Sample(surface, area, [&](uint16_t p) { return AlphaBlendPixel(fill, p, a); });
  const uint16_t median = pixels.empty() ? fill : AtShare(pixels, 0.5);
  return BlackStandsOutMore(Luminance(median)) ? 1u : 0u;
}

TextBand BandUnderText(const Surface& surface, Rect line, uint32_t colourRef, TextVeil veil, double share) {
  const int veilAlpha = std::clamp(veil.alpha, 0, 256);
  const auto veiled = [&](uint16_t p) { return veilAlpha > 0 ? AlphaBlendPixel(veil.colour, p, veilAlpha) : p; };
  const uint16_t colour = static_cast<uint16_t>(((colourRef & 0xF8) << 8) | ((colourRef >> 5) & 0x7E0) |
                                                ((colourRef >> 19) & 0x1F));
  // Which band: the one a text of this colour reads better on.
  const double text = veilAlpha > 0 ? Luminance(veiled(colour)) : ColourRefLuminance(colourRef);
  TextBand band;
  band.colour = BlackStandsOutMore(text) ? 0x0841 : 0xFFFF;
  const LettersBehind behind = BehindLetters(surface, line, colourRef, 1);
  // The letters as they show over the pixel `under`, against the pixel `p`
  // (the band drawn over both), both through the veil.
  const auto reads = [&](uint16_t p, uint16_t under) {
    const double g = Luminance(veiled(p));
    const double l = share >= 1.0 ? text : Luminance(veiled(LettersOver(under, colourRef, share)));
    return (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05) >= 5.0;
  };
  if (Intersect(line, surface.Bounds()).Empty() || reads(behind.against, behind.under)) return band;
  band.alpha = 30;  // a box draws at 20 at the least
  while (band.alpha < 255 && !reads(AlphaBlendPixel(band.colour, behind.against, band.alpha),
                                    AlphaBlendPixel(band.colour, behind.under, band.alpha))) {
    band.alpha = std::min(band.alpha + 15, 255);
  }
  return band;
}

void DrawTextBand(Surface* surface, Rect line, TextBand band) {
  if (!surface || band.alpha <= 0 || line.Empty()) return;
  DrawRoundedBox(surface, line.left - 2, line.top, line.Width() + 4, line.Height(), band.colour, 0, band.alpha, 0, 0,
                 0, gAlphaBlitMethod);
}

void BandUnderButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                         int lineHeight, uint32_t colourRef, int inset, TextVeil veil, TextDrawn drawn,
                         bool bodiesOnly) {
  if (!gBackBuffer) return;
  ForEachButtonLineInk(text, x, y, width, height, fontHeight, centred, lineHeight, drawn.bold,
                       [&](const TextInk& letters) {
                         // Under the letters' box with a row above and below it
                         // (the ground that frames their tops and feet), as
                         // judged there or in that box less the inset; or
                         // under the box less the inset alone.
                         const Rect& ink = letters.box;
                         const Rect line{ink.left, ink.top - 1, ink.right, ink.bottom + 1};
                         const Rect bodies{ink.left + inset, ink.top + inset, ink.right - inset, ink.bottom - inset};
                         const Rect judged = inset > 0 ? bodies : line;
                         DrawTextBand(gBackBuffer, inset > 0 && bodiesOnly ? bodies : line,
                                      BandUnderText(*gBackBuffer, judged, colourRef, veil,
                                                    TextShare(letters.share, drawn.alpha)));
                       });
}

uint32_t BlackOrWhiteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                                int lineHeight, TextVeil veil, TextDrawn drawn) {
  if (!gBackBuffer) return 0;
  std::vector<uint16_t>& pixels = Samples();
  pixels.clear();
  ForEachButtonLineInk(text, x, y, width, height, fontHeight, centred, lineHeight, drawn.bold,
                       [&](const TextInk& line) {
                         SampleInto(pixels, *gBackBuffer, line.box, [](uint16_t p) { return p; });
                       });
  const uint32_t choice = pixels.empty() || BlackStandsOutMore(Luminance(AtShare(pixels, 0.5))) ? 1u : 0u;
  ForEachButtonLineInk(text, x, y, width, height, fontHeight, centred, lineHeight, drawn.bold,
                       [&](const TextInk& line) {
                         DrawTextBand(gBackBuffer, line.box,
                                      BandUnderText(*gBackBuffer, line.box, TextButtonColour(choice), veil,
                                                    TextShare(line.share, drawn.alpha)));
                       });
  return choice;
}
