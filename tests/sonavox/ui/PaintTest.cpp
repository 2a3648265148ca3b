// The main window's paint pass into a cairo image surface of the client
// size, and the clicks that use the boxes it leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "sonavox/Devices.h"
#include "sonavox/Input.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "sonavox/ui/Paint.h"
#include "sonavox/ui/UiDriver.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

// Paints the main window into an image and checks the pixels as well as the boxes that the pass
// leaves in globals, against which clicks are then resolved. A test usually fills the library,
// paints, clicks into a box and reads the globals that the click changed. A paint has to come
// before the first click, and again after a change of page or size whose new boxes are needed,
// because the boxes are those of the last pass. The paging and dial tests work on the state alone
// and paint nothing.
class PaintTest : public SonavoxTest {
 protected:
  void TearDown() override {
    // The timer test's hook refers to a counter local to that test, so it is removed before
    // another test can paint with it.
    sv::ui::gArmVolumeNoticeTimer = nullptr;
    SonavoxTest::TearDown();
  }
  // The painted image, for the tests that look at it.
  std::unique_ptr<sv::ui::driver::Image> Paint(int width = 500, int height = 155) {
    // PaintMainWindow receives only the drawing context, so the client size must be set first and
    // must match the image.
    sv::SetClientSize(width, height);
    auto image = std::make_unique<sv::ui::driver::Image>(width, height);
    sv::ui::PaintMainWindow(image->Context());
    return image;
  }
  // Playlists of songs, each named, and the list entries of the start-up.
  void Library(int playlists, int songsEach, int stations = 0) {
    sv::gPlaylists.clear();
    for (int p = 0; p < playlists; ++p) {
      sv::Playlist list;
      list.albumName = "album" + std::to_string(p);
      for (int s = 0; s < songsEach; ++s) {
        sv::Song song;
        song.songPath = "/music/album" + std::to_string(p) + "/song_" + std::to_string(s) + ".mid";
        song.musicType = 0;
        list.songs.push_back(song);
      }
      sv::gPlaylists.push_back(list);
    }
    sv::gStations.clear();
    for (int s = 0; s < stations; ++s) sv::gStations.push_back({"station" + std::to_string(s), "http://x", 0, 0});
    // The order of the entries is fixed: radio names, then stations, then playlists. The cell
    // numbers in the tests below depend on it.
    sv::gListEntries = sv::gRadioPlaylistNames;
    for (const auto& s : sv::gStations) sv::gListEntries.push_back(s.name);
    for (const auto& p : sv::gPlaylists) sv::gListEntries.push_back(p.albumName);
    sv::gCurrentPlaylist = 0;
    sv::gCurrentSong = 0;
  }
  static void Click(const sv::HitBox& b) { sv::HandleLeftClick(b.x + b.width / 2, b.y + b.height / 2); }
  static void RightClick(const sv::HitBox& b) { sv::HandleRightClick(b.x + b.width / 2, b.y + b.height / 2); }
};

struct BoxCase {
  int control;
  sv::HitBox at500, at1000;
};

TEST_F(PaintTest, HitBoxesScaleWithTheWindow) {
  Library(1, 2);
  // The second size is twice the first, but the boxes are rounded at each size: control 4 is at
  // 135 in the large window, whose half, 67.5, becomes 68 in the small one.
  const BoxCase cases[] = {
      {0, {246, 135, 15, 15}, {492, 270, 30, 30}},   // squares after drawing
      {3, {229, 135, 15, 15}, {458, 270, 30, 30}},
      {4, {68, 108, 15, 15}, {135, 215, 30, 30}},    // round: the inner disc
      {5, {398, 108, 15, 15}, {795, 215, 30, 30}},
      {6, {368, 106, 15, 10}, {736, 212, 30, 20}},
      {7, {470, 82, 15, 10}, {940, 164, 30, 20}},
      {8, {150, 85, 15, 10}, {300, 170, 30, 20}},
      {11, {467, 15, 18, 10}, {934, 30, 36, 20}},
      {12, {478, 133, 15, 15}, {955, 265, 30, 30}},
      {13, {95, 125, 15, 10}, {190, 250, 30, 20}},
      {14, {370, 125, 15, 10}, {740, 250, 30, 20}},
  };
  for (int size = 0; size < 2; ++size) {
    Paint(size ? 1000 : 500, size ? 310 : 155);
    for (const BoxCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "control " << c.control << " at " << (size ? 1000 : 500));
      const sv::HitBox& want = size ? c.at1000 : c.at500;
      const sv::HitBox& got = sv::gControlBoxes[c.control];
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.height, want.height);
    }
    EXPECT_EQ(sv::gVolumeBarRect.left, size ? 986 : 493);
    EXPECT_EQ(sv::gVolumeBarRect.bottom, size ? 194 : 97);
    // The hearts hang from the bottom of the volume bar and scale with it: 97 - 22 = 75 in the
    // small window, 194 - 44 = 150 in the large one.
    EXPECT_EQ(sv::gHeartBoxes[0].x, size ? 14 : 7);
    EXPECT_EQ(sv::gHeartBoxes[0].y, size ? 194 - 44 : 97 - 22);
  }
}

