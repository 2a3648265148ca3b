/*
 * Decides what plays next and keeps the state behind that choice: mode, shuffle, filter, active
 * playlist, station and the two random generators. ChooseNextSong is the centre: outside mode 0 it
 * first draws a music type by the ratios, then takes a station, the next song in order, or a
 * random song from a weighted list that passes the filters. Songs and stations it settles on go
 * through SetTypes and PushHistory, and that history feeds back into the next random choice. The
 * two mode functions only change the state and then call PlayNextSong.
 */
#include "sonavox/SongChoice.h"

#include <algorithm>

#include "musiccore/TypeDraw.h"
#include "musiccore/WeightedList.h"
#include "platform/Random.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {

int32_t gPlaylistMode = 1;
int32_t gShuffle = 1;
int32_t gFavoriteFilter = 0;
int32_t gActivePlaylist = 0;
// Index of the song last taken in playlist order. It is raised before use, so -1 makes song 0 the
// next one.
int32_t gOrderSongIndex = -1;
// Values from the number of stations upwards stand for playlists in radio mode, as numbered by
// BuildWeightedStations.
int32_t gStationIndex = 0;
uint8_t gRadioPlaying = 0;
int32_t gWeightedCount = 0;
// Nonzero until the first type draw is done; that draw leaves radio out of the sum.
int32_t gFirstPick = 1;
std::mt19937 gChoiceRng{std::random_device{}()};
std::mt19937 gRatioRng{std::random_device{}()};

namespace {

// Bounds the redraws in ChooseNextSong, which would otherwise loop forever when every song is
// rejected.
constexpr int kMaxRejectedDraws = 10000;

// Set once rawRadio has been saved, so the 0 written for the first pick cannot overwrite the saved
// ratio.
bool gRadioRemembered = false;
int32_t gRememberedRadio = 0;

int32_t Draw(std::mt19937& rng, int32_t low, int32_t high) {
  return std::uniform_int_distribution<int32_t>(low, high)(rng);
}

// Keeps the type before the current one as well; RotateSoundFont looks at both.
void SetTypes(int32_t type) {
  gPrevSongType = gSongType;
  gSongType = type;
}

int32_t TypeOfPath(const std::string& path) { return GetMusicType(GetFileExtension(path)); }

// Heard within the last historyDepth choices (all of them for -1 or a depth
// beyond the list).
bool HeardLately(const Song& song, int32_t songIndex, int32_t playlistIndex) {
  const size_t n = gHistory.size();
  // With 10 entries and a depth of 3 the loop checks entries 7 to 9. A depth of 0 checks none, so
  // repeats are allowed.
  const size_t depth = (historyDepth < 0 || static_cast<size_t>(historyDepth) > n)
                           ? n : static_cast<size_t>(historyDepth);
  for (size_t i = n - depth; i < n; ++i) {
    const HistoryEntry& e = gHistory[i];
    if (e.songType == song.musicType && e.songIndex == songIndex && e.plistIndex == playlistIndex)
      return true;
  }
  return false;
}

// Type 3 stands for favourites of whatever music type, so it overrides the "no favourites" filter
// and demands a favourite. Types 0 to 2 must match the song's own type; other values set no
// condition on it. The history is checked last, as it is the only test that needs a loop.
bool Rejected(const Song& song, int32_t type, int32_t songIndex, int32_t playlistIndex) {
  if (gFavoriteFilter == 1 && song.isFavorite == 0) return true;
  if (gFavoriteFilter == 2 && song.isFavorite != 0 && type != 3) return true;
  if (type == 3 && song.isFavorite == 0) return true;
  if (type >= 0 && type <= 2 && song.musicType != type) return true;
  return HeardLately(song, songIndex, playlistIndex);
}

int32_t LastPlaylist() { return std::max<int32_t>(0, static_cast<int32_t>(gPlaylists.size()) - 1); }

}  // namespace

// The result keeps its dot, as in ".mid"; a path without a dot gives an empty string.
std::string GetFileExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

bool LibraryHasType(int32_t type) {
  for (const Playlist& p : gPlaylists)
    for (const Song& s : p.songs)
      if (type == 3 ? s.isFavorite == 1 : s.musicType == type) return true;
  return false;
}

