// Sonavox's history, library and favourites files through whole runs of the
// program (its start-up and its save-all step): a run that has not read a
// file writes nothing over it, a library file of another shape than Sonavox
// writes, or one that gives no song Sonavox counts, is refused as one that
// cannot be read, never taken for an empty library, and the favourites of
// the game and of favorite.json come back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "sonavox/Folders.h"
#include "sonavox/GameLink.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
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
  // The start-up alone, with no exit after it, as a run killed once its
  // start is over leaves the files; what it said on the error stream.
  static std::string StartOnly() {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    sonavox::RunStartUp();
    testing::internal::GetCapturedStdout();
    return testing::internal::GetCapturedStderr();
  }
  // The paths of the songs of the library file at its name (parsed as it
  // stands, read by no reader of the program): those it marks as
  // favourites, or all.
  std::set<std::string> MarkedInLibraryFile(bool marked = true) {
    std::set<std::string> songs;
    Json document;
    if (ReadJsonFile(Base("musicLibraryCache.json"), document) != JsonRead::Read || !document.is_object())
      return songs;
    for (const Json& p : document.value("playlists", Json::array()))
      for (const Json& s : p.value("songs", Json::array()))
        if (!marked || s.value("isFavorite", 0) != 0) songs.insert(s.value("songPath", std::string()));
    return songs;
  }
  // The paths that the game's SongFavs.txt names.
  std::set<std::string> NamedInSongFavs() {
    std::set<std::string> named;
    for (const plat::SongFav& fav : ReadSongFavsTxt(Game("SongFavs.txt"))) named.insert(fav.songPath);
    return named;
  }
  // The paths that favorite.json names.
  std::set<std::string> NamedInFavoriteJson() {
    std::set<std::string> named;
    Json document;
    if (ReadJsonFile(Base("favorite.json"), document) != JsonRead::Read || !document.is_object()) return named;
    for (const Json& f : document.value("favorites", Json::array())) named.insert(f.value("songPath", std::string()));
    return named;
  }
  // Two listed songs, a library file and favorite.json both cut short (or
  // favorite.json missing), and the game's SongFavs.txt naming both songs:
  // the one place left that holds the player's favourites.
  void FavouritesOnlyInTheGame(bool favoritesCut) {
    FreshFolders();
    Song("music/Rock/a.mid");
    Song("music/Soul/b.mp3");
    WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
    const std::string library = LibraryText(Game("music"), 2);
    WriteText(Base("musicLibraryCache.json"), library.substr(0, library.size() / 2));
    if (favoritesCut) {
      Json favorites;
      favorites["favorites"].push_back(Favorite(Game("music/Rock/a.mid"), 1, 0, 0, 3));
      const std::string text = DumpJson(favorites);
      WriteText(Base("favorite.json"), text.substr(0, text.size() / 2));
    }
    WriteText(Game("SongFavs.txt"), GameFavourites());
  }
  std::string GameFavourites() const {
    return "1 0 0 3 " + Game("music/Rock/a.mid") + "\r\n3 0 1 5 " + Game("music/Soul/b.mp3") + "\r\n";
  }
  // A first run (no settings, no library, no favorite.json) in a game folder
  // whose default song folders hold a MIDI song and an MP3 song that the
  // game's SongFavs.txt names, as its jukebox writes them, and a third song
  // beside the MIDI one; with `folderFavourite`, a favorite.json in the MIDI
  // folder naming that third song. The favourites the run has to keep.
  std::set<std::string> FirstRunWithTheGamesFavourites(bool folderFavourite) {
    FreshFolders();
    const std::string a = Game("ZelSound/MIDI Songs/Classic/a.mid"), b = Game("ZelSound/Mp3 Songs/Road/b.mp3"),
                      c = Game("ZelSound/MIDI Songs/Classic/c.mid");
    Song("ZelSound/MIDI Songs/Classic/a.mid");
    Song("ZelSound/MIDI Songs/Classic/c.mid");
    Song("ZelSound/Mp3 Songs/Road/b.mp3");
    WriteText(Game("SongFavs.txt"), "1 0 0 3 " + a + "\r\n3 0 1 5 " + b + "\r\n");
    if (!folderFavourite) return {a, b};
    Json favorites;
    favorites["favorites"].push_back(Favorite(c, 1, 1, 0, 4));
    WriteText(Game("ZelSound/MIDI Songs/favorite.json"), DumpJson(favorites));
    return {a, b, c};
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
// read as -2147483648; every song's path empty, naming no file), is no
// empty library: it is said and refused, the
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
      {"every \"songPath\" empty", EveryPlaylist(whole,
                                                  [](Json& p) {
                                                    for (Json& s : p["songs"]) s["songPath"] = "";
                                                  })},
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

// Where Sonavox has no favourite of its own (the library file and
// favorite.json both refused, cut short, or favorite.json missing; a first
// run, with no settings, library or favorite.json; no library while the
// settings list music folders, the default folder's songs taking its
// place), the game's
// favourites are on the songs of the library file the start writes, beside
// those a music folder's favorite.json names: a run killed once its start is
// over (no exit) leaves a library file that marks them all, and the next
// start, which reads it as whole, publishes them again in SongFavs.txt and
// keeps them in favorite.json. So does a run started and shut down.
TEST_F(FilesThroughARunTest, TheStartsFirstLibraryWriteCarriesTheGamesFavourites) {
  struct Case {
    const char* what;
    std::function<std::set<std::string>()> setUp;  // the favourites to keep
  } cases[] = {
      {"the library and favorite.json cut short",
       [&] {
         FavouritesOnlyInTheGame(true);
         return std::set<std::string>{Game("music/Rock/a.mid"), Game("music/Soul/b.mp3")};
       }},
      {"the library cut short, favorite.json missing",
       [&] {
         FavouritesOnlyInTheGame(false);
         return std::set<std::string>{Game("music/Rock/a.mid"), Game("music/Soul/b.mp3")};
       }},
      {"a first run", [&] { return FirstRunWithTheGamesFavourites(false); }},
      {"a first run, a music folder's favorite.json naming a third song",
       [&] { return FirstRunWithTheGamesFavourites(true); }},
      {"no library, the default folder's songs",
       [&] {
         FreshFolders();
         Song("Sonavox/Music/Mine/y.mid");
         Song("Sonavox/Music/Mine/z.mid");
         WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
         WriteText(Game("SongFavs.txt"), "1 1 0 2 " + Base("Music/Mine/z.mid") + "\r\n");
         return std::set<std::string>{Base("Music/Mine/z.mid")};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> favourites = c.setUp();
    // A game file that names every favourite is published back as it was.
    const std::string gameFile = ReadText(Game("SongFavs.txt"));
    const bool gameNamesAll = NamedInSongFavs() == favourites;
    NextProcess();
    std::string said = StartOnly();
    EXPECT_EQ(MarkedInLibraryFile(), favourites) << said;
    EXPECT_EQ(NamedInSongFavs(), favourites) << said;
    NextProcess();  // killed: no exit
    said = Run();
    EXPECT_EQ(NamedInSongFavs(), favourites) << said;
    if (gameNamesAll) {
      EXPECT_EQ(ReadText(Game("SongFavs.txt")), gameFile) << said;
    }
    EXPECT_EQ(MarkedInLibraryFile(), favourites) << said;
    EXPECT_EQ(NamedInFavoriteJson(), favourites) << said;

    favourites = c.setUp();
    NextProcess();
    said = Run();  // started and shut down
    EXPECT_EQ(NamedInSongFavs(), favourites) << said;
    EXPECT_EQ(MarkedInLibraryFile(), favourites) << said;
    EXPECT_EQ(NamedInFavoriteJson(), favourites) << said;
  }
}

// A first run (no music folder listed) scans the game's default folders and
// merges the favourites that a favorite.json in them names before it saves
// the library: a run killed once its start is over leaves a library file
// that marks the song, with the folders it was scanned from in the settings,
// and the next start keeps the mark and publishes it.
TEST_F(FilesThroughARunTest, TheFirstRunsLibraryWriteCarriesTheFolderFavourites) {
  const std::string midi = Game("ZelSound/MIDI Songs");
  Song("ZelSound/MIDI Songs/Classic/a.mid");
  Song("ZelSound/MIDI Songs/Classic/b.mid");
  Json favorites;
  favorites["favorites"].push_back(Favorite(midi + "/Classic/b.mid", 1, 1, 0, 4));
  WriteText(midi + "/favorite.json", DumpJson(favorites));
  std::string said = StartOnly();
  EXPECT_EQ(MarkedInLibraryFile(), std::set<std::string>{midi + "/Classic/b.mid"}) << said;
  Json settings;
  ASSERT_EQ(ReadJsonFile(Base("MusicSettings.json"), settings), JsonRead::Read) << said;
  EXPECT_EQ(settings["directoryPaths"],
            Json::array({midi, Game("ZelSound/Mp3 Songs"), Game("ZelSound/Tracker Songs")}));
  NextProcess();  // killed: no exit
  said = Run();
  EXPECT_EQ(MarkedInLibraryFile(), std::set<std::string>{midi + "/Classic/b.mid"}) << said;
  EXPECT_EQ(NamedInSongFavs(), std::set<std::string>{midi + "/Classic/b.mid"}) << said;
}

// The Folder Information dialog's Scan saves the library once the marks of
// the library before it and the favourites of favoriteMusic.zif are on its
// songs: the file it writes holds them all, with the play count carried
// over, before any exit.
TEST_F(FilesThroughARunTest, TheFolderScansLibraryWriteCarriesTheMarksAndTheImportedFavourites) {
  Song("music/Rock/a.mid");
  Song("music/Rock/b.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  WriteText(Base("musicLibraryCache.json"),
            Renamed(LibraryText(Game("music"), 0), "\"songs\": []",
                    "\"songs\": [{\"favoriteCount\": 2, \"isFavorite\": 1, \"musicType\": 0, \"playCount\": 7, "
                    "\"songPath\": \"" + Game("music/Rock/a.mid") + "\"}, {\"favoriteCount\": 0, \"isFavorite\": 0, "
                    "\"musicType\": 0, \"playCount\": 0, \"songPath\": \"" + Game("music/Rock/b.mid") + "\"}]"));
  WriteText(Base("favoriteMusic.zif"), "1\n1\n0\n6\n" + Game("music/Rock/b.mid") + "\n");
  std::string said = StartOnly();
  ASSERT_EQ(gPlaylists.size(), 1u) << said;
  const int32_t plays = gPlaylists[0].songs[0].playCount;  // 7, or 8 when the start played it first
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ScanMusicFolders());
  testing::internal::GetCapturedStdout();
  said += testing::internal::GetCapturedStderr();
  EXPECT_EQ(MarkedInLibraryFile(), (std::set<std::string>{Game("music/Rock/a.mid"), Game("music/Rock/b.mid")}))
      << said;
  Json library;
  ASSERT_EQ(ReadJsonFile(Base("musicLibraryCache.json"), library), JsonRead::Read);
  const Json& songs = library["playlists"][0]["songs"];
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0]["playCount"], plays);
  EXPECT_EQ(songs[0]["favoriteCount"], 2);
  EXPECT_EQ(songs[1]["favoriteCount"], 6);
}

