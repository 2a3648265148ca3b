/*
 * Chooses which song plays next and remembers the choices. CountMusicLibrary counts the library
 * and clears the weights of kinds without songs, so it has to run after the library changes and
 * before a pick. PickNextJukeboxSong then either steps through the folders in order or, with
 * shuffle on, draws from a list until a song passes the filters and the drawn kind. A successful
 * pick ends in Take, which updates the shared song kinds and appends to the history that the
 * playback code walks back and forth.
 */
#include "jukebox/SongChoice.h"

#include <algorithm>

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "musiccore/TypeDraw.h"
#include "musiccore/WeightedList.h"
#include "platform/Random.h"

int32_t gLibMidiCountGame = 0, gLibMp3CountGame = 0, gLibTrackerCountGame = 0;
int32_t gFavoriteSongCountGame = 0;
int32_t gStationCountGame = 0;
int32_t gFolderCountGame = 0;
int32_t gMidiSongCountGame = 0, gMp3SongCountGame = 0, gTrackerSongCountGame = 0;
int32_t gRadioWeightGame = 0;
int32_t gPlaylistModeGame = 1;
int32_t gFavoritesFilterGame = 0;
// The song starts at -1 because the ordered pick steps forward before it plays, which makes song 0
// the first one.
int32_t gPlaylistFolderGame = 0, gPlaylistSongGame = -1;
int32_t gLastPickListSizeGame = 0;
int32_t gFirstPickGame = 1;
std::vector<HistoryEntry> gHistoryGame;
int32_t gHistoryCountGame = 0, gHistoryPosGame = 0, gHistoryStepGame = 0;

namespace {

// Ends the drawing when the filters leave no song, or hardly one, that could be accepted.
constexpr int kMaxRejectedDraws = 10000;

int32_t FolderCount() { return static_cast<int32_t>(gMusicLibrary.folders.size()); }

// A folder out of range counts as empty, so callers can test a song index against this without
// checking the folder first.
int32_t SongCountOf(int32_t folder) {
  if (folder < 0 || folder >= FolderCount()) return 0;
  return static_cast<int32_t>(gMusicLibrary.folders[folder].songs.size());
}

// A pick: the kinds of the song before and of this one, and its history entry.
JukeboxItem Take(int32_t folder, int32_t song) {
  int32_t type = -1;
  if (song >= 0 && song < SongCountOf(folder)) type = gMusicLibrary.folders[folder].songs[song].musicType;
  // The old kind has to be saved before it is overwritten: the song change finds the handle to
  // fade out by it.
  gPrevSongTypeGame = gSongType;
  gSongType = type;
  AdvanceHistoryIndex(type, song, folder);
  return {folder, song, 0};
}

// Type 3 asks for a favourite, 0 to 2 ask for that music type, and other values set no limit of
// kind. Filter 1 admits favourites alone; filter 2 keeps them out unless a favourite was asked
// for.
bool Rejected(const JukeboxSong& song, int32_t type) {
  if (gFavoritesFilterGame == 1 && song.isFavorite == 0) return true;
  if (gFavoritesFilterGame == 2 && song.isFavorite != 0 && type != 3) return true;
  if (type == 3 && song.isFavorite == 0) return true;
  if (type >= 0 && type <= 2 && song.musicType != type) return true;
  return false;  // the game keeps no recent history to avoid
}

// The plain uniform pick over every song of the library in folder order.
JukeboxItem PickUniformSong() {
  // Also keeps the remainder below from dividing by zero. With folders of 3 and 4 songs, k = 5
  // passes the first folder (seen becomes 3) and gives song 2 of the second.
  if (gSongCountTotal < 1) return {};
  const int32_t k = plat::Random() % gSongCountTotal;
  int32_t seen = 0;
  for (int32_t f = 0; f < FolderCount(); ++f) {
    const int32_t n = SongCountOf(f);
    if (k < seen + n) return Take(f, k - seen);
    seen += n;
  }
  return {};
}

}  // namespace

void CountMusicLibrary() {
  gLibMidiCountGame = gLibMp3CountGame = gLibTrackerCountGame = 0;
  gFavoriteSongCountGame = 0;
  gSongCountTotal = 0;
  gStationCountGame = 0;
  for (const MusicFolder& folder : gMusicLibrary.folders) {
    for (const JukeboxSong& song : folder.songs) {
      if (song.musicType == 0) ++gLibMidiCountGame;
      if (song.musicType == 1) ++gLibMp3CountGame;
      if (song.musicType == 2) ++gLibTrackerCountGame;
      if (song.favoriteCount >= 1) ++gFavoriteSongCountGame;
    }
  }
  gSongCountTotal = gLibMidiCountGame + gLibMp3CountGame + gLibTrackerCountGame;
  gFolderCountGame = static_cast<int32_t>(gMusicLibrary.folders.size());
  gMidiSongCountGame = gLibMidiCountGame;
  gMp3SongCountGame = gLibMp3CountGame;
  gTrackerSongCountGame = gLibTrackerCountGame;
  // Weights: [0] favourites, [1] MIDI, [2] MP3, [3] tracker.
  if (gFavoriteSongCountGame <= 0) gSongTypeWeights[0] = 0;
  if (gLibMp3CountGame <= 0) gSongTypeWeights[2] = 0;
  if (gLibMidiCountGame <= 0) gSongTypeWeights[1] = 0;
  if (gLibTrackerCountGame <= 0) gSongTypeWeights[3] = 0;
  if (gStationCountGame <= 0) gRadioWeightGame = 0;
}

