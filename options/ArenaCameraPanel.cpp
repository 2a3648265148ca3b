// The arena-and-camera overlay that Ctrl+A opens over any screen, while the
// screen underneath keeps running: the option column (texturing, blends,
// depths, camera) with three frame sliders over the arena, or the texture
// view; the arena filter's box; the strip below the arena that closes it.
#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ColorTables.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "tumblix/Arena.h"

uint32_t gTextureView = 0;

namespace arena_options {

Looks gLooks;
uint32_t gFrames = 0;

namespace {
// The boxes the frame being run has drawn, and those of the last run.
constexpr int kShownBoxes = 48;
struct ShownBoxes {
  Rect box[kShownBoxes];
  int count = 0;
};
ShownBoxes gDrawing, gShown;
// The screen the overlay last ran over (its boxes lie over that screen).
uint32_t gShownOver = ~0u;
}  // namespace

void NoteShown(Rect box) {
  if (gDrawing.count < kShownBoxes) gDrawing.box[gDrawing.count++] = box;
}

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

bool Click(int x, int y, int w, int h) {
  if (!Over(x, y, w, h) || !gMouseReleased || !gMouseButtons[0]) return false;
  gMouseReleased = 0;
  return true;
}

void Box(int x, int y, int w, int h, uint16_t fill, int alpha) {
  NoteShown(Rect{x, y, x + w, y + h});
  DrawRoundedBox(gBackBuffer, x, y, w, h, fill, gLooks.border, alpha, 255, 0, 1, 0);
}

// The overlay's texts lie on translucent rows over whatever screen is
// under it (the main menu's large labels, a bright level): a band goes
// under a line where what shows through would not let it read.
void HudText(const char* text, int x, int y, int w, int h, int height, bool centred) {
  BandUnderButtonText(text, x, y, w, h, -height, centred, 15, TextButtonColour(gLooks.text));
  if (centred) {
    DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, -height, "Arial", gLooks.text, 15, 1, gLooks.textAlpha, 1);
  } else {
    DrawTextButton(gBackBuffer, text, x, y, w, h, -height, "Arial", gLooks.text, 15, 1, gLooks.textAlpha, 1);
  }
}

void WhiteText(const char* text, int x, int y, int w, int h, int height, bool centred) {
  BandUnderButtonText(text, x, y, w, h, -height, centred, 15, TextButtonColour(0));
  if (centred) DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, -height, "Arial", 0, 15, 1, 0, 1);
  else DrawTextButton(gBackBuffer, text, x, y, w, h, -height, "Arial", 0, 15, 1, 0, 1);
}

void NoteOverlayControl(const char* name, Rect box) {
  if (ControlWatchOn()) NoteControl(name, kOverlayPanel, box);
}

void NoteOverlaySlider(const char* name, const Slider& slider) { NoteSlider(name, slider, kOverlayPanel); }

void LabelledSlider(const char* name, const char* label, int x0, int k, int32_t* value, int32_t lo, int32_t hi) {
  HudText(label, x0 + 3 + 96 * k, 2, 80, 20, 11, true);
  RunIntSlider(kFrameSliderWidget + k, x0 + 12 + 96 * k, 22, 60, lo, hi, value, 4);
  NoteOverlaySlider(name, gIntSliders[kFrameSliderWidget + k]);
}

int OverlayLeft(const Arena& a, uint32_t view) {
  // The least x0 whose sliders clear the column (the palette), and the most
  // whose backdrop clears the filter box, where that lies beside the sliders,
  // and the screen's right edge.
  const int least = (view == 1 ? kPaletteRight : kColumnRight) - kSliderRowLeft;
  int most = 800 - kBackdropWidth;
  const auto& f = gFrontEnd.filterBox;
  if (f.y < kSliderRowBottom && f.x >= least) most = std::min(most, f.x - kBackdropWidth);
  if (least > most) return kOwnLeft;
  // An arena at the screen's left: where the arena stands as the program
  // starts; one farther right than the filter box allows: as far right as
  // it allows.
  if (a.originX < least) return std::clamp(kOwnLeft, least, most);
  return std::min(a.originX, most);
}

}  // namespace arena_options

