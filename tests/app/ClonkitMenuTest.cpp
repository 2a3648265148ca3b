// The Clonkit menu through whole frames of the program: Esc in play
// shrinks the picture into the menu, its buttons act only under the
// pointer (never in the gaps, never while a finished level's results
// show), a top-ten row plays that game back at 1 to 12 times its speed,
// the level select pages and picks, and a tournament refuses what would
// change its levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/HintBubbles.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::ClickHere;
using testsupport::HoldKeys;
using testsupport::PressKeys;
using testsupport::MouseBy;
using testsupport::MoveTo;
using testsupport::kNoButton;

constexpr int kEsc = 0x01, kR = 0x13, kLeftCtrl = 0x1D, kF2 = 0x3C, kUp = 0xC8, kDown = 0xD0,
              kRight = 0xCD;

class ClonkitMenuTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    for (int n = 0; n <= 82; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "bo_level%d.bol", n);
      std::filesystem::create_symlink(std::filesystem::path(PEXMORA_RUN_DIR) / name, name);
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    MouseBy(-2000, -2000, kNoButton);  // the pointer into the top left corner
    gTournamentOn = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.StartClonkitRun();
    ASSERT_EQ(gArena.screenState, ScreenClonkit);
    RunFrame();
    ASSERT_EQ(gClonkitScreen, 1u);
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gTournamentOn = 0;
    gClonkit.playbackOn = 0;
    gPlaybackSpeed = 1;
    for (float& t : gHintTimers) t = 500.0f;
    if (gArena.screenState == ScreenClonkit) RunClonkitLevelSelect(gGameWorld, 1);
    ShowClonkitSplits(gGameWorld, 1, 1);
    gClonkitScreen = 1;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void ClickAt(int x, int y) {
    MoveTo(x, y);
    gClickReady = 1;
    ClickHere();
  }
  static int Bricks() {
    int n = 0;
    for (int r = 1; r <= 28; ++r)
      for (int c = 1; c <= 38; ++c) n += gArena.grid[r][c] != 0;
    return n;
  }
  // Esc in play: the menu, with the clock paused.
  static void OpenMenu() {
    PressKeys({kEsc});
    ASSERT_EQ(gArena.screenState, ScreenClonkit);
    ASSERT_EQ(gClonkitScreen, 2u);
  }
  // The current level's file again, its first perfect-game entry used with
  // every brick falling at `fall` minutes; loaded again with Ctrl+R.
  static void GiveCurrentLevelARecord(float fall, int entries = 1) {
    const std::string path = BrickLevelFile(gClonkit.clonkitLevel, false);
    BrickLevel level{};
    ASSERT_TRUE(ReadBrickLevel(path.c_str(), &level));
    for (int e = 0; e < entries; ++e) {
      level.perfectTable[e].used = 1;
      std::snprintf(level.perfectTable[e].name, sizeof level.perfectTable[e].name, "ann%d", e);
      level.perfectTable[e].time = 1.0f + static_cast<float>(e);
      level.perfectTimes[e].filled = 1;
      for (auto& row : level.perfectTimes[e].fallTime)
        for (float& t : row) t = fall;
    }
    std::filesystem::remove(path);
    ASSERT_EQ(gArena.SaveBrickLevel(level, path.c_str()), 1);
    PressKeys({kLeftCtrl, kR});
    ASSERT_EQ(gClonkit.menuTopTen[0][0].used, entries > 0 ? 1u : 0u);
  }
  // The stopwatch of the level, paused at `minutes`.
  static void ClockAt(float minutes) {
    Stopwatch& s = gStopwatches[0];
    s.paused = 1;
    s.pausedTotal = 0.0f;
    s.start = s.read - static_cast<int64_t>(static_cast<double>(minutes) * 60.0 * static_cast<double>(gCounterFrequency));
  }
  // The first row of the perfect-game table, in names mode.
  static void ClickFirstRow() {
    gClonkit.topTenTable = 0;
    gTopTenShowTimes = 0;
    gTopTenFlipClock = 0.0f;
    ClickAt(690, 95);
  }
};

