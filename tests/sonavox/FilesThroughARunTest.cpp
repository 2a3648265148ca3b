// Sonavox's history, library and favourites files through whole runs of the
// program (its start-up and its save-all step): a run that has not read a
// file writes nothing over it, a library file of another shape than Sonavox
// writes, or one that gives no song Sonavox counts, is refused as one that
// cannot be read, never taken for an empty library, and the favourites of
// the game and of favorite.json come back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/MusicLink.h"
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
  // A library as Sonavox writes it: `count` songs in `lists` playlists.
  static std::string LibraryText(const std::string& folder, int count, int lists = 1) {
    Json document;
    for (int list = 0; list < lists; ++list) {
      const std::string album = lists == 1 ? "Old" : "Old " + std::to_string(list);
      Json songs = Json::array();
      for (int i = list * count / lists; i < (list + 1) * count / lists; ++i)
        songs.push_back({{"favoriteCount", i % 3},
                         {"isFavorite", i % 2},
                         {"musicType", 1},
                         {"playCount", i},
                         {"songPath", folder + "/" + album + "/" + std::to_string(i) + ".mid"}});
      Json playlist = {{"albumName", album}, {"favoriteCount", 0}, {"iRadioMode", 0}, {"isFavorite", 0}};
      playlist["songs"] = std::move(songs);
      document["playlists"].push_back(std::move(playlist));
    }
    return DumpJson(document);
  }
  // The library text with every playlist object changed.
  static std::string EveryPlaylist(const std::string& text, const std::function<void(Json&)>& change) {
    Json document = Json::parse(text);
    for (Json& playlist : document["playlists"]) change(playlist);
    return DumpJson(document);
  }
  // A favourite record as favorite.json holds it.
  static Json Favorite(const std::string& path, int type, int song, int list, int count) {
    return {{"favoriteCount", count}, {"plistIndex", list}, {"songIndex", song}, {"songPath", path},
            {"songType", type}};
  }
  // The records of a favorites document, each as the record it gives.
  static std::vector<plat::SongFav> Records(const Json& favorites) {
    std::vector<plat::SongFav> records;
    for (const Json& f : favorites)
      records.push_back(MakeSongFav(f["songType"].get<int32_t>(), f["songIndex"].get<int32_t>(),
                                    f["plistIndex"].get<int32_t>(), f["favoriteCount"].get<int32_t>(),
                                    f["songPath"].get<std::string>()));
    return records;
  }
  // The game folder and Sonavox's folder made anew, empty.
  void FreshFolders() {
    fs::current_path(folder_);
    fs::remove_all(game_);
    fs::create_directories(base_);
    fs::current_path(base_);
  }
};

// The index of the first record in which two lists differ (records made by
// MakeSongFav, zeroed beyond their paths); the length of both when none.
size_t FirstDifference(const std::vector<plat::SongFav>& a, const std::vector<plat::SongFav>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && std::memcmp(&a[i], &b[i], sizeof a[i]) == 0) ++i;
  return i;
}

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

