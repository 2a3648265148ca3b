// The picture settings' filter panel: the full-screen filter of the game
// type (screen mode) or the selected picture's own filter slot (picture
// mode), with a slider for each of the filter's parameters.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Slider.h"
#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"
#include "scenery/editors/PictureSettings.h"
#include "scenery/editors/SettingsWidgets.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

using namespace settings_ui;

namespace {

// The filter stop past the catalogue's last record: no record, no name.
int ScreenFilterStop() {
  // A count outside 0..kScreenFilterSlots gives 0, so the tests f < ScreenFilterStop() fail for
  // each index and no record is read from a catalogue whose size is in doubt.
  return gScreenFilterCount >= 0 && gScreenFilterCount <= kScreenFilterSlots ? gScreenFilterCount : 0;
}

// NaN becomes 0 and large values stop at a billion either way, because casting a float that
// int32_t cannot hold is undefined. The cast drops the fraction: 2.9 gives 2.
int32_t Limit(float v) {
  if (v != v) return 0;
  if (v < -1.0e9f) return -1'000'000'000;
  if (v > 1.0e9f) return 1'000'000'000;
  return static_cast<int32_t>(v);
}

// The count is held to 0..15 because ParamRows uses it to index the record's params and the slider
// arrays; a null record counts as having no parameters.
int ParamCount(const FilterDefinition* d) {
  if (!d) return 0;
  return d->paramCount < 0 ? 0 : d->paramCount > 15 ? 15 : d->paramCount;
}

// The box comes first and the caption is written over it. The caption's height is passed apart
// from the box's: callers here put it 3 below the box's top.
bool FilterButton(const char* text, int x, int y, int w, int h, int textY) {
  const bool pressed = ButtonHover(text, x, y, w, h, gColours.b, 80, 145);
  Caption(text, x, textY, w, 30, 11, true);
  return pressed;
}

// A parameter's label and value ("%s: %d", "%s: %.2f") written whole in
// the room left of its slider's decrease box: smaller where it is too long
// at the rows' height 11, down to 8, and where it is longer still, its name
// (never its value) cut short with a stop, so that the value being set
// always shows.
constexpr int kRowFont = 11, kSmallestRowFont = 8;

int RowTextWidth(const std::string& text, int height) {
  int width = 0;
  MeasureButtonText(text.c_str(), -Scaled(height), "Arial", 1, 1, &width, nullptr);
  return width;
}

// Returns the height to draw at and leaves the string in *text. If 8 is still too wide, letters
// leave the end of the name: "Strength" with ": 0.50" becomes "Strengt.: 0.50" on the first pass.
// The loop ends once the name is used up, even if the text is still wider than the room.
int FitRowText(const char* name, const char* value, int room, std::string* text) {
  std::string shown = name;
  *text = shown + value;
  int height = kRowFont;
  while (height > kSmallestRowFont && RowTextWidth(*text, height) > room) --height;
  while (!shown.empty() && RowTextWidth(*text, height) > room) {
    shown.pop_back();
    *text = shown + "." + value;
  }
  return height;
}

void ParamRows(FilterDefinition* d, int X, int Y, int W, int labelWidth, int sliderX) {
  const int n = ParamCount(d);
  if (n < 1) return;
  Fill(X, Y + 85, W, 20 * n, kDark, 145);
  for (int i = 0; i < n; ++i) {
    FilterParam& q = d->params[i];
    // The name is about to be read as a C string, so its last byte is forced to zero in the record
    // itself.
    q.name[sizeof q.name - 1] = 0;
    const int yi = Y + 88 + 20 * i;
    char value[64];
    if (q.isFloat == 1) std::snprintf(value, sizeof value, ": %.2f", static_cast<double>(q.floatValue));
    else std::snprintf(value, sizeof value, ": %d", q.intValue);
    const Slider& slider = q.isFloat == 1 ? gFloatSliders[i] : gIntSliders[i];
    // From the label's left to a pixel short of the slider's decrease box.
    const int room = std::min(Scaled(labelWidth), Scaled(sliderX) - slider.arrowWidth - Scaled(X + 4) - 1);
    std::string text;
    const int height = FitRowText(q.name, value, room, &text);
    // Smaller text is moved down by half the height it lost, to stay level with its neighbours: at
    // height 8 that is (11 - 8) / 2 = 1.
    Text(text.c_str(), X + 4, yi + (kRowFont - height) / 2, labelWidth, 20, height, false);
    // A slider width outside 1..400 in the record falls back to 40.
    const int width = q.sliderWidth > 0 && q.sliderWidth <= 400 ? q.sliderWidth : 40;
    if (q.isFloat == 1) {
      FloatSlider(q.name, i, Scaled(sliderX), Scaled(yi + 10), width, q.minValue, q.maxValue, &q.floatValue);
    } else {
      IntSlider(q.name, i, Scaled(sliderX), Scaled(yi + 10), width, Limit(q.minValue), Limit(q.maxValue), &q.intValue);
    }
  }
}

}  // namespace

// Returns a pointer into the shared tables, not a copy, or null with a count of 0 when the mode's
// index is out of range. In screen mode the parameter sliders therefore write straight into the
// catalogue record.
FilterDefinition* ShownFilter(int* count) {
  FilterDefinition* d = nullptr;
  if (gFilterPanelMode == 1) {
    const int32_t p = gSettingsPicture;
    if (p >= 0 && p < kFilterSlots) {
      const int32_t t = gFilterSlotType[p];
      if (t >= 0 && t < kSlotFilterTypes) d = &gFilterDefinitions[t];
    }
  } else if (GameTypeSettings* s = gArena.settings) {
    const int32_t f = s->screenFilter;
    if (f >= 0 && f < ScreenFilterStop()) d = &gScreenFilterCatalogue[f];
  }
  *count = ParamCount(d);
  return d;
}

