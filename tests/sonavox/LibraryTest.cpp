// The music library: the folder scan, the counts, song and folder names, the
// header lines, the search and the sound-font list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

class LibraryScanTest : public SonavoxTest {
 protected:
  void Touch(const std::string& relative) { WriteText(At(relative), "x"); }
  static std::vector<std::string> Names(const std::vector<Playlist>& lists) {
    std::vector<std::string> names;
    for (const Playlist& p : lists) names.push_back(p.albumName);
    return names;
  }
};

TEST(MusicTypeTest, ExtensionsMapToTheirTypes) {
  const std::pair<const char*, int32_t> cases[] = {
      {".midi", 0}, {".mid", 0}, {".mp3", 1}, {".m4a", 1}, {".flac", 1}, {".mod", 2},
      {".xm", 2},   {".s3m", 2}, {".it", 2},  {".mtm", 2}, {".MP3", -1}, {".wav", -1},
      {"", -1},     {"mp3", -1}};
  for (const auto& [ext, type] : cases) EXPECT_EQ(GetMusicType(ext), type) << ext;
}

TEST_F(LibraryScanTest, EachSubFolderWithSongsBelowItBecomesOnePlaylist) {
  Touch("M/loose.mp3");                 // files directly in the music folder are no songs
  Touch("M/A/B/C/x.mp3");               // nested folders belong to the top sub-folder
  Touch("M/b/Song.MP3");                // upper-case extensions are found
  Touch("M/b/notes.txt");
  Touch("M/c/readme.txt");              // no songs, no playlist
  Touch("M/D/z.it");
  Touch("M/D/a.MID");
  const std::vector<Playlist> found = ScanMusicFolder(At("M"));
  ASSERT_EQ(Names(found), (std::vector<std::string>{"A", "b", "D"}));
  EXPECT_EQ(found[0].songs.size(), 1u);
  EXPECT_EQ(found[0].songs[0].songPath, At("M/A/B/C/x.mp3"));
  EXPECT_EQ(found[1].songs[0].musicType, kTypeMp3);
  ASSERT_EQ(found[2].songs.size(), 2u);
  EXPECT_EQ(found[2].songs[0].songPath, At("M/D/a.MID"));  // sorted without regard to case
  EXPECT_EQ(found[2].songs[0].musicType, kTypeMidi);
  EXPECT_EQ(found[2].songs[1].musicType, kTypeTracker);
  EXPECT_EQ(found[2].songCount, 2);
  EXPECT_EQ(gPickSongCount, 4);
  EXPECT_EQ(gPickPlaylistCount, 3);
}

TEST_F(LibraryScanTest, AMissingFolderGivesNothingAndTheOthersAreStillScanned) {
  Touch("M2/x/a.mp3");
  gMusicDirs = {At("nowhere"), At("M2")};
  testing::internal::CaptureStderr();
  RescanMusicFolders();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Directory does not exist or is not a directory: " + At("nowhere")), std::string::npos);
  ASSERT_EQ(gPlaylists.size(), 1u);
  EXPECT_EQ(gPlaylists[0].albumName, "x");
}

// A music folder whose tree links into the system's folders (proc, sys,
// dev) and back into itself: the scan never enters them and ends; a music
// folder of the system itself is not scanned, and says so.
TEST_F(LibraryScanTest, LinksIntoTheSystemsFoldersAndLoopingLinksAreNeverEntered) {
  Touch("M/Rock/a.mid");
  Touch("M/Rock/deep/b.mp3");
  std::filesystem::create_directory_symlink("/proc", At("M/proc"));
  std::filesystem::create_directory_symlink("/proc/self/root", At("M/Rock/whole disk"));
  std::filesystem::create_directory_symlink("/sys", At("M/Rock/deep/sys"));
  std::filesystem::create_directory_symlink("..", At("M/Rock/deep/up"));
  std::filesystem::create_directory_symlink(At("M/Rock"), At("M/Rock/deep/again"));
  // A folder of its own, but reached through proc's link to the working folder.
  std::filesystem::create_directory_symlink("/proc/self/cwd/M/Rock", At("M/Through proc"));
  const std::vector<Playlist> found = ScanMusicFolder(At("M"));
  ASSERT_EQ(Names(found), std::vector<std::string>{"Rock"});
  ASSERT_EQ(found[0].songs.size(), 2u);
  EXPECT_EQ(found[0].songs[0].songPath, At("M/Rock/a.mid"));
  EXPECT_EQ(found[0].songs[1].songPath, At("M/Rock/deep/b.mp3"));
  for (const char* system : {"/proc", "/sys", "/dev"}) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ScanMusicFolder(system).empty()) << system;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("Music folder not scanned: ") + system + ": it is one of the system's own "
                        "folders"),
              std::string::npos)
        << said;
  }
}

