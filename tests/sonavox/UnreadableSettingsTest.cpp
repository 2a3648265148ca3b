// Settings files that Sonavox cannot read survive its run: each stays at its
// name until a fresh one is written whole, and then is kept beside under a
// name that says so; the
// temporaries that killed writes leave go at start-up; a scan that would
// list a folder for ever, or that a stop request ends, loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "platform/StopRequest.h"
#include "sonavox/Folders.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "tests/NoFileOverride.h"
#include "tests/sonavox/SonavoxRunFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

namespace fs = std::filesystem;

class UnreadableSettingsTest : public SonavoxRunTest {};

// One stray comma in the station list: the run says so once, with the name
// it will be kept under, keeps the file beside as it was once the list the
// run ends with is written whole in its place, and says that too.
TEST_F(UnreadableSettingsTest, ADamagedStationListSurvivesARunBesideTheNewFile) {
  const std::string damaged = "[{\"name\": \"Jazz\", \"url\": \"http://j\"},]";
  WriteText(Base("InternetStations.json"), damaged);
  const std::string said = Run([] { gStations = {{"Rock", "http://r", 0, 0}}; });
  EXPECT_EQ(ReadText(Base("InternetStations.json.unreadable")), damaged);
  Json fresh;
  ASSERT_EQ(ReadJsonFile(Base("InternetStations.json"), fresh), JsonRead::Read);
  ASSERT_TRUE(fresh.is_array());
  EXPECT_EQ(fresh[0]["name"], "Rock");
  const std::string lines[] = {Base("InternetStations.json") + ": not JSON; it will be kept as " +
                                   Base("InternetStations.json.unreadable") + " before anything is saved in its place\n",
                               Base("InternetStations.json") + " is kept as " + Base("InternetStations.json.unreadable") +
                                   ", and a fresh one takes its place.\n"};
  for (const std::string& line : lines) {
    const size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said twice: " << said;
  }

  // A second damaged list in a later run never takes the first one's place.
  const std::string second = "{\"stations\": []}";
  WriteText(Base("InternetStations.json"), second);
  ResetProgramState();
  PrepareProcess();
  Run();
  EXPECT_EQ(ReadText(Base("InternetStations.json.unreadable")), damaged);
  EXPECT_EQ(ReadText(Base("InternetStations.json.unreadable.2")), second);
}

