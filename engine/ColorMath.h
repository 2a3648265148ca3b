#pragma once
// The engine's colour maths: RGB and HSV, the emitter record whose colour
// glows and cycles from frame to frame, and the packing of its 0..1
// components into a 16-bit pixel.
#include <cstddef>
#include <cstdint>

struct RgbColor {
  float red = 0.0f, green = 0.0f, blue = 0.0f;
};

// Hue in degrees (0 <= hue < 360 from RgbToHsv), saturation 0..1, value the
// largest component on the input's own scale.
struct HsvColor {
  float hue = 0.0f, saturation = 0.0f, value = 0.0f;
};

HsvColor RgbToHsv(float red, float green, float blue);
RgbColor HsvToRgb(const HsvColor* hsv);

// One animated colour source: the level scenery owns its set-up (rectangle,
// colour lists and schemes); the engine animates its colour once per frame.
// A stored record of 372 bytes; colours are RGB on 0..1.
struct Emitter {
  uint8_t active = 0;    // animated (and drawn by its owner) only while set
  float phase = 0.0f;    // position 0..1 within the current step
  int32_t step = 1;      // +1 or -1: direction of the phase, step through the list
  int32_t mode = 0;      // 1 hue cycle, 2 random fade, 3 swing, 4 colour-list walk
  int32_t spare0 = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;  // the owner's screen rectangle
  int32_t spare1 = 0, spare2 = 0, spare3 = 0;
  float startColour[3] = {};
  float endColour[3] = {};
  float colour[3] = {};  // the animated colour: what the owners draw with
  float speed = 0.0f;    // 0 or less: the colour stays
  float colourList[20][3] = {};
  int32_t colourCount = 0;  // entries in use (at most 20)
  int32_t listIndex = 0;
  uint8_t flag = 0;
  float holdLength = 0.0f, holdTimer = 0.0f;  // mode 4: the hold after a list step
  int32_t holding = 0;
  float startHue = 0.0f, endHue = 0.0f;  // degrees, swung between by mode 3
  int32_t spare4 = 0;
  float saturation = 1.0f, value = 1.0f;
};
static_assert(sizeof(Emitter) == 372);
static_assert(offsetof(Emitter, phase) == 4 && offsetof(Emitter, step) == 8 && offsetof(Emitter, mode) == 12);
static_assert(offsetof(Emitter, x) == 20 && offsetof(Emitter, spare1) == 36 && offsetof(Emitter, spare3) == 44);
static_assert(offsetof(Emitter, startColour) == 48 && offsetof(Emitter, endColour) == 60);
static_assert(offsetof(Emitter, colour) == 72 && offsetof(Emitter, speed) == 84);
static_assert(offsetof(Emitter, colourList) == 88 && offsetof(Emitter, colourCount) == 328);
static_assert(offsetof(Emitter, listIndex) == 332 && offsetof(Emitter, flag) == 336);
static_assert(offsetof(Emitter, holdLength) == 340 && offsetof(Emitter, holdTimer) == 344);
static_assert(offsetof(Emitter, holding) == 348 && offsetof(Emitter, startHue) == 352);
static_assert(offsetof(Emitter, endHue) == 356 && offsetof(Emitter, spare4) == 360);
static_assert(offsetof(Emitter, saturation) == 364 && offsetof(Emitter, value) == 368);

// Advances the emitter's colour by one frame (every advance divided by the
// speed factor). An inactive record, a speed of 0 or less or a mode outside
// 1..4 leaves it as it is.
void AnimateColor(Emitter* emitter);

// A 0..1 colour as a pixel: (trunc(r x 31) & 31) << 11 | (trunc(g x 31) & 63)
// << 6 | (trunc(b x 31) & 31); a component that is not finite packs as 0.
uint16_t PackEmitterColor(const float rgb[3]);

// The relative luminance (0 black .. 1 white) of an RGB 5:6:5 pixel, each
// channel taken from the sRGB curve.
double PixelLuminance565(uint16_t pixel);

