#pragma once
// Reads and writes the score files.
#include <cstddef>
#include <cstdint>

#include "scores/PlayerStats.h"

// One row of a high-score table: the name, then the player's statistics.
struct HighScoreEntry {
  char name[256];
  PlayerStatsRecord stats;
};
static_assert(sizeof(HighScoreEntry) == 704);
static_assert(offsetof(HighScoreEntry, stats) == 256);

constexpr int kHighScoreEntries = 800;
constexpr int kMiniHighScoreEntries = 600;
constexpr int kRacingHighScoreEntries = 600;

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // Each reads its table file into the buffer as far as the file goes (a
  // missing file reads as nothing) and terminates every name; the number of
  // whole entries read.
  int LoadHighScores(const char* path, HighScoreEntry* buffer);
  int LoadMiniHighScores(const char* path, HighScoreEntry* buffer);
  int LoadRacingHighScores(HighScoreEntry* buffer);
};
