#include "app/InputPanel.h"

#include <cstdio>

#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"

void DrawInputPanel(Surface* s) {
  // Until the frame reads the devices itself, the panel does it.
  DrainControllerEvents();
  ReadKeyboard();
  ReadMouse();
  ReadJoystick();

  FillRectangle(150, 428, 650, 534, PackColor(5, 7, 10), s);
  FillRectangle(150, 428, 650, 429, PackColor(20, 24, 28), s);
  FillRectangle(150, 533, 650, 534, PackColor(20, 24, 28), s);
  static const char* const kNames[kPolledRows] = {"right", "left", "spin", "drop",
                                                  "swap",  "morph", "instant"};
  static const char* const kSeatLabels[4] = {"P1 arrows", "P2 pad", "P3 mouse", "P4 WASD"};
  for (int p = 0; p < 4; ++p) {
    PlayerSeat* seat = gGameWorld.seats[p];
    const int y = 432 + p * 20;
    DrawTextGdi(kSeatLabels[p], 158, y + 2, MakeColorRef(0xA8, 0xC8, 0xE8), s, 12);
    if (!seat) continue;
    seat->active = 1;
    seat->PollActions();
    if (seat->swap) seat->RumbleController(2, 170);
    const uint32_t flags[kPolledRows] = {seat->moveRight, seat->moveLeft, seat->spin,
                                         seat->drop,      seat->swap,     seat->morph,
                                         seat->instantDrop};
    for (int i = 0; i < kPolledRows; ++i) {
      const int x = 232 + i * 59;
      const bool on = flags[i] != 0;
      FillRectangle(x, y, x + 55, y + 17, on ? PackColor(6, 28, 8) : PackColor(3, 4, 6), s);
      FillRectangle(x, y, x + 55, y + 1, on ? PackColor(18, 31, 18) : PackColor(9, 11, 14), s);
      DrawTextGdi(kNames[i], x + 5, y + 2,
                  on ? MakeColorRef(0xF0, 0xFF, 0xF0) : MakeColorRef(0x80, 0x90, 0xA0), s, 12);
    }
  }
  char line[160];
  const char* padName = gPadControllers[0] ? plat::ControllerName(gPadControllers[0]) : "none";
  std::snprintf(line, sizeof line, "mouse %+4d %+4d  buttons %d%d%d   pad 1: %.40s", gMouseState.x,
                gMouseState.y, gMouseButtons[0] ? 1 : 0, gMouseButtons[1] ? 1 : 0,
                gMouseButtons[2] ? 1 : 0, padName);
  DrawTextGdi(line, 158, 515, MakeColorRef(0xA8, 0xC8, 0xE8), s, 12);
}
