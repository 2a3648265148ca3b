#pragma once
// What the pieces of the arena-and-camera overlay share inside options/:
// this frame's looks, the pointer tests, the boxes and texts, and the
// sections the frame runs.
#include <cstdint>

#include "engine/Display.h"

class Arena;
struct Slider;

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
// The panel the overlay's controls are noted in, for the layout checks and
// the press record.
constexpr const char* kOverlayPanel = "Arena And Camera Options";
// A control of the overlay where it is drawn, for the layout checks.
void NoteOverlayControl(const char* name, Rect box);
void NoteOverlaySlider(const char* name, const Slider& slider);
// Slider k (0..2) over the arena with its label; `name` names it for the
// layout checks.
void LabelledSlider(const char* name, const char* label, int x0, int k, int32_t* value, int32_t lo, int32_t hi);

// Where the overlay stands. The option column (in the texture view the
// palette with its sampling and "Textures Off" rows) lies at the screen's
// left and the filter box at its own place; the three sliders with their
// labels (in the texture view also the deviation, the sampled area and its
// colour) and the backdrop under them stand from x0, over the arena.
constexpr int kColumnRight = 10 + 200;
constexpr int kPaletteRight = 3 + 243;
// What the parts over the arena cover from x0: from the first slider's
// decrease arrow (10 wide, left of its track at x0 + 12) to the backdrop's
// right end, and down to the sampled area's foot.
constexpr int kSliderRowLeft = 12 - 10, kBackdropWidth = 280, kSliderRowBottom = 61;
// The arena's left edge as the program starts (over the main menu), where
// the overlay stands when the arena lies at the screen's left.
constexpr int kOwnLeft = 260;
// The overlay's x0 in a view (0 the column, 1 the texture view): the arena's
// left edge where the parts laid out from it clear the column (or the
// palette), the filter box and the screen's right edge. An arena farther
// left (a race, Clonkit and the editors put theirs at x 0, across the
// column) has the overlay at x 260; one farther right, as far right as they
// clear.
int OverlayLeft(const Arena& a, uint32_t view);

// The strip that closes the overlay, worked out once a frame and drawn and
// hit-tested from that box (x0 the overlay's left edge): (x0, 580, 275, 20)
// at the screen's foot where the arena's frame ends above it; below the
// frame where it ends lower and a line of text fits there; else inside the
// frame at the screen's bottom, over its lowest rows.
Rect CloseStripBox(const Arena& a, int x0);
// The part of the strip that closes the overlay when the pointer comes over
// it: its lowest 10 rows ((x0, 590, 275, 10) under a 28-row arena).
Rect CloseStripArea(Rect strip);
void DrawCloseStrip(Rect strip);

}  // namespace arena_options

void ToggleArenaOptionRow(Arena& a, int row);
void RunArenaOptionRowSlider(Arena& a, int row, int y);
void RunTextureView(Arena& a, int x0);
void RunFilterBox(Arena& a);
