// The controller and keyset page (state 5): one player's keyset as seven
// actions by three alternates, the pointer bindings, the pointer and stick
// sliders, the connected controllers, "Reconnect Controllers", "Set Hot
// Keys" and BACK. A click arms a cell; the next input pressed fills it.
#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/ColorSampling.h"
#include "options/MenuScreens.h"
#include "options/controls/ControllerNames.h"
#include "options/controls/ControllerPage.h"
#include "options/controls/PadBindings.h"
#include "tumblix/Arena.h"

uint32_t gKeysetRowArmed = 0;

namespace {

constexpr int kEsc = 0x01;
constexpr int kPanelAlpha = 85;
// The sliders' widget numbers.
constexpr int kDeadZoneSlider = 60, kMouseThresholdSlider = 61, kPointerSpeedSlider = 30;

constexpr const char* kRowLabels[19] = {
    "",           "Move Left",  "Move Rigt",  "Spin",        "Drop",    "Swap",     "Morph",
    "Instant Drop", "Keyset",   "Mouse Left", "Mouse Rigt",  "Mouse Up", "Mouse Down", "Left Click",
    "Right Click", "Zoom In",   "Zoom Out",   "Bigger Mouse", "Smaller Mouse"};
// Keyset entries of rows 1..7.
constexpr int kRowEntry[8] = {-1, KeysetMoveLeft, KeysetMoveRight, KeysetSpin, KeysetDrop,
                              KeysetSwap, KeysetMorph, KeysetInstantDrop};
// The three alternate columns: x and width.
constexpr int kColumnX[3] = {105, 231, 357};
constexpr int kColumnW[3] = {126, 126, 128};

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
bool Click() { return gMouseReleased && gMouseButtons[0]; }

void Text(const char* text, int x, int y, int w, int h, bool hovered, int fontHeight = -11, int step = 20) {
  DrawTextButton(gBackBuffer, text, x, y, w, h, fontHeight, "Arial", hovered ? kPageHoverText : 1u, step, 1, 0, 1);
}

}  // namespace

int ControllerPageRowY(int row) { return row <= 8 ? 60 + 17 * (row - 1) : 230 + 17 * (row - 9); }

