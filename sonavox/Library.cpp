/*
 * Walks the music folders into playlists of songs, carries favourites over from the library a scan
 * replaces, and keeps the library's counts and play history. A rescan moves gPlaylists aside, lets
 * ScanMusicFolder and the recursive CollectSongs build new playlists, then either puts the old
 * library back (gScanStopped) or passes its favourites to CarryFavourites. Saving is a later step,
 * due only after a scan that ended, so a stopped scan does not write the library file. The state
 * lives in the globals below, changed here without a lock. A scan does not refresh the per-type
 * counts itself; UpdateLibraryStats has to be called for that.
 */
#include "sonavox/Library.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/FolderWalk.h"
#include "platform/StopRequest.h"
#include "sonavox/GameLink.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {

std::vector<Playlist> gPlaylists;
std::vector<Station> gStations;
std::vector<SongFav> gSongFavTable;
std::vector<SongFav> gKeptSongFavs;
std::vector<HistoryEntry> gHistory;
bool gHistoryToSave = false;
bool gHistoryRead = false;
int32_t gHistoryCount = 0;
int32_t gHistoryPosition = 0;

// These two count up while a scan runs. ScanMusicFolder only adds to them; ScanIntoLibrary sets
// them to zero first and puts the old values back when the scan was stopped.
int32_t gPickSongCount = 0;
int32_t gPickPlaylistCount = 0;
int32_t gTotalSongs = 0;
int32_t gMidiSongCount = 0;
int32_t gMp3SongCount = 0;
int32_t gTrackerSongCount = 0;
int32_t gFavoriteSongCount = 0;
int32_t gStationCount = 0;
int32_t gPlaylistTotal = 0;
uint8_t gRedrawRequest = 0;
std::function<bool()> gCloseRequested;
bool gScanStopped = false;

namespace fs = std::filesystem;

