#pragma once
// The drawing and click conventions that every section of the in-game
// options panel shares, and the five colours of the frame.
#include <cstdint>

namespace panel {

constexpr uint16_t kDark = 0x0841;  // frames and veils

// This frame's colours A to E, taken from the menu colour cycles.
struct Colours {
  uint16_t a = 0, b = 0, c = 0, d = 0, e = 0;
};
extern Colours gColours;

// A box with a one-pixel border (black unless stated).
void Box(int x, int y, int w, int h, uint16_t fill, int alpha, int textureAlpha = 0,
         uint16_t border = 0, int borderAlpha = 255);
// White "Arial" text of the given character height; alpha 0 draws it solid.
void Text(const char* text, int x, int y, int w, int h, int height, bool centred, int lineHeight = 15,
          int alpha = 0);
bool Over(int x, int y, int w, int h);
// A control on a plain rectangle, named for the press record: drawn, lit
// and pressed in that one box. A click: the pointer over it, a fresh press
// and the left button down. The press is taken (gMouseReleased cleared).
bool Click(const char* name, int x, int y, int w, int h);
// A press over a veiled rectangle goes nowhere.
void Swallow(int x, int y, int w, int h);
// A hover button with the panel's veil: 1 a fresh left press, 2 a right one.
int Hover(const char* label, int x, int y, int w, int h, uint16_t fill, int baseAlpha, int extraAlpha,
          bool centred, int textDx, int textDy, int height, int row = 0, int rowStep = 0);
// A label in a hover button's dress, at rest: its box, its text and the
// panel's veil, neither lit under the pointer nor taking a press.
void Label(const char* label, int x, int y, int w, int h, uint16_t fill, int alpha, bool centred, int textDx,
           int textDy, int height);

}  // namespace panel

// The sections, drawn in this order by the frame.
void RunPanelFileList();   // search field, list, paging and tabs
void RunPanelGameModes();  // game-mode box and the box to its right
void RunPanelRuleColumn(); // the rule column beside the mode settings
