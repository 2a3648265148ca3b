// The arena filter's box of the arena-and-camera overlay: the filter's
// switch, "Previous" and "Next" through the catalogue, and a slider for
// each of the filter's parameters.
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

using namespace arena_options;

namespace {

// The catalogue's last record: the filters built, within the table.
int LastFilter() {
  const int count = gScreenFilterCount >= 1 && gScreenFilterCount <= kScreenFilterSlots ? gScreenFilterCount : 47;
  return count - 1;
}

// A button of the box: colour A at alpha 80 and, while not hovered, the
// panel colour at 145 over it; its text white.
// `name` names it in the press record.
bool Button(const char* name, const char* text, int x, int y, int w, int h, int textDy, int height) {
  const bool hovered = Over(x, y, w, h);
  NoteOverlayControl(text, Rect{x, y, x + w, y + h});
  NotePressable(name, kOverlayPanel, Rect{x, y, x + w, y + h});
  gFrontEnd.DrawPanel(x, y, w, h, gLooks.a, 0, 80, 1);
  if (!hovered) gFrontEnd.DrawPanel(x, y, w, h, static_cast<uint16_t>(gPanelColor), 0, 145, 1);
  WhiteText(text, x, y + textDy, w, 30, height, true);
  if (!Click(x, y, w, h)) return false;
  NotePressTaken(name, kOverlayPanel, Rect{x, y, x + w, y + h});
  return true;
}

// A parameter's limit as an int slider's: truncated, within reach.
int32_t Limit(float v) {
  if (!(v > -1.0e9f)) return v != v ? 0 : -1'000'000'000;
  if (v > 1.0e9f) return 1'000'000'000;
  return static_cast<int32_t>(v);
}

}  // namespace

void RunFilterBox(Arena& a) {
  if (!a.settings) return;
  GameTypeSettings& s = *a.settings;
  const int last = LastFilter();
  if (s.arenaFilter < 0 || s.arenaFilter > last) s.arenaFilter = 0;
  FilterDefinition& f = gScreenFilterCatalogue[s.arenaFilter];
  const int count = f.paramCount >= 0 && f.paramCount <= 15 ? f.paramCount : 0;
  const int step = FilterBoxRowStep();
  auto& box = gFrontEnd.filterBox;
  box.height = count * step + 105;
  const int x = box.x, y = box.y, w = box.width;
  NoteShown(Rect{x, y, x + w, y + 40 + count * step});

  char title[300];
  f.name[sizeof f.name - 1] = 0;
  if (s.arenaFilter == 0) std::snprintf(title, sizeof title, "Arena Filter Is Off");
  else std::snprintf(title, sizeof title, s.arenaFilterOn == 1 ? "%s Is On" : "%s Is Off", f.name);
  if (Button("filter switch", title, x, y, w, 20, 1, 13)) s.arenaFilterOn = s.arenaFilterOn == 0 ? 1 : 0;
  if (Button("previous filter", "Previous", x, y + 20, w / 2, 20, 3, 11)) s.arenaFilter = s.arenaFilter <= 0 ? last : s.arenaFilter - 1;
  if (Button("next filter", "Next", x + w / 2, y + 20, w / 2, 20, 3, 11)) s.arenaFilter = s.arenaFilter >= last ? 0 : s.arenaFilter + 1;
  // The parameters of the filter chosen at the start of the frame.
  if (count == 0) return;
  gFrontEnd.DrawPanel(x, y + 40, w, count * step, gLooks.a, 0, 80, 1);
  gFrontEnd.DrawPanel(x, y + 40, w, count * step, static_cast<uint16_t>(gPanelColor), 0, 145, 1);
  for (int k = 0; k < count; ++k) {
    FilterParam& p = f.params[k];
    p.name[sizeof p.name - 1] = 0;
    char text[300];
    if (p.isFloat == 1) std::snprintf(text, sizeof text, "%s: %.2f", p.name, static_cast<double>(p.floatValue));
    else std::snprintf(text, sizeof text, "%s: %d", p.name, p.intValue);
    HudText(text, x + 4, y + 43 + step * k, 100, 20, 11, false);
    const int width = p.sliderWidth > 0 && p.sliderWidth <= 400 ? p.sliderWidth : 40;
    if (p.isFloat == 1) {
      RunFloatSlider(kFilterFloatWidget + k, x + 124, y + 53 + step * k, width, p.minValue, p.maxValue, &p.floatValue, 4);
      NoteOverlaySlider(p.name, gFloatSliders[kFilterFloatWidget + k]);
    } else {
      RunIntSlider(kFilterIntWidget + k, x + 124, y + 53 + step * k, width, Limit(p.minValue), Limit(p.maxValue), &p.intValue, 4);
      NoteOverlaySlider(p.name, gIntSliders[kFilterIntWidget + k]);
    }
  }
}
