#pragma once
// The playback engine, in the least form the song choice and the shell need
// today: the type of what plays, the station tags, and the calls that will
// load and fade songs. Nothing sounds yet.
#include <cstdint>
#include <string>

namespace sonavox {

extern int32_t gSongType;      // type of what plays (3 for a station)
extern int32_t gPrevSongType;  // type of what played before
extern std::string gRadioName;   // "icy-name" of the playing station
extern std::string gRadioGenre;  // "icy-genre" of the playing station
extern std::string gCurrentSongPath;

// Chooses the first item (ChooseNextSong); it will load and play it.
void StartMusic();
// Chooses the next item; it will load it into the idle pair and crossfade.
void PlayNextSong();
// Will stop every handle and free the audio library.
void FreeAudio();
// Will stop the four handles and free the two tracker modules.
void StopAllHandles();

void ResetPlayback();

}  // namespace sonavox
