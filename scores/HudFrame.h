#pragma once
// What one frame of the HUD shares between its drawing, its editors and
// its pointer handling: the frame's colours, the no-drag flag, the panels
// pressed in this frame, and the panels' geometry as the drawing takes it.
#include <algorithm>
#include <cstdint>

#include "scores/Hud.h"

class GameWorld;
struct GameTypeSettings;

struct HudFrameState {
  uint16_t highlight = 0;          // the first menu colour cycle's colour
  float highlightRgb[3] = {};      // the same colour unpacked (0..1)
  uint16_t effect[6] = {};         // the arena emitters' colours
  uint16_t playerColour = 0;       // the fill of player 1's panel
  uint16_t computerColour = 0;     // the fill of a computer's panel
  bool noDrag = false;             // a hovered button or a used slider: no drag starts
  bool pressed[9] = {};            // panels pressed for dragging in this frame
};
extern HudFrameState gHudFrame;

// Positions and sizes are used as stored; the drawing bounds them to a
// range far beyond the screen, where every value draws alike, so that no
// stored value makes the arithmetic overflow or a panel allocate without
// bound. Preview cell sizes likewise (200 pixels: a preview six times as
// wide as the screen).
constexpr int32_t kHudFar = 4096;
constexpr int32_t kHudMaxCell = 200;
inline int HudCoord(int32_t v) { return std::clamp(v, -kHudFar, kHudFar); }
inline int HudCell(int32_t v) { return std::clamp(v, -kHudMaxCell, kHudMaxCell); }
inline int HudAlpha(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, 255)); }
// A font height of the look words, bounded the same way (a negative height
// is a character height).
inline int HudFont(int32_t v) { return std::clamp(v, -kHudMaxCell, kHudMaxCell); }

// The panel as the drawing takes it.
struct HudBox {
  int x, y, width, height, size;
};
inline HudBox BoxOf(const HudPanel& p) {
  return HudBox{HudCoord(p.x), HudCoord(p.y), HudCoord(p.width), HudCoord(p.height), HudCell(p.size)};
}
// One preview box of a shape panel: 4 x size + 6 pixels square.
inline int PreviewBox(int size) { return 4 * size + 6; }
// A strip of n preview boxes, side by side or stacked.
struct HudStrip {
  int width, height;
};
inline HudStrip StripOf(int n, int size, uint32_t vertical) {
  const int box = PreviewBox(size);
  return vertical == 0 ? HudStrip{n * box, box} : HudStrip{box, n * box};
}

// The look words as colours and alphas.
uint16_t HudPixel(int word);
uint32_t HudTextColour();
int HudLookAlpha(int word);

// A text of the HUD over the game in play, in the HUD's text colour at
// `alpha`, centred in its box or at the box's left, with a band under its
// letters where what lies there would not let it read (a bright level, a
// light panel fill): engine/TextBacking.h. Returns what the text button
// returns.
int HudText(const char* text, int x, int y, int w, int h, int font, int alpha, bool centred, int lineStep = 15);

// Shapes in play that no seat drives: the Inactive Shapes strip's length.
int InactiveShapeCount(const GameTypeSettings& settings);

// The editors' steps of the frame (scores/HudEdit.cpp).
void DrawHudGrid();
void RunGameStatsEditor();
void RunPlayerEditor(GameWorld& world, int panel);
void RunNextShapeEditor(int panel);
void RunInactiveEditor(GameWorld& world);
void HandleHudPointer(GameWorld& world);

// A label button of the HUD, `name` in the press record within the editor
// `panel`: hovered while the pointer overlaps its box, when the box is
// underlaid in the highlight colour and the button keeps drags from
// starting; true in the frame its click acts (mouse button 0 with the
// release latch, which it takes). Its label is written in `text`.
struct HudRect {
  int x, y, w, h;
};
bool HudLabelButton(const char* name, const char* panel, const char* label, HudRect box, HudRect text, bool darkBox);
