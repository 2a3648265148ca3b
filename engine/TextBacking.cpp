#include "engine/TextBacking.h"

#include <algorithm>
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

// Every second pixel of every second row of the area cut to the surface,
// each through `as`, added to `pixels`: enough to judge a box by.
template <class As>
void SampleInto(std::vector<uint16_t>& pixels, const Surface& surface, Rect area, const As& as) {
  const Rect r = Intersect(area, surface.Bounds());
  if (r.Empty()) return;
  const size_t more = static_cast<size_t>((r.Width() + 1) / 2) * static_cast<size_t>((r.Height() + 1) / 2);
  if (pixels.capacity() < pixels.size() + more) {
    // Room for the whole surface at once, so that it is made only once.
    const size_t whole = static_cast<size_t>((surface.Width() + 1) / 2) * static_cast<size_t>((surface.Height() + 1) / 2);
    pixels.reserve(std::max(pixels.size() + more, whole));
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    const uint16_t* row = surface.Row(y);
    for (int x = r.left; x < r.right; x += 2) pixels.push_back(as(row[x]));
  }
}

// The samples of the area alone (the kept buffer, emptied first).
template <class As>
std::vector<uint16_t>& Sample(const Surface& surface, Rect area, const As& as) {
  std::vector<uint16_t>& pixels = Samples();
  pixels.clear();
  SampleInto(pixels, surface, area, as);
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

// The pixel at the share `at` (0..1) of the pixels ordered by luminance
// (the vector is used up).
uint16_t AtShare(std::vector<uint16_t>& pixels, double at) {
  const LuminanceOrder& order = Order();
  for (uint16_t& p : pixels) p = order.place[p];
  const auto k = static_cast<std::ptrdiff_t>(at * static_cast<double>(pixels.size() - 1) + 0.5);
  std::nth_element(pixels.begin(), pixels.begin() + k, pixels.end());
  return order.pixel[pixels[static_cast<size_t>(k)]];
}

}  // namespace

uint16_t PixelBehindText(const Surface& surface, Rect area, uint32_t colourRef) {
  const bool dark = !BlackStandsOutMore(ColourRefLuminance(colourRef));
  std::vector<uint16_t>& pixels = Sample(surface, area, [](uint16_t p) { return p; });
  if (pixels.empty()) return dark ? 0x0000 : 0xFFFF;
  return AtShare(pixels, dark ? 0.1 : 0.9);
}

uint16_t TintUnderTextOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha) {
  return PackTintOver(rgb, colourRef, alpha, PixelBehindText(surface, area, colourRef));
}

uint16_t TintPixelUnderTextOver(const Surface& surface, Rect area, uint16_t colour, uint32_t colourRef, int alpha) {
  const float rgb[3] = {(colour >> 11) / 31.0f, ((colour >> 5) & 63) / 63.0f, (colour & 31) / 31.0f};
  const uint16_t tint = TintUnderTextOver(surface, area, rgb, colourRef, alpha);
  return tint == PackEmitterColor(rgb) ? colour : tint;
}

uint16_t TintApartOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                       double apart) {
  std::vector<uint16_t>& pixels = Sample(surface, area, [](uint16_t p) { return p; });
  const uint16_t behind = pixels.empty() ? 0x0000 : AtShare(pixels, 0.5);
  return PackTintApartOver(rgb, colourRef, alpha, behind, apart);
}

uint32_t BlackOrWhiteOver(const Surface& surface, Rect area, uint16_t fill, int alpha) {
  // A box of 0, the panels' colour key, draws nothing.
  const int a = fill == 0x0000 ? 0 : std::clamp(alpha, 0, 256);
  std::vector<uint16_t>& pixels = Sample(surface, area, [&](uint16_t p) { return AlphaBlendPixel(fill, p, a); });
  const uint16_t median = pixels.empty() ? fill : AtShare(pixels, 0.5);
  return BlackStandsOutMore(Luminance(median)) ? 1u : 0u;
}

TextBand BandUnderText(const Surface& surface, Rect line, uint32_t colourRef, TextVeil veil) {
  const int veilAlpha = std::clamp(veil.alpha, 0, 256);
  const auto veiled = [&](uint16_t p) { return veilAlpha > 0 ? AlphaBlendPixel(veil.colour, p, veilAlpha) : p; };
  const uint16_t letters = static_cast<uint16_t>(((colourRef & 0xF8) << 8) | ((colourRef >> 5) & 0x7E0) |
                                                 ((colourRef >> 19) & 0x1F));
  const double text = veilAlpha > 0 ? Luminance(veiled(letters)) : ColourRefLuminance(colourRef);
  TextBand band;
  band.colour = BlackStandsOutMore(text) ? 0x0841 : 0xFFFF;
  const uint16_t behind = PixelBehindText(surface, line, colourRef);
  const auto reads = [&](uint16_t p) {
    const double l = Luminance(veiled(p));
    return (std::max(l, text) + 0.05) / (std::min(l, text) + 0.05) >= 5.0;
  };
  if (Intersect(line, surface.Bounds()).Empty() || reads(behind)) return band;
  band.alpha = 30;  // a box draws at 20 at the least
  while (band.alpha < 255 && !reads(AlphaBlendPixel(band.colour, behind, band.alpha))) {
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
                         int lineHeight, uint32_t colourRef, int inset, TextVeil veil) {
  if (!gBackBuffer) return;
  ForEachButtonTextLine(text, x, y, width, height, fontHeight, centred, lineHeight, [&](const Rect& ink) {
    // The letters' box with a row above and below it (the ground that
    // frames their tops and feet), or that box less the inset.
    const Rect line = inset > 0 ? Rect{ink.left + inset, ink.top + inset, ink.right - inset, ink.bottom - inset}
                                : Rect{ink.left, ink.top - 1, ink.right, ink.bottom + 1};
    DrawTextBand(gBackBuffer, line, BandUnderText(*gBackBuffer, line, colourRef, veil));
  });
}

uint32_t BlackOrWhiteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                                int lineHeight, TextVeil veil) {
  if (!gBackBuffer) return 0;
  std::vector<uint16_t>& pixels = Samples();
  pixels.clear();
  ForEachButtonTextLine(text, x, y, width, height, fontHeight, centred, lineHeight, [&](const Rect& line) {
    SampleInto(pixels, *gBackBuffer, line, [](uint16_t p) { return p; });
  });
  const uint32_t choice = pixels.empty() || BlackStandsOutMore(Luminance(AtShare(pixels, 0.5))) ? 1u : 0u;
  ForEachButtonTextLine(text, x, y, width, height, fontHeight, centred, lineHeight, [&](const Rect& line) {
    DrawTextBand(gBackBuffer, line, BandUnderText(*gBackBuffer, line, TextButtonColour(choice), veil));
  });
  return choice;
}
