#pragma once
// The in-game jukebox: the game's music and its side of the file link with
// the companion program.
#include <cstdint>
#include <string>

#include "jukebox/MusicLibrary.h"

extern float gMusicVolume;   // 0..1, 0.5 at start: the music's volume
extern float gMasterVolume;  // 0..1: the volume of the sound effects (not the music)
// 1 while the game's own engine makes the music, 0 while Sonavox does; settled
// once at start, before the window exists.
extern uint8_t gOwnMusicEngine;

// The engine's settings, kept in the last-run record: the crossfade time,
// how long a song plays (seconds), the weights of the four song kinds
// (favourites, MIDI, MP3, tracker), and after how many MIDI songs the sound
// font changes (0 never).
extern int32_t gFadeDurationMs;
extern int32_t gSongPlayMin, gSongPlayMax;
extern int32_t gSongTypeWeights[4];
extern int32_t gSongsPerSoundFontGame;
// The jukebox panel's looks, kept in the last-run record: the alphas of its
// two layers, its animation speed, text scheme (0..5) and backdrop (0..14).
extern int32_t gJukeboxPanelAlpha;
extern int32_t gJukeboxPanelAlpha2;
extern float gJukeboxAnimationSpeed;
extern int32_t gJukeboxTextScheme;
extern int32_t gJukeboxBackdrop;
// Where the panel floats: its top-left corner (550, 125 at start and when F4
// shows it).
extern int32_t gJukeboxPanelPos[2];
// The file the game's own engine plays now ("" while none plays).
constexpr int kSongPathSize = 260;
extern char gJukeboxSongPath[kSongPathSize];

// Reads the first line of "MusicRunning.txt": true only for exactly "yes".
bool IsCompanionRunning();
// Rewrites "MusicRunning.txt" with the text and no line end.
int WriteMusicRunningFlag(const char* text);
// Replaces commands.txt with the one line (and a line end) for Sonavox.
void SendCompanionCommand(const std::string& line);
// The audio start-up: the mixer, the sound fonts (the first listed one the
// default of MIDI streams), the library (once a run), the first song while
// the game makes its own music, and the arena's effect sounds. A failure
// shows its message box and ends it there (no library, no effect sounds);
// returns 1 when it ran to its end.
int InitJukebox();
// Stops and frees the music streams and sound fonts and lets the audio go.
void FreeJukeboxAudio();
// Lets the audio go and starts it again: the fonts, the first song and the
// effect sounds anew (their volumes stay); the library stays as it is.
// Returns 1.
int RestartJukebox();
// The jukebox panel over the current screen (0 from the frame, 1 acts as
// Next, 2 as Previous).
void RunJukeboxPanel(int32_t action);

// The music volume on the heard handle at once; none heard does nothing.
void ApplyMusicStreamVolume(float volume);
