// The game's song choice: the library counted by kind, and the weights of the
// kinds it lacks set to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/SongList.h"
#include "jukebox/jukebox.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One library and the counts and weights expected from it. The weights stand in another order than
// the song types: weights[0] belongs to favourites and weights[1] to MIDI, while musicType 0 is
// MIDI and 1 is MP3.
struct CountCase {
  const char* what;
  std::vector<MusicFolder> folders;
  int32_t midi, mp3, tracker, favourites, total, folderCount;
  int32_t weights[4];  // after the count, from 50 each: favourites, MIDI, MP3, tracker
};

// The favourite flag follows from the count, so S(1, 2) is a favourite MP3 song and S(1) a plain
// one. A favourite with a count of 0 or less has to be set up by hand. Every song has the same
// path, so tests tell songs apart by folder and index.
JukeboxSong S(int32_t type, int32_t favoriteCount = 0) {
  JukeboxSong s;
  s.path = "/m/x";
  s.musicType = type;
  s.favoriteCount = favoriteCount;
  s.isFavorite = favoriteCount > 0;
  return s;
}

// Only types 0 to 2 enter the total, but a favourite counts whatever its type: S(0), S(1), S(-1,
// 3), S(7) give a total of 2 and one favourite. A folder without songs still counts as a folder.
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
    // The count writes zeros into these weights, so each case starts again from 50; otherwise a 0
    // left by the case before could pass for a result of this one.
    for (int32_t& w : gSongTypeWeights) w = 50;
    // Starts above 0 so that the check below shows the count itself clearing the radio weight.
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
  // The library and its counts are globals that outlive the test, so they are emptied for the
  // tests that follow.
  gMusicLibrary = MusicLibrary{};
  for (int32_t& w : gSongTypeWeights) w = 50;
  gSongCountTotal = 0;
}

// A fresh choice over the folders: weights 50 each, the library counted,
// shuffle on, the random sequence seeded.
class SongPickTest : public ::testing::Test {
 protected:
  // The weights must be 50 before the count, which sets those of missing kinds to 0. A test that
  // wants other weights, a playlist mode or a filter sets them after this call. The fixed seed
  // makes the draws repeat from run to run.
  void Use(std::vector<MusicFolder> folders, int32_t shuffle = 1) {
    gMusicLibrary = MusicLibrary{};
    gMusicLibrary.folders = std::move(folders);
    for (int32_t& w : gSongTypeWeights) w = 50;
    CountMusicLibrary();
    ResetJukeboxSongChoice();
    gShuffleGame = shuffle;
    gSongType = gPrevSongTypeGame = 0;
    plat::SeedRandom(1234);
  }
  void TearDown() override {
    gMusicLibrary = MusicLibrary{};
    for (int32_t& w : gSongTypeWeights) w = 50;
    CountMusicLibrary();
    // Counting the empty library has just set all four weights to 0, so they are raised to 50 once
    // more.
    for (int32_t& w : gSongTypeWeights) w = 50;
    ResetJukeboxSongChoice();
    gShuffleGame = 0;
  }
};

TEST_F(SongPickTest, TheWeightedListHoldsFavouritesOncePerCountMore) {
  // S() would clear the flag for a count of -4, so this favourite is filled in field by field.
  JukeboxSong negative = S(1, 0);
  negative.isFavorite = 1;
  negative.favoriteCount = -4;
  Use({MusicFolder{"a", {S(0), S(1, 2)}}, MusicFolder{"b", {negative, S(2)}}});
  const std::vector<SongRef> list = BuildWeightedSongList();
  // A plain song stands once and a favourite 1 + favoriteCount times: S(1, 2) gives three entries.
  // The favourite with -4 comes to less than one entry and is left out, so folder 1 gives only its
  // song 1.
  const std::vector<std::pair<int32_t, int32_t>> want = {{0, 0}, {0, 1}, {0, 1}, {0, 1}, {1, 1}};
  ASSERT_EQ(list.size(), want.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].folder, want[i].first) << i;
    EXPECT_EQ(list[i].song, want[i].second) << i;
  }
}

