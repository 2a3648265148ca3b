#pragma once
// The game's own music engine as the frame drives it: the playing song, the
// stream times, the history and the now-playing record shared with the
// companion program. Until the engine plays, no song plays and every time
// reads 0.
#include <cstdint>

#include "platform/MusicLink.h"

// What Sonavox plays, as songInfo.txt tells it (the layout both programs share).
using SongInfoRecord = plat::SongInfoRecord;

extern int32_t gPlayingSongFolder, gPlayingSongIndex;
extern int32_t gSongFolder, gSongIndex;
extern int32_t gSongCountTotal;
extern double gSongEndTime, gSongStartTime;
extern int32_t gShuffleGame;
// 1 while the jukebox panel's song-search box is open.
extern uint32_t gSongSearchOpen;
extern SongInfoRecord gSongInfo;
extern int32_t gPlayedSongCount, gHistoryLength;
extern uint32_t gHistoryReplay;
extern double gStreamPosition, gStreamLength;  // seconds, set by UpdateStreamTimes

int StartJukeboxMusic();
int StopJukeboxStreams(int flag);
int PlayNextJukeboxSong(int a, int b, int c, int d);
int UpdateStreamTimes();
// Reads songInfo.txt (binary) into the record; a missing file is said on the
// error stream, a short one changes only the fields it holds whole.
int ReadSongInfo(SongInfoRecord* record, const char* fileName);
// How often the current song has been played.
int32_t CurrentSongPlayCount();
