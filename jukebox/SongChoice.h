#pragma once
// The game's own song choice: the library's counts by kind and the weights of
// the kinds the library lacks.
#include <cstdint>

extern int32_t gLibMidiCountGame, gLibMp3CountGame, gLibTrackerCountGame;
extern int32_t gFavoriteSongCountGame;  // songs with a favourite count of 1 or more
extern int32_t gStationCountGame;       // the game has no stations: always 0
extern int32_t gFolderCountGame;
// Copies of the three kind counts, as the local panel shows them.
extern int32_t gMidiSongCountGame, gMp3SongCountGame, gTrackerSongCountGame;
extern int32_t gRadioWeightGame;  // no stations: 0

// Counts the library's songs by kind (gSongCountTotal: MIDI, MP3 and tracker
// songs) and its favourites, and sets to 0 the weight of every kind the
// library lacks.
void CountMusicLibrary();