// Every settings file the run reads: a file that is no JSON, JSON of
// another shape than the file holds, a list with entries of the wrong
// shape (left out), or a file that held entries and gives nothing the
// program takes (its list null beside entries under another name, records
// that name no song, every key misnamed, songs of no type the library
// counts) is said and stays at its name until a fresh one is written whole,
// then kept beside; a file the run writes no successor of
// (hotkeyConfig.json: only its dialog saves it) stays where it is. A good
// file and the empty list the writers leave ("null") are read as before.
TEST_F(UnreadableSettingsTest, EverySettingsFileThatCannotBeReadIsKeptBeforeAFreshOneIsWritten) {
  enum Fate { Read, KeptBeside, Stays };
  struct Case {
    const char* file;
    const char* text;
    Fate fate;
  } cases[] = {
      {"InternetStations.json", "[{\"name\": 1,}]", KeptBeside},
      {"InternetStations.json", "{\"name\": \"Jazz\"}", KeptBeside},
      {"InternetStations.json", "null", Read},
      {"Song History.json", "{\"songs\": [{\"plistIndex\": 0,]}", KeptBeside},
      {"Song History.json", "[1, 2]", KeptBeside},
      {"Song History.json", "{\"songs\": [{\"plistIndex\": 0, \"songIndex\": 0}]}", KeptBeside},
      {"Song History.json", "{\"played\": [{\"plistIndex\": 0, \"songIndex\": 0, \"songType\": 0}]}", KeptBeside},
      {"InternetStations.json", "[{\"name\": \"Jazz\"}, {\"name\": \"Rock\", \"url\": \"http://r\"}]", KeptBeside},
      {"favorite.json", "{\"favorites\": [{\"songPath\": \"/x.mid\", \"songType\": 1}]}", KeptBeside},
      {"MusicSettings.json", "{\"volumeLevel\": 0.3,, }", KeptBeside},
      {"MusicSettings.json", "[\"volumeLevel\"]", KeptBeside},
      {"MusicSettings.json", "{\"volumeLevel\": 0.3}", Read},
      {"config.json", "{\"pexmoraPath\": \"/g\"", KeptBeside},
      {"config.json", "\"/g\"", KeptBeside},
      {"musicLibraryCache.json", "{\"playlists\": [}", KeptBeside},
      {"musicLibraryCache.json", "[]", KeptBeside},
      {"musicLibraryCache.json", "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [{\"songPath\": \"/x.mid\"}]}]}",
       KeptBeside},
      {"hotkeyConfig.json", "[{\"vkKey\": 81,}]", Stays},
      {"hotkeyConfig.json", "{}", Stays},
      {"favorite.json",
       "{\"favorites\": null, \"Favorites\": [{\"favoriteCount\": 1, \"plistIndex\": 0, \"songIndex\": 0, "
       "\"songPath\": \"/x.mid\", \"songType\": 1}]}",
       KeptBeside},
      {"favorite.json",
       "{\"favorites\": [{\"favoriteCount\": 1, \"plistIndex\": 0, \"songIndex\": 0, \"songPath\": \"/m/\", "
       "\"songType\": 1}]}",
       KeptBeside},
      {"Song History.json",
       "{\"songs\": null, \"played\": [{\"plistIndex\": 0, \"songIndex\": 0, \"songType\": 0}]}", KeptBeside},
      {"MusicSettings.json", "{\"VolumeLevel\": 0.3, \"DirectoryPaths\": []}", KeptBeside},
      {"config.json", "{\"PexmoraPath\": \"/g\"}", KeptBeside},
      {"musicLibraryCache.json", "{\"playlists\": null, \"Playlists\": [{\"albumName\": \"a\", \"songs\": []}]}",
       KeptBeside},
      {"musicLibraryCache.json",
       "{\"playlists\": [{\"albumName\": \"a\", \"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, "
       "\"musicType\": 9, \"playCount\": 0, \"songPath\": \"/x.mid\"}]}]}",
       KeptBeside},
      {"hotkeyConfig.json", "[{\"VkKey\": 81, \"Ctrl\": true}, 7]", Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text);
    FreshFolders();
    ResetProgramState();
    PrepareProcess();
    Song("ZelSound/MIDI Songs/Classic/a.mid");
    WriteText(Base(c.file), c.text);
    const std::string said = Run();
    const std::string kept = Base(std::string(c.file) + ".unreadable");
    EXPECT_EQ(fs::exists(kept), c.fate == KeptBeside) << said;
    if (c.fate == KeptBeside) {
      EXPECT_EQ(ReadText(kept), c.text);
    }
    if (c.fate == Stays) {
      EXPECT_EQ(ReadText(Base(c.file)), c.text);
    }
    if (c.fate != Read) {
      EXPECT_NE(said.find(Base(c.file) + ": "), std::string::npos) << said;
      EXPECT_NE(said.find("; it will be kept as " + kept + " before anything is saved in its place"),
                std::string::npos)
          << said;
    }
  }
}

// A damaged file stays where it is through a run whose saves cannot be
// written (a full disk at the exit; a folder that is read-only while the
// program starts does not matter, since nothing is moved then): nothing is
// saved over it and it is not moved, and the run says that the save failed.
// The next run whose save can be written keeps it beside.
TEST_F(UnreadableSettingsTest, AFileThatCannotBeReplacedIsNotSavedOverNorMoved) {
  const std::string damaged = "[{\"name\": \"Jazz\",}]";
  WriteText(Base("InternetStations.json"), damaged);
  std::string said = Run([this] {
    gStations = {{"Rock", "http://r", 0, 0}};
    plat::RefuseWritesUnder(base_);
  });
  plat::RefuseWritesUnder("");
  EXPECT_EQ(ReadText(Base("InternetStations.json")), damaged);
  EXPECT_FALSE(fs::exists(Base("InternetStations.json.unreadable")));
  EXPECT_NE(said.find("Unable to write file: " + Base("InternetStations.json") +
                      " (No space left on device)"),
            std::string::npos)
      << said;

  NoFileOverride modes;
  if (!modes.Holds()) GTEST_SKIP() << "file modes do not hold here";
  ResetProgramState();
  PrepareProcess();
  fs::permissions(base_, fs::perms::owner_read | fs::perms::owner_exec);
  said = Run([this] {
    fs::permissions(base_, fs::perms::owner_all);
    gStations = {{"Rock", "http://r", 0, 0}};
  });
  EXPECT_EQ(ReadText(Base("InternetStations.json.unreadable")), damaged);
  Json fresh;
  ASSERT_EQ(ReadJsonFile(Base("InternetStations.json"), fresh), JsonRead::Read);
  EXPECT_EQ(fresh[0]["name"], "Rock");
}

// The songs' paths of a MusicLibraryCache.txt, folder by folder.
std::vector<std::vector<std::string>> PublishedSongs(const std::string& text) {
  std::vector<plat::LinkFolder> folders;
  plat::ParseLibraryCache(text, folders);
  std::vector<std::vector<std::string>> songs;
  for (const plat::LinkFolder& f : folders) {
    songs.emplace_back();
    for (const plat::LinkSong& song : f.songs) songs.back().push_back(song.path);
  }
  return songs;
}