TEST_F(SongPickTest, TheTypeDrawFollowsTheWeightsAndRepairsAZeroSum) {
  struct Case {
    const char* what;
    std::vector<MusicFolder> folders;
    int32_t weights[4];  // favourites, MIDI, MP3, tracker
    int32_t counts[4];   // share of 1000 draws per type 0 MIDI, 1 MP3, 2 tracker, 3 favourite
    int32_t weightsAfter[4];
  };
  // The MP3 song is also the favourite, so all four weights have something to draw from.
  const std::vector<MusicFolder> every = {MusicFolder{"a", {S(0), S(1, 1), S(2)}}};
  const std::vector<MusicFolder> midiMp3 = {MusicFolder{"a", {S(0), S(1)}}};
  const Case cases[] = {
      {"MIDI alone", every, {0, 50, 0, 0}, {1000, 0, 0, 0}, {0, 50, 0, 0}},
      {"favourites alone", every, {50, 0, 0, 0}, {0, 0, 0, 1000}, {50, 0, 0, 0}},
      {"all zero: MIDI and MP3 repaired to 1 each", midiMp3, {0, 0, 0, 0}, {500, 500, 0, 0}, {0, 1, 1, 0}},
      {"all zero over every kind", every, {0, 0, 0, 0}, {333, 333, 333, 0}, {0, 1, 1, 1}},
      {"MIDI 25, tracker 75", every, {0, 25, 0, 75}, {250, 0, 750, 0}, {0, 25, 0, 75}},
  };
  for (const Case& c : cases) {
    Use(c.folders);
    // Written after Use(), whose count would otherwise replace them.
    for (int k = 0; k < 4; ++k) gSongTypeWeights[k] = c.weights[k];
    int32_t seen[4] = {};
    for (int i = 0; i < 1000; ++i) {
      const int32_t t = ChooseSongCategory();
      ASSERT_GE(t, 0) << c.what;
      ASSERT_LE(t, 3) << c.what;
      ++seen[t];
    }
    // With 1000 draws a share of one half has a standard deviation of about 16, so 60 leaves
    // nearly four of them on either side.
    for (int t = 0; t < 4; ++t) EXPECT_NEAR(seen[t], c.counts[t], 60) << c.what << " type " << t;
    // The repair is stored in the weights themselves: each kind of song the library holds gets 1,
    // while favourites stay at 0 even when there are some.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(gSongTypeWeights[k], c.weightsAfter[k]) << c.what << " weight " << k;
    EXPECT_EQ(gRadioWeightGame, 0) << c.what;
  }
}

// The weights -3 and 3 sum to 0, which starts the repair. With MIDI set to 1 and favourites left
// at -3 the sum is -2, so no type can be drawn and the answer is -1.
TEST_F(SongPickTest, ARepairedSumBelowZeroStopsTheMusic) {
  Use({MusicFolder{"a", {S(0, 1)}}});
  gSongTypeWeights[0] = -3;
  gSongTypeWeights[1] = 3;
  EXPECT_EQ(ChooseSongCategory(), -1);
}

TEST_F(SongPickTest, AOneSongLibraryGivesItsSongEveryTime) {
  // Both ways of choosing must cope with a single song: the walk in order wraps onto it and the
  // shuffle has nothing else to draw. Repeats are recorded like other picks, hence 50 history
  // entries.
  for (int32_t shuffle : {0, 1}) {
    Use({MusicFolder{"a", {S(1)}}}, shuffle);
    for (int i = 0; i < 50; ++i) {
      const JukeboxItem item = PickNextJukeboxSong(-1);
      EXPECT_EQ(item.folder, 0) << shuffle;
      EXPECT_EQ(item.song, 0) << shuffle;
    }
    EXPECT_EQ(gHistoryCountGame, 50) << shuffle;
    EXPECT_EQ(gSongType, 1) << shuffle;
  }
}

TEST_F(SongPickTest, TwoCandidatesAreEachDrawnAboutHalfTheTime) {
  Use({MusicFolder{"a", {S(0), S(0)}}});
  int32_t seen[2] = {};
  for (int i = 0; i < 1000; ++i) ++seen[PickNextJukeboxSong(-1).song];
  EXPECT_NEAR(seen[0], 500, 60);
  EXPECT_NEAR(seen[1], 500, 60);
  EXPECT_EQ(gLastPickListSizeGame, 2);
}

// Mode 2 goes with filter 1 for favourites only, mode 3 with filter 2 for no favourites. With no
// favourite to offer, the pick switches both values together and still chooses and records a song.
TEST_F(SongPickTest, FavouritesModeWithoutFavouritesTurnsToNoFavourites) {
  Use({MusicFolder{"a", {S(0), S(1)}}});
  gPlaylistModeGame = 2;
  gFavoritesFilterGame = 1;
  PickNextJukeboxSong(-1);
  EXPECT_EQ(gPlaylistModeGame, 3);
  EXPECT_EQ(gFavoritesFilterGame, 2);
  EXPECT_EQ(gHistoryCountGame, 1);
}

