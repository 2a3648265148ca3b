// The HUD's edit mode: while the pointer moves and the HUD is not locked,
// every panel shows its editor (sliders and toggles for its style), panels
// are picked up with the left button and dropped on a grid, and a right
// click hides or shows the panel under the pointer.
#include <algorithm>
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ColorTables.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "scores/HudFrame.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

bool Button0() { return gMouseButtons[0] != 0; }
bool Button1() { return gMouseButtons[1] != 0; }
void Panel(int x, int y, int w, int h, uint16_t fill, uint16_t border, int alpha, int borderFlag) {
  gFrontEnd.DrawPanel(x, y, w, h, fill, border, alpha, borderFlag);
}
// The editors' texts: "Arial" -11, bold.
constexpr int kLabelFont = -11;
// The fill of an editor's panel under the HUD's text: the colour itself
// where the text reads on it over what the frame holds there, else
// darkened (or lightened under dark text), hue kept, just so far that it
// does (the effect colours it takes are any bright hue, and the game in
// play lies behind): the text's letters as they show, in the editors' face.
uint16_t UnderText(uint16_t fill, int x, int y, int w, int h, int alpha) {
  if (!gBackBuffer) return fill;
  return TintPixelUnderTextOver(*gBackBuffer, Rect{x, y, x + w, y + h}, fill, HudTextColour(), alpha,
                                FaceShare(kLabelFont));
}
// The editors' names in the press record.
constexpr const char* kStatsEditor = "Game Stats editor";
constexpr const char* kInactiveEditor = "inactive shapes editor";
constexpr const char* kPlayerEditors[4] = {"Player 1 editor", "Player 2 editor", "Player 3 editor",
                                           "Player 4 editor"};
int Scaled(int v) { return static_cast<int>(static_cast<float>(v) * gHudMetrics.textScale); }
uint16_t Line() { return HudPixel(kHudLineColor); }

// An editor text in "Arial" -11, bold, at alpha 0 (plain).
void Label(const char* text, int x, int y, int w, int h) { HudText(text, x, y, w, h, kLabelFont, 0, false); }
void CentredLabel(const char* text, int x, int y, int w, int h) { HudText(text, x, y, w, h, kLabelFont, 0, true); }

// A slider whose label shows its value while its flash timer runs.
struct FlashSlider {
  int32_t HudPanel::*field;
  int32_t min, max;
  int sy, ly;
  const char* label;
};

void RunFlashSlider(HudPanel& p, const HudBox& b, const FlashSlider& f, int id, int flash, int dx, int width) {
  if (RunIntSlider(id, b.x + dx, b.y + f.sy, width, f.min, f.max, &(p.*f.field), 4) == kSliderChanged) {
    gHudSliderFlash[flash] = 30.0f;
    gHudFrame.noDrag = true;
  }
  char text[32];
  if (gHudSliderFlash[flash] <= 0.0f) std::snprintf(text, sizeof text, "%s", f.label);
  else std::snprintf(text, sizeof text, "%d", p.*f.field);
  Label(text, b.x + 2, b.y + f.ly, b.width, 35);
}

// The size a panel takes when it is dropped: its strip of preview boxes or
// its live view, never smaller than its record.
HudStrip ClampSize(const GameWorld& world, int panel) {
  const HudPanel& p = gHudPanels[panel];
  const HudBox b = BoxOf(p);
  if (panel == kHudGameStats) {
    return HudStrip{b.width + gHudMetrics.editExtraWidth, b.height + gHudMetrics.editExtraHeight};
  }
  int n = 0;
  if (panel == kHudNextShape || panel == kHudNextShape2) n = std::clamp(p.count, 0, 7);
  else if (world.arena && world.arena->settings) n = InactiveShapeCount(*world.arena->settings);
  HudStrip s = StripOf(n, b.size, p.vertical);
  if (p.style == 1) {
    s.width = std::clamp(p.viewColumns, -kHudFar, kHudFar) * b.size + 6;
    s.height = std::clamp(p.viewRows, -kHudFar, kHudFar) * b.size + 6;
  }
  s.width = std::max(s.width, b.width);
  s.height = std::max(s.height, b.height);
  return s;
}

// The pointer on the grid: the nearest multiple of the grid size (a grid
// size below 1, which only a damaged record holds, snaps by 1).
int Snap(int v, int32_t grid) {
  const int g = grid >= 1 ? grid : 1;
  return ((v + g / 2) / g) * g;
}

}  // namespace

void DrawHudGrid() {
  const int32_t g = gHudLook[kHudGridSize];
  if (!gHudGridOn || g < 5) return;
  for (int x = 0; x <= 800; x += g) DrawBar(x, 0, 600, 1, Line(), 1, 255);
  for (int y = 0; y <= 600; y += g) DrawBar(0, y, 800, 1, Line(), 0, 255);
}

