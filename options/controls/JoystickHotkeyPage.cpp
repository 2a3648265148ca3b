// The joystick hotkey page (state 44): the hotkey table as 19 keys by
// "Key", "Ctrl", "Alt" and "Shift". Opened from the game options it is a
// reference card; opened by "Set Hot Keys" it assigns controller inputs to
// hotkeys, and a right click marks a hotkey always active.
#include "options/controls/JoystickHotkeyPage.h"

#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "options/controls/HotkeyTable.h"
#include "options/controls/PadBindings.h"
#include "tumblix/Arena.h"

int32_t gHotkeyDisplayMode = 2;
int32_t gHotkeyColumn = -1;
int32_t gArmedHotkeyRow = -1;
uint8_t gHotkeyCellArmed = 0;
uint8_t gHotkeyBlinkOn = 0;
float gHotkeyBlinkTimer = 0.0f;

namespace {

constexpr const char* kHeaders[4] = {"Key", "Ctrl", "Alt", "Shift"};
constexpr int kHeaderTextX[4] = {95, 205, 315, 420};
constexpr int kCellTextX[4] = {69, 179, 286, 394};
constexpr float kBlinkPeriod = 60.0f;

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

// Colour choices of the page's texts: black, white (a hotkey always
// active) and the hover colour.
constexpr uint32_t kBlackText = 1, kWhiteText = 0;
// The dark slate under a hotkey always active.
constexpr uint16_t kMarkedCell = 0x2A28;

// The page's boxes that hold texts, as a layout watch names them.
constexpr const char* kHelpBox = "help box";
constexpr const char* kBackBox = "BACK box";
constexpr const char* kGrid = "grid";
constexpr const char* kHeaderCells[4] = {"Key cell", "Ctrl cell", "Alt cell", "Shift cell"};

// The grid of the 19 rows: from the foot of the header cells (20 + 28) to
// above the help box (470).
constexpr int kGridTop = 48, kGridHeight = 421;

void NoteBox(const char* name, int x, int y, int w, int h) {
  if (!ControlWatchOn()) return;
  const Rect box{static_cast<int>(x * gUiScale), static_cast<int>(y * gUiScale),
                 static_cast<int>((x + w) * gUiScale), static_cast<int>((y + h) * gUiScale)};
  NotePanel(name, box, box);
}

void Text(const char* text, int x, int y, int w, int h, int fontHeight, uint32_t colour, int step = 20,
          const char* panel = kGrid) {
  const int sx = static_cast<int>(x * gUiScale), sy = static_cast<int>(y * gUiScale);
  DrawTextButton(gBackBuffer, text, sx, sy, w, h, fontHeight, "Arial", colour, step, 1, 0, 1);
  NoteButtonText(text, sx, sy, w, h, fontHeight, "Arial", step, 1, 1, false, panel);
}

void Disarm(MenuScreens& m) {
  m.captureRow = 0;
  gArmedHotkeyRow = -1;
  gHotkeyCellArmed = 0;
}

}  // namespace

