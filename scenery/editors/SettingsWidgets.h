#pragma once
// What the picture settings screen's panels share: this frame's colours,
// the control-active mark, and the fills, texts and buttons they are made of.
#include <cstdint>

#include "common/FrontEnd.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "scenery/PictureLevel.h"

class LevelScenery;

namespace settings_ui {

struct Colours {
  uint16_t a = 0, b = 0, c = 0, d = 0;
};
extern Colours gColours;
// Set by a button under the pointer or a slider being dragged: no panel
// drag starts in this frame.
extern bool gControlActive;
// The panel whose texts and sliders are being drawn ("" the screen's own),
// as a layout watch names it.
extern const char* gPanel;

// The panel at (x, y), w x h in layout pixels, for a layout watch: the texts
// and sliders drawn from now on lie in it.
inline void BeginPanel(const char* name, int x, int y, int w, int h) {
  gPanel = name;
  if (!ControlWatchOn()) return;
  const int left = static_cast<int>(x * gUiScale), top = static_cast<int>(y * gUiScale);
  const Rect box{left, top, static_cast<int>((x + w) * gUiScale), static_cast<int>((y + h) * gUiScale)};
  NotePanel(name, box, box);
}

constexpr uint16_t kDark = 0x0841;
constexpr uint32_t kNone = 0x10000;  // no fill under a button's overlay

inline int Scaled(int v) { return static_cast<int>(v * gUiScale); }
inline bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
// The share of white the screen's smallest letters ("Arial" -10, bold,
// smoothed) show: what its boxes are worked out for.
inline double WhiteTextShare() { return FaceShare(-10); }
// The colour of a box (w x h at x, y in layout pixels) drawn at `alpha`
// under the screen's white text: the colour itself where the white reads on
// it at 5 : 1 over what the frame holds there, else darkened, hue kept, just
// so far that it does (the colour cycles take every hue and brightness, and
// the game in play lies behind); the white as its letters show it. The dark
// overlay stays as it is.
inline uint16_t UnderWhiteText(uint32_t colour, int x, int y, int w, int h, int alpha) {
  const uint16_t c = static_cast<uint16_t>(colour);
  if (c == kDark || !gBackBuffer) return c;
  const Rect area{Scaled(x), Scaled(y), Scaled(x + w), Scaled(y + h)};
  return TintPixelUnderTextOver(*gBackBuffer, area, c, TextButtonColour(0), alpha, WhiteTextShare());
}
inline void Fill(int x, int y, int w, int h, uint32_t colour, int alpha) {
  if (colour == kNone || alpha <= 0 || w <= 0 || h <= 0) return;
  gFrontEnd.DrawPanel(x, y, w, h, UnderWhiteText(colour, x, y, w, h, alpha), 0xFFFF, alpha, 1);
}
// The alpha of the dark overlay of a box with no fill of its own (w x h at
// x, y in layout pixels) under the screen's white text: `alpha`, raised just
// so far that the white, as its letters show it, reads at 5 : 1 over what
// shows through it (the blend panel's preview strip, under its bottom
// buttons, takes any colour).
inline int DarkUnderWhiteText(int x, int y, int w, int h, int alpha) {
  if (!gBackBuffer) return alpha;
  const Rect area{Scaled(x), Scaled(y), Scaled(x + w), Scaled(y + h)};
  const uint16_t behind = PixelBehindText(*gBackBuffer, area, TextButtonColour(0));
  const double share = WhiteTextShare();
  while (alpha < 255 && !LettersReadOver(AlphaBlendPixel(kDark, behind, alpha), TextButtonColour(0), share, 5.0)) {
    ++alpha;
  }
  return alpha;
}
// A button's caption: the button is the control a layout watch is told of.
// A band goes under its letters where the box under them, drawn at its
// alpha over a bright piece of the game, still does not let them read as
// they show (a hovered button's fill at alpha 130 over a light preview).
inline void Caption(const char* text, int x, int y, int w, int h, int height, bool centred) {
  BandUnderButtonText(text, Scaled(x), Scaled(y), Scaled(w), Scaled(h), -height, centred, 20, TextButtonColour(0));
  if (centred) DrawTextButtonCentred(gBackBuffer, text, Scaled(x), Scaled(y), Scaled(w), Scaled(h), -height, "Arial", 0, 20, 1, 0, 1);
  else DrawTextButton(gBackBuffer, text, Scaled(x), Scaled(y), Scaled(w), Scaled(h), -height, "Arial", 0, 20, 1, 0, 1);
}
// A text that is a control of its own (a label, a value).
inline void Text(const char* text, int x, int y, int w, int h, int height, bool centred) {
  Caption(text, x, y, w, h, height, centred);
  NoteButtonText(text, Scaled(x), Scaled(y), Scaled(w), Scaled(h), -height, "Arial", 20, 1, 1, centred, gPanel);
}
// A button's box (w x h at x, y in layout pixels), for a layout watch.
inline void NoteButton(int x, int y, int w, int h) {
  if (ControlWatchOn()) NoteControlRect("button", gPanel, Scaled(x), Scaled(y), Scaled(w), Scaled(h));
}
// A fresh press of mouse button 0, taken.
inline bool TakePress() {
  if (!(gMouseReleased && gMouseButtons[0])) return false;
  gMouseReleased = 0;
  return true;
}
inline void SliderMark(int result) {
  if (result == 99) gControlActive = true;
}
// A slider of the int or float pool (RunIntSlider, RunFloatSlider, label
// mode 4), marked and told to a layout watch.
inline void IntSlider(const char* name, int slot, int x, int y, int width, int32_t min, int32_t max, int32_t* value) {
  SliderMark(RunIntSlider(slot, x, y, width, min, max, value, 4));
  if (slot >= 0 && slot < kIntSliderCount) NoteSlider(name, gIntSliders[slot], gPanel);
}
inline void FloatSlider(const char* name, int slot, int x, int y, int width, float min, float max, float* value) {
  SliderMark(RunFloatSlider(slot, x, y, width, min, max, value, 4));
  if (slot >= 0 && slot < kFloatSliderCount) NoteSlider(name, gFloatSliders[slot], gPanel);
}
// The box of a button (w x h at x, y), where it is drawn, lit under the
// pointer and pressed, as the press record has it (`name` in the panel
// being drawn).
inline Rect ButtonBox(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
inline void NotePressableButton(const char* name, int x, int y, int w, int h) {
  NotePressable(name, gPanel[0] ? gPanel : "picture settings", ButtonBox(x, y, w, h));
}
inline void NoteButtonTaken(const char* name, int x, int y, int w, int h) {
  NotePressTaken(name, gPanel[0] ? gPanel : "picture settings", ButtonBox(x, y, w, h));
}
// The button rule without its text, in its one box.
inline bool ButtonHover(const char* name, int x, int y, int w, int h, uint32_t fill, int fillAlpha, int overlayAlpha) {
  NoteButton(x, y, w, h);
  NotePressableButton(name, x, y, w, h);
  if (!Over(x, y, w, h)) {
    Fill(x, y, w, h, fill, fillAlpha);
    Fill(x, y, w, h, kDark, fill == kNone ? DarkUnderWhiteText(x, y, w, h, overlayAlpha) : overlayAlpha);
    return false;
  }
  Fill(x, y, w, h, gColours.d, 130);
  gControlActive = true;
  if (!TakePress()) return false;
  NoteButtonTaken(name, x, y, w, h);
  return true;
}
// The button rule with a centred text in (tx, ty, tw, th); the text names it.
inline bool Button(const char* text, int x, int y, int w, int h, int tx, int ty, int tw, int th, int height,
                   uint32_t fill, int fillAlpha, int overlayAlpha) {
  const bool pressed = ButtonHover(text, x, y, w, h, fill, fillAlpha, overlayAlpha);
  Caption(text, tx, ty, tw, th, height, true);
  return pressed;
}

}  // namespace settings_ui

// The velocity the slider edits: xVelocity from 0.1 up, else yVelocity.
float* VelocityField(PictureLevelFrame& frame, int32_t p);
void RunBlendPanel(FrontEnd& fe, LevelScenery& scenery);
void RunFilterPanel(FrontEnd& fe);
void RunLoadBox();