// A library file that is JSON but gives no song Sonavox counts, whatever
// the reason (every song's "playCount" renamed, or the "playlists" member
// itself; every playlist's "songs" renamed "Songs", made an object, or null
// with the songs under another member; every song of a music type other
// than MIDI, MP3 or tracker: 5, -1, or a number below the 32-bit range,
// read as -2147483648), is no empty library: it is said and refused, the
// music folders of MusicSettings.json are scanned again (never the default
// folder, whose songs would take its place), and it stays at its name, as
// it was, until a library with songs is written, when it goes beside. With
// the folders away nothing takes its place ("null" least of all); the next
// start with the folders back scans them.
TEST_F(FilesThroughARunTest, ALibraryOfAnotherShapeIsRefusedAndMadeAgainFromTheListedFolders) {
  const std::string whole = LibraryText("/elsewhere", 2000, 4);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"every \"playCount\" renamed", Renamed(whole, "\"playCount\"", "\"plays\"")},
      {"\"playlists\" renamed", Renamed(whole, "\"playlists\"", "\"playlist\"")},
      {"every \"songs\" renamed \"Songs\"", Renamed(whole, "\"songs\"", "\"Songs\"")},
      {"every \"songs\" an object", EveryPlaylist(whole,
                                                  [](Json& p) {
                                                    Json songs = Json::object();
                                                    for (const Json& s : p["songs"])
                                                      songs[std::to_string(songs.size())] = s;
                                                    p["songs"] = std::move(songs);
                                                  })},
      {"every \"songs\" null, the songs under \"tracks\"", EveryPlaylist(whole,
                                                                        [](Json& p) {
                                                                          p["tracks"] = p["songs"];
                                                                          p["songs"] = nullptr;
                                                                        })},
      {"every \"musicType\" 5", Renamed(whole, "\"musicType\": 1", "\"musicType\": 5")},
      {"every \"musicType\" -1", Renamed(whole, "\"musicType\": 1", "\"musicType\": -1")},
      {"every \"musicType\" below the 32-bit range",
       Renamed(whole, "\"musicType\": 1", "\"musicType\": -99999999999")},
  };
  const std::vector<std::vector<std::string>> listed = {{Game("music/Rock/a.mid")}, {Game("music/Soul/b.mp3")}};
  for (const Case& c : cases) {
    for (const bool away : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (away ? ", the folders away" : ""));
      FreshFolders();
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
      EXPECT_NE(ReadText(Base("musicLibraryCache.json")), "null") << said;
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

// Whatever makes a run end with a library without a song (here the player
// deletes the one music folder from the list, and the rescan finds nothing),
// the library file that held songs goes beside, byte for byte, before the
// library without a song takes its name, and that is said.
TEST_F(FilesThroughARunTest, ALibraryWithSongsGoesBesideBeforeOneWithoutSongsTakesItsName) {
  Song("music/Rock/a.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  Run([] { ASSERT_TRUE(ScanMusicFolders()); });  // the Folder Information dialog's Scan
  ASSERT_EQ(LibrarySongs(), std::vector<std::vector<std::string>>{{Game("music/Rock/a.mid")}});
  const std::string withSongs = ReadText(Base("musicLibraryCache.json"));
  NextProcess();
  const std::string said = Run([] { ASSERT_TRUE(DeleteMusicFolder(0)); });  // its "Delete Path"
  EXPECT_EQ(gTotalSongs, 0);
  EXPECT_EQ(ReadText(Base("musicLibraryCache.json.unreadable")), withSongs) << said;
  EXPECT_EQ(ReadText(Base("musicLibraryCache.json")), "null") << said;
  EXPECT_FALSE(fs::exists(Base("musicLibraryCache.json.unreadable.2"))) << said;
  EXPECT_NE(said.find(Base("musicLibraryCache.json") + ": held songs, and the library written in its place has none"),
            std::string::npos)
      << said;
}

// With the library file and favorite.json both refused (cut short), or
// favorite.json missing, the songs the rescan of the listed folders finds
// carry no mark, and the game's SongFavs.txt is the one place left that
// names the favourites: the start takes them from it before it publishes,
// so that SongFavs.txt, the library and favorite.json all name both after
// the run. Where favorite.json gave favourites, the run publishes those, and
// the game's file is the last writer's as before.
TEST_F(FilesThroughARunTest, TheGamesFavouritesSurviveALibraryAndAFavouritesFileBothRefused) {
  struct Case {
    const char* what;
    bool favoritesCut, favoritesThere;
    bool fromGame;  // SongFavs.txt still names both songs
  } cases[] = {
      {"favorite.json cut short", true, true, true},
      {"favorite.json missing", false, false, true},
      {"favorite.json naming one of them", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFolders();
    Song("music/Rock/a.mid");
    Song("music/Soul/b.mp3");
    WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
    const std::string library = LibraryText(Game("music"), 2);
    WriteText(Base("musicLibraryCache.json"), library.substr(0, library.size() / 2));
    Json favorites;
    favorites["favorites"].push_back(Favorite(Game("music/Rock/a.mid"), 1, 0, 0, 3));
    const std::string favoritesText = DumpJson(favorites);
    if (c.favoritesThere)
      WriteText(Base("favorite.json"), c.favoritesCut ? favoritesText.substr(0, favoritesText.size() / 2)
                                                       : favoritesText);
    const std::string game = "1 0 0 3 " + Game("music/Rock/a.mid") + "\r\n3 0 1 5 " + Game("music/Soul/b.mp3") +
                             "\r\n";
    WriteText(Game("SongFavs.txt"), game);
    NextProcess();
    const std::string said = Run();
    ASSERT_EQ(gPlaylists.size(), 2u) << said;
    EXPECT_EQ(gPlaylists[0].songs[0].isFavorite, 1) << said;
    EXPECT_EQ(gPlaylists[0].songs[0].favoriteCount, 3) << said;
    EXPECT_EQ(gPlaylists[1].songs[0].isFavorite, c.fromGame ? 1 : 0) << said;
    if (c.fromGame) {
      EXPECT_EQ(ReadText(Game("SongFavs.txt")), game) << said;
      Json written;
      EXPECT_EQ(ReadJsonFile(Base("favorite.json"), written), JsonRead::Read);
      EXPECT_EQ(written["favorites"].size(), 2u);
      if (written["favorites"].size() == 2) {
        EXPECT_EQ(written["favorites"][1]["songPath"], Game("music/Soul/b.mp3"));
        EXPECT_EQ(written["favorites"][1]["favoriteCount"], 5);
      }
    } else {
      EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 3 " + Game("music/Rock/a.mid") + "\r\n") << said;
    }
  }
}

// 20,000 favourites kept in favorite.json for songs on a disk that is away
// come back from a run as they went in: the library's own favourite first,
// then every kept record, whole and in its order, in favorite.json and in
// the game's SongFavs.txt. Paths that differ only in the letters A-Z are
// one favourite (the first read stays); paths that differ in any other
// byte, letters beyond ASCII among them, are two.
TEST_F(FilesThroughARunTest, TwentyThousandKeptFavouritesComeBackWholeAndInTheirOrder) {
  Song("music/Rock/a.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  WriteText(Base("musicLibraryCache.json"),
            Renamed(LibraryText(Game("music"), 0), "\"songs\": []",
                    "\"songs\": [{\"favoriteCount\": 2, \"isFavorite\": 1, \"musicType\": 0, \"playCount\": 0, "
                    "\"songPath\": \"" + Game("music/Rock/a.mid") + "\"}]"));
  Json in = Json::array(), out = Json::array();
  const Json own = Favorite(Game("music/Rock/a.mid"), 1, 0, 0, 2);
  in.push_back(own);
  out.push_back(own);
  for (int k = 0; k < 20000; ++k) {
    const std::string path = "/media/Away Disk/Album " + std::to_string(k / 100) + "/Song " + std::to_string(k) +
                             (k % 2 ? ".mp3" : ".mid");
    const Json record = Favorite(path, k % 2 ? 3 : 1, k % 100, 7 + k / 100, 1 + k % 9);
    in.push_back(record);
    out.push_back(record);
    if (k % 4000 == 3999) {
      std::string upper = path;
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      in.push_back(Favorite(upper, 4, 0, 0, 9));  // the same favourite: left out
    }
  }
  for (const char* path : {"/media/Away Disk/caf\xC3\xA9.mid", "/media/Away Disk/caf\xC3\x89.mid"}) {
    in.push_back(Favorite(path, 1, 0, 0, 1));
    out.push_back(Favorite(path, 1, 0, 0, 1));
  }
  Json document;
  document["favorites"] = in;
  WriteText(Base("favorite.json"), DumpJson(document));
  const std::string said = Run();
  Json written;
  ASSERT_EQ(ReadJsonFile(Base("favorite.json"), written), JsonRead::Read) << said;
  const std::vector<plat::SongFav> expected = Records(out);
  ASSERT_EQ(written["favorites"].size(), expected.size());
  EXPECT_EQ(FirstDifference(Records(written["favorites"]), expected), expected.size());
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), plat::FormatSongFavs(expected));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