TEST_F(PaintTest, PageTwoOfTwentyFiveEntriesDrawsFiveCellsAndKeepsTheOtherBoxes) {
  Library(22, 1);  // 3 radio names + 22 playlists
  ASSERT_EQ(sv::ListEntryCount(), 25);
  // A value that no painted cell has, so that a box still holding it was not touched by the paint.
  const sv::HitBox old{1, 2, 3, 4};
  for (sv::HitBox& b : sv::gCellBoxes) b = old;
  sv::gListPage = -1;
  // Three steps lead from -1 to the last page, 2; the other two must have no effect. At ten cells
  // a page, page 2 holds entries 20 to 24, hence five cells.
  for (int i = 0; i < 5; ++i) sv::ScrollSongList(1);
  EXPECT_EQ(sv::gListPage, 2) << "pages 0 to 2";
  Paint();
  for (int c = 0; c < 10; ++c) {
    SCOPED_TRACE(c);
    if (c < 5) {
      // Cells fill two columns 234 apart, row by row, with rows 14 apart: cell 3 lies at x = 13 +
      // 234 = 247 and y = 15 + 14 = 29.
      EXPECT_EQ(sv::gCellBoxes[c].x, 13 + 234 * (c % 2));
      EXPECT_EQ(sv::gCellBoxes[c].y, 15 + 14 * (c / 2));
      EXPECT_EQ(sv::gCellBoxes[c].width, 232);
    } else {
      EXPECT_EQ(sv::gCellBoxes[c].x, old.x);
    }
  }
}

TEST_F(PaintTest, PagingStopsAtTheLastPageOfEachView) {
  struct Case {
    const char* what;
    int results, playlists, stations, view;
    uint8_t search;
    int lastPage;
  };
  // Page -1 comes before page 0 in each view. It already holds search results, so 7 of them need
  // no further page, whereas the library list is counted from page 0: 25 entries fill pages 0, 1
  // and 2.
  const Case cases[] = {
      {"15 search results: pages -1 and 0", 15, 1, 0, 0, 1, 0},
      {"7 search results: page -1 only", 7, 1, 0, 0, 1, -1},
      {"3 stations and 4 playlists: one list page", 0, 4, 3, 0, 0, 0},
      {"25 entries: three list pages", 0, 22, 0, 0, 0, 2},
      {"settings overview: -1 and 0", 0, 1, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Library(c.playlists, 1, c.stations);
    sv::gSearchResults.assign(static_cast<size_t>(c.results), {0, 0});
    sv::gSearchOpen = c.search;
    sv::gListView = c.view;
    sv::gListPage = -1;
    // Six steps are more than any case needs (three at most, from -1 to 2), so the surplus tests
    // the stop at each end.
    for (int i = 0; i < 6; ++i) sv::ScrollSongList(1);
    EXPECT_EQ(sv::gListPage, c.lastPage);
    for (int i = 0; i < 6; ++i) sv::ScrollSongList(-1);
    EXPECT_EQ(sv::gListPage, -1);
  }
}

TEST_F(PaintTest, HeartClicksCountUpAndRightClicksDownToAnOutline) {
  Library(1, 1);
  Paint();
  for (int i = 0; i < 3; ++i) Click(sv::gHeartBoxes[0]);
  EXPECT_EQ(sv::gPlaylists[0].songs[0].favoriteCount, 3);
  EXPECT_EQ(sv::gPlaylists[0].songs[0].isFavorite, 1);
  Paint();
  // One right click more than the three counted up: the last one must leave the count at 0.
  for (int i = 0; i < 4; ++i) RightClick(sv::gHeartBoxes[0]);
  EXPECT_EQ(sv::gPlaylists[0].songs[0].favoriteCount, 0);
  EXPECT_EQ(sv::gPlaylists[0].songs[0].isFavorite, 0);

  Library(1, 1, 1);
  // While the radio plays, the second heart belongs to the current station, so the clicks below
  // change the station's count and not a song's.
  sv::gRadioPlaying = 1;
  sv::gStationIndex = 0;
  Paint();
  RightClick(sv::gHeartBoxes[1]);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 0) << "a station's heart at 0 stays at 0";
  Click(sv::gHeartBoxes[1]);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 1);
  EXPECT_EQ(sv::gStations[0].favorite, 1);
}