using namespace arena_options;

namespace {

// A hovered value row's box is translucent (the HUD's panel alpha, 180 as
// the game starts) over the running game, and its slider writes its value
// in black over it: the tint there is lifted further than under the menus'
// dark texts, so that the box's blend with the dark game still reads.
constexpr double kTintUnderSliderValue = 0.42;

// Colours A and D of this frame; both cycles step once. Colour A lies
// under white text (the hovered switch rows and buttons) or under the black
// value of a hovered row's slider, and colour D under the HUD's text (the
// header rows): each keeps its cycle's hue but is never so light or so dark
// that the text over it fades.
void TakeLooks(Arena& a) {
  gLooks.fill = ColorIndexTo565(gHudLook[2]);
  gLooks.border = ColorIndexTo565(gHudLook[1]);
  gLooks.alpha = gHudLook[3];
  gLooks.text = ColorIndexToRgb(gHudLook[0]);
  gLooks.textAlpha = gHudLook[4];
  gLooks.a = PackTintUnderLightText(a.menuColorCycles[0].colour);
  gLooks.aUnderSlider = PackTintUnderDarkText(a.menuColorCycles[0].colour, kTintUnderSliderValue);
  gLooks.d = PackTintUnderText(a.menuColorCycles[3].colour, TextButtonColour(gLooks.text));
  AnimateColor(&a.menuColorCycles[0]);
  AnimateColor(&a.menuColorCycles[3]);
}

void RunColumnView(Arena& a, int x0) {
  char text[96];
  std::snprintf(text, sizeof text, "Alpha: %d", a.frameAlpha());
  LabelledSlider("Alpha", text, x0, 0, &a.frameAlpha(), 0, 255);
  std::snprintf(text, sizeof text, "Blend Mode: %d", a.frameBlendMode);
  LabelledSlider("Blend Mode", text, x0, 1, &a.frameBlendMode, 0, 3);
  std::snprintf(text, sizeof text, "Blend Type: %d", a.frameBlendType);
  LabelledSlider("Blend Type", text, x0, 2, &a.frameBlendType, 0, 4);

  Box(10, 1, 200, 17, gLooks.d, gLooks.alpha);
  NoteOverlayControl("Arena And Camera Options", Rect{10, 1, 210, 18});
  HudText("Arena And Camera Options", 13, 2, 200, 20, 13, true);
  for (int k = 1; k <= 21; ++k) {
    const int y = 1 + 17 * k;
    // The row's one box: drawn, lit under the pointer and pressed in.
    const Rect box{10, y, 210, y + 17};
    FormatArenaOptionRow(a, k, text, sizeof text);
    const ArenaRowKind kind = ArenaOptionRowKind(k);
    if (kind == ArenaRowKind::Header) {
      Box(10, y, 200, 17, gLooks.d, gLooks.alpha);
      NoteOverlayControl(text, box);
      HudText(text, 13, y, 200, 20, 13, true);
      continue;
    }
    const bool hovered = Over(box.left, box.top, box.Width(), box.Height());
    const uint16_t lit = kind == ArenaRowKind::Switch ? gLooks.a : gLooks.aUnderSlider;
    Box(10, y, 200, 17, hovered ? lit : gLooks.fill, gLooks.alpha);
    // A hovered value row is its slider; any other row is its box.
    if (kind == ArenaRowKind::Switch || !hovered) NoteOverlayControl(text, box);
    char name[24] = "";
    if (PressRecordOn()) std::snprintf(name, sizeof name, "option row %d", k);
    if (kind == ArenaRowKind::Switch) {
      NotePressable(name, kOverlayPanel, box);
      if (hovered) WhiteText(text, 13, y + 1, 200, 20, 13, false);
      else HudText(text, 13, y + 1, 200, 20, 13, false);
      if (Click(box.left, box.top, box.Width(), box.Height())) {
        NotePressTaken(name, kOverlayPanel, box);
        ToggleArenaOptionRow(a, k);
      }
      continue;
    }
    if (!hovered) {
      NoteValueRow(name, kOverlayPanel, box);
      HudText(text, 13, y + 1, 200, 20, 13, false);
      continue;
    }
    RunArenaOptionRowSlider(a, k, y);
  }
}

// The overlay closes by the pointer in the strip's lowest rows, or by the
// presses that close it; otherwise the strip is drawn, in the box it closes
// in.
bool RunCloseStrip(Rect strip) {
  if (gFrontEnd.TakeArenaCameraClose()) return true;
  const Rect area = CloseStripArea(strip);
  if (Over(area.left, area.top, area.Width(), area.Height())) {
    NotePressTaken("Close Arena Detail", kOverlayPanel, area);
    gKeyReleased = 0;
    gFrontEnd.arenaDetailOpen = 0;
    gMouseReleased = 0;
    return true;
  }
  DrawCloseStrip(strip);
  return false;
}

}  // namespace

