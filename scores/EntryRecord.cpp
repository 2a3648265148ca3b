// The record of a game-type name entry under way, written before its bank
// and statistics file and removed after them, and the start's finishing of
// one that a run cut short left behind.
#include "scores/EntryRecord.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Files.h"
#include "scores/NameEntry.h"
#include "scores/ScoreTables.h"

namespace {

constexpr char kMagic[4] = {'P', 'X', 'N', 'E'};
constexpr uint32_t kLayout = 1;

struct RecordHead {
  char magic[4];
  uint32_t layout;
  uint32_t rules;
  int32_t table;
  int32_t rank;
  int32_t players;
};
static_assert(sizeof(RecordHead) == 24);

constexpr size_t kRowsBytes = sizeof(HighScoreEntry) * kTableRows;
static_assert(kRowsBytes == 7040);

size_t StatsBytes(int players) { return sizeof(PlayerStatsRecord) * static_cast<size_t>(kTableRows * players); }

// The whole record of an entry into a table of `players` players a rank.
size_t RecordSize(int players) { return sizeof(RecordHead) + 2 * kRowsBytes + 2 * StatsBytes(players) + 4; }

uint32_t Fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

const char* BankPath(uint32_t rules) { return rules == 1 ? "hs/HighScore.zel" : "hs/HighScoreNo.zel"; }

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + size);
}

bool WriteRecord(const std::string& path, const RecordHead& head, const HighScoreEntry* rowsBefore,
                 const HighScoreEntry* rowsWith, const PlayerStatsRecord* statsBefore,
                 const PlayerStatsRecord* statsWith) {
  std::vector<uint8_t> bytes;
  bytes.reserve(RecordSize(head.players));
  Append(bytes, &head, sizeof head);
  Append(bytes, rowsBefore, kRowsBytes);
  Append(bytes, rowsWith, kRowsBytes);
  Append(bytes, statsBefore, StatsBytes(head.players));
  Append(bytes, statsWith, StatsBytes(head.players));
  const uint32_t sum = Fnv1a(bytes.data(), bytes.size());
  Append(bytes, &sum, sizeof sum);
  const std::string resolved = plat::ResolvePath(path);
  if (plat::WriteFileAtomic(resolved, bytes.data(), bytes.size())) return true;
  plat::ReportWriteFailure(resolved);
  return false;
}

// A record read back: its head and its four images.
struct Record {
  RecordHead head{};
  std::vector<HighScoreEntry> rowsBefore, rowsWith;
  std::vector<PlayerStatsRecord> statsBefore, statsWith;
};

// The record in `bytes` when it is a whole one of the entry that its name
// (`path`, as the game names it) stands for.
std::optional<Record> ParseRecord(const std::vector<uint8_t>& bytes, const std::string& path) {
  Record r;
  if (bytes.size() < sizeof r.head) return std::nullopt;
  std::memcpy(&r.head, bytes.data(), sizeof r.head);
  const RecordHead& h = r.head;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.layout != kLayout) return std::nullopt;
  if (h.rank < 0 || h.rank >= kTableRows || h.table < 0 || h.table >= kGameTypeTables) return std::nullopt;
  if (StatsFileLetters(h.table).players != h.players || EntryRecordPath(h.table, h.rules) != path) return std::nullopt;
  if (bytes.size() != RecordSize(h.players)) return std::nullopt;
  uint32_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  if (sum != Fnv1a(bytes.data(), bytes.size() - sizeof sum)) return std::nullopt;
  const uint8_t* at = bytes.data() + sizeof r.head;
  const auto rows = [&at](std::vector<HighScoreEntry>& v) {
    v.resize(kTableRows);
    std::memcpy(static_cast<void*>(v.data()), at, kRowsBytes);
    at += kRowsBytes;
  };
  const size_t stats = StatsBytes(h.players);
  const auto records = [&at, stats](std::vector<PlayerStatsRecord>& v) {
    v.resize(stats / sizeof(PlayerStatsRecord));
    std::memcpy(static_cast<void*>(v.data()), at, stats);
    at += stats;
  };
  rows(r.rowsBefore);
  rows(r.rowsWith);
  records(r.statsBefore);
  records(r.statsWith);
  return r;
}

// Whether two sets of ten rows hold the same results at the same ranks: the
// statistics files follow the results, not the names.
bool SameResults(const HighScoreEntry* a, const HighScoreEntry* b) {
  for (int i = 0; i < kTableRows; ++i) {
    if (std::memcmp(&a[i].stats, &b[i].stats, sizeof a[i].stats) != 0) return false;
  }
  return true;
}

bool SameRecords(const PlayerStatsRecord* a, const PlayerStatsRecord* b, size_t count) {
  return std::memcmp(a, b, sizeof(PlayerStatsRecord) * count) == 0;
}

// Where a file stands against the record's two images of it.
enum class Holds { With, Before, Neither };

