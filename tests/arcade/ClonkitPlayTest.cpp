#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tests/arcade/BoardFixture.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A started Clonkit game: the game object with its players on the one arena,
// in a scratch folder that holds the built-in levels.
class ClonkitPlayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    gBuiltinClonkitLevels = 80;
    savedUsers_ = gUserLevelCount;
    gUserLevelCount = 0;
    gTournamentOn = 0;
    gTournamentSlot = 0;
    gSplitTarget = 0;
    gTournamentRoundDone = 0;
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    gClonkit.clonkitOrderPos = 0;
    gClonkitScreen = 0;
    gSpeedFactor = 1.0f;
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    world_ = std::make_unique<GameWorld>();
    world_->arena = &gArena;
    world_->LoadAssets();
    gArena.settings->shapeCount = 1;
  }
  void TearDown() override {
    world_->FreePlayers();
    world_.reset();
    gUserLevelCount = savedUsers_;
    gTournamentOn = 0;
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    BoardTest::TearDown();
  }
  // Links the built levels (or those listed) into the scratch folder.
  static void LinkLevels(std::initializer_list<int> only = {}) {
    for (int n = 0; n <= 82; ++n) {
      if (only.size() && std::find(only.begin(), only.end(), n) == only.end()) continue;
      char name[32];
      std::snprintf(name, sizeof name, "bo_level%d.bol", n);
      std::filesystem::create_symlink(std::filesystem::path(PEXMORA_RUN_DIR) / name, name);
    }
  }
  static void EmptyField() {
    for (int r = 0; r < 30; ++r) std::fill(gArena.grid[r], gArena.grid[r] + 40, 0);
  }
  Player& Ball() { return *world_->players[0]; }
  std::unique_ptr<GameWorld> world_;
  int32_t savedUsers_ = 0;
};

TEST_F(ClonkitPlayTest, SetUpGivesTheFieldBallAndPaddles) {
  LinkLevels();
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gArena.rows, 30);
  EXPECT_EQ(gArena.columns, 40);
  EXPECT_EQ(gClonkit.clonkitLevelState, 1);
  EXPECT_EQ(Ball().row, 29);
  EXPECT_EQ(Ball().column, 14);
  EXPECT_FLOAT_EQ(Ball().velocityY, -4.0f);
  const float speeds[3] = {4.0f, -4.0f, 8.0f};
  const int columns[3] = {14, 14, 6};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(world_->players[i]->row, 26) << i;
    EXPECT_EQ(world_->players[i]->column, columns[i - 1]) << i;
    EXPECT_FLOAT_EQ(world_->players[i]->velocityX, speeds[i - 1]) << i;
    EXPECT_FLOAT_EQ(world_->players[i]->velocityY, 0.0f) << i;
  }
  EXPECT_EQ(gClonkit.brickLevel.levelNumber, gClonkit.clonkitLevel);
  EXPECT_EQ(gClonkit.brickFallTimes[3][3], kNeverFell);
  EXPECT_FALSE(ClonkitLevelComplete());
}

TEST_F(ClonkitPlayTest, OrderIsAPermutationAndNothingIsWrittenPastIt) {
  LinkLevels();
  struct Case {
    int users, played;  // levels in the order, and positions played before a new one
  };
  const Case cases[] = {{0, 80}, {5, 80}, {256, 80}};
  for (const Case& c : cases) {
    gUserLevelCount = c.users;
    gClonkit.clonkitOrderPos = 0;
    for (int i = 1; i <= c.users && i <= kMaxUserLevels; ++i)
      std::snprintf(gUserLevelNames[i], 64, "bo_level%d.bol", i % 80);
    ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
    const int n = std::min(80 + c.users, kClonkitOrderSize);
    std::set<int> seen(gClonkit.clonkitOrder, gClonkit.clonkitOrder + n);
    EXPECT_EQ(static_cast<int>(seen.size()), n) << c.users;
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LT(*seen.rbegin(), 80 + c.users);
    for (int i = n; i < kClonkitOrderSize; ++i) EXPECT_EQ(gClonkit.clonkitOrder[i], i);
    EXPECT_EQ(gClonkit.clonkitOrderPos, 1) << c.users;  // not overwritten by the order
    for (int i = 1; i < c.played; ++i) world_->LoadClonkitLevel(0);
    EXPECT_EQ(gClonkit.clonkitOrderPos, 0) << c.users;   // a new order at the next load
  }
}