// The tint of a box that dark text is written on. A colour cycle takes any
// hue and brightness, and at deep blues and violets black letters vanish
// into it; so the colour is mixed toward white, its hue kept, just so far
// that its pixel reaches the relative luminance `floor`. A colour that is
// light enough already packs as PackEmitterColor packs it. At the floor
// the menus' darkest text colour, a deep navy (luminance 0.012), reads at
// 5.1 : 1 and black at 6.4 : 1 on the tint itself.
inline constexpr double kTintUnderDarkText = 0.27;
uint16_t PackTintUnderDarkText(const float rgb[3], double floor = kTintUnderDarkText);
// The tint of a box that white text is written on: the colour mixed toward
// black, its hue kept, just so far that its pixel's relative luminance is
// at most `ceiling`; a colour dark enough already packs as PackEmitterColor
// packs it. At the ceiling white reads at 5.0 : 1 on the tint itself.
inline constexpr double kTintUnderLightText = 0.16;
uint16_t PackTintUnderLightText(const float rgb[3], double ceiling = kTintUnderLightText);
// The tint under text of the colour `colourRef` (0x00BBGGRR): as under
// dark text for a text that reads better on white than on black, else as
// under white text.
uint16_t PackTintUnderText(const float rgb[3], uint32_t colourRef);
// Whether black stands out more than white from a colour of the relative
// luminance `l` (they give the same contrast where (l + 0.05)^2 = 1.05 x
// 0.05); a text of that luminance then reads better on black than on white.
bool BlackStandsOutMore(double l);
// The relative luminance of a text colour 0x00BBGGRR.
double ColourRefLuminance(uint32_t colourRef);
// The tint of a box drawn at `alpha` (0..255, as the panels blend) over the
// pixel `behind`, under text of the colour `colourRef`: mixed toward white
// under a text that reads better on white than on black, else toward black,
// its hue kept, just so far that the text reads at 5 : 1 on the box's blend
// over `behind`; where even white or black would not reach that (a text of
// middling luminance, or a box too faint), white or black; black as 0x0001,
// since 0, the panels' colour key, would draw no box. The blend is the
// panels' plain blend (AlphaBlendPixel). Opaque and under white text it is
// the tint under white text.
uint16_t PackTintOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind);
// The same for letters that show only `share` of the text's colour
// (LettersOver; 1, its colour alone), where what lies under them may take
// more from them than `behind` does (a ground that is not the same all
// along): the letters as they show over the box's blend over
// `underLetters`, against its blend over `behind`.
uint16_t PackTintOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind, double share,
                      uint16_t underLetters);
// The tint of a box that marks a state (a selected tab) and so must stand
// apart from the same place unmarked: `rgb` at `alpha` over `behind`, its
// hue kept, mixed toward white or black the least that brings its blend
// where text of `colourRef` reads at 5 : 1 on it and its luminance stands
// at least `apart` : 1 from that of `behind`. Where no blend does both, the
// blend at the text's bound: as far apart as the text lets it. Black as
// 0x0001, as PackTintOver.
uint16_t PackTintApartOver(const float rgb[3], uint32_t colourRef, int alpha, uint16_t behind, double apart);
// What letters of the colour `colourRef` (0x00BBGGRR) leave over the pixel
// `behind` where they show `share` (0..1) of it, blended as the text calls
// blend a smoothed pixel: smoothed letters cover most of their pixels in
// part, and small or thin ones few whole, so that they show their colour
// mixed with what lies behind them (TextInk, engine/ControlWatch.h).
uint16_t LettersOver(uint16_t behind, uint32_t colourRef, double share);
// Whether such letters read at `ratio` : 1 against the pixel `ground`: the
// colour they show over the pixel `under` (what lies under them) against
// it.
bool LettersReadOver(uint16_t ground, uint32_t colourRef, double share, double ratio, uint16_t under);
inline bool LettersReadOver(uint16_t ground, uint32_t colourRef, double share, double ratio) {
  return LettersReadOver(ground, colourRef, share, ratio, ground);
}
