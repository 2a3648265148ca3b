#include "sonavox/Folders.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "sonavox/GameLink.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/View.h"

namespace sonavox {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct SongMarks {
  int32_t isFavorite, favoriteCount, playCount;
};

// The rescan of gMusicDirs, not saved yet, with every song's marks, favourite
// count and play count carried over by path; false when it was stopped (the
// library as it was). A library without a song and without kept favourites
// before it had no favourite of its own to carry: the songs it finds take
// the game's.
bool RescanCarryingSongMarks() {
  std::map<std::string, SongMarks> marks;
  for (const Playlist& p : gPlaylists)
    for (const Song& s : p.songs) marks.emplace(s.songPath, SongMarks{s.isFavorite, s.favoriteCount, s.playCount});
  const bool ownFavorites = HoldsOwnFavorites();
  if (!RescanMusicFoldersUnsaved()) return false;
  for (Playlist& p : gPlaylists)
    for (Song& s : p.songs)
      if (auto it = marks.find(s.songPath); it != marks.end()) {
        s.isFavorite = it->second.isFavorite;
        s.favoriteCount = it->second.favoriteCount;
        s.playCount = it->second.playCount;
      }
  TakeGameFavoritesIntoScan(ownFavorites);
  return true;
}

}  // namespace

// The library is saved once the marks are back on its songs: a save before
// that would leave a file without them, which a run cut short would leave
// for the next start to read as whole.
void RescanKeepingSongMarks() {
  if (RescanCarryingSongMarks()) SaveScannedLibrary();
}

AddResult AddMusicFolder(const std::string& text) {
  if (text.empty()) return AddResult::Nothing;
  if (text.size() > kMaxPathText) return AddResult::TooLong;
  const std::string key = Lower(text);
  for (const std::string& d : gMusicDirs)
    if (Lower(d) == key) return AddResult::Duplicate;
  gMusicDirs.push_back(text);
  return AddResult::Added;
}

bool ScanMusicFolders() {
  if (gMusicDirs.empty()) return false;
  rawMIDI = 50;
  rawMP3 = 50;
  rawTracker = 50;
  rawRadio = 20;
  gMusicFoldersInUse = 1;
  StopAllHandles();
  const bool scanned = RescanCarryingSongMarks();
  UpdateLibraryStats();
  // The favourites of favoriteMusic.zif are on their songs before the
  // library is saved, so that its file holds them from that save on.
  ImportFavoriteMusicCif();
  MergeSongFavs(gSongFavTable.data(), static_cast<int32_t>(gSongFavTable.size()));
  if (scanned)
    SaveScannedLibrary();  // the settings with it
  else
    SaveSettings();
  gFullRedrawRequest = 1;
  StartMusic();
  return true;
}

bool DeleteMusicFolder(int32_t index) {
  gLinkPaused = 1;
  StopAllHandles();
  if (index < 0 || static_cast<size_t>(index) >= gMusicDirs.size()) return false;
  gMusicDirs.erase(gMusicDirs.begin() + index);
  RescanKeepingSongMarks();
  SaveSettings();
  UpdateLibraryStats();
  return true;
}

void ClearSoundFontFolder() {
  gSoundFontFolder.clear();
  WriteConfigJson();
}

void ClearGameFolder() {
  gGameFolder.clear();
  WriteConfigJson();
}

AddResult AddStation(const std::string& url) {
  if (url.empty()) return AddResult::Nothing;
  if (url.size() > kMaxPathText) return AddResult::TooLong;
  const std::string key = Lower(url);
  for (const Station& s : gStations)
    if (Lower(s.url) == key) return AddResult::Duplicate;
  gStations.push_back(Station{"", url, 0, 0});
  gStationCount = static_cast<int32_t>(gStations.size());
  return AddResult::Added;
}

bool DeleteStation(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= gStations.size()) return false;
  gStations.erase(gStations.begin() + index);
  gStationCount = static_cast<int32_t>(gStations.size());
  return true;
}

std::string StationLine(size_t index) {
  if (index >= gStations.size()) return "";
  return gStations[index].name + " - " + gStations[index].url;
}

void TestStation(size_t index, std::vector<std::string>& errors) {
  if (index >= gStations.size()) return;
  const std::string url = gStations[index].url;
  plat::Mixer& mixer = AudioMixer();
  const plat::AudioHandle test = mixer.StreamCreateURL(url, 0);
  if (test == 0) {
    errors.push_back("Failed to load URL: " + url);
    return;
  }
  UpdateRadioTags(test);
  if (!gRadioName.empty()) gStations[index].name = gRadioName;
  else errors.push_back("Failed to get radio info for URL: " + url);
  mixer.StreamFree(test);  // never played
}

}  // namespace sonavox
