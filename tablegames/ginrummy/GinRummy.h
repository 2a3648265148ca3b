#pragma once
// Gin rummy against the computer: the hand's scoring and the computer
// player's card weights, discard choice and deadwood count.
#include <cstdint>

// The points of a finished hand: the knocker's deadwood k against the
// other side's o. Gin (k = 0) gives the knocker |k - o| + 25, a lower
// deadwood gives the knocker |k - o|, an undercut the other side
// |k - o| + 25. knockerScores tells which side the points go to.
int32_t GinHandPoints(int32_t knocker, int32_t other, bool* knockerScores);