// A library file that cannot be read (kept aside) while MusicSettings.json
// lists the music folders: they are scanned as a first run scans them (not
// the first run's own folders), the favourites saved in favorite.json go
// back on their songs, and the library published for the game holds them.
// With no song to be found, nothing is published over the game's files.
TEST_F(UnreadableSettingsTest, ADamagedLibraryFileIsMadeAgainFromTheListedFolders) {
  Song("music/Rock/a.mid");
  Song("music/Soul/b.mp3");
  Song("ZelSound/MIDI Songs/Classic/z.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  const std::string damaged = "{\"playlists\": [{\"albumName\": \"Rock\", \"songs\": [{\"favoriteCount\": 0,";
  WriteText(Base("musicLibraryCache.json"), damaged);
  WriteText(Base("favorite.json"), "{\"favorites\": [{\"favoriteCount\": 3, \"plistIndex\": 1, \"songIndex\": 0, "
                                   "\"songPath\": \"" + Game("music/Soul/b.mp3") + "\", \"songType\": 3}]}");
  const std::string gameCache = "Old\r\n0\r\n0\r\n0\r\n1\r\n/old/x.mid\r\n0\r\n0\r\n0\r\n0\r\n";
  WriteText(Game("MusicLibraryCache.txt"), gameCache);
  const std::string said = Run();
  EXPECT_EQ(ReadText(Base("musicLibraryCache.json.unreadable")), damaged);
  EXPECT_NE(said.find("The library is made again from the music folders: " + Base("musicLibraryCache.json") +
                      " could not be read\n"),
            std::string::npos)
      << said;
  ASSERT_EQ(gPlaylists.size(), 2u);
  EXPECT_EQ(gPlaylists[1].songs[0].isFavorite, 1);
  EXPECT_EQ(gPlaylists[1].songs[0].favoriteCount, 3);
  EXPECT_EQ(PublishedSongs(ReadText(Game("MusicLibraryCache.txt"))),
            (std::vector<std::vector<std::string>>{{Game("music/Rock/a.mid")}, {Game("music/Soul/b.mp3")}}));
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "3 0 1 3 " + Game("music/Soul/b.mp3") + "\r\n");
  EXPECT_EQ(ReadLibraryCacheJson().size(), 2u);

  // The folders away and the library file damaged again: no song anywhere,
  // and the game keeps its library and favourites.
  fs::rename(Game("music"), Game("away"));
  WriteText(Base("musicLibraryCache.json"), damaged);
  WriteText(Game("MusicLibraryCache.txt"), gameCache);
  const std::string favs = ReadText(Game("SongFavs.txt"));
  ResetProgramState();
  PrepareProcess();
  Run();
  EXPECT_TRUE(gPlaylists.empty());
  EXPECT_EQ(ReadText(Game("MusicLibraryCache.txt")), gameCache);
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), favs);
  EXPECT_EQ(ReadText(Base("musicLibraryCache.json")), damaged) << "no empty library in its place";
}

// A library file that cannot be read while MusicSettings.json lists music
// folders full of songs: whatever ends the run before a library with songs
// is written (the scan stopped half way, a full disk, the folders away), the
// file stays at its name as it was, never an empty library ("null") in its
// place, so that the next start finds it refused again and scans again; a
// start with the folders there and room on the disk gives their songs, and
// the old file goes beside.
TEST_F(UnreadableSettingsTest, ADamagedLibraryStaysUntilALibraryWithSongsIsWritten) {
  struct Case {
    const char* what;
    std::function<void()> before, after;  // around the first run
  } cases[] = {
      {"the scan stopped half way",
       [] {
         auto asked = std::make_shared<int>(0);
         gCloseRequested = [asked] { return ++*asked > 1; };
       },
       [] { gCloseRequested = nullptr; }},
      {"a full disk", [this] { plat::RefuseWritesUnder(base_); }, [] { plat::RefuseWritesUnder(""); }},
      {"the folders away", [this] { fs::rename(Game("music"), Game("away")); },
       [this] { fs::rename(Game("away"), Game("music")); }},
  };
  const std::string damaged = "{\"playlists\": [{\"albumName\": \"Rock\", \"songs\": [{\"favoriteCount\": 0,";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFolders();
    for (const char* song : {"music/Rock/a.mid", "music/Soul/b.mp3", "music/Soul/c.xm", "music/Jazz/d.mid"})
      Song(song);
    WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
    WriteText(Base("musicLibraryCache.json"), damaged);
    ResetProgramState();
    PrepareProcess();
    c.before();
    std::string said = Run();
    c.after();
    EXPECT_EQ(ReadText(Base("musicLibraryCache.json")), damaged) << said;
    EXPECT_FALSE(fs::exists(Base("musicLibraryCache.json.unreadable"))) << said;

    ResetProgramState();
    PrepareProcess();
    said = Run();
    EXPECT_NE(said.find("The library is made again from the music folders"), std::string::npos) << said;
    ASSERT_EQ(gPlaylists.size(), 3u) << said;
    EXPECT_EQ(gTotalSongs, 4);
    EXPECT_EQ(ReadText(Base("musicLibraryCache.json.unreadable")), damaged);
    EXPECT_EQ(ReadLibraryCacheJson().size(), 3u);
  }
}