// The Folder Information dialog's Scan of a library without a song, and
// without favourites kept for songs away (the music folders were away at
// the start), has no favourite of its own to carry: the songs it finds take
// the game's favourites before its library is saved, and the exit publishes
// them and keeps them in favorite.json. A library with songs before the Scan
// is the player's own: the songs it leaves unmarked stay so, whatever the
// game's file says (the last writer's).
TEST_F(FilesThroughARunTest, TheFolderScanOfALibraryWithoutSongsTakesTheGamesFavourites) {
  const std::string a = Game("music/Rock/a.mid"), b = Game("music/Soul/b.mp3");
  for (const bool songsBefore : {false, true}) {
    SCOPED_TRACE(songsBefore ? "songs before the Scan, none marked" : "no song before the Scan");
    FreshFolders();
    WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
    WriteText(Game("SongFavs.txt"), "1 0 0 3 " + a + "\r\n3 0 1 5 " + b + "\r\n");
    if (songsBefore) {
      Song("music/Rock/a.mid");
      Song("music/Soul/b.mp3");
      WriteText(Base("musicLibraryCache.json"),
                Renamed(LibraryText(Game("music"), 0), "\"songs\": []",
                        "\"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 0, "
                        "\"playCount\": 0, \"songPath\": \"" + a + "\"}, {\"favoriteCount\": 0, "
                        "\"isFavorite\": 0, \"musicType\": 1, \"playCount\": 0, \"songPath\": \"" + b + "\"}]"));
    }
    NextProcess();
    std::string said = StartOnly();
    Song("music/Rock/a.mid");
    Song("music/Soul/b.mp3");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ScanMusicFolders());
    testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    const std::set<std::string> expected = songsBefore ? std::set<std::string>{} : std::set<std::string>{a, b};
    EXPECT_EQ(MarkedInLibraryFile(), expected) << said;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    SaveAllAndShutdown();
    testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    EXPECT_EQ(NamedInSongFavs(), expected) << said;
    EXPECT_EQ(NamedInFavoriteJson(), expected) << said;
  }
}

