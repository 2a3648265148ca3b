/*
 * Polls the four seats and draws each one's action flags as lit or dim cells. Drawing has side
 * effects: every seat present is made active and polled on each call, and a swap also rumbles its
 * controller.
 */
#include "app/InputPanel.h"

#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/PlayerSeat.h"

void DrawInputPanel(Surface* s) {
  // A compact strip at the top right of the test screen: one row per seat.
  constexpr int kLeft = 340, kTop = 2, kRight = 690, kRow = 11, kBottom = kTop + 4 * kRow + 4;
  FillRectangle(kLeft, kTop, kRight, kBottom, PackColor(5, 7, 10), s);
  FillRectangle(kLeft, kTop, kRight, kTop + 1, PackColor(20, 24, 28), s);
  FillRectangle(kLeft, kBottom - 1, kRight, kBottom, PackColor(20, 24, 28), s);
  static const char* const kNames[kPolledRows] = {"right", "left", "spin", "drop",
                                                  "swap",  "morph", "instant"};
  static const char* const kSeatLabels[4] = {"P1 arrows", "P2 pad", "P3 mouse", "P4 WASD"};
  for (int p = 0; p < 4; ++p) {
    PlayerSeat* seat = gGameWorld.seats[p];
    const int y = kTop + 2 + p * kRow;
    DrawTextGdi(kSeatLabels[p], kLeft + 4, y - 1, MakeColorRef(0xA8, 0xC8, 0xE8), s, 10);
    // The label is already drawn, so an absent seat shows its name with no cells.
    if (!seat) continue;
    seat->active = 1;
    seat->PollActions();
    if (seat->swap) seat->RumbleController(2, 170);
    // The order must match kNames, since the same index picks both flag and caption.
    const uint32_t flags[kPolledRows] = {seat->moveRight, seat->moveLeft, seat->spin,
                                         seat->drop,      seat->swap,     seat->morph,
                                         seat->instantDrop};
    for (int i = 0; i < kPolledRows; ++i) {
      // Cells are 39 wide at a pitch of 41: the seventh spans 642 to 681, inside the right edge at
      // 690.
      const int x = kLeft + 56 + i * 41;
      const bool on = flags[i] != 0;
      FillRectangle(x, y, x + 39, y + 10, on ? PackColor(6, 28, 8) : PackColor(3, 4, 6), s);
      FillRectangle(x, y, x + 39, y + 1, on ? PackColor(18, 31, 18) : PackColor(9, 11, 14), s);
      DrawTextGdi(kNames[i], x + 3, y - 1,
                  on ? MakeColorRef(0xF0, 0xFF, 0xF0) : MakeColorRef(0x80, 0x90, 0xA0), s, 10);
    }
  }
}
