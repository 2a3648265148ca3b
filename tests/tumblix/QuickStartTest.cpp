// The developer's quick game: its seats set as the game options page sets
// them, then started as the menus start a game, through the game-type
// selection, on the standard type's own arena.
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

class QuickStartTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    saved_ = *gArena.settings;
    savedScreen_ = gArena.screenState;
    savedShape_[0] = gArena.rows;
    savedShape_[1] = gArena.columns;
    savedShape_[2] = gArena.originX;
    savedShape_[3] = gArena.originY;
  }
  void TearDown() override {
    gGameWorld.FreePlayers();
    gArena.FreeBlockGraphics();
    *gArena.settings = saved_;
    gArena.screenState = savedScreen_;
    gArena.rows = savedShape_[0];
    gArena.columns = savedShape_[1];
    gArena.originX = savedShape_[2];
    gArena.originY = savedShape_[3];
    gQuickTumblixSeats = 0;
    gGameOverPending = 0;
    TempFolderTest::TearDown();
  }
  GameTypeSettings saved_{};
  uint32_t savedScreen_ = 0;
  int32_t savedShape_[4] = {};  // rows, columns and origin of the arena
};

// The practice type is selected and started: the user's own settings and
// rule switches stay (no start-up values), the seats are the quick game's.
TEST_F(QuickStartTest, SelectsThePracticeTypeAndKeepsTheUsersSettings) {
  GameTypeSettings& s = *gArena.settings;
  s.xSensitivity = 9.5f;  // start-up value 6.5
  s.evenSteven = 1;       // a rule switch that type 0 keeps
  s.cheatsOn = 1;         // which type 0 clears
  s.mulligans = 2;
  gFrontEnd.selectedGameType = 12;
  gGameWorld.gameTypeToStart = 5;
  ASSERT_EQ(StartQuickTumblix(3), 1);
  EXPECT_EQ(gFrontEnd.selectedGameType, 0u);
  EXPECT_EQ(gGameWorld.gameTypeToStart, 0);
  EXPECT_EQ(gArena.challengeActive, 0u);
  EXPECT_FLOAT_EQ(s.xSensitivity, 9.5f);
  EXPECT_EQ(s.evenSteven, 1);
  EXPECT_EQ(s.cheatsOn, 0);
  EXPECT_EQ(s.mulligans, 6);  // a new game with its rules applied
  EXPECT_EQ(s.shapeCount, 3);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gGameWorld.seats[k]->active, k < 3 ? 1u : 0u) << "seat " << k;
    EXPECT_EQ(gGameWorld.seats[k]->computer, 0u) << "seat " << k;
  }
  EXPECT_EQ(gArena.screenState, static_cast<uint32_t>(ScreenTumblixPlay));
  EXPECT_EQ(gQuickTumblixSeats, 3);
}

// One, three or four human seats on the standard arena: its height by the
// scrolling setting, its columns as they stood, the arena cleared.
TEST_F(QuickStartTest, SeatsHumansOnTheStandardArena) {
  struct Case {
    int seats;
    int32_t scrolling;
  } cases[] = {{1, 0}, {3, 1}, {4, 2}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seats);
    GameTypeSettings& s = *gArena.settings;
    s.scrollingMode = c.scrolling;
    s.computerSeats = 2;
    gArena.columns = 17;
    gArena.grid[3][4] = 9;
    ASSERT_EQ(StartQuickTumblix(c.seats), 1);
    EXPECT_EQ(s.shapeCount, c.seats);
    EXPECT_EQ(s.humanSeats, c.seats);
    EXPECT_EQ(s.computerSeats, 0);
    EXPECT_EQ(gArena.rows, 28 + 10 * c.scrolling);
    EXPECT_EQ(gArena.columns, 17);
    EXPECT_EQ(gArena.grid[3][4], 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(gGameWorld.seats[k]->active, k < c.seats ? 1u : 0u) << k;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