void RunGameStatsEditor() {
  // 1. The editor is laid out at preset 1 whatever the preset.
  gHudMetrics = HudMetrics{80, 13, 135, 15, 105, 42, 9, 1.0f};
  gHudLook[kHudFontHeight] = -11;
  HudPanel& p = gHudPanels[kHudGameStats];
  p.width = 70;
  p.height = 80;
  const HudBox b = BoxOf(p);
  const HudMetrics& m = gHudMetrics;
  const int panelAlpha = HudLookAlpha(kHudPanelAlpha), textAlpha = HudLookAlpha(kHudTextAlpha);
  const int font = gHudLook[kHudFontHeight];

  // 2. and 3.
  Panel(b.x, b.y, b.width + m.editExtraWidth, b.height + m.editExtraHeight, HudPixel(kHudBackdrop), Line(),
        panelAlpha, 0);
  if (gHudGrabbed != -1) {
    Panel(b.x, b.y, Scaled(b.width), Scaled(b.height), HudPixel(kHudBackdrop), Line(), panelAlpha, 0);
    return;
  }

  // 4. and 5. The title and the seven look words.
  HudText(p.title, b.x, b.y + 1, b.width + m.editExtraWidth, 30, font, textAlpha, true);
  struct Row {
    const char* label;
    int word;
    int32_t min, max;
    bool colour;
  };
  static constexpr Row kRows[7] = {
      {"Text Color:", kHudTextColor, 0, 11, true}, {"Line Color:", kHudLineColor, 0, 11, true},
      {"Backdrop:", kHudBackdrop, 0, 11, true},    {"Alpha:", kHudPanelAlpha, 0, 255, false},
      {"Alpha Text:", kHudTextAlpha, 0, 255, false}, {"Size:", kHudSizePreset, 1, 3, false},
      {"Grid Size:", kHudGridSize, 1, 40, false},
  };
  for (int k = 0; k < 7; ++k) {
    const Row& r = kRows[k];
    const int y = b.y + m.firstRowY + k * m.rowStep;
    HudText(r.label, b.x + 5, y, 100, 30, font, textAlpha, false);
    char value[32];
    if (r.colour) {
      GetColorName(gHudLook[r.word], value);
      HudText(value, b.x + m.valueX, y, 100, 35, font, 0, false);
    } else {
      std::snprintf(value, sizeof value, "%d", gHudLook[r.word]);
      HudText(value, b.x + m.valueX, y, 100, 35, font, textAlpha, false);
    }
    RunIntSlider(21 + k, b.x + m.sliderX, b.y + m.sliderY + m.firstRowY + k * m.rowStep, Scaled(40), r.min, r.max,
                 &gHudLook[r.word], 4);
  }

  // 6. The slider column keeps drags from starting.
  if (BobOverlapsRect(&gPointerBob, Scaled(b.x + m.sliderX - 20), b.y + m.sliderY + m.firstRowY, Scaled(65),
                      6 * m.rowStep)) {
    gHudFrame.noDrag = true;
  }

  // 7. The two toggles of the last row.
  const int y7 = b.y + 7 * m.rowStep + m.firstRowY;
  const int half = (b.width + m.editExtraWidth) / 2;
  if (HudLabelButton("stats switch", kStatsEditor, p.visible ? "<Stats On>" : "<Stats Off>",
                     {b.x, y7, half, Scaled(16)}, {b.x, y7 + 2, half, 35}, false)) {
    p.visible = p.visible ? 0 : 1;
  }
  if (HudLabelButton("grid switch", kStatsEditor, gHudGridOn ? "<Grid On>" : "<Grid Off>",
                     {b.x + half, y7, half, Scaled(16)}, {b.x + half, y7 + 2, half, 35}, false)) {
    gHudGridOn = gHudGridOn ? 0 : 1;
  }
}

