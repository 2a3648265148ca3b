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

// How a button's text is drawn, as far as the colour its letters show goes:
// bold (1) or regular (0) "Arial", and the alpha the text buttons take (0
// opaque).
struct TextDrawn {
  int bold = 1;
  int alpha = 0;
};
// The share of the text's colour that letters showing `letters` of it (a
// TextInk's share) show once the text is drawn at the text buttons' `alpha`.
double TextShare(double letters, int alpha);
// The share of its colour a button's text of the height `fontHeight` shows
// (its line that shows the least), drawn as `drawn` says: what the box and
// the band under it are worked out for.
double ButtonTextShare(const char* text, int fontHeight, TextDrawn drawn = {});
// The share a line of the face of the height `fontHeight` shows (a line of
// its letters and digits), drawn as `drawn` says: what a box that several
// texts of that face and larger ones lie on is worked out for.
double FaceShare(int fontHeight, TextDrawn drawn = {});

// The tint of a box of the colour `rgb` (0..1) drawn at `alpha` over `area`
// under text of the colour `colourRef`: PackTintOver against
// PixelBehindText. Where its letters show only `share` of its colour
// (ButtonTextShare; 1, its colour alone), they are taken over the pixel of
// `area` that takes most from them (the darkest tenth under a light text,
// the lightest under a dark one) against PixelBehindText's.
uint16_t TintUnderTextOver(const Surface& surface, Rect area, const float rgb[3], uint32_t colourRef, int alpha,
                           double share = 1.0);

// The same for a box of the pixel `colour`: the colour itself where the
// text reads on it already, else its tint (hue kept).
uint16_t TintPixelUnderTextOver(const Surface& surface, Rect area, uint16_t colour, uint32_t colourRef, int alpha,
                                double share = 1.0);

// The tint of a box that marks a state (a selected tab) drawn at `alpha`
// over `area`, under text of the colour `colourRef`: PackTintApartOver
// against the median pixel there (the place as it shows unmarked; a frame's
// edge across it does not decide it). Where the text, as its letters show
// it, needs more than the box may give and still stand apart, the band
// under its letters gives the rest.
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
// against least well (as PixelBehindText finds it, but from every pixel of
// the line: a band is judged by all that lies under its letters), both seen
// through `veil`; alpha 0 where it reads already. The text is taken as its
// letters show it: `share` of its colour over what lies behind them
// (TextInk's share, times the text's own alpha: TextShare), not its colour
// alone, which smoothed and small letters never show; and over the pixel
// of the line that takes most from them (the darkest tenth under a light
// text, the lightest under a dark one), as one letter may lie over it and
// read against the other beside it.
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
TextBand BandUnderText(const Surface& surface, Rect line, uint32_t colourRef, TextVeil veil = {}, double share = 1.0);
// Draws `band` on `surface` under `line`, 2 pixels wider on each side (its
// letters' ends); nothing for a band of alpha 0.
void DrawTextBand(Surface* surface, Rect line, TextBand band);

// The bands a button's text of `colourRef` needs on the back buffer as it
// is now, drawn there: one under each line as the text buttons lay the
// text out (ForEachButtonLineInk, in the weight `drawn` names), as
// BandUnderText finds it for that line's letters as they show (drawn at
// `drawn`'s alpha), under the line with a row above and below it (the
// ground that frames the letters' tops and feet), judged there or in the
// line less `inset` pixels on every side (where a box's edge or a divider
// may run, under no letter's body: it does not decide the band). With
// `bodiesOnly`, under the line less the inset alone (where the box round
// the letters must keep its own colour: a selected tab's).
void BandUnderButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                         int lineHeight, uint32_t colourRef, int inset = 0, TextVeil veil = {}, TextDrawn drawn = {},
                         bool bodiesOnly = false);

// The colour, as DrawTextButton takes it (1 black, 0 white), of a button's
// text written on the back buffer as it is now (its box drawn): black or
// white, whichever stands out more from the median of what lies under its
// lines; where that one still falls short on a line, the band under that
// line, drawn.
uint32_t BlackOrWhiteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                                int lineHeight, TextVeil veil = {}, TextDrawn drawn = {});
