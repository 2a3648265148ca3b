// The song list under the panel: pages of the library, of the favourites or
// of a search, the rows slider, the jump to the playing song's page, the
// list's place, and a clicked row playing its song.
#include "tests/jukebox/PanelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class SongListTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    gSongListOpen = 1;
  }
  // The list's left edge on this screen.
  static int X0() { return gArena.screenState == ScreenMainMenu ? X() - 240 : 10; }
  static int StripY() { return 35 + 30 * gSongListRows; }
  std::string ClickNext() { return Click(X0() + 190, StripY() + 10); }
  std::string ClickPrevious() { return Click(X0() + 30, StripY() + 10); }
};

// 40 songs at 15 a page: 1 of 3 to 3 of 3 (the last with 10 rows); the next
// button stays active and a fourth page reads 4 of 3 with no rows.
TEST_F(SongListTest, ListModePagesPastTheEnd) {
  MakeLibrary(40, 25);
  const int32_t rows[4] = {15, 15, 10, 0};
  Frame(X0() + 190, StripY() + 10);
  for (int page = 0; page < 4; ++page) {
    EXPECT_EQ(gSongListPage, page);
    EXPECT_EQ(gSongListShown.rows, rows[page]) << page;
    EXPECT_EQ(gSongListShown.pages, 3) << page;
    EXPECT_TRUE(gSongListShown.full);
    ClickNext();
  }
  EXPECT_EQ(gSongListPage, 4);
  ClickPrevious();
  EXPECT_EQ(gSongListPage, 3);
}

// With the favourites filter and 3 favourites: one page of 3 rows, 1 of 1.
TEST_F(SongListTest, FavouritesFilter) {
  MakeLibrary(40, 25);
  for (int s : {3, 17}) gMusicLibrary.folders[0].songs[s].isFavorite = 1;
  gMusicLibrary.folders[1].songs[4].isFavorite = 1;
  gSongListFavoritesOnly = 1;
  Frame(400, 580);
  EXPECT_EQ(gSongListShown.rows, 3);
  EXPECT_EQ(gSongListShown.pages, 1);
  // The filter toggle turns it off and goes back to the first page.
  gSongListPage = 1;
  Click(X0() + 100, StripY() + 45);
  EXPECT_EQ(gSongListFavoritesOnly, 0);
  EXPECT_EQ(gSongListPage, 0);
}

// A search matching 20 songs: 15 rows, 1 of 1; the next page shows the other
// 5 and reads 2 of 2, and its next button does nothing.
TEST_F(SongListTest, SearchPagesCountOnlyWhatWasSeen) {
  MakeLibrary(60, 30);
  for (int k = 0; k < 20; ++k) {
    gMusicLibrary.folders[k % 2].songs[k].path = "music/MIDI Songs/Rainy_Day_" + std::to_string(k) + ".mid";
  }
  std::snprintf(gSearchText, kSearchTextSize, "rAINy");
  Frame(X0() + 190, StripY() + 10);
  EXPECT_EQ(gSongListShown.rows, 15);
  EXPECT_EQ(gSongListShown.pages, 1);
  EXPECT_TRUE(gSongListShown.full);
  ClickNext();
  EXPECT_EQ(gSongListShown.rows, 5);
  EXPECT_EQ(gSongListShown.pages, 2);
  EXPECT_FALSE(gSongListShown.full);
  ClickNext();
  EXPECT_EQ(gSongListPage, 1);
  // A text starting with a blank or '_' lists every song.
  for (const char* every : {" x", "_zz"}) {
    std::snprintf(gSearchText, kSearchTextSize, "%s", every);
    gSongListPage = 3;
    Frame(400, 580);
    EXPECT_EQ(gSongListShown.rows, 15) << every;
    EXPECT_EQ(gSongListShown.pages, 4) << every;
  }
}