TEST_F(ClonkitPlayTest, TournamentOrderHoldsTheLevelsNotDoneThenTheRecordLevel) {
  LinkLevels();
  gTournamentOn = 1;
  TournamentSlot& slot = gTournamentSave.slots[0];
  for (int i = 0; i < 80; ++i) slot.levelDone[i] = 1;
  for (const int open : {3, 17, 42}) slot.levelDone[open] = 0;
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gClonkit.tournamentLevelCount, 3);
  EXPECT_EQ(std::set<int>(gClonkit.clonkitOrder, gClonkit.clonkitOrder + 3), (std::set<int>{3, 17, 42}));
  EXPECT_TRUE(gClonkit.clonkitLevel == 3 || gClonkit.clonkitLevel == 17 || gClonkit.clonkitLevel == 42);
  for (int i = 80; i < 100; ++i) EXPECT_EQ(gClonkit.clonkitOrder[i], i);

  for (const int open : {3, 17, 42}) slot.levelDone[open] = 1;
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gClonkit.tournamentLevelCount, 1);
  EXPECT_EQ(gClonkit.clonkitLevel, kRecordLevel);
  EXPECT_EQ(gClonkit.brickLevel.levelNumber, kRecordLevel);
}

TEST_F(ClonkitPlayTest, SplitReferencesComeFromTheRecordLevel) {
  LinkLevels({50});
  auto record = std::make_unique<BrickLevel>();
  std::memset(record.get(), 0, sizeof *record);
  record->levelNumber = 81;
  ObjectBoard& b = record->objects[0];
  b.rows = b.columns = 1;
  b.cells[0][0] = 3;
  record->objectCount = 1;
  record->placements[0].row = 5;
  record->placements[0].column = 5;
  record->perfectTable[2].used = 1;
  record->perfectTable[2].time = 30.0f;
  record->ballDownTimes[2].fallTime[1][0] = 0.5f;   // level 1
  record->ballDownTimes[2].fallTime[5][1] = 0.25f;  // level 45
  record->ballDownTimes[2].fallTime[10][1] = 1.5f;  // level 50
  ASSERT_EQ(gArena.SaveBrickLevel(*record, "bo_level81.bol"), 1);
  gTournamentOn = 1;
  gSplitTarget = 2;
  TournamentSlot& slot = gTournamentSave.slots[0];
  for (int i = 0; i < 80; ++i) slot.levelDone[i] = 1;
  slot.levelDone[50] = 0;
  slot.totalTime = 7.0f;
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gClonkit.clonkitLevel, 50);
  EXPECT_FLOAT_EQ(gClonkit.splitReferenceSum, 0.75f);
  EXPECT_FLOAT_EQ(gClonkit.splitReference, 1.5f);
  EXPECT_FLOAT_EQ(gClonkit.slotTotalAtStart, 7.0f);
  // The record level's reference is the run's total less the done splits.
  slot.levelDone[50] = 1;
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gClonkit.clonkitLevel, kRecordLevel);
  EXPECT_FLOAT_EQ(gClonkit.splitReferenceSum, 2.25f);
  EXPECT_FLOAT_EQ(gClonkit.splitReference, 30.0f - 2.25f);
}

TEST_F(ClonkitPlayTest, ALostBallCostsABallAndHalvesTheSpeedLevel) {
  LinkLevels();
  world_->LoadClonkitLevel(0);
  EmptyField();
  gClonkit.ballSpeedLevel = 0.0f;
  Ball().SetShapeCell(29, 20, 0, 0);
  Ball().velocityY = 4.0f;
  gClonkit.crushPower = 3.0f;
  gArena.settings->landingSound = gArena.settings->laughSound = 0;
  world_->PlayClonkit();
  EXPECT_EQ(gClonkit.ballsLost, 1);
  EXPECT_EQ(gArena.settings->landingSound, 1);  // the contact's sound, and the laugh
  EXPECT_EQ(gArena.settings->laughSound, 1);
  EXPECT_EQ(Ball().column, 14);
  EXPECT_EQ(Ball().row, 29);
  EXPECT_LT(Ball().velocityY, 0.0f);
  EXPECT_FLOAT_EQ(gClonkit.ballSpeedLevel, 0.0f);
  // At speed level 10 the loss halves it.
  gClonkit.ballSpeedLevel = 10.0f;
  Ball().SetShapeCell(29, 20, 0, 0);
  Ball().velocityY = 4.0f;
  world_->PlayClonkit();
  EXPECT_EQ(gClonkit.ballsLost, 2);
  EXPECT_FLOAT_EQ(gClonkit.ballSpeedLevel, 5.0f);
  // The next frame sends it up at 4 + 5 x 0.25.
  world_->PlayClonkit();
  EXPECT_FLOAT_EQ(Ball().velocityY, -(4.0f + 5.0f * 0.25f));
}

