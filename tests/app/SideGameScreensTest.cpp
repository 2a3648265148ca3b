// The Spindrel and checkers screens after a real start-up: the quick game
// starts them, Spindrel's start screen, play, quick menu and statistics
// panel and the way back to the main menu; checkers' menu, play and the
// arena size they leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/SideGameScreens.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kEsc = 0x01, kF1 = 0x3B, kF2 = 0x3C;

class SideGameScreensTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gSpeedFactor = 1.0f;
    gInputAction = -1;
    gFrontEnd.inGameMenuOpen = 0;
  }
  void TearDown() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = 0;
    gQuickGameCategory = -1;
    gSpindrelPhase = gCheckersPhase = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gInputAction = -1;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void PointAt(int x, int y) { testsupport::SetPointer(x, y); }
  // A fresh left click at (x, y) in the next frame of the block.
  static void ClickAt(int x, int y) { testsupport::ArmClickAt(x, y); }
  // The quick game's launcher for a category.
  static void Launch(int category) {
    gQuickGameCategory = category;
    gArena.screenState = ScreenQuickGame;
    RunScreenDispatch();
  }
  // Spindrel in play, started from its start screen's "play".
  static void PlaySpindrel() {
    gArena.screenState = ScreenSpindrel;
    gSpindrelPhase = 0;
    ClickAt(352, 390);
    RunSpindrelBlock();
    gMouseButtons[0] = 0;
    ASSERT_EQ(gSpindrelPhase, 1u);
    ASSERT_EQ(gArena.screenState, ScreenSpindrel);
  }
  static int Pieces() {
    int n = 0;
    for (int r = 0; r < gArena.PlayRows(); ++r)
      for (int c = 0; c < gArena.PlayColumns(); ++c) n += gArena.grid[r][c] == 1 || gArena.grid[r][c] == 2;
    return n;
  }
};

// "avg. cleared" is the cradles cleared per time cleared, and 0 for any
// quotient that is not a finite number of 0 or more: nothing cleared yet, and
// cradles counted without a clearing to go with them (x / 0).
TEST(SpindrelAverageClearedTest, ShowsZeroForNoOrBadQuotients) {
  struct Case {
    int32_t cleared, times;
    float shown;
  } cases[] = {
      {0, 0, 0.0f}, {7, 0, 0.0f}, {10, 4, 2.5f}, {-6, 2, 0.0f}, {9, 3, 3.0f},
      {std::numeric_limits<int32_t>::max(), 1, static_cast<float>(std::numeric_limits<int32_t>::max())},
  };
  for (const Case& c : cases) {
    PlayerStatsRecord stats{};
    stats.totalLines = c.cleared;
    stats.kind0Landings = c.times;
    const float shown = SpindrelAverageCleared(stats);
    EXPECT_TRUE(std::isfinite(shown)) << c.cleared << "/" << c.times;
    EXPECT_FLOAT_EQ(shown, c.shown) << c.cleared << "/" << c.times;
  }
}

// The quick game starts a checkers game on a board of its variant and a
// Spindrel game of the mode it draws.
TEST_F(SideGameScreensTest, TheQuickGameStartsCheckersAndSpindrel) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    plat::SeedRandom(seed);
    gArena.rows = 28;
    gArena.columns = 14;
    Launch(2);
    EXPECT_EQ(gArena.screenState, ScreenCheckers);
    const CheckersGame& g = gCheckersGame;
    EXPECT_EQ(g.savedRows, 28);
    EXPECT_EQ(g.savedColumns, 14);
    const bool kings = g.currentVariants[1] == 3;
    EXPECT_EQ(gArena.rows, kings ? 6 : 8) << seed;
    EXPECT_EQ(gArena.columns, kings ? 5 : 8) << seed;
    EXPECT_EQ(Pieces(), g.redStart + g.blackStart) << seed;
    EXPECT_GT(Pieces(), 0);

    gGameWorld.spindrelLevel = 6;
    Launch(4);
    EXPECT_EQ(gArena.screenState, ScreenSpindrel);
    EXPECT_EQ(gSpindrelPhase, 1u);
    EXPECT_EQ(gGameWorld.spindrelMode, static_cast<int32_t>(gFrontEnd.miniTableIndex));
    EXPECT_LT(gFrontEnd.miniTableIndex, 5u);
    EXPECT_EQ(gGameWorld.spindrelLevel, 1);  // a new game
  }
}

