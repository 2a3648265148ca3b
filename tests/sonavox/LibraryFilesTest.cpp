// The library's JSON files: musicLibraryCache.json, favorite.json,
// Song History.json, InternetStations.json, colors.json and config.json.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

// Adds nothing to the shared fixture but its own suite name. The readers and writers that take no
// path, such as WriteLibraryCacheJson, work in the same folder that At() names, which is how the
// tests find their files.
class LibraryFilesTest : public SonavoxTest {};

// Compares the whole file, so any change in member order, indentation or line ends shows here.
// Members are in alphabetical order, the file ends without a line break, and songCount is not
// written.
TEST_F(LibraryFilesTest, TheLibraryCacheIsWrittenAsItsExactBytes) {
  // A song's values run path, type, play count, favourite count, favourite mark; a playlist's run
  // name, songs, song count, radio mode, favourite count, favourite mark.
  gPlaylists = {Playlist{"Rock", {{"/m/Rock/a.mp3", 1, 4, 2, 1}}, 1, 0, 0, 0}};
  WriteLibraryCacheJson();
  EXPECT_EQ(ReadText(At("musicLibraryCache.json")),
            Crlf("{\n"
                 "    \"playlists\": [\n"
                 "        {\n"
                 "            \"albumName\": \"Rock\",\n"
                 "            \"favoriteCount\": 0,\n"
                 "            \"iRadioMode\": 0,\n"
                 "            \"isFavorite\": 0,\n"
                 "            \"songs\": [\n"
                 "                {\n"
                 "                    \"favoriteCount\": 2,\n"
                 "                    \"isFavorite\": 1,\n"
                 "                    \"musicType\": 1,\n"
                 "                    \"playCount\": 4,\n"
                 "                    \"songPath\": \"/m/Rock/a.mp3\"\n"
                 "                }\n"
                 "            ]\n"
                 "        }\n"
                 "    ]\n"
                 "}"));
}

// A song is written only if its path is valid UTF-8. The first playlist comes back unchanged; the
// song in the second is left out of the file with a message, since JSON text cannot hold its bytes
// as they are.
TEST_F(LibraryFilesTest, EveryUtf8PathSurvivesARestartWithItsCounts) {
  gPlaylists = {
      Playlist{"Chansons", {{"/m/Chansons/\xC3\xA9t\xC3\xA9.mp3", 1, 7, 3, 1}, {"/m/Chansons/b.mid", 0, 1, 0, 0}}, 2, 1, 2, 1},
      Playlist{"Latin", {{"/m/Latin/\xE9t\xE9.mp3", 0, 5, 0, 1}}, 1},  // Windows-1252 bytes: no UTF-8
  };
  testing::internal::CaptureStderr();
  WriteLibraryCacheJson();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/m/Latin/\xE9t\xE9.mp3"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(gPlaylists[1].songs.size(), 1u);  // it stays in memory

  testing::internal::CaptureStderr();
  const std::vector<Playlist> read = ReadLibraryCacheJson();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(read.size(), 2u);
  ASSERT_EQ(read[0].songs.size(), 2u);
  EXPECT_EQ(read[0].songs[0].songPath, "/m/Chansons/\xC3\xA9t\xC3\xA9.mp3");
  EXPECT_EQ(read[0].songs[0].playCount, 7);
  EXPECT_EQ(read[0].songs[0].favoriteCount, 3);
  EXPECT_EQ(read[0].songs[0].isFavorite, 1);
  // The file has no songCount, so the reader has to count the songs it took: 2 here, and 0 for the
  // second playlist although 1 was set before writing.
  EXPECT_EQ(read[0].songCount, 2);
  EXPECT_EQ(read[0].iRadioMode, 1);
  EXPECT_EQ(read[0].favoriteCount, 2);
  EXPECT_EQ(read[0].isFavorite, 1);
  // The playlist whose only song was left out keeps its "songs", empty.
  EXPECT_NE(ReadText(At("musicLibraryCache.json")).find("\"songs\": []"), std::string::npos);
  EXPECT_EQ(read[1].albumName, "Latin");
  EXPECT_TRUE(read[1].songs.empty());
  EXPECT_EQ(read[1].songCount, 0);
}

