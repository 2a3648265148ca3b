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
