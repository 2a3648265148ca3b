#pragma once
// The game's own music engine: four handles in two pairs, a song cut to a
// random play window, a crossfade into the idle pair at every change and the
// faded pair released by a step of the frame, counted in frame units.
#include <cstdint>
#include <string>

#include "jukebox/SongChoice.h"
#include "platform/Mixer.h"
#include "platform/MusicLink.h"

// What Sonavox plays, as songInfo.txt tells it (the layout both programs share).
using SongInfoRecord = plat::SongInfoRecord;

// The two pairs: {gMusicStream, gTrackerStream} and {gMusicStreamNext,
// gTrackerStreamNext}; a freed handle's variable is 0.
extern uint32_t gMusicStream, gMusicStreamNext, gTrackerStream, gTrackerStreamNext;
// 0: the main pair is heard and the next song goes into the next pair.
extern uint8_t gJukeboxSide;
// The kind of the song playing and of the one before it (0 MIDI, 1 MP3,
// 2 tracker, -1 unknown).
extern int32_t gSongType, gPrevSongTypeGame;
// Folder and song last loaded, and the frame's copies of them.
extern int32_t gPlayingSongFolder, gPlayingSongIndex;
extern int32_t gSongFolder, gSongIndex;
extern int32_t gSongCountTotal;
// Where the song started and where it is left (seconds of song position).
extern double gSongStartTime, gSongEndTime;
// The heard handle, its position and length (set by UpdateStreamTimes;
// -1 seconds when the handle is not valid).
extern uint32_t gCurrentChannelGame;
extern uint64_t gSongPositionBytes, gSongLengthBytes;
extern double gSongPositionSeconds, gSongLengthSeconds;
extern std::string gJukeboxTitle;  // display name of the song last loaded
extern int32_t gShuffleGame;
// The release of the faded pair: pending from a song change until the frame
// step has counted 1.1 fade times (frame units).
extern uint32_t gFadeCleanupPending;
extern float gFadeCleanupTimer;
// Set at each song change: the panels refresh their title.
extern int32_t gJukeboxTitleRefresh;
extern SongInfoRecord gSongInfo;

// How the audio starts its device (tests ask for the manual null device).
extern plat::MixerOptions gJukeboxAudioOptions;

// The first song: chosen, loaded into the main pair and faded in; then the
// "Music" setting reads 1.
void StartJukeboxMusic();
// The crossfade to the next song (history walk, the song list's request or a
// new choice).
void PlayNextJukeboxSong();
// Stops and frees each of the four handles that is set (every one with force).
void StopJukeboxStreams(int32_t force);
// Load the song into the idle pair; 0 on failure (said on standard output).
uint32_t LoadNextTrackerSong(int32_t folder, int32_t song);
uint32_t LoadNextStreamSong(int32_t folder, int32_t song);
// The play window of a loaded module or stream: gSongStartTime, gSongEndTime.
void PlanTrackerSong(uint32_t channel);
void PlanStreamSong(uint32_t channel);
double RandomPlayTime();
double RandomStartPosition(double length);
double PlanEndTime(double length, double start);
void FadeOutStream(uint32_t channel);
void FadeInStream(uint32_t channel);
// The heard handle and its position and length.
void UpdateStreamTimes();
// One frame of the release of the faded pair (while gFadeCleanupPending).
void ReleaseFadedSide();
// The crossfade time as the slides and the release use it: 0..20,000 ms.
int32_t JukeboxFadeMs();

// Reads songInfo.txt (binary) into the record; a missing file is said on the
// error stream, a short one changes only the fields it holds whole.
int ReadSongInfo(SongInfoRecord* record, const char* fileName);
// How often the song gSongIndex of folder gSongFolder has been played.
int32_t CurrentSongPlayCount();

// Where the next song comes from: the song list's play request, which ends
// a history walk; else the history walk (gHistoryStepGame 1 steps forward,
// 2 replays the entry the Previous control stepped back to); else a new
// choice.
JukeboxItem NextJukeboxItem();
// After a song change: a walk that has reached the newest entry ends, and
// the next change chooses anew.
void EndHistoryWalk();
// The Previous control: steps the history back one entry and plays it;
// nothing at the first entry.
void ReplayHistorySong();

// The engine as before its first start (handles forgotten, not freed).
void ResetJukeboxPlayback();
