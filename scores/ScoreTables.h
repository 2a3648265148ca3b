#pragma once
// Which high-score table the running game's results go to.
#include <cstdint>

// The game-list entry whose high-score table is used; the game-type
// selection keeps it in step with the selected game.
extern int32_t gTableGameType;