int MenuScreens::RunJoystickHotkeyPage() {
  if (!arena || !frontEnd || !gBackBuffer) return 1;
  FrontEnd& fe = *frontEnd;
  // 1. Colours, the table, the hover flag. The boxes lie under the page's
  // dark texts: each colour keeps its hue but is never darker than those
  // texts read on.
  uint16_t tint[5];
  for (int k = 0; k < 5; ++k) {
    tint[k] = PackTintUnderDarkText(arena->menuColorCycles[k].colour);
    AnimateColor(&arena->menuColorCycles[k]);
  }
  InitHotkeyTable();
  hoverFlag = 0;
  const bool assign = hotkeyAssignMode == 1;
  const int p = std::clamp(controlsPlayer, 0, 3);
  // A row armed on the controller page is not a hotkey entry.
  if (gHotkeyCellArmed == 0 && captureRow != 0) captureRow = 0;

  // 2. Boxes: help, BACK, the headers and the grid.
  fe.DrawPanel(10, 470, 482, 80, tint[0], tint[0], 120, 0);
  NoteBox(kHelpBox, 10, 470, 482, 80);
  fe.DrawPanel(10, 550, 482, 20, tint[1], tint[1], 60, 0);
  NoteBox(kBackBox, 10, 550, 482, 20);
  for (int c = 0; c < 4; ++c) {
    fe.DrawPanel(kHotkeyColumnX[c], 20, 102, 28, tint[2], tint[2], 85, 0);
    NoteBox(kHeaderCells[c], kHotkeyColumnX[c], 20, 102, 28);
    Text(kHeaders[c], kHeaderTextX[c], 25, 100, 25, -17, kBlackText, 20, kHeaderCells[c]);
  }
  fe.DrawPanel(5, kGridTop, 500, kGridHeight, tint[3], tint[3], 50, 0);
  NoteBox(kGrid, 5, kGridTop, 500, kGridHeight);
  for (int r = 0; r < kHotkeyRows; ++r) {
    const int y = HotkeyRowY(r);
    fe.DrawPanel(10, y, 47, 20, tint[4], tint[4], 50, 0);
    for (int c = 0; c < 4; ++c) {
      fe.DrawPanel(kHotkeyColumnX[c], y, 102, 20, tint[4], tint[4], c == gHotkeyColumn ? 120 : 50, 0);
    }
  }

  // 3. The help text.
  if (assign) {
    Text("Click on a hotkey to assign to the joystick.\nPress Esc key to unassign.\nToggle button activates "
         "these hotkeys.\nClick 'Back' when finished.",
         20, 472, 500, 100, -11, kBlackText, 12, kHelpBox);
    Text("Note: Right-click on a hotkey to turn its\ntext white, indicating it will always be\nactive without "
         "the toggle button.\nRight-click again to revert, making it only\nactive when the toggle is on.",
         260, 472, 500, 100, -11, kBlackText, 12, kHelpBox);
  } else {
    Text("- Use arrow keys for mouse movement.\n- Space bar acts as a mouse click.\n- Adjust mouse size with "
         "'+' and '-'.\n- Shift with '+'/'-' zooms in and out.\n- Joystick can also be set as mouse in controls.",
         20, 475, 500, 100, -11, kBlackText, 14, kHelpBox);
  }

  // 4. BACK, by click only: Esc and the controller's escape belong to the
  // options screen's own exit.
  const bool overBack = Over(15, 550, 450, 20);
  Text("B     A     C     K", 200, 550, 200, 25, -18, overBack ? kPageHoverText : kBlackText, 20, kBackBox);
  if (overBack) {
    hoverFlag = 1;
    if (gMouseReleased && gMouseButtons[0]) {
      if (assign) {
        hotkeyAssignMode = 0;
        arena->screenState = ScreenControlOptions;
      } else {
        arena->screenState = ScreenGameOptions;
      }
      Disarm(*this);
      gMouseReleased = 0;
      gKeyReleased = 0;
      return 1;
    }
  }

  // 5. The column under the pointer, while nothing is armed.
  if (gHotkeyCellArmed == 0) {
    for (int c = 0; c < 4; ++c) {
      if (Over(kHotkeyColumnX[c], 48, 102, 418)) {
        gHotkeyColumn = c;
        break;
      }
    }
  }

  // 6. Rows: highlight, and in assignment mode arming or marking.
  for (int r = 0; r < kHotkeyRows; ++r) {
    const int y = HotkeyRowY(r);
    if (!Over(10, y, 483, 16)) continue;
    fe.DrawPanel(10, y, 483, 20, 0xFFFF, 0xFFFF, 85, 1);
    hoverFlag = 1;
    if (!assign || gHotkeyCellArmed || !gMouseReleased || !(gMouseButtons[0] || gMouseButtons[1])) continue;
    gMouseReleased = 0;
    if (gHotkeyColumn < 0 || gHotkeyColumn > 3) continue;
    const int id = gHotkeyTable[r].actionId[kHotkeyColumnId[gHotkeyColumn]];
    const int entry = PadEntryOfHotkeyId(id);
    if (entry < 0) continue;
    gHotkeyCellArmed = 1;
    gArmedHotkeyRow = r;
    captureRow = entry;
    if (gMouseButtons[1]) {
      // The right button marks the hotkey always active (or takes the mark off).
      Binding& b = gPadBindingBlocks[p][entry];
      b.extra = b.extra == 1 ? 0 : 1;
      Disarm(*this);
    }
  }

  // 7. The capture for the armed cell.
  if (assign && captureRow >= 11 && captureRow <= 37) {
    if (CaptureInput(&gPadBindingBlocks[p][captureRow], 18)) Disarm(*this);
  }

  // 8. Cycle Mode's phase, by frame units.
  gHotkeyBlinkTimer += 1.0f / gSpeedFactor;
  if (gHotkeyBlinkTimer >= kBlinkPeriod) {
    gHotkeyBlinkTimer = 0.0f;
    if (gHotkeyDisplayMode == 2) gHotkeyBlinkOn = gHotkeyBlinkOn ? 0 : 1;
  }

  // 9. The cells.
  for (int r = 0; r < kHotkeyRows; ++r) {
    const HotkeyRow& row = gHotkeyTable[r];
    const int y = 52 + 22 * r;
    Text(row.keyName, 20, y, 80, 25, -14, kBlackText);
    for (int c = 0; c < 4; ++c) {
      const char* label = row.actionName[kHotkeyColumnLabel[c]];
      const int id = row.actionId[kHotkeyColumnId[c]];
      if (!assign) {
        Text(label, kCellTextX[c], y, 100, 25, -11, kBlackText);
        continue;
      }
      if (gHotkeyCellArmed && r == gArmedHotkeyRow && c == gHotkeyColumn) {
        Text("Press any key", kCellTextX[c], y, 100, 25, -11, kBlackText);
        continue;
      }
      const int entry = PadEntryOfHotkeyId(id);
      const bool always = entry >= 0 && gPadBindingBlocks[p][entry].extra == 1;
      // A hotkey always active is written white, on its cell darkened so
      // that the white reads on the pale sheet.
      if (always) fe.DrawPanel(kHotkeyColumnX[c], HotkeyRowY(r), 102, 20, kMarkedCell, kMarkedCell, 200, 0);
      const bool showInput =
          entry >= 0 && (gHotkeyDisplayMode == 1 || (gHotkeyDisplayMode == 2 && gHotkeyBlinkOn == 1));
      if (showInput) {
        BindingCell cell;
        DrawBindingCell(&cell, id, -2, kCellTextX[c], y, 1);  // never the armed cell
        Text(cell.text, kCellTextX[c], y, 100, 25, -11, always ? kWhiteText : kBlackText);
      } else {
        Text(label, kCellTextX[c], y, 100, 25, -11, always ? kWhiteText : kBlackText);
      }
    }
  }

  // 10. The mode button.
  if (assign) {
    fe.DrawPanel(30, 525, 100, 15, tint[2], tint[2], 150, 0);
    const bool overMode = Over(30, 525, 100, 10);
    const char* name = gHotkeyDisplayMode == 0   ? "Hotkey Mode"
                       : gHotkeyDisplayMode == 1 ? "Joystick Mode"
                       : gHotkeyDisplayMode == 2 ? "Cycle Mode"
                                                 : "Unknown Mode";
    DrawTextButtonCentred(gBackBuffer, name, 33, 526, 100, 20, -11, "Arial", overMode ? kPageHoverText : 1u, 20, 1,
                          0, 1);
    NoteButtonText(name, 33, 526, 100, 20, -11, "Arial", 20, 1, 1, true, kHelpBox);
    if (overMode) {
      hoverFlag = 1;
      if (gMouseReleased && gMouseButtons[0]) {
        gMouseReleased = 0;
        gHotkeyDisplayMode = gHotkeyDisplayMode >= 2 || gHotkeyDisplayMode < 0 ? 0 : gHotkeyDisplayMode + 1;
      }
    }
  }
  return 1;
}