TEST_F(SongPickTest, TheFiltersKeepOrLeaveTheFavourites) {
  struct Case {
    int32_t mode, filter, favouriteWeight;
    bool favourite;  // every pick must be (true) or must not be (false) a favourite
  };
  // A drawn favourite type lets favourites through the no-favourites filter:
  // that case weighs favourites at 0.
  for (const Case& c : {Case{2, 1, 50, true}, Case{3, 2, 0, false}}) {
    // Two of the four songs are favourites, so a filter that did nothing would soon let a wrong
    // one through in 200 picks.
    Use({MusicFolder{"a", {S(0), S(0, 3), S(1), S(1, 1)}}});
    gSongTypeWeights[0] = c.favouriteWeight;
    gPlaylistModeGame = c.mode;
    gFavoritesFilterGame = c.filter;
    for (int i = 0; i < 200; ++i) {
      const JukeboxItem item = PickNextJukeboxSong(-1);
      EXPECT_EQ(gMusicLibrary.folders[0].songs[item.song].isFavorite != 0, c.favourite) << c.mode;
    }
  }
}

TEST_F(SongPickTest, TenThousandRejectedDrawsFallBackOnTheWholeLibrary) {
  // Favourites only, every favourite an MP3, the MIDI type asked for: no
  // draw is taken, and the uniform pick reaches the MIDI songs as well.
  Use({MusicFolder{"a", {S(1, 1), S(0), S(0), S(0)}}});
  gPlaylistModeGame = 2;
  gFavoritesFilterGame = 1;
  int midi = 0;
  for (int i = 0; i < 20; ++i) {
    const JukeboxItem item = PickNextJukeboxSong(0);
    ASSERT_GE(item.song, 0);
    ASSERT_LT(item.song, 4);
    // Song 0 is the only one that is not MIDI, so any other index shows that the pick left the
    // favourites.
    if (item.song != 0) ++midi;
  }
  EXPECT_GT(midi, 0);
  // Picks made by the fallback are recorded too, unlike the one in the next test.
  EXPECT_EQ(gHistoryCountGame, 20);
}

TEST_F(SongPickTest, AFallbackOverALibraryOfUnknownKindsGivesTheFirstItem) {
  // The kinds lie outside 0..2: the library counts no song, yet the
  // weighted list is not empty; every MIDI draw is rejected.
  Use({MusicFolder{"a", {S(5), S(-1)}}});
  // The case rests on this: with a total of 0 the fallback has no range to draw from, although the
  // list holds two songs.
  ASSERT_EQ(gSongCountTotal, 0);
  const JukeboxItem item = PickNextJukeboxSong(0);
  EXPECT_EQ(item.folder, 0);
  EXPECT_EQ(item.song, 0);
  EXPECT_EQ(gHistoryCountGame, 0);
  EXPECT_EQ(gLastPickListSizeGame, 2);
}

TEST_F(SongPickTest, InOrderTheWalkGoesFolderAfterFolder) {
  Use({MusicFolder{"a", {S(0), S(1)}}, MusicFolder{"e", {}}, MusicFolder{"c", {S(2)}}}, 0);
  // The walk does not skip the empty folder: after (0, 1) comes (1, 0), an item without a song
  // behind it, then (2, 0), and then the start again. Code that takes an item must allow for this
  // before it indexes the songs.
  const std::vector<std::pair<int32_t, int32_t>> want = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {0, 0}, {0, 1}};
  for (size_t i = 0; i < want.size(); ++i) {
    const JukeboxItem item = PickNextJukeboxSong(-1);
    EXPECT_EQ(item.folder, want[i].first) << i;
    EXPECT_EQ(item.song, want[i].second) << i;
  }
  EXPECT_EQ(gHistoryGame[2].songType, -1);  // the empty folder names no song
  EXPECT_EQ(gHistoryGame[3].songType, 2);
}

TEST_F(SongPickTest, OneFolderShuffledDrawsOnlyFromThatFolder) {
  Use({MusicFolder{"a", {S(0), S(0)}}, MusicFolder{"b", {S(1), S(1, 2), S(2)}}});
  gPlaylistModeGame = 0;
  gPlaylistFolderGame = 1;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(PickNextJukeboxSong(-1).folder, 1);
  // The size is the folder's plain song count. With favourites weighted it would be 1 + 3 + 1 = 5.
  EXPECT_EQ(gLastPickListSizeGame, 3);
}

