// The jukebox panel as Sonavox's remote control: the line each control
// writes, one line a call, the drag and its limits, the More button, the
// delete prompt and the song-list keys.
#include <cmath>
#include <functional>

#include "jukebox/PanelParts.h"
#include "tests/jukebox/PanelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using JukeboxPanelTest = PanelFixture;

// Every control that changes the music writes its one line, the numbers as
// the standard stream writes them.
TEST_F(JukeboxPanelTest, EachControlWritesItsLine) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int dx, dy;  // the pointer, from the panel's corner
    bool right;
    const char* line;
  } const cases[] = {
      {"Previous", [] {}, 10, 60, false, "PREVIOUS_SONG"},
      {"Next", [] {}, 80, 60, false, "NEXT_SONG"},
      {"Shuffle", [] {}, 180, 60, false, "SHUFFLE"},
      {"sound font, left", [] {}, 100, -12, false, "NEXT_SOUNDFONT"},
      {"sound font, right", [] {}, 100, -12, true, "NEXT_SOUNDFONT"},
      {"Radio row", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 100, 205, false, "NEXT_PLAYLIST"},
      {"favourites mode", [] { gJukeboxPageState = 1, gJukeboxTab = 3; }, 100, 130, false, "favoritesOnly"},
      {"seek", [] { gSongInfo.lengthSeconds = 52.25; }, 14, 5, false, "POS 0.75"},
      {"volume", [] { gJukeboxPageState = 1, gJukeboxTab = 0; }, 160, 95, false, "VOL 0.6"},
      {"song max", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 146, 110, false, "songPlayDurationMax 100"},
      {"song min", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 146, 95, false, "songPlayDurationMin 100"},
      {"fade", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 134, 125, false, "FADE_DURATION_MS 1000"},
      {"MIDI weight", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 170, 140, false, "rawMidi 50"},
      {"tracker weight", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 170, 155, false, "rawTracker 50"},
      {"MP3 weight", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 170, 170, false, "rawMP3 50"},
      {"FAV weight", [] { gJukeboxPageState = 1, gJukeboxTab = 1; }, 170, 185, false, "rawFav 50"},
      {"favourite count", [] { gJukeboxPageState = 1, gJukeboxTab = 3; }, 158, 100, false, "favoriteCount 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPanel();
    c.setup();
    Frame(X() + c.dx, Y() + c.dy);  // over the control, nothing pressed
    EXPECT_EQ(Click(X() + c.dx, Y() + c.dy, c.right), c.line);
  }
}

// Through whole frames: Shift+F4 with the panel hidden sends "NEXT_SONG";
// F4 shows the panel, which the frame then runs over the screen.
TEST_F(JukeboxPanelTest, HotkeysDriveTheRemotePanelThroughTheFrame) {
  constexpr uint8_t kShift = 0x2A, kF4 = 0x3E;
  gFrontEnd.jukeboxOverlay = 0;
  gJukeboxOverlayOnce = 0;
  gArena.screenState = ScreenGameOptions;
  RunFrame();
  std::filesystem::remove("commands.txt");
  for (uint8_t k : {kShift, kF4}) plat::InjectKeyEvent(k, true);
  for (uint8_t k : {kF4, kShift}) plat::InjectKeyEvent(k, false);
  RunFrame();
  EXPECT_EQ(Command(), "NEXT_SONG");
  EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
  RunFrame();
  std::filesystem::remove("commands.txt");
  plat::InjectKeyEvent(kF4, true);
  plat::InjectKeyEvent(kF4, false);
  RunFrame();
  EXPECT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  EXPECT_EQ(Command(), "");
  gFrontEnd.jukeboxOverlay = 0;
}

