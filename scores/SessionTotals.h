#pragma once
// The four players' combined results of the game in progress, rebuilt from
// the seats' own records after every frame of play.
#include "engine/PlayerStats.h"

extern PlayerStatsRecord gSessionStats;
extern ScoringDetails gSessionScoring;

// Rewrites the summed words of gSessionStats from the four seats of the game
// object; returns 1.
int SumSessionStats();
// Rebuilds gSessionScoring from the four seats of the game object.
void SumSessionScoring();

// The same sums over four given records; a null record counts as all zero.
// SumStatsRecords writes only the summed words (and player 1's shape times)
// of `total`; SumScoringRecords rebuilds `total` whole.
void SumStatsRecords(const PlayerStatsRecord* const seats[4], PlayerStatsRecord& total);
void SumScoringRecords(const ScoringDetails* const seats[4], ScoringDetails& total);
