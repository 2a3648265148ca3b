#include "jukebox/Playback.h"

#include "jukebox/SongList.h"
#include "jukebox/MusicLibrary.h"

int32_t gPlayingSongFolder = 0, gPlayingSongIndex = 0;
int32_t gSongFolder = 0, gSongIndex = 0;
int32_t gSongCountTotal = 0;
double gSongEndTime = 0.0, gSongStartTime = 0.0;
int32_t gShuffleGame = 0;
int32_t gSongType = 0, gPrevSongTypeGame = 0;
SongInfoRecord gSongInfo;
int32_t gPlayedSongCount = 0, gHistoryLength = 0;
uint32_t gHistoryReplay = 0;
double gStreamPosition = 0.0, gStreamLength = 0.0;

// No stream plays yet: starting, stopping and skipping change nothing.
int StartJukeboxMusic() { return 0; }
int StopJukeboxStreams(int) { return 1; }
int PlayNextJukeboxSong(int, int, int, int) { return 0; }

int UpdateStreamTimes() {
  gStreamPosition = 0.0;
  gStreamLength = 0.0;
  return 1;
}


int32_t CurrentSongPlayCount() { return 0; }

JukeboxItem NextJukeboxItem() {
  if (gHistoryStepGame == 1 || gHistoryStepGame == 2) {
    if (gHistoryStepGame == 1) ++gHistoryPosGame;
    gHistoryStepGame = 1;
    if (gHistoryPosGame < 0 || gHistoryPosGame >= gHistoryCountGame ||
        gHistoryPosGame >= static_cast<int32_t>(gHistoryGame.size())) {
      // A walk past either end of the history: choose anew.
      gHistoryStepGame = 0;
      gHistoryPosGame = gHistoryCountGame - 1;
      return PickNextJukeboxSong(-1);
    }
    const HistoryEntry& e = gHistoryGame[gHistoryPosGame];
    gPrevSongTypeGame = gSongType;
    gSongType = e.songType;
    return {e.plistIndex, e.songIndex, 0};
  }
  if (gPlayRequestPending) {
    gPlayRequestPending = 0;
    gPrevSongTypeGame = gSongType;
    const auto& folders = gMusicLibrary.folders;
    const bool known = gPlayRequestFolder >= 0 && gPlayRequestFolder < static_cast<int32_t>(folders.size()) &&
                       gPlayRequestSong >= 0 &&
                       gPlayRequestSong < static_cast<int32_t>(folders[gPlayRequestFolder].songs.size());
    gSongType = known ? folders[gPlayRequestFolder].songs[gPlayRequestSong].musicType : -1;
    return {gPlayRequestFolder, gPlayRequestSong, 0};
  }
  return PickNextJukeboxSong(-1);
}

void EndHistoryWalk() {
  if (gHistoryStepGame != 0 && gHistoryPosGame >= gHistoryCountGame - 1) {
    gHistoryStepGame = 0;
    gHistoryPosGame = gHistoryCountGame - 1;
  }
}

void ReplayHistorySong() {
  if (gHistoryPosGame <= 0) return;
  --gHistoryPosGame;
  gHistoryStepGame = 2;
  PlayNextJukeboxSong(0, 0, 0, 0);
}
