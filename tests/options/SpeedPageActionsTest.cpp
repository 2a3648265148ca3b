// The speed page's seat and ghost buttons on the game object after a real
// start-up.
#include <gtest/gtest.h>

#include "app/Shell.h"
#include "app/Statics.h"
#include "options/SpeedPageActions.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Each test starts the game, fills in the global settings, runs a button's action and reads the
// outcome from gGameWorld and gArena.
class SpeedPageActionsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // A fatal failure here skips the test body, which would otherwise dereference gArena.settings
    // without a started game.
    ASSERT_EQ(InitGame(0), 1);
  }
  void TearDown() override {
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

TEST_F(SpeedPageActionsTest, SeatButtonsSetUpHumanAndComputerSeats) {
  GameTypeSettings& s = *gArena.settings;
  s.humanSeats = 2;
  s.computerSeats = 1;
  // Humans take the first seats and computers follow: 2 and 1 give humans in 0 and 1, a computer
  // in 2, and seat 3 inactive.
  EXPECT_EQ(SetHumanSlotsAction(), 1);
  EXPECT_EQ(SetComputerSlotsAction(), 1);
  struct Expect {
    uint32_t active, computer;
  } expected[4] = {{1, 0}, {1, 0}, {1, 1}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gGameWorld.seats[k]->active, expected[k].active) << k;
    EXPECT_EQ(gGameWorld.seats[k]->computer, expected[k].computer) << k;
    EXPECT_EQ(gGameWorld.inlineSeats[k].active, expected[k].active) << k;
  }
  // Overwritten first, so the 2 read below must come from the action.
  gGameWorld.seats[2]->shapeIndex = 0;
  EXPECT_EQ(AssignPlayerSlotsAction(), 1);
  EXPECT_EQ(gGameWorld.seats[2]->shapeIndex, 2);
}

TEST_F(SpeedPageActionsTest, TheGhostButtonSetsTheModeOfOneShape) {
  for (int32_t& m : gArena.ghostMode) m = 0;
  gArena.ghostModesChanged = 0;
  gArena.settings->ghostModeInUse = 0;
  EXPECT_EQ(SetGhostModeAction(2, 4), 1);
  EXPECT_EQ(gArena.ghostMode[2], 4);
  EXPECT_EQ(gArena.ghostMode[1], 0);
  EXPECT_EQ(gArena.ghostModesChanged, 1u);
  EXPECT_EQ(gArena.settings->ghostModeInUse, 1);
  for (const Player& copy : gGameWorld.levelCopies) EXPECT_EQ(copy.aiFlag, 1);
  // Taken modulo 4, slot 7 would land on entry 3, so a 1 there would reveal a wrapped index.
  SetGhostModeAction(7, 1);  // no such slot: nothing changes
  EXPECT_EQ(gArena.ghostMode[3], 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
