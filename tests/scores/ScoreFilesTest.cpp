// The score files: the banks and statistics files written whole under
// their names and sizes, read back as far as they go, a longer file's tail
// kept, and a write that fails said on the error stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/DataFiles.h"
#include "common/FrontEnd.h"
#include "scores/ScoreTables.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

using ScoreFilesTest = TempFolderTest;

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uintmax_t SizeOf(const char* path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

TEST_F(ScoreFilesTest, EachBankIsWrittenWholeUnderItsName) {
  auto fe = std::make_unique<FrontEnd>();
  fe->scoreTables[0].stats.totalScore = 11;
  fe->modifiedScoreTables[0].stats.totalScore = 22;
  fe->miniScoreTables[599].stats.totalScore = 33;
  fe->racingScoreTables[0].stats.landingSeconds = 1.5f;
  ASSERT_TRUE(DataFiles::MakeScoreFolder());

  struct Case {
    const char* name;
    bool (*save)(FrontEnd&);
    const char* path;
    uintmax_t size;
    const char* untouched;  // the other game-type bank, which this save leaves alone
  };
  const Case cases[] = {
      {"official", [](FrontEnd& f) { return f.dataFiles.SaveHighScores(f.scoreTables, 1); }, "hs/HighScore.zel",
       563200, "hs/HighScoreNo.zel"},
      {"modified", [](FrontEnd& f) { return f.dataFiles.SaveHighScores(f.modifiedScoreTables, 0); },
       "hs/HighScoreNo.zel", 563200, "hs/HighScore.zel"},
      {"a flag of 2 is modified", [](FrontEnd& f) { return f.dataFiles.SaveHighScores(f.modifiedScoreTables, 2); },
       "hs/HighScoreNo.zel", 563200, "hs/HighScore.zel"},
      {"spindrel", [](FrontEnd& f) { return f.dataFiles.SaveMiniHighScores(f.miniScoreTables); },
       "hs/MiniHighScore.zel", 422400, nullptr},
      {"veloxa", [](FrontEnd& f) { return f.dataFiles.SaveRacingHighScores(f.racingScoreTables); },
       "hs/HighScoreTr.zel", 422400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* p : {"hs/HighScore.zel", "hs/HighScoreNo.zel", "hs/MiniHighScore.zel", "hs/HighScoreTr.zel"}) {
      std::filesystem::remove(p);
    }
    EXPECT_TRUE(c.save(*fe));
    EXPECT_EQ(SizeOf(c.path), c.size);
    if (c.untouched) {
      EXPECT_FALSE(std::filesystem::exists(c.untouched));
    }
  }

  // What is written is what is read at the next start.
  for (const Case& c : cases) c.save(*fe);
  auto next = std::make_unique<FrontEnd>();
  EXPECT_EQ(next->dataFiles.LoadHighScores("hs/HighScoreNo.zel", next->modifiedScoreTables), 800);
  EXPECT_EQ(next->modifiedScoreTables[0].stats.totalScore, 22);
  EXPECT_EQ(next->dataFiles.LoadMiniHighScores("hs/MiniHighScore.zel", next->miniScoreTables), 600);
  EXPECT_EQ(next->miniScoreTables[599].stats.totalScore, 33);
  EXPECT_EQ(next->dataFiles.LoadRacingHighScores(next->racingScoreTables), 600);
  EXPECT_FLOAT_EQ(next->racingScoreTables[0].stats.landingSeconds, 1.5f);
}

TEST_F(ScoreFilesTest, StatisticsFilesHaveTheirTablesLettersAndSizes) {
  struct Case {
    int table;
    uint32_t official;
    const char* path;  // "" for a table without a file
    uintmax_t size;
  };
  const Case cases[] = {
      {5, 1, "hs/StatsA.zel", 8960},     {5, 0, "hs/StatsAO.zel", 8960},
      {6, 1, "hs/StatsB.zel", 13440},    {6, 2, "hs/StatsBO.zel", 13440},
      {7, 1, "hs/StatsC.zel", 17920},    {29, 1, "hs/StatsO.zel", 17920},
      {29, 0, "hs/StatsOO.zel", 17920},  {28, 1, "hs/StatsP.zel", 17920},
      {43, 1, "hs/StatsZ.zel", 17920},   {44, 1, "hs/StatsC1.zel", 17920},
      {53, 0, "hs/StatsC10O.zel", 17920}, {55, 1, "hs/StatsC12.zel", 17920},
      {55, 0, "hs/StatsC12O.zel", 17920}, {57, 1, "hs/StatsA1.zel", 8960},
      {57, 0, "hs/StatsA1O.zel", 8960},  {8, 1, "", 0},
      {56, 1, "", 0},                    {58, 1, "", 0},
  };
  auto fe = std::make_unique<FrontEnd>();
  ASSERT_TRUE(DataFiles::MakeScoreFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(StatsFilePath(c.table, c.official), c.path);
    const StatsFileKind kind = StatsFileLetters(c.table);
    PlayerStatsRecord* buffer = StatsFileBuffer(*fe, kind.players);
    if (c.size == 0) {
      EXPECT_EQ(buffer, nullptr);
      continue;
    }
    ASSERT_NE(buffer, nullptr);
    buffer[0].totalScore = c.table;
    EXPECT_TRUE(fe->dataFiles.SaveStats(c.path, buffer, kTableRows * kind.players));
    EXPECT_EQ(SizeOf(c.path), c.size);
  }
  // Every file the tables write is named for the start-up's sweep.
  const std::vector<std::string> names = ScoreFileNames();
  EXPECT_EQ(names.size(), 4u + 2u * 39u);
  for (const char* n : {"hs/HighScore.zel", "hs/StatsA1O.zel", "hs/StatsC12.zel", "hs/MiniHighScore.zel"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  }
}

TEST_F(ScoreFilesTest, ShortLongAndMissingFilesAreReadAsFarAsTheyGo) {
  ASSERT_TRUE(DataFiles::MakeScoreFolder());
  DataFiles files;
  PlayerStatsRecord records[20];
  // Missing: nothing read, the buffer as it was.
  for (PlayerStatsRecord& r : records) r = PlayerStatsRecord{};
  records[0].totalScore = 7;
  EXPECT_EQ(files.LoadStats("hs/StatsA.zel", records, 20), 0);
  EXPECT_EQ(records[0].totalScore, 7);

  // Short: a record and a half.
  std::vector<uint8_t> bytes(sizeof(PlayerStatsRecord) * 3 / 2, 0);
  bytes[offsetof(PlayerStatsRecord, totalScore)] = 42;
  WriteBytes("hs/StatsA.zel", bytes);
  EXPECT_EQ(files.LoadStats("hs/StatsA.zel", records, 20), 1);
  EXPECT_EQ(records[0].totalScore, 42);

  // Longer than its records: the save writes the records over the leading
  // bytes and keeps the tail.
  std::vector<uint8_t> longer(sizeof(PlayerStatsRecord) * 20 + 100, 0xAB);
  WriteBytes("hs/StatsA.zel", longer);
  for (PlayerStatsRecord& r : records) r = PlayerStatsRecord{};
  EXPECT_TRUE(files.SaveStats("hs/StatsA.zel", records, 20));
  const std::vector<uint8_t> after = ReadBytes("hs/StatsA.zel");
  ASSERT_EQ(after.size(), longer.size());
  EXPECT_EQ(after[0], 0);
  EXPECT_EQ(after[sizeof(PlayerStatsRecord) * 20 - 1], 0);
  EXPECT_EQ(after[sizeof(PlayerStatsRecord) * 20], 0xAB);
  EXPECT_EQ(after.back(), 0xAB);

  // A 100-byte racing bank: the first entry's name, nothing else.
  auto fe = std::make_unique<FrontEnd>();
  WriteBytes("hs/HighScoreTr.zel", std::vector<uint8_t>(100, 'r'));
  EXPECT_EQ(fe->dataFiles.LoadRacingHighScores(fe->racingScoreTables), 0);
  EXPECT_EQ(fe->racingScoreTables[0].name[99], 'r');
  EXPECT_EQ(fe->racingScoreTables[0].name[100], '\0');
  EXPECT_EQ(fe->racingScoreTables[1].name[0], '\0');
}

TEST_F(ScoreFilesTest, AFolderThatCannotBeMadeOrAFailedWriteIsSaid) {
  // "hs" is a file: the folder cannot be made and no bank can be written;
  // both are said, and the file in the way is left as it was.
  WriteText("hs", "in the way");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(DataFiles::MakeScoreFolder());
  auto fe = std::make_unique<FrontEnd>();
  EXPECT_FALSE(fe->dataFiles.SaveHighScores(fe->scoreTables, 1));
  EXPECT_FALSE(fe->dataFiles.SaveStats("hs/StatsC.zel", fe->statsFileBuffers.fourPlayers, 40));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no score will be kept"), std::string::npos) << said;
  EXPECT_NE(said.find("HighScore.zel"), std::string::npos) << said;
  EXPECT_NE(said.find("StatsC.zel"), std::string::npos) << said;
  EXPECT_EQ(ReadText("hs"), "in the way");

  // Once the folder can be made, the banks are kept.
  std::filesystem::remove("hs");
  EXPECT_TRUE(DataFiles::MakeScoreFolder());
  EXPECT_TRUE(fe->dataFiles.SaveHighScores(fe->scoreTables, 1));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
