#pragma once
// The score-table row and the data-file object that reads and writes the
// score files. The front end and the screens object hold the object and the
// tables, so their shapes are shared by every game; the reading and writing
// is the score keeping's own (scores/).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/PlayerStats.h"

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

struct BitmapFile;

// The largest sheet a bitmap set may hold per record.
constexpr int kMaxSetSide = 4096;

// Reads and writes the score files, and reads the bitmap sets of the block
// skins.
class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // Each reads its table file into the buffer as far as the file goes (a
  // missing file reads as nothing) and terminates every name; the number of
  // whole entries read.
  int LoadHighScores(const char* path, HighScoreEntry* buffer);
  int LoadMiniHighScores(const char* path, HighScoreEntry* buffer);
  int LoadRacingHighScores(HighScoreEntry* buffer);
  // Each writes its bank whole: "hs/HighScore.zel" when official is 1, else
  // "hs/HighScoreNo.zel"; "hs/MiniHighScore.zel"; "hs/HighScoreTr.zel". A
  // longer file keeps its tail beyond the bank. The file goes to a temporary
  // name and is renamed over the old one; a failed write is said on the
  // error stream and leaves the old file. True when the file was written.
  bool SaveHighScores(const HighScoreEntry* buffer, uint32_t official);
  bool SaveMiniHighScores(const HighScoreEntry* buffer);
  bool SaveRacingHighScores(const HighScoreEntry* buffer);
  // A statistics file of `count` records: read as far as it goes (the rest
  // of the buffer is left as it was; a missing file reads as nothing), and
  // written as the banks are. The records read, and whether it was written.
  int LoadStats(const char* path, PlayerStatsRecord* buffer, int count);
  bool SaveStats(const char* path, const PlayerStatsRecord* buffer, int count);
  // Makes the folder "hs" the score files live in; false (and said on the
  // error stream) when it cannot be made.
  static bool MakeScoreFolder();
  // Reads `count` records of a bitmap set (14 + 40 header bytes, then width
  // x |height| RGB565 pixels, rows as stored: the first is the top row)
  // into `records`. A record whose header is
  // not a bitmap's, whose size is out of bounds or whose pixels run past the
  // end of the file is left empty, and so is every record after it. A
  // missing file stays missing. Returns the records read.
  static int LoadBitmapSet(std::string_view path, BitmapFile* records, int count);
};

// The data-file object.
extern DataFiles gDataFiles;