TEST_F(ClonkitPlayTest, APaddleHitAtLevelNineteen) {
  LinkLevels();
  world_->LoadClonkitLevel(0);
  EmptyField();
  for (int i = 2; i <= 3; ++i) world_->players[i]->SetShapeCell(26, 30 + i * 3, 0, 0);
  gClonkit.ballSpeedLevel = 19.0f;
  Player& paddle = *world_->players[1];
  Ball().SetShapeCell(26, paddle.column + 1, 0, 0);
  Ball().velocityX = 0.0f;
  Ball().velocityY = 4.0f;
  world_->PlayClonkit();
  EXPECT_NEAR(gClonkit.ballSpeedLevel, 21.05f, 1e-4f);
  EXPECT_FLOAT_EQ(gClonkit.crushPower, 500.0f);
  EXPECT_LT(Ball().velocityY, 0.0f);
  EXPECT_LT(Ball().row, 26);
  world_->PlayClonkit();
  EXPECT_FLOAT_EQ(gClonkit.ballSpeedLevel, 20.0f);
}

TEST_F(ClonkitPlayTest, SpaceHoldsTheCrushPowerAtZero) {
  LinkLevels();
  world_->LoadClonkitLevel(0);
  gClonkit.crushPower = 3.0f;
  gKeyState[0x39] = 1;
  world_->PlayClonkit();
  EXPECT_FLOAT_EQ(gClonkit.crushPower, 0.0f);
  gKeyState[0x39] = 0;
  world_->PlayClonkit();
  EXPECT_FLOAT_EQ(gClonkit.crushPower, 1.0f);  // grows by the gain of speed level 0
}

TEST_F(ClonkitPlayTest, BricksOnlyOnTheFrameCompleteTheLevelAndTheTournamentRecordsIt) {
  LinkLevels();
  struct Case {
    uint32_t tournament;
  };
  for (const Case c : {Case{0}, Case{1}}) {
    gTournamentOn = c.tournament;
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    world_->LoadClonkitLevel(0);
    const int level = gClonkit.clonkitLevel;
    EmptyField();
    for (int k = 0; k < 40; ++k) gArena.grid[0][k] = gArena.grid[29][k] = 4;
    for (int r = 0; r < 30; ++r) gArena.grid[r][0] = gArena.grid[r][39] = 4;
    Ball().SetShapeCell(15, 20, 0, 0);
    world_->PlayClonkit();
    EXPECT_EQ(gClonkit.clonkitLevelState, 2) << c.tournament;
    EXPECT_EQ(gClonkitScreen, 2u);
    EXPECT_EQ(gClonkit.levelCompleteState, 1);
    EXPECT_EQ(gClonkit.clonkitResultRank, 0);
    EXPECT_EQ(gClonkit.endScreenLevel.levelNumber, c.tournament ? 82 : 80);
    const TournamentSlot& slot = gTournamentSave.slots[0];
    EXPECT_EQ(slot.levelDone[level], c.tournament) << level;
    EXPECT_EQ(std::filesystem::exists("CKTournSave.ckt"), c.tournament == 1);
    if (c.tournament) {
      EXPECT_EQ(std::filesystem::file_size("CKTournSave.ckt"), 2724u);
      const std::string text = ReadText("CKTournSave.ckt");
      EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), Bytes(&gTournamentSave, sizeof gTournamentSave));
      float split;
      std::memcpy(&split, text.data() + 4 * (81 + level), 4);
      EXPECT_FLOAT_EQ(split, slot.splits[level]);
      EXPECT_FLOAT_EQ(slot.totalTime, slot.splits[level]);
    }
  }
}