// Links to "/" and to folders that hold the music folder (its parent,
// written relative or whole) are loops by another name: as top folders they
// give no playlist, below them no link is followed, and a second link to a
// top folder adds no second playlist. The scan ends at once (a close request
// after a second would stop a walk of the whole disk, and fail it).
TEST_F(LibraryScanTest, LinksToFoldersThatHoldTheMusicFolderAreNeverEntered) {
  namespace fs = std::filesystem;
  Touch("M/Rock/a.mid");
  Touch("M/Soul/deep/b.mp3");
  Touch("beside/d.mid");  // found only through a link up to the music folder's parent
  fs::create_directory_symlink("/", At("M/Root"));
  fs::create_directory_symlink("..", At("M/Parent"));
  fs::create_directory_symlink(folder_, At("M/Whole"));
  fs::create_directory_symlink("Rock", At("M/Rock again"));
  fs::create_directory_symlink("/", At("M/Rock/root"));
  fs::create_directory_symlink("../..", At("M/Soul/parent"));
  fs::create_directory_symlink(folder_, At("M/Soul/deep/whole"));
  const auto start = std::chrono::steady_clock::now();
  gCloseRequested = [start] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(1); };
  const std::vector<Playlist> found = ScanMusicFolder(At("M"));
  EXPECT_FALSE(gScanStopped);
  ASSERT_EQ(Names(found), (std::vector<std::string>{"Rock", "Soul"}));
  ASSERT_EQ(found[0].songs.size(), 1u);
  EXPECT_EQ(found[0].songs[0].songPath, At("M/Rock/a.mid"));
  ASSERT_EQ(found[1].songs.size(), 1u);
  EXPECT_EQ(found[1].songs[0].songPath, At("M/Soul/deep/b.mp3"));
}

TEST_F(LibraryScanTest, AnUnreadableSubFolderIsSkipped) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
  Touch("M/open/a.mp3");
  Touch("M/shut/b.mp3");
  std::filesystem::permissions(At("M/shut"), std::filesystem::perms::none);
  const std::vector<Playlist> found = ScanMusicFolder(At("M"));
  std::filesystem::permissions(At("M/shut"), std::filesystem::perms::owner_all);
  EXPECT_EQ(Names(found), std::vector<std::string>{"open"});
}

TEST_F(LibraryScanTest, ASecondScanLeavesTheCountsEqualToTheLibrary) {
  Touch("M/a/1.mp3");
  Touch("M/a/2.mid");
  Touch("M/b/3.xm");
  gMusicDirs = {At("M")};
  RescanMusicFolders();
  RescanMusicFolders();
  EXPECT_EQ(gPickSongCount, 3);
  EXPECT_EQ(gPickPlaylistCount, 2);
  EXPECT_TRUE(std::filesystem::exists(At("musicLibraryCache.json")));
}

TEST_F(LibraryScanTest, OnlyFilesNamedExactlyFavoriteJsonAreImported) {
  const std::string fav = "{\"favorites\": [{\"favoriteCount\": 2, \"plistIndex\": 0, \"songIndex\": 0, "
                          "\"songPath\": \"/p/%s.mp3\", \"songType\": 3}]}";
  const auto file = [&](const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, fav.c_str(), name);
    return std::string(text);
  };
  WriteText(At("M/favorite.json"), file("top"));
  WriteText(At("M/a/deep/favorite.json"), file("deep"));
  WriteText(At("M/a/Favorite.json"), file("capital"));
  Touch("M/a/song.mp3");
  ScanMusicFolder(At("M"));
  ASSERT_EQ(gSongFavTable.size(), 2u);
  EXPECT_STREQ(gSongFavTable[0].songPath, "/p/top.mp3");
  EXPECT_STREQ(gSongFavTable[1].songPath, "/p/deep.mp3");
}