// Something in the library file's place that cannot be read as a file (a
// folder, a named pipe, a file without read permission) is no missing
// library: it is said, left as it is, and the music folders are scanned.
TEST_F(UnreadableSettingsTest, ALibraryFileThatCannotBeReadAsAFileIsScannedFor) {
  enum Kind { Folder, Pipe, NoReadPermission };
  struct Case {
    const char* what;
    Kind kind;
    const char* said;
  } cases[] = {
      {"a folder", Folder, " is not a regular file: it is skipped and left as it is."},
      {"a named pipe", Pipe, " is not a regular file: it is skipped and left as it is."},
      {"no read permission", NoReadPermission, " cannot be read (Permission denied): it is left as it is"},
  };
  Song("music/Rock/a.mid");
  Song("music/Soul/b.mp3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A Sonavox folder of its own for each: what it says of a file is said
    // once a run.
    base_ = game_ + "/Sonavox " + c.what;
    fs::create_directories(base_);
    fs::current_path(base_);
    WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
    const std::string library = Base("musicLibraryCache.json");
    NoFileOverride modes;
    switch (c.kind) {
      case Folder: fs::create_directories(library + "/inside"); break;
      case Pipe: ASSERT_EQ(::mkfifo(library.c_str(), 0644), 0); break;
      case NoReadPermission:
        if (!modes.Holds()) continue;
        WriteText(library, "{\"playlists\": null}");
        fs::permissions(library, fs::perms::owner_write);
        break;
    }
    ResetProgramState();
    PrepareProcess();
    const std::string said = Run();
    EXPECT_NE(said.find(library + c.said), std::string::npos) << said;
    EXPECT_NE(said.find("The library is made again from the music folders: " + library + " could not be read\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(gPlaylists.size(), 2u) << said;
    EXPECT_EQ(fs::is_directory(library), c.kind == Folder);
    EXPECT_EQ(fs::is_fifo(library), c.kind == Pipe);
    if (c.kind == NoReadPermission) fs::permissions(library, fs::perms::owner_all);
  }
}

// A MusicSettings.json that cannot be read, or gives no folder list, or is
// gone while the library file holds songs, loses no music folder: they are
// those Sonavox last published in the game folder's MusicPaths.txt, else
// the folders the library's playlists lie in. No first run's scan of the
// default folders takes the library's place, here or in the game folder.
TEST_F(UnreadableSettingsTest, LostMusicFoldersAreFoundAgainAndTheLibraryStays) {
  Song("music/Rock/a.mid");
  Song("ZelSound/MIDI Songs/Classic/z.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  Run([] { ScanMusicFolders(); });  // the Folder Information dialog's Scan
  ASSERT_EQ(PublishedSongs(ReadText(Game("MusicLibraryCache.txt"))),
            std::vector<std::vector<std::string>>{{Game("music/Rock/a.mid")}});
  struct Case {
    const char* what;
    const char* settings;  // nullptr: no file
    bool musicPaths;       // the game folder's MusicPaths.txt is there
  } cases[] = {
      {"not JSON", "{\"directoryPaths\": [,", true},
      {"no folder list", "{\"directoryPaths\": 7}", true},
      {"gone", nullptr, true},
      {"not JSON, no MusicPaths.txt", "{,", false},
      {"gone, no MusicPaths.txt", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    PrepareProcess();
    fs::remove(Base("MusicSettings.json"));
    if (c.settings) WriteText(Base("MusicSettings.json"), c.settings);
    if (!c.musicPaths) fs::remove(Game("MusicPaths.txt"));
    const std::string said = Run();
    EXPECT_EQ(gMusicDirs, std::vector<std::string>{Game("music")}) << said;
    ASSERT_EQ(gPlaylists.size(), 1u);
    EXPECT_EQ(gPlaylists[0].albumName, "Rock");
    EXPECT_EQ(PublishedSongs(ReadText(Game("MusicLibraryCache.txt"))),
              std::vector<std::vector<std::string>>{{Game("music/Rock/a.mid")}});
    EXPECT_EQ(ReadText(Game("MusicPaths.txt")), Game("music") + "\r\n");
    EXPECT_NE(said.find("MusicSettings.json gave no music folders: the 1 of " +
                        (c.musicPaths ? Game("MusicPaths.txt") : std::string("the library")) + " are taken\n"),
              std::string::npos)
        << said;
  }
}

// A music folder list in MusicSettings.json whose paths are all empty
// names no folder: it is no list of folders (the music folders are found
// again where Sonavox left them, and the listed folder's songs are in the
// library), the settings it gives beside it are taken, and the file is said
// and kept beside once the settings are saved. An empty path beside a
// folder is left out the same way.
TEST_F(UnreadableSettingsTest, AFolderListOfEmptyPathsNamesNoFolder) {
  Song("music/Rock/a.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": [\"" + Game("music") + "\"]}");
  Run([] { ScanMusicFolders(); });  // the Folder Information dialog's Scan
  ASSERT_EQ(ReadText(Game("MusicPaths.txt")), Game("music") + "\r\n");
  const std::string cases[] = {
      "{\"directoryPaths\": [\"\", \"\"], \"volumeLevel\": 0.3}",
      "{\"directoryPaths\": [\"\", \"" + Game("music") + "\"], \"volumeLevel\": 0.3}",
  };
  for (const std::string& settings : cases) {
    SCOPED_TRACE(settings);
    NextProcess();
    fs::remove(Base("MusicSettings.json.unreadable"));
    WriteText(Base("MusicSettings.json"), settings);
    const std::string said = Run();
    EXPECT_EQ(gMusicDirs, std::vector<std::string>{Game("music")}) << said;
    EXPECT_EQ(volumeLevel, 0.3f);
    ASSERT_EQ(gPlaylists.size(), 1u) << said;
    EXPECT_EQ(gPlaylists[0].songs[0].songPath, Game("music/Rock/a.mid"));
    EXPECT_EQ(ReadText(Base("MusicSettings.json.unreadable")), settings) << said;
    EXPECT_NE(said.find(Base("MusicSettings.json") + ": "), std::string::npos) << said;
  }
}

// A MusicPaths.txt line holding a NUL byte names no folder: the music
// folders lost with MusicSettings.json are taken from its other lines, and
// what was left out is said; with no line left, they are taken from the
// library.
TEST_F(UnreadableSettingsTest, AMusicPathsLineWithANulIsLeftOutAndSaid) {
  Song("music/Rock/a.mid");
  WriteText(Base("musicLibraryCache.json"),
            "{\"playlists\": [{\"albumName\": \"Rock\", \"songs\": [{\"favoriteCount\": 0, \"isFavorite\": 0, "
            "\"musicType\": 0, \"playCount\": 0, \"songPath\": \"" + Game("music/Rock/a.mid") + "\"}]}]}");
  const std::string nul = Game("music") + std::string(1, '\0') + "x\r\n";
  for (const bool goodLine : {true, false}) {
    SCOPED_TRACE(goodLine ? "beside a good line" : "alone");
    WriteText(Game("MusicPaths.txt"), nul + (goodLine ? Game("music") + "\r\n" : ""));
    fs::remove(Base("MusicSettings.json"));
    ResetProgramState();
    PrepareProcess();
    const std::string said = Run();
    EXPECT_EQ(gMusicDirs, std::vector<std::string>{Game("music")}) << said;
    EXPECT_NE(said.find(Game("MusicPaths.txt") + ": 1 line holding a NUL byte, which names no folder, left out\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("MusicSettings.json gave no music folders: the 1 of " +
                        (goodLine ? Game("MusicPaths.txt") : std::string("the library")) + " are taken\n"),
              std::string::npos)
        << said;
  }
}

// A favourite whose song a rescan does not find (its music folder away: a
// disk not mounted) is kept: saved in favorite.json and published in the
// game's SongFavs.txt as it was, read back at the next start, and on its
// song again once a rescan finds the folder back.
TEST_F(UnreadableSettingsTest, AFavouriteWhoseFolderIsAwayIsKeptUntilARescanFindsItBack) {
  Song("music/Rock/a.mid");
  Song("disk/Jazz/j.xm");
  WriteText(Base("MusicSettings.json"),
            "{\"directoryPaths\": [\"" + Game("music") + "\", \"" + Game("disk") + "\"]}");
  Run([] {
    ScanMusicFolders();
    gPlaylists[1].songs[0].isFavorite = 1;  // the player marks it
    gPlaylists[1].songs[0].favoriteCount = 4;
  });
  const std::string kept = "4 0 1 4 " + Game("disk/Jazz/j.xm") + "\r\n";
  ASSERT_EQ(ReadText(Game("SongFavs.txt")), kept);

  fs::rename(Game("disk"), Game("away"));
  ResetProgramState();
  PrepareProcess();
  Run([] { ScanMusicFolders(); });  // the Folder Information dialog's Scan
  ASSERT_EQ(gPlaylists.size(), 1u);
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), kept);
  Json favorites;
  ASSERT_EQ(ReadJsonFile(Base("favorite.json"), favorites), JsonRead::Read);
  ASSERT_EQ(favorites["favorites"].size(), 1u);
  EXPECT_EQ(favorites["favorites"][0]["songPath"], Game("disk/Jazz/j.xm"));

  // A start without the folder keeps it from favorite.json; the rescan with
  // the folder back marks the song.
  ResetProgramState();
  PrepareProcess();
  Run();
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), kept);
  fs::rename(Game("away"), Game("disk"));
  ResetProgramState();
  PrepareProcess();
  Run([] { ScanMusicFolders(); });
  ASSERT_EQ(gPlaylists.size(), 2u);
  EXPECT_EQ(gPlaylists[1].songs[0].isFavorite, 1);
  EXPECT_EQ(gPlaylists[1].songs[0].favoriteCount, 4);
  EXPECT_TRUE(gKeptSongFavs.empty());
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), kept);
}