void RunPlayerEditor(GameWorld&, int panel) {
  HudPanel& p = gHudPanels[panel];
  const HudBox b = BoxOf(p);
  const int i = panel;  // player 1..4
  if (p.style == 2) {
    gHudFrame.playerColour = gHudFrame.computerColour = HudPixel(kHudBackdrop);
  } else {
    gHudFrame.playerColour = gHudFrame.effect[0];
    gHudFrame.computerColour = gHudFrame.effect[4];
  }
  const uint16_t fill = panel == kHudPlayer1 ? gHudFrame.playerColour : gHudFrame.computerColour;
  const int alpha = HudLookAlpha(kHudPanelAlpha);
  Panel(b.x, b.y, b.width, b.height, gHudGrabbed != -1 ? fill : UnderText(fill, b.x, b.y, b.width, b.height, alpha),
        Line(), alpha, 0);
  if (gHudGrabbed != -1) {
    int w = PreviewBox(b.size), h = w;
    if (p.style == 1) {
      w = std::clamp(p.viewColumns, -kHudFar, kHudFar) * b.size + 6;
      h = std::clamp(p.viewRows, -kHudFar, kHudFar) * b.size + 6;
    }
    Panel(b.x, b.y, w, h, fill, Line(), HudAlpha(p.alpha), 0);
    return;
  }
  DrawBar(b.x, b.y + 14, b.width, 1, Line(), 0, HudAlpha(p.alpha));
  char title[32];
  std::snprintf(title, sizeof title, "Player %d", i);
  CentredLabel(title, b.x, b.y, b.width, 35);
  static constexpr FlashSlider kSliders[5] = {
      {&HudPanel::size, 5, 60, 23, 13, "Size"},       {&HudPanel::alpha, 0, 255, 36, 26, "aVal"},
      {&HudPanel::style, 0, 2, 49, 39, "cVal"},       {&HudPanel::viewRows, 4, 28, 62, 52, "Row"},
      {&HudPanel::viewColumns, 4, 14, 75, 65, "Col"},
  };
  for (int k = 0; k < 5; ++k) RunFlashSlider(p, b, kSliders[k], 29 + 4 * k + i, 4 * k + i - 1, 40, 20);
  const int y = b.y + 67 + gHudMetrics.firstRowY;
  if (HudLabelButton("active switch", kPlayerEditors[std::clamp(i, 1, 4) - 1], p.visible ? "<Active>" : "<Inactive>",
                     {b.x, y, b.width, Scaled(16)}, {b.x, b.y + 69 + gHudMetrics.firstRowY, b.width, 25}, true)) {
    p.visible = p.visible ? 0 : 1;
  }
}

void RunNextShapeEditor(int panel) {
  HudPanel& p = gHudPanels[panel];
  const HudBox b = BoxOf(p);
  const int k = panel == kHudNextShape ? 0 : 1;
  Panel(b.x, b.y, b.width, b.height, HudPixel(kHudBackdrop), Line(), HudLookAlpha(kHudPanelAlpha), 0);
  if (gHudGrabbed != -1) {
    const HudStrip strip = StripOf(std::clamp(p.count, 0, 7), b.size, p.vertical);
    const uint16_t fill = p.style == 1 ? HudPixel(kHudBackdrop) : gHudFrame.computerColour;
    Panel(b.x, b.y, strip.width, strip.height, fill, Line(), HudAlpha(p.alpha), 0);
    return;
  }
  CentredLabel("Next Shape", b.x, b.y, b.width, 35);
  static constexpr FlashSlider kSliders[4] = {
      {&HudPanel::size, 5, 60, 23, 13, "Size"},
      {&HudPanel::alpha, 0, 255, 36, 26, "aVal"},
      {&HudPanel::count, 1, 7, 49, 39, "Bag"},
      {&HudPanel::queueAlpha, 0, 255, 62, 52, "aBag"},
  };
  for (int j = 0; j < 4; ++j) RunFlashSlider(p, b, kSliders[j], 3 + 2 * j + k, 20 + 2 * j + k, 45, 30);

  const int top = b.y + gHudMetrics.firstRowY;
  const char* editor = k == 0 ? "Next Shape editor" : "second Next Shape editor";
  auto button = [&](const char* name, const char* label, int hy, int ty) {
    return HudLabelButton(name, editor, label, {b.x, top + hy, b.width, Scaled(16)}, {b.x, top + ty, b.width, 25},
                          true);
  };
  const bool second = gHudLook[kHudSecondStrip] != 0;
  if (panel == kHudNextShape2 || !second) {
    if (button("second strip switch", second ? "<Remove>" : "<Clone>", 54, 56)) {
      gHudLook[kHudSecondStrip] = second ? 0 : 1;
    }
  }
  if (button("active switch", p.visible ? "<Active>" : "<Inactive>", 70, 71)) p.visible = p.visible ? 0 : 1;
  if (button("direction switch", p.vertical ? "<Vertical>" : "<Horizontal>", 86, 88)) {
    p.vertical = p.vertical ? 0 : 1;
  }
}