namespace {

// Bounds the recursion of CollectSongs. Top folders start at depth 1, so a folder at depth 256 is
// still listed and one at 257 is not.
constexpr int kMaxFolderDepth = 256;  // deeper trees are not followed
constexpr double kSlowScanSeconds = 3.0;  // a scan this long is said

// One directory entry with its type read once, at listing. isFolder and isFile follow links, so a
// link to a folder has both isFolder and isLink set.
struct Listed {
  fs::path path;
  std::string name;
  bool isFolder = false;
  bool isFile = false;
  bool isLink = false;
};

// Compares byte by byte without case, then puts the shorter name first ("Rock" before "Rock 2"),
// then falls back to the exact bytes ("Rock" before "rock"). The last step keeps the order the
// same on every run, since directory order is unspecified and std::sort is not stable. The cast
// matters: tolower is undefined for negative char values.
bool NameBefore(const Listed& a, const Listed& b) {
  const size_t n = std::min(a.name.size(), b.name.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a.name[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b.name[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
  return a.name < b.name;
}

// The entries of one folder, sorted by name without regard to case. A folder
// that cannot be listed gives false, with one line on the error stream.
bool ListSorted(const fs::path& folder, std::vector<Listed>& out) {
  out.clear();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  const fs::directory_iterator end;
  while (!ec && it != end) {
    Listed e;
    e.path = it->path();
    e.name = e.path.filename().string();
    // Kept apart from ec, so that an entry whose type cannot be read, such as a dangling link,
    // does not end the listing. It stays in the list with isFolder and isFile false, and the scan
    // passes over it.
    std::error_code typeError;
    e.isLink = it->is_symlink(typeError);
    e.isFolder = it->is_directory(typeError);
    e.isFile = it->is_regular_file(typeError);
    out.push_back(std::move(e));
    it.increment(ec);
  }
  if (ec) {
    std::cerr << "Folder skipped: " << folder.string() << ": " << ec.message() << "\n";
    // An error halfway through drops the entries read so far too: callers get a whole listing or
    // none.
    out.clear();
    return false;
  }
  std::sort(out.begin(), out.end(), NameBefore);
  return true;
}

// The text from the last dot on, dot included, in lower case; a name without a dot gives an empty
// text, which matches no song extension.
std::string LowerExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : LowerCaseString(name.substr(dot));
}

// Expects what LowerExtension gives. The list goes together with GetMusicType: an extension added
// only here would make songs of kTypeUnknown, which UpdateLibraryStats leaves out of gTotalSongs.
bool IsSongExtension(const std::string& ext) {
  static const char* const kSongExtensions[] = {".midi", ".mid", ".mp3", ".m4a", ".mod",
                                                ".xm",   ".s3m", ".it",  ".mtm", ".flac"};
  return std::any_of(std::begin(kSongExtensions), std::end(kSongExtensions),
                     [&](const char* e) { return ext == e; });
}

// Every file below the folder (entered already), in listing order, into the
// playlist; links to folders are not followed, each real folder is listed
// once, none on another file system than the music folder's and none of the
// system's own (the guard). Ends early, setting gScanStopped, when the
// program is asked to stop.
void CollectSongs(const fs::path& folder, Playlist& playlist, int depth, plat::FolderWalkGuard& guard) {
  if (depth > kMaxFolderDepth || gScanStopped) return;
  // Asked once per folder, so the files of a folder already listed are still taken before a stop
  // has effect.
  if (ScanStopRequested()) {
    gScanStopped = true;
    return;
  }
  std::vector<Listed> entries;
  if (!ListSorted(folder, entries)) return;
  if (const int delay = plat::ScanDelayMs()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  for (const Listed& e : entries) {
    if (e.isFile) {
      const std::string path = e.path.string();
      // Called for every file, before the song test, because favorite.json has no song extension
      // and would otherwise be passed over.
      ImportFolderFavorites(path);
      const std::string ext = LowerExtension(e.name);
      if (IsSongExtension(ext)) {
        Song song;
        song.songPath = path;
        song.musicType = GetMusicType(ext);
        playlist.songs.push_back(std::move(song));
        ++gPickSongCount;
      }
    } else if (e.isFolder && !e.isLink && guard.Enter(e.path.string())) {
      CollectSongs(e.path, playlist, depth + 1, guard);
      // The flag takes the stop up through every level of the recursion, so no further sibling
      // folder is entered.
      if (gScanStopped) return;
    }
  }
}

}  // namespace

SongFav MakeSongFav(int32_t songType, int32_t songIndex, int32_t plistIndex,
                    int32_t favoriteCount, const std::string& path) {
  SongFav fav;
  // Zeroing the whole record first also supplies the NUL that ends songPath: at most one byte less
  // than the array is copied below, so a 300-byte path keeps its first 259 bytes and still ends.
  std::memset(&fav, 0, sizeof fav);
  fav.songType = songType;
  fav.songIndex = songIndex;
  fav.plistIndex = plistIndex;
  fav.favoriteCount = favoriteCount;
  std::memcpy(fav.songPath, path.data(), std::min(path.size(), sizeof fav.songPath - 1));
  return fav;
}

// Takes the extension in lower case: ".MP3" would give kTypeUnknown. M4A and FLAC files share
// kTypeMp3 and so count as MP3 songs.
int32_t GetMusicType(const std::string& extension) {
  if (extension == ".midi" || extension == ".mid") return kTypeMidi;
  if (extension == ".mp3" || extension == ".m4a" || extension == ".flac") return kTypeMp3;
  if (extension == ".mod" || extension == ".xm" || extension == ".s3m" || extension == ".it" ||
      extension == ".mtm")
    return kTypeTracker;
  return kTypeUnknown;
}

// gCloseRequested is tested before the call because it is empty until the window sets it and after
// ResetLibrary, and calling an empty std::function throws.
bool ScanStopRequested() { return plat::StopSignalled() || (gCloseRequested && gCloseRequested()); }

std::vector<Playlist> ScanMusicFolder(const std::string& folder) {
  std::vector<Playlist> result;
  std::error_code ec;
  // Cleared on every call, so a caller that scans several folders must look at the flag after each
  // one, before the next call wipes it.
  gScanStopped = false;
  if (folder.find('\0') != std::string::npos) {
    // The system would read the path only up to the NUL: some other folder.
    std::cerr << "A music folder path holding a NUL byte names no folder: left out\n";
    return result;
  }
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    std::cerr << "Directory does not exist or is not a directory: " << folder << "\n";
    return result;
  }
  plat::FolderWalkGuard guard(folder);
  std::string why;
  if (!guard.RootUsable(&why)) {
    std::cerr << "Music folder not scanned: " << folder << ": " << why << "\n";
    return result;
  }
  std::vector<Listed> entries;
  if (!ListSorted(folder, entries)) return result;
  // Files lying directly in the music folder are looked at for favourites only; songs there belong
  // to no sub-folder and so get no playlist.
  for (const Listed& e : entries)
    if (e.isFile) ImportFolderFavorites(e.path.string());
  // Every top folder is entered before any is walked, and what was entered
  // is kept across them: a second link to one folder, or a link to a folder
  // that holds the music folder ("/", its parent), gives no playlist.
  std::vector<bool> entered(entries.size(), false);
  for (size_t i = 0; i < entries.size(); ++i) entered[i] = entries[i].isFolder && guard.Enter(entries[i].path.string());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entered[i]) continue;
    const Listed& e = entries[i];
    Playlist playlist;
    playlist.albumName = e.name;
    CollectSongs(e.path, playlist, 1, guard);
    // The playlist being filled is dropped because it may be incomplete; those finished before it
    // are still returned, and ScanIntoLibrary throws them away with the rest.
    if (gScanStopped) break;
    if (playlist.songs.empty()) continue;
    playlist.songCount = static_cast<int32_t>(playlist.songs.size());
    result.push_back(std::move(playlist));
    ++gPickPlaylistCount;
  }
  return result;
}

