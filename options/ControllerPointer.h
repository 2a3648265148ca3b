#pragma once
// What the controller-driven pointer reads besides the front end's fields.
#include <cstdint>

// While 1 the mouse wheel resizes the on-screen pointer (F9 toggles it).
extern uint32_t gWheelResizesPointer;