// A killed write leaves a temporary beside the file: each kind that Sonavox
// writes, in its own folder and in the game folder, goes at start-up once it
// is a minute old; a young one may be a write in progress and stays.
TEST_F(UnreadableSettingsTest, AStaleTemporaryOfEachKindIsGoneAfterAStartUp) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const std::vector<std::string> stale = {
      Base(".MusicSettings.json.Ab12Cd"),   Base(".musicLibraryCache.json.Ab12Cd"),
      Base(".favorite.json.Ab12Cd"),        Base(".Song History.json.Ab12Cd"),
      Base(".InternetStations.json.Ab12Cd"), Base(".colors.json.Ab12Cd"),
      Base(".config.json.Ab12Cd"),          Base(".hotkeyConfig.json.Ab12Cd"),
      Game(".MusicRunning.txt.Ab12Cd"),     Game(".songInfo.txt.Ab12Cd"),
      Game(".commands.txt.Ab12Cd"),         Game(".MusicPaths.txt.Ab12Cd"),
      Game(".SoundFontsPath.Txt.Ab12Cd"),   Game(".SongFavs.txt.Ab12Cd"),
      Game(".MusicLibraryCache.txt.Ab12Cd"),
  };
  const std::vector<std::string> kept = {Game(".songInfo.txt.Young1"), Base(".colors.json.Young1"),
                                         Game(".Game_Info.zif.Ab12Cd")};  // the game's own
  for (const std::string& p : stale) {
    WriteText(p, "half");
    fs::last_write_time(p, old);
  }
  for (const std::string& p : kept) WriteText(p, "half");
  fs::last_write_time(Game(".Game_Info.zif.Ab12Cd"), old);
  Run();
  for (const std::string& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const std::string& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

// A music folder path holding a NUL byte (a "\u0000" in MusicSettings.json)
// would be read by the system only up to it: it names no folder.
TEST_F(UnreadableSettingsTest, AMusicFolderPathWithANulNamesNoFolder) {
  Song("music/Rock/a.mid");
  Song("music/Soul/b.mid");
  gMusicDirs = {Game("music") + std::string(1, '\0') + "x", Game("music")};
  testing::internal::CaptureStderr();
  RescanMusicFolders();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("A music folder path holding a NUL byte names no folder: left out"), std::string::npos) << said;
  ASSERT_EQ(gPlaylists.size(), 2u);
  EXPECT_EQ(gPlaylists[0].songs.size(), 1u);
}