void ImportFolderFavorites(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  if (LowerExtension(name) == ".json" && name == "favorite.json") ReadFavoriteJson(path);
}

namespace {

// The favourites of the library before a scan whose songs the scan did not
// find where they were, and the kept ones: marked on the songs of their file
// name (a folder renamed, a disk back), else kept (MergeSongFavs).
void CarryFavourites(const std::vector<Playlist>& before) {
  std::set<std::string> found;
  for (const Playlist& p : gPlaylists)
    for (const Song& s : p.songs) found.insert(s.songPath);
  // A copy, not the list itself: MergeSongFavs fills gKeptSongFavs, and the pointer handed to it
  // below must stay valid meanwhile.
  std::vector<SongFav> carried = gKeptSongFavs;
  for (size_t i = 0; i < before.size(); ++i) {
    const auto& songs = before[i].songs;
    for (size_t j = 0; j < songs.size(); ++j) {
      const Song& s = songs[j];
      if (s.isFavorite == 0 || found.count(s.songPath) != 0) continue;
      // The indexes j and i are positions in the old library and need not fit the new one; the
      // path is what still identifies the song.
      carried.push_back(MakeSongFav(plat::SongFavType(s.musicType), static_cast<int32_t>(j), static_cast<int32_t>(i),
                                    s.favoriteCount, s.songPath));
    }
  }
  if (!carried.empty()) MergeSongFavs(carried.data(), static_cast<int32_t>(carried.size()));
}

// A scan of the folders into the library, not saved yet. One that was
// stopped leaves the library as it was (false): what it lacks is not lost.
template <typename Scan>
bool ScanIntoLibrary(Scan scan) {
  std::vector<Playlist> before = std::move(gPlaylists);
  const int32_t songsBefore = gPickSongCount, playlistsBefore = gPickPlaylistCount;
  // Needed here as well as in ScanMusicFolder: with an empty folder list that function never runs,
  // and a flag left from an earlier scan would make this one count as stopped.
  gScanStopped = false;
  gPickSongCount = 0;
  gPickPlaylistCount = 0;
  // A moved-from vector is valid but of unspecified content, so it is emptied explicitly before
  // the scan fills it.
  gPlaylists.clear();
  const auto start = std::chrono::steady_clock::now();
  scan();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds >= kSlowScanSeconds) {
    // Said once for the whole folder list.
    std::cerr << "The music scan took " << static_cast<int>(seconds + 0.5)
              << " s: the music folders are large, and fewer of them scan sooner\n";
  }
  if (gScanStopped) {
    gPlaylists = std::move(before);
    gPickSongCount = songsBefore;
    gPickPlaylistCount = playlistsBefore;
    std::cerr << "The music scan was stopped before its end: the library is left as it was\n";
    return false;
  }
  // Must come after the scan, since it compares the old songs with the paths now in gPlaylists.
  CarryFavourites(before);
  return true;
}

}  // namespace

bool RescanMusicFoldersUnsaved() {
  return ScanIntoLibrary([] {
    for (const std::string& folder : gMusicDirs) {
      std::vector<Playlist> found = ScanMusicFolder(folder);
      // Checked before the next folder, whose scan would clear the flag and make a stopped rescan
      // look complete.
      if (gScanStopped) return;
      for (Playlist& p : found) gPlaylists.push_back(std::move(p));
    }
  });
}

bool ScanDefaultMusicFolderUnsaved() {
  std::error_code ec;
  const std::string folder = fs::current_path(ec).string() + "/Music";
  // No look at gScanStopped is needed here: a partial result assigned to gPlaylists is replaced by
  // the old library in ScanIntoLibrary.
  return ScanIntoLibrary([&] { gPlaylists = ScanMusicFolder(folder); });
}

