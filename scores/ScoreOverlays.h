#pragma once
// The score overlays that play shows over its screen: the scoring details
// of one player (or the totals) and the game-mode rankings.
#include <cstdint>

// Whose scoring details show: 0..3 a player, 4 the totals.
extern int32_t gScoringDetailsPlayer;
// Word 123 of the game-type settings (the picture blends) as it was when the
// scoring details opened over play; put back when they close.
extern uint32_t gSavedPictureBlends;
