#include "jukebox/Playback.h"

int32_t gPlayingSongFolder = 0, gPlayingSongIndex = 0;
int32_t gSongFolder = 0, gSongIndex = 0;
int32_t gSongCountTotal = 0;
double gSongEndTime = 0.0, gSongStartTime = 0.0;
int32_t gShuffleGame = 0;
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