// What songInfo.txt brings may be of any size or value: long titles, times
// that are no numbers, indices naming no song. The panel and the list draw
// on, and the count reads 0.
TEST_F(JukeboxPanelTest, OddNowPlayingRecordsDrawSafely) {
  MakeLibrary(20);
  for (JukeboxSong& song : gMusicLibrary.folders[0].songs) song.playCount = 7;
  gSongListOpen = 1;
  gJukeboxPageState = 1;
  struct Case {
    double position, length, end;
    int32_t folder, song;
  } const cases[] = {{std::nan(""), 1e300, std::nan(""), -5, 1 << 30},
                     {1e18, -1e18, 1e300, 1 << 30, -7},
                     {-3.0, 0.0, -1e9, 0, 19}};
  for (const Case& c : cases) {
    gSongInfo.title1 = std::string(100000, 'x');
    gSongInfo.title2 = std::string(300, 'y');
    gSongInfo.positionSeconds = c.position;
    gSongInfo.lengthSeconds = c.length;
    gSongInfo.positionBytes = ~uint64_t{0};
    gSongEndTime = gSongStartTime = c.end;
    gSongInfo.playlistIndex = gSongFolder = c.folder;
    gSongInfo.songIndex = gSongIndex = c.song;
    gSongListJumpRequest = 1;
    for (int tab = 0; tab < 4; ++tab) {
      gJukeboxTab = tab;
      testing::internal::CaptureStdout();
      Frame(400, 300);
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.rfind("BASS Error getting position: ", 0), 0u) << out;
    }
    EXPECT_EQ(jbx::CurrentPlayCount(), c.folder == 0 ? 7 : 0);
    EXPECT_GE(gSongListPage, 0);
  }
}

// Clicking the Radio row turns the type label to its single-type form.
TEST_F(JukeboxPanelTest, RadioRowClearsTheAllTypesForm) {
  gJukeboxPageState = 1;
  gJukeboxTab = 1;
  Click(X() + 100, Y() + 205);
  EXPECT_EQ(gJukeboxAllTypes, 0);
}

// A call that sends draws nothing after the control: the song list below
// stays as the screen left it; without the send it is drawn.
TEST_F(JukeboxPanelTest, OneCommandACallAndNothingDrawnAfterIt) {
  MakeLibrary(40);
  gSongListOpen = 1;
  constexpr uint16_t kMark = 0x1234;
  FillBackBuffer(kMark);
  Frame(X() + 80, Y() + 60);
  EXPECT_NE(Pixel(20, 50), kMark) << "the list is drawn in a quiet frame";
  FillBackBuffer(kMark);
  EXPECT_EQ(Frame(X() + 80, Y() + 60, true), "NEXT_SONG");
  EXPECT_EQ(Pixel(20, 50), kMark);
  EXPECT_EQ(Pixel(20, 20), kMark) << "nor the search box";
  EXPECT_EQ(gJukeboxPageState, 0);
}

// The hotkeys' actions act as Next and Previous with the panel hidden; while
// the panel is dragged they send nothing.
TEST_F(JukeboxPanelTest, ActionsActAsNextAndPreviousButNotWhileDragging) {
  gFrontEnd.jukeboxOverlay = 0;
  EXPECT_EQ(Frame(10, 500, false, false, 1), "NEXT_SONG");
  EXPECT_EQ(Frame(10, 500, false, false, 2), "PREVIOUS_SONG");
  Frame(X() + 100, Y() + 30, true);  // a press on the drag strip
  ASSERT_EQ(gJukeboxDragging, 1);
  EXPECT_EQ(Frame(X() + 100, Y() + 30, true, false, 1), "");
  EXPECT_EQ(Frame(X() + 100, Y() + 30, true, false, 2), "");
}

// The panel follows the pointer in steps of 5 and stays on the screen:
// right edge 570, an expanded panel's bottom at 447, the top at 20.
TEST_F(JukeboxPanelTest, DragMovesInStepsOfFiveWithinTheScreen) {
  struct Case {
    int32_t pageState;
    int toX, toY;
    int x, y;
  } const cases[] = {
      {0, 303, 202, 275, 150},  // grabbed 28, 52 in: 275 and 150 after rounding to 5
      {0, 790, 590, 570, 527},
      {1, 400, 590, 370, 447},
      {2, 400, 590, 370, 447},
      {0, 10, 0, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toX << "," << c.toY);
    ResetPanel();
    gJukeboxPageState = c.pageState;
    Frame(X() + 28, Y() + 52, true);
    ASSERT_EQ(gJukeboxDragging, 1);
    Frame(c.toX, c.toY, true);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Y(), c.y);
    Frame(c.toX, c.toY);
    EXPECT_EQ(gJukeboxDragging, 0);
  }
}

// More at Y 500 lifts the panel to 447 and shows the pages; then "Close"
// (collapsed) and back to "More".
TEST_F(JukeboxPanelTest, MoreCyclesThePageStatesAndLiftsThePanel) {
  gJukeboxPanelPos[1] = 500;
  Click(X() + 140, Y() + 60);
  EXPECT_EQ(Y(), 447);
  EXPECT_EQ(gJukeboxPageState, 1);
  Click(X() + 140, Y() + 60);
  EXPECT_EQ(gJukeboxPageState, 2);
  Click(X() + 140, Y() + 60);
  EXPECT_EQ(gJukeboxPageState, 0);
  EXPECT_EQ(Y(), 447);
}

