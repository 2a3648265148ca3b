// The statistics card over the paused game through whole frames of the
// program: a game is paused (screen 14), the card is asked for, its frame
// grows, and the figures, the title and the three buttons are checked on
// the back buffer and in the card's state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/PauseStats.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::PressKey;
using testsupport::MouseTo;
using testsupport::At;
using testsupport::kNoButton;
using testsupport::kLeftButton;

constexpr int kP = 0x19;

class PauseStatsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: the card's font and buttons.
    testsupport::LinkGeneratedArt(true);
  }
  void StartPaused(int seats) {
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = 400, .pointerY = 300}));
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(seats), 1);
    RunFrame();
    PressKey(kP);
    ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
    gFrontEnd.LayoutTableFrame();
    gPauseStatsCard = 1;
    gPauseStatsPlayer = 0;
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gPauseStatsCard = -1;
    gPauseStatsPlayer = 0;
    gStatsRowsBackdrop = 1;
    gFrontEnd.scoreEntryState = 0;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static bool Grown() {
    const BoxFrameItem* last = gFrontEnd.statsCardFrame.items[20];
    return last && last->done == 1;
  }
  // Frames until the card's frame stands.
  static void GrowCard() {
    for (int i = 0; i < 3000 && !Grown(); ++i) RunFrame();
    ASSERT_TRUE(Grown());
  }
  // A click on a table button: the pointer moves onto it (the card reads
  // where the frame left it), then a frame with the button down and one
  // with it up.
  static void ClickButton(int b) {
    const SpriteInstance& button = gFrontEnd.tableButtons[b];
    const int x = button.x + button.drawWidth / 2 + gPadPointerSize / 2 - 5;
    const int y = button.y + button.drawHeight / 2 + gPadPointerSize / 2 - 5;
    At(x, y);
    At(x, y, kLeftButton);
    At(x, y);
  }
  // True when the glyphs that `draw` puts on a black page are on the back
  // buffer, pixel for pixel.
  template <typename Draw>
  static bool ShowsGlyphs(Draw draw) {
    Surface* page = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    page->Fill(0, nullptr);
    Surface* shown = gBackBuffer;
    gBackBuffer = page;
    draw();
    gBackBuffer = shown;
    size_t glyph = 0, same = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const uint16_t p = page->Row(y)[x];
        if (p == 0) continue;
        ++glyph;
        same += shown->Row(y)[x] == p;
      }
    }
    ReleaseSurface(page);
    if (std::getenv("CARD_DEBUG")) std::fprintf(stderr, "glyph %zu same %zu\n", glyph, same);
    return glyph >= 10 && same == glyph;
  }
};

// The time row: minutes and seconds of each shape's time, and the total.
TEST_F(PauseStatsFrameTest, TimeRowShowsMinutesAndSeconds) {
  StartPaused(4);
  GrowCard();
  const struct {
    float seconds;
    int x;
    const char* text;
  } kTimes[] = {{90.0f, 120, "1.30"}, {45.0f, 200, "0.45"}, {0.0f, 280, "0.00"}};
  PlayerStatsRecord& stats = gGameWorld.seats[0]->stats;
  std::memset(stats.shapeSeconds, 0, sizeof stats.shapeSeconds);
  for (int k = 0; k < 3; ++k) stats.shapeSeconds[k] = kTimes[k].seconds;
  RunFrame();
  const int raw = static_cast<int>(gFrontEnd.rawNumbers);
  for (const auto& t : kTimes) {
    char text[32];
    FormatDecimal(t.seconds / 60.0f, 0, text, sizeof text);
    EXPECT_STREQ(text, t.text);
    EXPECT_TRUE(ShowsGlyphs([&] { gFrontEnd.font.DrawDecimal(t.seconds / 60.0f, t.x, 385, 20, raw, 0, 0, 0); }))
        << t.text;
  }
  EXPECT_FLOAT_EQ(gPauseTimeTotal, 135.0f);
  EXPECT_TRUE(ShowsGlyphs([&] { gFrontEnd.font.DrawDecimal(135.0f / 60.0f, 680, 385, 20, raw, 0, 0, 0); }));
  EXPECT_TRUE(ShowsGlyphs([&] { gFrontEnd.font.DrawText("player one", 235, 38, 42, 3, raw, 0); }));
}

