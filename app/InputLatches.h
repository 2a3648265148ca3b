#pragma once
// Edge latches of the input: the frame function re-arms each while its key
// or button is up; a handler acts only while its latch is set and clears it,
// so one press acts once however long it is held.
#include <cstdint>

extern uint32_t gKeyReleased;     // set while no key but Shift is held
extern uint32_t gEscReady;        // set while Esc is up
extern uint32_t gClickReady;      // set while both mouse buttons are up
extern uint32_t gMouseReleased;   // set while both mouse buttons are up
extern uint32_t gPadEscape;       // a controller binding asks for Esc
extern int32_t gInputAction;      // action injected by a controller or the HUD; -1 none
