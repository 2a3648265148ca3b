// The song choice: the type draw, the weighted lists, each rejection rule, the
// fallback to the plain pick, the in-order walk and the ring of modes.
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

// The parameter order differs from the member order: favoriteCount is Song's fourth member and the
// type its fifth, and the third is left at 0. With the defaults the song is no favourite.
Song MakeSong(const std::string& path, int32_t type, int32_t isFavorite = 0, int32_t favoriteCount = 0) {
  return Song{path, isFavorite, 0, favoriteCount, type};
}

class SongChoiceTest : public SonavoxTest {
 protected:
  // The generators get a fixed seed, so a failing draw fails again on the next run. This comes
  // after the base SetUp, which puts the program's globals back.
  void SetUp() override {
    SonavoxTest::SetUp();
    ResetSongChoice(12345);
  }
  // Puts the library in place with its counts, as the start-up leaves it.
  void Library(std::vector<Playlist> lists, int stations = 0) {
    // The tests write playlists with just a name and songs, so the count is derived here;
    // gPickSongCount below is summed from it.
    for (Playlist& p : lists) p.songCount = static_cast<int32_t>(p.songs.size());
    gPlaylists = std::move(lists);
    gStations.clear();
    for (int i = 0; i < stations; ++i) gStations.push_back({std::to_string(i), "http://s", 0, 0});
    // The five ratios are saved and put back around UpdateLibraryStats, so a test may call Ratios
    // before or after Library and still start from the numbers it chose.
    const int32_t fav = rawFav, midi = rawMIDI, mp3 = rawMP3, tracker = rawTracker, radio = rawRadio;
    UpdateLibraryStats();
    rawFav = fav; rawMIDI = midi; rawMP3 = mp3; rawTracker = tracker; rawRadio = radio;
    // The plain pick works from these two totals, not from the size of gPlaylists, so they must
    // agree with the library just put in place.
    gPickSongCount = 0;
    for (const Playlist& p : gPlaylists) gPickSongCount += p.songCount;
    gPickPlaylistCount = static_cast<int32_t>(gPlaylists.size());
  }
  void Ratios(int32_t midi, int32_t mp3, int32_t tracker, int32_t fav, int32_t radio) {
    rawMIDI = midi; rawMP3 = mp3; rawTracker = tracker; rawFav = fav; rawRadio = radio;
  }
  // The next draw of 0..99 that the type draw will make.
  static int32_t NextRatioDraw() {
    // Drawing from a copy leaves gRatioRng where it was, so the next real draw gives this same
    // number. The distribution must stay the one the type draw uses, or the prediction no longer
    // holds.
    std::mt19937 copy = gRatioRng;
    return std::uniform_int_distribution<int32_t>(0, 99)(copy);
  }
  // One song each of types 0, 1 and 2 and one favourite, so that no song ratio is zeroed for want
  // of songs.
  Playlist Mixed() {
    return Playlist{"mix", {MakeSong("/m/a.mid", 0), MakeSong("/m/b.mp3", 1), MakeSong("/m/c.xm", 2),
                            MakeSong("/m/d.mid", 0, 1, 1)}};
  }
};

TEST_F(SongChoiceTest, EvenRatiosGiveAQuarterOfTheDrawsToEachType) {
  Library({Mixed()});
  gFirstPick = 0;
  // Collects the draws met so far. Seeing all 100 values takes about 520 draws on average, so the
  // limit of 5000 just keeps a broken generator from looping for ever.
  std::set<int32_t> seen;
  for (int i = 0; i < 5000 && seen.size() < 100; ++i) {
    // Set again each round because NormaliseTypeRatios writes its result back into these globals,
    // as the zeroed rawRadio shows.
    Ratios(50, 50, 50, 50, 20);
    const int32_t r = NextRatioDraw();
    seen.insert(r);
    // Four ratios of 50 out of 200 take 25 numbers each, with favourites ahead of trackers: r = 60
    // gives type 3 (favourite), r = 80 gives type 2 (tracker).
    const int32_t expected = r < 25 ? 0 : r < 50 ? 1 : r < 75 ? 3 : 2;
    ASSERT_EQ(NormaliseTypeRatios(), expected) << "r = " << r;
    EXPECT_EQ(rawRadio, 0);  // no station
  }
  EXPECT_EQ(seen.size(), 100u);
}