void RunInactiveEditor(GameWorld& world) {
  HudPanel& p = gHudPanels[kHudInactive];
  const HudBox b = BoxOf(p);
  const uint16_t fill = p.style == 1 ? HudPixel(kHudBackdrop) : gHudFrame.effect[5];
  const int alpha = HudAlpha(p.alpha);
  Panel(b.x, b.y, b.width, b.height, gHudGrabbed != -1 ? fill : UnderText(fill, b.x, b.y, b.width, b.height, alpha),
        Line(), alpha, 0);
  if (gHudGrabbed != -1) {
    const int c = world.arena && world.arena->settings ? InactiveShapeCount(*world.arena->settings) : 0;
    const HudStrip strip = StripOf(c, b.size, p.vertical);
    Panel(b.x, b.y, strip.width, strip.height, fill, Line(), HudAlpha(p.alpha), 0);
    return;
  }
  DrawBar(b.x, b.y + 14, b.width, 1, Line(), 0, HudAlpha(p.alpha));
  CentredLabel(p.title, b.x, b.y, b.width, 15);
  struct Row {
    int32_t HudPanel::*field;
    int32_t min, max;
    int sy, ly;
    const char* format;
  };
  static constexpr Row kRows[3] = {
      {&HudPanel::size, 5, 60, 25, 15, "Size: %d"},
      {&HudPanel::alpha, 0, 255, 38, 28, "Alpha: %d"},
      {&HudPanel::style, 0, 1, 51, 41, "Color: %d"},
  };
  for (int j = 0; j < 3; ++j) {
    const Row& r = kRows[j];
    if (RunIntSlider(j, b.x + 80, b.y + r.sy, 30, r.min, r.max, &(p.*r.field), 4) == kSliderChanged) {
      gHudFrame.noDrag = true;
    }
    char text[32];
    std::snprintf(text, sizeof text, r.format, p.*r.field);
    Label(text, b.x + 2, b.y + r.ly, b.width, 35);
  }
  if (HudLabelButton("active switch", kInactiveEditor, p.visible ? "<On>" : "<Off>",
                     {b.x + 85, b.y + 62, 45, Scaled(16)}, {b.x + 85, b.y + 62, 45, 20}, false)) {
    p.visible = p.visible ? 0 : 1;
  }
  if (HudLabelButton("direction switch", kInactiveEditor, p.vertical ? "<Vertical>" : "<Horizontal>",
                     {b.x, b.y + 62, 85, Scaled(16)}, {b.x, b.y + 62, 85, 20}, false)) {
    p.vertical = p.vertical ? 0 : 1;
  }
}

void HandleHudPointer(GameWorld& world) {
  bool* pressed = gHudFrame.pressed;
  // 1. A press or a right click on a panel, tested in panel order.
  if (gHudGrabbed == -1) {
    for (int i = 0; i <= 8; ++i) {
      if (gHudFrame.noDrag) continue;
      HudPanel& p = gHudPanels[i];
      const HudBox b = BoxOf(p);
      const int w = i == kHudGameStats ? b.width + gHudMetrics.editExtraWidth : b.width;
      const int h = i == kHudGameStats ? b.height + gHudMetrics.editExtraHeight : b.height;
      if (!BobOverlapsRect(&gPointerBob, b.x, b.y, w, h)) continue;
      if (Button0()) {
        pressed[i] = true;
        gHudPressed = i;
        gHudGrabbed = i;
      }
      if (Button1() && gMouseReleased) {
        gMouseReleased = 0;
        p.visible = p.visible ? 0 : 1;
      }
    }
  }
  // 2. A drag lasts while button 0 stays down.
  if (gHudGrabbed != -1) {
    if (Button0()) {
      if (gHudGrabbed >= 0 && gHudGrabbed <= 8) pressed[gHudGrabbed] = true;
    } else {
      gHudGrabbed = -1;
      gHudPressed = -1;
    }
  }
  // 3. The panel last pressed is taken up again while the button is down.
  if (Button0() && gHudGrabbed == -1 && !gHudFrame.noDrag && gHudPressed >= 0 && gHudPressed <= 8) {
    gHudGrabbed = gHudPressed;
    pressed[gHudPressed] = true;
  }
  // 4. The pressed panel follows the pointer, snapped to the grid and kept
  // on the screen.
  const int p = gHudPressed;
  const bool locked = world.arena && world.arena->settings && world.arena->settings->hudLocked != 0;
  if (p >= 0 && p <= 8 && pressed[p] && gMouseReleased && gHudDragArmed && !locked) {
    const HudStrip size = ClampSize(world, p);
    int x = Snap(gPointerX, gHudLook[kHudGridSize]);
    int y = Snap(gPointerY, gHudLook[kHudGridSize]);
    x = std::max(std::min(x, 800 - size.width), 0);
    y = std::max(std::min(y, 600 - size.height), 0);
    gHudPanels[p].x = x;
    gHudPanels[p].y = y;
    if (Button0()) return;
  }
  // 5. With the button up, no panel is dragged.
  if (!Button0()) {
    gHudGrabbed = -1;
    if (p >= 0 && p <= 8) pressed[p] = false;
  }
}