TEST_F(LibraryFilesTest, WritingTheCacheSavesTheSettingsOnceTheyWereRead) {
  // The flag is set by hand because no settings file was read. It makes the cache writer save
  // MusicSettings.json along with the cache.
  gSettingsLoaded = true;
  WriteLibraryCacheJson();
  EXPECT_EQ(ReadText(At("musicLibraryCache.json")), "null");  // no playlists: an empty document
  EXPECT_TRUE(std::filesystem::exists(At("MusicSettings.json")));
}

// songsPerPlaylist holds one expected song count for each playlist that is read. {0, 1} means two
// playlists, the first of them empty; {} means no playlist at all, which can also be the result of
// a file that is not refused.
struct CacheCase {
  const char* name;
  std::string text;
  std::vector<size_t> songsPerPlaylist;
  bool refused;  // said, and the music folders scanned again
};

// One song object as the library holds it, of the music type given.
std::string SongText(const char* type, const char* path) {
  // Both arguments go in without escaping: type is a bare number, and a path must hold no quote or
  // backslash.
  return std::string("{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": ") + type +
         ", \"playCount\": 0, \"songPath\": \"" + path + "\"}";
}

// The file is judged as a whole: a file that held playlists or songs and
// gives no song of a counted type (MIDI, MP3, tracker) is refused; one
// playlist without its songs, or with songs of another type, is not.
TEST_F(LibraryFilesTest, ABrokenCacheKeepsWhatCanBeRead) {
  // Several rows come in pairs, a defect alone and the same defect beside a good song, which saves
  // the file. A playlist without a list of songs then stays, empty, hence {0, 1}; one whose name
  // is no string is dropped, hence {1}. A song of type 5 cannot save a file but is kept once one
  // of type 2 has, hence {2}. The null document is accepted because an empty library is written
  // that way.
  const CacheCase cases[] = {
      {"empty", "", {}, true},
      {"not JSON", "playlists", {}, true},
      {"null", "null", {}, false},
      {"no playlist", "{\"playlists\": []}", {}, false},
      {"an array", "[1]", {}, true},
      {"no songs member", "{\"playlists\": [{\"albumName\": \"a\"}]}", {}, true},
      {"no songs member beside a playlist with a song",
       "{\"playlists\": [{\"albumName\": \"a\"}, {\"albumName\": \"b\", \"songs\": [" + SongText("1", "/y.mp3") +
           "]}]}",
       {0, 1}, false},
      // No song it could read, and an entry of the wrong shape: refused.
      {"album name of another type", "{\"playlists\": [{\"albumName\": 3}, {\"albumName\": \"b\"}]}", {}, true},
      {"album name of another type beside a song",
       "{\"playlists\": [{\"albumName\": 3}, {\"albumName\": \"b\", \"songs\": [{\"favoriteCount\": 0, "
       "\"isFavorite\": 0, \"musicType\": 1, \"playCount\": 2, \"songPath\": \"/y.mp3\"}]}]}",
       {1}, false},
      {"a song lacking a member",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [{\"songPath\": \"/x.mp3\"}, "
       "{\"favoriteCount\": 0, \"isFavorite\": 0, \"musicType\": 1, \"playCount\": 2.7, \"songPath\": \"/y.mp3\"}]}]}",
       {1}, false},
      {"songs of another type", "{\"playlists\": [{\"albumName\": \"a\", \"songs\": 5}]}", {}, true},
      {"songs misnamed", "{\"playlists\": [{\"albumName\": \"a\", \"Songs\": [" + SongText("1", "/y.mp3") + "]}]}", {},
       true},
      {"songs misnamed in one playlist",
       "{\"playlists\": [{\"albumName\": \"a\", \"Songs\": [" + SongText("1", "/x.mp3") + "]}, {\"albumName\": \"b\", "
       "\"songs\": [" + SongText("1", "/y.mp3") + "]}]}",
       {0, 1}, false},
      {"songs an object",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": {\"0\": " + SongText("1", "/y.mp3") + "}}]}", {}, true},
      {"playlists null beside a list under another name",
       "{\"playlists\": null, \"Playlists\": [{\"albumName\": \"a\", \"songs\": [" + SongText("1", "/y.mp3") + "]}]}",
       {}, true},
      {"every song of a type it does not play",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [" + SongText("5", "/x.mp3") + ", " +
           SongText("-1", "/y.mp3") + "]}, {\"albumName\": \"b\", \"songs\": [" + SongText("99", "/z.mp3") + "]}]}",
       {}, true},
      {"a song of type 5 beside one of type 2",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [" + SongText("5", "/x.mp3") + ", " +
           SongText("2", "/y.xm") + "]}]}",
       {2}, false},
      {"invalid UTF-8", "{\"playlists\": [{\"albumName\": \"\xFF\"}]}", {}, true},
      // A song whose path names no file is left out.
      {"every song's path empty or a folder",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [" + SongText("1", "") + ", " + SongText("0", "/m/a/") +
           "]}]}",
       {}, true},
      {"a song whose path is empty beside one that names a file",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [" + SongText("1", "") + ", " + SongText("1", "/y.mp3") +
           "]}]}",
       {1}, false},
  };
  for (const CacheCase& c : cases) {
    WriteText(At("musicLibraryCache.json"), c.text);
    bool refused = false;
    testing::internal::CaptureStderr();
    const std::vector<Playlist> read = ReadLibraryCacheJson(&refused);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, c.refused) << c.name;
    if (c.refused) {
      EXPECT_NE(said.find(At("musicLibraryCache.json") + ": "), std::string::npos) << c.name;
    }
    // The sizes must match before the loop below uses a playlist's index on the expected counts.
    ASSERT_EQ(read.size(), c.songsPerPlaylist.size()) << c.name;
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].songs.size(), c.songsPerPlaylist[i]) << c.name;
  }
  std::filesystem::remove(At("musicLibraryCache.json"));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadLibraryCacheJson().empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a missing cache is no news
}

TEST_F(LibraryFilesTest, TheHistoryKeepsItsLastTenThousandEntries) {
  // Entries are numbered 0 to 10000, one more than is kept, so the oldest, number 0, must go. The
  // initializer runs type, song, playlist: the last entry is {0, 10000, 5000}.
  for (int i = 0; i < 10001; ++i) gHistory.push_back({i % 4, i, i / 2});
  WriteHistoryJson(At("Song History.json"));
  gHistory.clear();
  ReadHistoryJson(At("Song History.json"));
  ASSERT_EQ(gHistory.size(), 10000u);
  EXPECT_EQ(gHistory.front().songIndex, 1);
  EXPECT_EQ(gHistory.back().songIndex, 10000);
  EXPECT_EQ(gHistory.back().plistIndex, 5000);
  EXPECT_EQ(gHistory.back().songType, 0);
}

TEST_F(LibraryFilesTest, EmptyListsAreWrittenAsNullAndReadAsEmpty) {
  WriteHistoryJson(At("Song History.json"));
  WriteStationsJson(At("InternetStations.json"));
  WriteFavoriteJson(At("favorite.json"));
  WriteColorsJson({}, At("colors.json"));
  for (const char* name : {"Song History.json", "InternetStations.json", "favorite.json", "colors.json"})
    EXPECT_EQ(ReadText(At(name)), "null") << name;
  // Both lists are filled first, so that finding them empty afterwards shows that null was taken
  // as an empty list and not passed over.
  gHistory = {{1, 2, 3}};
  gStations = {{"s", "u", 0, 0}};
  ReadHistoryJson(At("Song History.json"));
  EXPECT_TRUE(gHistory.empty());
  EXPECT_TRUE(ReadStationsJson(At("InternetStations.json")));
  EXPECT_TRUE(gStations.empty());
}

// A file that cannot be opened or parsed changes nothing. One that parses replaces the list, and
// its entry lacking songType is dropped, which leaves the one with plistIndex 4.
TEST_F(LibraryFilesTest, AMissingOrBrokenHistoryLeavesTheListAsItWas) {
  gHistory = {{1, 2, 3}};
  testing::internal::CaptureStderr();
  ReadHistoryJson(At("none.json"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open " + At("none.json") + " for reading.\n");
  WriteText(At("h.json"), "{\"songs\": [");
  ReadHistoryJson(At("h.json"));
  ASSERT_EQ(gHistory.size(), 1u);
  WriteText(At("h.json"), "{\"songs\": [{\"plistIndex\": 1, \"songIndex\": 2}, "
                          "{\"plistIndex\": 4, \"songIndex\": 5, \"songType\": 1}]}");
  ReadHistoryJson(At("h.json"));
  ASSERT_EQ(gHistory.size(), 1u);
  EXPECT_EQ(gHistory[0].plistIndex, 4);
}

TEST_F(LibraryFilesTest, StationsRoundTripAndTheirCountsAreOptional) {
  gStations = {{"Jazz \xC3\xA9", "http://j", 1, 3}};
  WriteStationsJson(At("InternetStations.json"));
  EXPECT_EQ(ReadText(At("InternetStations.json")),
            Crlf("[\n    {\n        \"favorite\": 1,\n        \"favoriteCount\": 3,\n"
                 "        \"name\": \"Jazz \xC3\xA9\",\n        \"url\": \"http://j\"\n    }\n]"));
  // Name and url are required, the two counts are not. A is taken with both at 0; B lacks its url
  // and 7 is no object, so 2 entries are reported.
  WriteText(At("s.json"), "[{\"name\": \"A\", \"url\": \"http://a\"}, {\"name\": \"B\"}, 7]");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadStationsJson(At("s.json")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("2 entries"), std::string::npos);
  ASSERT_EQ(gStations.size(), 1u);
  EXPECT_EQ(gStations[0].favorite, 0);
  EXPECT_EQ(gStations[0].favoriteCount, 0);
  testing::internal::CaptureStderr();
  // False means the file could not be opened; the list read before stays.
  EXPECT_FALSE(ReadStationsJson(At("none.json")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open file for reading: " + At("none.json") + "\n");
  EXPECT_EQ(gStations.size(), 1u);
}

TEST_F(LibraryFilesTest, FavouritesDifferingOnlyInCaseLeaveOneRecord) {
  const auto favorites = [](std::initializer_list<const char*> paths) {
    std::string text = "{\"favorites\": [";
    for (const char* p : paths) {
      // A closing brace at the end means a record came before, so a comma is due; before the first
      // record the text ends in a bracket.
      if (text.back() == '}') text += ", ";
      text += std::string("{\"favoriteCount\": 1, \"plistIndex\": 2, \"songIndex\": 3, \"songPath\": \"") + p +
              "\", \"songType\": 4}";
    }
    return text + "]}";
  };
  WriteText(At("one.json"), favorites({"/M/Song.xm", "/m/song.XM"}));
  WriteText(At("two.json"), favorites({"/m/SONG.xm", "/m/other.xm"}));
  // Reading adds to the table, so records are compared across both files. /m/song.XM and
  // /m/SONG.xm equal the first path but for case and are dropped; the spelling that came first
  // stays.
  ReadFavoriteJson(At("one.json"));
  ReadFavoriteJson(At("two.json"));
  ASSERT_EQ(gSongFavTable.size(), 2u);
  EXPECT_STREQ(gSongFavTable[0].songPath, "/M/Song.xm");
  EXPECT_STREQ(gSongFavTable[1].songPath, "/m/other.xm");
  EXPECT_EQ(gSongFavTable[1].songType, 4);

  WriteFavoriteJson(At("favorite.json"));
  // Without this the records still in memory would pass for those read back.
  gSongFavTable.clear();
  ReadFavoriteJson(At("favorite.json"));
  ASSERT_EQ(gSongFavTable.size(), 2u);
  EXPECT_EQ(gSongFavTable[0].plistIndex, 2);
  EXPECT_EQ(gSongFavTable[0].songIndex, 3);
  EXPECT_EQ(gSongFavTable[0].favoriteCount, 1);
}

// A favorite.json met in a music folder (Sonavox never writes it again)
// that held favourites and gives none (no list of "favorites", a null one
// beside the records under another name, a document that is no object,
// records whose paths name no file) is said, and nothing is taken from it.
TEST_F(LibraryFilesTest, AFolderFavouritesFileThatGivesNothingIsSaid) {
  // The members besides the path are well formed, so a record made here can fail only by its path
  // or by where it stands in the document.
  const auto record = [](const char* path) {
    return std::string("{\"favoriteCount\": 1, \"plistIndex\": 0, \"songIndex\": 0, \"songPath\": \"") + path +
           "\", \"songType\": 1}";
  };
  const struct {
    // The expected text is what follows the file's path in the message. A null list counts as 1
    // entry of the wrong shape, the two paths that name no file as 2.
    const char* what;
    std::string text;
    const char* said;
  } cases[] = {
      {"the list misnamed", "{\"Favorites\": [" + record("/m/a.mid") + "]}",
       "no list of \"favorites\"; nothing is taken from it\n"},
      {"null beside the list under another name", "{\"favorites\": null, \"Favorites\": [" + record("/m/a.mid") + "]}",
       "no favourite it could read, 1 entry of the wrong shape; nothing is taken from it\n"},
      {"a list", "[" + record("/m/a.mid") + "]", "not a JSON object; nothing is taken from it\n"},
      {"paths without a file name", "{\"favorites\": [" + record("/m/") + ", " + record("") + "]}",
       "no favourite it could read, 2 entries of the wrong shape; nothing is taken from it\n"},
  };
  for (const auto& c : cases) {
    // One record is put in first, so the table shows both that nothing was added and that nothing
    // was lost.
    gSongFavTable = {MakeSongFav(1, 0, 0, 1, "/kept.mid")};
    WriteText(At("favorite.json"), c.text);
    testing::internal::CaptureStderr();
    ReadFavoriteJson(At("favorite.json"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(At("favorite.json") + ": " + c.said), std::string::npos) << c.what << ": " << said;
    ASSERT_EQ(gSongFavTable.size(), 1u) << c.what;
    EXPECT_STREQ(gSongFavTable[0].songPath, "/kept.mid") << c.what;
  }
}

TEST_F(LibraryFilesTest, ALongFavouritePathIsCutTo259Characters) {
  // The path has 301 characters; the slash and the first 258 letters are kept. It is shortened on
  // reading, and the record is not rejected for its length.
  const std::string path = "/" + std::string(300, 'q');
  WriteText(At("f.json"), "{\"favorites\": [{\"favoriteCount\": 1, \"plistIndex\": 0, \"songIndex\": 0, "
                          "\"songPath\": \"" + path + "\", \"songType\": 1}]}");
  ReadFavoriteJson(At("f.json"));
  ASSERT_EQ(gSongFavTable.size(), 1u);
  EXPECT_EQ(std::string(gSongFavTable[0].songPath), path.substr(0, 259));
}

TEST_F(LibraryFilesTest, TheBuiltInColoursRoundTrip) {
  ASSERT_EQ(gNamedColors.size(), 29u);
  EXPECT_EQ(gNamedColors[10].name, "AmberLCD");
  EXPECT_EQ(gNamedColors[28].b, 130);
  WriteColorsJson(gNamedColors, At("colors.json"));
  // Only the first 80 characters are compared, which ends inside the first colour.
  EXPECT_EQ(ReadText(At("colors.json")).substr(0, 80),
            Crlf("[\n    {\n        \"b\": 0,\n        \"g\": 0,\n        \"name\": \"Black\",\n        \"r\": 0\n"
                 "    },").substr(0, 80));
  // The colour put in here must be gone afterwards: a read that gives colours replaces the list,
  // so there are 29 and not 30.
  std::vector<NamedColor> read = {{"x", 1, 2, 3}};
  ReadColorsJson(read, At("colors.json"));
  ASSERT_EQ(read.size(), 29u);
  EXPECT_EQ(read[15].name, "Brushed Steel");
  EXPECT_EQ(read[15].g, 192);
  // A list without one colour it could read gives none: the list stays.
  WriteText(At("bad.json"), "[{\"name\": \"Teal\"}, 3]");
  // Teal lacks its three components and 3 is no object, so both count as entries of the wrong
  // shape.
  testing::internal::CaptureStderr();
  ReadColorsJson(read, At("bad.json"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                At("bad.json") + ": no colour it could read, 2 entries of the wrong shape; nothing is taken from it\n"),
            std::string::npos);
  EXPECT_EQ(read.size(), 29u);
}

// The two expected folders follow the text, fonts before game, the reverse of their order in the
// file.
struct ConfigCase {
  const char* name;
  const char* text;
  const char* fonts;
  const char* game;
};

// Each folder is judged alone: a number as one path leaves that one empty and the other intact. A
// document that is no object, or no JSON, gives two empty paths.
TEST_F(LibraryFilesTest, ConfigJsonGivesTheTwoFolders) {
  const ConfigCase cases[] = {
      {"both", "{\"pexmoraPath\": \"/g\", \"soundFontDirectoryPath\": \"/f\"}", "/f", "/g"},
      {"fonts only", "{\"soundFontDirectoryPath\": \"/f\"}", "/f", ""},
      {"an array", "[\"/f\", \"/g\"]", "", ""},
      {"a number for a folder", "{\"pexmoraPath\": 3, \"soundFontDirectoryPath\": \"/f\"}", "/f", ""},
      {"not JSON", "{", "", ""},
  };
  for (const ConfigCase& c : cases) {
    WriteText(At("config.json"), c.text);
    const ConfigPaths paths = ReadConfigJson();
    EXPECT_EQ(paths.soundFontDirectoryPath, c.fonts) << c.name;
    EXPECT_EQ(paths.pexmoraPath, c.game) << c.name;
  }
  gGameFolder = "/game";
  gSoundFontFolder = "/game/ZelSound/SoundFonts";
  WriteConfigJson();
  EXPECT_EQ(ReadText(At("config.json")),
            Crlf("{\n    \"pexmoraPath\": \"/game\",\n    \"soundFontDirectoryPath\": \"/game/ZelSound/SoundFonts\"\n}"));
}

// JSON text must be valid UTF-8, but a file name can hold other bytes. TextToJson carries them in
// a valid form and TextFromJson restores them exactly. The lone C3 is a lead byte whose second
// byte never comes.
TEST(JsonTextTest, BytesThatAreNoUtf8ComeBackTheSame) {
  const std::string cases[] = {"plain", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9", "\xFF\xFE\x80", "\xC3", "a\xF0\x9F\x8E\xB5"};
  for (const std::string& text : cases) {
    const std::string carried = TextToJson(text);
    EXPECT_TRUE(IsValidUtf8(carried));
    EXPECT_EQ(TextFromJson(carried), text);
  }
  // C0 AF is the slash spread over two bytes, and ED A0 80 would be D800. A check that looked only
  // for lead and continuation bytes would accept both.
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
