// Game-mode rankings: the finished game's scoring staged, the rank of a
// team result found in the table its game mode plays, and a new entry
// inserted there. The tables are the live game-type image's.
#include "scores/GameModeRankings.h"

#include <cstring>

#include "common/FrontEnd.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"

ScoringDetails gRankingStaging[4] = {};

constinit RankingEntry* const gArcadeRankings = gGameTypeImage.rankings + 0;
constinit RankingEntry* const gKidRankings = gGameTypeImage.rankings + 30;
constinit RankingEntry* const gAdvancedRankings = gGameTypeImage.rankings + 60;
constinit RankingEntry* const gUltimateRankings = gGameTypeImage.rankings + 90;
constinit RankingEntry* const gTimeChallengeRankings = gGameTypeImage.rankings + 190;
constinit RankingEntry* const gLinesChallengeRankings = gGameTypeImage.rankings + 290;

namespace {

// The ten entries of the table that the arena's game mode plays: by the
// scrolling mode (word 70) for Arcade, Advanced and Kid, by the mode's bank
// word (522 to 524) for the challenges; nullptr when the choice names none.
RankingEntry* CurrentTable(const Arena* arena) {
  if (!arena || !arena->settings) return nullptr;
  const GameTypeSettings& s = *arena->settings;
  RankingEntry* tables = nullptr;
  int32_t table = 0, tableCount = 10;
  switch (arena->gameMode) {
    case GameModeArcade:
      tables = gArcadeRankings, table = s.scrollingMode, tableCount = 3;
      break;
    case GameModeKid:
      tables = gKidRankings, table = s.scrollingMode, tableCount = 3;
      break;
    case GameModeAdvanced:
      tables = gAdvancedRankings, table = s.scrollingMode, tableCount = 3;
      break;
    case GameModeUltimate:
      tables = gUltimateRankings, table = s.ultimateBank;
      break;
    case GameModeTimeChallenge:
      tables = gTimeChallengeRankings, table = s.timeChallengeBank;
      break;
    case GameModeLinesChallenge:
      tables = gLinesChallengeRankings, table = s.linesChallengeBank;
      break;
    default:
      return nullptr;
  }
  if (table < 0 || table >= tableCount) return nullptr;
  return tables + table * kRankingRanks;
}

}  // namespace

int64_t RankingKey(const RankingEntry& entry) {
  int64_t sum = 0;
  for (const ScoringDetails& player : entry.players) sum += player.totalScore;
  return sum;
}

int FrontEnd::StageRankingRecord(ScoringDetails scoring, int player) {
  if (player >= 0 && player < 4) gRankingStaging[player] = scoring;
  return 1;
}

int FrontEnd::FindRankingPosition(ScoringDetails scoring, int32_t /*unused*/) {
  const RankingEntry* table = CurrentTable(arena);
  if (!table) return -1;
  for (int rank = 0; rank < kRankingRanks; ++rank) {
    if (RankingKey(table[rank]) < scoring.totalScore) return rank;
  }
  return -1;
}

void FrontEnd::InsertRankingEntry(int rank) {
  if (rank < 0 || rank >= kRankingRanks) return;
  RankingEntry* table = CurrentTable(arena);
  if (!table) return;
  for (int r = kRankingRanks - 2; r >= rank; --r) table[r + 1] = table[r];
  std::memcpy(table[rank].players, gRankingStaging, sizeof gRankingStaging);
  std::memset(table[rank].name, 0, sizeof table[rank].name);
}
