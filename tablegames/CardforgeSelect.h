#pragma once
// The Cardforge game the Cardforge player runs next.
#include <cstdint>

// Number of the picked game in the Cardforge library's scan order.
extern int32_t gCardforgeSelectedGame;
// Picks game `number` (0 .. gCardforgeGameCount - 1) for the Cardforge
// player; a number outside the library is refused (0), else 1.
int SelectCardforgeGame(int number);