// The seek slider sends "POS" once for a value held still; the volume
// slider sends in every frame of its drag.
TEST_F(JukeboxPanelTest, SeekSendsOnceForAHeldValueOtherSlidersEveryFrame) {
  gSongInfo.lengthSeconds = 52.25;
  EXPECT_EQ(Frame(X() + 14, Y() + 5, true), "POS 0.75");
  EXPECT_EQ(Frame(X() + 14, Y() + 5, true), "");
  EXPECT_EQ(Frame(X() + 18, Y() + 5, true), "POS 1.75");
  Frame(X() + 18, Y() + 5);
  gJukeboxPageState = 1;
  gJukeboxTab = 0;
  EXPECT_EQ(Frame(X() + 160, Y() + 95, true), "VOL 0.6");
  EXPECT_EQ(Frame(X() + 160, Y() + 95, true), "VOL 0.6");
}

// The favourite toggle changes the game library's song and sends nothing;
// unmarking clears the count, marking leaves it.
TEST_F(JukeboxPanelTest, FavouriteToggleClearsTheCountWhenUnmarking) {
  MakeLibrary(3);
  gSongFolder = 0;
  gSongIndex = 2;
  JukeboxSong& song = gMusicLibrary.folders[0].songs[2];
  song.isFavorite = 1;
  song.favoriteCount = 5;
  gJukeboxPageState = 1;
  gJukeboxTab = 3;
  Frame(X() + 100, Y() + 112);
  EXPECT_EQ(Click(X() + 100, Y() + 112), "");
  EXPECT_EQ(song.isFavorite, 0);
  EXPECT_EQ(song.favoriteCount, 0);
  song.favoriteCount = 3;
  Click(X() + 100, Y() + 112);
  EXPECT_EQ(song.isFavorite, 1);
  EXPECT_EQ(song.favoriteCount, 3);
  // A song index outside the library: the row ignores clicks.
  gSongIndex = 7;
  Click(X() + 100, Y() + 112);
  EXPECT_EQ(song.isFavorite, 1);
}

// Only MIDI shows the Favs slider and the toggle; the other rows stay.
TEST_F(JukeboxPanelTest, FavouriteRowsFollowTheMusicType) {
  gArena.settings->musicOptionsWord = 3;
  gJukeboxPageState = 1;
  gJukeboxTab = 3;
  Frame(X() + 158, Y() + 100);
  EXPECT_EQ(Click(X() + 158, Y() + 100), "");
  EXPECT_EQ(Click(X() + 100, Y() + 130), "favoritesOnly");
  Click(X() + 100, Y() + 145);
  EXPECT_EQ(gSongListOpen, 1) << "the find-song row opens the list";
}

// The delete prompt opens at the pointer, kept on the screen; Esc closes it,
// and the song list under it only at a fresh Esc (one press closes one of
// them). With Sonavox, "Yes" deletes nothing and the notice names nothing:
// the game's path is not the song Sonavox plays.
TEST_F(JukeboxPanelTest, DeletePromptNamesTheFileAndDeletesNothingWithSonavox) {
  std::filesystem::create_directories("Music");
  WriteText("Music/a.mid", "MThd");
  gMusicFolders = {"Music"};
  std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "Music/a.mid");
  gSongListOpen = 1;
  gSearchTyping = 1;  // the key opens the prompt even while typing
  Keys({kDelete});
  Frame(790, 590);
  EXPECT_EQ(gJukeboxDeletePrompt, 1);
  EXPECT_EQ(gSongNoticeRequest, 0u) << "no file of Sonavox's is named";
  Keys({});
  Frame(790, 590);
  Click(730 + 10, 545 + 30);  // "Yes"
  EXPECT_TRUE(std::filesystem::exists("Music/a.mid"));
  EXPECT_EQ(gJukeboxDeletePrompt, 1) << "the prompt stays open";
  gSearchTyping = 0;
  Keys({kEsc});
  Frame(400, 300);
  EXPECT_EQ(gJukeboxDeletePrompt, 0);
  EXPECT_EQ(gSongListOpen, 1) << "the Esc that closed the prompt";
  Frame(400, 300);
  EXPECT_EQ(gSongListOpen, 1) << "held on";
  Keys({});
  Frame(400, 300);
  Keys({kEsc});
  Frame(400, 300);
  EXPECT_EQ(gSongListOpen, 0) << "a fresh Esc";
  Keys({});
  gMusicFolders.clear();
}

