#pragma once
// The state that one frame of the game keeps and steps: the frame counter,
// the pointer, the notice timer and the exit popup. The input latches it
// re-arms live with the input (engine/Input.h).
#include <cstdint>

#include "common/FrameState.h"
#include "engine/Input.h"

extern uint32_t gFrameCounter;
extern uint32_t gFrameWaitMs;
extern uint32_t gUseWindowMouse;
extern int32_t gMusicOptionSeen;
extern uint32_t gArenaStepped;
extern int32_t gExitRequested;
extern uint32_t gJukeboxOverlayOnce;
// gJukeboxOverlayOnce as the frame before left it: the main menu sets the
// flag only when its block runs, late in the chain, so the panel it showed
// in the frame before is still what the player sees when the chain starts.
extern uint32_t gJukeboxOverlayBefore;

// The steps of the frame that keep state, in the order the frame runs them.
void UpdateMouseLatches();
void UpdateKeyLatches();
void UpdateMusicOption();
void UpdatePointer();
void StepNotice();
void KeepMusicGoing();
void RunScreenFilter();
