#pragma once
// The music library: songs, playlists, stations, favourites, history and search
// results, the lists that hold them, the scan of the music folders, the
// library's counts, and the sound-font listing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/MusicLink.h"

namespace sonavox {

// Music types of a song (and of what plays).
constexpr int32_t kTypeMidi = 0;
constexpr int32_t kTypeMp3 = 1;
constexpr int32_t kTypeTracker = 2;
constexpr int32_t kTypeStation = 3;
constexpr int32_t kTypeUnknown = -1;

// Whether a song of the music type counts in the library: UpdateLibraryStats
// counts MIDI, MP3 and tracker songs, and a song of any other type is in no
// count (gTotalSongs leaves it out).
inline bool IsCountedType(int32_t musicType) {
  return musicType == kTypeMidi || musicType == kTypeMp3 || musicType == kTypeTracker;
}

struct Song {
  std::string songPath;
  int32_t isFavorite = 0;
  int32_t playCount = 0;
  int32_t favoriteCount = 0;
  int32_t musicType = kTypeUnknown;
};

struct Playlist {
  std::string albumName;
  std::vector<Song> songs;
  int32_t songCount = 0;
  int32_t iRadioMode = 0;
  int32_t favoriteCount = 0;
  int32_t isFavorite = 0;
};

struct Station {
  std::string name;
  std::string url;
  int32_t favorite = 0;
  int32_t favoriteCount = 0;
};

// The favourite record both programs share (SongFavs.txt, favorite.json).
using SongFav = plat::SongFav;

// A zeroed record holding the path's first 259 characters.
SongFav MakeSongFav(int32_t songType, int32_t songIndex, int32_t plistIndex,
                    int32_t favoriteCount, const std::string& path);

struct HistoryEntry {
  int32_t songType = 0;
  int32_t songIndex = 0;
  int32_t plistIndex = 0;
};

struct SearchResult {
  int32_t playlistIndex = 0;
  int32_t songIndex = 0;
};

extern std::vector<Playlist> gPlaylists;
extern std::vector<Station> gStations;
extern std::vector<SongFav> gSongFavTable;
// The favourites whose song the library does not hold (its disk away, its
// folder renamed or left off the list): kept as they were read, saved and
// published after the library's own (BuildSongFavTable), and marked on
// their song again when a scan or a merge finds it. Filled by MergeSongFavs,
// by every scan (the favourites of the library before it that it did not
// find again) and at start from favorite.json (ReadKeptFavorites).
extern std::vector<SongFav> gKeptSongFavs;
extern std::vector<HistoryEntry> gHistory;
// Whether the exit writes Song History.json: its history was read in this
// run (ReadHistoryJson), or the run added to it (PushHistory). A run that
// did neither (no song in the library at its start) leaves the file as it is.
extern bool gHistoryToSave;
// Whether Song History.json was read in this run. A history file the run did
// not read (no song at its start) but added to later is kept beside when the
// exit writes the run's history in its place.
extern bool gHistoryRead;
extern int32_t gHistoryCount;
extern int32_t gHistoryPosition;

extern char gSearchText[256];
extern uint8_t gSearchOpen;
extern std::vector<SearchResult> gSearchResults;
extern int32_t gSearchPickIndex;
extern std::map<int, bool> gSearchKeyLatch;

extern char gTitleText[256];
extern std::string gFolderTitle;
// The folder line of what plays ("MP3 > Rock > Best Of"), which the main
// window draws under the big text.
extern std::string gFolderLine;

extern int32_t gPickSongCount;
extern int32_t gPickPlaylistCount;
extern int32_t gTotalSongs;
extern int32_t gMidiSongCount;
extern int32_t gMp3SongCount;
extern int32_t gTrackerSongCount;
extern int32_t gFavoriteSongCount;
extern int32_t gStationCount;
extern int32_t gPlaylistTotal;
extern uint8_t gRedrawRequest;

// Whether the program is asked to stop while a scan runs: SIGINT or SIGTERM
// came (plat::StopSignalled), or gCloseRequested, which the window sets, says
// that its close button was clicked. A scan asked to stop ends early and sets
// gScanStopped; the rescans then leave the library as it was.
extern std::function<bool()> gCloseRequested;
extern bool gScanStopped;
bool ScanStopRequested();

// Music type of an extension (with its dot), compared case-sensitively.
int32_t GetMusicType(const std::string& extension);
// The playlists of one music folder: each immediate sub-folder that holds songs
// anywhere below it. Listings are sorted by name; an unreadable folder is
// skipped with one line on the error stream; links to folders below the top
// folders are not followed, a top folder that is a link to a folder holding
// the music folder ("/", its parent) or a second link to one folder gives
// nothing, and each real folder is listed once. A path holding a NUL byte
// names no folder.
std::vector<Playlist> ScanMusicFolder(const std::string& folder);
// Reads the file with ReadFavoriteJson when its name is exactly "favorite.json".
void ImportFolderFavorites(const std::string& path);
// Both rebuild the library and save it. A scan stopped before its end leaves
// the library as it was; one that ends carries the favourites of the library
// before it whose songs it did not find where they were, and the kept ones,
// to the songs of their file name (MergeSongFavs), or keeps them.
void RescanMusicFolders();
void ScanDefaultMusicFolder();
// The same scans without the save, for a caller that adds to the scanned
// library before it is saved (favourites merged, marks carried over): the
// file holds what it adds from the scan's first write on, so that a run cut
// short after that write loses none of it. True when the scan ended (the
// library is the scan's, and SaveScannedLibrary is due); false when it was
// stopped (the library, and its file, as they were).
bool RescanMusicFoldersUnsaved();
bool ScanDefaultMusicFolderUnsaved();
// Saves the library a scan made (WriteLibraryCacheJson, which saves the
// settings too; without them, the library file alone) and removes the
// temporaries that writes killed before their end left behind.
void SaveScannedLibrary(bool settingsToo = true);
void UpdateLibraryStats();
std::vector<std::string> ListSoundFontFiles(const std::string& folder);
void PushHistory(int32_t songType, int32_t songIndex, int32_t plistIndex);

// Display names and the header lines.
void SongNameFromPath(const char* path, char* out);  // out: at least 255 bytes
std::string SongNameFromPath(const std::string& path);
std::string PrettifySongName(const std::string& text);
std::string BuildTitleLines(const std::string& songPath, int32_t musicType);
// The title lines of what plays (BuildTitleLines of gCurrentSongPath and
// gSongType into gFolderLine, gTitleText and gFolderTitle). Every song change
// builds them, so the game link names the new song's folder whether or not
// the window is drawn; timer 1 builds them again between changes, for a new
// playlist mode or station tags.
void RefreshTitleLines();
std::string LowerCaseString(const std::string& text);

// The song search. ReadSearchTyping reads gSearchKeys, the key table that only
// Sonavox's own window fills (sonavox/ui), never the desktop's key state.
extern bool gSearchKeys[256];  // by virtual-key code: true while down
void ReadSearchTyping();
void RebuildSearchResults();

// Empties the library, its lists and counts (a fresh start for a run or a test).
void ResetLibrary();

}  // namespace sonavox
