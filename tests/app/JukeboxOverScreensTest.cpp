// The jukebox panel over the screens, through whole frames as a player
// drives it: shown by the pointer's motion on the main menu and the tools
// menu, its buttons take the click there; shown by F4 over the screens that
// the frame runs after its place (the option pages with the live game, the
// browsers, the editors), it lies on top of what they drew, and a click on
// it is its own; under the overlays drawn over the whole screen it takes
// none. A row of the song list beside it on the main menu plays its own
// song, also while "Previous" walks the history.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "jukebox/MusicLibrary.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "options/OptionsBrowser.h"
#include "platform/Mixer.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "tests/app/FrontEndFrames.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kF4 = 0x3E;
constexpr int kTools = 13;

// What a click on the panel changes: its page state (More) and the song
// (Next flips the engine's side as it starts the next song).
struct PanelMarks {
  int32_t pageState;
  uint8_t side;
  std::string song;
};
PanelMarks ReadPanel() { return {gLocalJukeboxPageState, gJukeboxSide, gJukeboxSongPath}; }
bool SongChanged(const PanelMarks& before) {
  return gJukeboxSide != before.side || before.song != gJukeboxSongPath;
}

// The panel's buttons, from its corner as the panel places them: the row
// at y + 56, "Next" from x + 72 and "More" from x + 122.
Point PanelPrevious() { return {gJukeboxPanelPos[0] + 30, gJukeboxPanelPos[1] + 62}; }
Point PanelNext() { return {gJukeboxPanelPos[0] + 90, gJukeboxPanelPos[1] + 62}; }
Point PanelMore() { return {gJukeboxPanelPos[0] + 140, gJukeboxPanelPos[1] + 62}; }

class JukeboxOverScreensTest : public FrontEndFrames {
 protected:
  void SetUp() override {
    // The songs advance only when the mixer is stepped, which nothing here
    // does: a song does not end, and the next one is not chosen, however
    // slowly the machine runs the frames.
    gJukeboxAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
    FrontEndFrames::SetUp();
    ASSERT_EQ(plat::GameMixer().Render(nullptr, 1), 1u) << "the mixer is stepped only when asked";
    ASSERT_TRUE(gOwnMusicEngine);
    ASSERT_NE(gJukeboxSongPath[0], 0);
  }
  void TearDown() override {
    gSongListOpen = 0;
    gSongListPage = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gGameTypeViewOn = 0;
    ResetGameTypeView();
    gFrontEnd.optionFilter = -1;
    gQuickTumblixSeats = 0;
    FrontEndFrames::TearDown();
  }
};

// The pointer's motion shows the panel over the main menu and the tools
// menu; "More" opens its page and "Next" plays the next song, and the menu
// under the panel stays as it was (the tools menu does not close).
TEST_F(JukeboxOverScreensTest, ThePanelThePointerShowsOverTheMenusTakesItsClicks) {
  struct Row {
    const char* menu;
    uint32_t state;
  } const rows[] = {{"main menu", ScreenMainMenu}, {"tools menu", ScreenToolsMenu}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.menu);
    ResetJukeboxPanels();
    MoveTo(kAway);
    if (row.state == ScreenToolsMenu) Click(Label(kTools));
    ASSERT_EQ(gArena.screenState, row.state);
    MoveTo({700, 300});
    ASSERT_TRUE(JukeboxPanelOnTop()) << "the pointer's motion shows the panel";
    const PanelMarks before = ReadPanel();
    HeldClick(PanelMore());
    EXPECT_EQ(gLocalJukeboxPageState, 1) << "\"More\" opens the panel's page";
    EXPECT_EQ(gArena.screenState, row.state);
    HeldClick(PanelNext());
    EXPECT_TRUE(SongChanged(before)) << "\"Next\" plays the next song";
    EXPECT_EQ(gArena.screenState, row.state);
    // Back on the main menu for the next row, the panel closed again.
    HeldClick(PanelMore());
    HeldClick(PanelMore());
    gArena.screenState = ScreenMainMenu;
  }
}

