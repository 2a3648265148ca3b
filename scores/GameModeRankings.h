#pragma once
// Game-mode rankings: games played in a game mode rank as a team, each
// entry a name and the detailed scoring of all four players, ordered by the
// sum of the four players' total scores. The tables live inside the live
// game-type image, so they travel with the game-type and Quorvel files. The
// operations that stage, rank and insert are FrontEnd's (common/FrontEnd.h).
#include <cstddef>
#include <cstdint>

#include "engine/PlayerStats.h"

// One ranking entry, a record of the game-type image: 9,856 bytes.
struct RankingEntry {
  char name[128];          // team name, cleared when the entry is inserted
  uint8_t unused[128];     // kept as the slot held it
  ScoringDetails players[4];
};
static_assert(sizeof(RankingEntry) == 9856);
static_assert(offsetof(RankingEntry, name) == 0);
static_assert(offsetof(RankingEntry, unused) == 128);
static_assert(offsetof(RankingEntry, players) == 256);
static_assert(offsetof(RankingEntry, players) + offsetof(ScoringDetails, totalScore) == 1720);
static_assert(offsetof(RankingEntry, players) + 3 * sizeof(ScoringDetails) +
                  offsetof(ScoringDetails, totalScore) == 8920);

constexpr int kRankingRanks = 10;       // entries of one table, rank 0 the best
constexpr int kRankingEntries = 390;    // every table of the six game modes
// Each game mode's tables inside the live game-type image, in the order
// they lie there: Arcade, Kid, Advanced (3 tables each, chosen by the
// scrolling mode), then Ultimate, Time Challenge and Lines Challenge (10
// tables each, chosen by the mode's bank word). Table t, rank r of a mode is
// entry t x 10 + r of its tables.
extern RankingEntry* const gArcadeRankings;
extern RankingEntry* const gKidRankings;
extern RankingEntry* const gAdvancedRankings;
extern RankingEntry* const gUltimateRankings;
extern RankingEntry* const gTimeChallengeRankings;
extern RankingEntry* const gLinesChallengeRankings;

// The four players' scoring of the game just ended, waiting to be inserted.
extern ScoringDetails gRankingStaging[4];

// An entry's key: the sum of its four players' total scores, in 64 bits so
// that no sum of four 32-bit scores overflows.
int64_t RankingKey(const RankingEntry& entry);
