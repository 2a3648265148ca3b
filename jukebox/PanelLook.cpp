// The colours, layers, hover tests and text of the jukebox panels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/PanelParts.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "tumblix/Arena.h"

namespace jbx {

namespace {
constexpr uint16_t kBackdrops[15] = {0x0001, 0x07E0, 0xF800, 0x001F, 0xF81F, 0xFFFF, 0xFFE0,
                                     0x07FF, 0xFD20, 0x8010, 0x8410, 0x4208, 0x0000, 0x0000, 0x0000};
constexpr int kSeekSlot = 26;

// A box inside its one-pixel edge (the box itself when too thin for one).
Rect Interior(int x, int y, int w, int h) {
  return w > 2 && h > 2 ? Rect{x + 1, y + 1, x + w - 1, y + h - 1} : Rect{x, y, x + w, y + h};
}
}  // namespace

double PanelTextShare() { return FaceShare(kPanelSmallestFont); }

TextVeil TitleStripVeil(const Look& look) {
  // A box raises an alpha under 20 to 20; its texture shows through at the
  // texture alpha besides.
  const bool textured = !gPanelNoTexture && gPanelTexture.state;
  return TextVeil{look.backdrop, std::min(kTitleStripAlpha + (textured ? kTitleStripTextureAlpha : 0), 255)};
}

void TakeCycleColours(uint16_t out[5]) {
  for (int k = 0; k < 5; ++k) out[k] = PackEmitterColor(gArena.menuColorCycles[k].colour);
}

void TakeCycleRgb(float out[5][3]) {
  for (int k = 0; k < 5; ++k) std::copy_n(gArena.menuColorCycles[k].colour, 3, out[k]);
}

void AdvanceCycles() {
  gArena.menuColorCycles[0].speed = gJukeboxAnimationSpeed;
  for (Emitter& e : gArena.menuColorCycles) AnimateColor(&e);
}

Look TakeLook() {
  Look look;
  uint16_t c[5];
  TakeCycleColours(c);
  look.a = c[0];
  look.b = c[1];
  look.c = c[2];
  look.d = c[3];
  look.e = c[4];
  TakeCycleRgb(look.cycle);
  SchemeColours(gJukeboxTextScheme, look.e, &look.border, &look.text);
  const uint32_t text = TextButtonColour(look.text);
  look.a = PackTintOver(look.cycle[kColourA], text, 255, 0);
  look.c = PackTintOver(look.cycle[kColourC], text, 255, 0);
  look.backdrop = BackdropColour(gJukeboxBackdrop);
  AdvanceCycles();
  AnimateColor(&gFloatSliders[kSeekSlot].trackColor);
  return look;
}

void SchemeColours(int32_t scheme, uint16_t e, uint16_t* border, uint32_t* text) {
  switch (scheme) {
    case 0: *border = 0x0000; *text = 1; break;
    case 1: *border = 0x07C0; *text = 0x00FF00; break;
    case 2: *border = 0xF800; *text = 0x0000FF; break;
    case 3: *border = 0x001F; *text = 0xFF0000; break;
    case 4: *border = 0xF81F; *text = 0xFF00FF; break;
    case 5: *border = 0xFFFF; *text = 0; break;
    default: *border = e; *text = e; break;
  }
}

uint16_t BackdropColour(int32_t backdrop) {
  if (backdrop < 0 || backdrop >= 15) return 0;
  return kBackdrops[backdrop];
}

void Layer(int x, int y, int w, int h, uint16_t fill, uint16_t border, int alpha) {
  gFrontEnd.DrawPanel(x, y, w, h, fill, border, std::clamp(alpha, 0, 255), 0);
}

uint16_t Under(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha,
               double share) {
  // The layer service raises an alpha below 20 to 20. What lies under the
  // text is read inside the box's one-pixel edge: a frame's line along the
  // edge (the panel's divider over the button row, the page's top edge under
  // the tabs) lies under no letter, and would darken the box to black.
  return TintUnderTextOver(*gBackBuffer, Interior(x, y, w, h), look.cycle[which], TextButtonColour(text),
                           std::clamp(alpha, 20, 255), share);
}

void LayerUnder(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha) {
  Layer(x, y, w, h, Under(look, which, text, x, y, w, h, alpha), look.border, alpha);
}

void LayerApart(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha) {
  // Beyond the 3 : 1 that a state of a control asks, so that it holds beside
  // every other tab, whose places differ a little.
  constexpr double kApart = 3.5;
  const int a = std::clamp(alpha, 20, 255);
  const uint16_t fill =
      TintApartOver(*gBackBuffer, Interior(x, y, w, h), look.cycle[which], TextButtonColour(text), a, kApart);
  Layer(x, y, w, h, fill, look.border, alpha);
}

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

bool Clicked(int x, int y, int w, int h) {
  if (!Over(x, y, w, h) || !gMouseReleased || !gMouseButtons[0]) return false;
  gMouseReleased = 0;
  return true;
}

// The panel's texts lie over the game in play (its boxes are translucent):
// a band goes under the letters where what lies there would not let the
// text read, whatever the tint of the box under it. The letters' box is
// read less its one-pixel rim, where a box's edge or a divider may run (it
// lies under no letter's body and does not decide the band).
constexpr int kLettersInside = 1;

void Text(const char* text, int x, int y, int w, int h, int font, uint32_t colour, TextVeil veil) {
  BandUnderButtonText(text, x, y, w, h, font, false, 15, TextButtonColour(colour), kLettersInside, veil);
  DrawTextButton(gBackBuffer, text, x, y, w, h, font, "Arial", colour, 15, 1, 0, 1);
}

void TabText(const char* text, int x, int y, int w, int h, int font, uint32_t colour) {
  BandUnderButtonText(text, x, y, w, h, font, false, 15, TextButtonColour(colour), kLettersInside, TextVeil{},
                      TextDrawn{}, true);
  DrawTextButton(gBackBuffer, text, x, y, w, h, font, "Arial", colour, 15, 1, 0, 1);
}

void TextCentred(const char* text, int x, int y, int w, int h, int font, uint32_t colour) {
  BandUnderButtonText(text, x, y, w, h, font, true, 15, TextButtonColour(colour), kLettersInside);
  DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, font, "Arial", colour, 15, 1, 0, 1);
}