// Finishes one record: true when the record is gone afterwards.
bool FinishRecord(FrontEnd& fe, const std::string& path) {
  const std::string resolved = plat::ResolvePath(path);
  // Missing (the common case: nothing was cut short), or not a file that
  // can be read (the reader says so once and it is left as it is).
  const auto bytes = plat::ReadFileBytes(resolved, RecordSize(4) + 1);
  if (!bytes) return false;
  const std::optional<Record> record = ParseRecord(*bytes, path);
  if (!record) {
    std::fprintf(stderr, "%s is not a whole record of a name entry: the score files are left as they are, and %s.\n",
                 resolved.c_str(), plat::KeepAsideBeforeWriting(resolved).c_str());
    return false;
  }
  const RecordHead& h = record->head;
  const std::string bankPath = plat::ResolvePath(BankPath(h.rules));
  const std::string statsPath = StatsFilePath(h.table, h.rules);
  const std::string statsResolved = plat::ResolvePath(statsPath);
  HighScoreEntry* rows = GameTypeBank(fe, h.rules) + h.table * kTableRows;
  PlayerStatsRecord* buffer = StatsFileBuffer(fe, h.players);
  const size_t count = static_cast<size_t>(kTableRows * h.players);
  std::memset(static_cast<void*>(buffer), 0, sizeof(PlayerStatsRecord) * count);
  fe.dataFiles.LoadStats(statsPath.c_str(), buffer, static_cast<int>(count));
  if (plat::ReadRefused(bankPath) || plat::ReadRefused(statsResolved)) {
    std::fprintf(stderr, "%s waits for a start that can read %s and %s.\n", resolved.c_str(), bankPath.c_str(),
                 statsResolved.c_str());
    return false;
  }
  const Holds bank = SameResults(rows, record->rowsWith.data())     ? Holds::With
                     : SameResults(rows, record->rowsBefore.data()) ? Holds::Before
                                                                    : Holds::Neither;
  const Holds stats = SameRecords(buffer, record->statsWith.data(), count)     ? Holds::With
                      : SameRecords(buffer, record->statsBefore.data(), count) ? Holds::Before
                                                                               : Holds::Neither;
  if (bank == Holds::Neither || stats == Holds::Neither) {
    std::fprintf(stderr,
                 "%s records a name entry that %s and %s no longer match (they were changed since): both are "
                 "left as they are, and %s.\n",
                 resolved.c_str(), bankPath.c_str(), statsResolved.c_str(),
                 plat::KeepAsideBeforeWriting(resolved).c_str());
    return false;
  }
  // The bank first, then the statistics file, as the entry writes them.
  if (bank == Holds::Before) {
    std::vector<HighScoreEntry> was(rows, rows + kTableRows);
    std::memcpy(static_cast<void*>(rows), record->rowsWith.data(), kRowsBytes);
    if (!fe.dataFiles.SaveHighScores(GameTypeBank(fe, h.rules), h.rules)) {
      std::memcpy(static_cast<void*>(rows), was.data(), kRowsBytes);
      return false;
    }
  }
  if (stats == Holds::Before) {
    std::memcpy(static_cast<void*>(buffer), record->statsWith.data(), sizeof(PlayerStatsRecord) * count);
    if (!fe.dataFiles.SaveStats(statsPath.c_str(), buffer, static_cast<int>(count))) return false;
  }
  if (bank == Holds::Before || stats == Holds::Before) {
    std::fprintf(stderr, "A name entry cut short is finished from %s: %s and %s hold its row again.\n",
                 resolved.c_str(), bankPath.c_str(), statsResolved.c_str());
  }
  return plat::RemoveFile(resolved);
}

}  // namespace

std::string EntryRecordPath(int table, uint32_t official) {
  const std::string stats = StatsFilePath(table, official);
  if (stats.empty()) return {};
  return stats.substr(0, stats.size() - 4) + ".jnl";
}

void SaveNewGameTypeRow(FrontEnd& fe, int rank, uint32_t rules, const HighScoreEntry* rowsBefore) {
  HighScoreEntry* bank = GameTypeBank(fe, rules);
  const int table = static_cast<int>(fe.selectedGameType);
  const StatsFileKind kind = StatsFileLetters(table);
  PlayerStatsRecord* buffer = StatsFileBuffer(fe, kind.players);
  if (!buffer) {
    // A table without a statistics file: the bank is all there is.
    fe.dataFiles.SaveHighScores(bank, rules);
    return;
  }
  // The statistics file as it stands, and with the new rank: the records of
  // the rank and below move one rank down and the staged records take it.
  // The working copy is cleared first: a missing or short file must not
  // leave another game type's records in the ranks it does not hold.
  const int count = kTableRows * kind.players;
  const std::string statsPath = StatsFilePath(table, rules);
  std::memset(static_cast<void*>(buffer), 0, sizeof(PlayerStatsRecord) * static_cast<size_t>(count));
  fe.dataFiles.LoadStats(statsPath.c_str(), buffer, count);
  const std::vector<PlayerStatsRecord> statsBefore(buffer, buffer + count);
  ShiftStatsRanks(rank, kind.players, buffer);
  for (int p = 0; p < kind.players; ++p) buffer[rank * kind.players + p] = fe.stagedPlayerStats[p];

  RecordHead head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.layout = kLayout;
  head.rules = rules;
  head.table = table;
  head.rank = rank;
  head.players = kind.players;
  const std::string record = EntryRecordPath(table, rules);
  const bool recorded =
      WriteRecord(record, head, rowsBefore, bank + table * kTableRows, statsBefore.data(), buffer);
  // Both are written even when one fails: the tables in memory are what the
  // run shows, and the record, left in place, lets the next start bring the
  // other file to them.
  const bool bankSaved = fe.dataFiles.SaveHighScores(bank, rules);
  const bool statsSaved = fe.dataFiles.SaveStats(statsPath.c_str(), buffer, count);
  if (recorded && bankSaved && statsSaved) plat::RemoveFile(plat::ResolvePath(record));
  std::memset(static_cast<void*>(fe.stagedPlayerStats), 0, sizeof fe.stagedPlayerStats);
}

int FinishCutNameEntries(FrontEnd& fe) {
  int finished = 0;
  for (int table = 0; table < kGameTypeTables; ++table) {
    if (!StatsFileLetters(table).letters) continue;
    for (const uint32_t rules : {1u, 0u}) {
      if (FinishRecord(fe, EntryRecordPath(table, rules))) ++finished;
    }
  }
  return finished;
}
