#pragma once
// What plays next: playlist modes, shuffle, the type draw by the user's ratios,
// the favourite-weighted song and station lists and the recent history.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sonavox {

extern int32_t gPlaylistMode;    // 0 one playlist, 1 all, 2 favourites, 3 no favourites, 4 stations
extern int32_t gShuffle;         // 1 random order, 0 playlist order
extern int32_t gFavoriteFilter;  // 0 all, 1 favourites only, 2 no favourites
extern int32_t gActivePlaylist;
extern int32_t gOrderSongIndex;
extern int32_t gStationIndex;
extern uint8_t gRadioPlaying;
extern int32_t gWeightedCount;
extern int32_t gFirstPick;
extern std::mt19937 gChoiceRng;
extern std::mt19937 gRatioRng;

struct SongRef {
  int32_t playlist = 0;
  int32_t song = 0;
};

// The chosen item: {playlist, song}, or {station, 0} for a station.
struct ChoiceItem {
  int32_t first = 0;
  int32_t second = 0;
  int32_t unused = 0;
};

ChoiceItem ChooseNextSong();
int32_t NormaliseTypeRatios();
bool LibraryHasType(int32_t type);
std::vector<SongRef> BuildWeightedSongs();
std::vector<int32_t> BuildWeightedStations();
ChoiceItem PickRandomSong();
std::string GetFileExtension(const std::string& path);
void NextPlaylistMode();
void PreviousPlaylistMode();

// The choice state back to its start values; the generators are seeded afresh
// from the random device (or from seed, when it is not 0).
void ResetSongChoice(uint32_t seed = 0);

}  // namespace sonavox
