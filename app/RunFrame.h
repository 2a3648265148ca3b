#pragma once
// The state that one frame of the game keeps and steps: the input latches.
// The frame re-arms each latch while its key or button is up; a handler acts
// only while its latch is set and clears it, so one press acts once however
// long it is held.
#include <cstdint>

extern int32_t gClickReady;     // set while both mouse buttons are up
extern uint32_t gMouseReleased;  // set while both mouse buttons are up
extern uint32_t gEscReady;       // set while Esc is up
extern uint32_t gKeyReleased;    // set while no key but Shift is held
