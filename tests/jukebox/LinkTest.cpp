#include "jukebox/jukebox.h"
#include "tests/TempFolder.h"

using LinkTest = TempFolderTest;

TEST_F(LinkTest, CompanionRunsOnlyForExactlyYes) {
  struct Case {
    const char* content;
    bool running;
  } cases[] = {
      {"yes", true},       {"yes\r\n", true},  {"yes\nno", true}, {"no", false},
      {"Yes", false},      {"yes ", false},    {" yes", false},   {"", false},
      {"yesyes", false},
  };
  for (const Case& c : cases) {
    WriteText("MusicRunning.txt", c.content);
    EXPECT_EQ(IsCompanionRunning(), c.running) << '"' << c.content << '"';
  }
}

TEST_F(LinkTest, MissingFileMeansNoCompanionAndSaysSo) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(IsCompanionRunning());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open MusicRunning.txt for reading.\n");
}

TEST_F(LinkTest, RunningFlagIsWrittenWithoutLineEnd) {
  EXPECT_EQ(WriteMusicRunningFlag("no"), 1);
  EXPECT_EQ(ReadText("MusicRunning.txt"), "no");
}

TEST_F(LinkTest, ALibraryNeverLoadedDoesNotOverwriteTheCompanionsFiles) {
  WriteText("SongFavs.txt", "1 2 3 4 C:/music/a.mid\n");
  gMusicLibrary.loaded = false;
  BuildSongFavs();
  WriteSongFavs("SongFavs.txt");
  WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  EXPECT_EQ(ReadText("SongFavs.txt"), "1 2 3 4 C:/music/a.mid\n");
  EXPECT_FALSE(std::filesystem::exists("MusicLibraryCache.txt"));
}