TEST_F(PaintTest, ClicksOnTheOverviewBarsSetTheSettings) {
  Library(1, 1);
  sv::gListView = 1;
  sv::gListPage = -1;
  Paint();
  const sv::HitBox midi = sv::gBarBoxes[0];
  // A bar turns the place of the click into a value: a third of the way along gives 33 of 100.
  sv::HandleLeftClick(midi.x + midi.width / 3, midi.y + 2);
  EXPECT_EQ(sv::rawMIDI, 33);
  EXPECT_EQ(sv::gRedrawRequest, 1);
  // Moves from page -1 to page 0, and the paint that follows must come before the boxes for that
  // page are read.
  sv::ScrollSongList(1);
  Paint();
  const sv::HitBox fade = sv::gBarBoxes[9];
  // Two fifths of the bar set 8000 ms, so its full width stands for 20 seconds.
  sv::HandleLeftClick(fade.x + fade.width * 2 / 5, fade.y + 2);
  EXPECT_EQ(sv::FADE_DURATION_MS, 8000);
  const sv::HitBox max = sv::gBarBoxes[6];
  // This is the last column inside the box, a pixel short of the full width, so the value may fall
  // slightly below 600.
  sv::HandleLeftClick(max.x + max.width - 1, max.y + 2);
  EXPECT_GE(sv::songPlayDurationMax, 597);
  EXPECT_LE(sv::songPlayDurationMax, 600);
}

TEST_F(PaintTest, VolumeBarClicksSetTheLevelAndRightClicksThePreset) {
  Library(1, 1);
  Paint();
  const sv::PixelRect r = sv::gVolumeBarRect;
  // The level grows upwards: a quarter of the height above the bottom gives 0.25, within the
  // precision of a pixel.
  sv::HandleLeftClick(r.left + 1, r.bottom - (r.bottom - r.top) / 4);
  EXPECT_NEAR(sv::volumeLevel, 0.25f, 0.02f);
  // The state decides which preset a right click sets: in state 2 the high one, together with the
  // current level; in state 0 neither.
  sv::gVolumeState = 2;
  sv::HandleRightClick(r.left + 1, r.top + (r.bottom - r.top) / 10);
  EXPECT_NEAR(sv::highVolume, 0.9f, 0.02f);
  EXPECT_NEAR(sv::volumeLevel, 0.9f, 0.02f);
  sv::gVolumeState = 0;
  const float low = sv::lowVolume;
  sv::HandleRightClick(r.left + 1, r.bottom - 2);
  EXPECT_EQ(sv::lowVolume, low) << "no preset is set in the current state";
}

// A volume no bar holds ("VOL 1e30" from the game, a number of
// MusicSettings.json) is painted held to the bar, as a full or an empty one,
// with no undefined conversion on the way.
TEST_F(PaintTest, AVolumeOutOfRangeIsPaintedHeldToTheBar) {
  Library(1, 1);
  // The bar's column near its top and near its bottom.
  const auto column = [&](float volume) {
    sv::volumeLevel = volume;
    sv::lowVolume = 0.1f;
    sv::highVolume = 0.8f;
    const auto image = Paint();
    const sv::PixelRect r = sv::gVolumeBarRect;
    return std::pair<uint32_t, uint32_t>(image->Pixel(r.left + 2, r.top + 4), image->Pixel(r.left + 2, r.bottom - 4));
  };
  const auto full = column(1.0f), empty = column(0.0f);
  // Without this difference the comparisons below would hold for any volume.
  ASSERT_NE(full, empty);
  struct Case {
    float volume;
    bool full;
  } cases[] = {{1.0e30f, true}, {3.4e38f, true}, {-1.0e30f, false}, {-3.4e38f, false}};
  for (const Case& c : cases) EXPECT_EQ(column(c.volume), c.full ? full : empty) << c.volume;
}

