#include "engine/TextBacking.h"

#include <algorithm>
#include <vector>

#include "engine/ColorMath.h"
#include "engine/AlphaBlit.h"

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

// Every second pixel of every second row of the area cut to the surface,
// each through `as`: enough to judge a box by.
template <class As>
std::vector<uint16_t> Sample(const Surface& surface, Rect area, const As& as) {
  const Rect r = Intersect(area, surface.Bounds());
  std::vector<uint16_t> pixels;
  if (r.Empty()) return pixels;
  pixels.reserve(static_cast<size_t>((r.Width() + 1) / 2) * static_cast<size_t>((r.Height() + 1) / 2));
  for (int y = r.top; y < r.bottom; y += 2) {
    const uint16_t* row = surface.Row(y);
    for (int x = r.left; x < r.right; x += 2) pixels.push_back(as(row[x]));
  }
  return pixels;
}

bool ByLuminance(uint16_t a, uint16_t b) { return Luminance(a) < Luminance(b); }

// The pixel at the share `at` (0..1) of the pixels ordered by luminance.
uint16_t AtShare(std::vector<uint16_t>& pixels, double at) {
  const auto k = static_cast<std::ptrdiff_t>(at * static_cast<double>(pixels.size() - 1) + 0.5);
  std::nth_element(pixels.begin(), pixels.begin() + k, pixels.end(), ByLuminance);
  return pixels[static_cast<size_t>(k)];
}

}  // namespace

uint16_t PixelBehindText(const Surface& surface, Rect area, uint32_t colourRef) {
  const bool dark = !BlackStandsOutMore(ColourRefLuminance(colourRef));
  std::vector<uint16_t> pixels = Sample(surface, area, [](uint16_t p) { return p; });
  if (pixels.empty()) return dark ? 0x0000 : 0xFFFF;
  return AtShare(pixels, dark ? 0.1 : 0.9);
}

uint16_t TintUnderTextOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha) {
  return PackTintOver(rgb, colourRef, alpha, PixelBehindText(surface, area, colourRef));
}

uint16_t TintApartOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                       double apart) {
  std::vector<uint16_t> pixels = Sample(surface, area, [](uint16_t p) { return p; });
  const uint16_t behind = pixels.empty() ? 0x0000 : AtShare(pixels, 0.5);
  return PackTintApartOver(rgb, colourRef, alpha, behind, apart);
}

uint32_t BlackOrWhiteOver(const Surface& surface, Rect area, uint16_t fill, int alpha) {
  // A box of 0, the panels' colour key, draws nothing.
  const int a = fill == 0x0000 ? 0 : std::clamp(alpha, 0, 256);
  std::vector<uint16_t> pixels = Sample(surface, area, [&](uint16_t p) { return AlphaBlendPixel(fill, p, a); });
  const uint16_t median = pixels.empty() ? fill : AtShare(pixels, 0.5);
  return BlackStandsOutMore(Luminance(median)) ? 1u : 0u;
}
