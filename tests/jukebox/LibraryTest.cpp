// The game's music library: the folder list, the scan, the library cache and
// the favourites file, built at start and written back at every exit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/jukebox.h"
#include "platform/Files.h"
#include "tests/TempFolder.h"
#include "tests/jukebox/SoundFontFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class LibraryTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    Fresh();
    TempFolderTest::TearDown();
  }
  static void Fresh() {
    gMusicLibrary = MusicLibrary{};
    gMusicFolders.clear();
    gSongFavs.clear();
    gSongCountTotal = 0;
    // What a run of the game's own engine leaves: the order and the history
    // of its song choice, the handles and times of its songs.
    ResetJukeboxSongChoice();
    ResetJukeboxPlayback();
  }
  static void Touch(const std::string& path) { WriteText(path, "x"); }
  static std::vector<std::string> Paths(const MusicFolder& f) {
    std::vector<std::string> out;
    for (const JukeboxSong& s : f.songs) out.push_back(s.path);
    return out;
  }
};

TEST_F(LibraryTest, TheFolderListComesFromMusicPathsOrTheThreeDefaults) {
  const std::vector<std::string> defaults = {"ZelSound/MIDI Songs", "ZelSound/Mp3 Songs", "ZelSound/Tracker Songs"};
  struct Case {
    const char* what;
    const char* file;  // nullptr: no file
    std::vector<std::string> folders;
  } cases[] = {
      {"no file", nullptr, defaults},
      {"only an empty line", "\r\n", defaults},
      {"only empty lines, LF", "\n\n\n", defaults},
      {"a folder and an empty line", "/music/a\r\n\r\n", {"/music/a", ""}},
      {"LF alone, no last line end", "/music/a\n/music/b c", {"/music/a", "/music/b c"}},
      {"an empty first line", "\r\n/music/a\r\n", {"", "/music/a"}},
  };
  for (const Case& c : cases) {
    Fresh();
    std::filesystem::remove("MusicPaths.txt");
    if (c.file) WriteText("MusicPaths.txt", c.file);
    testing::internal::CaptureStderr();
    LoadMusicPaths();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gMusicFolders, c.folders) << c.what;
  }
}

TEST_F(LibraryTest, TheScanMakesAFolderOfEachSubFolderWithItsWholeTree) {
  Touch("music/loose.mid");  // directly in the music folder: no song
  Touch("music/Alpha/b.MID");
  Touch("music/Alpha/a.mid");
  Touch("music/Alpha/deep/er/c.xm");
  Touch("music/Alpha/deep/a.flac");
  Touch("music/Alpha/z.mp3");
  Touch("music/Alpha/notes.txt");
  Touch("music/Alpha/tune.mid.bak");
  Touch("music/Alpha/noextension");
  Touch("music/beta/x.S3M");
  Touch("music/gamma/readme.txt");  // no songs: no folder
  std::filesystem::create_directories("music/empty");
  const std::vector<MusicFolder> found = ScanSongFolder("music");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "Alpha");
  EXPECT_EQ(Paths(found[0]), (std::vector<std::string>{"music/Alpha/a.mid", "music/Alpha/b.MID",
                                                        "music/Alpha/deep/a.flac", "music/Alpha/deep/er/c.xm",
                                                        "music/Alpha/z.mp3"}));
  EXPECT_EQ(found[0].songCount, 5);
  const int32_t types[] = {0, 0, 1, 2, 1};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(found[0].songs[i].musicType, types[i]) << i;
  EXPECT_EQ(found[1].name, "beta");
  EXPECT_EQ(found[1].songs[0].musicType, 2);
  // Songs only directly in a music folder give nothing.
  Touch("flat/a.mid");
  EXPECT_TRUE(ScanSongFolder("flat").empty());
}

TEST_F(LibraryTest, AFolderThatCannotBeListedIsSaidAndGivesNothing) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ScanSongFolder("nowhere/at all").empty());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("Error opening directory: nowhere/at all\nError code: ", 0), 0u) << err;
}

