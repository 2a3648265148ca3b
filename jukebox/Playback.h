#pragma once
// The game's own music engine as the frame drives it: the playing song, the
// stream times, the history and the now-playing record shared with the
// companion program. Until the engine plays, no song plays and every time
// reads 0.
#include <cstdint>

#include "jukebox/SongChoice.h"
#include "platform/MusicLink.h"

// What Sonavox plays, as songInfo.txt tells it (the layout both programs share).
using SongInfoRecord = plat::SongInfoRecord;

extern int32_t gPlayingSongFolder, gPlayingSongIndex;
extern int32_t gSongFolder, gSongIndex;
extern int32_t gSongCountTotal;
extern double gSongEndTime, gSongStartTime;
extern int32_t gShuffleGame;
// The kind of the song playing and of the one before it (0 MIDI, 1 MP3,
// 2 tracker, -1 unknown).
extern int32_t gSongType, gPrevSongTypeGame;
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

// Where the next song comes from: the history walk (gHistoryStepGame 1 steps
// forward, 2 replays the entry the Previous control stepped back to), else
// the song list's play request, else a new choice.
JukeboxItem NextJukeboxItem();
// After a song change: a walk that has reached the newest entry ends, and
// the next change chooses anew.
void EndHistoryWalk();
// The Previous control: steps the history back one entry and plays it;
// nothing at the first entry.
void ReplayHistorySong();