TEST_F(SongPickTest, EveryPickIsRecordedInTheHistory) {
  Use({MusicFolder{"a", {S(0), S(1)}}, MusicFolder{"b", {S(2)}}});
  JukeboxItem picks[3];
  int32_t previous = gSongType;
  for (JukeboxItem& p : picks) {
    p = PickNextJukeboxSong(-1);
    // The type of the song before is saved ahead of the new one; for the first pick that is the 0
    // set by Use().
    EXPECT_EQ(gPrevSongTypeGame, previous);
    previous = gSongType;
    EXPECT_EQ(gSongType, gMusicLibrary.folders[p.folder].songs[p.song].musicType);
  }
  ASSERT_EQ(gHistoryCountGame, 3);
  // The position is an index from 0, so after three picks it names the last entry.
  EXPECT_EQ(gHistoryPosGame, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gHistoryGame[i].plistIndex, picks[i].folder) << i;
    EXPECT_EQ(gHistoryGame[i].songIndex, picks[i].song) << i;
  }
}

TEST_F(SongPickTest, PreviousAfterThreePicksReplaysTheSecondThenWalksForward) {
  Use({MusicFolder{"a", {S(0), S(1), S(2), S(0), S(1)}}, MusicFolder{"b", {S(2), S(0)}}});
  JukeboxItem picks[3];
  for (JukeboxItem& p : picks) {
    p = NextJukeboxItem();
    EndHistoryWalk();
  }
  // Entries 0 to 2 are filled and the position stands on the last, so one step back lands on entry
  // 1.
  ASSERT_EQ(gHistoryPosGame, 2);
  // The Previous control's song change replays the second pick (its file
  // is not there; the loader has recorded which song it was).
  testing::internal::CaptureStdout();
  ReplayHistorySong();
  EXPECT_EQ(gHistoryPosGame, 1);
  EXPECT_EQ(gPlayingSongFolder, picks[1].folder);
  EXPECT_EQ(gPlayingSongIndex, picks[1].song);
  EXPECT_EQ(gSongType, gHistoryGame[1].songType);
  EXPECT_EQ(gHistoryCountGame, 3);  // a replay records nothing
  // The next change steps forward to the third, the one after chooses anew.
  PlayNextJukeboxSong();
  EXPECT_EQ(gPlayingSongFolder, picks[2].folder);
  EXPECT_EQ(gPlayingSongIndex, picks[2].song);
  // No step is left pending, which is why the following change makes a new pick instead of reading
  // the history.
  EXPECT_EQ(gHistoryStepGame, 0);
  EXPECT_EQ(gHistoryCountGame, 3);
  PlayNextJukeboxSong();
  // The text is dropped, but the capture has to be ended: gtest allows only one capture of stdout
  // at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(gHistoryCountGame, 4);
  EXPECT_EQ(gHistoryPosGame, 3);
}

// There is nothing to go back to, either with an empty history or with the position on entry 0.
// The step must stay 0, or the next song change would take it for a pending replay.
TEST_F(SongPickTest, PreviousAtTheFirstEntryDoesNothing) {
  Use({MusicFolder{"a", {S(0)}}});
  ReplayHistorySong();
  EXPECT_EQ(gHistoryStepGame, 0);
  NextJukeboxItem();
  ReplayHistorySong();
  EXPECT_EQ(gHistoryStepGame, 0);
  EXPECT_EQ(gHistoryPosGame, 0);
}

TEST_F(SongPickTest, ARequestFromTheSongListIsPlayedWithoutAHistoryEntry) {
  Use({MusicFolder{"a", {S(0)}}, MusicFolder{"b", {S(2), S(1)}}});
  const struct {
    // The last two requests name no song: folder 7 does not exist and -3 is no index. The item
    // comes back as asked, with type -1, and the request is cleared all the same.
    int32_t folder, song, type;
  } cases[] = {{1, 1, 1}, {0, 0, 0}, {7, 0, -1}, {1, -3, -1}};
  for (const auto& c : cases) {
    gPlayRequestPending = 1;
    gPlayRequestFolder = c.folder;
    gPlayRequestSong = c.song;
    const JukeboxItem item = NextJukeboxItem();
    EXPECT_EQ(item.folder, c.folder);
    EXPECT_EQ(item.song, c.song);
    EXPECT_EQ(gSongType, c.type) << c.folder << "," << c.song;
    EXPECT_EQ(gPlayRequestPending, 0u);
  }
  EXPECT_EQ(gHistoryCountGame, 0);
}

// A dot in a folder name does not matter when a later one follows: "/m/a.b/song.mid" gives ".mid".
// The dot is part of the result, so "end." gives "." and a path without a dot gives an empty text.
TEST(SongExtensionTest, TheExtensionRunsFromTheLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/m/a.b/song.mid", ".mid"}, {"/m/song", ""}, {"x.tar.xm", ".xm"}, {"", ""}, {"end.", "."}};
  for (const auto& [path, ext] : cases) EXPECT_EQ(GetSongExtension(path), ext) << path;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
