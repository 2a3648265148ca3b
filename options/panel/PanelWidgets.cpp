// The panel's boxes, texts and clicks.
#include "options/panel/PanelWidgets.h"

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/TextButton.h"

namespace panel {

// The one copy that all sections read, so it must be filled before they draw.
Colours gColours;

void Box(int x, int y, int w, int h, uint16_t fill, int alpha, int textureAlpha, uint16_t border,
         int borderAlpha) {
  // The order differs from Box's own: the border colour comes before the fill's alpha, and the
  // border's alpha before the texture's.
  DrawRoundedBox(gBackBuffer, x, y, w, h, fill, border, alpha, borderAlpha, textureAlpha, 1, 0);
}

void Text(const char* text, int x, int y, int w, int h, int height, bool centred, int lineHeight,
          int alpha) {
  if (centred) DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, -height, "Arial", 0, lineHeight, 1, alpha, 1);
  else DrawTextButton(gBackBuffer, text, x, y, w, h, -height, "Arial", 0, lineHeight, 1, alpha, 1);
}

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

bool Click(const char* name, int x, int y, int w, int h) {
  const Rect box{x, y, x + w, y + h};
  // Noted on every call, pressed or not, so the record knows what could be pressed.
  NotePressable(name, "", box);
  if (!Over(x, y, w, h) || !gMouseReleased || !gMouseButtons[0]) return false;
  // Clearing the flag keeps controls run later in the frame from taking the same press.
  gMouseReleased = 0;
  NotePressTaken(name, "", box);
  return true;
}

void Swallow(int x, int y, int w, int h) {
  // Takes right presses too, which Click ignores, because a hover button answers both. Call it
  // before the controls it covers.
  if (gMouseReleased && (gMouseButtons[0] || gMouseButtons[1]) && Over(x, y, w, h)) gMouseReleased = 0;
}

int Hover(const char* label, int x, int y, int w, int h, uint16_t fill, int baseAlpha, int extraAlpha,
          bool centred, int textDx, int textDy, int height, int row, int rowStep) {
  return DrawHoverButton(label, x, y, w, h, row, rowStep, baseAlpha, extraAlpha, 0, 0, textDx, textDy,
                         -height, fill, 20, centred ? 1 : 0, 20, 0, 0, 0, 1, 255, 0);
}

void Label(const char* label, int x, int y, int w, int h, uint16_t fill, int alpha, bool centred, int textDx,
           int textDy, int height) {
  Box(x, y, w, h, fill, alpha);
  // Centred text ignores textDx.
  Text(label, centred ? x : x + textDx, y + textDy, w, h, height, centred);
  // Laid over the text as well as the box.
  Box(x, y, w, h, static_cast<uint16_t>(gPanelColor), 20, 20);
}

}  // namespace panel