// One library with its ratios before and after the type draw. The types are 0 MIDI, 1 MP3, 2
// tracker, 3 favourite and 4 station.
struct RatioCase {
  const char* name;
  std::vector<Song> songs;
  int stations;
  int32_t firstPick;
  uint8_t foldersInUse;
  int32_t in[5];         // midi, mp3, tracker, fav, radio
  int32_t out[5];        // the ratios afterwards
  std::set<int32_t> types;  // every type the draws may give
};

TEST_F(SongChoiceTest, RatiosOfAbsentKindsAreZeroedAndRepaired) {
  // An absent kind loses its ratio, and if nothing is left, a kind that is present gets a default:
  // 50 for MIDI, 30 for stations. Without a music folder the songs keep just a 1 for MIDI against
  // 25 for the stations. On a first pick the radio ratio of 100 stays, yet no station is drawn.
  const RatioCase cases[] = {
      {"MP3 songs only", {MakeSong("/a.mp3", 1)}, 0, 0, 1, {50, 50, 50, 50, 20}, {0, 50, 0, 0, 0}, {1}},
      {"all zero with MIDI songs", {MakeSong("/a.mid", 0)}, 0, 0, 1, {0, 0, 0, 0, 0}, {50, 0, 0, 0, 0}, {0}},
      {"no music folder", {MakeSong("/a.mid", 0), MakeSong("/b.mp3", 1, 1, 1)}, 2, 0, 0,
       {50, 50, 50, 50, 20}, {1, 0, 0, 0, 25}, {0, 4}},
      {"first pick never a station", {MakeSong("/a.mid", 0)}, 2, 1, 1, {1, 0, 0, 0, 100}, {1, 0, 0, 0, 100}, {0}},
      {"all zero with stations after the first pick", {MakeSong("/a.mid", 0)}, 2, 0, 1,
       {0, 0, 0, 0, 0}, {50, 0, 0, 0, 30}, {0, 4}},
  };
  for (const RatioCase& c : cases) {
    std::set<int32_t> types;
    for (int i = 0; i < 200; ++i) {
      // A new seed each round varies the draw while the run stays repeatable. At 1 against 25,
      // MIDI comes up about once in 26 draws, so far fewer than 200 rounds could miss it.
      ResetSongChoice(100 + i);
      gMusicFoldersInUse = c.foldersInUse;
      Ratios(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4]);
      Library({Playlist{"p", c.songs}}, c.stations);
      gFirstPick = c.firstPick;
      types.insert(NormaliseTypeRatios());
      const int32_t now[5] = {rawMIDI, rawMP3, rawTracker, rawFav, rawRadio};
      for (int k = 0; k < 5; ++k) ASSERT_EQ(now[k], c.out[k]) << c.name << " ratio " << k;
    }
    EXPECT_EQ(types, c.types) << c.name;
  }
}

TEST_F(SongChoiceTest, FavouritesStandOnceMoreForEachPointOfTheirCount) {
  Library({Playlist{"a", {MakeSong("/a.mid", 0, 1, 3), MakeSong("/b.mid", 0, 1, -1), MakeSong("/c.mid", 0, 0, 5),
                          MakeSong("/d.mid", 0, 1, 0)}}});
  std::map<int32_t, int> counts;
  // A favourite has 1 + favoriteCount entries: song 0 has 1 + 3 = 4, song 1 has 1 - 1 = 0 and so
  // is missing from the map, song 3 has 1. Song 2 is no favourite, so its count of 5 is ignored.
  for (const SongRef& ref : BuildWeightedSongs()) ++counts[ref.song];
  EXPECT_EQ(counts, (std::map<int32_t, int>{{0, 4}, {2, 1}, {3, 1}}));

  gStations = {{"s0", "u", 0, 2}, {"s1", "u", 0, -1}};
  gPlaylists[0].iRadioMode = 1;
  gPlaylists[0].favoriteCount = 1;
  gPlaylists.push_back(Playlist{"b", {MakeSong("/e.mid", 0)}, 1});
  // Station 0 stands 1 + 2 times and station 1 not at all. Playlist 0, in radio mode with a count
  // of 1, stands twice as 2, numbered on after the two stations. Playlist b, whose iRadioMode is
  // not set here, gets no entry.
  EXPECT_EQ(BuildWeightedStations(), (std::vector<int32_t>{0, 0, 0, 2, 2}));
}

struct RejectCase {
  const char* name;
  int32_t mode;
  int32_t ratios[5];  // midi, mp3, tracker, fav, radio
  std::vector<Song> songs;
  std::set<int32_t> allowed;  // song indices that may be chosen
};