std::vector<SongRef> BuildWeightedSongs() { return musiccore::BuildWeightedList<SongRef>(gPlaylists, 1 << 20); }

// Puts each number in the list once more than its favourite count, so an even draw favours the
// liked ones: count 0 gives one entry, count 3 gives four. A negative count keeps the item out.
// With 5 stations, the radio-mode playlist at index 2 gets number 7.
std::vector<int32_t> BuildWeightedStations() {
  std::vector<int32_t> list;
  const auto add = [&](int32_t number, int32_t favoriteCount) {
    if (favoriteCount < 0) return;
    // The cap keeps a huge count from filling memory, and the 64-bit counter fits the comparison
    // with it.
    for (int64_t k = 0; k <= std::min<int64_t>(favoriteCount, 1 << 20); ++k) list.push_back(number);
  };
  const int32_t stations = static_cast<int32_t>(gStations.size());
  for (int32_t i = 0; i < stations; ++i) add(i, gStations[i].favoriteCount);
  for (size_t j = 0; j < gPlaylists.size(); ++j)
    if (gPlaylists[j].iRadioMode != 0) add(stations + static_cast<int32_t>(j), gPlaylists[j].favoriteCount);
  return list;
}

// Works on the settings' ratios themselves, not on copies, so a ratio zeroed here stays 0 for
// later calls until something sets it again. Returns the type that the draw falls on.
int32_t NormaliseTypeRatios() {
  if (!gRadioRemembered) {
    gRadioRemembered = true;
    gRememberedRadio = rawRadio;
  }
  if (gFirstPick) rawRadio = 0;
  if (gMp3SongCount < 1) rawMP3 = 0;
  if (gMidiSongCount < 1) rawMIDI = 0;
  if (gTrackerSongCount < 1) rawTracker = 0;
  if (gStationCount < 1) rawRadio = 0;
  if (gFavoriteSongCount < 1) rawFav = 0;
  // Without music folders in use only MIDI and stations are left, at 1 to 25 when there is a
  // station.
  if (gMusicFoldersInUse == 0 && !gFirstPick) {
    rawMP3 = rawTracker = rawFav = 0;
    rawMIDI = 1;
    if (gStationCount >= 1) rawRadio = 25;
  }
  int64_t sum = int64_t{rawFav} + rawTracker + rawMIDI + rawMP3 + rawRadio;
  // All ratios are 0, so the types that exist get default weights. With only MP3 and MIDI songs
  // present the sum becomes 1 + 50 = 51.
  if (sum == 0) {
    if (gMp3SongCount >= 1) rawMP3 = 1;
    if (gMidiSongCount >= 1) rawMIDI = 50;
    if (gTrackerSongCount >= 1) rawTracker = 1;
    if (gStationCount >= 1 && !gFirstPick) rawRadio = 30;
    sum = int64_t{rawFav} + rawTracker + rawMIDI + rawMP3 + rawRadio;
    if (sum < 0) {
      StopAllHandles();
      return -1;
    }
  }
  const int32_t r = Draw(gRatioRng, 0, 99);
  if (gFirstPick) {
    gFirstPick = 0;
    // Gives radio its saved ratio back, so that later picks can draw stations.
    rawRadio = gRememberedRadio;
  }
  return musiccore::TypeBand({rawFav, rawMIDI, rawMP3, rawTracker, rawRadio}, sum, r, musiccore::kDrawTracker);
}

// Picks evenly over all songs, without looking at type, favourite filter or history. With
// playlists of 4 and 6 songs, k = 5 passes the first (seen becomes 4) and lands on song 1 of the
// second. When nothing can be picked the result is all zeros and no history entry is made.
ChoiceItem PickRandomSong() {
  if (gPickSongCount < 1 || gPickPlaylistCount < 1) return {};
  const int32_t k = plat::Random() % gPickSongCount;
  int32_t seen = 0;
  const size_t lists = std::min<size_t>(gPlaylists.size(), static_cast<size_t>(gPickPlaylistCount));
  for (size_t p = 0; p < lists; ++p) {
    const auto& songs = gPlaylists[p].songs;
    if (k < seen + static_cast<int32_t>(songs.size())) {
      const int32_t s = k - seen;
      SetTypes(songs[s].musicType);
      PushHistory(songs[s].musicType, s, static_cast<int32_t>(p));
      return {static_cast<int32_t>(p), s, 0};
    }
    seen += static_cast<int32_t>(songs.size());
  }
  return {};
}

