#include "app/InputPanel.h"

#include <cstdio>

#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"

namespace {

PlayerSeat& DemoSeat() {
  static PlayerSeat seat = [] {
    PlayerSeat s;
    s.active = 1;
    // Alternate 1: the controller in slot 0; alternate 2: the mouse.
    const int32_t pad[kPolledRows] = {PadLeftStickRight, PadLeftStickLeft, 0 /* A */,
                                      PadLeftStickDown, PadRightShoulder, 3 /* Y */,
                                      PadRightTrigger};
    const int32_t mouse[kPolledRows] = {kMouseRight, kMouseLeft, 0, kMouseDown, 1, 2, kMouseUp};
    for (int row = 0; row < kPolledRows; ++row) {
      s.bindings[row][1] = Binding{pad[row], BindingDeviceController, 0, 0};
      s.bindings[row][2] = Binding{mouse[row], BindingDeviceMouse, 0, 0};
    }
    s.bindings[SeatSwap][0] = Binding{0x39, BindingDeviceKeyboard, 0, 0};  // space
    return s;
  }();
  return seat;
}

}  // namespace

void DrawInputPanel(Surface* s) {
  PlayerSeat& seat = DemoSeat();
  seat.PollActions();
  if (seat.swap) seat.RumbleController(2, 170);

  // A compact strip at the top right of the test screen.
  constexpr int kLeft = 340, kTop = 2, kRight = 690, kBottom = 48;
  FillRectangle(kLeft, kTop, kRight, kBottom, PackColor(5, 7, 10), s);
  FillRectangle(kLeft, kTop, kRight, kTop + 1, PackColor(20, 24, 28), s);
  FillRectangle(kLeft, kBottom - 1, kRight, kBottom, PackColor(20, 24, 28), s);
  static const char* const kNames[kPolledRows] = {"right", "left", "spin", "drop",
                                                  "swap",  "morph", "instant"};
  const uint32_t flags[kPolledRows] = {seat.moveRight, seat.moveLeft, seat.spin,       seat.drop,
                                       seat.swap,      seat.morph,    seat.instantDrop};
  for (int i = 0; i < kPolledRows; ++i) {
    const int x = kLeft + 5 + i * 49;
    const bool on = flags[i] != 0;
    FillRectangle(x, kTop + 4, x + 46, kTop + 24, on ? PackColor(6, 28, 8) : PackColor(3, 4, 6), s);
    FillRectangle(x, kTop + 4, x + 46, kTop + 6, on ? PackColor(18, 31, 18) : PackColor(9, 11, 14), s);
    DrawTextGdi(kNames[i], x + 4, kTop + 8, on ? MakeColorRef(0xF0, 0xFF, 0xF0) : MakeColorRef(0x80, 0x90, 0xA0),
                s, 12);
  }
  char line[160];
  const char* padName = gPadControllers[0] ? plat::ControllerName(gPadControllers[0]) : "none";
  std::snprintf(line, sizeof line, "mouse %+4d %+4d  wheel %+4d  buttons %d%d%d%d  pad 1: %.24s",
                gMouseState.x, gMouseState.y, gMouseState.wheel, gMouseButtons[0] ? 1 : 0,
                gMouseButtons[1] ? 1 : 0, gMouseButtons[2] ? 1 : 0, gMouseButtons[3] ? 1 : 0,
                padName);
  DrawTextGdi(line, kLeft + 5, kTop + 28, MakeColorRef(0xA8, 0xC8, 0xE8), s, 12);
}
