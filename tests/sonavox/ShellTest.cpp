// The start-up and the save-all step, run in a scratch game folder with
// Sonavox's own folder below it, as the program runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "sonavox/Devices.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "tests/sonavox/SonavoxRunFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

// Runs the program's start-up and its final save against real files and checks the state they
// leave. A test first places songs and stored JSON files in the game folder or in Sonavox's own
// folder, then calls RunStartUp, then inspects the global library, settings and history and the
// files written. Which files exist beforehand decides the path taken: a stored library replaces
// the scan, and stored settings replace the start values. SaveAllAndShutdown ends a run and does
// its work once, so a test that needs a second save must reset the program state first.
class StartUpTest : public SonavoxRunTest {
 protected:
  // One song per type, each in a subfolder whose name becomes the playlist's album name. After a
  // scan the playlists stand in the order MIDI, MP3, tracker, and the tests index gPlaylists by
  // that order.
  void SongsOfEveryType() {
    Song("ZelSound/MIDI Songs/Classic/a.mid");
    Song("ZelSound/Mp3 Songs/Pop/b.mp3");
    Song("ZelSound/Tracker Songs/Demo/c.xm");
  }
};

// With neither a stored library nor stored settings, the song folders of the game have to be found
// by the start-up itself and end up in gMusicDirs.
TEST_F(StartUpTest, AFirstRunScansTheThreeSongFoldersOfTheGame) {
  SongsOfEveryType();
  WriteText(Base("InternetStations.json"), "[{\"name\": \"Jazz\", \"url\": \"http://j\"}]");
  testing::internal::CaptureStdout();
  RunStartUp();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(gBaseFolder, base_);
  EXPECT_EQ(gGameFolder, game_);
  EXPECT_NE(out.find("Current directory: " + game_ + "\n"), std::string::npos);
  EXPECT_EQ(gMusicDirs, (std::vector<std::string>{game_ + "/ZelSound/MIDI Songs", game_ + "/ZelSound/Mp3 Songs",
                                                  game_ + "/ZelSound/Tracker Songs"}));
  // An assertion that ends the test, because the next line indexes the first playlist.
  ASSERT_EQ(gPlaylists.size(), 3u);
  EXPECT_EQ(gPlaylists[0].albumName, "Classic");
  EXPECT_EQ(gTotalSongs, 3);
  EXPECT_EQ(gStationCount, 1);
  EXPECT_EQ(rawMIDI, 50);
  EXPECT_EQ(rawMP3, 50);
  EXPECT_EQ(rawTracker, 50);
  EXPECT_EQ(rawRadio, 20);
  EXPECT_EQ(gMusicFoldersInUse, 1);
  EXPECT_EQ(gStartupDone, 1);
  EXPECT_EQ(gSoundFontFolder, game_ + "/ZelSound/SoundFonts");
  // The file says "yes" while the program runs; the save-all step turns it to "no".
  EXPECT_EQ(ReadText(game_ + "/MusicRunning.txt"), "yes");
  EXPECT_EQ(gHistoryCount, 1);  // the first song was chosen
  // The library list: the three radio playlists, the station, one line per playlist.
  EXPECT_EQ(gListEntries, (std::vector<std::string>{"Pexmora Radio", "Pexmora: Top 40: All Hits, All the Time",
                                                    "Pexmora: Undiscovered Tracks", "Jazz", "MIDI > Classic",
                                                    "MP3 > Pop", "Tracker > Demo"}));
  // The rescan saved the library and, the settings being read, the settings.
  EXPECT_TRUE(std::filesystem::exists(Base("musicLibraryCache.json")));
  EXPECT_TRUE(std::filesystem::exists(Base("MusicSettings.json")));
  // The same layout as the settings file: sorted keys, four spaces, CR LF between lines and no
  // line end after the brace.
  EXPECT_EQ(ReadText(Base("config.json")),
            Crlf("{\n    \"pexmoraPath\": \"" + game_ + "\",\n    \"soundFontDirectoryPath\": \"" + game_ +
                 "/ZelSound/SoundFonts\"\n}"));
}

