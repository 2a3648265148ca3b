// Sonavox's history and library files through whole runs of the program (its
// start-up and its save-all step): a run that has not read a file writes
// nothing over it, and a library file of another shape than Sonavox writes
// is refused as one that cannot be read, never taken for an empty library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sonavox/Folders.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Shell.h"
#include "tests/sonavox/SonavoxRunFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

namespace fs = std::filesystem;

class FilesThroughARunTest : public SonavoxRunTest {
 protected:
  // Every text with each `from` replaced by `to`.
  static std::string Renamed(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
  // The songs' paths of the library file at its name, playlist by playlist.
  std::vector<std::vector<std::string>> LibrarySongs() {
    gLibraryCacheName = Base("musicLibraryCache.json");
    std::vector<std::vector<std::string>> songs;
    for (const Playlist& p : ReadLibraryCacheJson()) {
      songs.emplace_back();
      for (const sonavox::Song& s : p.songs) songs.back().push_back(s.songPath);
    }
    return songs;
  }
  // A library as Sonavox writes it: `count` songs in one playlist.
  static std::string LibraryText(const std::string& folder, int count) {
    Json songs = Json::array();
    for (int i = 0; i < count; ++i)
      songs.push_back({{"favoriteCount", i % 3},
                       {"isFavorite", i % 2},
                       {"musicType", 1},
                       {"playCount", i},
                       {"songPath", folder + "/Old/" + std::to_string(i) + ".mid"}});
    Json playlist = {{"albumName", "Old"}, {"favoriteCount", 0}, {"iRadioMode", 0}, {"isFavorite", 0}};
    playlist["songs"] = std::move(songs);
    Json document;
    document["playlists"].push_back(std::move(playlist));
    return DumpJson(document);
  }
};

// A history, as Sonavox writes it, of two songs.
const std::string kHistory =
    "{\r\n    \"songs\": [\r\n        {\r\n            \"plistIndex\": 0,\r\n            \"songIndex\": 0,\r\n"
    "            \"songType\": 0\r\n        },\r\n        {\r\n            \"plistIndex\": 0,\r\n"
    "            \"songIndex\": 1,\r\n            \"songType\": 0\r\n        }\r\n    ]\r\n}";

// A run whose library has no song (an empty or "null" library file, or none,
// while the music folders are away) reads no history, and writes none at its
// exit: a whole history and one cut short stay at their name, byte for byte,
// and nothing is kept beside. A run that reads the history writes it back
// with the songs it added.
TEST_F(FilesThroughARunTest, ARunWithoutSongsLeavesTheHistoryAsItIs) {
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  struct Case {
    const char* what;
    const char* library;  // nullptr: no file
  } libraries[] = {
      {"a null library", "null"},
      {"a library without songs", "{\"playlists\": [{\"albumName\": \"Rock\", \"songs\": []}]}"},
      {"no library file", nullptr},
  };
  const std::string histories[] = {kHistory, kHistory.substr(0, kHistory.size() / 2)};
  for (const Case& c : libraries) {
    for (const std::string& history : histories) {
      SCOPED_TRACE(std::string(c.what) + (history == kHistory ? ", a whole history" : ", a history cut short"));
      fs::remove(Base("musicLibraryCache.json"));
      if (c.library) WriteText(Base("musicLibraryCache.json"), c.library);
      WriteText(Base("Song History.json"), history);
      NextProcess();
      const std::string said = Run();
      EXPECT_EQ(gTotalSongs, 0);
      EXPECT_EQ(ReadText(Base("Song History.json")), history) << said;
      EXPECT_FALSE(fs::exists(Base("Song History.json.unreadable"))) << said;
    }
  }

  // The folder back with the library's songs: the history is read, and
  // written at the exit with the song the start chose after it.
  Song("music/Rock/a.mid");
  Song("music/Rock/b.mid");
  WriteText(Base("musicLibraryCache.json"),
            Renamed(LibraryText(Game("music"), 0), "\"songs\": []",
                    "\"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 0, \"playCount\": 0, "
                    "\"songPath\": \"" + Game("music/Rock/a.mid") + "\"}, {\"favoriteCount\": 0, \"isFavorite\": 0, "
                    "\"musicType\": 0, \"playCount\": 0, \"songPath\": \"" + Game("music/Rock/b.mid") + "\"}]"));
  WriteText(Base("Song History.json"), kHistory);
  NextProcess();
  const std::string said = Run();
  ASSERT_EQ(gTotalSongs, 2) << said;
  Json written;
  ASSERT_EQ(ReadJsonFile(Base("Song History.json"), written), JsonRead::Read);
  ASSERT_EQ(written["songs"].size(), 3u);
  EXPECT_EQ(written["songs"][1]["songIndex"], 1);
  EXPECT_FALSE(fs::exists(Base("Song History.json.unreadable")));
}

// A run with no song at its start does not read the history; when the
// player then adds a music folder and scans it, a song starts and the run's
// own history is written at the exit. The history the run did not read goes
// beside it, byte for byte, so that nothing of it is lost.
TEST_F(FilesThroughARunTest, AHistoryNotReadButAddedToGoesBesideItsSuccessor) {
  WriteText(Base("musicLibraryCache.json"), "null");
  WriteText(Base("Song History.json"), kHistory);
  Song("music/Rock/a.mid");
  NextProcess();
  const std::string said = Run([&] {
    ASSERT_EQ(gTotalSongs, 0);
    ASSERT_EQ(sonavox::AddMusicFolder(Game("music")), sonavox::AddResult::Added);
    ASSERT_TRUE(sonavox::ScanMusicFolders());
  });
  EXPECT_EQ(ReadText(Base("Song History.json.unreadable")), kHistory) << said;
  Json written;
  ASSERT_EQ(ReadJsonFile(Base("Song History.json"), written), JsonRead::Read) << said;
  EXPECT_EQ(written["songs"].size(), 1u) << said;
}

// A library file that is JSON but holds no song Sonavox can read (every
// song's "playCount" renamed, or the "playlists" member itself) is no empty
// library: it is said and refused, the music folders of MusicSettings.json
// are scanned again (never the default folder, whose songs would take its
// place), and it stays at its name, as it was, until a library with songs
// is written, when it goes beside. With the folders away nothing takes its
// place; the next start with the folders back scans them.
TEST_F(FilesThroughARunTest, ALibraryOfAnotherShapeIsRefusedAndMadeAgainFromTheListedFolders) {
  const std::string whole = LibraryText("/elsewhere", 2000);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"every \"playCount\" renamed", Renamed(whole, "\"playCount\"", "\"plays\"")},
      {"\"playlists\" renamed", Renamed(whole, "\"playlists\"", "\"playlist\"")},
  };
  const std::vector<std::vector<std::string>> listed = {{Game("music/Rock/a.mid")}, {Game("music/Soul/b.mp3")}};
  for (const Case& c : cases) {
    for (const bool away : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (away ? ", the folders away" : ""));
      fs::current_path(folder_);
      fs::remove_all(game_);
      fs::create_directories(base_);
      fs::current_path(base_);
      Song("music/Rock/a.mid");
      Song("music/Soul/b.mp3");
      Song("Sonavox/Music/Mine/z.mid");  // the default folder, below the working folder
      WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
      WriteText(Base("musicLibraryCache.json"), c.text);
      if (away) fs::rename(Game("music"), Game("away"));
      NextProcess();
      std::string said = Run();
      EXPECT_NE(said.find(Base("musicLibraryCache.json") + ": "), std::string::npos) << said;
      EXPECT_NE(said.find("The library is made again from the music folders: " + Base("musicLibraryCache.json") +
                          " could not be read\n"),
                std::string::npos)
          << said;
      if (away) {
        EXPECT_EQ(ReadText(Base("musicLibraryCache.json")), c.text);
        EXPECT_FALSE(fs::exists(Base("musicLibraryCache.json.unreadable")));
        fs::rename(Game("away"), Game("music"));
        NextProcess();
        said = Run();
      }
      EXPECT_EQ(ReadText(Base("musicLibraryCache.json.unreadable")), c.text) << said;
      EXPECT_EQ(LibrarySongs(), listed) << said;
    }
  }
}

// A library file some of whose songs lack a member is read without them
// (said, with the name it will be kept under); the library the run ends with
// is written in its place, and the file goes beside, so that the songs left
// out are not lost.
TEST_F(FilesThroughARunTest, ALibraryWithSongsLeftOutIsKeptBesideItsSuccessor) {
  Song("music/Rock/a.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  const std::string text = Renamed(
      LibraryText(Game("music"), 0), "\"songs\": []",
      "\"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 0, \"playCount\": 4, \"songPath\": \"" +
          Game("music/Rock/a.mid") + "\"}, {\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 0, \"plays\": 9, "
          "\"songPath\": \"" + Game("music/Rock/gone.mid") + "\"}]");
  WriteText(Base("musicLibraryCache.json"), text);
  const std::string said = Run();
  EXPECT_NE(said.find(Base("musicLibraryCache.json") + ": 1 entry of the wrong shape left out"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("The library is made again"), std::string::npos) << said;
  EXPECT_EQ(ReadText(Base("musicLibraryCache.json.unreadable")), text);
  EXPECT_EQ(LibrarySongs(), std::vector<std::vector<std::string>>{{Game("music/Rock/a.mid")}});
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
