#include "sonavox/Shell.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>

#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "platform/Random.h"
#include "sonavox/Controllers.h"
#include "sonavox/Devices.h"
#include "sonavox/FileWrites.h"
#include "sonavox/GameLink.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"

namespace sonavox {

std::string gBaseFolder;
std::string gGameFolder;
std::string gAppVersion = "1.0";
std::string gLibraryCacheName = "musicLibraryCache.json";
uint8_t gStartupDone = 0;
uint8_t gMusicFoldersInUse = 1;
float gVolumeShown = 0.5f;
std::string gSoundFontFolder;
std::function<void(const std::string&)> gShowError;

namespace {

int gSaveAllCount = 0;

std::string WorkingFolder() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

// Every file Sonavox writes, each whole through a temporary file renamed
// over it: its settings in the base folder, and the link files in the game
// folder.
constexpr const char* kBaseFolderWrites[] = {"MusicSettings.json", "musicLibraryCache.json", "favorite.json",
                                             "Song History.json",  "InternetStations.json",  "colors.json",
                                             "config.json",        "hotkeyConfig.json"};
constexpr const char* kGameFolderWrites[] = {"MusicRunning.txt", "songInfo.txt",       "commands.txt",
                                             "MusicPaths.txt",   "SoundFontsPath.Txt", "SongFavs.txt",
                                             "MusicLibraryCache.txt"};
// A temporary this old is no write in progress.
constexpr int kStaleTemporarySeconds = 60;

// The three files of the lookup rule: the base folder first, then the bare name.
template <typename Reader>
void ReadWithLookup(const std::string& name, Reader reader) {
  if (!reader(BaseFile(name))) reader(name);
}

// The music folders when MusicSettings.json lost them: those of the game
// folder's MusicPaths.txt, which Sonavox writes from its list (a relative
// line is taken from the game folder); else the folders that the library's
// playlists lie in (the part of a song's path before its playlist's name).
void RecoverMusicDirs() {
  const std::string path = gGameFolder + "/MusicPaths.txt";
  std::string from = path;
  if (const auto bytes = plat::ReadFileBytes(path, size_t{1} << 20)) {
    const std::string text(bytes->begin(), bytes->end());
    int leftOut = 0;
    for (std::string_view line : plat::SplitTextLines(text)) {
      if (line.empty()) continue;
      if (line.find('\0') != std::string_view::npos) {
        ++leftOut;  // the system would read the path only up to the NUL
        continue;
      }
      gMusicDirs.push_back(line[0] == '/' ? std::string(line) : gGameFolder + "/" + std::string(line));
    }
    if (leftOut > 0)
      std::cerr << path << ": " << leftOut << (leftOut == 1 ? " line" : " lines")
                << " holding a NUL byte, which names no folder, left out\n";
  }
  if (gMusicDirs.empty()) {
    from = "the library";
    for (const Playlist& p : gPlaylists) {
      if (p.songs.empty()) continue;
      const std::string& song = p.songs[0].songPath;
      const size_t at = song.find("/" + p.albumName + "/");
      if (at == std::string::npos || at == 0) continue;
      const std::string dir = song.substr(0, at);
      if (std::find(gMusicDirs.begin(), gMusicDirs.end(), dir) == gMusicDirs.end()) gMusicDirs.push_back(dir);
    }
  }
  if (!gMusicDirs.empty())
    std::cerr << "MusicSettings.json gave no music folders: the " << gMusicDirs.size() << " of " << from
              << " are taken\n";
}

}  // namespace

std::string BaseFile(const std::string& name) { return gBaseFolder + "/" + name; }

int RemoveStaleWriteLeftovers() {
  int removed = 0;
  for (const char* name : kBaseFolderWrites)
    removed += plat::RemoveStaleTemporaries(BaseFile(name), kStaleTemporarySeconds);
  if (!gGameFolder.empty()) {
    for (const char* name : kGameFolderWrites)
      removed += plat::RemoveStaleTemporaries(gGameFolder + "/" + name, kStaleTemporarySeconds);
  }
  return removed;
}

std::string GetParentFolder() {
  std::error_code ec;
  return std::filesystem::current_path(ec).parent_path().string();
}

void ShowError(const std::string& text) {
  if (gShowError)
    gShowError(text);
  else
    std::cerr << "Error: " << text << "\n";
}

void PrepareProcess() {
  plat::SeedRandom(std::random_device{}());
  gBaseFolder = WorkingFolder();
}

void ReadHotkeyBindings() {
  ReadWithLookup("hotkeyConfig.json", [](const std::string& p) { return ReadHotkeyConfig(p) != 0; });
}

void RunStartUp() {
  gLibraryCacheName = BaseFile("musicLibraryCache.json");
  ReadWithLookup("InternetStations.json", [](const std::string& p) { return ReadStationsJson(p); });
  gStationCount = static_cast<int32_t>(gStations.size());

  if (!InitAudio()) ShowError("Failed to initialize BASS library!");

  // The library: the cache, else the default folder. The favourites of songs
  // the library lacks come from favorite.json.
  bool libraryUnreadable = false;
  gPlaylists = ReadLibraryCacheJson(&libraryUnreadable);
  ReadKeptFavorites(BaseFile("favorite.json"));
  // Without a library of songs (none yet, on a first run, or one refused)
  // and without a favourite from favorite.json (missing, refused, or naming
  // none), Sonavox holds no favourite of its own: the songs the scans below
  // find are unmarked, and the marks live on only in the game's
  // SongFavs.txt, which the start's publication would write from them. They
  // are taken from it first, as "Merge Favorites" takes them.
  const bool ownFavorites = HoldsOwnFavorites();
  UpdateLibraryStats();
  // A library of songs read from its file: no first run replaces it. A file
  // that could not be read is scanned for below, from the music folders:
  // the scan of the default folder would take its place before that.
  const bool librarySongs = gTotalSongs >= 1;
  // The library a scan here makes is saved once the first run's scans,
  // which would take its place, are done (below): saved now, a run cut
  // short before them would leave it for the next start to read as whole,
  // and its folder for the music folders. It is saved alone: the settings
  // are not read yet here, and the stored MusicSettings.json is left as it
  // is by this scan.
  const bool defaultScanned = gTotalSongs < 1 && !libraryUnreadable && ScanDefaultMusicFolderUnsaved();
  bool saveLibrary = false;
  gPickSongCount = 0;
  for (const Playlist& p : gPlaylists) gPickSongCount += static_cast<int32_t>(p.songs.size());
  gPickPlaylistCount = static_cast<int32_t>(gPlaylists.size());

  const ConfigPaths config = ReadConfigJson();
  gSoundFontFolder = config.soundFontDirectoryPath;
  gGameFolder = config.pexmoraPath;
  gSoundFontFiles = ListSoundFontFiles(gSoundFontFolder);
  if (gSoundFontFiles.empty()) {
    gGameFolder = GetParentFolder();
    gSoundFontFolder = gGameFolder + "/ZelSound/SoundFonts";
    gSoundFontFiles = ListSoundFontFiles(gSoundFontFolder);
    WriteConfigJson();
  }
  if (gSoundFontFiles.empty()) {
    ShowError("No soundfont files found.");
  } else {
    gSoundFontCount = static_cast<int32_t>(gSoundFontFiles.size());
    std::mt19937 rng{std::random_device{}()};
    const int32_t pick = std::uniform_int_distribution<int32_t>(0, gSoundFontCount - 1)(rng);
    if (!LoadMidiFont(gSoundFontFiles[pick])) ShowError("Failed to load the selected soundfont.");
  }

  bool settingsRead = false;
  ReadWithLookup("MusicSettings.json",
                 [&](const std::string& p) { return settingsRead = ReadMusicSettingsJson(p) != 0; });
  gSettingsLoaded = true;

  gGameFolder = GetParentFolder();
  std::cout << "Current directory: " << gGameFolder << "\n";
  // A write killed between its temporary file and the rename leaves the
  // temporary behind, in both folders.
  RemoveStaleWriteLeftovers();

  // A folder list lost with its file (unreadable, or gone while the library
  // stayed) is found again where Sonavox left it. A library read from its
  // file then stays as it is: a first run's scan of the default folders
  // would put their songs in its place, here and in the game folder.
  const bool dirsLost = gMusicDirs.empty() && (settingsRead ? gMusicDirsUnread : librarySongs);
  if (dirsLost) RecoverMusicDirs();
  // The library the scans make is saved only once the start has put on it
  // all it adds (the favourites merged, the first run's folders and ratios):
  // a run killed at any moment after that save leaves a file that holds
  // them, never one the next start would read as whole without them.
  if (gMusicDirs.empty() && !(dirsLost && librarySongs)) {
    gMusicDirs.push_back(gGameFolder + "/ZelSound/MIDI Songs");
    gMusicDirs.push_back(gGameFolder + "/ZelSound/Mp3 Songs");
    gMusicDirs.push_back(gGameFolder + "/ZelSound/Tracker Songs");
    saveLibrary = RescanMusicFoldersUnsaved() || defaultScanned;
    // A first scan that was stopped is made again at the next start.
    if (gScanStopped) gMusicDirs.clear();
    UpdateLibraryStats();
    if (gTotalSongs <= 0 && !gScanStopped) {
      gMusicDirs.clear();
      saveLibrary = ScanDefaultMusicFolderUnsaved() || saveLibrary;
    }
    MergeSongFavs(gSongFavTable.data(), static_cast<int32_t>(gSongFavTable.size()));
    TakeGameFavoritesIntoScan(ownFavorites);
    UpdateLibraryStats();
    rawMIDI = 50;
    rawTracker = 50;
    rawMP3 = 50;
    rawRadio = 20;
  } else if (libraryUnreadable && !gMusicDirs.empty()) {
    // The library file could not be read (it stays at its name until a
    // library with songs is written), while the settings list the music
    // folders: they are scanned as a first run scans them, and the
    // favourites saved in favorite.json go back on their songs (or those of
    // the game's SongFavs.txt, when favorite.json gave none).
    std::cerr << "The library is made again from the music folders: " << gLibraryCacheName
              << " could not be read\n";
    saveLibrary = RescanMusicFoldersUnsaved();
    TakeGameFavoritesIntoScan(ownFavorites);
    UpdateLibraryStats();
  } else if (defaultScanned) {
    // No library file (or one without songs) while the settings list the
    // music folders: the default folder's songs are the library, and take
    // the game's favourites as a first run's do.
    TakeGameFavoritesIntoScan(ownFavorites);
    UpdateLibraryStats();
  }
  if (saveLibrary)
    SaveScannedLibrary();
  else if (defaultScanned)
    SaveScannedLibrary(false);
  gStartupDone = 1;
  if (!gGameFolder.empty()) WriteMusicRunningTxt("yes");
  if (gMusicDirs.empty()) gMusicFoldersInUse = 0;

  LoadTexture(gBackgroundTextureName, false);
  LoadTexture(gLcdTextureName, true);
  if (randomColorPlayer != 0) ApplyRandomColorScheme();
  gVolumeShown = volumeLevel;
  UpdateLibraryStats();

  gListEntries = gRadioPlaylistNames;
  for (const Station& s : gStations) gListEntries.push_back(s.name);
  for (const Playlist& p : gPlaylists)
    gListEntries.push_back(p.songs.empty() ? p.albumName
                                           : BuildTitleLines(p.songs[0].songPath, p.songs[0].musicType));

  ReadHotkeyBindings();

  if (gTotalSongs >= 1) {
    if (gMusicFoldersInUse == 1) {
      ReadHistoryJson(BaseFile("Song History.json"));
      gHistoryPosition = gHistoryCount = static_cast<int32_t>(gHistory.size());
    }
    StartMusic();
    if (gStartupDone && !gGameFolder.empty()) WriteGameFolderFiles();
  }
}

bool SaveAllAndShutdown() {
  if (gSaveAllCount > 0) return false;
  ++gSaveAllCount;
  UnregisterAllHotkeys();
  FreeTextures();
  const std::string colors = BaseFile("colors.json");
  if (!plat::FileExists(colors)) WriteColorsJson(gNamedColors, colors);
  WriteLibraryCacheJson();
  if (gStartupDone && !gGameFolder.empty()) WriteGameFolderFiles();
  FreeAudio();
  CloseControllersKeepLibrary();
  BuildSongFavTable();
  WriteStationsJson(BaseFile("InternetStations.json"));
  WriteFavoriteJson(BaseFile("favorite.json"));
  // A history neither read nor added to in this run (no song at the start)
  // is no empty history: its file stays as it is. One the run did not read
  // but added to (songs scanned later) goes beside its successor.
  if (gHistoryToSave) {
    const std::string history = BaseFile("Song History.json");
    if (!gHistoryRead && plat::FileExists(history))
      KeepAsideWhenReplaced(history, "not read in this run (no song at its start)");
    WriteHistoryJson(history);
  }
  if (!gGameFolder.empty()) WriteMusicRunningTxt("no");
  return true;
}

int SaveAllCount() { return gSaveAllCount; }

void ResetProgramState() {
  ResetSettings();
  ResetLibrary();
  ResetSongChoice();
  ResetPlayback();
  ResetView();
  ResetHotkeys();
  ResetControllers();
  ResetSkin();
  ResetGameLink();
  gBaseFolder.clear();
  gGameFolder.clear();
  gLibraryCacheName = "musicLibraryCache.json";
  gStartupDone = 0;
  gMusicFoldersInUse = 1;
  gVolumeShown = 0.5f;
  gSoundFontFolder.clear();
  gSoundFontFiles.clear();
  gSoundFontCount = 0;
  gListEntries.clear();
  gSaveAllCount = 0;
  ForgetSaidWriteFailures();
}

}  // namespace sonavox
