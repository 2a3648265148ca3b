// Game modes: stage sequences, stage changes on their goals, waiting for
// falling shapes, transitions and the quick game's pick of a challenge.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tumblix/LevelBackdrop.h"
#include "tests/tumblix/WorldFixture.h"
#include "engine/Transition.h"
#include "tumblix/GameModes.h"

namespace {
namespace PEXMORA_UNITY_ID {

class GameModesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    savedSwipe_ = gScreenSwipe;
    gScreenSwipe = &swipe_;  // "Screen Swipe" on: stage changes show transitions
  }
  void TearDown() override {
    gScreenSwipe = savedSwipe_;
    WorldTest::TearDown();
  }
  int32_t swipe_ = 1;
  const int32_t* savedSwipe_ = nullptr;
  // Meets the current stage's goal and advances; the game type started.
  int NextStage() {
    GameModeRecord& r = *world->currentMode;
    if (r.goalKind == 0) gModeLines = r.stageStart + 10;
    else seats[0].scoring.landings = r.stageStart + r.landingsGoal;
    world->AdvanceGameMode();
    return world->gameTypeToStart;
  }
};

TEST_F(GameModesTest, NormalChallengePlaysItsFirstPassThenLoopsForEver) {
  world->StartGameMode(0, 0);
  EXPECT_EQ(arena->challengeActive, 1u);
  std::vector<int> played = {world->gameTypeToStart};
  for (int i = 0; i < 20; ++i) played.push_back(NextStage());
  const std::vector<int> expected = {1, 9, 16, 24, 21, 22, 23, 28, 2, 33, 29, 24, 36, 2, 33, 21, 24, 36, 2, 33, 21};
  EXPECT_EQ(played, expected);
}

TEST_F(GameModesTest, NoChangeBeforeTheGoal) {
  world->StartGameMode(0, 0);
  gModeLines = 9;
  world->AdvanceGameMode();
  EXPECT_EQ(world->currentMode->stage, 0);
  gModeLines = 10;
  world->AdvanceGameMode();
  EXPECT_EQ(world->currentMode->stage, 1);
  EXPECT_EQ(world->currentMode->stageStart, 10);
  EXPECT_EQ(gPlayPaused, 0u);
}

TEST_F(GameModesTest, UltimateChallengeClearsTheArenaAtItsTransitionsAndEnds) {
  world->StartGameMode(3, 0);
  for (int stage = 1; stage <= 30; ++stage) {
    arena->grid[27][0] = 7;
    gTransitionActive = 0;
    NextStage();
    const bool transition = stage == 11 || stage == 21;
    EXPECT_EQ(arena->grid[27][0] == 0, transition) << "stage " << stage;
    EXPECT_EQ(gTransitionActive, transition ? 1 : 0) << "stage " << stage;
  }
  EXPECT_EQ(world->gameTypeToStart, 3);
  // With "Screen Swipe" off a transition stage clears the arena unseen.
  swipe_ = 0;
  world->StartGameMode(3, 0);
  for (int stage = 1; stage <= 11; ++stage) {
    arena->grid[27][0] = 7;
    gTransitionActive = 0;
    NextStage();
  }
  EXPECT_EQ(arena->grid[27][0], 0) << "stage 11";
  EXPECT_EQ(gTransitionActive, 0);
  for (int stage = 12; stage <= 30; ++stage) NextStage();
  NextStage();  // no loop: the last stage stays
  EXPECT_EQ(world->currentMode->stage, 30);
  EXPECT_EQ(world->gameTypeToStart, 3);
}

TEST_F(GameModesTest, AStageChangeWaitsForFallingShapes) {
  world->StartGameMode(0, 0);
  settings().shapeCount = 2;
  shapes[1].hasShape = 1;
  gModeLines = 10;
  world->AdvanceGameMode();
  EXPECT_EQ(gPlayPaused, 1u);  // spawns held
  EXPECT_EQ(world->currentMode->stage, 0);
  shapes[1].hasShape = 0;
  world->AdvanceGameMode();
  EXPECT_EQ(gPlayPaused, 0u);
  EXPECT_EQ(world->currentMode->stage, 1);
}

