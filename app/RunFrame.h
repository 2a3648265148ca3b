#pragma once
// The state that one frame of the game keeps and steps: the frame counter,
// the input latches, the pointer, the notice timer and the exit popup.
#include <cstdint>

extern uint32_t gFrameCounter;
extern uint32_t gFrameWaitMs;
extern int32_t gClickReady;
extern uint32_t gClickHeld;
extern float gClickRepeatTimer;
extern uint32_t gMouseReleased;
extern uint32_t gEscReady;
extern uint32_t gKeyReleased;
extern uint32_t gUseWindowMouse;
extern uint32_t gMusicOptionLatch;
extern uint32_t gArenaStepped;
extern uint32_t gPadPointerActive;
extern int32_t gPadPointerX, gPadPointerY;
extern int32_t gPadPointerSize;
extern int32_t gExitRequested;
extern uint32_t gJukeboxOverlayOnce;
extern uint32_t gButtonHover;
extern char gTextBuffer[256];

// The steps of the frame that keep state, in the order the frame runs them.
void UpdateMouseLatches();
void UpdateKeyLatches();
void UpdateMusicOption();
void UpdatePointer();
void StepNotice();
void KeepMusicGoing();

int DrawSceneryBackdrop();