// The rows slider sets the rows per page from the next frame; the strip
// moves up with it.
TEST_F(SongListTest, RowsSlider) {
  MakeLibrary(40);
  const int y2 = StripY() + 20;
  Frame(X0() + 148, y2 + 12);
  Frame(X0() + 148, y2 + 12, true);
  Frame(X0() + 148, y2 + 12);
  EXPECT_EQ(gSongListRows, 5);
  EXPECT_EQ(gSongListShown.rows, 5);
  EXPECT_EQ(StripY(), 35 + 150);
}

// The jump request shows the playing song's page in the next call, unless
// the user types, a search text is set or the favourites filter is on; the
// request then waits.
TEST_F(SongListTest, JumpRequestRule) {
  MakeLibrary(40, 25);
  gSongInfo.playlistIndex = 1;
  gSongInfo.songIndex = 10;  // song 35 of the list: page 2
  struct Case {
    int32_t typing;
    const char* text;
    int32_t favourites;
    bool jumps;
  } const cases[] = {{0, "", 0, true}, {1, "", 0, false}, {0, "x", 0, false}, {0, "", 1, false}};
  for (const Case& c : cases) {
    gSongListPage = 0;
    gSongListJumpRequest = 1;
    gSearchTyping = c.typing;
    std::snprintf(gSearchText, kSearchTextSize, "%s", c.text);
    gSongListFavoritesOnly = c.favourites;
    Frame(400, 580);
    EXPECT_EQ(gSongListPage, c.jumps ? 2 : 0);
    EXPECT_EQ(gSongListJumpRequest, c.jumps ? 0 : 1);
  }
  // Indices naming no folder sum only the folders there are.
  gSearchTyping = 0;
  gSearchText[0] = 0;
  gSongListFavoritesOnly = 0;
  gSongListPage = 0;
  gSongInfo.playlistIndex = 9;
  gSongInfo.songIndex = 0;
  gSongListJumpRequest = 1;
  Frame(400, 580);
  EXPECT_EQ(gSongListPage, 40 / 15) << "the two folders there are hold 40 songs";
}

// A clicked row plays its song: one "PLAY_SONG folder song" line with
// Sonavox; a play request to the game's engine otherwise. On the main menu
// the list stands 240 pixels left of the panel, elsewhere at x 10.
TEST_F(SongListTest, RowsPlayTheirSongWhereverTheListStands) {
  MakeLibrary(40, 25);
  struct Case {
    uint32_t screen;
    int x0;
  } const cases[] = {{ScreenMainMenu, 310}, {ScreenGameOptions, 10}};
  for (const Case& c : cases) {
    gArena.screenState = c.screen;
    gOwnMusicEngine = 0;
    gSongListPage = 1;
    Frame(c.x0 + 100, 35 + 30 * 2 + 10);
    EXPECT_EQ(Click(c.x0 + 100, 35 + 30 * 2 + 10), "PLAY_SONG 0 17");
    EXPECT_EQ(Click(c.x0 - 100 > 0 ? c.x0 - 100 : c.x0 + 300, 35 + 30 * 2 + 10), "");
  }
  gOwnMusicEngine = 1;
  gSongListPage = 2;
  EXPECT_EQ(Click(10 + 100, 35 + 10), "");
  EXPECT_EQ(gPlayRequestFolder, 1);
  EXPECT_EQ(gPlayRequestSong, 5);
  EXPECT_EQ(gPlayRequestPending, 0u);
}

// An empty library: no rows and 1 of 0; library entries of any size draw
// within their buffers.
TEST_F(SongListTest, EmptyAndOddLibraries) {
  MakeLibrary(0);
  Frame(400, 580);
  EXPECT_EQ(gSongListShown.rows, 0);
  EXPECT_EQ(gSongListShown.pages, 0);
  MakeLibrary(3);
  gMusicLibrary.folders[0].songs[0].path = std::string(100000, 'q') + ".mid";
  gMusicLibrary.folders[0].songs[1].path = "";
  gMusicLibrary.folders[0].songCount = 1000;  // more than it holds
  Frame(400, 580);
  EXPECT_EQ(gSongListShown.rows, 3);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