void RunFilterPanel(FrontEnd& fe) {
  int n = 0;
  ShownFilter(&n);
  // 85 above the parameter rows and 20 below for the bottom buttons: three parameters give 165,
  // with rows from 85 to 145. It is worked out before the buttons run, so choosing another filter
  // resizes the panel on the next frame.
  fe.panelHeight[2] = 20 * n + 105;
  const int W = fe.panelWidth[2];
  if (gFilterPanelHidden == 1) {
    gPanel = "";
    fe.panelTop[2] = 0;
    fe.panelLeft[2] = 612;
    if (Button("Filter Screen Details", 612, 0, W, 18, 612, 1, W, 18, 13, gColours.a, 130, 80)) {
      gFilterPanelHidden = 0;
      fe.panelTop[2] = 10;
      fe.panelLeft[2] = 602;
    }
    return;
  }
  const int X = fe.panelLeft[2], Y = fe.panelTop[2], H = fe.panelHeight[2];
  Fill(X, Y, W, H, gColours.b, 80);
  Fill(X, Y, W, H, kDark, 145);
  BeginPanel("filter panel", X, Y, W, H);
  // While a panel is being dragged only the background is drawn; no control below runs, so none
  // can take the held button.
  if (fe.draggedPanel != -1) return;
  char title[300];
  const bool pictureMode = gFilterPanelMode == 1;
  GameTypeSettings* s = gArena.settings;
  const int32_t p = gSettingsPicture >= 0 && gSettingsPicture < kFilterSlots ? gSettingsPicture : 0;
  if (pictureMode) {
    gFilterSlotParams[p].name[sizeof gFilterSlotParams[p].name - 1] = 0;
    std::snprintf(title, sizeof title, gPictureFilterOn[p] == 1 ? "%s Is On" : "%s Is Off", gFilterSlotParams[p].name);
  } else {
    const int32_t f = s ? s->screenFilter : 0;
    const char* name = "";
    if (f >= 0 && f < ScreenFilterStop()) {
      gScreenFilterCatalogue[f].name[sizeof gScreenFilterCatalogue[f].name - 1] = 0;
      name = gScreenFilterCatalogue[f].name;
    }
    std::snprintf(title, sizeof title, s && s->filter != 0 ? "%s Is On" : "%s Is Off", name);
  }
  if (ButtonHover("filter switch", X, Y, W, 20, gColours.b, 80, 145)) {
    if (pictureMode) gPictureFilterOn[p] = (gPictureFilterOn[p] + 1) % 2;
    else if (s) s->filter = (s->filter + 1) % 2;
  }
  Caption(title, X, Y + 1, W, 30, 15, true);
  Fill(X, Y + 20, W, 65, kDark, 145);
  if (!pictureMode && s) {
    static const char* const kModes[4] = {"Full Screen Filter", "Arena Unfiltered", "Shapes Unfiltered",
                                          "Arena & Shapes Unfiltered"};
    const int32_t m = s->filterOverlay;
    Text(m >= 0 && m <= 3 ? kModes[m] : "Unknown Filter Mode", X, Y + 45, W, 20, 11, true);
    IntSlider("filter mode", 10, Scaled(X + 20), Scaled(Y + 35), 140, 0, 3, &s->filterOverlay);
  }
  const bool previous = FilterButton("Previous", X, Y + 65, W / 2, 20, Y + 68);
  const bool next = FilterButton("Next", X + W / 2, Y + 65, W / 2, 20, Y + 68);
  if (previous || next) {
    if (pictureMode) {
      // The type wraps within 0..last: with last 5, "Previous" from 0 gives 5 and "Next" from 5
      // gives 0. The slot is reset only after the new type is stored.
      int32_t& t = gFilterSlotType[p];
      const int32_t last = gSlotFilterLastType >= 0 && gSlotFilterLastType < kSlotFilterTypes ? gSlotFilterLastType
                                                                                               : kSlotFilterTypes - 1;
      if (t < 0 || t > last) t = 0;
      if (previous) t = t - 1 < 0 ? last : t - 1;
      else t = t + 1 > last ? 0 : t + 1;
      ResetFilterSlot(p);
    } else if (s) {
      // The stop is itself a choice: with 12 filters the index runs 0..12, and 12 shows no name
      // and no parameters.
      const int stop = ScreenFilterStop();
      int32_t& f = s->screenFilter;
      if (f < 0 || f > stop) f = 0;
      if (previous) f = f - 1 < 0 ? stop : f - 1;
      else f = f + 1 > stop ? 0 : f + 1;
    }
  }
  // Screen mode looks its filter up again, since "Previous" or "Next" may just have changed it; a
  // null result draws no rows.
  if (pictureMode) ParamRows(&gFilterSlotParams[p], X, Y, W, 140, X + 129);
  else ParamRows(ShownFilter(&n), X, Y, W, 100, X + 104);
  const int Yb = Y + H - 20;
  if (FilterButton(pictureMode ? "Picture Mode" : "Screen Mode", X, Yb, W / 2, 20, Yb + 3)) {
    gFilterPanelMode = pictureMode ? 0 : 1;
  }
  if (FilterButton("Hide", X + W / 2, Yb, W / 2, 20, Yb + 3)) {
    fe.panelLeft[2] = 602;
    fe.panelTop[2] = 0;
    gFilterPanelHidden = 1;
  }
}
