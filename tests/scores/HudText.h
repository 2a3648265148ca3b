#pragma once
// Whether the back buffer shows a text where the HUD draws it: the text is
// drawn alone on black with the same text button, and the bright pixels
// around it must be the same in both pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/Display.h"
#include "engine/TextButton.h"

// The surface's pixels in the box that are bright (every colour field above
// three quarters), as (x, y) pairs.
inline std::set<std::pair<int, int>> BrightPixels(const Surface& s, int x, int y, int w, int h) {
  std::set<std::pair<int, int>> out;
  for (int j = std::max(y, 0); j < std::min(y + h, 600); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, 800); ++i) {
      const uint16_t p = s.Row(j)[i];
      if ((p >> 11) > 23 && ((p >> 5) & 63) > 47 && (p & 31) > 23) out.insert({i, j});
    }
  return out;
}

// True when the back buffer shows `text` as DrawTextButton (or its centred
// form) draws it in white into that box: the bright pixels of the box's
// first `band` rows (all of them for 0), next to the text, are those of the
// text drawn alone on black, give or take a few at the glyphs' smoothed
// edges (one in 25). HUD_TEXT_DEBUG=1 draws the comparison on stderr.
inline bool ShowsText(const char* text, int x, int y, int w, int h, int font, bool centred = false, int band = 0) {
  Surface* alone = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  alone->Fill(0, nullptr);
  if (centred) DrawTextButtonCentred(alone, text, x, y, w, h, font, "Arial", 0xFFFFFF, 15, 1, 255, 1);
  else DrawTextButton(alone, text, x, y, w, h, font, "Arial", 0xFFFFFF, 15, 1, 255, 1);
  const int rows = band > 0 ? band : h;
  const auto expected = BrightPixels(*alone, x, y, w, rows);
  ReleaseSurface(alone);
  if (expected.empty()) return false;
  // Only next to the text: a panel's own border may be bright too.
  int left = 800, right = 0;
  for (const auto& p : expected) left = std::min(left, p.first), right = std::max(right, p.first);
  const auto shown = BrightPixels(*gBackBuffer, left - 1, y, right - left + 3, rows);
  size_t differ = 0;
  for (const auto& p : expected) differ += shown.count(p) == 0;
  for (const auto& p : shown) differ += expected.count(p) == 0;
  if (std::getenv("HUD_TEXT_DEBUG")) {
    std::fprintf(stderr, "%s: expected %zu shown %zu differ %zu\n", text, expected.size(), shown.size(), differ);
    for (int j = y; j < y + rows; ++j) {
      for (int i = left - 1; i <= right + 1 && i < 800; ++i) {
        const bool e = expected.count({i, j}) != 0, v = shown.count({i, j}) != 0;
        std::fputc(e && v ? '#' : (e ? 'E' : (v ? 'S' : '.')), stderr);
      }
      std::fputc('\n', stderr);
    }
  }
  return expected.size() >= 10 && differ * 25 <= expected.size();
}
