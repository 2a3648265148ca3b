#pragma once
// The Cardforge game the Cardforge player runs next.
#include <cstdint>

// Place of the picked game in the whole library (folders in order, the
// games of each folder in order).
extern int32_t gCardforgeSelectedGame;
// Makes the game at that place current: its folder, the folder's current
// game and the game path. A place outside the library changes nothing (0),
// else 1.
int SelectCardforgeGame(int number);