// Each real folder is listed once, whatever names reach it.
TEST_F(UnreadableSettingsTest, EachRealFolderOfATreeIsListedOnce) {
  Song("music/Rock/a.mid");
  Song("music/Rock/deep/b.mid");
  fs::create_directory_symlink(".", Game("music/Rock/again"));
  gMusicDirs = {Game("music")};
  testing::internal::CaptureStderr();
  RescanMusicFolders();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(gPlaylists.size(), 1u);
  EXPECT_EQ(gPlaylists[0].songs.size(), 2u);
}

// A stop request while a rescan runs (SIGTERM, Ctrl+C, or the window's close
// button) ends it; the library and its file stay as they were, so that the
// songs it had not reached keep their marks.
TEST_F(UnreadableSettingsTest, AStoppedRescanLeavesTheLibraryAndItsFileAsTheyWere) {
  Song("music/Rock/a.mid");
  Song("music/Soul/b.mid");
  gMusicDirs = {Game("music")};
  gLibraryCacheName = Base("musicLibraryCache.json");
  testing::internal::CaptureStderr();
  RescanMusicFolders();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(gPlaylists.size(), 2u);
  gPlaylists[1].songs[0].playCount = 7;
  WriteLibraryCacheJson();
  const std::string cache = ReadText(Base("musicLibraryCache.json"));
  struct Case {
    const char* what;
    bool signal;
  } cases[] = {{"a stop signal", true}, {"the close button", false}};
  for (const Case& c : cases) {
    if (c.signal) {
      plat::NoteStopSignal();
    } else {
      gCloseRequested = [] { return true; };
    }
    testing::internal::CaptureStderr();
    RescanMusicFolders();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gScanStopped) << c.what;
    EXPECT_NE(said.find("The music scan was stopped before its end: the library is left as it was"),
              std::string::npos)
        << said;
    ASSERT_EQ(gPlaylists.size(), 2u) << c.what;
    EXPECT_EQ(gPlaylists[1].songs[0].playCount, 7) << c.what;
    EXPECT_EQ(ReadText(Base("musicLibraryCache.json")), cache) << c.what;
    plat::ClearStopSignal();
    gCloseRequested = nullptr;
  }
}