ChoiceItem ChooseNextSong() {
  const int32_t stationCount = static_cast<int32_t>(gStations.size());
  if (stationCount < 1) rawRadio = 0;

  int32_t type;
  if (gPlaylistMode == 0) {
    const bool valid = gActivePlaylist >= 0 && gActivePlaylist < static_cast<int32_t>(gPlaylists.size()) &&
                       !gPlaylists[gActivePlaylist].songs.empty();
    // One playlist plays without a ratio draw; its type is read from the extension of its first
    // song.
    type = valid ? TypeOfPath(gPlaylists[gActivePlaylist].songs[0].songPath) : kTypeUnknown;
  } else {
    type = NormaliseTypeRatios();
    // In modes 1 to 3 a station must be drawn afresh each time, so the flag of the last one must
    // not force another.
    if (gPlaylistMode >= 1 && gPlaylistMode <= 3) gRadioPlaying = 0;
  }

  // Stations (and playlists that play in radio mode).
  if ((gPlaylistMode != 0 && type == 4) || (gRadioPlaying && stationCount >= 1)) {
    // In mode 4 the user steps through the stations by hand, so the index is left alone.
    if (gPlaylistMode != 4) {
      const std::vector<int32_t> weighted = BuildWeightedStations();
      if (!weighted.empty())
        gStationIndex = weighted[Draw(gChoiceRng, 0, static_cast<int32_t>(weighted.size()) - 1)];
    }
    if (gStationIndex < stationCount) {
      gRadioPlaying = 1;
      SetTypes(kTypeStation);
      PushHistory(kTypeStation, gStationIndex, gStationIndex);
      return {gStationIndex, 0, 0};
    }
    const int32_t p = gStationIndex - stationCount;
    if (p < static_cast<int32_t>(gPlaylists.size()) && !gPlaylists[p].songs.empty()) {
      // The clamp keeps a stored count that disagrees with the list inside it; the check for an
      // empty list above ensures that its upper bound is at least 1.
      const int32_t count = std::clamp<int32_t>(gPlaylists[p].songCount, 1,
                                                static_cast<int32_t>(gPlaylists[p].songs.size()));
      const int32_t s = Draw(gChoiceRng, 0, count - 1);
      gRadioPlaying = 0;
      const int32_t songType = TypeOfPath(gPlaylists[p].songs[s].songPath);
      SetTypes(songType);
      PushHistory(songType, s, p);
      return {p, s, 0};
    }
    return {};
  }

  gRadioPlaying = 0;
  const int32_t playlistCount = static_cast<int32_t>(gPlaylists.size());
  if (gShuffle == 0) {
    if (playlistCount < 1) return {};
    if (gActivePlaylist < 0 || gActivePlaylist >= playlistCount) gActivePlaylist = 0;
    // Past the last song, order moves to song 0 of the next playlist, and from the last playlist
    // back to the first.
    ++gOrderSongIndex;
    if (gOrderSongIndex >= static_cast<int32_t>(gPlaylists[gActivePlaylist].songs.size())) {
      gOrderSongIndex = 0;
      gActivePlaylist = gActivePlaylist + 1 >= playlistCount ? 0 : gActivePlaylist + 1;
    }
    const auto& songs = gPlaylists[gActivePlaylist].songs;
    // An empty playlist has no song 0 to read, so its type is unknown.
    const int32_t musicType = gOrderSongIndex < static_cast<int32_t>(songs.size())
                                  ? songs[gOrderSongIndex].musicType : kTypeUnknown;
    SetTypes(musicType);
    PushHistory(musicType, gOrderSongIndex, gActivePlaylist);
    return {gActivePlaylist, gOrderSongIndex, 0};
  }

  std::vector<SongRef> list;
  if (gPlaylistMode == 0) {
    if (gActivePlaylist >= 0 && gActivePlaylist < playlistCount)
      for (size_t s = 0; s < gPlaylists[gActivePlaylist].songs.size(); ++s)
        list.push_back({gActivePlaylist, static_cast<int32_t>(s)});
  } else {
    list = BuildWeightedSongs();
  }
  gWeightedCount = static_cast<int32_t>(list.size());
  if (list.empty()) return {};
  // No draw could match a type that the library lacks, so a song of another type is taken.
  if (!LibraryHasType(type)) return PickRandomSong();

  for (int draws = 0; draws < kMaxRejectedDraws; ++draws) {
    const SongRef ref = list[Draw(gChoiceRng, 0, static_cast<int32_t>(list.size()) - 1)];
    const Song& song = gPlaylists[ref.playlist].songs[ref.song];
    // Mode 0 skips the filters and the history, so there the first draw is taken.
    if (gPlaylistMode != 0 && Rejected(song, type, ref.song, ref.playlist)) continue;
    SetTypes(song.musicType);
    PushHistory(song.musicType, ref.song, ref.playlist);
    return {ref.playlist, ref.song, 0};
  }
  return PickRandomSong();
}

