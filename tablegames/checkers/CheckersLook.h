#pragma once
// The look the checkers menu and play share: sizes in 800 x 600 layout
// units times the UI scale, the button picture behind buttons and panels,
// box outlines in cells of 20 units, labels in the front end's font (style
// 3 while the pointer is over them) and the variants' titles.
#include <cstdint>

#include "tablegames/CardTable.h"

namespace checkers {

int S(int layout);
// True when the pointer sprite overlaps the layout rectangle and the pointer
// is not on Ctrl+A's overlay over the board (there it is the overlay's:
// tablegames/TableOverlay.h).
bool Over(int x, int y, int w, int h);
// A box in pixels from layout units (its corner and size each scaled), as
// Over tests it.
plat::Rect LayoutBox(int x, int y, int w, int h);
// The button picture stretched over a layout rectangle.
void Picture(int x, int y, int w, int h);
// A box outline of w x h cells at a layout position.
void Box(int x, int y, int wCells, int hCells);
// A box with the picture under it.
void BoxWithPicture(int x, int y, int wCells, int hCells);
void Label(const char* text, int x, int y, int size, bool hovered);
void Number(int value, int x, int y, int size);
// A count of pieces or wins: at x2 when it has two digits (or more), else at x1.
void Count(int value, int x2, int x1, int y, int size);
// The moves panel's number, its place and size by its digits.
void MovesNumber(int value);
// The variant's label ("kings", "checkers", "2 on 2", "overload"), null
// for any other pair.
const char* VariantLabel(const uint32_t variants[2]);
// The label in size 46 centred at y = 10; "2 on 2" is measured as it is
// and drawn with two blanks.
void DrawTitle(const uint32_t variants[2], const char* panel = "");

}  // namespace checkers
