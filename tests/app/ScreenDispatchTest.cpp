#include <gtest/gtest.h>

#include "options/MenuScreens.h"

#include <cstring>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Random.h"
#include "tablegames/ginrummy/GinRummy.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kDikEsc = 0x01;

class ScreenDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gFromCardMenu = 0;
    gTransitionActive = 0;
    savedSwipe_ = gScreenSwipe;
    gScreenSwipe = &swipe_;  // "Screen Swipe" on: screen changes start transitions
    gMenuScreens.arena = &gArena;  // as start-up wires it
  }
  void TearDown() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    gScreenSwipe = savedSwipe_;
    gTransitionActive = 0;
  }
  int32_t swipe_ = 1;
  const int32_t* savedSwipe_ = nullptr;
  // One frame of the chain with Esc freshly pressed on the given screen;
  // reports whether the main-menu block ran in that frame.
  bool EscFrom(uint32_t state, int key = kDikEsc) {
    gArena.screenState = state;
    gArena.originX = gArena.originY = 1;  // the main-menu block sets (260, 20)
    // The shared return-to-menu reset puts the arena at the level's x, kept
    // apart from the menu's 260 here.
    const int32_t levelX = gLevelScenery.arenaScreenX;
    gLevelScenery.arenaScreenX = 261;
    gKeyState[key] = 1;
    gEscReady = 1;
    gKeyReleased = 1;
    gMouseReleased = 1;
    RunScreenDispatch();
    gKeyState[key] = 0;
    gLevelScenery.arenaScreenX = levelX;
    return gArena.originX == 260 && gArena.originY == 20;
  }
};

// A block earlier in the chain than the main menu lets the menu run at once;
// a later one shows it from the next frame.
TEST_F(ScreenDispatchTest, LaterBlocksRunForTheNewStateInTheSameFrame) {
  // Checkers, the race, Clonkit and Plexorn poker leave on F2 (Esc opens their menus). Spindrel's leaving sets
  // the arena's origin itself, so its F2 is checked with its screen.
  constexpr int kDikF2 = 0x3C;
  struct Case {
    uint32_t state;
    bool menuSameFrame;
    int key = kDikEsc;
  } cases[] = {
      {ScreenDominoes, true},       {ScreenDominoesSetup, true}, {ScreenCheckers, true, kDikF2},
      {ScreenVeloxa, true, kDikF2}, {ScreenClonkit, true, kDikF2}, {ScreenPlexornPoker, true, kDikF2},
      {ScreenPictureSettings, false}, {ScreenGameOptions, false},
      {ScreenEditors, false},
  };
  // The editors hub's Esc leaves from the Cardforge editor (selector 3); the
  // Clonkit editor's Esc opens its help and the level editor leaves by "Exit".
  gEditorSelector = 3;
  // The picture settings go back to the screen they were opened from.
  gFrontEnd.pictureSettingsReturn = ScreenMainMenu;
  for (const Case& c : cases) {
    EXPECT_EQ(EscFrom(c.state, c.key), c.menuSameFrame) << c.state;
    EXPECT_EQ(gArena.screenState, ScreenMainMenu) << c.state;
    if (c.key == kDikEsc) {
      EXPECT_EQ(gEscReady, 0u);
    }
  }
  gFrontEnd.pictureSettingsReturn = ScreenTumblixPlay;
}

TEST_F(ScreenDispatchTest, FinishedCardGameReturnsWhereItCameFrom) {
  // Gin rummy still leaves on Esc, which it takes once its deal is on the
  // table (spades opens its escape menu on Esc and leaves by F1 and F2,
  // checked with its own screen).
  gFromCardMenu = 1;
  gGinRestart = gGinNewMatch = 0;
  gGinPhase = 2;
  EscFrom(ScreenGinRummy);
  gGinRestart = gGinNewMatch = gGinPhase = 1;
  EXPECT_EQ(gArena.screenState, ScreenCardGames);
  EXPECT_EQ(gFromCardMenu, 0u);
  EXPECT_EQ(gTransitionActive, 1);

  gTransitionActive = 0;
  EXPECT_TRUE(EscFrom(ScreenPlexornPoker, 0x3C));  // F2, from elsewhere: the main menu, in this frame
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

TEST_F(ScreenDispatchTest, ScreensWithoutEscStay) {
  // The high-score browser is left through its "exit".
  for (uint32_t s : {ScreenSpades, ScreenVeloxa, ScreenOptionsBrowser, ScreenDominoes, ScreenHighScores}) {
    gArena.screenState = s;
    gEscReady = 1;
    RunScreenDispatch();
    EXPECT_EQ(gArena.screenState, s) << s;
  }
}

// The play screen puts the arena where the level's "Game Arena X-Position"
// says, and marks the game as played again, not running behind a screen.
TEST_F(ScreenDispatchTest, PlayPlacesTheArenaAtTheLevelsPosition) {
  const uint32_t clockValid = gFrameClockValid;
  gFrameClockValid = 1;
  gLevelScenery.arenaScreenX = 300;
  gGameWorld.playLeft = 1;
  gArena.screenState = ScreenTumblixPlay;
  RunScreenDispatch();
  EXPECT_EQ(gArena.originX, 300);
  EXPECT_EQ(gGameWorld.playLeft, 0u);
  gLevelScenery.arenaScreenX = 260;
  gFrameClockValid = clockValid;
}

// Leaving for the main menu through the shared reset frees the space
// screens' backdrop along with the star layers.
TEST_F(ScreenDispatchTest, ReturnToTheMenuFreesTheBackdrop) {
  const int32_t savedX = gLevelScenery.arenaScreenX, savedY = gMenuScreens.optionsArenaOrigin[1];
  gLevelScenery.backdropBuilt = 1;
  gLevelScenery.arenaScreenX = 300;
  gMenuScreens.optionsArenaOrigin[1] = 40;
  gArena.originX = gArena.originY = 1;
  ReturnToMainMenu();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gLevelScenery.backdropBuilt, 0u);
  EXPECT_EQ(gArena.originX, 300);
  EXPECT_EQ(gArena.originY, 40);

  gLevelScenery.backdropBuilt = 1;
  EscFrom(ScreenGridEditor);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gLevelScenery.backdropBuilt, 0u);
  gLevelScenery.arenaScreenX = savedX;
  gMenuScreens.optionsArenaOrigin[1] = savedY;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
