#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kEsc = 0x01, kR = 0x13, kP = 0x19, kCtrl = 0x1D, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E;

class PlayStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests start over within the test: the earlier arena's drawing
    // layers are released as the game's shutdown would.
    if (arena) ReleaseArenaLook(&arena->look);
    arena = MakeTestArena();
    world.arena = arena.get();
    for (int i = 0; i < 4; ++i) {
      shapes[i].arena = arena.get();
      shapes[i].shapeIndex = i;
      shapes[i].seat = &seats[i];
      world.players[i] = &shapes[i];
      world.seats[i] = &seats[i];
      seats[i].index = i;
      seats[i].active = 1;
    }
    arena->screenState = ScreenTumblixPlay;
    world.playResumed = 1;
    world.playLeft = 0;
    world.gameTypeToStart = 0;
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(gMouseButtons, 0, 4);
    gKeyReleased = gEscReady = gClickReady = gMouseReleased = 1;
    gPadEscape = 0;
    gInputAction = -1;
    gPlayFrozen = 0;
    gPauseStatsCard = -1;
    gPauseStatsPlayer = 0;
    gLevelEditorOpen = 0;
    gGameOverPending = 0;
    gSpeedFactor = 1.0f;
    gSoundEffectOn[7] = 1;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.rankingNameEntry = 0;
    gFrontEnd.pictureSettingsReturn = 1;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    for (uint32_t& f : gLevelScenery.ambientSoundPending) f = 0;
  }
  // The pointer where the frame puts it: its 5 x 5 hit box around the point.
  static void PointAt(int x, int y) {
    gPointerX = x;
    gPointerY = y;
    gPointerBob.x = x - 2;
    gPointerBob.y = y - 2;
    gPointerBob.width = gPointerBob.height = 5;
  }

  // One frame as the frame function runs it: latches re-armed from the
  // keys and buttons that are up, then the play step.
  void Frame() {
    bool anyKey = false;
    for (int k = 0; k < 256; ++k)
      if (gKeyState[k] && k != 0x2A && k != 0x36) anyKey = true;
    if (!anyKey) gKeyReleased = 1;
    if (!gKeyState[kEsc]) gEscReady = 1;
    if (!gMouseButtons[0] && !gMouseButtons[1]) gClickReady = gMouseReleased = 1;
    world.StepPlayScreen();
  }
  uint32_t Screen() const { return arena->screenState; }
  // What the game's shutdown releases; the Arena's destructor releases nothing.
  void TearDown() override { ReleaseArenaLook(&arena->look); }

  TestArena arena;
  GameWorld world;
  Player shapes[4];
  PlayerSeat seats[4];
};

TEST_F(PlayStepTest, PauseActsOncePerPress) {
  gKeyState[kP] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenLevelEditor);
  EXPECT_EQ(world.playLeft, 1u);
  EXPECT_EQ(world.playResumed, 0u);
  for (int i = 0; i < 5; ++i) {
    Frame();  // P still held: the pause overlay's continue key does not fire
    EXPECT_EQ(Screen(), ScreenLevelEditor) << i;
  }
  gKeyState[kP] = 0;
  Frame();
  EXPECT_EQ(Screen(), ScreenLevelEditor);
  gKeyState[kP] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
  for (int i = 0; i < 5; ++i) {
    Frame();  // held again: play does not pause again
    EXPECT_EQ(Screen(), ScreenTumblixPlay) << i;
  }
  EXPECT_EQ(world.playResumed, 1u);  // the first frame back restored the play state
}

