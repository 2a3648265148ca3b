#include "jukebox/SongChoice.h"

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"

int32_t gLibMidiCountGame = 0, gLibMp3CountGame = 0, gLibTrackerCountGame = 0;
int32_t gFavoriteSongCountGame = 0;
int32_t gStationCountGame = 0;
int32_t gFolderCountGame = 0;
int32_t gMidiSongCountGame = 0, gMp3SongCountGame = 0, gTrackerSongCountGame = 0;
int32_t gRadioWeightGame = 0;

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