// The 37 keys of MusicSettings.json, each with a value of its type and one
// of another type.
struct SettingsKey {
  const char* key;
  const char* good;
  const char* wrong;
};
constexpr SettingsKey kSettingsKeys[] = {
    {"directoryPaths", "[]", "\"x\""},       {"volumeLevel", "0.3", "\"x\""},
    {"songPlayDurationMin", "40", "\"x\""},  {"songPlayDurationMax", "100", "[1]"},
    {"FADE_DURATION_MS", "3000", "\"x\""},   {"rawFav", "40", "{}"},
    {"rawMIDI", "40", "\"x\""},              {"rawMP3", "40", "null"},
    {"rawTracker", "40", "\"x\""},           {"rawRadio", "10", "[]"},
    {"songsBeforeSoundfontChange", "2", "\"x\""}, {"iSongPlayDurationMin", "50", "null"},
    {"iSongPlayDurationMax", "150", "\"x\""}, {"historyDepth", "10", "{}"},
    {"textR", "1", "\"x\""},                 {"textG", "2", "\"x\""},
    {"textB", "3", "\"x\""},                 {"bkGrR", "4", "\"x\""},
    {"bkGrG", "5", "\"x\""},                 {"bkGrB", "6", "\"x\""},
    {"songR", "7", "\"x\""},                 {"songG", "8", "\"x\""},
    {"songB", "9", "\"x\""},                 {"windowAlpha", "200", "\"x\""},
    {"textureAlpha", "20", "\"x\""},         {"bkTextureAlpha", "30", "\"x\""},
    {"currentBkTextureName", "\"oak\"", "7"}, {"currentLCDTextureName", "\"slate\"", "false"},
    {"randomColorPlayer", "1", "\"x\""},     {"borderlessAuto", "1", "\"x\""},
    {"lowVolume", "0.2", "\"x\""},           {"highVolume", "0.7", "\"x\""},
    {"useRumble", "false", "0"},             {"rumbleTime", "400", "\"x\""},
    {"useRumbleToggle", "false", "\"no\""},  {"rumbleTimeToggle", "90", "\"x\""},
    {"versionCheck", "false", "1"},
};
static_assert(std::size(kSettingsKeys) == 37);

