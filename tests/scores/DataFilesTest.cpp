#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/DataFiles.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

using DataFilesTest = TempFolderTest;

TEST_F(DataFilesTest, TablesReadAsFarAsTheFileGoesWithTerminatedNames) {
  DataFiles files;
  auto table = std::make_unique<HighScoreEntry[]>(kHighScoreEntries);
  // Missing: nothing read, the buffer untouched.
  std::memset(table.get(), 0, sizeof(HighScoreEntry) * kHighScoreEntries);
  EXPECT_EQ(files.LoadHighScores("hs/HighScore.zel", table.get()), 0);
  EXPECT_FALSE(std::filesystem::exists("hs/HighScore.zel"));

  // Two and a half entries of garbage: two whole ones, every name terminated.
  WriteBytes("hs/HighScore.zel", std::vector<uint8_t>(sizeof(HighScoreEntry) * 5 / 2, 'x'));
  EXPECT_EQ(files.LoadHighScores("hs/HighScore.zel", table.get()), 2);
  EXPECT_EQ(std::strlen(table[0].name), 255u);
  EXPECT_EQ(table[2].name[0], 'x');
  EXPECT_EQ(table[3].name[0], '\0');

  // Too long: only the table's own size is read.
  auto mini = std::make_unique<HighScoreEntry[]>(kMiniHighScoreEntries + 1);
  std::memset(mini.get(), 0, sizeof(HighScoreEntry) * (kMiniHighScoreEntries + 1));
  WriteBytes("hs/MiniHighScore.zel",
             std::vector<uint8_t>(sizeof(HighScoreEntry) * (kMiniHighScoreEntries + 3), 'y'));
  EXPECT_EQ(files.LoadMiniHighScores("hs/MiniHighScore.zel", mini.get()), kMiniHighScoreEntries);
  EXPECT_EQ(mini[kMiniHighScoreEntries].name[0], '\0');  // nothing written beyond the table
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