void MenuScreens::RunControllerPage() {
  if (!arena || !frontEnd || !gBackBuffer) return;
  hoverFlag = 0;
  const int p = std::clamp(controlsPlayer, 0, 3);
  // A row armed on the hotkey page means nothing here.
  if (captureRow > 18 || captureRow < 0) captureRow = 0;

  // The five animated colours, one step per frame.
  uint16_t tint[5];
  for (int k = 0; k < 5; ++k) {
    tint[k] = PackEmitterColor(arena->menuColorCycles[k].colour);
    AnimateColor(&arena->menuColorCycles[k]);
  }
  FrontEnd& fe = *frontEnd;
  const auto panel = [&](int x, int y, int w, int h, int k, int alpha = kPanelAlpha) {
    fe.DrawPanel(x, y, w, h, tint[k], tint[k], alpha, 0);
  };
  panel(20, 20, 465, 500, 0);
  panel(20, 20, 465, 37, 1);
  panel(20, 57, 465, 137, 2);
  panel(20, 57, 85, 137, 3);
  for (int c = 0; c < 3; ++c) panel(kColumnX[c], 57, kColumnW[c], 137, 2);
  panel(20, 210, 465, 17, 4);
  Text("Mouse to Controller Options", 170, 212, 300, 20, false);
  panel(20, 227, 465, 171, 2);
  panel(120, 227, 156, 171, 3);
  panel(20, 410, 465, 17, 4);
  Text("Keyset Options", 210, 412, 300, 20, false);
  panel(20, 427, 465, 80, 1);

  // The title and the four controller cells.
  const int joysticks = ConnectedJoystickCount();
  std::snprintf(gTextBuffer, sizeof gTextBuffer,
                joysticks == 1 ? "Shape %d Controls: %d Controller Detected"
                               : "Shape %d Controls: %d Controllers Detected",
                p + 1, joysticks);
  Text(gTextBuffer, 25, 21, 300, 20, false);
  for (int i = 0; i < kControllerCells; ++i) {
    panel(20 + 116 * i, 37, 116, 20, 3);
    Text(ControllerCellName(i), 25 + 116 * i, 40, 110, 20, false);
  }

  // "Reconnect Controllers".
  panel(320, 22, 160, 13, 4, 150);
  const bool overReconnect = Over(320, 22, 160, 10);
  Text("Reconnect Controllers", 337, 22, 160, 20, overReconnect);
  if (overReconnect) {
    hoverFlag = 1;
    if (Click()) {
      gMouseReleased = 0;
      OpenGameControllers();
      ForgetControllerNames();
    }
  }

  // Row labels, separators, hover and arming.
  for (int y = 75; y <= 177; y += 17) DrawBar(20, y, 465, 1, 0x0000, 0, 120);
  for (int y = 245; y <= 381; y += 17) DrawBar(20, y, 256, 1, 0x0000, 0, 120);
  for (int r = 1; r <= 18; ++r) {
    const bool keysetRow = r <= 8;
    const int hy = keysetRow ? 60 + 17 * (r - 1) : 227 + 17 * (r - 9);
    const bool over = keysetRow ? Over(20, hy, 465, 10) : Over(20, hy, 256, 10);
    if (over) {
      hoverFlag = 1;
      fe.DrawPanel(20, hy - 2, keysetRow ? 465 : 256, 15, 0xFFFF, 0xFFFF, 60, 1);
      if (Click()) {
        gMouseReleased = 0;
        captureRow = r;
        if (keysetRow) {
          gKeysetRowArmed = 1;
        } else {
          captureColumn = -1;
        }
      }
    }
    Text(kRowLabels[r], 25, ControllerPageRowY(r), 100, 20, over);
  }
  // The column under the pointer follows it until a keyset row is armed.
  for (int c = 0; c < 3; ++c) {
    if (!Over(kColumnX[c], 57, kColumnW[c], 137)) continue;
    if (gKeysetRowArmed == 0) captureColumn = c;
  }
  if (captureColumn >= 0 && captureColumn <= 2) {
    fe.DrawPanel(kColumnX[captureColumn], 57, kColumnW[captureColumn], 137, 0xFFFF, 0xFFFF, 30, 1);
  }

  // The binding cells.
  for (int r = 1; r <= 8; ++r) {
    for (int c = 0; c < 3; ++c) DrawBindingCell(nullptr, r, c, 110 + 126 * c, ControllerPageRowY(r), 0);
  }
  for (int r = 9; r <= 18; ++r) DrawBindingCell(nullptr, r, -1, 125, 229 + 17 * (r - 9), 0);

  // The sliders: the player's stick dead zone and pointer speed, and the
  // mouse threshold of every player.
  std::snprintf(gTextBuffer, sizeof gTextBuffer, "Joystick Threshold: %d", gPadDeadZone[p]);
  Text(gTextBuffer, 320, 235, 350, 55, false);
  RunIntSlider(kDeadZoneSlider, 300, 255, 160, 0, 1000, &gPadDeadZone[p], 4);
  std::snprintf(gTextBuffer, sizeof gTextBuffer, "Mouse Speed: %.2f", fe.padPointerSpeed[p]);
  Text(gTextBuffer, 320, 265, 350, 55, false);
  RunFloatSlider(kPointerSpeedSlider, 300, 285, 160, 0.5f, 15.0f, &fe.padPointerSpeed[p], 4);
  std::snprintf(gTextBuffer, sizeof gTextBuffer, "Mouse Threshold: %d", gMouseThreshold);
  Text(gTextBuffer, 320, 295, 350, 55, false);
  RunIntSlider(kMouseThresholdSlider, 300, 315, 160, 0, 1000, &gMouseThreshold, 4);
  Text("Note: Adjusting the mouse speed\naffects only the joystick's control\nof the cursor, not the actual\nmouse speed.",
       285, 335, 350, 65, false, -11, 13);

  // The help text.
  Text("Configure your game keyset here. When the 'Keyset' button on the game\ncontroller is pressed, it "
       "toggles the controller into 'Keyset mode'. In this\nmode, each controller button corresponds to a "
       "specific game hotkey.\nPress the 'Keyset' button again to switch back to standard gameplay controls.",
       25, 430, 470, 95, false, -11, 13);

  // "Set Hot Keys": the joystick hotkey page as the assignment page.
  panel(320, 490, 160, 13, 4, 150);
  const bool overHotkeys = Over(320, 490, 160, 10);
  Text("Set Hot Keys", 365, 490, 160, 20, overHotkeys);
  if (overHotkeys) {
    hoverFlag = 1;
    if (Click()) {
      gMouseReleased = 0;
      // Nothing armed here follows the user onto the hotkey page.
      captureRow = 0;
      gKeysetRowArmed = 0;
      hotkeyAssignMode = 1;
      arena->screenState = ScreenJoystickHotkeys;
      return;
    }
  }

  // BACK: a click, Esc or the controller's escape while it is lit applies
  // the keysets and goes back to the game options.
  panel(20, 520, 465, 20, 1);
  const bool lit = (Over(15, 520, 450, 20) && gKeyReleased) || gPadEscape;
  Text("B     A     C     K", static_cast<int>(200 * gUiScale), 520, 200, 25, lit, -18);
  if (lit) {
    hoverFlag = 1;
    const bool esc = gKeyState[kEsc] && gKeyReleased;
    if (Click() || esc || gPadEscape) {
      gPadEscape = 0;
      gMouseReleased = 0;
      gKeyReleased = 0;
      arena->screenState = ScreenGameOptions;
      ApplyKeysets();
      return;
    }
    gPadEscape = 0;
  }

  // The capture for the armed cell, once per frame.
  Keyset& keyset = keysets[p];
  if (captureColumn != -1 && captureRow >= 1 && captureRow <= 7) {
    const int entry = kRowEntry[captureRow];
    if (CaptureInput(&keyset.entries[entry][std::clamp(captureColumn, 0, 2)], entry + 1)) {
      captureRow = 0;
      gKeysetRowArmed = 0;
    }
  } else if (captureColumn != -1 && captureRow == 8) {
    if (CaptureInput(&gPadBindingBlocks[p][PadKeysetToggle], 8)) {
      captureRow = 0;
      gKeysetRowArmed = 0;
    }
  } else if (captureRow >= 9 && captureRow <= 18) {
    if (CaptureInput(&gPadBindingBlocks[p][PadBindingEntryOfRow(captureRow)], captureRow)) captureRow = 0;
  }
}
