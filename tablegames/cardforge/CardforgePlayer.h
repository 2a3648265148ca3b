#pragma once
// The Cardforge player's state, kept between frames.
#include <cstdint>

// 0 animated deal, 2 play, 3 clearing cards from the table, 4 gathering for
// a reshuffle, 10 the in-game menu, 15 help; 1 before the first start.
extern int32_t gCardforgePhase;
extern int32_t gCardforgeRestart;     // 1: load and start the game at the next frame
extern int32_t gCardforgeHelpStack;   // stack whose help text is shown, -1 none
extern int32_t gCardforgeDragging;    // 1 while the player holds the moving stack
extern int32_t gCardforgeDragSource;  // where flying cards go
extern int32_t gCardforgeSingleCard;  // 1 when one card was taken with the right button
extern int32_t gCardforgeGrabOffset[2];
extern int32_t gCardforgeThrow[2];
// A thrown stack's velocity from the pointer's motion of the last frame, as
// the Cardforge player and gin rummy throw: on each axis a small flick (2..9
// pixels while the other axis stays nearly still) becomes a throw of 14,
// then no throw goes beyond 45; x first, then y against the new x.
void ThrowVelocity(const int32_t sample[2], float* vx, float* vy);
extern int32_t gCardforgeBanner;
extern float gCardforgeBannerTimer;
extern int32_t gCardforgeClear[2];  // discard stack and value of the clearing step
// Set by the in-game menu's "edit card game": the shell opens the editor.
extern int32_t gCardforgeEditRequest;

// The in-game menu's items and where they stand.
struct CardforgeMenuItem {
  const char* label;
  int x, y;
};
constexpr int kCardforgeMenuItems = 10;
extern const CardforgeMenuItem kCardforgeMenu[kCardforgeMenuItems];