namespace stops {

// The folders as a kill would leave them at each step of a write that puts
// a file at a name (the call not made), in the order they came.
struct Stop {
  std::string step;
  std::map<std::string, std::string> files;
};
std::vector<Stop>* gStops = nullptr;
std::string gRoot;

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[it->path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

int TakeStop(const char* step) {
  const std::string_view s(step);
  if (gStops && (s == "rename" || s == "exchange" || s == "link aside" || s == "name copy"))
    gStops->push_back({step, FilesBelow(gRoot)});
  return 0;
}

}  // namespace stops

// A run killed at any step of its start, of a rescan or of its exit that
// puts a file at a name (each rename, exchange and side link, the call not
// made) loses no favourite, in each way a start or a rescan adds marks to
// the songs it scans: the game's favourites taken in when the library and
// favorite.json were both refused, and on a first run; a first run's merge
// of a music folder's favorite.json, also when the scan of the default
// folder found songs before it (that library is not saved before the first
// run's own scans take its place, or the next start would take it, and its
// folder, as whole); the Folder Information dialog's Scan carrying the
// marks of the library before it. At every stop, SongFavs.txt (once
// written) names the favourites, and so does every library file with songs
// written; the next start and exit from what the stop left publish them,
// mark them and keep them in favorite.json.
TEST_F(FilesThroughARunTest, ARunKilledAtAnyStepOfItsStartRescanOrExitLosesNoFavourite) {
  // A first run: the game's music folder with a favorite.json marking one
  // of its two songs; with `defaultSongs`, a song in Sonavox's default
  // folder besides.
  const auto firstRun = [&](bool defaultSongs) {
    FreshFolders();
    if (defaultSongs) Song("Sonavox/Music/Mine/z.mid");
    Song("ZelSound/MIDI Songs/Classic/a.mid");
    Song("ZelSound/MIDI Songs/Classic/b.mid");
    Json favorites;
    favorites["favorites"].push_back(Favorite(Game("ZelSound/MIDI Songs/Classic/b.mid"), 1, 1, 0, 4));
    WriteText(Game("ZelSound/MIDI Songs/favorite.json"), DumpJson(favorites));
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<void()> during;  // between the start and the exit
    std::set<std::string> favourites;
  } cases[] = {
      {"the game's favourites, the library and favorite.json refused", [&] { FavouritesOnlyInTheGame(true); },
       nullptr, {Game("music/Rock/a.mid"), Game("music/Soul/b.mp3")}},
      {"a first run, a music folder's favorite.json", [&] { firstRun(false); }, nullptr,
       {Game("ZelSound/MIDI Songs/Classic/b.mid")}},
      {"a first run with songs in the default folder too", [&] { firstRun(true); }, nullptr,
       {Game("ZelSound/MIDI Songs/Classic/b.mid")}},
      {"a first run, the game's favourites", [&] { FirstRunWithTheGamesFavourites(false); }, nullptr,
       {Game("ZelSound/MIDI Songs/Classic/a.mid"), Game("ZelSound/Mp3 Songs/Road/b.mp3")}},
      {"a first run, the game's favourites and a music folder's favorite.json",
       [&] { FirstRunWithTheGamesFavourites(true); }, nullptr,
       {Game("ZelSound/MIDI Songs/Classic/a.mid"), Game("ZelSound/Mp3 Songs/Road/b.mp3"),
        Game("ZelSound/MIDI Songs/Classic/c.mid")}},
      {"the folder dialog's Scan",
       [&] {
         FreshFolders();
         Song("music/Rock/a.mid");
         Song("music/Rock/b.mid");
         WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
         WriteText(Base("musicLibraryCache.json"),
                   Renamed(LibraryText(Game("music"), 0), "\"songs\": []",
                           "\"songs\": [{\"favoriteCount\": 2, \"isFavorite\": 1, \"musicType\": 0, "
                           "\"playCount\": 0, \"songPath\": \"" + Game("music/Rock/a.mid") + "\"}, "
                           "{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 0, \"playCount\": 0, "
                           "\"songPath\": \"" + Game("music/Rock/b.mid") + "\"}]"));
       },
       [] { ScanMusicFolders(); }, {Game("music/Rock/a.mid")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    const std::string libraryBefore = ReadText(Base("musicLibraryCache.json"));
    // The game's own SongFavs.txt, which a stop before the start's
    // publication leaves as it was.
    const bool gameFileThere = fs::exists(Game("SongFavs.txt"));
    const std::string gameFile = ReadText(Game("SongFavs.txt"));
    std::vector<stops::Stop> taken;
    stops::gStops = &taken;
    stops::gRoot = game_;
    plat::SetWriteStepHook(stops::TakeStop);
    NextProcess();
    std::string said = StartOnly();
    const size_t startStops = taken.size();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    if (c.during) c.during();
    const size_t duringStops = taken.size();
    SaveAllAndShutdown();
    testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    plat::SetWriteStepHook(nullptr);
    stops::gStops = nullptr;
    EXPECT_GE(startStops, 6u) << said;
    EXPECT_GE(taken.size() - duringStops, 10u) << said;
    for (size_t i = 0; i < taken.size(); ++i) {
      const stops::Stop& stop = taken[i];
      SCOPED_TRACE("killed at stop " + std::to_string(i + 1) + " of " + std::to_string(taken.size()) + ", " +
                   (i < startStops ? "in the start" : i < duringStops ? "in the rescan" : "in the exit") + " (" +
                   stop.step + ")");
      FreshFolders();
      for (const auto& [name, bytes] : stop.files) WriteText(Game(name), bytes);
      if (fs::exists(Game("SongFavs.txt")) && !(gameFileThere && ReadText(Game("SongFavs.txt")) == gameFile)) {
        EXPECT_EQ(NamedInSongFavs(), c.favourites);
      }
      if (ReadText(Base("musicLibraryCache.json")) != libraryBefore && !MarkedInLibraryFile(false).empty()) {
        EXPECT_EQ(MarkedInLibraryFile(), c.favourites);
      }
      NextProcess();
      said = Run();
      EXPECT_EQ(NamedInSongFavs(), c.favourites) << said;
      EXPECT_EQ(MarkedInLibraryFile(), c.favourites) << said;
      EXPECT_EQ(NamedInFavoriteJson(), c.favourites) << said;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
