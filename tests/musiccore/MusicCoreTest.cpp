// What both music engines share: play windows from scripted draws, the
// crossfade's sides, the font rotation's rule, the type bands and the
// weighted list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "musiccore/Crossfade.h"
#include "musiccore/FontRotation.h"
#include "musiccore/PlayWindow.h"
#include "musiccore/TypeDraw.h"
#include "musiccore/WeightedList.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The draws a window takes, in order; counts how many were taken.
std::vector<double> gDraws;
// Index of the next scripted draw and so also the number taken; it goes back to 0 whenever gDraws
// is replaced.
size_t gTaken = 0;
// Once the script is used up it returns 0.0 and the count stands still.
double Scripted() { return gTaken < gDraws.size() ? gDraws[gTaken++] : 0.0; }

// `seek` tells whether playback has to be moved to the start, and `taken` how many draws the plan
// used up, which pins down the steps it went through.
struct WindowCase {
  const char* what;
  double length;
  bool whole;
  bool song;  // the stream rule (30-s songs) rather than the module rule
  std::vector<double> draws;
  double start, end;
  bool seek;
  size_t taken;
};

TEST(PlayWindowTest, TheWindowFollowsTheLengthTheSettingsAndTheDraws) {
  // Shortest play 60 s, longest 150 s, fade 4 s. In the first case the start is 0.5 * (300 - 60) =
  // 120 and the play time 60 + 0.5 * (150 - 60) = 105, so the end is 225. In the third, 240 + 150
  // = 390 lies past the song, so the end becomes 300 - 4 = 296; an end of exactly 300 is kept.
  const musiccore::PlaySettings s{60, 150, 4.0};
  const WindowCase cases[] = {
      {"start and play time drawn", 300.0, false, true, {0.5, 0.5}, 120.0, 225.0, true, 2},
      {"the latest start", 300.0, false, true, {1.0, 0.0}, 240.0, 300.0, true, 2},
      {"an end past the song is the fade before it", 300.0, false, true, {1.0, 1.0}, 240.0, 296.0, true, 2},
      {"a history replay plays it all", 300.0, true, true, {}, 0.0, 296.0, false, 0},
      {"a song under 30 s ends 2 s early", 25.0, false, true, {}, 0.0, 23.0, false, 0},
      {"a song under 2 s", 1.5, false, true, {}, 0.0, 0.0, false, 0},
      {"a module under 30 s has no such rule: shorter than the minimum, it plays whole", 25.0, false, false,
       {0.5, 0.5}, 0.0, 21.0, true, 1},
      {"the fade covers what is left: no play time drawn", 3.0, false, false, {0.0}, 0.0, -1.0, true, 1},
  };
  for (const WindowCase& c : cases) {
    gDraws = c.draws;
    gTaken = 0;
    const musiccore::PlayWindow w = c.song ? musiccore::PlanSongWindow(s, c.length, c.whole, Scripted)
                                           : musiccore::PlanModuleWindow(s, c.length, c.whole, Scripted);
    EXPECT_DOUBLE_EQ(w.start, c.start) << c.what;
    EXPECT_DOUBLE_EQ(w.end, c.end) << c.what;
    EXPECT_EQ(w.seek, c.seek) << c.what;
    EXPECT_EQ(gTaken, c.taken) << c.what;
  }
  // No maximum: whole songs, from their start to the fade before the end.
  gDraws = {0.5, 0.5};
  gTaken = 0;
  // A maximum of 0 means no limit, not a play time of 0.
  const musiccore::PlayWindow w = musiccore::PlanSongWindow({60, 0, 4.0}, 300.0, false, Scripted);
  EXPECT_DOUBLE_EQ(w.start, 0.0);
  EXPECT_DOUBLE_EQ(w.end, 296.0);
  // Two draws were on offer, so a plan that drew anything would show here.
  EXPECT_EQ(gTaken, 0u);
}