void SaveScannedLibrary(bool settingsToo) {
  if (settingsToo)
    WriteLibraryCacheJson();
  else
    WriteLibraryCacheFile();
  RemoveStaleWriteLeftovers();
}

void RescanMusicFolders() {
  // A stopped scan skips the save, so the file keeps matching the library left in memory.
  if (RescanMusicFoldersUnsaved()) SaveScannedLibrary();
}

void ScanDefaultMusicFolder() {
  if (ScanDefaultMusicFolderUnsaved()) SaveScannedLibrary();
}

// Recounts from scratch, so it can be called at any time after the library changed. Favourites
// overlap the types and are not added to the total: two MIDI and three MP3 songs, one of them a
// favourite, give gTotalSongs 5 and gFavoriteSongCount 1.
void UpdateLibraryStats() {
  gMidiSongCount = gMp3SongCount = gTrackerSongCount = gFavoriteSongCount = 0;
  for (const Playlist& p : gPlaylists) {
    for (const Song& s : p.songs) {
      if (s.musicType == kTypeMidi) ++gMidiSongCount;
      if (s.musicType == kTypeMp3) ++gMp3SongCount;
      if (s.musicType == kTypeTracker) ++gTrackerSongCount;
      if (s.favoriteCount >= 1) ++gFavoriteSongCount;
    }
  }
  gTotalSongs = gMidiSongCount + gMp3SongCount + gTrackerSongCount;
  gStationCount = static_cast<int32_t>(gStations.size());
  gPlaylistTotal = static_cast<int32_t>(gPlaylists.size());
  // Each of these values is forced to 0 when its category is empty; none is ever raised here, so
  // it does not come back by itself when songs return.
  if (gFavoriteSongCount < 1) rawFav = 0;
  if (gMp3SongCount < 1) rawMP3 = 0;
  if (gMidiSongCount < 1) rawMIDI = 0;
  if (gTrackerSongCount < 1) rawTracker = 0;
  if (gStationCount < 1) rawRadio = 0;
}

// Lists the folder itself, not its sub-folders. The extension is compared with case, so "Bank.SF2"
// is left out. Unlike ListSorted, an error halfway keeps what was found before it; a missing
// folder gives an empty list and one line on the error stream.
std::vector<std::string> ListSoundFontFiles(const std::string& folder) {
  std::vector<Listed> found;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  const fs::directory_iterator end;
  while (!ec && it != end) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".sf2") {
      Listed e;
      e.path = it->path();
      e.name = e.path.filename().string();
      found.push_back(std::move(e));
    }
    it.increment(ec);
  }
  if (ec) std::cerr << "Filesystem error: " << ec.message() << " [" << folder << "]\n";
  std::sort(found.begin(), found.end(), NameBefore);
  std::vector<std::string> paths;
  for (const Listed& e : found) paths.push_back(e.path.string());
  return paths;
}

void PushHistory(int32_t songType, int32_t songIndex, int32_t plistIndex) {
  gHistory.push_back({songType, songIndex, plistIndex});
  gHistoryToSave = true;
  ++gHistoryCount;
  // The position moves to the newest entry, wherever it stood before: a count going from 4 to 5
  // sets it to 4.
  gHistoryPosition = gHistoryCount - 1;
}

// Also clears search and title state that other code fills, and drops the close-button callback,
// which the window must set again before a scan can notice a close. Settings such as gMusicDirs
// and the raw values stay as they are.
void ResetLibrary() {
  gPlaylists.clear();
  gStations.clear();
  gSongFavTable.clear();
  gKeptSongFavs.clear();
  gHistory.clear();
  gHistoryToSave = false;
  gHistoryRead = false;
  gHistoryCount = gHistoryPosition = 0;
  gSearchText[0] = '\0';
  gSearchOpen = 0;
  gSearchResults.clear();
  gSearchPickIndex = 0;
  gSearchKeyLatch.clear();
  std::fill(std::begin(gSearchKeys), std::end(gSearchKeys), false);
  gTitleText[0] = '\0';
  gFolderTitle.clear();
  gFolderLine.clear();
  gPickSongCount = gPickPlaylistCount = gTotalSongs = 0;
  gMidiSongCount = gMp3SongCount = gTrackerSongCount = gFavoriteSongCount = 0;
  gStationCount = gPlaylistTotal = 0;
  gRedrawRequest = 0;
  gCloseRequested = nullptr;
  gScanStopped = false;
}

}  // namespace sonavox