TEST_F(SongChoiceTest, EachRejectionRuleKeepsItsSongsOut) {
  const RejectCase cases[] = {
      {"favourites only refuses other songs", 2, {100, 0, 0, 0, 0},
       {MakeSong("/a.mid", 0), MakeSong("/b.mid", 0, 1, 0)}, {1}},
      {"no favourites refuses favourites", 3, {100, 0, 0, 0, 0},
       {MakeSong("/a.mid", 0), MakeSong("/b.mid", 0, 1, 2)}, {0}},
      {"the favourite type overrides no favourites", 3, {0, 0, 0, 100, 0},
       {MakeSong("/a.mid", 0), MakeSong("/b.mid", 0, 1, 2)}, {1}},
      {"the favourite type refuses other songs", 1, {0, 0, 0, 100, 0},
       {MakeSong("/a.mid", 0), MakeSong("/b.mp3", 1, 1, 1)}, {1}},
      {"a drawn type refuses other types", 1, {0, 100, 0, 0, 0},
       {MakeSong("/a.mid", 0), MakeSong("/b.mp3", 1), MakeSong("/c.xm", 2)}, {1}},
  };
  for (const RejectCase& c : cases) {
    ResetSongChoice(7);
    // Each case allows a single song, so the history must not refuse repeats; otherwise the draws
    // would run out and the plain pick could return a forbidden song.
    historyDepth = 0;
    Ratios(c.ratios[0], c.ratios[1], c.ratios[2], c.ratios[3], c.ratios[4]);
    Library({Playlist{"p", c.songs}});
    gPlaylistMode = c.mode;
    // The filter goes with the mode, as the mode ring sets it: 1 for favourites only, 2 for no
    // favourites, 0 otherwise.
    gFavoriteFilter = c.mode == 2 ? 1 : c.mode == 3 ? 2 : 0;
    gFirstPick = 0;
    for (int i = 0; i < 100; ++i) {
      Ratios(c.ratios[0], c.ratios[1], c.ratios[2], c.ratios[3], c.ratios[4]);
      const ChoiceItem item = ChooseNextSong();
      ASSERT_TRUE(c.allowed.count(item.second)) << c.name << ": song " << item.second;
    }
  }
}

TEST_F(SongChoiceTest, ASongHeardLatelyIsNotDrawnAgain) {
  Ratios(100, 0, 0, 0, 0);
  Library({Playlist{"p", {MakeSong("/a.mid", 0), MakeSong("/b.mid", 0), MakeSong("/c.mid", 0)}}});
  // With three songs and the last two refused, one song is left from the third choice on, so the
  // order repeats every three songs.
  historyDepth = 2;
  std::vector<int32_t> order;
  for (int i = 0; i < 30; ++i) order.push_back(ChooseNextSong().second);
  for (size_t i = 2; i < order.size(); ++i) {
    EXPECT_NE(order[i], order[i - 1]);
    EXPECT_NE(order[i], order[i - 2]);
  }
  // -1 compares with the whole history: three songs, three different choices.
  ResetSongChoice(99);
  // The history and its separate count are emptied together, so that the earlier 30 choices refuse
  // nothing here.
  gHistory.clear();
  gHistoryCount = 0;
  historyDepth = -1;
  std::set<int32_t> firstThree;
  for (int i = 0; i < 3; ++i) firstThree.insert(ChooseNextSong().second);
  EXPECT_EQ(firstThree.size(), 3u);
  EXPECT_EQ(gHistoryCount, 3);
  // The position is the index of the newest entry, so three entries leave it at 2.
  EXPECT_EQ(gHistoryPosition, 2);
}

TEST_F(SongChoiceTest, TenThousandRejectedDrawsEndInThePlainPick) {
  Ratios(100, 0, 0, 0, 0);
  Library({Playlist{"p", {MakeSong("/only.mid", 0)}}});
  historyDepth = 20;
  ChooseNextSong();
  // Taken after the first choice, so that just the second choice's draws are counted. The type
  // draw has its own generator, gRatioRng, and does not disturb the count.
  const std::mt19937 before = gChoiceRng;
  plat::SeedRandom(5);
  const ChoiceItem again = ChooseNextSong();  // the history refuses the only song
  EXPECT_EQ(again.first, 0);
  EXPECT_EQ(again.second, 0);
  // The fallback's song is entered in the history too, although the history had refused it.
  EXPECT_EQ(gHistory.size(), 2u);
  std::mt19937 copy = before;
  copy.discard(10000);
  EXPECT_EQ(gChoiceRng, copy);  // exactly 10,000 draws were made
  plat::RandomState expected{5};
  expected.Next();
  EXPECT_EQ(plat::Random(), expected.Next());  // the plain pick took one number of the shared generator
}

