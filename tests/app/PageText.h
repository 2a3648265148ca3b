#pragma once
// Whether the back buffer shows a text drawn with the text buttons over a
// translucent page.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Display.h"
#include "engine/TextButton.h"
#include "tests/scores/HudText.h"

// True when the back buffer shows the text as the page draws it, in white
// over its translucent panels: every bright pixel of the text drawn alone
// on black is bright on the page (give or take one in 25), and the page
// adds few bright pixels of its own next to it (smoothed edges over a
// lighter panel: one in 5).
// Only the box's first `band` rows are compared (all of them for 0).
inline bool PageShows(const char* text, int x, int y, int w, int h, int font, bool centred = false, int band = 0) {
  Surface* alone = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  alone->Fill(0, nullptr);
  if (centred) DrawTextButtonCentred(alone, text, x, y, w, h, font, "Arial", 0xFFFFFF, 15, 1, 255, 1);
  else DrawTextButton(alone, text, x, y, w, h, font, "Arial", 0xFFFFFF, 15, 1, 255, 1);
  const int rows = band > 0 ? band : h;
  const auto expected = BrightPixels(*alone, x, y, w, rows);
  ReleaseSurface(alone);
  if (expected.size() < 10) return false;
  int left = 800, right = 0;
  for (const auto& p : expected) left = std::min(left, p.first), right = std::max(right, p.first);
  const auto shown = BrightPixels(*gBackBuffer, left - 1, y, right - left + 3, rows);
  size_t missing = 0, extra = 0;
  for (const auto& p : expected) missing += shown.count(p) == 0;
  for (const auto& p : shown) extra += expected.count(p) == 0;
  if (std::getenv("HUD_TEXT_DEBUG")) std::fprintf(stderr, "%s: expected %zu missing %zu extra %zu\n", text, expected.size(), missing, extra);
  return missing * 25 <= expected.size() && extra * 5 <= expected.size();
}

// True when what `draw` puts on a black page (the bitmap font's glyphs) is
// on the back buffer pixel for pixel.
template <typename Draw>
bool GlyphsShown(Draw draw) {
  Surface* page = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  page->Fill(0, nullptr);
  Surface* shown = gBackBuffer;
  gBackBuffer = page;
  draw();
  gBackBuffer = shown;
  size_t glyph = 0, same = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const uint16_t p = page->Row(y)[x];
      if (p == 0) continue;
      ++glyph;
      same += shown->Row(y)[x] == p;
    }
  }
  ReleaseSurface(page);
  return glyph >= 10 && same == glyph;
}
