#pragma once
// The backdrop and star layers that the arcade games call: the smallest form
// until the level scenery's backdrop lands (it then becomes the scenery's own
// operations). The backdrop is a dark vertical gradient; the star layers are
// a field of points drifting in the given direction.
#include <cstdint>

#include "engine/Display.h"

// Makes the backdrop; 1 when a composed starfield was built.
int BuildBackdrop(int rebuild);
// Draws the backdrop (null: the back buffer); 1.
uint32_t DrawBackdrop(Surface* surface);
// Moves the star layers of a set: dir 3 right, 4 left, 2 down, 1 up, 6 diagonal drift.
uint32_t ScrollBackground(uint32_t dir, float speed, int set);
// Draws the star layers of a set when draw is not 0.
void DrawBackground(int draw, int set);