TEST_F(PlayStepTest, FunctionKeysNeedAFreshPress) {
  struct Case {
    int key;
    uint32_t screen;
  } cases[] = {{kF1, ScreenPostGameScores}, {kF3, ScreenPictureSettings}};
  for (const Case& c : cases) {
    SetUp();
    gKeyState[c.key] = 1;
    gKeyReleased = 0;  // the key has been held since an earlier press
    world.StepPlayScreen();
    EXPECT_EQ(Screen(), ScreenTumblixPlay) << c.key;
    Frame();  // still held: the latch stays down
    EXPECT_EQ(Screen(), ScreenTumblixPlay) << c.key;
    gKeyState[c.key] = 0;
    Frame();
    gKeyState[c.key] = 1;
    Frame();
    EXPECT_EQ(Screen(), c.screen) << c.key;
    EXPECT_EQ(gKeyReleased, 0u) << c.key;
    EXPECT_EQ(world.playLeft, 1u) << c.key;
  }
  // F2 goes to the main menu while it is held, latch or not, and leaves
  // the latch alone.
  SetUp();
  gKeyState[kF2] = 1;
  gKeyReleased = 0;
  world.StepPlayScreen();
  EXPECT_EQ(Screen(), ScreenMainMenu);
  EXPECT_EQ(world.playLeft, 1u);
  EXPECT_EQ(gKeyReleased, 0u);
  // The injected actions need no key.
  SetUp();
  gInputAction = 2;
  Frame();
  EXPECT_EQ(Screen(), ScreenMainMenu);
  EXPECT_EQ(gInputAction, -1);
}

TEST_F(PlayStepTest, RestartOrEndOfANeverEndingGame) {
  gSpeedLines = 40;
  gKeyState[kCtrl] = gKeyState[kR] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
  EXPECT_EQ(gSpeedLines, 0);
  EXPECT_EQ(gKeyReleased, 0u);

  SetUp();
  arena->settings->neverEndingMode = 2;
  gKeyState[kCtrl] = gKeyState[kR] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenGameOver);
  EXPECT_EQ(arena->settings->gameOverSound, 1);
  EXPECT_EQ(gGameOverPending, 1u);

  SetUp();
  arena->settings->neverEndingMode = 1;
  gSoundEffectOn[7] = 0;
  gInputAction = 320;
  Frame();
  EXPECT_EQ(Screen(), ScreenGameOver);
  EXPECT_EQ(arena->settings->gameOverSound, 0);
  EXPECT_EQ(gInputAction, 0);
}

TEST_F(PlayStepTest, EscapeLeavesForTheOptions) {
  gKeyState[kEsc] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenGameOptions);
  EXPECT_EQ(gMenuScreens.optionsReturnScreen, static_cast<int32_t>(ScreenTumblixPlay));
  EXPECT_EQ(world.playLeft, 1u);
  EXPECT_EQ(gEscReady, 0u);
  EXPECT_EQ(gLevelScenery.ambientSoundPending[2], 1u);

  // The statistics card takes the first Esc; the second needs a fresh press.
  SetUp();
  gPauseStatsCard = 1;
  gKeyState[kEsc] = 1;
  Frame();
  EXPECT_EQ(gPauseStatsCard, -1);
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);

  // Veloxa keeps racing: only the latch is taken.
  SetUp();
  world.gameTypeToStart = 17;
  gKeyState[kEsc] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
  EXPECT_EQ(gEscReady, 0u);
  EXPECT_EQ(world.playLeft, 0u);

  // Both mouse buttons act once until they are let go.
  SetUp();
  gPauseStatsCard = 1;
  gMouseButtons[0] = gMouseButtons[1] = 1;
  Frame();
  EXPECT_EQ(gPauseStatsCard, -1);
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
}

TEST_F(PlayStepTest, PictureSettingsFreezeAndReturn) {
  gTransitionActive = 0;
  gKeyState[kF3] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenPictureSettings);
  EXPECT_EQ(gPlayFrozen, 1u);
  EXPECT_EQ(gTransitionActive, 1);  // the picture settings open with a transition
  gKeyState[kF3] = 0;
  Frame();
  EXPECT_EQ(gPlayFrozen, 1u);
  gKeyState[kP] = 1;  // continue under the picture settings
  Frame();
  EXPECT_EQ(gPlayFrozen, 0u);
  EXPECT_EQ(world.playLeft, 0u);
  EXPECT_EQ(Screen(), ScreenPictureSettings);
  Frame();  // P still held: no freeze again
  EXPECT_EQ(gPlayFrozen, 0u);
  gKeyState[kP] = 0;
  Frame();
  gKeyState[kF4] = 1;
  Frame();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
}