// Alt+M opens and closes the list and empties the search text; Alt+F flips
// the filter and goes back to the first page.
TEST_F(JukeboxPanelTest, AltMAndAltFDriveTheSongList) {
  std::snprintf(gSearchText, kSearchTextSize, "rain");
  gSongListPage = 3;
  Keys({kAlt, kM});
  Frame(400, 300);
  EXPECT_EQ(gSongListOpen, 1);
  EXPECT_EQ(gSearchText[0], 0);
  Keys({});
  Frame(400, 300);
  Keys({kAlt, kF});
  Frame(400, 300);
  EXPECT_EQ(gSongListFavoritesOnly, 1);
  EXPECT_EQ(gSongListPage, 0);
  Keys({});
}

// The now-playing lines: a title of 36 characters whole, 37 cut to 33 and "..".
TEST(JukeboxPanelText, TitlesAreCutToThirtySixCharacters) {
  const std::string t36(36, 'a'), t37 = std::string(33, 'b') + "cccc";
  char out[64];
  CutToFit(out, t36.c_str(), 36);
  EXPECT_EQ(std::string(out), t36);
  CutToFit(out, t37.c_str(), 36);
  EXPECT_EQ(std::string(out), std::string(33, 'b') + "..");
}

// The short time line for a length whose minutes and seconds are both
// negative (-90 s); the long one for -1 s, printed as 00:-1.
TEST(JukeboxPanelText, TimeLines) {
  EXPECT_STREQ(jbx::TimeLine(75.4, -90.0, 150.0, 3).text, "Time: 01:15  | 01:14 | 02:30 Ct: 3");
  EXPECT_STREQ(jbx::TimeLine(75.4, -1.0, 150.0, 3).text, "Time: 01:15 / 00:-1  | 01:14 | 02:30 Ct: 3");
  EXPECT_STREQ(jbx::TimeLine(5.0, 200.0, 100.0, 0).text, "Time: 00:05 / 03:20  | 01:35 | 01:40 Ct: 0");
}

// The five colours pack red and blue to 5 bits, green to 6 bits shifted by 6;
// the shuffle glyph is the Windows-1252 plus-minus or currency sign.
TEST(JukeboxPanelText, ColourPackingAndShuffleGlyph) {
  struct Case {
    float r, g, b;
    uint16_t packed;
  } const cases[] = {{1, 1, 1, 0xFFDF}, {1, 0, 0, 0xF800}, {0, 1, 0, 0x07C0}, {0, 0, 1, 0x001F}, {0.5f, 0.5f, 0.5f, 0x7BCF}};
  for (const Case& c : cases) {
    for (Emitter& e : gArena.menuColorCycles) {
      e.colour[0] = c.r, e.colour[1] = c.g, e.colour[2] = c.b;
    }
    uint16_t out[5];
    jbx::TakeCycleColours(out);
    for (uint16_t v : out) EXPECT_EQ(v, c.packed) << c.r << " " << c.g << " " << c.b;
  }
  EXPECT_EQ(jbx::ShuffleGlyph(1), '\xB1');
  EXPECT_EQ(jbx::ShuffleGlyph(0), '\xA4');
  EXPECT_EQ(jbx::ShuffleGlyph(2), '\xA4');
}

// With every weight 0 each share reads 0.0.
TEST(JukeboxPanelText, WeightShares) {
  EXPECT_STREQ(jbx::WeightLabel("MIDI: %.1f%% (%d)", 0, 0.0).text, "MIDI: 0.0% (0)");
  EXPECT_STREQ(jbx::WeightLabel("FAV: %.1f%% (%d)", 25, 200.0).text, "FAV: 12.5% (25)");
}

TEST(JukeboxPanelText, ParentFolderNames) {
  struct Case {
    const char* path;
    const char* name;
  } const cases[] = {{"a/b/c.mid", "b"}, {"b/c.mid", "b/c.mid"}, {"/c.mid", "/c.mid"},
                     {"c.mid", "c.mid"}, {"x/a/b/c.mid", "b"}, {"", ""}};
  for (const Case& c : cases) {
    char out[260];
    GetParentFolderName(c.path, out);
    EXPECT_STREQ(out, c.name) << c.path;
  }
  const std::string longPath = std::string(600, 'x') + "/y.mid";
  char out[260];
  GetParentFolderName(longPath.c_str(), out);
  EXPECT_EQ(std::strlen(out), 259u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
