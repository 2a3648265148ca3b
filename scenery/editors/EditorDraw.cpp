/*
 * Turns layout units into screen pixels for the editor pages: drawing, hover tests and layout
 * notes scale through S, so a control is drawn and tested at the same place.
 */
#include "scenery/editors/EditorDraw.h"

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/TextButton.h"

namespace editor {

// Cuts the fraction off: at scale 1.5 a length of 5 becomes 7.
int S(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }

bool Clicked(int x, int y, int w, int h) {
  // The release is taken only when all the tests pass, so a control that misses leaves it for the
  // next one asked.
  if (!Over(x, y, w, h) || !gMouseButtons[0] || !gMouseReleased) return false;
  gMouseReleased = 0;
  return true;
}

void Text(const char* text, int x, int y, int w, int h, int fontHeight, int colour, bool centred, const char* panel) {
  if (!gBackBuffer) return;
  // Centred text passes 0 here; other text steps its lines by the font height plus 3 units.
  const int lineHeight = centred ? 0 : S(fontHeight + 3);
  if (centred)
    DrawTextButtonCentred(gBackBuffer, text, S(x), S(y), S(w), S(h), -S(fontHeight), "Arial", colour, lineHeight, 1,
                          0, 0);
  else
    DrawTextButton(gBackBuffer, text, S(x), S(y), S(w), S(h), -S(fontHeight), "Arial", colour, lineHeight, 1, 0, 0);
  NoteButtonText(text, S(x), S(y), S(w), S(h), -S(fontHeight), "Arial", lineHeight, 1, 0, centred, panel);
}

void NoteBox(const char* name, int x, int y, int w, int h, const char* panel) {
  NoteControlRect(name, panel, S(x), S(y), S(w), S(h));
}

void Panel(int x, int y, int w, int h, uint16_t colour, int alpha) {
  gFrontEnd.DrawPanel(S(x), S(y), S(w), S(h), colour, 0, alpha, 1);
}

}  // namespace editor
