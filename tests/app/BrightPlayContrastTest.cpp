// Every text drawn over a running game stands out from what lies behind it
// (4.5 : 1, tests/support/TextContrast.h) over the brightest play the
// program shows, not only over a dark game: the screens drawn over play are
// checked over the start-up level (its glowing light), each built-in level
// the F8 key steps to (the sky, the waterfall, the cave, and the lava in
// each of its four texture sets, the yellow one among them) and a full
// arena, at every colour of the menu colour cycles' table and at the middle
// tones where black and white text read alike. Each background is
// reached once, as a player reaches it, and every screen is checked over
// it; the frames with the pointer over each text are drawn at the cycles'
// extremes (black, white, a bright and a deep hue).
//
// The screens: the game-mode rankings (Ctrl+F3), the HUD with its pointer
// strips, its "Game Options" panel and its editors (the pointer moving over
// play, the HUD unlocked), the paused game (P), the scoring details
// (Alt+F3), the picture settings (F3), and the jukebox panel with its song
// list (F4, then Alt+M) over play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "jukebox/JukeboxPanel.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "scores/ModeRankings.h"
#include "scores/ScoreOverlays.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PressKeys;

constexpr uint8_t kP = 0x19, kM = 0x32, kAlt = 0x38, kCtrl = 0x1D, kShift = 0x2A, kF3 = 0x3D, kF4 = 0x3E,
                  kF8 = 0x42, kEsc = 0x01;

// A background of play and how a player brings it up in a running game.
struct Background {
  const char* name;  // also the test's name
  int level;         // the level F8 steps to (0: the start-up level stays)
  int lavaSet;       // the lava's texture set Shift+F8 loads again until it shows (-1: any)
  bool fullArena;    // the arena's rows filled with blocks
};

const Background kBackgrounds[] = {
    {"StartUpLevel", 0, -1, false}, {"Sky", 1, -1, false},       {"Waterfall", 2, -1, false},
    {"Cave", 3, -1, false},         {"LavaBlueRed", 4, 0, false}, {"LavaYellow", 4, 1, false},
    {"LavaRed", 4, 2, false},       {"LavaPurple", 4, 3, false},  {"FullArena", 0, -1, true},
};

std::string BackgroundName(const ::testing::TestParamInfo<Background>& info) { return info.param.name; }

class BrightPlayContrastTest : public TempFolderTest, public ::testing::WithParamInterface<Background> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 20));
    // The start-up song's title notice would cover the top of the screens.
    gJukeboxTitleRefresh = 0;
    gSongNoticeRequest = 0;
    panels_.assign(std::begin(gHudPanels), std::end(gHudPanels));
    locked_ = gArena.settings->hudLocked;
    gArena.settings->hudLocked = 0;
  }
  void TearDown() override {
    KeepDrawRecord(false);
    testsupport::StopInputForTest();
    std::copy(panels_.begin(), panels_.end(), gHudPanels);
    gArena.settings->hudLocked = locked_;
    gModeRankingsShown = 0;
    gRankingViewFirst = 1;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaOptionsOpen = 0;
    gSongListOpen = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gHudQuietTimer = 0.0f;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // The background brought up as a player brings it up: F8 steps the
  // levels, Shift+F8 loads the lava again with another texture set.
  static void Reach(const Background& b) {
    for (int i = 0; i < 12 && b.level != 0 && gLevelNumber != b.level; ++i) PressKeys({kF8});
    if (b.level != 0) {
      ASSERT_EQ(gLevelNumber, b.level);
    }
    for (int i = 0; i < 40 && b.lavaSet >= 0 && gLevelScenery.lavaSet != b.lavaSet; ++i) PressKeys({kShift, kF8});
    if (b.lavaSet >= 0) {
      ASSERT_EQ(gLevelScenery.lavaSet, b.lavaSet);
    }
    if (b.fullArena) {
      // Every row below the spawn filled, one hole in each so that none
      // clears.
      for (int r = 6; r < gArena.rows; ++r) {
        for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = c == r % gArena.columns ? 0 : 1 + (r + c) % 7;
      }
    }
    testsupport::At(450, 300);
    testsupport::Frames(3);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }

  // The HUD's pointer controls kept shown while the check's pointer rests,
  // as a pointer kept moving keeps them, with the cycles held at the tint.
  static void HoldShown(Arena& arena, const contrast::Tint& tint) {
    contrast::HoldCycles(arena, tint);
    gHudEditTimer = gHudOptionsTimer = 90.0f;
  }

  std::vector<HudPanel> panels_;
  int32_t locked_ = 0;
};