// Goes round 1, 2, 3, 4, 0 and back to 1. Modes 4 and 0 hold several steps, one for each station
// or playlist, and are left only past the last one.
void NextPlaylistMode() {
  const int32_t playlistCount = static_cast<int32_t>(gPlaylists.size());
  const int32_t stationCount = static_cast<int32_t>(gStations.size());
  switch (gPlaylistMode) {
    case 1: gPlaylistMode = 2; gFavoriteFilter = 1; break;
    case 2: gPlaylistMode = 3; gFavoriteFilter = 2; break;
    case 3:
      gPlaylistMode = 4; gFavoriteFilter = 0; gRadioPlaying = 1; gStationIndex = 0;
      break;
    case 4:
      if (++gStationIndex >= stationCount) {
        gPlaylistMode = 0; gRadioPlaying = 0; gActivePlaylist = 0; gOrderSongIndex = -1;
      }
      break;
    case 0:
      gOrderSongIndex = -1;
      if (++gActivePlaylist >= playlistCount) {
        gPlaylistMode = 1; gActivePlaylist = 0;
      }
      break;
    default: break;
  }
  PlayNextSong();
}

// The same round backwards: modes 4 and 0 are entered at their last station or playlist and left
// below index 0.
void PreviousPlaylistMode() {
  const int32_t stationCount = static_cast<int32_t>(gStations.size());
  switch (gPlaylistMode) {
    case 1: gPlaylistMode = 0; gActivePlaylist = LastPlaylist(); gOrderSongIndex = -1; break;
    case 2: gPlaylistMode = 1; gFavoriteFilter = 0; break;
    case 3: gPlaylistMode = 2; gFavoriteFilter = 1; break;
    case 4:
      if (--gStationIndex < 0) {
        gPlaylistMode = 3; gRadioPlaying = 0; gFavoriteFilter = 2;
        gActivePlaylist = LastPlaylist(); gOrderSongIndex = -1;
      }
      break;
    case 0:
      gOrderSongIndex = -1;
      if (--gActivePlaylist < 0) {
        gPlaylistMode = 4; gRadioPlaying = 1; gStationIndex = std::max(0, stationCount - 1);
      }
      break;
    default: break;
  }
  PlayNextSong();
}

void ResetSongChoice(uint32_t seed) {
  gPlaylistMode = 1;
  gShuffle = 1;
  gFavoriteFilter = 0;
  gActivePlaylist = 0;
  gOrderSongIndex = -1;
  gStationIndex = 0;
  gRadioPlaying = 0;
  gWeightedCount = 0;
  gFirstPick = 1;
  gRadioRemembered = false;
  gRememberedRadio = 0;
  gChoiceRng.seed(seed ? seed : std::random_device{}());
  // The offset of 1 gives the ratio generator another sequence than the choice generator, while
  // both stay repeatable.
  gRatioRng.seed(seed ? seed + 1 : std::random_device{}());
}

}  // namespace sonavox
