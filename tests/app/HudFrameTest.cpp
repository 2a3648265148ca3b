// The HUD through whole frames of the program: start-up lays out its
// panels, a game shows its Game Stats, moving the mouse brings the "Game
// Options" panel, and the paused game and the game-over summary show the
// HUD too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/Hud.h"
#include "scores/SessionTotals.h"
#include "tests/TempFolder.h"
#include "tests/scores/HudText.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKey;
using testsupport::MouseBy;
using testsupport::At;
using testsupport::ClickAt;
using testsupport::kNoButton;

class HudFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // A four-player game played for a few frames, the pointer in the middle
  // of the screen and still.
  static void StartGame() {
    ASSERT_EQ(StartQuickTumblix(4), 1);
    // The frames here take about 10 ms: measured against that rate, 90
    // frame units are about 90 frames.
    gArena.settings->referenceFrameRate = 100.0f;
    At(400, 300);
    MouseBy(0, 0, kNoButton);
    // The pointer controls that movement showed go after 90 frame units.
    for (int f = 0; f < 1000 && gHudOptionsShown; ++f) RunFrame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    ASSERT_EQ(gHudOptionsShown, 0u);
  }
  static bool ShowsGameStats() {
    const HudPanel& p = gHudPanels[kHudGameStats];
    char points[32];
    FormatThousands(gSessionScoring.totalScore, points, sizeof points);
    const std::string line = std::string("Pts: ") + points;
    return ShowsText(line.c_str(), p.x + 5, p.y + 1, static_cast<int>(p.width * gHudMetrics.textScale),
                     std::abs(p.size) + 20, gHudLook[kHudFontHeight], false, gHudMetrics.rowStep);
  }
  static bool ShowsGameOptions() {
    const HudPanel& o = gHudPanels[kHudOptions];
    return ShowsText("Game Options", o.x, o.y + 1, o.width, 20, -11, true, 14);
  }
};

// Start-up lays the panels out before anything is drawn.
TEST_F(HudFrameTest, StartUpLaysOutTheDefaultPanels) {
  EXPECT_STREQ(gHudPanels[kHudGameStats].title, "Game Stats");
  EXPECT_EQ(gHudPanels[kHudPlayer1].x, 30);
  EXPECT_EQ(gHudPanels[kHudOptions].y, 145);
  EXPECT_EQ(gHudLook[kHudBackdrop], 1);
  EXPECT_EQ(gHudLook[kHudPanelAlpha], 180);
}

// A game shows the running totals in its Game Stats; moving the mouse brings
// the "Game Options" panel, which goes again once the pointer rests.
TEST_F(HudFrameTest, AGameShowsTheHudAndMovingTheMouseTheGameOptions) {
  StartGame();
  for (int k = 0; k < 4; ++k) gGameWorld.seats[k]->scoring.totalScore = 1000 * (k + 1) + 7;
  RunFrame();
  EXPECT_EQ(gSessionScoring.totalScore, 10028);
  EXPECT_TRUE(ShowsGameStats());
  EXPECT_FALSE(ShowsGameOptions());

  MouseBy(6, 4, kNoButton);
  RunFrame();
  MouseBy(0, 0, kNoButton);
  EXPECT_EQ(gHudOptionsShown, 1u);
  EXPECT_TRUE(ShowsGameOptions());
  EXPECT_TRUE(ShowsGameStats());
  // The HUD is locked at start: no editors until "Edit Hud" is clicked.
  EXPECT_EQ(gHudEditShown, 0u);
  for (int f = 0; f < 1000 && gHudOptionsShown; ++f) RunFrame();
  EXPECT_EQ(gHudOptionsShown, 0u);
  EXPECT_FALSE(ShowsGameOptions());
}

// "Edit Hud" unlocks the HUD: moving the mouse shows the panel editors.
TEST_F(HudFrameTest, EditHudShowsTheEditors) {
  StartGame();
  const HudPanel& o = gHudPanels[kHudOptions];
  ClickAt(o.x + 20, o.y + 17 + 6);
  EXPECT_EQ(gArena.settings->hudLocked, 0);
  At(400, 300);
  MouseBy(0, 0, kNoButton);
  EXPECT_EQ(gHudEditShown, 1u);
  EXPECT_TRUE(ShowsText("Game Stats", gHudPanels[kHudGameStats].x, gHudPanels[kHudGameStats].y + 1,
                        gHudPanels[kHudGameStats].width + gHudMetrics.editExtraWidth, 30, -11, true, 13));
}

// The paused game shows the HUD while its menu is closed; the game-over
// summary shows it too.
TEST_F(HudFrameTest, ThePauseScreenAndTheSummaryShowTheHud) {
  StartGame();
  HoldKey(0x19);  // P
  RunFrame();
  HoldKey(0);
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
  RunFrame();
  EXPECT_TRUE(ShowsGameStats());
  gFrontEnd.inGameMenuOpen = 1;
  RunFrame();
  EXPECT_FALSE(ShowsGameStats());
  gFrontEnd.inGameMenuOpen = 0;

  gArena.screenState = ScreenGameSummary;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenGameSummary);
  EXPECT_TRUE(ShowsGameStats());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