// A counter of the test's own that each frame's wait moves by one 30th of a
// second: every frame, and every step of a transition, runs at speed factor 1.
int64_t gTestNow = 1'000'000'000;
int64_t TestCounter() { return gTestNow; }
uint32_t TestWait(uint32_t, uint32_t) {
  gTestNow += 10'000'000 / 30;
  return 0;
}

TEST_F(ClonkitMenuTest, ThePictureShrinksAndGrowsIn14StepsAtSpeedFactor1) {
  const auto savedCounter = gCounterSource;
  const auto savedWait = gWaitSource;
  gCounterSource = &TestCounter;
  gWaitSource = &TestWait;
  RunFrame();
  HoldKeys({kEsc});
  RunFrame();
  EXPECT_EQ(gClonkitScreen, 2u);
  EXPECT_EQ(gClonkitSplitSteps, 14);
  HoldKeys({});
  RunFrame();
  PressKeys({kEsc});
  EXPECT_EQ(gClonkitScreen, 1u);
  EXPECT_EQ(gClonkitSplitSteps, 14);
  gCounterSource = savedCounter;
  gWaitSource = savedWait;
}

// A request to close the window ends the transition after the step that
// saw it, and stays in the queue for the program's own loop.
TEST_F(ClonkitMenuTest, ACloseRequestEndsTheTransitionAndIsKeptForTheProgram) {
  const auto savedCounter = gCounterSource;
  const auto savedWait = gWaitSource;
  gCounterSource = &TestCounter;
  gWaitSource = &TestWait;
  RunFrame();
  plat::Message m;
  while (plat::PeekMessage(&m)) {
  }
  plat::PostMessage(plat::MsgType::Close);
  HoldKeys({kEsc});
  RunFrame();
  EXPECT_EQ(gClonkitScreen, 2u);
  EXPECT_EQ(gClonkitSplitSteps, 1);
  bool closeKept = false;
  while (plat::PeekMessage(&m)) closeKept |= m.type == plat::MsgType::Close;
  EXPECT_TRUE(closeKept);
  HoldKeys({});
  gCounterSource = savedCounter;
  gWaitSource = savedWait;
}

TEST(ClonkitMenuButtons, HoverRectanglesAndTheGapsBetweenThem) {
  const struct {
    int x, y, code;
  } cases[] = {
      {20, 520, 0},  {109, 567, 0}, {110, 520, -1}, {120, 520, -1}, {135, 508, 1}, {269, 520, 1},
      {300, 520, -1}, {305, 520, 2}, {394, 560, 2}, {400, 520, -1}, {420, 520, 3}, {554, 520, 3},
      {600, 520, -1}, {700, 535, 4}, {779, 570, 4}, {650, 330, 5}, {769, 379, 5}, {700, 400, -1},
      {650, 415, 6}, {769, 464, 6}, {700, 300, -1}, {100, 300, -1},
  };
  const float scale = gUiScale;
  gUiScale = 1.0f;
  for (const auto& c : cases) EXPECT_EQ(ClonkitMenuButtonAt(c.x, c.y), c.code) << c.x << "," << c.y;
  gUiScale = scale;
}