TEST_F(PaintTest, ControlClicksRunTheirActions) {
  Library(2, 1);
  sv::gShuffle = 0;
  Paint();
  // The boxes of the single paint above serve all the clicks in this test, since nothing repaints
  // between them, even when the view changes.
  Click(sv::gControlBoxes[3]);
  EXPECT_EQ(sv::gShuffle, 1);
  Click(sv::gControlBoxes[11]);
  EXPECT_EQ(sv::gListView, 1);
  Click(sv::gControlBoxes[14]);
  EXPECT_EQ(sv::gSearchOpen, 1);
  Click(sv::gControlBoxes[14]);
  EXPECT_EQ(sv::gSearchOpen, 0);
  EXPECT_EQ(sv::gListPage, -1);
  // The clicks before may have raised this request already, so it is cleared to tie the check to
  // control 13.
  sv::gFullRedrawRequest = 0;
  Click(sv::gControlBoxes[13]);
  EXPECT_EQ(sv::gFullRedrawRequest, 1) << "a new colour scheme repaints everything";
}

TEST_F(PaintTest, ACellOfTheLibraryPicksItsPlaylistMode) {
  // Entries 0 to 2 are the radio names, 3 to 5 the stations and 6 to 9 the playlists. Page 0
  // begins with entry 0, so here the cell number is the entry number.
  Library(4, 1, 3);
  sv::gListPage = 0;
  Paint();
  // Set so that the click has a playing radio to stop.
  sv::gRadioPlaying = 1;
  Click(sv::gCellBoxes[1]);  // "Pexmora: Top 40": favourites only
  EXPECT_EQ(sv::gPlaylistMode, 2);
  EXPECT_EQ(sv::gFavoriteFilter, 1);
  EXPECT_EQ(sv::gRadioPlaying, 0);
  Click(sv::gCellBoxes[7]);  // the first playlist
  EXPECT_EQ(sv::gPlaylistMode, 0);
  EXPECT_EQ(sv::gActivePlaylist, 1) << "entry 7 is playlist 7 - 3 - 3";
}

TEST_F(PaintTest, TheDialFollowsThePlaylistMode) {
  Library(2, 1, 2);
  struct Case {
    int mode, playlist;
    double dial;
  };
  // The stretch from 88.7 to 100 is divided among the two playlists and the three modes 1 to 3,
  // five places of 2.26 each. Mode 1 comes right after the playlists, at 88.7 + 2 * 2.26 = 93.22,
  // which equals 100 - 3 * 2.26.
  const double step = 11.3 / 5.0;
  const Case cases[] = {{0, 0, 88.7}, {0, 1, 88.7 + step}, {1, 0, 100.0 - 3 * step},
                        {3, 0, 100.0 - step}, {4, 0, 100.0}, {4, 1, 103.0}, {7, 0, 88.7}};
  for (const Case& c : cases) {
    sv::gPlaylistMode = c.mode;
    sv::gCurrentPlaylist = c.playlist;
    EXPECT_NEAR(sv::DialValue(), c.dial, 1e-9) << c.mode << " " << c.playlist;
  }
  sv::gStations.clear();
  sv::gPlaylistMode = 4;
  EXPECT_EQ(sv::DialValue(), 100.0) << "no stations: no division by zero";
}

TEST_F(PaintTest, AVolumeNoticeArmsItsTimerOnce) {
  Library(1, 1);
  int armed = 0;
  sv::ui::gArmVolumeNoticeTimer = [&] { ++armed; };
  sv::gVolumeNotice = 1;
  Paint();
  // The first paint arms the timer and sets gVolumeNoticeTimer; the second finds it set and must
  // not arm again.
  Paint();
  EXPECT_EQ(armed, 1);
  EXPECT_EQ(sv::gVolumeNoticeTimer, 1);
  // The tick ends the notice, frees the timer mark for the next one and asks for a repaint, which
  // takes the notice off the window.
  sv::VolumeNoticeTick();
  EXPECT_EQ(sv::gVolumeNotice, 0);
  EXPECT_EQ(sv::gVolumeNoticeTimer, 0);
  EXPECT_EQ(sv::gRedrawRequest, 1);
}

TEST_F(PaintTest, AnEmptyWindowPaintsWithoutHarm) {
  // A window of one pixel leaves the layout almost no room, and the paint must still finish.
  const auto tiny = Paint(1, 1);
  const auto wide = Paint(1920, 600);
  EXPECT_EQ(tiny->Width(), 1);
  EXPECT_EQ(tiny->Height(), 1);
  EXPECT_EQ(wide->Width(), 1920);
  EXPECT_EQ(wide->Height(), 600);
  EXPECT_EQ(tiny->Pixel(0, 0), Paint(1, 1)->Pixel(0, 0)) << "the same paint, the same pixel";
  EXPECT_GT(wide->Ink(0, 0, 1920, 600), 0) << "the background is painted";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
