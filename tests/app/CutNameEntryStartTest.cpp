// The start-up and the record of a game-type name entry that a run cut
// short: the entry's bank and statistics file brought in step from a whole
// record, also when the start itself is cut short while it does so; every
// record it cannot use (short, long, damaged, another entry's, files changed
// since) said, with both score files left byte for byte. The record is laid
// by hand, as its layout is written down beside the code that writes it
// (scores/EntryRecord.h): a four-player table under modified rules, chaos,
// whose files are hs/HighScoreNo.zel, hs/StatsCO.zel and hs/StatsCO.jnl.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "platform/Files.h"
#include "tests/TempFolder.h"
#include "tests/app/ScoreFolderStops.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kChaos = 7, kPlayers = 4, kRows = 10;
constexpr const char* kBank = "HighScoreNo.zel";
constexpr const char* kStats = "StatsCO.zel";
constexpr const char* kRecord = "StatsCO.jnl";

struct Row {
  const char* name;
  int32_t total;
};

// A table's ten rows from the top, the rest empty.
std::vector<HighScoreEntry> Rows(std::initializer_list<Row> rows) {
  std::vector<HighScoreEntry> out(kRows);
  int rank = 0;
  for (const Row& r : rows) {
    std::strcpy(out[static_cast<size_t>(rank)].name, r.name);
    out[static_cast<size_t>(rank++)].stats.totalScore = r.total;
  }
  return out;
}

// The statistics file of such rows: four records a rank, each player's own.
std::vector<PlayerStatsRecord> Records(std::initializer_list<Row> rows) {
  std::vector<PlayerStatsRecord> out(kRows * kPlayers);
  int rank = 0;
  for (const Row& r : rows) {
    for (int p = 0; p < kPlayers; ++p) {
      PlayerStatsRecord& record = out[static_cast<size_t>(rank * kPlayers + p)];
      record.totalScore = r.total / kPlayers + p;
      record.totalLines = r.total / 100 + p;
    }
    ++rank;
  }
  return out;
}

template <typename T>
void Put(std::string& out, const T* data, size_t count) {
  out.append(reinterpret_cast<const char*>(data), sizeof(T) * count);
}
template <typename T>
void Put(std::string& out, const std::vector<T>& v) {
  Put(out, v.data(), v.size());
}

// The whole bank with these rows as chaos's table.
std::string Bank(const std::vector<HighScoreEntry>& rows) {
  std::vector<HighScoreEntry> bank(kHighScoreEntries);
  for (int k = 0; k < kRows; ++k) bank[static_cast<size_t>(kChaos * kRows + k)] = rows[static_cast<size_t>(k)];
  std::string out;
  Put(out, bank);
  return out;
}

std::string File(const std::vector<PlayerStatsRecord>& records) {
  std::string out;
  Put(out, records);
  return out;
}

const Row kAnn{"ann", 2000}, kBob{"bob", 1000}, kNew{"", 3000};
const std::vector<HighScoreEntry> kRowsBefore = Rows({kAnn, kBob});
const std::vector<HighScoreEntry> kRowsWith = Rows({kNew, kAnn, kBob});
const std::vector<PlayerStatsRecord> kStatsBefore = Records({kAnn, kBob});
const std::vector<PlayerStatsRecord> kStatsWith = Records({kNew, kAnn, kBob});

// What a record holds, field by field.
struct Fields {
  std::string magic = "PXNE";
  uint32_t layout = 1;
  uint32_t rules = 0;
  int32_t table = kChaos;
  int32_t rank = 0;
  int32_t players = kPlayers;
  std::vector<HighScoreEntry> rowsBefore = kRowsBefore, rowsWith = kRowsWith;
  std::vector<PlayerStatsRecord> statsBefore = kStatsBefore, statsWith = kStatsWith;
};

std::string RecordBytes(const Fields& f) {
  std::string out = f.magic;
  Put(out, &f.layout, 1);
  Put(out, &f.rules, 1);
  Put(out, &f.table, 1);
  Put(out, &f.rank, 1);
  Put(out, &f.players, 1);
  Put(out, f.rowsBefore);
  Put(out, f.rowsWith);
  Put(out, f.statsBefore);
  Put(out, f.statsWith);
  uint32_t sum = 2166136261u;  // FNV-1a
  for (const char c : out) sum = (sum ^ static_cast<uint8_t>(c)) * 16777619u;
  Put(out, &sum, 1);
  return out;
}