TEST_F(LibraryScanTest, TheStatsCountTypesAndFavouritesAndZeroAbsentShares) {
  gPlaylists = {Playlist{"a", {{"/a.mid", 0, 0, 0, 0}, {"/b.mp3", 1, 0, 2, 1}, {"/c.wav", 0, 0, 0, -1}}, 3}};
  UpdateLibraryStats();
  EXPECT_EQ(gMidiSongCount, 1);
  EXPECT_EQ(gMp3SongCount, 1);
  EXPECT_EQ(gTrackerSongCount, 0);
  EXPECT_EQ(gFavoriteSongCount, 1);
  EXPECT_EQ(gTotalSongs, 2);
  EXPECT_EQ(gPlaylistTotal, 1);
  EXPECT_EQ(rawTracker, 0);
  EXPECT_EQ(rawRadio, 0);
  EXPECT_EQ(rawMIDI, 50);
  EXPECT_EQ(rawFav, 50);
}

TEST_F(LibraryScanTest, SoundFontsAreTheLowerCaseSf2FilesOfTheFolder) {
  Touch("F/b.sf2");
  Touch("F/A.sf2");
  Touch("F/c.SF2");
  Touch("F/d.sf2.txt");
  Touch("F/sub/e.sf2");
  EXPECT_EQ(ListSoundFontFiles(At("F")), (std::vector<std::string>{At("F/A.sf2"), At("F/b.sf2")}));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ListSoundFontFiles(At("none")).empty());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Filesystem error: "), std::string::npos);
}

TEST(SongNameTest, DisplayNamesFollowTheNamingRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"/music/Rock/my_best_songAgain.mp3", "My Best Song Again"},
      {"C:\\Music\\Rock\\my_best_songAgain.mp3", "My Best Song Again"},
      {"ABC.mid", "A B C"},
      {"x/noext", ""},
      {"x/.hidden.mp3", ".hidden"},
      {"x/a.b.c.xm", "A.b.c"},
      {"x/_lead.mp3", "_lead"},
      {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(SongNameFromPath(std::string(path)), name) << path;
  // A long name stops after 253 characters; a capital at the edge may make 254.
  EXPECT_EQ(SongNameFromPath(std::string(400, 'a') + ".mp3").size(), 253u);
  EXPECT_EQ(SongNameFromPath("ab" + std::string(400, 'B') + ".mp3").size(), 254u);
}

