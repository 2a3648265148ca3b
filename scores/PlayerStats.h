#pragma once
// One player's statistics and detailed scoring of a game: the records a
// player seat carries and the score tables copy. Their fields are filled in
// by the scoring code; here they are the fixed-size stored records.
#include <cstdint>

struct PlayerStatsRecord {
  int32_t words[112];
};
static_assert(sizeof(PlayerStatsRecord) == 448);

struct ScoringDetails {
  uint8_t bytes[2400];
};
static_assert(sizeof(ScoringDetails) == 2400);
