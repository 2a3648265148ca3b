// The keyboard latch: armed at start, re-armed by the frame whenever no key
// but Shift is held, cleared by the screen that acts on a press.
#include "engine/TextEntry.h"

uint32_t gKeyReleased = 1;
