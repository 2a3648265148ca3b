// The game's song choice: the library counted by kind, and the weights of the
// kinds it lacks set to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/jukebox.h"

namespace {

struct CountCase {
  const char* what;
  std::vector<MusicFolder> folders;
  int32_t midi, mp3, tracker, favourites, total, folderCount;
  int32_t weights[4];  // after the count, from 50 each: favourites, MIDI, MP3, tracker
};

JukeboxSong S(int32_t type, int32_t favoriteCount = 0) {
  JukeboxSong s;
  s.path = "/m/x";
  s.musicType = type;
  s.favoriteCount = favoriteCount;
  s.isFavorite = favoriteCount > 0;
  return s;
}

TEST(SongChoiceTest, TheLibraryIsCountedByKindAndMissingKindsWeighNothing) {
  const CountCase cases[] = {
      {"an empty library", {}, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
      {"every kind", {MusicFolder{"a", {S(0), S(1, 2), S(2)}}, MusicFolder{"b", {S(0)}}}, 2, 1, 1, 1, 4, 2,
       {50, 50, 50, 50}},
      {"no tracker modules, a favourite of unknown kind",
       {MusicFolder{"a", {S(0), S(1), S(-1, 3), S(7)}}}, 1, 1, 0, 1, 2, 1, {50, 50, 50, 0}},
      {"types outside 0..2 only", {MusicFolder{"a", {S(5), S(-1)}}}, 0, 0, 0, 0, 0, 1, {0, 0, 0, 0}},
      {"MP3 songs without favourites", {MusicFolder{"a", {S(1), S(1)}}, MusicFolder{"e", {}}}, 0, 2, 0, 0, 2, 2,
       {0, 0, 50, 0}},
  };
  for (const CountCase& c : cases) {
    gMusicLibrary = MusicLibrary{};
    gMusicLibrary.folders = c.folders;
    for (int32_t& w : gSongTypeWeights) w = 50;
    gRadioWeightGame = 50;
    CountMusicLibrary();
    EXPECT_EQ(gLibMidiCountGame, c.midi) << c.what;
    EXPECT_EQ(gLibMp3CountGame, c.mp3) << c.what;
    EXPECT_EQ(gLibTrackerCountGame, c.tracker) << c.what;
    EXPECT_EQ(gFavoriteSongCountGame, c.favourites) << c.what;
    EXPECT_EQ(gSongCountTotal, c.total) << c.what;
    EXPECT_EQ(gFolderCountGame, c.folderCount) << c.what;
    EXPECT_EQ(gMidiSongCountGame, c.midi) << c.what;
    EXPECT_EQ(gMp3SongCountGame, c.mp3) << c.what;
    EXPECT_EQ(gTrackerSongCountGame, c.tracker) << c.what;
    EXPECT_EQ(gStationCountGame, 0) << c.what;
    EXPECT_EQ(gRadioWeightGame, 0) << c.what;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(gSongTypeWeights[k], c.weights[k]) << c.what << " weight " << k;
  }
  gMusicLibrary = MusicLibrary{};
  for (int32_t& w : gSongTypeWeights) w = 50;
  gSongCountTotal = 0;
}

}  // namespace
