// Every text of the screens drawn over a running game stands out from what
// lies behind it, a contrast ratio of 4.5 : 1 at least
// (tests/support/TextContrast.h), through whole frames of the program: the
// scoring details (Alt+F3) and the picture settings (F3), which tint their
// boxes with the menu colour cycles, and the paused game (P) with its HUD,
// whose buttons and strips are lit in the first cycle's colour. Each screen
// is checked with the cycles held at each colour of the table, at rest and
// with the pointer over its texts in turn.
#include <gtest/gtest.h>

#include "common/FrameState.h"
#include "scores/Hud.h"
#include "scores/ScoreOverlays.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/support/TextContrast.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kAlt = 0x38, kF3 = 0x3D, kF4 = 0x3E, kP = 0x19;

class OverPlayContrastTest : public FrontEndFrames {
 protected:
  void TearDown() override {
    gFrontEnd.scoringDetailsShown = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gQuickTumblixSeats = 0;
    FrontEndFrames::TearDown();
  }
  // A four-player game running for a few frames, the pointer away.
  static void Play() {
    ASSERT_EQ(StartQuickTumblix(4), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo({450, 300});
    Frames(10);
  }
};

// The scoring details of player 1: white text on boxes of the four cycles
// at alpha 70 (145 under the pointer) over the game. Under the pointer the
// thirteen rows are alike: the first two of them.
TEST_F(OverPlayContrastTest, TheScoringDetailsReadAtEveryTint) {
  ASSERT_NO_FATAL_FAILURE(Play());
  testsupport::PressKeys({kAlt, kF3});
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  contrast::Leave leave;
  leave.hover = [](const DrawnText& t) { return t.ink.top < 190 || t.ink.top > 420; };
  contrast::ExpectEveryTextStandsOut(
      gArena, 400, 595, [] { return gFrontEnd.scoringDetailsShown == 1; }, leave);
  contrast::ShootWithTheCycles(gArena, "scoring-details");
}

// The picture settings: white text on the panels, buttons and load box of
// the cycles' colours at alphas 80 and 130 over the game.
TEST_F(OverPlayContrastTest, ThePictureSettingsReadAtEveryTint) {
  ASSERT_NO_FATAL_FAILURE(Play());
  testsupport::PressKeys({kF3});
  MoveTo({450, 300});
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  contrast::ExpectEveryTextStandsOut(gArena, 450, 300, [] { return gArena.screenState == ScreenPictureSettings; });
  contrast::ShootWithTheCycles(gArena, "picture-settings");
  testsupport::PressKeys({kF4});
  Frame();
}

// The paused game (P in play): its HUD, with the "Game Options" panel the
// pointer's movement shows (a button under the pointer lit in the first
// cycle's colour), and the two "Press 'P' to Continue" buttons, cyan at
// alpha 125 (165 under the pointer, the text pale yellow) over the game.
// The pointer does not rest on the pointer strips' titles, whose hover
// opens the jukebox panel or the arena overlay.
TEST_F(OverPlayContrastTest, ThePausedGameReadsAtEveryTint) {
  for (const bool locked : {true}) {
    SCOPED_TRACE(locked ? "the HUD locked" : "the HUD unlocked");
    ASSERT_NO_FATAL_FAILURE(Play());
    const int32_t wasLocked = gArena.settings->hudLocked;
    gArena.settings->hudLocked = locked ? 1 : 0;
    testsupport::PressKeys({kP});
    MoveTo({300, 300});
    ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
    ASSERT_EQ(gHudEditShown, locked ? 0u : 1u);
    contrast::Leave leave;
    leave.hover = [](const DrawnText& t) { return t.ink.top > 12; };
    contrast::ExpectEveryTextStandsOut(
        gArena, 300, 300,
        [] {
          return gArena.screenState == ScreenLevelEditor && !gFrontEnd.arenaOptionsOpen && !gFrontEnd.jukeboxOverlay;
        },
        leave);
    if (locked) contrast::ShootWithTheCycles(gArena, "pause");
    testsupport::PressKeys({kP});
    gArena.settings->hudLocked = wasLocked;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
