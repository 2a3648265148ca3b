// The option column of the arena-and-camera overlay: what each of its 21
// rows shows and edits, and a hovered value row's slider with its value.
#include <cstdio>

#include "engine/Display.h"
#include "engine/Slider.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "tumblix/Arena.h"

namespace {

// A hovered value row holds its slider and the value it edits: a 17-pixel
// row has no room above or below the slider for the slider's own label, so
// the slider is shortened (its arrows at 16 and 150) and the value is
// written at the row's right end.
constexpr int kRowSliderX = 26, kRowSliderWidth = 124;
constexpr int kRowValueX = 163, kRowValueWidth = 45;

struct IntRow {
  int32_t* value;
  int32_t lo, hi;
};

// The int setting of a value row (camera delay, a float, is row 19).
IntRow ValueOf(Arena& a, int row) {
  switch (row) {
    case 4: return {&a.texturePeriod, 0, 255};
    case 6: return {&a.topBlendAlpha, 0, 255};
    case 8: return {&a.bottomBlendAlpha, 0, 255};
    case 10: return {&a.backBlendAlpha, 0, 255};
    case 12: return {&a.shadowBlendAlpha, 0, 255};
    case 13: return {&a.topDepthRows, 0, 38};
    case 14: return {&a.bottomDepthRows, 0, 28};
    case 18: return {&a.cameraSpeed(), 0, 28};
    case 20: return {&a.heightCutoff(), 0, 28};
    case 21: return {&a.cutoffSpeed(), 0, 200};
    default: return {nullptr, 0, 0};
  }
}

// The value of a switch row (row 1 is the overlay's own view switch).
uint32_t* ViewSwitch(int row) { return row == 1 ? &gTextureView : nullptr; }
int32_t* SwitchOf(Arena& a, int row) {
  switch (row) {
    case 2: return &a.texturizeArena;
    case 3: return &a.instantTexture;
    case 5: return &a.topBlendOn;
    case 7: return &a.bottomBlendOn;
    case 9: return &a.backBlendOn;
    case 11: return &a.shadowBlendOn;
    case 16: return &a.cameraFollowsLowest();
    case 17: return &a.cameraLock();
    default: return nullptr;
  }
}

}  // namespace

ArenaRowKind ArenaOptionRowKind(int row) {
  switch (row) {
    case 1: case 2: case 3: case 5: case 7: case 9: case 11: case 16: case 17: return ArenaRowKind::Switch;
    case 4: case 6: case 8: case 10: case 12: case 13: case 14: case 18: case 19: case 20: case 21:
      return ArenaRowKind::Value;
    case 15: return ArenaRowKind::Header;
    default: return ArenaRowKind::None;
  }
}

void FormatArenaOptionRow(Arena& a, int row, char* out, size_t size) {
  if (!out || size == 0) return;
  const auto onOff = [&](int32_t v, const char* off, const char* on) { std::snprintf(out, size, "%s", v ? on : off); };
  switch (row) {
    case 1: std::snprintf(out, size, "%s", gTextureView ? "Textures Off" : "View Textures"); return;
    case 2: return onOff(a.texturizeArena, "Texturize Arena Is Off", "Texturize Arena Is On");
    case 3: return onOff(a.instantTexture, "Instant Texture is Off", "Instant Texture is On");
    case 4:
      std::snprintf(out, size, a.instantTexture ? "New Texture Every %d Lines" : "New Texture Every %d Shapes",
                    a.texturePeriod);
      return;
    case 5: return onOff(a.topBlendOn, "Top Blend is Off", "Top Blend is On");
    case 6: std::snprintf(out, size, "Top Blend Alpha Is %d", a.topBlendAlpha); return;
    case 7: return onOff(a.bottomBlendOn, "Bottom Blend is Off", "Bottom Blend is On");
    case 8: std::snprintf(out, size, "Bottom Blend Alpha Is %d", a.bottomBlendAlpha); return;
    case 9: return onOff(a.backBlendOn, "Back Blend Is Off", "Back Blend Is On");
    case 10: std::snprintf(out, size, "Back Blend Alpha Is %d", a.backBlendAlpha); return;
    case 11: return onOff(a.shadowBlendOn, "Shadow Blend Is Off", "Shadow Blend Is On");
    case 12: std::snprintf(out, size, "Shadow Blend Alpha Is %d", a.shadowBlendAlpha); return;
    case 13: std::snprintf(out, size, "Top Depth Is %d Rows", a.topDepthRows); return;
    case 14: std::snprintf(out, size, "Bottom Depth Is %d Rows", a.bottomDepthRows); return;
    case 15: std::snprintf(out, size, "Camera Options"); return;
    case 16: return onOff(a.cameraFollowsLowest(), "Camera Follows Shape 1", "Camera Follows Lowest Shape");
    case 17: return onOff(a.cameraLock(), "Camera Lock Is Off", "Camera Lock Is On");
    case 18: std::snprintf(out, size, "Camera Speed Is %d", a.cameraSpeed()); return;
    case 19: std::snprintf(out, size, "Camera Delay Is %.2f", static_cast<double>(a.cameraDelay())); return;
    case 20: std::snprintf(out, size, "Height CutOff Is %d", a.heightCutoff()); return;
    case 21: std::snprintf(out, size, "Cutoff Speed Is %d", a.cutoffSpeed()); return;
    default: out[0] = 0; return;
  }
}

void ToggleArenaOptionRow(Arena& a, int row) {
  if (uint32_t* v = ViewSwitch(row)) *v = *v ? 0u : 1u;
  if (int32_t* v = SwitchOf(a, row)) *v = *v ? 0 : 1;
}

void RunArenaOptionRowSlider(Arena& a, int row, int y) {
  const Slider* slider = nullptr;
  if (row == 19) {
    float delay = a.cameraDelay();
    RunFloatSlider(kDelaySliderWidget, kRowSliderX, y + 11, kRowSliderWidth, 0.0f, 300.0f, &delay, 4);
    a.SetCameraDelay(delay);
    slider = &gFloatSliders[kDelaySliderWidget];
  } else {
    const IntRow r = ValueOf(a, row);
    if (!r.value) return;
    RunIntSlider(kRowSliderWidget, kRowSliderX, y + 11, kRowSliderWidth, r.lo, r.hi, r.value, 4);
    slider = &gIntSliders[kRowSliderWidget];
  }
  char name[96];
  FormatArenaOptionRow(a, row, name, sizeof name);
  arena_options::NoteOverlaySlider(name, *slider);
  // The value the slider formatted, in its own black, centred in the room
  // right of its increase arrow, with the band its small letters need as
  // they show where the row's tint over a bright screen does not let them
  // read.
  if (gBackBuffer) {
    BandUnderButtonText(slider->label, kRowValueX, y + 1, kRowValueWidth, 16, -12, true, 15, TextButtonColour(1));
    DrawTextButtonCentred(gBackBuffer, slider->label, kRowValueX, y + 1, kRowValueWidth, 16, -12, "Arial", 1, 15, 1,
                          0, 1);
  }
}
