#pragma once
// What the controller-driven pointer reads and writes besides the front
// end's fields.
#include <cstdint>

// While 1 the mouse wheel resizes and zooms the on-screen pointer (F9 toggles it).
extern uint32_t gWheelResizesPointer;
// The click point: the top-left corner of the laser dot and of the 5 x 5
// hit box of every hover and click test.
extern int32_t gPadPointerPos[2];

// The click point and the hit box at the pointer (gPointerX, gPointerY) as
// it stands now, at the pointer's present size: where the pointer step
// would put them. The frame places them as soon as the pointer has moved,
// so that every hover and click of the frame is tested against where the
// pointer is in that frame, whether or not the screen shows it.
void PlacePointerHitBox();

// The lens tuning by pointer width W (12..516): A and B place the lens
// centre, fx and fy the magnified square. A W outside every range or entry
// keeps the values given.
void TuneLens(int32_t w, int32_t* a, int32_t* b, float* fx, float* fy);