// Esc opens the quick menu over play; its answers leave, start a new game
// or resume.
TEST_F(SideGameScreensTest, TheQuickMenuAnswers) {
  struct Case {
    const char* name;
    int x, y;
    uint32_t state;
    bool newGame;
  } cases[] = {
      {"main menu", 100, 40, ScreenMainMenu, false},
      {"restart game", 100, 100, ScreenSpindrel, true},
      {"resume game", 100, 340, ScreenSpindrel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaySpindrel();
    gGameWorld.spindrelLevel = 4;
    gKeyState[kEsc] = 1;
    RunSpindrelBlock();
    gKeyState[kEsc] = 0;
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    EXPECT_EQ(gPadPointerActive, 1);
    for (int k = 0; k < 60; ++k) RunSpindrelBlock();  // the menu stays open
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    ClickAt(c.x, c.y);
    RunSpindrelBlock();
    gMouseButtons[0] = 0;
    EXPECT_EQ(gArena.screenState, c.state);
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
    EXPECT_EQ(gGameWorld.spindrelLevel, c.newGame ? 1 : 4);
    if (c.state == ScreenSpindrel) {
      EXPECT_EQ(gSpindrelPhase, 1u);
      EXPECT_EQ(gPadPointerActive, 0);
    } else {
      EXPECT_EQ(gSpindrelPhase, 0u);
    }
  }
}

// Leaving Spindrel resets the first two players only, clears the first
// player's fall and selects the game-mode list again; F1 goes back to the
// start screen.
TEST_F(SideGameScreensTest, LeavingSpindrelResetsTheTwoPlayers) {
  struct Case {
    const char* name;
    int key;
    int32_t action;
    uint32_t state, phase;
  } cases[] = {
      {"F2", kF2, -1, ScreenMainMenu, 0},
      {"action 2", 0, 2, ScreenMainMenu, 0},
      {"F1", kF1, -1, ScreenSpindrel, 0},
      {"action 1", 0, 1, ScreenSpindrel, 0},
  };
  const int32_t cell = static_cast<int32_t>(20 * gUiScale);
  // What the game-mode list's entry 3 selects.
  gGameWorld.SelectGameType(34, 3);
  const uint32_t modeListType = gFrontEnd.selectedGameType;
  gGameWorld.SelectGameType(65, 0);
  ASSERT_NE(gFrontEnd.selectedGameType, modeListType);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaySpindrel();
    GameWorld& w = gGameWorld;
    for (int k = 0; k < 4; ++k) w.players[k]->baseCellSize = 33;
    w.levelCopies[0].baseCellSize = w.levelCopies[1].baseCellSize = w.levelCopies[2].baseCellSize = 33;
    w.players[0]->fallState = 2;
    gRaceGhostMode = 1;
    if (c.key) gKeyState[c.key] = 1;
    gKeyReleased = 1;
    gInputAction = c.action;
    RunSpindrelBlock();
    gKeyState[c.key] = 0;
    EXPECT_EQ(gArena.screenState, c.state);
    EXPECT_EQ(gSpindrelPhase, c.phase);
    EXPECT_EQ(gInputAction, -1);
    EXPECT_EQ(gKeyReleased, 0u);
    const bool left = c.state == ScreenMainMenu;
    EXPECT_EQ(w.players[0]->baseCellSize, left ? cell : 33);
    EXPECT_EQ(w.players[1]->baseCellSize, left ? cell : 33);
    EXPECT_EQ(w.levelCopies[1].baseCellSize, left ? cell : 33);
    EXPECT_EQ(w.players[2]->baseCellSize, 33);  // the two-player form
    EXPECT_EQ(w.levelCopies[2].baseCellSize, 33);
    EXPECT_EQ(w.players[0]->fallState, left ? 0u : 2u);
    EXPECT_EQ(gRaceGhostMode, left ? 0 : 1);
    if (left) {
      EXPECT_EQ(gFrontEnd.selectedGameType, modeListType);  // the game-mode list
    }
  }
}

// Leaving checkers from its menu gives the arena back the size saved when
// checkers started; leaving from play sets 28 rows. F1 in play goes back to
// the menu with the computer playing both sides.
TEST_F(SideGameScreensTest, LeavingCheckersRestoresTheArena) {
  struct Case {
    const char* name;
    uint32_t phase;
    int key;
    int32_t rows, columns;
  } cases[] = {
      {"F2 from the menu", 0, kF2, 17, 11},
      {"Esc from play", 1, kEsc, 28, 8},
      {"F2 from play", 1, kF2, 28, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In by the main menu's "checkers": the arena's size is kept, and the
    // board takes its place.
    gArena.rows = 17;
    gArena.columns = 11;
    gGameWorld.SelectGameType(68, 0);
    ASSERT_EQ(gArena.rows, 8);
    ASSERT_EQ(gArena.columns, 8);
    gArena.screenState = ScreenCheckers;
    gCheckersPhase = c.phase;
    gKeyState[c.key] = 1;
    gKeyReleased = 1;
    RunScreenDispatch();
    gKeyState[c.key] = 0;
    EXPECT_EQ(gArena.screenState, ScreenMainMenu);
    EXPECT_EQ(gCheckersPhase, 0u);
    EXPECT_EQ(gArena.rows, c.rows);
    EXPECT_EQ(gArena.columns, c.columns);
    EXPECT_EQ(gGameWorld.players[0]->baseCellSize, static_cast<int32_t>(20 * gUiScale));
  }
  // Esc in the menu stays: only a held F2 or "exit" leaves.
  gArena.screenState = ScreenCheckers;
  gCheckersPhase = 0;
  gKeyState[kEsc] = 1;
  RunScreenDispatch();
  gKeyState[kEsc] = 0;
  EXPECT_EQ(gArena.screenState, ScreenCheckers);
  // "play" starts play; F1 goes back to the menu behind a computer game.
  ClickAt(690, 295);
  RunScreenDispatch();
  gMouseButtons[0] = 0;
  EXPECT_EQ(gCheckersPhase, 1u);
  EXPECT_EQ(gCheckersGame.startMode, 1);
  gKeyState[kF1] = 1;
  gKeyReleased = 1;
  RunScreenDispatch();
  gKeyState[kF1] = 0;
  EXPECT_EQ(gCheckersPhase, 0u);
  EXPECT_EQ(gCheckersGame.startMode, 2);
  EXPECT_EQ(gArena.screenState, ScreenCheckers);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
