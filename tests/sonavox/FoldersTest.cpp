// Music folders added, scanned and deleted, the folder settings cleared, and
// stations added, deleted and tested against loopback servers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sonavox/Devices.h"
#include "sonavox/Folders.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "tests/Mp3Frames.h"
#include "tests/sonavox/LoopbackHttp.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

// What a station sends: MP3 frames (silent ones will do for a test).
std::string StationSound() {
  // The string is built from the two iterators rather than from a C string, so zero bytes inside
  // the frames don't cut the body short.
  const std::vector<uint8_t> frames = mp3::Frames({{44100, false, 40}});
  return std::string(frames.begin(), frames.end());
}

// Fixture for the tests below: it starts the audio for each one with its own options and fade
// clock, and offers helpers to put files on disk and look up scanned songs.
class FoldersTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    sv::gAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
    sv::UseManualFadeClock(true);
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(sv::InitAudio());
  }
  void TearDown() override {
    // Undone in reverse: audio goes first, while its options and clock still stand, and the base
    // fixture last. The options and clock are globals, so without the resets they would carry over
    // into the next test.
    sv::FreeAudio();
    sv::UseManualFadeClock(false);
    sv::gAudioOptions = {};
    SonavoxTest::TearDown();
  }
  // The contents are plain text whatever the extension, yet the scans below still list these files
  // as songs.
  void Touch(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(At(name)).parent_path());
    std::ofstream(At(name)) << "not really a song";
  }
  // Returns the first song whose path equals At(name) exactly, or null. The pointer leads into the
  // vectors of gPlaylists, so look the song up again after anything that rebuilds them.
  sv::Song* Find(const std::string& name) {
    for (sv::Playlist& p : sv::gPlaylists)
      for (sv::Song& s : p.songs)
        if (s.songPath == At(name)) return &s;
    return nullptr;
  }
};

TEST_F(FoldersTest, FoldersAndAddressesDifferingOnlyInCaseAreRefused) {
  const struct {
    const char* text;
    sv::AddResult result;
  } folders[] = {{"/Music", sv::AddResult::Added},   {"/music", sv::AddResult::Duplicate},
                 {"", sv::AddResult::Nothing},       {"/Other", sv::AddResult::Added}};
  // The rows run in order and depend on each other: "/music" is a duplicate only because "/Music"
  // was added before it.
  for (const auto& c : folders) EXPECT_EQ(sv::AddMusicFolder(c.text), c.result) << c.text;
  // The slash and 259 letters make 260 characters, which is refused; the station address further
  // down reaches the same 260 with 9 + 251.
  EXPECT_EQ(sv::AddMusicFolder("/" + std::string(259, 'a')), sv::AddResult::TooLong);
  EXPECT_EQ(sv::gMusicDirs, (std::vector<std::string>{"/Music", "/Other"}));

  EXPECT_EQ(sv::AddStation("http://Radio.example/live"), sv::AddResult::Added);
  EXPECT_EQ(sv::AddStation("HTTP://radio.example/LIVE"), sv::AddResult::Duplicate);
  EXPECT_EQ(sv::AddStation(""), sv::AddResult::Nothing);
  EXPECT_EQ(sv::AddStation("http://x/" + std::string(251, 'b')), sv::AddResult::TooLong);
  ASSERT_EQ(sv::gStations.size(), 1u);
  EXPECT_EQ(sv::gStationCount, 1);
  // A station added by address alone has an empty name, so its line begins with the separator.
  EXPECT_EQ(sv::StationLine(0), " - http://Radio.example/live");
  EXPECT_FALSE(sv::DeleteStation(1));
  EXPECT_TRUE(sv::DeleteStation(0));
  EXPECT_EQ(sv::gStationCount, 0);
}

