#pragma once
// What the pieces of the arena-and-camera overlay share inside options/:
// this frame's looks, the pointer tests, the boxes and texts, and the
// sections the frame runs.
#include <cstdint>

#include "engine/Display.h"

class Arena;

namespace arena_options {

struct Looks {
  uint16_t a = 0, d = 0;        // colours A and D of the menu colour cycles
  uint16_t aUnderSlider = 0;      // colour A where a slider's black value lies over it
  uint16_t fill = 0, border = 0;  // the HUD style's fill and border
  int alpha = 0;
  uint32_t text = 0;
  int textAlpha = 0;
};
extern Looks gLooks;
// Frames the overlay has run (palette cell 0 steps with it).
extern uint32_t gFrames;

bool Over(int x, int y, int w, int h);
// A left press over the rectangle with both buttons up since the last one
// taken; the press is taken.
bool Click(int x, int y, int w, int h);
void Box(int x, int y, int w, int h, uint16_t fill, int alpha);
// A box of the overlay as this frame draws it (PointerOnArenaCameraOverlay).
void NoteShown(Rect box);
void HudText(const char* text, int x, int y, int w, int h, int height, bool centred);
void WhiteText(const char* text, int x, int y, int w, int h, int height, bool centred);
// Slider k (0..2) over the arena with its label.
void LabelledSlider(const char* label, int x0, int k, int32_t* value, int32_t lo, int32_t hi);
// The strip that closes the overlay: below the arena's frame where a line of
// text fits there, else inside the frame at the screen's bottom (x0 the
// arena's left edge); drawn in the HUD style, as the rows.
Rect CloseStripBox(const Arena& a, int x0);
void DrawCloseStrip(const Arena& a, int x0);

}  // namespace arena_options

void ToggleArenaOptionRow(Arena& a, int row);
void RunArenaOptionRowSlider(Arena& a, int row, int y);
void RunTextureView(Arena& a, int x0);
void RunFilterBox(Arena& a);
