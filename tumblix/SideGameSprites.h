#pragma once
// The sprites the side games share, loaded with the game objects.
#include "engine/Bob.h"

struct SideGameSprites {
  BOB paddles[2];     // "s1.BMP": 60 x 20, animation 4 = frame 0, 3 = frame 1
  BOB flame;          // "s_flame.BMP": 43 x 28, 16 frames
  BOB flameClones[2];
  BOB bars[2];        // 62 x 12, one frame cleared to black
  BOB balls[7];       // "ball1.BMP": 15 x 15, 4 frames
  BOB bigBall;        // 20 x 20, the first ball drawn into it
  BOB glowBalls[2];   // "ball2.BMP": 15 x 15, 8 frames
  BOB cradle;         // the three cradles, 40 x (40 x ui scale)
};

// Tag pictures of the four seats ("P1" .. "P4") and of computer seats.
extern BOB gSeatTags[8];
// Lets go of the tags (the program's way out); the next start makes them again.
void ReleaseSeatTags();