TEST(SongNameTest, FolderNamesArePrettified) {
  const std::pair<const char*, const char*> cases[] = {
      {"classic_rock.vol.2", "Classic Rock Vol 2"}, {"best of", "Best of"},
      {"__x", "  X"}, {"", ""}, {"Best_Of", "Best Of"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(PrettifySongName(in), out) << in;
  EXPECT_EQ(LowerCaseString("AbC\xC3\x89"), "abc\xC3\x89");
}

struct TitleCase {
  const char* name;
  std::vector<std::string> dirs;
  const char* path;
  int32_t type;
  int32_t mode;
  const char* line;
  const char* title;
  const char* folder;
};

TEST(TitleLinesTest, TheLineAndTitleFollowTheModeAndTheFolders) {
  const TitleCase cases[] = {
      {"mode 0", {"/d/Songs"}, "/d/Songs/Rock/Best_Of/a.mp3", 1, 0, "MP3 > Rock > Best Of", "Rock", "Rock"},
      {"mode 1", {"/d/Songs"}, "/d/Songs/Rock/Best_Of/a.mp3", 1, 1, "MP3 > Rock > Best Of", "Pexmora Radio", "Rock"},
      {"mode 2", {"/x", "/d/Songs"}, "/d/Songs/jazz/b.mid", 0, 2, "MIDI > Jazz",
       "Pexmora: Top 40: All Hits, All the Time", "Jazz"},
      {"mode 3", {"/d/Songs"}, "/d/Songs/a_b/c.xm", 2, 3, "Tracker > A B", "Pexmora: Undiscovered Tracks", "A B"},
      {"unknown type", {"/d/Songs"}, "/d/Songs/f/c.wav", -1, 1, "Unknown Music Type > F", "Pexmora Radio", "F"},
      {"too few pieces", {"/d/Songs"}, "/d/Songs/c.mp3", 1, 1, "MP3", "unchanged", ""},
      {"no prefix", {"/e"}, "/d/c.mp3", 1, 0, "MP3 > D", "D", "D"},
      {"no music folder", {}, "/d/Songs/x/c.mp3", 1, 1, "Pexmora Radio: Add your music directories",
       "Pexmora Radio: No Music Directory", ""},
  };
  for (const TitleCase& c : cases) {
    ResetLibrary();
    gMusicDirs = c.dirs;
    gPlaylistMode = c.mode;
    gTotalSongs = 1;
    std::strcpy(gTitleText, "unchanged");
    EXPECT_EQ(BuildTitleLines(c.path, c.type), c.line) << c.name;
    EXPECT_STREQ(gTitleText, c.title) << c.name;
    EXPECT_EQ(gFolderTitle, c.folder) << c.name;
  }
  gMusicDirs.clear();
  gPlaylistMode = 1;
}

TEST(TitleLinesTest, StationsShowTheirNameAndGenre) {
  ResetLibrary();
  gMusicDirs = {"/d"};
  gRadioPlaying = 1;
  gPlaylistMode = 4;
  gRadioName = "Jazz FM";
  gRadioGenre = "Jazz";
  EXPECT_EQ(BuildTitleLines("/d/a/b", kTypeStation), "Jazz FM > Jazz");
  EXPECT_STREQ(gTitleText, "Jazz FM");
  EXPECT_EQ(gFolderTitle, "");
  ResetPlayback();
  gRadioPlaying = 0;
  gPlaylistMode = 1;
  gMusicDirs.clear();
}

class SearchTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    gPlaylists = {Playlist{"Rock", {{"/m/Rock/one.mp3"}, {"/m/Rock/two.mp3"}}, 2},
                  Playlist{"Jazz", {{"/m/Jazz/rocking_chair.mid"}, {"/m/Jazz/blue.mid"}}, 2}};
  }
  // One frame of typing: the keys down in the window's key table.
  static void Type(std::initializer_list<int> down) {
    std::fill(std::begin(gSearchKeys), std::end(gSearchKeys), false);
    for (int key : down) gSearchKeys[key] = true;
    ReadSearchTyping();
  }
  static void Tap(int key) {
    Type({key});
    Type({});
  }
};

TEST_F(SearchTest, TypedLettersFindNamesAndPathsInAnyCase) {
  for (int key : {'R', 'O', 'C', 'K'}) Tap(key);
  EXPECT_STREQ(gSearchText, "ROCK");
  ASSERT_EQ(gSearchResults.size(), 3u);
  EXPECT_EQ(gSearchResults[2].playlistIndex, 1);
  EXPECT_EQ(gSearchResults[2].songIndex, 0);
  EXPECT_EQ(gRedrawRequest, 1);
  Tap(13);  // Enter: the results stay, the text empties
  EXPECT_STREQ(gSearchText, "");
  EXPECT_EQ(gSearchResults.size(), 3u);
}

TEST_F(SearchTest, AHeldKeyTypesOnceAndBackspaceAndSpaceEdit) {
  Type({'B'});
  Type({'B'});
  Type({'B', 'L'});
  EXPECT_STREQ(gSearchText, "BL");
  Type({});
  Tap(32);
  EXPECT_STREQ(gSearchText, "BL ");
  Tap(8);
  Tap(8);
  EXPECT_STREQ(gSearchText, "B");
  Tap(8);
  Tap(8);  // nothing left to drop
  EXPECT_STREQ(gSearchText, "");
  EXPECT_EQ(gSearchResults.size(), 4u);  // an empty needle matches every song
  Tap('1');  // digits cannot be typed
  EXPECT_STREQ(gSearchText, "");
}

TEST_F(SearchTest, AFullTextTakesNoMoreLetters) {
  for (int i = 0; i < 300; ++i) Tap('A');
  EXPECT_EQ(std::strlen(gSearchText), 255u);
}

TEST_F(SearchTest, OnlyTheWindowsOwnKeyTableIsRead) {
  // Nothing in the key table: whatever the desktop types elsewhere never
  // reaches the search text.
  Type({});
  EXPECT_STREQ(gSearchText, "");
  EXPECT_TRUE(gSearchResults.empty());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
