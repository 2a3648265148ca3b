#pragma once
// The in-game jukebox: the game's music and its side of the file link with
// the companion program.
#include <cstdint>

class MusicLibrary {
 public:
  virtual ~MusicLibrary() = default;
  // Whether the library was read or scanned this run. A library that never
  // was is not written back, so the files of the companion stay as they are.
  bool loaded = false;
};

extern MusicLibrary gMusicLibrary;
extern float gMusicVolume;   // 0..1, 0.5 at start
extern float gMasterVolume;  // 0..1: scales the music and every effect

// Reads the first line of "MusicRunning.txt": true only for exactly "yes".
bool IsCompanionRunning();
// Rewrites "MusicRunning.txt" with the text and no line end.
int WriteMusicRunningFlag(const char* text);
int BuildSongFavs();
int WriteSongFavs(const char* fileName);
int WriteMusicLibraryCache(const char* path, MusicLibrary& library);
// The audio start-up: opens the mixer and loads the arena's effect sounds.
int InitJukebox(int flag, int startMusic);
// Stops and frees the music streams and sound fonts and lets the audio go.
void FreeJukeboxAudio();
// The jukebox panel over the current screen (flag 0 from the frame); 1.
int RunJukeboxPanel(int flag);
