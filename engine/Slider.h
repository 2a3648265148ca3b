#pragma once
// Sliders: a framed track with a knob, a decrease arrow on the left, an
// increase arrow on the right and a numeric label, bound to a live int or
// float variable that the slider writes directly. Screens run them every
// frame through the two runners, by slot number.
#include <cstdint>

#include "engine/Bob.h"
#include "engine/ColorMath.h"

struct Slider {
  uint32_t kind = 0;             // 0 int, 1 float
  int32_t* intValue = nullptr;   // the bound variable (the other kind's is null)
  float* floatValue = nullptr;
  char label[256] = {};          // the formatted value
  int32_t x = 0, y = 0, width = 0;  // track's left end, vertical reference, length
  float max = 0.0f, min = 0.0f;
  int32_t knobWidth = 0, knobHeight = 0;
  int32_t red = 0, green = 0, blue = 0;  // arrows' backgrounds and the frame (0..31, 0..63, 0..31)
  int32_t frameAlpha = 0;        // the frame's alpha while the pointer is not over it
  int32_t arrowWidth = 0, arrowHeight = 0;  // the arrows' size, also the frame's height
  uint32_t noDrag = 0;           // set: arrows only
  int32_t labelMode = 0;         // 0 below, 1 above, 2 inside the left end (no knob), 3 stays, 4 none
  BOB knob;                      // its position is the knob's
  SpriteInstance increaseArrow, decreaseArrow, frame, track;
  BOB labelBob;
  Emitter trackColor;            // the animated colour of the filled part of the track
};

// The one table of slider records. Slots 0..98 are the option pages' fixed
// tiles; from slot 99 on is the runners' pool: int widget n runs slot 99 + n
// (n 0..100), float widget n slot 171 + n (n 0..37). The two numberings
// overlap from int widget 72 on; each call sets kind and binding itself.
using OptionTile = Slider;
constexpr int kOptionTileCount = 209;
constexpr int kFixedTileCount = 99;
constexpr int kIntPoolFirst = 99;
constexpr int kIntSliderCount = 101;
constexpr int kFloatPoolFirst = 171;
constexpr int kFloatSliderCount = 38;
extern Slider gOptionTiles[kOptionTileCount];
// The pools seen from their widget numbers.
inline Slider* const gIntSliders = gOptionTiles + kIntPoolFirst;
inline Slider* const gFloatSliders = gOptionTiles + kFloatPoolFirst;
static_assert(kIntPoolFirst + kIntSliderCount == 200);
static_assert(kFloatPoolFirst + kFloatSliderCount == kOptionTileCount);

// Shared by all sliders: one press either steps through the arrows or drags
// a knob (the arming flags reset while mouse button 0 is up).
extern uint32_t gSliderArrowsArmed;
extern uint32_t gSliderDragArmed;
extern uint32_t gSliderActive;
extern float gSliderStepAccum;      // arrow steps carried between frames
extern uint32_t gSliderExtendedRange;  // Alt and "=" held: the range widened for the call
extern uint32_t gSliderHover;       // set by a slider under the pointer; its callers clear it
extern uint32_t gSliderTrackColor;  // the packed animated track colour of the last slider

// The knob drag going on, and the slider it began on. A record serves every
// screen that runs its slot number, so one record may be run at two places in
// a frame (an option page and the jukebox panel over it): the drag knows its
// slider by the record and either the variable it edits or its place (a
// slider may move while dragged, and a variable may be a fresh copy each
// frame). While mouse button 0 stays down no other slider takes the press,
// and only the slider the drag began on shows its knob where the drag put
// it; every other one shows its own value. Cleared while the button is up,
// and over once the press is used up.
struct SliderDrag {
  const Slider* record = nullptr;   // null: no drag this press
  const void* value = nullptr;      // the variable it edits
  int32_t x = 0, y = 0;             // its place
  int32_t knobOffset = 0;           // where the drag put its knob, from the track's left end
};
extern SliderDrag gSliderDrag;

constexpr int kSliderChanged = 99;
constexpr int kSliderClickElsewhere = 5;
constexpr int kSliderNoOverride = -99;

// Draws the slider, with its knob and the filled part of its track where its
// own value puts them (or where its drag put the knob), and, unless noInput
// is set, lets the user change the bound value: 99 when the arrows or the
// knob are being operated this call, 5 when mouse button 0 is down with a
// click ready elsewhere, otherwise gSliderHover. A slider without its
// variable draws nothing and gives 0.
int UpdateSlider(Slider* slider, int noInput, int displayOverride, int clearRelease);
// Fill int or float slot `slot` with the call's place, range, variable and
// label mode and run it; a number outside its pool draws nothing and gives 0.
int RunIntSlider(int slot, int x, int y, int width, int32_t min, int32_t max, int32_t* value, int labelMode);
int RunFloatSlider(int slot, int x, int y, int width, float min, float max, float* value, int labelMode);