TEST_F(ClonkitMenuTest, EscPausesAndResumesAndTheGapsDoNothing) {
  for (int i = 0; i < 5; ++i) RunFrame();
  OpenMenu();
  EXPECT_EQ(gStopwatches[0].paused, 1u);
  EXPECT_NE(gClonkit.clonkitBackdrop, nullptr);
  const int level = gClonkit.clonkitLevel, pos = gClonkit.clonkitOrderPos;

  // Between "next" and "previous", and between "high scores" and "re texturize".
  for (int x : {400, 120}) {
    ClickAt(x, 530);
    EXPECT_EQ(gArena.screenState, ScreenClonkit);
    EXPECT_EQ(gClonkitScreen, 2u);
    EXPECT_EQ(gClonkit.clonkitLevel, level);
    EXPECT_EQ(gClonkit.clonkitOrderPos, pos);
  }
  // "next level" goes on in the order with the clock paused.
  ClickAt(350, 530);
  EXPECT_EQ(gClonkit.clonkitOrderPos, pos + 1);
  EXPECT_EQ(gStopwatches[0].paused, 1u);
  EXPECT_EQ(gClonkitScreen, 2u);

  // Esc resumes: play, the clock running, the picture freed.
  PressKeys({kEsc});
  EXPECT_EQ(gClonkitScreen, 1u);
  EXPECT_EQ(gStopwatches[0].paused, 0u);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);

  // "resume game" does the same; "exit" leaves for the main menu.
  OpenMenu();
  ClickAt(700, 350);
  EXPECT_EQ(gClonkitScreen, 1u);
  OpenMenu();
  ClickAt(720, 550);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);
}

TEST_F(ClonkitMenuTest, F2LeavesFromPlayAndFromTheMenu) {
  PressKeys({kF2});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  gMenuScreens.StartClonkitRun();
  RunFrame();
  OpenMenu();
  PressKeys({kF2});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);
}

TEST_F(ClonkitMenuTest, NothingActsWhileTheResultsShow) {
  OpenMenu();
  gClonkit.clonkitLevelState = 2;
  gClonkit.clonkitResultRank = 3;
  gResultsFirstFrame = 1;
  const int pos = gClonkit.clonkitOrderPos;
  for (const auto& at : {std::pair{350, 530}, std::pair{720, 550}, std::pair{700, 350}, std::pair{40, 530}}) {
    ClickAt(at.first, at.second);
    EXPECT_EQ(gArena.screenState, ScreenClonkit);
    EXPECT_EQ(gClonkitScreen, 2u);
    EXPECT_EQ(gClonkit.clonkitLevelState, 2);
    EXPECT_EQ(gClonkit.clonkitOrderPos, pos);
  }
  PressKeys({kEsc});
  PressKeys({kF2});
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  EXPECT_EQ(gClonkitScreen, 2u);
  EXPECT_EQ(gClonkit.clonkitLevelState, 2);
}

TEST_F(ClonkitMenuTest, PlaybackSpeedStaysWithinItsLimitsAcrossVisits) {
  GiveCurrentLevelARecord(500.0f);
  OpenMenu();
  ClickFirstRow();
  ASSERT_EQ(gClonkit.playbackOn, 1u);
  EXPECT_EQ(gClonkit.playbackEntry, 0);
  for (int i = 0; i < 14; ++i) PressKeys({kUp});
  EXPECT_EQ(gPlaybackSpeed, 12);
  EXPECT_EQ(gClonkit.playbackOn, 1u);

  // Resuming stops the playback and gives back an untouched level.
  PressKeys({kEsc});
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  OpenMenu();
  ClickFirstRow();
  ASSERT_EQ(gClonkit.playbackOn, 1u);
  EXPECT_EQ(gPlaybackSpeed, 12);
  for (int i = 0; i < 14; ++i) PressKeys({kDown});
  EXPECT_EQ(gPlaybackSpeed, 1);

  // "high scores" while it plays only stops it.
  ClickAt(40, 530);
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  EXPECT_EQ(gClonkitScreen, 2u);
}

TEST_F(ClonkitMenuTest, APlaybackEndsByItselfWithTheLevelBack) {
  GiveCurrentLevelARecord(0.0f);
  const int bricks = Bricks();
  ASSERT_GT(bricks, 0);
  OpenMenu();
  ClickFirstRow();
  for (int i = 0; i < 3 && gClonkit.playbackOn == 1; ++i) RunFrame();
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  EXPECT_EQ(Bricks(), bricks);
  EXPECT_EQ(gStopwatches[0].paused, 1u);
  EXPECT_EQ(gClonkitScreen, 2u);
}