TEST_F(SongChoiceTest, FavouritesOnlyWithoutAFavouriteOfTheTypeFallsBackToThePlainPick) {
  Ratios(100, 0, 0, 0, 0);
  // The MIDI song is no favourite and the favourite is no MIDI song, so with MIDI the drawn type
  // every weighted draw is refused.
  Library({Playlist{"p", {MakeSong("/a.mid", 0), MakeSong("/b.mp3", 1, 1, 0)}}});
  gPlaylistMode = 2;
  gFavoriteFilter = 1;
  historyDepth = 0;
  plat::SeedRandom(1);
  std::set<int32_t> chosen;
  for (int i = 0; i < 20; ++i) {
    rawMIDI = 100;
    chosen.insert(ChooseNextSong().second);
  }
  EXPECT_TRUE(chosen.count(0));  // a song that is no favourite plays
}

TEST_F(SongChoiceTest, ThePlainPickCountsSongsOverAllPlaylists) {
  Library({Playlist{"p", {MakeSong("/a.mid", 0), MakeSong("/b.mid", 0)}},
           Playlist{"q", {MakeSong("/c.xm", 2), MakeSong("/d.mp3", 1), MakeSong("/e.mp3", 1)}}});
  for (uint32_t seed = 1; seed < 40; ++seed) {
    plat::SeedRandom(seed);
    plat::RandomState r{seed};
    // One number modulo the five songs, counted on through the playlists: k = 3 is past the two
    // songs of p, so it is song 3 - 2 = 1 of q.
    const int32_t k = r.Next() % 5;
    const ChoiceItem item = PickRandomSong();
    EXPECT_EQ(item.first, k < 2 ? 0 : 1);
    EXPECT_EQ(item.second, k < 2 ? k : k - 2);
    EXPECT_EQ(gSongType, gPlaylists[item.first].songs[item.second].musicType);
  }
  // With a count of zero there is nothing to take the modulo by; the pick gives slot 0, 0 and
  // leaves the history alone.
  gPickSongCount = 0;
  const size_t entries = gHistory.size();
  const ChoiceItem none = PickRandomSong();
  EXPECT_EQ(none.first + none.second, 0);
  EXPECT_EQ(gHistory.size(), entries);
}

TEST_F(SongChoiceTest, AnEmptyLibraryGivesTheFirstSlotWithoutAnEntry) {
  Library({});
  const ChoiceItem item = ChooseNextSong();
  // The pair 0, 0 is also a real first song, so the item alone does not tell an empty library; the
  // missing history entry does.
  EXPECT_EQ(item.first, 0);
  EXPECT_EQ(item.second, 0);
  EXPECT_TRUE(gHistory.empty());
}