char ShuffleGlyph(int32_t shuffleWord) { return static_cast<char>(shuffleWord == 1 ? 0xB1 : 0xA4); }

int32_t MusicWord() { return gArena.settings ? gArena.settings->music : 0; }
int32_t MusicTypeWord() { return gArena.settings ? gArena.settings->musicOptionsWord : 0; }
int32_t ShuffleWord() { return gArena.settings ? gArena.settings->jukeboxPanelState : 0; }
void FlipShuffleWord() {
  if (gArena.settings) gArena.settings->jukeboxPanelState = gArena.settings->jukeboxPanelState == 1 ? 0 : 1;
}

JukeboxSong* CurrentLibrarySong() {
  auto& folders = gMusicLibrary.folders;
  if (gSongFolder < 0 || gSongFolder >= static_cast<int32_t>(folders.size())) return nullptr;
  auto& songs = folders[gSongFolder].songs;
  if (gSongIndex < 0 || gSongIndex >= static_cast<int32_t>(songs.size())) return nullptr;
  return &songs[gSongIndex];
}

int32_t CurrentPlayCount() {
  const JukeboxSong* song = CurrentLibrarySong();
  return song ? song->playCount : 0;
}

namespace {
struct MinSec {
  int m, s;
};
MinSec Split(double seconds) {
  const double t = std::trunc(seconds);
  const int whole = std::isfinite(t) && std::fabs(t) < 2e9 ? static_cast<int>(t) : 0;
  return MinSec{whole / 60, whole % 60};
}
}  // namespace

LabelText TimeLine(double position, double length, double end, int32_t count) {
  const MinSec p = Split(position), l = Split(length), e = Split(end), r = Split(end - position);
  LabelText out;
  char* line = out.text;
  constexpr size_t kSize = sizeof out.text;
  if (l.m < 0 && l.s < 0) {
    std::snprintf(line, kSize, "Time: %02d:%02d  | %02d:%02d | %02d:%02d Ct: %d", p.m, p.s, r.m, r.s, e.m, e.s,
                  count);
  } else {
    std::snprintf(line, kSize, "Time: %02d:%02d / %02d:%02d  | %02d:%02d | %02d:%02d Ct: %d", p.m, p.s, l.m, l.s,
                  r.m, r.s, e.m, e.s, count);
  }
  return out;
}

}  // namespace jbx