// A MusicSettings.json of which Sonavox takes one member (the music
// folders, the volume or the cross-fade time) and refuses the other 36, one
// in two misnamed (its first letter in the other case) and the others of
// another type: the member it takes is taken, the file is said once (with
// the name it will be kept under), and when the run saves its settings, the
// old bytes are kept beside, so that the 36 values are not lost to
// Sonavox's own.
TEST_F(UnreadableSettingsTest, ASettingsFileWithMembersLeftOutIsKeptBesideItsSuccessor) {
  const std::string music = "[\"" + Game("music") + "\"]";
  struct Case {
    const char* key;
    std::string value;
    std::function<void()> check;
  } cases[] = {
      {"directoryPaths", music, [&] { EXPECT_EQ(gMusicDirs, std::vector<std::string>{Game("music")}); }},
      {"volumeLevel", "0.3", [] { EXPECT_EQ(volumeLevel, 0.3f); }},
      {"FADE_DURATION_MS", "3000", [] { EXPECT_EQ(FADE_DURATION_MS, 3000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FreshFolders();
    NextProcess();
    Song("music/Rock/a.mid");
    std::string text = "{";
    int refused = 0;
    for (const SettingsKey& k : kSettingsKeys) {
      std::string name = k.key, value = k.good;
      if (name == c.key) {
        value = c.value;
      } else if (refused++ % 2 == 0) {
        name[0] = static_cast<char>(std::isupper(static_cast<unsigned char>(name[0])) ? std::tolower(name[0])
                                                                                       : std::toupper(name[0]));
      } else {
        value = k.wrong;
      }
      text += (text.size() > 1 ? ", \"" : "\"") + name + "\": " + value;
    }
    text += "}";
    ASSERT_EQ(refused, 36);
    WriteText(Base("MusicSettings.json"), text);
    const std::string said = Run();
    c.check();
    const std::string kept = Base("MusicSettings.json.unreadable");
    EXPECT_EQ(ReadText(kept), text) << said;
    const std::string line = Base("MusicSettings.json") + ": 36 members left out (";
    const size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once: " << said;
    EXPECT_NE(said.find("; it will be kept as " + kept + " before anything is saved in its place"),
              std::string::npos)
        << said;
    // The settings file in its place holds the member that was taken.
    Json written;
    ASSERT_EQ(ReadJsonFile(Base("MusicSettings.json"), written), JsonRead::Read) << said;
    if (std::string(c.key) == "directoryPaths") {
      EXPECT_EQ(written["directoryPaths"], Json::array({Game("music")}));
    } else if (std::string(c.key) == "volumeLevel") {
      EXPECT_EQ(written["volumeLevel"].get<float>(), 0.3f);
    } else {
      EXPECT_EQ(written["FADE_DURATION_MS"], 3000);
    }
  }
  // A file that merely lacks keys (nothing in it is refused) is read and
  // written over as before: nothing of it would be lost.
  FreshFolders();
  NextProcess();
  Song("music/Rock/a.mid");
  WriteText(Base("MusicSettings.json"), "{\"directoryPaths\": " + music + ", \"volumeLevel\": 0.3}");
  const std::string said = Run();
  EXPECT_FALSE(fs::exists(Base("MusicSettings.json.unreadable"))) << said;
  EXPECT_EQ(volumeLevel, 0.3f);
}

// config.json and hotkeyConfig.json, which Sonavox writes whole in the same
// way, read a member they take and refuse the others: the one is taken, the
// file is said once however often it is read, and the next write of the
// file keeps the old bytes beside.
TEST_F(UnreadableSettingsTest, AConfigOrHotkeyFileWithMembersLeftOutIsKeptBesideItsSuccessor) {
  const std::string config = "{\"pexmoraPath\": \"/g\", \"soundFontDirectoryPath\": 5, \"SoundFonts\": \"/f\"}";
  WriteText(Base("config.json"), config);
  testing::internal::CaptureStderr();
  const ConfigPaths paths = ReadConfigJson();
  ReadConfigJson();
  gGameFolder = paths.pexmoraPath;
  WriteConfigJson();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(paths.pexmoraPath, "/g");
  EXPECT_EQ(paths.soundFontDirectoryPath, "");
  EXPECT_EQ(ReadText(Base("config.json.unreadable")), config) << said;
  EXPECT_NE(said.find(Base("config.json") + ": 2 members left out: \"SoundFonts\", \"soundFontDirectoryPath\" (not a "
                                            "string)"),
            std::string::npos)
      << said;

  // Thirty bindings: the first whole; in the others a misnamed modifier, a
  // key that is text, a button out of range; and two entries more.
  std::string hotkeys = "[{\"alt\": false, \"ctrl\": true, \"gameControllerButton\": 3, "
                        "\"gameControllerTrigger\": 4, \"shift\": false, \"vkKey\": 81}";
  for (int i = 1; i < 32; ++i)
    hotkeys += ", {\"Ctrl\": true, \"vkKey\": \"Q\", \"gameControllerButton\": " + std::to_string(20 + i) + "}";
  hotkeys += "]";
  WriteText(Base("hotkeyConfig.json"), hotkeys);
  testing::internal::CaptureStderr();
  ReadHotkeyBindings();  // as the program's start reads it: twice
  ReadHotkeyBindings();
  ASSERT_EQ(gHotkeyBindings.size(), 30u);
  EXPECT_EQ(gHotkeyBindings[0].vkKey, 81u);
  EXPECT_TRUE(gHotkeyBindings[0].ctrl);
  EXPECT_EQ(gHotkeyBindings[0].gameControllerTrigger, 4);
  EXPECT_TRUE(WriteHotkeyConfig(gHotkeyBindings, Base("hotkeyConfig.json")));  // the dialog's Save
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadText(Base("hotkeyConfig.json.unreadable")), hotkeys) << said;
  const std::string line =
      Base("hotkeyConfig.json") + ": 87 members of another name, type or range and 2 entries that bind nothing";
  const size_t at = said.find(line);
  EXPECT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once: " << said;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