// A song shorter than the shortest play time has no room for a drawn start:
// it starts at 0, never before, and plays whole, its fade ending where the
// song ends, whatever the draws and whichever rule (stream or module).
TEST(PlayWindowTest, ASongShorterThanTheMinimumStartsAtZeroAndPlaysWhole) {
  // The expected end is the length less the fade, such as 35 - 8 = 27. In the last row the minimum
  // of 0 counts as 3 s, which makes a song of 2.5 s too short.
  struct Case {
    const char* what;
    musiccore::PlaySettings settings;
    double length;
    double end;
  } cases[] = {
      {"35 s with a 45-s minimum and an 8-s fade", {45, 110, 8.0}, 35.0, 27.0},
      {"35 s with a 45-s minimum and a 4-s fade", {45, 110, 4.0}, 35.0, 31.0},
      {"a maximum below the minimum draws no shorter play", {45, 20, 8.0}, 35.0, 27.0},
      {"the 3-s floor of the minimum", {0, 110, 1.0}, 2.5, 1.5},
  };
  for (const Case& c : cases) {
    for (bool song : {true, false}) {
      if (song && c.length < 30.0) continue;  // streams under 30 s have their own rule
      for (double first : {0.0, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE(std::string(c.what) + (song ? " (stream)" : " (module)") + " draw " + std::to_string(first));
        // Only the first draw should be used. The other two are there so that a drawn play time
        // would raise the count to 2.
        gDraws = {first, 0.0, 1.0};
        gTaken = 0;
        const musiccore::PlayWindow w = song ? musiccore::PlanSongWindow(c.settings, c.length, false, Scripted)
                                             : musiccore::PlanModuleWindow(c.settings, c.length, false, Scripted);
        EXPECT_EQ(w.start, 0.0);
        // With 35 s and a 45-s minimum the room is -10 s, and -10 * 0.0 is -0.0, which compares
        // equal to 0.0. Only the sign bit tells them apart.
        EXPECT_FALSE(std::signbit(w.start));
        EXPECT_DOUBLE_EQ(w.end, c.length - c.settings.fadeSeconds);
        EXPECT_EQ(gTaken, 1u) << "the start is drawn, no play time";
        gDraws = {first};
        gTaken = 0;
        // The start on its own obeys the same lower limit, not just the finished window.
        EXPECT_EQ(musiccore::RandomStartPosition(c.settings, c.length, Scripted), 0.0);
      }
    }
  }
}

// Type 2 uses the tracker pair; the other types here, -1 included, use the music pair. Side 1
// swaps which of the pair is heard.
TEST(CrossfadeTest, TheSideNamesTheHeardAndTheIdlePair) {
  using namespace musiccore;
  const struct {
    int32_t type;
    int side;
    HandleSlot heard, idle;
  } cases[] = {{0, 0, kMusic, kMusicNext}, {1, 1, kMusicNext, kMusic}, {2, 0, kTracker, kTrackerNext},
               {2, 1, kTrackerNext, kTracker}, {-1, 0, kMusic, kMusicNext}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeardSlot(c.type, c.side), c.heard) << c.type << "/" << c.side;
    EXPECT_EQ(IdleSlot(c.type, c.side), c.idle) << c.type << "/" << c.side;
  }
  // The faded slot is the idle one of the given side: the new song is heard on one slot while the
  // old one fades out on the other.
  EXPECT_EQ(FadedStreamSlot(0), kMusicNext);
  EXPECT_EQ(FadedTrackerSlot(1), kTracker);
  EXPECT_STREQ(SlotName(kTrackerNext), "trackerStreamNext");
  EXPECT_EQ(FlipSide(FlipSide(0)), 0);
}

// A change is due once the songs since the last one reach the interval. An interval of 0 turns it
// off even after 9 songs, and without fonts nothing is due.
TEST(FontRotationTest, AFontIsDueEverySoManyMidiSongsAndNeverForZero) {
  const struct {
    int32_t since, every, fonts;
    bool due;
  } cases[] = {{2, 2, 5, true}, {1, 2, 5, false}, {9, 0, 5, false}, {3, 2, 0, false}, {1, 1, 1, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(musiccore::FontChangeDue(c.since, c.every, c.fonts), c.due) << c.since << "/" << c.every << "/" << c.fonts;
  }
  EXPECT_EQ(musiccore::FontIndexOf(4, 5), 4);
  // An index outside the list falls back to the first font, as when the list has become shorter
  // than the stored index.
  EXPECT_EQ(musiccore::FontIndexOf(5, 5), 0);
  EXPECT_EQ(musiccore::FontIndexOf(-1, 5), 0);
  EXPECT_TRUE(musiccore::NewSongOnMainSide(1));
  EXPECT_FALSE(musiccore::NewSongOnMainSide(0));
}

TEST(TypeDrawTest, TheDrawFallsIntoTheBandsOfTheWeights) {
  using namespace musiccore;
  // The bands do not follow the order of the fields: MIDI takes 0 to 39, MP3 40 to 69, favourites
  // 70 to 79, radio 80 to 89 and tracker 90 to 99. The cases sit on both edges of each band.
  const TypeWeights w{/*favourite*/ 10, /*midi*/ 40, /*mp3*/ 30, /*tracker*/ 10, /*radio*/ 10};
  const struct {
    int32_t r, type;
  } cases[] = {{0, kDrawMidi}, {39, kDrawMidi}, {40, kDrawMp3}, {69, kDrawMp3}, {70, kDrawFavourite},
               {79, kDrawFavourite}, {80, kDrawRadio}, {89, kDrawRadio}, {90, kDrawTracker}, {99, kDrawTracker}};
  for (const auto& c : cases) EXPECT_EQ(TypeBand(w, w.Sum(), c.r, -7), c.type) << c.r;
  // -7 is no type, so getting it back shows that the caller's own fallback value was returned.
  EXPECT_EQ(TypeBand(TypeWeights{}, 0, 50, -7), -7) << "a zero sum";
  // The draw is a percentage of the sum: weights of 1 and 1 split 0 to 99 at 50.
  EXPECT_EQ(TypeBand(TypeWeights{0, 1, 1, 0, 0}, 2, 49, -7), kDrawMidi);
  EXPECT_EQ(TypeBand(TypeWeights{0, 1, 1, 0, 0}, 2, 50, -7), kDrawMp3);
}

// The list builder is a template, so these small types need only the fields it reads.
struct Song {
  int32_t isFavorite, favoriteCount;
};
struct Folder {
  std::vector<Song> songs;
};
struct Ref {
  int32_t folder, song;
  // Lets the test compare whole lists, order included.
  bool operator==(const Ref&) const = default;
};

TEST(WeightedListTest, FavouritesStandOnceMorePerCount) {
  const std::vector<Folder> folders = {{{{0, 5}, {1, 2}}}, {{}}, {{{1, -3}, {1, 0}, {1, 1000}}}};
  // The 4 caps the entries per song: a favourite with a count of 1000 stands four times. A count
  // without the flag adds nothing, so {0, 5} stands once, and a count of -3 removes the song.
  const std::vector<Ref> list = musiccore::BuildWeightedList<Ref>(folders, 4);
  const std::vector<Ref> want = {{0, 0}, {0, 1}, {0, 1}, {0, 1}, {2, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 2}};
  EXPECT_EQ(list, want);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