// The dot belongs to the result: "a/b.mid" gives ".mid". A path without a dot gives an empty
// string.
std::string GetSongExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::vector<SongRef> BuildWeightedSongList() {
  // A favourite count from a damaged file must not fill the memory.
  return musiccore::BuildWeightedList<SongRef>(gMusicLibrary.folders, 1 << 16);
}

int32_t ChooseSongCategory() {
  // These are references, so each change below is written to the shared weights and lasts beyond
  // this pick.
  int32_t& fav = gSongTypeWeights[0];
  int32_t& midi = gSongTypeWeights[1];
  int32_t& mp3 = gSongTypeWeights[2];
  int32_t& tracker = gSongTypeWeights[3];
  // The radio weight counts on no pick but a later one; the game has no
  // stations, so it is 0 on every pick.
  if (gFirstPickGame || gStationCountGame < 1) gRadioWeightGame = 0;
  if (gMp3SongCountGame < 1) mp3 = 0;
  if (gMidiSongCountGame < 1) midi = 0;
  if (gTrackerSongCountGame < 1) tracker = 0;
  if (gFavoriteSongCountGame < 1) fav = 0;
  // Summed in 64 bits, so that large weights cannot overflow.
  int64_t sum = int64_t{fav} + tracker + midi + mp3 + gRadioWeightGame;
  if (sum == 0) {
    // With no weight left, each music type that has songs gets weight 1, so they start out equal.
    if (gMp3SongCountGame >= 1) mp3 = 1;
    if (gMidiSongCountGame >= 1) midi = 1;
    if (gTrackerSongCountGame >= 1) tracker = 1;
    if (gStationCountGame >= 1 && !gFirstPickGame) gRadioWeightGame = 50;
    sum = int64_t{fav} + tracker + midi + mp3 + gRadioWeightGame;
    if (sum < 0) {
      StopJukeboxStreams(1);
      return -1;
    }
  }
  // The draw is out of 100 while the weights may add up to anything, so the sum is handed over
  // with them.
  const int32_t r = plat::Random() % 100;
  gFirstPickGame = 0;
  return musiccore::TypeBand({fav, midi, mp3, tracker, gRadioWeightGame}, sum, r, musiccore::kDrawMidi);
}

JukeboxItem PickNextJukeboxSong(int32_t forcedType) {
  // Favourites mode without a favourite would find nothing to play, so mode and filter are
  // switched for this pick and the later ones.
  if (gPlaylistModeGame == 2 && gFavoriteSongCountGame < 1) {
    gFavoritesFilterGame = 2;
    gPlaylistModeGame = 3;
  }
  int32_t type = forcedType;
  if (type < 0) {
    if (gPlaylistModeGame == 0) {
      // In folder mode the first song's extension stands for the whole folder, and no category is
      // drawn.
      type = SongCountOf(gPlaylistFolderGame) > 0
                 ? MusicTypeOfFile(GetSongExtension(gMusicLibrary.folders[gPlaylistFolderGame].songs[0].path))
                 : -1;
    } else {
      type = ChooseSongCategory();
    }
  }

  if (gShuffleGame == 0) {
    if (FolderCount() < 1) return {};
    if (gPlaylistFolderGame < 0 || gPlaylistFolderGame >= FolderCount()) gPlaylistFolderGame = 0;
    // From song 2 of a folder of 3 the step gives 3, which is out of range, so song 0 of the next
    // folder follows; after the last folder comes folder 0.
    ++gPlaylistSongGame;
    if (gPlaylistSongGame < 0 || gPlaylistSongGame >= SongCountOf(gPlaylistFolderGame)) {
      gPlaylistSongGame = 0;
      gPlaylistFolderGame = gPlaylistFolderGame + 1 >= FolderCount() ? 0 : gPlaylistFolderGame + 1;
    }
    return Take(gPlaylistFolderGame, gPlaylistSongGame);
  }

  std::vector<SongRef> list;
  if (gPlaylistModeGame == 0) {
    for (int32_t s = 0; s < SongCountOf(gPlaylistFolderGame); ++s) list.push_back({gPlaylistFolderGame, s});
  } else {
    list = BuildWeightedSongList();
  }
  gLastPickListSizeGame = static_cast<int32_t>(list.size());
  if (list.empty()) return {};
  for (int draws = 0; draws < kMaxRejectedDraws; ++draws) {
    // A song listed twice is drawn twice as often, which is how the list's weighting takes effect.
    const SongRef ref = list[plat::Random() % static_cast<int32_t>(list.size())];
    const JukeboxSong& song = gMusicLibrary.folders[ref.folder].songs[ref.song];
    // Folder mode skips the filters, so its first draw is taken.
    if (gPlaylistModeGame != 0 && Rejected(song, type)) continue;
    return Take(ref.folder, ref.song);
  }
  // The last resort ignores filters and kind, so that music goes on even when no draw was
  // accepted.
  return PickUniformSong();
}

// The position moves to the new entry, so a later Previous steps back from the newest pick.
void AdvanceHistoryIndex(int32_t type, int32_t song, int32_t folder) {
  gHistoryGame.push_back({type, song, folder});
  gHistoryCountGame = static_cast<int32_t>(gHistoryGame.size());
  gHistoryPosGame = gHistoryCountGame - 1;
}

// The type weights and library counts stay as they are; CountMusicLibrary sets the counts.
void ResetJukeboxSongChoice() {
  gPlaylistModeGame = 1;
  gFavoritesFilterGame = 0;
  gPlaylistFolderGame = 0;
  gPlaylistSongGame = -1;
  gLastPickListSizeGame = 0;
  gFirstPickGame = 1;
  gHistoryGame.clear();
  gHistoryCountGame = gHistoryPosGame = gHistoryStepGame = 0;
}