TEST_F(ClonkitMenuTest, AnEmptyTableStartsNoPlayback) {
  GiveCurrentLevelARecord(0.0f, 0);
  OpenMenu();
  for (int y : {95, 125, 180, 300}) {
    ClickAt(690, y);
    EXPECT_EQ(gClonkit.playbackOn, 0u);
  }
  // The heading switches to the ball-down table.
  const int table = gClonkit.topTenTable;
  ClickAt(680, 50);
  EXPECT_NE(gClonkit.topTenTable, table);
}

TEST_F(ClonkitMenuTest, ATournamentRefusesLevelChangesAndLateRestarts) {
  GiveCurrentLevelARecord(500.0f);
  OpenMenu();
  gTournamentOn = 1;
  gTournamentRoundDone = 0;
  const int pos = gClonkit.clonkitOrderPos;
  const struct {
    int x, y, hint;
  } refused[] = {{40, 530, 0}, {350, 530, 1}, {480, 530, 2}};
  for (const auto& c : refused) {
    for (float& t : gHintTimers) t = 500.0f;
    ClickAt(c.x, c.y);
    EXPECT_LT(gHintTimers[c.hint], 500.0f) << c.hint;
    EXPECT_EQ(gClonkitScreen, 2u);
    EXPECT_EQ(gClonkit.clonkitOrderPos, pos);
  }

  // A playback only in the first 0.2 minutes, without a notice.
  for (float& t : gHintTimers) t = 500.0f;
  ClockAt(0.25f);
  ClickFirstRow();
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  for (float t : gHintTimers) EXPECT_EQ(t, 500.0f);
  ClockAt(0.1f);
  ClickFirstRow();
  EXPECT_EQ(gClonkit.playbackOn, 1u);

  // "restart game": refused after 0.09 minutes, with its notice.
  gClonkit.ballsLost = 2;
  ClockAt(0.1f);
  ClickAt(700, 430);
  EXPECT_LT(gHintTimers[3], 500.0f);
  EXPECT_EQ(gClonkit.ballsLost, 2);
  EXPECT_EQ(gClonkit.playbackOn, 1u);
  ClockAt(0.05f);
  ClickAt(700, 430);
  EXPECT_EQ(gClonkit.ballsLost, 0);
  EXPECT_EQ(gClonkit.playbackOn, 0u);

  // Ctrl+R only in the first 0.08 minutes.
  gClonkit.ballsLost = 2;
  ClockAt(0.085f);
  PressKeys({kLeftCtrl, kR});
  EXPECT_EQ(gClonkit.ballsLost, 2);
  ClockAt(0.07f);
  PressKeys({kLeftCtrl, kR});
  EXPECT_EQ(gClonkit.ballsLost, 0);
  EXPECT_EQ(gStopwatches[0].paused, 1u);

  // "exit" ends the tournament.
  ClickAt(720, 550);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gTournamentOn, 0u);
}

TEST_F(ClonkitMenuTest, TheLevelSelectPagesAndPutsTheChosenLevelIntoPlay) {
  OpenMenu();
  ClickAt(40, 530);
  ASSERT_EQ(gClonkitScreen, 0u);
  RunFrame();
  RunFrame();
  ASSERT_EQ(gLevelSelectState, 2u);
  const int total = gBuiltinClonkitLevels + gUserLevelCount;
  const int current = gClonkit.clonkitLevel;
  EXPECT_EQ(gPreviewFirst, std::min(current, total - 3));
  EXPECT_EQ(gSelectedLevel, current);

  // Right pages on, Left back; at the start "previous" keeps levels 0..2.
  const int first = gPreviewFirst;
  PressKeys({kRight});
  if (first + 3 < total) {
    EXPECT_GT(gPreviewFirst, first);
  }
  for (int i = 0; i < 40; ++i) ClickAt(60, 575);
  EXPECT_EQ(gPreviewFirst, 0);

  // A click on the third preview shows level 2; "select" plays it.
  ClickAt(600, 470);
  EXPECT_EQ(gSelectedLevel, 2);
  ClickAt(180, 355);
  EXPECT_EQ(gClonkitScreen, 2u);
  EXPECT_EQ(gLevelSelectState, 0u);
  EXPECT_EQ(gClonkit.clonkitLevel, 2);
  ClickAt(700, 350);
  EXPECT_EQ(gClonkitScreen, 1u);
  EXPECT_GT(Bricks(), 0);
}