class CutNameEntryStartTest : public TempFolderTest {
 protected:
  void TearDown() override {
    plat::RefuseWritesUnder("");
    if (started_) ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The program started as it starts, its tables as a new process has them;
  // what it said on the error stream in said_.
  void Start() {
    if (started_) ShutdownGame();
    std::memset(gFrontEnd.scoreTables, 0, sizeof gFrontEnd.scoreTables);
    std::memset(gFrontEnd.modifiedScoreTables, 0, sizeof gFrontEnd.modifiedScoreTables);
    testing::internal::CaptureStderr();
    const int started = InitGame(0);
    said_ = testing::internal::GetCapturedStderr();
    started_ = true;
    ASSERT_EQ(started, 1);
  }
  // Chaos's rows in the modified-rules bank in memory.
  static void ExpectRowsInMemory(const std::vector<HighScoreEntry>& rows) {
    for (int k = 0; k < kRows; ++k) {
      SCOPED_TRACE(testing::Message() << "in memory, rank " << k);
      const HighScoreEntry& row = gFrontEnd.modifiedScoreTables[kChaos * kRows + k];
      EXPECT_STREQ(row.name, rows[static_cast<size_t>(k)].name);
      EXPECT_EQ(std::memcmp(&row.stats, &rows[static_cast<size_t>(k)].stats, sizeof row.stats), 0);
    }
  }
  std::string said_;
  bool started_ = false;
};

// A record that cannot be used leaves the bank and the statistics file as
// they are (here as a kill between them left them: the bank with the new
// row, the statistics file without it), says so, and stays at its name.
TEST_F(CutNameEntryStartTest, ARecordItCannotUseLeavesBothFilesAsTheyAre) {
  const std::string whole = RecordBytes({});
  std::string damaged = whole;
  damaged[24 + 300] ^= 0x20;
  std::string sumOff = whole;
  sumOff.back() ^= 0x01;
  Fields twos;  // twos company's record (two players, its own file) under chaos's name
  twos.table = 5;
  twos.players = 2;
  twos.statsBefore.resize(20);
  twos.statsWith.resize(20);
  Fields official;  // chaos's record under the official rules, under the modified name
  official.rules = 1;
  Fields later;
  later.layout = 2;
  Fields rank10;
  rank10.rank = 10;
  Fields otherMagic;
  otherMagic.magic = "PXNF";
  std::string noise(whole.size(), '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 37 + 11);

  struct Case {
    const char* what;
    std::string record;
    std::string bank = Bank(kRowsWith);
    std::string stats = File(kStatsBefore);
    bool folder = false;  // a folder at the record's name
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"the head only", whole.substr(0, 24)},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"one byte long", whole + "x"},
      {"a byte of its rows changed", damaged},
      {"its checksum off", sumOff},
      {"twos company's record", RecordBytes(twos)},
      {"the official rules' record", RecordBytes(official)},
      {"a later layout", RecordBytes(later)},
      {"rank 10", RecordBytes(rank10)},
      {"another file's mark", RecordBytes(otherMagic)},
      {"noise of a record's size", noise},
      {"a bank changed since", whole, Bank(Rows({{"cy", 5000}, kNew, kAnn, kBob}))},
      {"a statistics file changed since", whole, Bank(kRowsWith), File(Records({kNew, kBob}))},
      {"a folder", "", Bank(kRowsWith), File(kStatsBefore), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    score_stops::Files files = {{kBank, c.bank}, {kStats, c.stats}};
    if (!c.folder) files[kRecord] = c.record;
    score_stops::LayScoreFiles(files);
    if (c.folder) std::filesystem::create_directory(std::string("hs/") + kRecord);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(FolderChanges(files, score_stops::ScoreFiles()), "") << said_;
    EXPECT_EQ(std::filesystem::is_directory(std::string("hs/") + kRecord), c.folder);
    EXPECT_NE(said_.find(std::string("hs/") + kRecord), std::string::npos) << said_;
    // The table as its bank holds it.
    std::vector<HighScoreEntry> rows(kRows);
    std::memcpy(static_cast<void*>(rows.data()), c.bank.data() + kChaos * kRows * sizeof(HighScoreEntry),
                kRows * sizeof(HighScoreEntry));
    ExpectRowsInMemory(rows);
  }
}

// A whole record is finished wherever the entry was cut short, and so it is
// when the start that finishes it is cut short at any of its renames and
// removals: the next start finishes it. Each file is written only while it
// lacks the entry: a name typed into the new row since counts as written.
TEST_F(CutNameEntryStartTest, AWholeRecordIsFinishedAlsoByAStartCutShortWhileFinishingIt) {
  std::vector<HighScoreEntry> named = kRowsWith;
  std::strcpy(named[0].name, "dee");
  struct Case {
    const char* what;
    std::vector<HighScoreEntry> bank;
    std::vector<PlayerStatsRecord> stats;
    // The steps of the start that finishes the entry, each of which
    // changes the folder (the record's removal, where both files hold the
    // entry already, leaves it as the start found it: no stop of its own).
    std::vector<std::string> steps;
    const std::vector<HighScoreEntry>& finished;  // the rows the table ends with
  };
  const Case cases[] = {
      {"neither file written", kRowsBefore, kStatsBefore, {"rename", "rename", "remove file"}, kRowsWith},
      {"the bank written", kRowsWith, kStatsBefore, {"rename", "remove file"}, kRowsWith},
      {"both written", kRowsWith, kStatsWith, {}, kRowsWith},
      {"the bank written and its row named since", named, kStatsBefore, {"rename", "remove file"}, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<HighScoreEntry>& finalRows = c.finished;
    const score_stops::Files finished = {{kBank, Bank(finalRows)}, {kStats, File(kStatsWith)}};
    score_stops::LayScoreFiles({{kBank, Bank(c.bank)}, {kStats, File(c.stats)}, {kRecord, RecordBytes({})}});
    std::vector<score_stops::Stop> stops;
    score_stops::TakeStops(&stops);
    Start();
    score_stops::StopTakingStops();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> steps = c.steps;
    steps.push_back("nothing: the writes are done");
    EXPECT_EQ(score_stops::Steps(stops), steps);
    if (File(c.stats) != File(kStatsWith) || Bank(c.bank) != Bank(kRowsWith)) {
      EXPECT_NE(said_.find("A name entry cut short is finished from hs/StatsCO.jnl"), std::string::npos) << said_;
    }
    for (size_t i = 0; i < stops.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "cut short at stop " << i << " of " << stops.size() - 1 << ", before: "
                                      << stops[i].step);
      score_stops::LayScoreFiles(stops[i].files);
      ASSERT_NO_FATAL_FAILURE(Start());
      score_stops::Files now = score_stops::ScoreFiles();
      // A temporary the cut write left (a minute old at the next start,
      // when it is swept) is no part of the files.
      std::erase_if(now, [](const auto& file) { return file.first[0] == '.'; });
      EXPECT_EQ(FolderChanges(finished, now), "") << said_;
      ExpectRowsInMemory(finalRows);
    }
  }
}

// A start that cannot write the files (a full disk) leaves them and the
// record as they were, and the table in memory as its bank holds it; the
// next start finishes the entry.
TEST_F(CutNameEntryStartTest, AStartThatCannotWriteLeavesTheRecordForTheNext) {
  const score_stops::Files cut = {
      {kBank, Bank(kRowsBefore)}, {kStats, File(kStatsBefore)}, {kRecord, RecordBytes({})}};
  score_stops::LayScoreFiles(cut);
  plat::RefuseWritesUnder("hs");
  ASSERT_NO_FATAL_FAILURE(Start());
  plat::RefuseWritesUnder("");
  EXPECT_EQ(FolderChanges(cut, score_stops::ScoreFiles()), "") << said_;
  EXPECT_NE(said_.find("HighScoreNo.zel could not be saved"), std::string::npos) << said_;
  ExpectRowsInMemory(kRowsBefore);

  ASSERT_NO_FATAL_FAILURE(Start());
  const score_stops::Files finished = {{kBank, Bank(kRowsWith)}, {kStats, File(kStatsWith)}};
  EXPECT_EQ(FolderChanges(finished, score_stops::ScoreFiles()), "") << said_;
  ExpectRowsInMemory(kRowsWith);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