TEST_F(LibraryTest, MusicTypesByExtensionComparedExactly) {
  struct Case {
    const char* ext;
    int32_t type;
  } cases[] = {{".midi", 0}, {".mid", 0},  {".mp3", 1}, {".m4a", 1},  {".flac", 1}, {".mod", 2},
               {".xm", 2},   {".s3m", 2},  {".it", 2},  {".mtm", 2},  {".MID", -1}, {".Mp3", -1},
               {".wav", -1}, {"mid", -1},  {"", -1},    {".mid ", -1}};
  for (const Case& c : cases) EXPECT_EQ(MusicTypeOfFile(c.ext), c.type) << c.ext;
}

TEST_F(LibraryTest, TheCacheReplacesTheScanWheneverItIsThereEvenEmpty) {
  Touch("ZelSound/MIDI Songs/one/a.mid");
  Touch("ZelSound/Mp3 Songs/two/b.mp3");
  BuildMusicLibrary();
  EXPECT_EQ(gMusicLibrary.folders.size(), 2u);
  EXPECT_EQ(gSongCountTotal, 2);
  Fresh();
  WriteText("MusicLibraryCache.txt", "");
  BuildMusicLibrary();
  EXPECT_TRUE(gMusicLibrary.folders.empty());
  EXPECT_EQ(gSongCountTotal, 0);
  EXPECT_TRUE(gMusicLibrary.loaded);
  // Built once a run: a second call changes nothing.
  std::filesystem::remove("MusicLibraryCache.txt");
  BuildMusicLibrary();
  EXPECT_TRUE(gMusicLibrary.folders.empty());
}

// A cache as Sonavox publishes it (and the game writes it).
const char kCache[] =
    "Road Trip\r\n0\r\n3\r\n1\r\n2\r\n"
    "/home/u/Music/Road Trip/a b.mid\r\n1\r\n4\r\n2\r\n0\r\n"
    "/home/u/Music/Road Trip/c.xm\r\n0\r\n0\r\n0\r\n2\r\n"
    "Empty\r\n1\r\n0\r\n0\r\n0\r\n";

TEST_F(LibraryTest, ACacheReadBackIsWrittenAgainByteForByte) {
  WriteText("MusicLibraryCache.txt", kCache);
  ReadMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  ASSERT_EQ(gMusicLibrary.folders.size(), 2u);
  const MusicFolder& f = gMusicLibrary.folders[0];
  EXPECT_EQ(f.name, "Road Trip");
  EXPECT_EQ(f.favoriteCount, 3);
  EXPECT_EQ(f.isFavorite, 1);
  EXPECT_EQ(f.songCount, 2);
  EXPECT_EQ(f.songs[0].path, "/home/u/Music/Road Trip/a b.mid");
  EXPECT_EQ(f.songs[0].playCount, 4);
  EXPECT_EQ(f.songs[0].favoriteCount, 2);
  EXPECT_EQ(f.songs[1].musicType, 2);
  EXPECT_EQ(gMusicLibrary.folders[1].iRadioMode, 1);
  EXPECT_FALSE(gMusicLibrary.damaged);
  gMusicLibrary.loaded = true;
  std::filesystem::remove("MusicLibraryCache.txt");
  EXPECT_EQ(WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary), 1);
  EXPECT_EQ(ReadText("MusicLibraryCache.txt"), kCache);
  // LF line ends read the same.
  std::string lf = kCache;
  for (size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  Fresh();
  WriteText("MusicLibraryCache.txt", lf);
  ReadMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  EXPECT_EQ(gMusicLibrary.folders.size(), 2u);
  EXPECT_FALSE(gMusicLibrary.damaged);
}

