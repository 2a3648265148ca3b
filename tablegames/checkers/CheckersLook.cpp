#include "tablegames/checkers/CheckersLook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "tablegames/TableOverlay.h"

namespace checkers {

int S(int layout) { return static_cast<int>(layout * gUiScale); }

bool Over(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0 && !PointerOnTableOverlay();
}

plat::Rect LayoutBox(int x, int y, int w, int h) { return plat::Rect{S(x), S(y), S(x) + S(w), S(y) + S(h)}; }

// The button picture is the front end's panel picture, stretched.
void Picture(int x, int y, int w, int h) {
  BOB& picture = gFrontEnd.textBackdrop;
  if (!picture.state || !gBackBuffer) return;
  SetBobPosition(&picture, S(x), S(y));
  DrawBobScaledAlpha(&picture, S(w), S(h), gBackBuffer, 0);
}

void Box(int x, int y, int wCells, int hCells) {
  gFrontEnd.menuFrame.DrawBox(S(x), S(y), wCells, hCells);
  NoteBoxLines("box", S(x), S(y), wCells, hCells, "");
}

void BoxWithPicture(int x, int y, int wCells, int hCells) {
  Picture(x, y, wCells * 20, hCells * 20);
  Box(x, y, wCells, hCells);
}

void Label(const char* text, int x, int y, int size, bool hovered) {
  gFrontEnd.font.DrawText(text, S(x), S(y), S(size), 1, hovered ? 3 : 1, 0);
  NoteFontText(gFrontEnd.font, text, S(x), S(y), S(size), "");
}

void Number(int value, int x, int y, int size) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Label(text, x, y, size, false);
}

void Count(int value, int x2, int x1, int y, int size) { Number(value, value >= 10 || value <= -10 ? x2 : x1, y, size); }

void MovesNumber(int value) {
  int x = 710, y = 125, size = 54;
  if (value >= 1000) x = 690, y = 138, size = 30;
  else if (value >= 100) x = 690, y = 130, size = 42;
  else if (value >= 10) x = 700, y = 130, size = 48;
  // The number stays inside its 4 x 3 box at (682, 120), whose room runs
  // from x 687 to 762: one that would end past it moves left the least
  // that ends it there (not past x 687), and one wider than the room is
  // drawn smaller.
  constexpr int kRoomLeft = 687, kRoomRight = 762;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  const BitmapFont& font = gFrontEnd.font;  // a digit's letters end within its advance
  x = std::max(kRoomLeft, std::min(x, kRoomRight - font.MeasureText(text, size)));
  size = font.FitText(text, size, 1, kRoomRight - x, nullptr);
  Number(value, x, y, size);
}

const char* VariantLabel(const uint32_t variants[2]) {
  if (variants[0] == 2 && variants[1] == 3) return "kings";
  if (variants[0] == 5 && variants[1] == 4) return "checkers";
  if (variants[0] == 0 && variants[1] == 4) return "2 on 2";
  if (variants[0] == 6 && variants[1] == 4) return "overload";
  return nullptr;
}

void DrawTitle(const uint32_t variants[2], const char* panel) {
  const char* label = VariantLabel(variants);
  if (!label) return;
  BitmapFont& font = gFrontEnd.font;
  const int x = (S(800) - font.MeasureText(label, S(46))) / 2;
  const char* drawn = std::strcmp(label, "2 on 2") == 0 ? "2 on  2" : label;
  font.DrawText(drawn, x, S(10), S(46), 1, 1, 0);
  NoteFontText(font, drawn, x, S(10), S(46), panel);
}

}  // namespace checkers