TEST_F(PlayStepTest, PauseButtonsContinueOnAClick) {
  arena->screenState = ScreenLevelEditor;
  PointAt(400, 575);
  gMouseButtons[0] = 1;
  world.StepPlayScreen();
  EXPECT_EQ(Screen(), ScreenLevelEditor);
  PointAt(20, 575);
  world.StepPlayScreen();
  EXPECT_EQ(Screen(), ScreenTumblixPlay);
  EXPECT_EQ(gMouseReleased, 0u);
}

TEST_F(PlayStepTest, EveryGameTypeGetsTheRestOfTheStep) {
  for (int type : {50, -3, 0, 10001}) {
    SetUp();
    world.gameTypeToStart = type;
    arena->settings->cheatsOn = 1;
    arena->settings->maxHumanSeats = 1;
    arena->settings->maxSpeedOverride = 20;
    world.playResumed = 0;
    Frame();
    EXPECT_FLOAT_EQ(arena->settings->minimumSpeed, 0.1f) << type;
    EXPECT_EQ(arena->settings->maxHumanSeats, 4) << type;
    EXPECT_EQ(arena->settings->maximumSpeed, 20) << type;
    EXPECT_EQ(world.playResumed, 1u) << type;
  }
}

TEST_F(PlayStepTest, CollapsedRowsAreRemovedOnlyWhenFull) {
  for (int c = 0; c < 14; ++c) {
    arena->grid[27][c] = 3;
    arena->cellFallOffsets[27][c] = 3.0f;
  }
  arena->grid[26][0] = 3;
  arena->cellFallOffsets[26][0] = 2.0f;
  arena->grid[25][5] = 4;
  Frame();  // each offset falls by 2 a frame unit
  EXPECT_EQ(arena->grid[27][5], 3);
  EXPECT_FLOAT_EQ(arena->cellFallOffsets[27][5], 1.0f);
  EXPECT_EQ(arena->grid[26][0], 3);  // reached 0 but not full: stays
  Frame();
  EXPECT_FLOAT_EQ(arena->cellFallOffsets[27][5], 0.0f);
  EXPECT_EQ(arena->grid[27][0], 3);  // the row above came down
  EXPECT_EQ(arena->grid[27][1], 0);
  EXPECT_EQ(arena->grid[26][5], 4);
}

TEST_F(PlayStepTest, StatisticsCardPlayers) {
  arena->settings->humanSeats = 4;
  const int expected[] = {1, 2, 3, -1, 0, 1};
  for (int e : expected) {
    world.ChooseNextStatsPlayer();
    EXPECT_EQ(gPauseStatsPlayer, e);
  }
  seats[2].active = 0;
  gPauseStatsPlayer = 1;
  world.ChooseNextStatsPlayer();
  EXPECT_EQ(gPauseStatsPlayer, -1);
  arena->settings->humanSeats = 1;
  for (int i = 0; i < 6; ++i) {
    world.ChooseNextStatsPlayer();
    EXPECT_EQ(gPauseStatsPlayer, 0);
  }
  gPauseStatsPlayer = 77;  // whatever it held, the card comes back to a real seat
  world.ChooseNextStatsPlayer();
  EXPECT_EQ(gPauseStatsPlayer, 0);
}

TEST_F(PlayStepTest, BackgroundGameNeverTopsOut) {
  arena->screenState = ScreenGameOptions;
  world.playLeft = 1;
  for (int c = 0; c < 14; ++c) arena->grid[27][c] = 9;
  Frame();
  EXPECT_EQ(arena->grid[27][0], 9);  // the test row is still empty
  arena->grid[6][3] = 5;
  Frame();
  EXPECT_EQ(arena->grid[6][3], 0);
  for (int c = 0; c < 14; ++c) EXPECT_NE(arena->grid[27][c], 9);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
