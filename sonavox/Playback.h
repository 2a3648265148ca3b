#pragma once
// The playback engine: one song or station at a time on two handle pairs,
// crossfaded on every change, each local song cut to a random play window.
// The audio library is the platform mixer; its handles are plat::AudioHandle.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/Mixer.h"

namespace sonavox {

using Handle = plat::AudioHandle;

// The two pairs: {musicStream, trackerStream} and {musicStreamNext,
// trackerStreamNext}. Shared with the fade-out thread.
extern std::atomic<Handle> musicStream, musicStreamNext, trackerStream, trackerStreamNext;
extern std::atomic<uint8_t> gSideToggle;  // 0: the main pair is heard
extern std::atomic<uint32_t> gFadeRunning;
extern std::mutex gFadeMutex;  // the fade-out release, and a song change while it runs

extern int32_t gSongType;      // type of what plays (3 for a station)
extern int32_t gPrevSongType;  // type of what played before
extern int32_t gCurrentPlaylist, gCurrentSong;
// The library song the two indices name, or null; the station playing, or null.
struct Song;
struct Station;
Song* CurrentSong();
Station* PlayingStation();
extern std::string gSongTitle;
extern std::string gCurrentSongPath;
extern double gStartPosition, gPlayEndTime;
extern Handle gCurrentChannel;
extern uint64_t gPositionBytes, gLengthBytes;
extern double gPositionSeconds, gLengthSeconds;
extern std::string gRadioName;   // "icy-name" of the playing station
extern std::string gRadioTitle;  // "StreamTitle" of the playing station
extern std::string gRadioGenre;  // "icy-genre" of the playing station
extern std::string gKnownRadioName;
extern int32_t gVolumeState;
extern uint8_t gSongChanged, gVolumeNotice, gVolumeNoticeTimer;

// History walk and the game's play request (read by PlayNextSong).
extern int32_t gHistoryStep;  // 0 choose anew, 1 step forward, 2 step back
extern uint8_t gPlayRequestPending;
extern int32_t gPlayRequestPlaylist, gPlayRequestSong;
// A pick of the player's (a cell of the list, a search result, the game's
// PLAY_SONG) ends a walk through the history: the next change plays the
// pick, and a walk starts again from the newest entry.
void EndHistoryWalk();

// How the audio library opens its device (tests ask for the manual null
// device); the mixer it plays on.
extern plat::MixerOptions gAudioOptions;
plat::Mixer& AudioMixer();

// The time the fade-out threads wait by: real milliseconds, or (for tests)
// a clock that only AdvanceFadeClock moves.
void UseManualFadeClock(bool manual);
void AdvanceFadeClock(int32_t ms);
// Blocks until no fade-out thread is alive (tests, shutdown).
void WaitForFadeThreads();
int32_t LiveFadeThreads();

// FADE_DURATION_MS as the waits and slides use it: held to 0..20,000 ms.
int32_t FadeMs();

bool StartAudioEngine();  // opens the mixer and makes the initial font choice
void StartMusic();
void PlayNextSong();
Handle LoadTrackerStream(int32_t playlist, int32_t song);
Handle LoadMusicStream(int32_t playlist, int32_t song);
void PlanTrackerPlay(Handle channel);
void PlanStreamPlay(Handle channel);
// The body of a detached fade-out thread: waits until `deadline` on the fade
// clock, then releases the pair not heard, unless the waiting fade-outs were
// ended since `epoch`.
void RunFadeOutThread(int64_t deadline, uint64_t epoch);
void TogglePause();
void UpdatePosition();
void ApplyVolume();
void ToggleVolumeLevel();
int UpdateRadioTags(Handle channel);
// The tag reading of UpdateRadioTags over the texts a station sent: ICY
// headers, HTTP headers (name:value strings) and the metadata string.
int ApplyRadioTags(const std::string* icy, size_t icyCount, const std::string* http,
                   size_t httpCount, const std::string& meta);
void FreeAudio();
int RestartAudioEngine();
// Stops and frees the four handles.
void StopAllHandles();
// The heard channel by the selection rule of the type and the side.
Handle HeardChannel();

void ResetPlayback();

}  // namespace sonavox