// All players together: the title reads "total".
TEST_F(PauseStatsFrameTest, AllPlayersAreTitledTotal) {
  StartPaused(4);
  gPauseStatsPlayer = -1;
  GrowCard();
  const int raw = static_cast<int>(gFrontEnd.rawNumbers);
  EXPECT_TRUE(ShowsGlyphs([&] { gFrontEnd.font.DrawText("total", 235, 38, 42, 3, raw, 0); }));
  EXPECT_FALSE(ShowsGlyphs([&] { gFrontEnd.font.DrawText("player one", 235, 38, 42, 3, raw, 0); }));
}

// The next-player button: 0, 1, 2, 3, then all players, past the seats
// that do not play; one seat alone stays on player 1.
struct NextPlayerRun {
  int seats;
  std::vector<int> order;
};
const NextPlayerRun kRuns[] = {{4, {1, 2, 3, -1, 0}}, {2, {1, -1, 0}}, {3, {1, 2, -1, 0}}, {1, {0, 0}}};

class PauseStatsNextPlayerTest : public PauseStatsFrameTest, public testing::WithParamInterface<NextPlayerRun> {};

TEST_P(PauseStatsNextPlayerTest, StepsThroughTheSeatsThenTheTotal) {
  StartPaused(GetParam().seats);
  GrowCard();
  for (int expected : GetParam().order) {
    ClickButton(12);
    EXPECT_EQ(gPauseStatsPlayer, expected);
    EXPECT_EQ(gPauseStatsCard, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, PauseStatsNextPlayerTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<NextPlayerRun>& info) {
                           return std::to_string(info.param.seats);
                         });

// The backdrop button flips the table rows behind the card and keeps it;
// the close button hides it and lays the frame out anew.
TEST_F(PauseStatsFrameTest, BackdropAndCloseButtons) {
  StartPaused(4);
  GrowCard();
  ClickButton(11);
  EXPECT_EQ(gStatsRowsBackdrop, 0u);
  EXPECT_EQ(gPauseStatsCard, 1);
  ClickButton(11);
  EXPECT_EQ(gStatsRowsBackdrop, 1u);
  ClickButton(10);
  EXPECT_EQ(gPauseStatsCard, 0);
  EXPECT_EQ(gFrontEnd.scoreEntryState, 4u);
  EXPECT_FALSE(Grown());
}

// A click before the frame has grown acts, though no button is drawn yet.
TEST_F(PauseStatsFrameTest, AClickBeforeTheFrameHasGrownActs) {
  StartPaused(4);
  RunFrame();
  ASSERT_FALSE(Grown());
  ClickButton(11);
  EXPECT_FALSE(Grown());
  EXPECT_EQ(gStatsRowsBackdrop, 0u);
  ClickButton(10);
  EXPECT_EQ(gPauseStatsCard, 0);
}

// The speed page's link opens the card over the paused game: the screen
// becomes the pause screen and the card's frame grows there.
TEST_F(PauseStatsFrameTest, TheGameOptionsLinkOpensTheCardOverThePause) {
  StartPaused(4);
  gPauseStatsCard = -1;
  gArena.screenState = ScreenGameOptions;
  At(435, 501);
  RunFrame();
  At(435, 501, kLeftButton);
  MouseTo(435, 501, kNoButton);
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
  EXPECT_TRUE(gPauseStatsCard == 1 || gPauseStatsCard == 2) << gPauseStatsCard;
  GrowCard();
  EXPECT_EQ(gArena.screenState, ScreenLevelEditor);
  screenshot::Shoot("pause-stats-card");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