// Over the screens that the frame runs after the panel's place (the option
// pages, the options browser and its workshop, the high-score browser, the
// editors) the panel shown with F4 lies on top, drawn after the screen: a
// click on its "Next" plays the next song and the screen under it stays as
// it was (before, the panel ran hidden under what the screen painted, and
// the option screen's exit strip beneath took the same click, to play).
TEST_F(JukeboxOverScreensTest, OverTheScreensAfterItsPlaceThePanelLiesOnTopAndTakesItsClick) {
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  MoveTo({450, 300});
  Tap({kF4});
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  Tap({kEsc});
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  struct Row {
    const char* screen;
    uint32_t state;
    int view;  // the options browser's game-type view: 0 off, 3 the workshop
    uint32_t editor = 0;
  } const rows[] = {
      {"options hub", ScreenGameOptions, 0},
      {"options browser", ScreenOptionsBrowser, 0},
      {"workshop", ScreenOptionsBrowser, 3},
      {"high-score browser", ScreenHighScores, 0},
      {"particle settings", ScreenEditors, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    gGameTypeViewOn = row.view != 0 ? 1 : 0;
    gFrontEnd.optionFilter = row.view != 0 ? kGameTypeViewFilter : -1;
    gWorkshopView = row.view;
    gWorkshopFileList = 0;
    gEditorSelector = row.editor;
    gArena.screenState = row.state;
    MoveTo({300, 590});
    MoveTo({300, 590});
    EXPECT_TRUE(JukeboxPanelOnTop()) << "the panel is drawn over what the screen drew";
    const PanelMarks before = ReadPanel();
    HeldClick(PanelNext());
    EXPECT_EQ(gArena.screenState, row.state) << "the click was the panel's alone";
    EXPECT_TRUE(SongChanged(before));
    EXPECT_EQ(gWorkshopView, row.view);
  }
  gEditorSelector = 0;
}

// Under the game-mode rankings and the scoring details, drawn over the
// whole screen, the panel is not run: a click where its "Next" lies is the
// overlay's, and the song plays on.
TEST_F(JukeboxOverScreensTest, UnderTheRankingsAndTheScoringDetailsThePanelTakesNoClick) {
  constexpr uint8_t kCtrl = 0x1D, kAlt = 0x38, kF3 = 0x3D;
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  MoveTo({450, 300});
  Tap({kF4});
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  struct Row {
    const char* overlay;
    uint8_t modifier;
    uint32_t* shown;
  } const rows[] = {{"game-mode rankings", kCtrl, &gModeRankingsShown},
                    {"scoring details", kAlt, &gFrontEnd.scoringDetailsShown}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.overlay);
    Tap({row.modifier, kF3});
    ASSERT_EQ(*row.shown, 1u);
    const PanelMarks before = ReadPanel();
    HeldClick(PanelNext());
    EXPECT_FALSE(SongChanged(before));
    Tap({row.modifier, kF3});
    ASSERT_EQ(*row.shown, 0u);
  }
}

// After "Previous" the history is walked: "Next" plays the entry after the
// one stepped back to. A row of the song list (Alt+M) clicked meanwhile is a
// pick of the player's: it plays its own song, not the one "Previous"
// stepped back from, and the walk ends, so the next song is chosen anew.
TEST_F(JukeboxOverScreensTest, AfterPreviousARowOfTheSongListPlaysItsSong) {
  constexpr uint8_t kAlt = 0x38, kM = 0x32;
  ResetJukeboxPanels();
  gSongListFavoritesOnly = 0;
  MoveTo({700, 300});
  ASSERT_TRUE(JukeboxPanelOnTop()) << "the pointer's motion shows the panel";
  HeldClick(PanelNext());
  HeldClick(PanelNext());
  ASSERT_GE(gHistoryCountGame, 3);
  HeldClick(PanelPrevious());
  ASSERT_EQ(gHistoryStepGame, 1) << "walking the history";
  const HistoryEntry steppedFrom = gHistoryGame[static_cast<size_t>(gHistoryPosGame) + 1];

  MoveTo({700, 300});
  Tap({kAlt, kM});
  ASSERT_EQ(gSongListOpen, 1);
  // The songs of the page shown, in the list's order.
  std::vector<std::pair<int32_t, int32_t>> page;
  int64_t n = 0;
  const int64_t first = static_cast<int64_t>(std::clamp(gSongListRows, 1, 15)) * gSongListPage;
  for (size_t f = 0; f < gMusicLibrary.folders.size(); ++f) {
    const MusicFolder& folder = gMusicLibrary.folders[f];
    const int32_t count = std::clamp<int32_t>(folder.songCount, 0, static_cast<int32_t>(folder.songs.size()));
    for (int32_t s = 0; s < count; ++s, ++n) {
      if (n >= first && page.size() < 2) page.emplace_back(static_cast<int32_t>(f), s);
    }
  }
  ASSERT_EQ(page.size(), 2u) << "two rows on the page";
  // The row of a song other than the one "Previous" stepped back from.
  const int k = page[0] == std::make_pair(steppedFrom.plistIndex, steppedFrom.songIndex) ? 1 : 0;
  const int32_t picks = gHistoryCountGame;
  HeldClick({gJukeboxPanelPos[0] - 240 + 100, 35 + 30 * k + 12});
  EXPECT_EQ(gPlayingSongFolder, page[k].first);
  EXPECT_EQ(gPlayingSongIndex, page[k].second);
  EXPECT_EQ(gHistoryStepGame, 0) << "the walk has ended";
  EXPECT_EQ(gHistoryCountGame, picks) << "the row's song is no new choice";

  gSongListOpen = 0;
  MoveTo({700, 300});
  HeldClick(PanelNext());
  EXPECT_EQ(gHistoryCountGame, picks + 1) << "\"Next\" chooses anew";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
