#pragma once
// The statistics card over the paused play screen: its state kept for the
// whole run.
#include <cstdint>

extern uint32_t gStatsRowsBackdrop;       // draw the table rows behind the card
extern float gTitleShapeFrameTimers[7];   // frame units since each title shape's last step
extern float gPauseTimeTotal;             // the time row's total last drawn, in seconds
extern int32_t gPointerRect[4];           // the pointer's hit square: x, y, 10, 10
