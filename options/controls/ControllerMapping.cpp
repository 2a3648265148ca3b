// The controller mapping: each player's pad bindings become mouse buttons,
// the keyset-mode toggle and the hotkey actions the rest of the frame acts on.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/controls/InputCapture.h"
#include "options/controls/PadBindings.h"

namespace {

constexpr int kDikSpace = 0x39;
constexpr int kAlt = 0, kCtrl = 1, kShift = 2, kNoRequest = -1;
constexpr int32_t kEscapeAction = -2;  // sets gPadEscape instead of an action code

// What each hotkey entry does: the action code and the modifier it requests.
struct HotkeyAction {
  int entry;
  int32_t action;
  int request;
};
constexpr HotkeyAction kHotkeyActions[kPadHotkeyCount] = {
    {11, 1, kNoRequest},   {12, 2, kNoRequest},   {14, 3, kNoRequest},   {15, 3, kCtrl},
    {16, 4, kNoRequest},   {17, 4, kCtrl},        {18, 300, kNoRequest}, {19, 301, kNoRequest},
    {20, 5, kNoRequest},   {21, 5, kCtrl},        {22, 5, kShift},       {23, 6, kNoRequest},
    {24, 6, kCtrl},        {25, 8, kNoRequest},   {26, 7, kNoRequest},   {27, 20, kNoRequest},
    {28, 9, kNoRequest},   {29, 9, kCtrl},        {30, 11, kNoRequest},  {31, kEscapeAction, kNoRequest},
    {32, 310, kNoRequest}, {33, 320, kNoRequest}, {34, 330, kNoRequest}, {35, 340, kNoRequest},
    {36, 340, kCtrl},      {37, 340, kAlt},
};

bool Active(const Binding& b) { return IsPadBindingActive(b.code, b.device, b.slot) != 0; }

}  // namespace

void FrontEnd::MapControllerInput() {
  bool clickHeld = false;
  for (int p = 0; p < 4; ++p) {
    const Binding* block = gPadBindingBlocks[p];
    // The "Keyset" binding flips keyset mode once per press.
    if (Active(block[PadKeysetToggle])) {
      if (padToggleLatch[p] == 0) {
        gPadPointerOn[p] = gPadPointerOn[p] ? 0 : 1;
        padToggleLatch[p] = 1;
      }
    } else {
      padToggleLatch[p] = 0;
    }
    // The clicks work in and out of keyset mode; the frame's click latches
    // make single clicks and the repeat out of them as for the mouse.
    if (Active(block[PadRightClick])) gMouseButtons[1] = 1;
    if (Active(block[PadLeftClick])) {
      gMouseButtons[0] = 1;
      clickHeld = true;
    }
    // Hotkeys: in keyset mode, or always when the entry is marked so; each
    // press fires once.
    for (int k = 0; k < kPadHotkeyCount; ++k) {
      const HotkeyAction& h = kHotkeyActions[k];
      const Binding& b = block[h.entry];
      if (gPadPointerOn[p] != 1 && b.extra != 1) continue;
      uint8_t& latch = padHotkeyLatch[p][k];
      if (!Active(b)) {
        latch = 0;
        continue;
      }
      if (latch) continue;
      latch = 1;
      if (h.action == kEscapeAction) {
        gPadEscape = 1;
      } else {
        gInputAction = h.action;
      }
      if (h.request != kNoRequest) gPadHotkeyRequest[h.request] = 1;
    }
  }
  gPadClickHeld = clickHeld ? 1 : 0;
  // Space stands in for the left button, except while a text field takes
  // typing (one typed in the last frame): there it types a space and
  // presses nothing. The activity says Space is held either way.
  const bool typing = gTextFieldTyping != 0;
  gTextFieldTyping = 0;
  if (gKeyState[kDikSpace]) {
    if (!typing) gMouseButtons[0] = 1;
    gPointerActivity = 2;
  } else if (gPointerActivity == 2) {
    gPointerActivity = 0;
  }
}
