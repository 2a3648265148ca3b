// A finished game's result against the ten entries of its table: the rank it
// takes (the table's entries from there down move one place in the first
// frame of its name entry, which a result that ranks starts afresh), and the
// shifts that open the gap.
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/PlayerSeat.h"
#include "scores/NameEntry.h"
#include "scores/ScoreTables.h"
#include "tumblix/GameWorld.h"

namespace {

// The first rank whose entry scores lower than the result (an equal score
// stays above it), or -1.
int ScoreRank(const HighScoreEntry* table, int32_t score) {
  for (int rank = 0; rank < kTableRows; ++rank) {
    if (table[rank].stats.totalScore < score) return rank;
  }
  return -1;
}

// Entries 8 down to rank of a ten-entry table move one place down.
void ShiftTable(HighScoreEntry* table, int rank) {
  if (rank < 0) return;
  for (int r = kTableRows - 2; r >= rank; --r) table[r + 1] = table[r];
}

bool InRange(int value, int count) { return value >= 0 && value < count; }

}  // namespace

int FrontEnd::QualifyGameTypeResult(PlayerStatsRecord result, int32_t) {
  const int t = gTableGameType;
  selectedGameType = static_cast<uint32_t>(t);
  if (!InRange(t, kBankTables)) {
    newEntryRank = -1;
    return -1;
  }
  const int rank = ScoreRank(GameTypeBank(*this, officialRules) + t * kTableRows, result.totalScore);
  newEntryRank = rank;
  if (rank < 0) return -1;
  scoreEntryState = 2;
  StartNameEntry(gGameTypeNameTyping, pendingEntry);
  pendingEntry.stats = result;
  // The statistics file of the table keeps each player's own record of the
  // game beside the combined entry: the seats' records as the game left them.
  for (int p = 0; p < 4; ++p) {
    const PlayerSeat* seat = gGameWorld.seats[p];
    stagedPlayerStats[p] = seat ? seat->stats : PlayerStatsRecord{};
  }
  return rank;
}

int FrontEnd::QualifyMiniResult(PlayerStatsRecord result) {
  if (!InRange(static_cast<int>(miniTableIndex), kMiniTables)) {
    newEntryRank = -1;
    return -1;
  }
  const int rank = ScoreRank(miniScoreTables + miniTableIndex * kTableRows, result.totalScore);
  newEntryRank = rank;
  if (rank < 0) return -1;
  scoreEntryState = 2;
  StartNameEntry(gMiniNameTyping, pendingEntry);
  pendingEntry.stats = result;
  return rank;
}

int FrontEnd::QualifyRacingResult(PlayerStatsRecord result) {
  // A new result is a new row: the entry a challenge kept is done with.
  racingKeepEntry = 0;
  racingKeptRank = -1;
  if (!InRange(racingTableIndex, kRacingTables)) {
    racingNewRank = -1;
    return -1;
  }
  const HighScoreEntry* table = racingScoreTables + racingTableIndex * kTableRows;
  int rank = -1;
  for (int r = 0; r < kTableRows; ++r) {
    const float time = table[r].stats.landingSeconds;
    if (time > result.landingSeconds || time <= 0.1f) {
      rank = r;
      break;
    }
  }
  if (rank < 0) {
    racingNewRank = -1;
    return -1;
  }
  racingNameDone = 0;
  racingNewRank = rank;
  racingEntryState = 2;
  StartRacingNameEntry(pendingEntry);
  pendingEntry.stats = result;
  return rank;
}

int FrontEnd::BubbleRacingEntry(int rank, int, int skip) {
  racingEntryState = 2;
  if (skip != 0) return 0;
  if (!InRange(racingTableIndex, kRacingTables) || !InRange(rank, kTableRows)) return rank;
  HighScoreEntry* table = racingScoreTables + racingTableIndex * kTableRows;
  while (rank > 0 && table[rank].stats.landingSeconds < table[rank - 1].stats.landingSeconds) {
    scratchEntry = table[rank - 1];
    table[rank - 1] = table[rank];
    table[rank] = scratchEntry;
    --rank;
  }
  return rank;
}

void FrontEnd::ShiftGameTypeTable(int rank) {
  if (!InRange(static_cast<int>(selectedGameType), kBankTables)) return;
  ShiftTable(GameTypeBank(*this, officialRules) + selectedGameType * kTableRows, rank);
}

void FrontEnd::ShiftMiniTable(int rank) {
  if (!InRange(static_cast<int>(miniTableIndex), kMiniTables)) return;
  ShiftTable(miniScoreTables + miniTableIndex * kTableRows, rank);
}

void FrontEnd::ShiftRacingTable(int rank) {
  if (!InRange(racingTableIndex, kRacingTables)) return;
  ShiftTable(racingScoreTables + racingTableIndex * kTableRows, rank);
}

void ShiftStatsRanks(int rank, int players, PlayerStatsRecord* buffer) {
  if (!buffer || rank < 0 || rank > kTableRows - 2 || players <= 0) return;
  for (int r = kTableRows - 2; r >= rank; --r) {
    std::memcpy(static_cast<void*>(buffer + (r + 1) * players), buffer + r * players,
                sizeof(PlayerStatsRecord) * static_cast<size_t>(players));
  }
}