TEST_F(StartUpTest, AFirstRunMarksTheFavouritesTheSongFoldersName) {
  SongsOfEveryType();
  // Both indexes are 7, which no scanned playlist reaches, and the folder is a foreign one. Only
  // the last part of the path fits, and in other letter case, so B.MP3 has to find Pop/b.mp3 by
  // its file name. The four backslashes become two in the JSON text and one in the path.
  WriteText(game_ + "/ZelSound/Mp3 Songs/favorite.json",
            "{\"favorites\": [{\"favoriteCount\": 3, \"plistIndex\": 7, \"songIndex\": 7, "
            "\"songPath\": \"C:\\\\Old\\\\B.MP3\", \"songType\": 3}]}");
  RunStartUp();
  ASSERT_EQ(gPlaylists.size(), 3u);
  EXPECT_EQ(gPlaylists[1].songs[0].isFavorite, 1);
  EXPECT_EQ(gPlaylists[1].songs[0].favoriteCount, 3);
  EXPECT_EQ(gFavoriteSongCount, 1);
  EXPECT_EQ(gPlaylists[0].songs[0].isFavorite, 0);
}

// Without songs or soundfonts the start-up still has to run to its end: it reports the missing
// soundfonts on stderr, chooses no song and so leaves the history empty.
TEST_F(StartUpTest, AnEmptyFolderRunsSilentWithStartValues) {
  testing::internal::CaptureStderr();
  RunStartUp();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("No soundfont files found."), std::string::npos);
  EXPECT_TRUE(gMusicDirs.empty());
  EXPECT_EQ(gMusicFoldersInUse, 0);
  EXPECT_TRUE(gPlaylists.empty());
  EXPECT_TRUE(gHistory.empty());
  EXPECT_EQ(historyDepth, 20);
  EXPECT_EQ(ReadText(game_ + "/MusicRunning.txt"), "yes");
  EXPECT_FALSE(std::filesystem::exists(game_ + "/MusicLibraryCache.txt"));
}

TEST_F(StartUpTest, TheEarlyDefaultScanNeverOverwritesTheStoredSettings) {
  // No library cache: the start-up scans the default folder (and saves the
  // library) before it has read MusicSettings.json.
  Song("Sonavox/Music/Mine/a.mid");
  // One line with only two keys, unlike anything SaveSettings produces, so the byte comparison
  // below would reveal any rewrite.
  const std::string stored = "{\"directoryPaths\": [\"" + game_ + "/Elsewhere\"], \"songPlayDurationMin\": 77}";
  WriteText(Base("MusicSettings.json"), stored);
  RunStartUp();
  EXPECT_EQ(songPlayDurationMin, 77);
  // The stored folder list is taken over, but it does not set off another scan: the library stays
  // the one found in the default folder.
  EXPECT_EQ(gMusicDirs, std::vector<std::string>{game_ + "/Elsewhere"});
  EXPECT_EQ(ReadText(Base("MusicSettings.json")), stored);
  ASSERT_EQ(gPlaylists.size(), 1u);  // the default scan's library
  EXPECT_EQ(gPlaylists[0].albumName, "Mine");
}

TEST_F(StartUpTest, AStoredLibraryIsTakenWithoutAScanAndTheHistoryIsRead) {
  // These songs lie where a first run would find them. Ending with the single playlist "Kept"
  // therefore proves that the stored library kept the scan from running.
  SongsOfEveryType();
  WriteText(Base("musicLibraryCache.json"),
            "{\"playlists\": [{\"albumName\": \"Kept\", \"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, "
            "\"musicType\": 0, \"playCount\": 9, \"songPath\": \"/kept/a.mid\"}]}]}");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"/kept\"]}");
  WriteText(Base("Song History.json"), "{\"songs\": [{\"plistIndex\": 0, \"songIndex\": 0, \"songType\": 0}]}");
  WriteText(Base("config.json"), "{\"pexmoraPath\": \"/another/game\"}");
  RunStartUp();
  ASSERT_EQ(gPlaylists.size(), 1u);
  EXPECT_EQ(gPlaylists[0].albumName, "Kept");
  // Read as 9; the first song's load at the end of the start-up counts a play.
  EXPECT_EQ(gPlaylists[0].songs[0].playCount, 10);
  EXPECT_EQ(gGameFolder, game_);  // the parent folder, whatever config.json said
  EXPECT_EQ(gHistoryCount, 2);    // one read, one chosen
  // Positions count from 0: the entry read from the file is at 0, and the song chosen at start-up
  // is appended at 1 and becomes the current one.
  EXPECT_EQ(gHistoryPosition, 1);
}

