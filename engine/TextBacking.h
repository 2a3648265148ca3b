#pragma once
// What lies behind a text, read off the surface it is about to be drawn on:
// the pixel that the tint of a box under the text is worked out against, and
// whether black or white stands out more from a box. Screens draw their boxes
// translucent over whatever the frame holds there (a dark scene, a pale
// page), so what reads is decided by what is there.
#include <cstdint>

#include "engine/Display.h"

// The pixel of `area` (cut to the surface) that a text of the colour
// `colourRef` (0x00BBGGRR) reads against least well, leaving out the tenth
// of the area most against it (a star or a thin line does not decide a
// whole box): the lightest pixel under a text that reads better on black
// than on white, else the darkest. An area wholly off the surface gives
// white under such a text, else black.
uint16_t PixelBehindText(const Surface& surface, Rect area, uint32_t colourRef);

// The tint of a box of the colour `rgb` (0..1) drawn at `alpha` over `area`
// under text of the colour `colourRef`: PackTintOver against
// PixelBehindText.
uint16_t TintUnderTextOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha);

// The same for a box of the pixel `colour`: the colour itself where the
// text reads on it already, else its tint (hue kept).
uint16_t TintPixelUnderTextOver(const Surface& surface, Rect area, uint16_t colour, uint32_t colourRef, int alpha);

// The tint of a box that marks a state (a selected tab) drawn at `alpha`
// over `area`, under text of the colour `colourRef`: PackTintApartOver
// against the median pixel there (the place as it shows unmarked; a frame's
// edge across it does not decide it).
uint16_t TintApartOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                       double apart);

// The text colour, as DrawTextButton takes it (1 black, 0 white), that stands
// out more from a box of `fill` drawn at `alpha` over `area`: measured
// against the median luminance of the box's blend over the pixels there (a
// box of 0, the panels' colour key, draws nothing over them).
uint32_t BlackOrWhiteOver(const Surface& surface, Rect area, uint16_t fill, int alpha);

// A band under a line of text, where the box under it, tinted as far as it
// may be, still leaves the text short of what reads: a translucent box over
// a bright piece of the game in play, whose light shows through any tint.
// Dark (0x0841) under a text that reads better on black than on white,
// light (white) under a darker one, at the least alpha from 30 in steps of
// 15 that lets the text read at 5 : 1 over the pixel of `line` it reads
// against least well (PixelBehindText), both seen through `veil`; alpha 0
// where it reads already.
struct TextBand {
  uint16_t colour = 0;
  int alpha = 0;
};
// A veil that a control draws over its text once written (a hover button's
// overlay box): the text and what lies behind it are seen through it, and
// the text must read there. Alpha 0: none.
struct TextVeil {
  uint16_t colour = 0;
  int alpha = 0;
};
TextBand BandUnderText(const Surface& surface, Rect line, uint32_t colourRef, TextVeil veil = {});
// Draws `band` on `surface` under `line`, 2 pixels wider on each side (its
// letters' ends); nothing for a band of alpha 0.
void DrawTextBand(Surface* surface, Rect line, TextBand band);

// The bands a button's text of `colourRef` needs on the back buffer as it
// is now, drawn there: one under each line as the text buttons lay the
// text out (ForEachButtonTextLine), as BandUnderText finds it for that line
// with a row above and below it (the ground that frames the letters' tops and
// feet), or for that line less `inset` pixels on every side (where a box's
// edge or a divider may run, under no letter's body).
void BandUnderButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                         int lineHeight, uint32_t colourRef, int inset = 0, TextVeil veil = {});

// The colour, as DrawTextButton takes it (1 black, 0 white), of a button's
// text written on the back buffer as it is now (its box drawn): black or
// white, whichever stands out more from the median of what lies under its
// lines; where that one still falls short on a line, the band under that
// line, drawn.
uint32_t BlackOrWhiteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                                int lineHeight, TextVeil veil = {});