TEST_F(LibraryTest, ADamagedCacheKeepsWhatWasReadAndMarksTheLibrary) {
  struct Case {
    const char* what;
    std::string text;
    size_t folders, songsOfLast;
    int32_t songCountOfLast;
    bool damaged;
  } cases[] = {
      {"a value that is no number", "A\r\n0\r\n0\r\n0\r\n2\r\n/a.mid\r\n1\r\nx\r\n", 1, 0, 0, true},
      {"more songs than lines", "A\r\n0\r\n0\r\n0\r\n9\r\n/a.mid\r\n1\r\n2\r\n3\r\n0\r\n", 1, 1, 1, true},
      {"a count beyond every int", "A\r\n0\r\n0\r\n0\r\n99999999999\r\n", 1, 0, 0, true},
      {"a negative count", "A\r\n0\r\n0\r\n0\r\n-5\r\nB\r\n0\r\n0\r\n0\r\n0\r\n", 2, 0, 0, false},
      {"a type outside 0..2 is kept", "A\r\n0\r\n0\r\n0\r\n1\r\n/a.wav\r\n0\r\n0\r\n0\r\n7\r\n", 1, 1, 1, false},
      {"a name line alone at the end", "A\r\n0\r\n0\r\n0\r\n0\r\nB\r\n", 2, 0, 0, true},
      {"garbage bytes", std::string("\x01\xff\0zz", 5), 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    Fresh();
    WriteText("MusicLibraryCache.txt", c.text);
    ReadMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
    ASSERT_EQ(gMusicLibrary.folders.size(), c.folders) << c.what;
    EXPECT_EQ(gMusicLibrary.folders.back().songs.size(), c.songsOfLast) << c.what;
    EXPECT_EQ(gMusicLibrary.folders.back().songCount, c.songCountOfLast) << c.what;
    EXPECT_EQ(gMusicLibrary.damaged, c.damaged) << c.what;
  }
}

TEST_F(LibraryTest, AnExitAfterADamagedCacheLeavesBothSharedFilesAlone) {
  const std::string cache = "A\r\n0\r\n0\r\n0\r\n3\r\n/x/a.mid\r\n1\r\n0\r\n2\r\n0\r\n/x/b.mid\r\nbroken\r\n";
  const std::string favs = "1 0 0 2 /x/a.mid\r\n1 2 0 5 /x/c.mid\r\n";
  WriteText("MusicLibraryCache.txt", cache);
  WriteText("SongFavs.txt", favs);
  BuildMusicLibrary();
  ASSERT_TRUE(gMusicLibrary.damaged);
  EXPECT_EQ(gMusicLibrary.folders[0].songs[0].isFavorite, 1);
  testing::internal::CaptureStderr();
  BuildSongFavs();
  EXPECT_EQ(WriteSongFavs("SongFavs.txt"), 0);
  EXPECT_EQ(WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(ReadText("MusicLibraryCache.txt"), cache);
  EXPECT_EQ(ReadText("SongFavs.txt"), favs);
}

TEST_F(LibraryTest, FavouriteLinesCarryMissingTokensOverFromTheLineBefore) {
  WriteText("SongFavs.txt",
            "1 2 3 4 /music/a b.mid\r\n"
            "3 5\r\n"                 // two numbers: the rest from the line before
            "x -7 +8 9z /c.mp3\r\n"   // tokens that are no number read as 0
            "4   6  7   8 /d.xm\n"    // runs of blanks count as one
            "\r\n"                    // an empty line: the line before again
            "1 1 1 1 " + std::string(300, 'p') + "\r\n");
  ReadSongFavs("SongFavs.txt");
  ASSERT_EQ(gSongFavs.size(), 6u);
  struct Want {
    int32_t type, song, list, count;
    std::string path;
  } want[] = {{1, 2, 3, 4, "/music/a b.mid"}, {3, 5, 3, 4, "/music/a b.mid"}, {0, -7, 8, 9, "/c.mp3"},
              {4, 6, 7, 8, "/d.xm"},          {4, 6, 7, 8, "/d.xm"},          {1, 1, 1, 1, std::string(259, 'p')}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(gSongFavs[i].songType, want[i].type) << i;
    EXPECT_EQ(gSongFavs[i].songIndex, want[i].song) << i;
    EXPECT_EQ(gSongFavs[i].plistIndex, want[i].list) << i;
    EXPECT_EQ(gSongFavs[i].favoriteCount, want[i].count) << i;
    EXPECT_EQ(std::string(gSongFavs[i].songPath), want[i].path) << i;
  }
}

TEST_F(LibraryTest, AFavouritesLineOf1024CharactersEndsTheRead) {
  struct Case {
    size_t length;
    size_t records;
  } cases[] = {{1023, 3}, {1024, 1}, {5000, 1}};
  for (const Case& c : cases) {
    std::string line = "1 0 0 1 /";
    line += std::string(c.length - line.size(), 'q');
    WriteText("SongFavs.txt", "1 0 0 2 /a.mid\r\n" + line + "\r\n1 0 0 3 /b.mid\r\n");
    ReadSongFavs("SongFavs.txt");
    EXPECT_EQ(gSongFavs.size(), c.records) << c.length;
  }
  // A missing file keeps the table as it was.
  std::filesystem::remove("SongFavs.txt");
  ReadSongFavs("SongFavs.txt");
  EXPECT_EQ(gSongFavs.size(), 1u);
}

TEST_F(LibraryTest, FavouritesMarkTheFirstSongOfThatExactFileNameInEveryFolder) {
  gMusicLibrary.folders = {
      MusicFolder{"a", {{"/m/a/Song.mid"}, {"/m/a/x/Song.mid"}, {"/m/a/song.mid"}}, 3},
      MusicFolder{"b", {{"C:\\old\\SONG.mid"}, {"/m/b/Song.mid"}}, 2},
      MusicFolder{"c", {{"/m/c/Song.mid.bak"}}, 1},
  };
  WriteText("SongFavs.txt", "1 0 0 6 D:\\elsewhere\\Song.mid\r\n");
  ReadSongFavs("SongFavs.txt");
  ApplySongFavs();
  const std::pair<int32_t, int32_t> want[] = {{1, 6}, {0, 0}, {0, 0}, {0, 0}, {1, 6}, {0, 0}};
  const JukeboxSong* songs[] = {&gMusicLibrary.folders[0].songs[0], &gMusicLibrary.folders[0].songs[1],
                                &gMusicLibrary.folders[0].songs[2], &gMusicLibrary.folders[1].songs[0],
                                &gMusicLibrary.folders[1].songs[1], &gMusicLibrary.folders[2].songs[0]};
  for (size_t i = 0; i < std::size(songs); ++i) {
    EXPECT_EQ(songs[i]->isFavorite, want[i].first) << i;
    EXPECT_EQ(songs[i]->favoriteCount, want[i].second) << i;
  }
  // On this system paths hold '/': a record with '/' alone finds its song too.
  WriteText("SongFavs.txt", "1 0 0 2 /home/u/Music/Song.mid.bak\r\n");
  ReadSongFavs("SongFavs.txt");
  ApplySongFavs();
  EXPECT_EQ(gMusicLibrary.folders[2].songs[0].favoriteCount, 2);
  EXPECT_EQ(FileNameOfPath("a/b\\c/d.mid"), "d.mid");
  EXPECT_EQ(FileNameOfPath("plain.mid"), "plain.mid");
}

TEST_F(LibraryTest, FavouritesAreBuiltAndWrittenAsSonavoxReadsThem) {
  gMusicLibrary.loaded = true;
  gMusicLibrary.folders = {
      MusicFolder{"a", {{"/a.mid", 1, 0, 2, 0}, {"/b.mp3", 0, 0, 5, 1}, {"/c.xm", 1, 3, 0, 2}}, 3},
      MusicFolder{"b", {{"/d e.wav", 1, 0, 1, 7}, {"/" + std::string(300, 'l'), 1, 0, 1, 1}}, 2},
  };
  BuildSongFavs();
  ASSERT_EQ(gSongFavs.size(), 4u);
  EXPECT_EQ(WriteSongFavs("SongFavs.txt"), 1);
  EXPECT_EQ(ReadText("SongFavs.txt"), "1 0 0 2 /a.mid\r\n4 2 0 0 /c.xm\r\n0 0 1 1 /d e.wav\r\n3 1 1 1 /" +
                                          std::string(258, 'l') + "\r\n");
  // Read back by the game: the same records.
  const std::vector<SongFav> written = gSongFavs;
  gSongFavs.clear();
  ReadSongFavs("SongFavs.txt");
  ASSERT_EQ(gSongFavs.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(std::memcmp(&gSongFavs[i], &written[i], sizeof(SongFav)), 0) << i;
  // An empty table gives an empty file.
  for (MusicFolder& f : gMusicLibrary.folders)
    for (JukeboxSong& song : f.songs) song.isFavorite = 0;
  BuildSongFavs();
  EXPECT_EQ(WriteSongFavs("SongFavs.txt"), 1);
  EXPECT_EQ(ReadText("SongFavs.txt"), "");
}

// An empty library (an empty cache, which wins over the scan, or folders
// without songs) has no favourites to write: the exit leaves SongFavs.txt,
// with every mark Sonavox published in it, byte for byte, in both modes.
TEST_F(LibraryTest, AnExitWithAnEmptyLibraryLeavesTheFavouritesAlone) {
  const std::string favs = "1 0 0 2 /home/u/Music/Road Trip/a b.mid\r\n4 1 0 7 /home/u/Music/Road Trip/c.xm\n"
                           "3 0 1 1 C:\\Music\\Mixed Case\\\xE9t\xE9.mp3\r\n";
  struct Case {
    const char* what;
    const char* cache;
    uint8_t own;
  } cases[] = {
      {"an empty cache, the game's own music", "", 1},
      {"an empty cache, companion mode", "", 0},
      {"a cache of folders without songs", "Empty\r\n0\r\n0\r\n0\r\n0\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Touch("ZelSound/MIDI Songs/one/a b.mid");  // the scan finds a song, the cache wins
    WriteText("MusicRunning.txt", "yes");
    WriteText("MusicLibraryCache.txt", c.cache);
    WriteText("SongFavs.txt", favs);
    gOwnMusicEngine = c.own;
    WriteTestSoundFont("ZelSound/SoundFonts/a.sf2", 0);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_EQ(InitGame(0), 1);
    EXPECT_EQ(gSongCountTotal, 0);
    ShutdownGame();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText("SongFavs.txt"), favs);
    EXPECT_EQ(ReadText("MusicLibraryCache.txt"), c.cache);
    EXPECT_EQ(ReadText("MusicRunning.txt"), "no");
  }
  gOwnMusicEngine = 1;
}

// One run of the game: its start-up and its exit; what it said on the error
// stream.
std::string RunTheGame() {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(InitGame(0), 1);
  ShutdownGame();
  testing::internal::GetCapturedStdout();
  return testing::internal::GetCapturedStderr();
}

// A favourite whose song is not found at this start (its music folder away:
// a disk not mounted) stays in SongFavs.txt as it was read, and the library
// that lacks the folder is not written as the cache (which would keep the
// folder out at every later start); with the folder back at the next start,
// the mark is on the song again.
TEST_F(LibraryTest, AFavouriteWhoseFolderIsAwayIsKeptAndMarksItsSongOnceItIsBack) {
  Touch("music/Rock/a.mid");
  Touch("disk/Jazz/j.xm");
  WriteText("MusicPaths.txt", "music\r\ndisk\r\n");
  const std::string favs = "1 0 0 2 music/Rock/a.mid\r\n4 3 1 7 disk/Jazz/j.xm\r\n";
  WriteText("SongFavs.txt", favs);
  WriteTestSoundFont("ZelSound/SoundFonts/a.sf2", 0);
  std::filesystem::rename("disk", "away");
  std::string said = RunTheGame();
  ASSERT_EQ(gMusicLibrary.folders.size(), 1u);
  EXPECT_EQ(ReadText("SongFavs.txt"), favs);
  EXPECT_FALSE(std::filesystem::exists("MusicLibraryCache.txt"));
  EXPECT_NE(said.find("The music folder disk could not be listed at start: MusicLibraryCache.txt is not written, "
                      "and the next start scans the folders again.\n"),
            std::string::npos)
      << said;

  Fresh();
  std::filesystem::rename("away", "disk");
  said = RunTheGame();
  ASSERT_EQ(gMusicLibrary.folders.size(), 2u);
  const JukeboxSong& back = gMusicLibrary.folders[1].songs[0];
  EXPECT_EQ(back.path, "disk/Jazz/j.xm");
  EXPECT_EQ(back.isFavorite, 1);
  EXPECT_EQ(back.favoriteCount, 7);
  EXPECT_EQ(ReadText("SongFavs.txt"), "1 0 0 2 music/Rock/a.mid\r\n4 0 1 7 disk/Jazz/j.xm\r\n");
  EXPECT_TRUE(std::filesystem::exists("MusicLibraryCache.txt")) << said;
  EXPECT_FALSE(std::filesystem::exists("SongFavs.txt.unreadable"));
}

// A SongFavs.txt with lines that name no song (cut inside a line, garbage) is
// said at start, with the name it will be kept under, and stays at its name
// until the exit has written a new one whole, which keeps every line that
// named a song; then it goes beside, byte for byte. A later damaged file
// never takes an earlier one's place.
TEST_F(LibraryTest, AFavouritesFileWithLinesThatNameNoSongIsKeptBesideBeforeTheExitWritesIt) {
  struct Case {
    const char* what;
    std::string text;
    int refused;          // lines that name no song
    std::string written;  // the new SongFavs.txt
  } cases[] = {
      {"cut inside its first line", "1 0 0", 1, ""},
      {"cut before its path", "1 0 0 2 ", 1, ""},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 3, ""},
      {"words", "hello world\r\n", 1, ""},
      {"a good line and a bad one", "1 0 0 2 music/Rock/a.mid\r\nx y z w away/b.mid\r\n", 1,
       "1 0 0 2 music/Rock/a.mid\r\n"},
      {"a song away and a line too long",
       "3 1 2 4 away/c.mp3\r\n1 0 0 1 /" + std::string(1100, 'q') + "\r\n1 0 0 1 away/d.mid\r\n", 1,
       "3 1 2 4 away/c.mp3\r\n"},
  };
  Touch("music/Rock/a.mid");
  WriteText("MusicPaths.txt", "music\r\n");
  WriteTestSoundFont("ZelSound/SoundFonts/a.sf2", 0);
  std::vector<std::string> kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    std::filesystem::remove("MusicLibraryCache.txt");  // the last run's marks go with it
    WriteText("SongFavs.txt", c.text);
    const std::string said = RunTheGame();
    const std::string name = "SongFavs.txt.unreadable" + (kept.empty() ? "" : "." + std::to_string(kept.size() + 1));
    kept.push_back(name);
    EXPECT_EQ(ReadText(name), c.text);
    EXPECT_EQ(ReadText("SongFavs.txt"), c.written);
    const std::string lines = std::to_string(c.refused) + (c.refused == 1 ? " line names" : " lines name");
    EXPECT_NE(said.find("SongFavs.txt: " + lines + " no song (cut short or damaged); it will be kept as " + name +
                        " before anything is saved in its place.\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("SongFavs.txt is kept as " + name + ", and a fresh one takes its place.\n"),
              std::string::npos)
        << said;
  }
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(ReadText(kept[i]), cases[i].text) << kept[i];
  // A file of good lines, an empty one and one of blank lines are read as
  // they are: nothing is kept beside.
  for (const char* good : {"1 0 0 2 music/Rock/a.mid\r\n3 5\r\n", "", "\r\n  \r\n"}) {
    Fresh();
    WriteText("SongFavs.txt", good);
    const std::string said = RunTheGame();
    EXPECT_EQ(said.find("SongFavs.txt: "), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists("SongFavs.txt.unreadable." + std::to_string(kept.size() + 1)));
  }
}

// The exit cannot write SongFavs.txt (a full disk): the file whose lines
// named no song stays at its name, byte for byte, and the exit says that
// nothing was saved; a favourite of a song whose disk is away, which only
// that file holds, is still there at the next start and written into the
// new file once the disk has room, when the old one goes beside.
TEST_F(LibraryTest, AFavouritesFileThatTheExitCannotReplaceStaysWhereItIs) {
  Touch("music/Rock/a.mid");
  WriteText("MusicPaths.txt", "music\r\n");
  WriteTestSoundFont("ZelSound/SoundFonts/a.sf2", 0);
  const std::string damaged = "4 0 1 7 /disk/Jazz/j.xm\r\n1 0 0 2 music/Rock/a.mid\r\nx y z w away/b.mid\r\n";
  WriteText("SongFavs.txt", damaged);
  plat::RefuseWritesUnder(std::filesystem::current_path().string());
  std::string said = RunTheGame();
  plat::RefuseWritesUnder("");
  EXPECT_EQ(ReadText("SongFavs.txt"), damaged);
  EXPECT_FALSE(std::filesystem::exists("SongFavs.txt.unreadable"));
  EXPECT_NE(said.find("SongFavs.txt could not be saved: No space left on device.\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("a fresh one takes its place"), std::string::npos) << said;

  Fresh();
  said = RunTheGame();
  EXPECT_EQ(ReadText("SongFavs.txt.unreadable"), damaged);
  EXPECT_EQ(ReadText("SongFavs.txt"), "1 0 0 2 music/Rock/a.mid\r\n4 0 1 7 /disk/Jazz/j.xm\r\n");
  EXPECT_NE(said.find("SongFavs.txt is kept as SongFavs.txt.unreadable, and a fresh one takes its place.\n"),
            std::string::npos)
      << said;
}

// Every way the game ends, in both modes: "no" in MusicRunning.txt and the two
// library files written from the game's copy.
TEST_F(LibraryTest, EveryExitLeavesNoAndTheLibraryFiles) {
  const uint8_t modes[] = {1, 0};
  for (uint8_t own : modes) {
    Fresh();
    WriteText("MusicRunning.txt", "yes");
    WriteText("MusicLibraryCache.txt", kCache);
    WriteText("SongFavs.txt", "1 9 9 7 /elsewhere/c.xm\r\n");
    gOwnMusicEngine = own;
    // The audio start needs a sound font before it reaches the library.
    WriteTestSoundFont("ZelSound/SoundFonts/a.sf2", 0);
    gShuffleGame = 0;  // the game's own engine starts with the first song in order
    testing::internal::CaptureStderr();
    ASSERT_EQ(InitGame(0), 1);
    ASSERT_FALSE(gMusicLibrary.folders.empty());
    EXPECT_EQ(gMusicLibrary.folders[0].songs[1].favoriteCount, 7);
    ShutdownGame();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText("MusicRunning.txt"), "no") << int(own);
    EXPECT_EQ(ReadText("SongFavs.txt"), "1 0 0 2 /home/u/Music/Road Trip/a b.mid\r\n4 1 0 7 /home/u/Music/Road Trip/c.xm\r\n")
        << int(own);
    std::string cache = kCache;
    const std::string before = "c.xm\r\n0\r\n0\r\n0\r\n", after = "c.xm\r\n1\r\n0\r\n7\r\n";
    cache.replace(cache.find(before), before.size(), after);
    if (own) {
      // The game's own engine has started the first song (its file is not
      // there): one more play.
      const size_t plays = cache.find("a b.mid\r\n1\r\n") + 12;
      ASSERT_EQ(cache[plays], '4');
      cache[plays] = '5';
    }
    EXPECT_EQ(ReadText("MusicLibraryCache.txt"), cache) << int(own);
  }
  gOwnMusicEngine = 1;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
