// The particle tuning panel: mode 2 of the colour page. Three panels in the
// menu colours, six tabs choosing the record, and one row per field with its
// value and a slider; the changes act on the live arena's records at once.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "options/ParticleTuning.h"
#include "tumblix/Arena.h"

int32_t gParticleTab = 0;

namespace {

constexpr double kLargest = FLT_MAX;
constexpr double kSmallest = FLT_MIN;
constexpr double kIntMin = INT_MIN;
constexpr double kIntMax = INT_MAX;
using K = ParticleRowKind;

float* FloatWord(ParticleParams& r, int word) {
  return reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&r) + 4 * word);
}
int32_t* IntWord(ParticleParams& r, int word) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(&r) + 4 * word);
}

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

// The rows' sliders stand at the panel's right edge (their end buttons
// reach x 490), and each label fits in the room left of them: a label too
// long for it at the rows' font height is written smaller, down to 8, and
// only what is longer still is cut at the slider.
constexpr int kLabelX = 225, kLabelFont = 11, kSmallestLabelFont = 8;

// The panel that holds the tabs and the rows, as a layout watch names it.
constexpr const char* kPanel = "particle panel";

int LabelWidth(const char* text, int height) {
  int width = 0;
  MeasureButtonText(text, -height, "Arial", 1, 0, &width, nullptr);
  return width;
}

int LabelFont(const char* text, int room) {
  int height = kLabelFont;
  while (height > kSmallestLabelFont && LabelWidth(text, height) > room) --height;
  return height;
}

}  // namespace

const char* const kParticleTabLabels[6] = {"Shp 1", "Shp 2", "Shp 3", "Shp 4", "Inact", "CPU"};

const ParticleRow kParticleRows[kParticleRowCount] = {
    {25, "MIN_XV:---%f", 0, K::Float, 0, -20.0, 20.0},
    {40, "MAX_XV:---%f", 1, K::Float, 1, -20.0, 20.0},
    {55, "MIN_YV:---%f", 2, K::Float, 2, -20.0, 20.0},
    {70, "MAX_YV:---%f", 3, K::Float, 3, -20.0, 20.0},
    {85, "MIN_MULTIPLIER:---%f", 4, K::Float, 4, 0.0, 5.0},
    {100, "MAX_MULTIPLIER:---%f", 5, K::Float, 5, 0.0, 5.0},
    {115, "SPEED_FACTOR:---%f", 6, K::Float, 6, 0.0, 10.0},
    {130, "THROW_CHANCE:---%f", 7, K::Float, 7, 0.0, 1.0},
    {145, "THROW_INTENSITY:---%f", 8, K::Float, 8, 0.0, 5.0},
    {160, "MIN_LIFESPAN:---%f", 9, K::Float, 9, 0.0, 100.0},
    {175, "MAX_LIFESPAN:---%f", 10, K::Float, 10, 0.0, 100.0},
    {190, "END_COLOR_DENSITY:---%f", 13, K::Float, 11, 0.0, 1.0},
    {235, "xv:---%f", 11, K::Float, 14, kSmallest, kLargest},
    {250, "yv:---%f", 12, K::Float, 15, kSmallest, kLargest},
    {265, "trailer_density:---%d", 14, K::Int, 16, 0, 500},
    {280, "size:---%d", 15, K::Int, 17, 0, 20},
    {295, "numStartColorBlocks:---%d", 16, K::Int, 18, 0, kIntMax},
    {310, "colorChangeStartFraction:---%f", 17, K::Float, 19, 0.0, 1.0},
    {325, "X_SPEED_MULTIPLIER:---%f", 18, K::Float, 20, 0.0, kLargest},
    {340, "ROTATION_SPEED:---%f", 19, K::Float, 21, 0.0, kLargest},
    {355, "COLOR_CHANGE_POWER:---%f", 20, K::Float, 22, 0.0, kLargest},
    {370, "KILL_THRESHOLD:---%f", 21, K::Float, 23, 0.0, kLargest},
    {385, "yTargetDist:---%f", 23, K::Float, 24, kSmallest, kLargest},
    {400, "BASE_SPEED_FACTOR:---%f", 24, K::Float, 25, kSmallest, kLargest},
    {415, "MIN_SPEED_FACTOR:---%f", 25, K::Float, 26, 0.0, kLargest},
    {430, "modulationStrength:---%f", 27, K::Float, 27, 0.0, 1.0},
    {445, "exponentialFactor:---%f", 28, K::Float, 28, kSmallest, kLargest},
    {460, "centerBoxSize:---%d", 29, K::Int, 29, 0, kIntMax},
    {475, "shape_num:---%d", 30, K::Int, 30, kIntMin, kIntMax},
    {490, "cycle:---%d", 31, K::Int, 31, kIntMin, kIntMax},
    {500, "majorMove:---%d", 22, K::Byte, -1, 0, 0},
};

