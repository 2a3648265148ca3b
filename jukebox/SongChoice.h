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

#include <string>
#include <vector>

// The playlist state of the game's choice: mode 0 one folder, 1 all,
// 2 favourites only, 3 no favourites; the favourites filter 0 all,
// 1 favourites only, 2 no favourites; the folder and song of the walk in
// order; the length of the last shuffled list; the first pick of the run.
extern int32_t gPlaylistModeGame;
extern int32_t gFavoritesFilterGame;
extern int32_t gPlaylistFolderGame, gPlaylistSongGame;
extern int32_t gLastPickListSizeGame;
extern int32_t gFirstPickGame;

// One song of the library by folder and index.
struct SongRef {
  int32_t folder = 0;
  int32_t song = 0;
};

// The chosen item: {folder, song, 0}.
struct JukeboxItem {
  int32_t folder = 0;
  int32_t song = 0;
  int32_t unused = 0;
};

// One played song; plistIndex holds its folder.
struct HistoryEntry {
  int32_t songType = 0;
  int32_t songIndex = 0;
  int32_t plistIndex = 0;
};
extern std::vector<HistoryEntry> gHistoryGame;
extern int32_t gHistoryCountGame, gHistoryPosGame, gHistoryStepGame;

// Draws the kind of the next song by the weights: 0 MIDI, 1 MP3, 2 tracker,
// 3 favourite; -1 after stopping the music when even the repaired weights
// sum below 0.
int32_t ChooseSongCategory();
// The next song by the playlist mode, shuffle and weights (forcedType: -1).
JukeboxItem PickNextJukeboxSong(int32_t forcedType);
// Every song of the library once, a favourite once more per favourite count.
std::vector<SongRef> BuildWeightedSongList();
// The text of the path from its last '.', empty when there is none.
std::string GetSongExtension(const std::string& path);
// Appends the song to the history and points the history position at it.
void AdvanceHistoryIndex(int32_t type, int32_t song, int32_t folder);
// The choice state as at start: modes, weights' first pick, empty history.
void ResetJukeboxSongChoice();