TEST_F(ClonkitMenuTest, ARankedFinishShowsItsResultsInTheMenuAndPlayGoesOn) {
  const int level = gClonkit.clonkitLevel;
  for (int r = 1; r <= 28; ++r)
    for (int c = 1; c <= 38; ++c) gArena.grid[r][c] = 0;
  RunFrame();
  ASSERT_EQ(gClonkitScreen, 2u);
  ASSERT_EQ(gClonkit.clonkitLevelState, 2);
  EXPECT_EQ(gClonkit.clonkitResultRank, 0);
  EXPECT_NE(gClonkit.clonkitBackdrop, nullptr);
  PressKeys({0x32});  // m
  PressKeys({0x1E});  // a
  HoldKeys({0x1C});  // Enter
  RunFrame();
  EXPECT_EQ(gClonkit.clonkitLevelState, 0);
  EXPECT_EQ(gClonkitScreen, 1u);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);
  HoldKeys({});
  RunFrame();
  EXPECT_NE(gClonkit.clonkitLevel, level);
  EXPECT_GT(Bricks(), 0);
  BrickLevel saved{};
  ASSERT_TRUE(ReadBrickLevel(BrickLevelFile(level, false).c_str(), &saved));
  EXPECT_EQ(saved.perfectTable[0].used, 1u);
  EXPECT_STREQ(saved.perfectTable[0].name, "ma");
}

TEST_F(ClonkitMenuTest, TheRecordLevelsResultsEndTheTournamentInTheMainMenu) {
  OpenMenu();
  gTournamentOn = 1;
  gClonkit.clonkitLevel = kRecordLevel;
  gClonkit.clonkitLevelState = 2;
  gClonkit.clonkitResultRank = -1;
  gResultsFirstFrame = 1;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  PressKeys({0x39});  // any key
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gTournamentOn, 0u);
  EXPECT_EQ(gClonkit.clonkitLevelState, 0);
}

TEST_F(ClonkitMenuTest, ControllerActionsLeaveAndReload) {
  OpenMenu();
  gClonkit.ballsLost = 3;
  gInputAction = 320;
  RunFrame();
  EXPECT_EQ(gClonkit.ballsLost, 0);
  EXPECT_EQ(gStopwatches[0].paused, 1u);
  gInputAction = 2;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

TEST_F(ClonkitMenuTest, TheLevelSelectIsLeftByEscAndByF2) {
  OpenMenu();
  const int level = gClonkit.clonkitLevel;
  ClickAt(40, 530);
  RunFrame();
  RunFrame();
  ASSERT_EQ(gLevelSelectState, 2u);
  PressKeys({kEsc});
  EXPECT_EQ(gClonkitScreen, 2u);
  EXPECT_EQ(gLevelSelectState, 0u);
  EXPECT_EQ(gClonkit.clonkitLevel, level);
  EXPECT_GT(Bricks(), 0);  // the level as it was, not the last preview's

  ClickAt(40, 530);
  RunFrame();
  RunFrame();
  ASSERT_EQ(gLevelSelectState, 2u);
  PressKeys({kF2});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gLevelSelectState, 0u);
  EXPECT_EQ(gClonkitScreen, 1u);
}

TEST_F(ClonkitMenuTest, AGameLeftFromTheMenuByAnotherScreenStartsAgainInPlay) {
  GiveCurrentLevelARecord(500.0f);
  OpenMenu();
  ClickFirstRow();
  ASSERT_EQ(gClonkit.playbackOn, 1u);
  // Another screen takes over (as a global hotkey may) without the menu's exit.
  gArena.screenState = ScreenMainMenu;
  RunFrame();
  gMenuScreens.StartClonkitRun();
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  EXPECT_EQ(gClonkitScreen, 1u);
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
