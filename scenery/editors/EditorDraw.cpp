#include "scenery/editors/EditorDraw.h"

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/TextButton.h"

namespace editor {

int S(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }

bool Clicked(int x, int y, int w, int h) {
  if (!Over(x, y, w, h) || !gMouseButtons[0] || !gMouseReleased) return false;
  gMouseReleased = 0;
  return true;
}

void Text(const char* text, int x, int y, int w, int h, int fontHeight, int colour, bool centred) {
  if (!gBackBuffer) return;
  if (centred)
    DrawTextButtonCentred(gBackBuffer, text, S(x), S(y), S(w), S(h), -S(fontHeight), "Arial", colour, 0, 1, 0, 0);
  else
    DrawTextButton(gBackBuffer, text, S(x), S(y), S(w), S(h), -S(fontHeight), "Arial", colour, S(fontHeight + 3), 1,
                   0, 0);
}

void Panel(int x, int y, int w, int h, uint16_t colour, int alpha) {
  gFrontEnd.DrawPanel(S(x), S(y), S(w), S(h), colour, 0, alpha, 1);
}

}  // namespace editor