TEST_F(StartUpTest, TheBareNameIsTriedWhenTheBaseFolderLacksTheFile) {
  WriteText(Base("elsewhere/MusicSettings.json"), "{\"rumbleTime\": 4321}");
  // The base folder does not exist, so only the bare file name, resolved against the current
  // directory, can lead to the stored 4321. Both have to be set before RunStartUp looks for its
  // files.
  gBaseFolder = Base("elsewhere-not-there");
  std::filesystem::current_path(Base("elsewhere"));
  RunStartUp();
  EXPECT_EQ(rumbleTime, 4321);
}

TEST_F(StartUpTest, StaleTemporariesOfKilledWritesAreRemoved) {
  WriteText(Base(".musicLibraryCache.json.Ab12Cd"), "half");
  WriteText(Base(".MusicSettings.json.Xy34Zw"), "half");
  WriteText(Base(".colors.json.Fresh1"), "in progress");
  // Age tells a leftover from a write still under way. Two files are dated back five minutes and
  // must go; the third keeps its fresh time and must stay, as another write could be using it. The
  // times are set after the files are written, because writing would renew them.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  std::filesystem::last_write_time(Base(".musicLibraryCache.json.Ab12Cd"), old);
  std::filesystem::last_write_time(Base(".MusicSettings.json.Xy34Zw"), old);
  RunStartUp();
  EXPECT_FALSE(std::filesystem::exists(Base(".musicLibraryCache.json.Ab12Cd")));
  EXPECT_FALSE(std::filesystem::exists(Base(".MusicSettings.json.Xy34Zw")));
  EXPECT_TRUE(std::filesystem::exists(Base(".colors.json.Fresh1")));
}

TEST_F(StartUpTest, TheSaveAllStepWritesEveryFileOnce) {
  SongsOfEveryType();
  RunStartUp();
  // Stations and the favourite mark are set directly in memory, so the save has something to put
  // into InternetStations.json and favorite.json.
  gStations = {{"Jazz", "http://j", 0, 0}};
  gPlaylists[0].songs[0].isFavorite = 1;
  gPlaylists[0].songs[0].favoriteCount = 2;
  EXPECT_TRUE(SaveAllAndShutdown());
  EXPECT_EQ(SaveAllCount(), 1);
  for (const char* name : {"MusicSettings.json", "musicLibraryCache.json", "colors.json", "InternetStations.json",
                           "favorite.json", "Song History.json", "config.json"})
    EXPECT_TRUE(std::filesystem::exists(Base(name))) << name;
  EXPECT_EQ(ReadText(game_ + "/MusicRunning.txt"), "no");
  // The table is filled from the marked songs during the save; no favourites file existed for the
  // start-up to read. The marked MIDI song appears in it with type 1.
  ASSERT_EQ(gSongFavTable.size(), 1u);
  EXPECT_EQ(gSongFavTable[0].songType, 1);
  EXPECT_NE(ReadText(Base("favorite.json")).find("Classic/a.mid"), std::string::npos);

  // A second quit path finds the work done and writes nothing.
  std::filesystem::remove(Base("Song History.json"));
  // Returning false tells the caller that the save was already done. The file deleted just before
  // stays away, and the count stays at 1.
  EXPECT_FALSE(SaveAllAndShutdown());
  EXPECT_FALSE(std::filesystem::exists(Base("Song History.json")));
  EXPECT_EQ(SaveAllCount(), 1);
}

TEST_F(StartUpTest, ColorsJsonIsWrittenOnceAndAnEditedOneSurvives) {
  // The save works without a start-up before it, and it creates colors.json with its 29 colours
  // because none exists yet.
  EXPECT_TRUE(SaveAllAndShutdown());
  std::vector<NamedColor> read;
  ReadColorsJson(read, Base("colors.json"));
  EXPECT_EQ(read.size(), 29u);
  WriteText(Base("colors.json"), "[{\"b\": 1, \"g\": 2, \"name\": \"Mine\", \"r\": 3}]");
  // Stands for a new run of the program. Without the reset the second save would return false and
  // skip its work, and the edited file would survive for the wrong reason.
  ResetProgramState();
  PrepareProcess();
  EXPECT_TRUE(SaveAllAndShutdown());
  EXPECT_EQ(ReadText(Base("colors.json")), "[{\"b\": 1, \"g\": 2, \"name\": \"Mine\", \"r\": 3}]");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
