#pragma once
// The music and display options screen's own state: the seven sample tiles
// of the block-style box and their timers, kept for the whole run.
#include <cstdint>

extern int32_t gSampleTiles[7];       // tile k holds a block sprite in 16k..16k+15
extern int32_t gSampleTileOrder[7];   // the tiles' random order for the timed changes
extern int32_t gSampleTileTurn;       // 0..6 within that order
extern float gSampleTileTimer;        // grows toward the next timed change
extern uint32_t gSampleTileDue;       // a timed change is due
extern uint32_t gSampleTileNewOrder;  // draw a new order before the next change
extern uint32_t gSampleTilesReset;    // new random tiles at the next frame
extern float gSampleFrameTimer;       // the texture animation's timer
extern int32_t gSampleFrame;          // animation frame 0..2 of the samples
// Set while a screen that takes controller input (this one, the controller
// page) is up; the frame reads the controllers every frame whatever it holds.
extern uint32_t gPollJoystick;