TEST_F(FoldersTest, ScanSetsTheRatiosAndKeepsMarksCountsAndPlayCounts) {
  Touch("M/album/a.mid");
  Touch("M/album/b.mp3");
  Touch("M/album/t.mod");
  sv::gStations = {{"One", "http://127.0.0.1:9/", 0, 0}};
  sv::gSettingsLoaded = true;
  sv::gMusicDirs = {At("M")};
  sv::RescanMusicFolders();
  ASSERT_NE(Find("M/album/a.mid"), nullptr);
  sv::Song* first = Find("M/album/a.mid");
  first->isFavorite = 1;
  first->favoriteCount = 7;
  first->playCount = 3;
  Find("M/album/b.mp3")->playCount = 5;
  Touch("M/album/c.mid");  // a new song found by the scan
  // A value the scan would not arrive at by itself, to show below that it sets the other ratios
  // but leaves this one alone.
  sv::rawFav = 9;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(sv::ScanMusicFolders());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // The folder now holds two MIDI files, one MP3 and one tracker file, yet each kind gets the same
  // 50: the ratio here does not follow the number of songs.
  EXPECT_EQ(sv::rawMIDI, 50);
  EXPECT_EQ(sv::rawMP3, 50);
  EXPECT_EQ(sv::rawTracker, 50);
  EXPECT_EQ(sv::rawRadio, 20);
  EXPECT_EQ(sv::rawFav, 9);
  EXPECT_EQ(sv::gMusicFoldersInUse, 1);
  ASSERT_NE(Find("M/album/c.mid"), nullptr);
  // Looked up anew, since the scan may have replaced the songs that the earlier pointer led to.
  const sv::Song* a = Find("M/album/a.mid");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->isFavorite, 1);
  EXPECT_EQ(a->favoriteCount, 7);
  // The song started after the scan counts one play more.
  EXPECT_GE(a->playCount, 3);
  EXPECT_LE(a->playCount, 4);
  EXPECT_GE(Find("M/album/b.mp3")->playCount, 5);
  EXPECT_LE(Find("M/album/b.mp3")->playCount, 6);
  EXPECT_TRUE(std::filesystem::exists(At("MusicSettings.json")));
  // Something new was chosen and started: a song, or (by the radio ratio)
  // the station.
  EXPECT_TRUE(!sv::gCurrentSongPath.empty() || sv::gRadioPlaying);

  sv::gMusicDirs.clear();
  EXPECT_FALSE(sv::ScanMusicFolders());  // no folder: nothing
}

TEST_F(FoldersTest, DeletePathKeepsTheOtherFoldersMarksAndPausesTheLink) {
  Touch("A/x/a.mid");
  Touch("B/y/b.mid");
  sv::gMusicDirs = {At("A"), At("B")};
  sv::RescanMusicFolders();
  Find("B/y/b.mid")->favoriteCount = 4;
  Find("B/y/b.mid")->isFavorite = 1;
  Find("B/y/b.mid")->playCount = 2;
  EXPECT_FALSE(sv::DeleteMusicFolder(-1));  // no selection: stopped, paused, nothing else
  EXPECT_EQ(sv::gLinkPaused, 1);
  EXPECT_EQ(sv::gMusicDirs.size(), 2u);
  // Reset so that the check after the next call proves that a successful deletion pauses the link
  // itself.
  sv::gLinkPaused = 0;
  EXPECT_TRUE(sv::DeleteMusicFolder(0));
  EXPECT_EQ(sv::gLinkPaused, 1);
  EXPECT_EQ(Find("A/x/a.mid"), nullptr);
  const sv::Song* b = Find("B/y/b.mid");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->favoriteCount, 4);
  EXPECT_EQ(b->isFavorite, 1);
  EXPECT_EQ(b->playCount, 2);
  // Index 0 now means folder B, which moved up when A was deleted.
  EXPECT_TRUE(sv::DeleteMusicFolder(0));  // the only folder
  EXPECT_TRUE(sv::gPlaylists.empty());
  EXPECT_TRUE(sv::gMusicDirs.empty());
  EXPECT_EQ(sv::musicStream, 0u);
  EXPECT_EQ(sv::gLinkPaused, 1);
}

