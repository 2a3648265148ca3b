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
// Reads and writes the score files, and reads the bitmap sets of the block
// skins.
#include <string_view>

struct BitmapFile;

// The largest sheet a bitmap set may hold per record.
constexpr int kMaxSetSide = 4096;

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // Each reads its table file into the buffer as far as the file goes (a
  // missing file reads as nothing) and terminates every name; the number of
  // whole entries read.
  int LoadHighScores(const char* path, HighScoreEntry* buffer);
  int LoadMiniHighScores(const char* path, HighScoreEntry* buffer);
  int LoadRacingHighScores(HighScoreEntry* buffer);
  // Reads `count` records of a bitmap set (14 + 40 header bytes, then width
  // x height RGB565 pixels, rows bottom-up unless the height is negative)
  // into `records`, top-down as every BitmapFile. A record whose header is
  // not a bitmap's, whose size is out of bounds or whose pixels run past the
  // end of the file is left empty, and so is every record after it. A
  // missing file stays missing. Returns the records read.
  static int LoadBitmapSet(std::string_view path, BitmapFile* records, int count);
};