// A level's results left unnamed (F8 loads the next level over them) do not
// carry into the next level's results: those open their own gap and start
// with an empty name, so Enter stores the new time without writing over the
// table's first entry.
TEST_F(ClonkitPlayTest, ResultsLeftUnnamedDoNotCarryIntoTheNextLevelsResults) {
  LinkLevels({5});
  ClonkitState& k = gClonkit;
  gRememberedNameSet = 0;
  // A results frame with `code` held, the key latch armed, then one with
  // the key let go while the results still show.
  auto results = [&](int code) {
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    gKeyState[code] = 1;
    gKeyReleased = 1;
    const int shown = ShowClonkitResults(k.clonkitResultRank);
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    if (shown != 0) ShowClonkitResults(k.clonkitResultRank);
    return shown;
  };
  // What F8's next level does: the level loaded (level 5, the only one
  // there) and played.
  auto load = [&] {
    ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
    ASSERT_EQ(k.clonkitLevel, 5);
  };
  // The level finished at once, its last brick gone: a result that ranks
  // first.
  auto finish = [&] {
    EmptyField();
    for (int c = 0; c < 40; ++c) gArena.grid[0][c] = gArena.grid[29][c] = 4;
    for (int r = 0; r < 30; ++r) gArena.grid[r][0] = gArena.grid[r][39] = 4;
    Ball().SetShapeCell(15, 20, 0, 0);
    world_->PlayClonkit();
    ASSERT_EQ(k.clonkitLevelState, 2);
    ASSERT_EQ(k.clonkitResultRank, 0);
  };
  constexpr int kDikX = 45, kDikN = 49, kDikEnter = 0x1C;
  ASSERT_NO_FATAL_FAILURE(load());
  ASSERT_NO_FATAL_FAILURE(finish());
  results(kDikX);
  ASSERT_STREQ(k.resultEntry.name, "x");

  // F8 over the results: the next level, whose table holds a slower time
  // at the top.
  ASSERT_NO_FATAL_FAILURE(load());
  const LevelScoreEntry old{1, "old", 99.0f};
  k.menuTopTen[0][0] = k.brickLevel.perfectTable[0] = old;
  ASSERT_NO_FATAL_FAILURE(finish());
  results(kDikN);
  EXPECT_STREQ(k.resultEntry.name, "n");
  EXPECT_EQ(results(kDikEnter), 0);
  EXPECT_STREQ(k.menuTopTen[0][0].name, "n");
  EXPECT_STREQ(k.menuTopTen[0][1].name, "old");
  auto saved = std::make_unique<BrickLevel>();
  ASSERT_TRUE(ReadBrickLevel("bo_level5.bol", saved.get()));
  EXPECT_STREQ(saved->perfectTable[0].name, "n");
  EXPECT_STREQ(saved->perfectTable[1].name, "old");
  EXPECT_FLOAT_EQ(saved->perfectTable[1].time, 99.0f);
}

TEST_F(ClonkitPlayTest, UnloadableLevelsAreReportedOnceAndSkipped) {
  LinkLevels({5});
  testing::internal::CaptureStderr();
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  EXPECT_EQ(gClonkit.clonkitLevel, 5);
  EXPECT_EQ(gClonkit.brickLevel.levelNumber, 5);
  for (int i = 0; i < 90; ++i) {
    world_->LoadClonkitLevel(0);
    world_->PlayClonkit();  // the frame reports what the loads found
  }
  EXPECT_EQ(gClonkit.clonkitLevel, 5);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("bo_level5.bol"), std::string::npos);
  for (const char* name : {"\"bo_level0.bol\"", "\"bo_level79.bol\""}) {
    const size_t at = said.find(name);
    EXPECT_NE(at, std::string::npos) << name;
    EXPECT_EQ(said.find(name, at + 1), std::string::npos) << name;  // once
  }
  EXPECT_FALSE(std::filesystem::exists("bo_level0.bol"));  // nothing is made

  std::filesystem::remove("bo_level5.bol");
  // A fresh order, so that the load's walk reaches every level whatever the
  // random draws of the frames before it.
  gClonkit.clonkitOrderPos = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(world_->LoadClonkitLevel(0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the loader itself says nothing
  testing::internal::CaptureStderr();
  world_->PlayClonkit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: No Clonkit level could be loaded.\n");
  EXPECT_EQ(gClonkit.noLevel, 1u);  // the screen leaves for the main menu
  EXPECT_EQ(gClonkit.clonkitLevelState, 0);
  gClonkit.noLevel = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