TEST_F(GameModesTest, GhostModeRedrawsItsLandingsGoal) {
  world->StartGameMode(100, 0);
  for (int i = 0; i < 30; ++i) {
    NextStage();
    EXPECT_GE(world->currentMode->landingsGoal, 1);
    EXPECT_LE(world->currentMode->landingsGoal, 3);
  }
}

TEST_F(GameModesTest, GhostChallengesLoopOverGhostTypes) {
  for (int mode : {21, 22}) {
    world->StartGameMode(mode, 0);
    for (int i = 0; i < 40; ++i) {
      const int type = NextStage();
      EXPECT_NE(type, 0) << "mode " << mode << " change " << i;
      EXPECT_EQ(arena->ghostModesChanged, 1u) << "mode " << mode << " type " << type;
    }
  }
}

TEST_F(GameModesTest, ModeExtrasAndTheirOverrides) {
  world->StartGameMode(7, 0);
  EXPECT_EQ(settings().breakAwayEveryClear, 1);
  EXPECT_EQ(arena->modeRuleOverrides[1], 1);
  settings().breakAwayEveryClear = 0;
  world->StartGameMode(7, 1);  // a restart keeps the override
  EXPECT_EQ(settings().breakAwayEveryClear, 1);

  world->StartGameMode(8, 0);
  EXPECT_EQ(settings().mentorMode, 1);
  EXPECT_EQ(arena->modeRuleOverrides[1], 0);  // a fresh start cleared the last mode's
  world->StartGameMode(9, 0);
  EXPECT_EQ(settings().neverEndingMode, 1);

  // Mode 3 plays on the 28-row arena: started from a tall arena whose
  // camera had gone down, it loads the level again, and the background is
  // the one a fresh 28-row load draws, not the tall level's pictures where
  // the camera left them.
  settings().scrollingMode = 2;
  world->gameTypeToStart = 7;
  world->StartGame(1, 1, 0);
  ASSERT_EQ(arena->rows, 48);
  LevelBackdrop backdrop(arena.get());
  backdrop.Load();
  const std::vector<uint16_t> scrolled = backdrop.Drawn(20);  // the camera 20 rows down
  EXPECT_EQ(scrolled[599 * 800 + 10], LevelBackdrop::kBack);  // the backdrop moved up with it
  world->StartGameMode(3, 0);
  EXPECT_EQ(settings().scrollingMode, 0);
  EXPECT_EQ(arena->rows, 28);
  const std::vector<uint16_t> drawn = backdrop.Drawn(0);
  EXPECT_EQ(drawn[599 * 800 + 10], LevelBackdrop::kSky);
  EXPECT_EQ(LevelBackdrop::RowsDiffering(drawn, backdrop.Fresh(0)), 0);
}

TEST_F(GameModesTest, StartingAgainBeginsAtStageZero) {
  world->StartGameMode(0, 0);
  NextStage();
  NextStage();
  world->StartGameMode(0, 1);
  EXPECT_EQ(world->currentMode->stage, 0);
  EXPECT_EQ(world->gameTypeToStart, 1);
  EXPECT_EQ(gModeLines, 0);
}

TEST_F(GameModesTest, SelectingAChallengeWithoutARecordStartsNothing) {
  world->gameTypeToStart = 5;
  world->SelectGameType(34, 23);
  EXPECT_EQ(arena->challengeActive, 0u);
  EXPECT_EQ(world->gameTypeToStart, 5);
  world->SelectGameType(34, 2);
  EXPECT_EQ(arena->challengeActive, 1u);
  EXPECT_EQ(arena->challengeIndex, 2u);
  EXPECT_EQ(world->gameTypeToStart, 15);
  world->SelectGameType(20, 0);
  EXPECT_EQ(arena->challengeActive, 0u);
  EXPECT_EQ(world->gameTypeToStart, 23);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