bool FrontEnd::TakeArenaCameraClose() {
  if (!arenaDetailOpen) return false;
  if (!FreshEsc() && !gPadEscape && !(gMouseButtons[0] && gMouseButtons[1])) return false;
  arenaDetailOpen = 0;
  UseUpPress();
  return true;
}

int FrontEnd::RunArenaCameraOptions() {
  if (!arena || !gBackBuffer) {
    // Nothing to show: the overlay still closes as it would.
    TakeArenaCameraClose();
    return 0;
  }
  Arena& a = *arena;
  // Where the overlay stands in each view, and the strip's one box.
  const int columnLeft = OverlayLeft(a, 0), textureLeft = OverlayLeft(a, 1);
  const int x0 = gTextureView == 1 ? textureLeft : columnLeft;
  const Rect strip = CloseStripBox(a, x0);
  // 1. The level scenery may change its picture while the overlay is up.
  gHoldLevelPicture = 0;
  gDrawing.count = 0;
  // 2, 3.
  TakeLooks(a);
  ++gFrames;
  Box(x0, 1, kBackdropWidth, 45, gLooks.fill, gLooks.alpha);
  // 4. A click on "View Textures" shows the texture view in the same frame.
  if (gTextureView == 0) RunColumnView(a, columnLeft);
  if (gTextureView == 1) RunTextureView(a, textureLeft);
  // 5, 6.
  RunFilterBox(a);
  RunCloseStrip(strip);
  gShown = gDrawing;
  gShownOver = a.screenState;
  return 0;
}

bool PointerOnArenaCameraOverlay() {
  for (int i = 0; i < gShown.count; ++i) {
    const Rect& r = gShown.box[i];
    if (Over(r.left, r.top, r.Width(), r.Height())) return true;
  }
  return false;
}

int ArenaCameraOverlayBoxCount() { return gShown.count; }

Rect ArenaCameraOverlayBox(int index) { return index >= 0 && index < gShown.count ? gShown.box[index] : Rect{}; }

bool ArenaCameraOverlayOverScreen() {
  return gFrontEnd.arenaDetailOpen != 0 && gFrontEnd.arena && gShownOver == gFrontEnd.arena->screenState;
}

bool ArenaCameraOverlayMeets(const Rect& box) {
  if (!ArenaCameraOverlayOverScreen() || box.Empty()) return false;
  for (int i = 0; i < gShown.count; ++i) {
    const Rect& r = gShown.box[i];
    if (r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom) return true;
  }
  return false;
}

bool PointerOnArenaCameraOverlayOverScreen() {
  if (!ArenaCameraOverlayOverScreen()) return false;
  if (PointerOnArenaCameraOverlay()) return true;
  for (int i = 0; i < gShown.count; ++i) {
    const Rect& r = gShown.box[i];
    if (gPointerX >= r.left && gPointerX < r.right && gPointerY >= r.top && gPointerY < r.bottom) return true;
  }
  return false;
}

bool PressHeldOnArenaCameraOverlay() {
  static bool held = false;
  if (!gMouseButtons[0] && !gMouseButtons[1]) held = false;
  else if (PointerOnArenaCameraOverlayOverScreen()) held = true;
  return held && ArenaCameraOverlayOverScreen();
}
