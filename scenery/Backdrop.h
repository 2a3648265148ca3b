#pragma once
// The space screens' backdrop and star layers, as the race, Clonkit and menu
// screens call them: the level scenery's own operations on the scenery in
// force (gLevelScenery). Entering such a screen makes the tiny stars and the
// backdrop; each frame then scrolls and draws them.
#include <cstdint>

#include "engine/Display.h"

// The tiny stars made afresh, then the backdrop; 1 when a composed
// starfield was built, 0 when a full-screen picture was taken.
int BuildBackdrop(int rebuild);
// Draws the backdrop (null: the back buffer); 0 in small-arena mode, else 1.
uint32_t DrawBackdrop(Surface* surface);
// Moves the star layers of a set: dir 3 right, 4 left, 2 down, 1 up, 6 diagonal drift.
uint32_t ScrollBackground(uint32_t dir, float speed, int set);
// Draws the star layers of a set when draw is not 0.
void DrawBackground(int draw, int set);