TEST_P(BrightPlayContrastTest, EveryTextOverPlayReadsAtEveryTint) {
  ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
  contrast::Leave extremes;
  extremes.underPointer = contrast::ExtremeTints();
  extremes.atRest = contrast::TintsWithMiddleTones();

  {
    SCOPED_TRACE("the game-mode rankings");
    PressKeys({kCtrl, kF3});
    ASSERT_EQ(gModeRankingsShown, 1u);
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, [] { return gModeRankingsShown == 1u; }, extremes);
    if (std::string(GetParam().name) == "LavaYellow") contrast::ShootWithTheCycles(gArena, "mode-rankings-lava");
    PressKeys({kEsc});
    ASSERT_EQ(gModeRankingsShown, 0u);
  }
  {
    SCOPED_TRACE("the HUD, its strips and its editors");
    testsupport::At(300, 300);
    testsupport::At(302, 302);
    ASSERT_EQ(gHudEditShown, 1u);
    contrast::Leave leave = extremes;
    leave.hold = HoldShown;
    // Not over the strips' titles, whose hover opens the jukebox panel or
    // the arena overlay.
    leave.hover = [](const DrawnText& t) { return t.ink.top > 12; };
    contrast::ExpectEveryTextStandsOut(
        gArena, 300, 300,
        [] { return gArena.screenState == ScreenTumblixPlay && !gFrontEnd.arenaOptionsOpen && !gFrontEnd.jukeboxOverlay; },
        leave);
    if (std::string(GetParam().name) == "LavaYellow") {
      HoldShown(gArena, contrast::CycleTints()[0]);
      contrast::ShootWithTheCycles(gArena, "hud-editors-lava");
    }
  }
  {
    SCOPED_TRACE("the paused game");
    PressKeys({kP});
    ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
    contrast::Leave leave;
    leave.hover = [](const DrawnText&) { return false; };
    contrast::ExpectEveryTextStandsOut(gArena, 300, 300, [] { return gArena.screenState == ScreenLevelEditor; }, leave);
    PressKeys({kP});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  {
    SCOPED_TRACE("the scoring details");
    PressKeys({kAlt, kF3});
    ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
    contrast::Leave leave;
    leave.hover = [](const DrawnText&) { return false; };
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, [] { return gFrontEnd.scoringDetailsShown == 1u; }, leave);
    PressKeys({kAlt, kF3});
    ASSERT_EQ(gFrontEnd.scoringDetailsShown, 0u);
  }
  {
    SCOPED_TRACE("the picture settings");
    PressKeys({kF3});
    ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
    contrast::Leave leave;
    leave.hover = [](const DrawnText&) { return false; };
    contrast::ExpectEveryTextStandsOut(gArena, 450, 300, [] { return gArena.screenState == ScreenPictureSettings; },
                                       leave);
    PressKeys({kF4});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  {
    SCOPED_TRACE("the jukebox panel and its song list over play");
    PressKeys({kF4});
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
    PressKeys({kAlt, kM});
    ASSERT_EQ(gSongListOpen, 1);
    contrast::Leave leave = extremes;
    // Over the song list's rows and strip (a row's hover lights it).
    leave.hover = [](const DrawnText& t) { return t.ink.left < 250; };
    contrast::ExpectEveryTextStandsOut(gArena, 450, 595, [] { return gSongListOpen == 1; }, leave);
    if (std::string(GetParam().name) == "StartUpLevel") contrast::ShootWithTheCycles(gArena, "song-list-over-play");
    PressKeys({kAlt, kM});
    PressKeys({kF4});
  }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, BrightPlayContrastTest, ::testing::ValuesIn(kBackgrounds), BackgroundName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