TEST_F(FoldersTest, ClearingTheGameFolderWritesConfigAtOnce) {
  sv::gGameFolder = At("game");
  sv::gSoundFontFolder = At("fonts");
  sv::ClearGameFolder();
  EXPECT_TRUE(sv::gGameFolder.empty());
  ASSERT_TRUE(std::filesystem::exists(At("config.json")));
  EXPECT_EQ(sv::ReadConfigJson().pexmoraPath, "");
  // Only ClearGameFolder has run since the font folder was set in memory, so finding it here shows
  // that the call writes the other setting too.
  EXPECT_EQ(sv::ReadConfigJson().soundFontDirectoryPath, At("fonts"));
  sv::ClearSoundFontFolder();
  EXPECT_EQ(sv::ReadConfigJson().soundFontDirectoryPath, "");
}

TEST_F(FoldersTest, AStationIsRenamedFromItsIcyName) {
  // The two servers differ in status line, "ICY 200 OK" against ordinary HTTP, and in the space
  // after "icy-name:"; the name must come out the same way from both.
  LoopbackHttp icy(200, StationSound(), false,
                   "ICY 200 OK\r\nicy-name: Loopback FM\r\nicy-genre: Test\r\ncontent-type: audio/mpeg\r\n");
  LoopbackHttp http(200, StationSound(), false,
                    "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name:Second Loopback\r\n");
  sv::gStations = {{"old", icy.Address() + "/stream", 0, 0}, {"old2", http.Address() + "/", 0, 0}};
  std::vector<std::string> errors;
  sv::TestStation(0, errors);
  sv::TestStation(1, errors);
  // The streamed errors[0] is evaluated only if the check fails, when the list has at least one
  // entry.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(sv::gStations[0].name, "Loopback FM");
  EXPECT_EQ(sv::gStations[1].name, "Second Loopback");
  EXPECT_EQ(sv::StationLine(0), "Loopback FM - " + icy.Address() + "/stream");
  // One request is enough to both test the station and learn its name.
  ASSERT_EQ(icy.Requests().size(), 1u);
  EXPECT_NE(icy.Requests()[0].find("Icy-MetaData: 1"), std::string::npos);
}

TEST_F(FoldersTest, UnreachableNamelessAndNonAudioStationsKeepTheirNames) {
  int closedPort = 0;
  {
    // This server lives only until the end of the block. Its port number is kept, giving addresses
    // where nothing listens any more.
    LoopbackHttp closed(200, "");
    closedPort = closed.Port();
  }
  LoopbackHttp page(200, "<html></html>", false, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n");
  // Sends the same sound as a good station but no icy-name header, so it fails at a later step and
  // gets a different message than the others.
  LoopbackHttp nameless(200, StationSound(), false, "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n");
  LoopbackHttp missing(404, "no");
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort);
  // The three addresses on the closed port differ in their path, so each error can be matched to
  // its station.
  sv::gStations = {{"a", closed + "/1", 0, 0},  {"b", closed + "/2", 0, 0},        {"c", closed + "/3", 0, 0},
                   {"d", page.Address(), 0, 0}, {"e", nameless.Address(), 0, 0},  {"f", missing.Address(), 0, 0}};
  std::vector<std::string> errors;
  // All calls append to the same list, so the comparison below checks the order and number of
  // messages as well as their text: one for each station.
  for (size_t i = 0; i < sv::gStations.size(); ++i) sv::TestStation(i, errors);
  const std::vector<std::string> expected = {
      "Failed to load URL: " + closed + "/1", "Failed to load URL: " + closed + "/2",
      "Failed to load URL: " + closed + "/3", "Failed to load URL: " + page.Address(),
      "Failed to get radio info for URL: " + nameless.Address(), "Failed to load URL: " + missing.Address()};
  EXPECT_EQ(errors, expected);
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(sv::gStations[i].name, names[i]);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