TEST_F(SongChoiceTest, ShuffleOffWalksEachPlaylistInOrder) {
  Library({Playlist{"p", {MakeSong("/a.mid", 0), MakeSong("/b.mp3", 1)}}, Playlist{"q", {MakeSong("/c.xm", 2)}}});
  gShuffle = 0;
  gPlaylistMode = 2;  // the mode does not matter in order
  // After the last song of the last playlist the walk starts again at the first.
  const std::pair<int32_t, int32_t> expected[] = {{0, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (const auto& [p, s] : expected) {
    const ChoiceItem item = ChooseNextSong();
    EXPECT_EQ(item.first, p);
    EXPECT_EQ(item.second, s);
    EXPECT_EQ(gHistory.back().songType, gPlaylists[p].songs[s].musicType);
  }
  // The five songs have types 0, 1, 2, 0, 1, so the last is 1 and the one before it 0.
  EXPECT_EQ(gSongType, 1);
  EXPECT_EQ(gPrevSongType, 0);
}

TEST_F(SongChoiceTest, StationModePlaysTheStationItStandsOn) {
  Library({Playlist{"p", {MakeSong("/a.mid", 0)}}}, 3);
  gPlaylistMode = 4;
  gRadioPlaying = 1;
  gStationIndex = 2;
  const ChoiceItem item = ChooseNextSong();
  // For a station the item's first number is the station index, not a playlist, so it must not be
  // used to index gPlaylists.
  EXPECT_EQ(item.first, 2);
  EXPECT_EQ(item.second, 0);
  EXPECT_EQ(gSongType, kTypeStation);
  // The history has its own numbering: 3 means a station here, while in the type draw 3 is a
  // favourite and 4 a station.
  EXPECT_EQ(gHistory.back().songType, 3);
  EXPECT_EQ(gHistory.back().songIndex, 2);
  EXPECT_EQ(gHistory.back().plistIndex, 2);
}

TEST_F(SongChoiceTest, ModeZeroWithAnUnknownFirstSongUsesThePlainPick) {
  // The scan found "A.MID" by its lower-cased extension; the type test reads
  // the extension as it stands, which names no type.
  Library({Playlist{"p", {MakeSong("/A.MID", 0), MakeSong("/b.mid", 0)}}, Playlist{"q", {MakeSong("/c.mp3", 1)}}});
  // Mode 0 plays the active playlist by the type of its first song; here that type is unknown, so
  // songs of playlist 1 must turn up as well.
  gPlaylistMode = 0;
  gActivePlaylist = 0;
  std::set<int32_t> lists;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    plat::SeedRandom(seed);
    lists.insert(ChooseNextSong().first);
  }
  EXPECT_EQ(lists, (std::set<int32_t>{0, 1}));  // the whole library, not only the active playlist
}

struct ModeState {
  int32_t mode, filter, station, playlist;
  uint8_t radio;
};

TEST_F(SongChoiceTest, TheModeRingTurnsBothWays) {
  Ratios(100, 0, 0, 0, 0);
  Library({Playlist{"p", {MakeSong("/a.mid", 0)}}, Playlist{"q", {MakeSong("/b.mid", 0)}}}, 3);
  // From mode 1 the ring goes through 2, 3, each station in mode 4 and each playlist in mode 0
  // before it is back at 1.
  const ModeState forward[] = {
      {2, 1, 0, 0, 0}, {3, 2, 0, 0, 0}, {4, 0, 0, 0, 1}, {4, 0, 1, 0, 1}, {4, 0, 2, 0, 1},
      {0, 0, 3, 0, 0}, {0, 0, 3, 1, 0}, {1, 0, 3, 0, 0},
  };
  for (size_t i = 0; i < std::size(forward); ++i) {
    // Cleared before each step, so that whatever a step leaves in the radio ratio cannot affect
    // the next one.
    rawRadio = 0;
    NextPlaylistMode();
    const ModeState& s = forward[i];
    EXPECT_EQ(gPlaylistMode, s.mode) << "forward step " << i;
    EXPECT_EQ(gFavoriteFilter, s.filter) << "forward step " << i;
    EXPECT_EQ(gRadioPlaying, s.radio) << "forward step " << i;
    // The station and playlist columns count just in the modes that use them; in other rows they
    // are not compared.
    if (s.mode == 4) {
      EXPECT_EQ(gStationIndex, s.station) << "forward step " << i;
    }
    if (s.mode == 0) {
      EXPECT_EQ(gActivePlaylist, s.playlist) << "forward step " << i;
    }
  }
  // Starts from the state the forward turn left, mode 1, and enters playlists and stations at
  // their last one. Leaving the stations for mode 3 makes the last playlist, 1, the active one.
  const ModeState backward[] = {
      {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {4, 0, 2, 0, 1}, {4, 0, 1, 0, 1}, {4, 0, 0, 0, 1},
      {3, 2, 0, 1, 0}, {2, 1, 0, 1, 0}, {1, 0, 0, 1, 0},
  };
  for (size_t i = 0; i < std::size(backward); ++i) {
    rawRadio = 0;
    PreviousPlaylistMode();
    const ModeState& s = backward[i];
    EXPECT_EQ(gPlaylistMode, s.mode) << "backward step " << i;
    EXPECT_EQ(gFavoriteFilter, s.filter) << "backward step " << i;
    EXPECT_EQ(gRadioPlaying, s.radio) << "backward step " << i;
    if (s.mode == 4) {
      EXPECT_EQ(gStationIndex, s.station) << "backward step " << i;
    }
    if (s.mode == 0 || s.mode == 3) {
      EXPECT_EQ(gActivePlaylist, s.playlist) << "backward step " << i;
    }
    // Each step back leaves the in-order index before song 0.
    EXPECT_EQ(gOrderSongIndex, -1) << "backward step " << i;
  }
}

// Folder separators are not looked at: in "/a.b/c" the last dot is in the folder name, so the
// result is ".b/c". Without a dot the result is empty.
TEST(FileExtensionTest, TheExtensionRunsFromTheLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b.mid", ".mid"}, {"/a.b/c", ".b/c"}, {"noext", ""}, {"x.tar.gz", ".gz"}, {"", ""}};
  for (const auto& [path, ext] : cases) EXPECT_EQ(GetFileExtension(path), ext) << path;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