void FormatParticleRow(const ParticleRow& row, const ParticleParams& record, char* out, int size) {
  if (!out || size <= 0) return;
  ParticleParams& r = const_cast<ParticleParams&>(record);
  switch (row.kind) {
    case K::Float: std::snprintf(out, size, row.format, static_cast<double>(*FloatWord(r, row.word))); break;
    case K::Int: std::snprintf(out, size, row.format, *IntWord(r, row.word)); break;
    case K::Byte: std::snprintf(out, size, row.format, static_cast<int>(record.majorMove)); break;
  }
}

void MenuScreens::RunParticleTuningPanel() {
  if (!arena) return;
  // 1. The frame's three colours, then one step of each cycle. The panels
  // lie under black labels: each colour keeps its hue but is never darker
  // than those labels read on.
  const uint16_t a = PackTintUnderDarkText(arena->menuColorCycles[0].colour);
  const uint16_t b = PackTintUnderDarkText(arena->menuColorCycles[1].colour);
  const uint16_t c = PackTintUnderDarkText(arena->menuColorCycles[2].colour);
  for (int k = 0; k < 5; ++k) AnimateColor(&arena->menuColorCycles[k]);
  // 2. The panels.
  if (frontEnd && gBackBuffer) {
    frontEnd->DrawPanel(220, 5, 270, 550, a, 0, 85, 0);
    NotePanel(kPanel, Rect{220, 5, 490, 555}, Rect{220, 5, 490, 555});
    frontEnd->DrawPanel(220, 5, 270, 18, b, 0, 85, 0);
    frontEnd->DrawPanel(220, 23, 270, 150, c, 0, 85, 0);
  }
  // 3. The tabs.
  if (gParticleTab < 0 || gParticleTab > 5) gParticleTab = 0;
  for (int i = 0; i < 6; ++i) {
    const int x = 220 + 45 * i;
    bool pressed = false;
    if (Over(x, 6, 45, 18) && gMouseReleased && gMouseButtons[0]) {
      gParticleTab = i;
      gMouseReleased = 0;
      pressed = true;
    }
    if (frontEnd && gBackBuffer) {
      frontEnd->DrawPanel(x, 6, 45, 18, pressed || gParticleTab == i ? a : b, 0, 85, 0);
      DrawTextButtonCentred(gBackBuffer, kParticleTabLabels[i], x, 6, 45, 18, -11, "Arial", 1, 18, 1, 0, 0);
      NoteButtonText(kParticleTabLabels[i], x, 6, 45, 18, -11, "Arial", 18, 1, 0, true, kPanel);
    }
  }
  // 4. The rows of the chosen record.
  ParticleParams& r = arena->particleParams[gParticleTab];
  char text[128];
  for (const ParticleRow& row : kParticleRows) {
    FormatParticleRow(row, r, text, sizeof text);
    Slider* slider = nullptr;
    if (row.kind == K::Float) {
      slider = &gFloatSliders[row.slot];
    } else if (row.kind == K::Int) {
      slider = &gIntSliders[row.slot];
    }
    // The room runs to the slider's decrease button (the whole box for the
    // row without a slider).
    const int room = slider ? kParticleSliderX - slider->arrowWidth - kLabelX : 270;
    if (gBackBuffer) {
      const int font = LabelFont(text, room);
      DrawTextButton(gBackBuffer, text, kLabelX, row.y, room, 25, -font, "Arial", 1, 25, 1, 0, 0);
      NoteButtonText(text, kLabelX, row.y, room, 25, -font, "Arial", 25, 1, 0, false, kPanel);
    }
    if (row.kind == K::Float) {
      RunFloatSlider(row.slot, kParticleSliderX, row.y + 10, 60, static_cast<float>(row.lo),
                     static_cast<float>(row.hi), FloatWord(r, row.word), 4);
    } else if (row.kind == K::Int) {
      RunIntSlider(row.slot, kParticleSliderX, row.y + 10, 60, static_cast<int32_t>(row.lo),
                   static_cast<int32_t>(row.hi), IntWord(r, row.word), 4);
    }
    if (slider) NoteSlider(row.format, *slider, kPanel);
  }
}
