// The start-game switch, its seat operations and the built-in set-ups.
#include <gtest/gtest.h>

#include <vector>

#include "common/FrontEnd.h"
#include "tests/tumblix/LevelBackdrop.h"
#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using StartGameTest = WorldTest;

TEST_F(StartGameTest, ComputerSlotsFollowTheHumanSeats) {
  const struct {
    int humans, computers;
    uint32_t active[4], computer[4];
  } cases[] = {
      {3, 3, {1, 1, 1, 1}, {0, 0, 0, 1}},  // only the fourth seat becomes a computer
      {1, 3, {1, 1, 1, 1}, {0, 1, 1, 1}},
      {0, 4, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {2, 0, {1, 1, 0, 0}, {0, 0, 0, 0}},
      {4, 2, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {1, 1, {1, 1, 0, 0}, {0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    for (PlayerSeat& s : seats) s.active = s.computer = 1;
    settings().humanSeats = c.humans;
    settings().computerSeats = c.computers;
    world->SetHumanSlots();
    world->SetComputerSlots();
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(seats[k].active, c.active[k]) << c.humans << "/" << c.computers << " seat " << k;
      EXPECT_EQ(seats[k].computer, c.computer[k]) << c.humans << "/" << c.computers << " seat " << k;
      EXPECT_EQ(world->inlineSeats[k].computer, c.computer[k]);
    }
  }
}

TEST_F(StartGameTest, ANewGameClearsEveryRecordAndStampsOneTime) {
  for (PlayerSeat& s : seats) {
    s.stats.landings = 9;
    s.scoring.lines = 4;
  }
  arena->grid[27][3] = 5;
  world->gameTypeToStart = 0;
  world->StartGame(0, 1, 0);
  for (const PlayerSeat& s : seats) {
    EXPECT_EQ(s.stats.landings, 0);
    EXPECT_EQ(s.scoring.lines, 0);
    EXPECT_EQ(s.scoring.startTime[5], seats[0].scoring.startTime[5]);
    EXPECT_EQ(s.scoring.startTime[0], seats[0].scoring.startTime[0]);
    EXPECT_GT(s.scoring.startTime[5], 100);  // years since 1900
  }
  EXPECT_EQ(arena->grid[27][3], 0);
  EXPECT_EQ(world->levelSaved, 1u);
  EXPECT_EQ(world->playResumed, 0u);
  for (const Player& p : shapes) EXPECT_EQ(p.hasShape, 0u);
}

TEST_F(StartGameTest, StageChangesKeepOrClearTheArena) {
  world->gameTypeToStart = 1;
  world->StartGame(1, 1, 0);
  seats[0].stats.landings = 7;
  settings().activeSpeed = 4.5f;
  arena->grid[27][3] = 5;

  world->gameTypeToStart = 24;
  world->StartGame(1, 0, 0);  // the arena kept
  EXPECT_EQ(arena->grid[27][3], 5);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 4.5f);
  EXPECT_FLOAT_EQ(settings().minimumSpeed, 4.5f);
  EXPECT_EQ(settings().speedIncrease, 20);
  EXPECT_EQ(seats[0].stats.landings, 7);  // records run on

  world->gameTypeToStart = 2;
  world->StartGame(1, 2, 0);  // the arena cleared; the set-up's speed
  EXPECT_EQ(arena->grid[27][3], 0);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 3.0f);
  EXPECT_FLOAT_EQ(settings().minimumSpeed, 3.0f);
  EXPECT_EQ(settings().speedIncrease, 20);
  EXPECT_EQ(seats[0].stats.landings, 7);
}

TEST_F(StartGameTest, AStageWithNoHumanSeatSeatsAComputer) {
  settings().humanSeats = 0;
  world->gameTypeToStart = 17;  // no set-up: the seats stay as they are
  for (PlayerSeat& s : seats) s.active = s.computer = 0;
  world->StartGame(1, 0, 0);
  EXPECT_EQ(seats[0].active, 1u);
  EXPECT_EQ(seats[0].computer, 1u);
  EXPECT_EQ(settings().computerSeats, 1);
  EXPECT_EQ(settings().humanSeats, 0);
}

TEST_F(StartGameTest, AModeOverrideOutlastsSetupsUntilAFreshStart) {
  arena->modeRuleOverrides[3] = 1;
  world->gameTypeToStart = 1;  // a type whose rules turn mentor mode off
  world->StartGame(1, 0, 0);
  EXPECT_EQ(settings().mentorMode, 1);
  world->StartGame(1, 1, 1);
  EXPECT_EQ(settings().mentorMode, 1);
  world->StartGame(1, 1, 0);
  EXPECT_EQ(settings().mentorMode, 0);
  EXPECT_EQ(arena->modeRuleOverrides[3], 0);
}

TEST_F(StartGameTest, SideGameTypesStoreTheirOwnStartState) {
  world->levelSaved = 1;
  world->gameTypeToStart = 17;
  world->StartGame(0, 1, 0);
  EXPECT_EQ(world->levelSaved, 1u);  // nothing stored
  EXPECT_EQ(world->playResumed, 1u);
  world->gameTypeToStart = 35;
  world->StartGame(0, 1, 0);
  EXPECT_EQ(world->levelSaved, 0u);
  world->gameTypeToStart = 10001;
  world->StartGame(0, 1, 0);
  EXPECT_EQ(world->levelSaved, 0u);
}

// The values a set-up leaves, with one human and with two.
struct SetupCase {
  int type;
  uint32_t secondHuman;
  int shapes, humans, computers;
  float speed;
  int rows;
  int limits[6];  // 62, 63, 64, 65, 67, 69
};

TEST_F(StartGameTest, EachTypeStartsWithItsSeatsSpeedsAndLimits) {
  const SetupCase cases[] = {
      {1, 0, 1, 1, 0, 1.0f, 28, {1, 1, 1, 2, 1, 1}},
      {2, 0, 1, 1, 0, 3.0f, 28, {1, 1, 1, 1, 1, 1}},
      {3, 0, 1, 1, 0, 3.0f, 48, {1, 1, 1, 1, 1, 1}},
      {4, 0, 1, 1, 0, 2.0f, 48, {1, 1, 1, 1, 1, 1}},
      {5, 0, 2, 1, 1, 1.0f, 38, {2, 2, 1, 2, 2, 2}},
      {5, 1, 2, 2, 0, 1.0f, 38, {2, 2, 2, 2, 2, 2}},
      {6, 1, 3, 2, 1, 1.0f, 38, {3, 3, 3, 2, 3, 3}},
      {7, 0, 4, 1, 3, 1.0f, 48, {4, 4, 1, 2, 4, 4}},
      {7, 1, 4, 2, 2, 1.0f, 48, {4, 4, 4, 2, 4, 4}},
      {8, 0, 1, 1, 0, 1.0f, 28, {1, 1, 1, 0, 1, 1}},
      {9, 0, 4, 1, 0, 1.0f, 28, {4, 1, 1, 2, 2, 1}},
      {12, 0, 2, 1, 1, 0.5f, 38, {2, 2, 1, 2, 2, 2}},
      {14, 1, 2, 2, 0, 1.0f, 48, {2, 2, 2, 1, 2, 2}},
      {22, 0, 4, 1, 1, 1.0f, 28, {4, 2, 1, 2, 4, 2}},
      {22, 1, 4, 2, 0, 1.0f, 28, {4, 2, 2, 2, 4, 2}},
      {23, 1, 2, 2, 0, 1.0f, 28, {2, 2, 2, 2, 2, 2}},
      {25, 0, 1, 1, 0, 2.0f, 38, {1, 1, 1, 2, 1, 1}},
      {27, 1, 4, 2, 0, 1.0f, 48, {4, 2, 2, 2, 4, 2}},
      {29, 1, 2, 1, 1, 1.0f, 28, {2, 2, 1, 2, 2, 2}},
      {30, 0, 4, 1, 3, 1.0f, 38, {4, 4, 1, 2, 4, 4}},
      {30, 1, 4, 2, 1, 1.0f, 38, {4, 4, 2, 2, 4, 4}},
      {31, 1, 4, 2, 2, 1.0f, 38, {4, 4, 4, 2, 4, 4}},
      {36, 0, 1, 1, 0, 2.0f, 48, {1, 1, 1, 1, 1, 1}},
  };
  for (const SetupCase& c : cases) {
    settings().scrollingMode = 0;
    arena->secondHuman = c.secondHuman;
    world->gameTypeToStart = c.type;
    world->StartGame(1, 1, 0);
    const GameTypeSettings& s = settings();
    const std::string at = "type " + std::to_string(c.type) + " second human " + std::to_string(c.secondHuman);
    EXPECT_EQ(s.shapeCount, c.shapes) << at;
    EXPECT_EQ(s.humanSeats, c.humans) << at;
    EXPECT_EQ(s.computerSeats, c.computers) << at;
    EXPECT_FLOAT_EQ(s.activeSpeed, c.speed) << at;
    EXPECT_FLOAT_EQ(s.minimumSpeed, c.speed) << at;
    EXPECT_EQ(arena->rows, c.rows) << at;
    const int got[6] = {s.maxShapes, s.maxComputerSeats, s.maxHumanSeats, s.realTimeLock, s.minShapes, s.maxSeatedPlayers};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.limits[i]) << at << " limit " << i;
    for (int k = 0; k < 4; ++k) {
      const bool human = k < c.humans, computer = k >= c.humans && k < c.humans + c.computers;
      EXPECT_EQ(seats[k].active, human || computer ? 1u : 0u) << at << " seat " << k;
      EXPECT_EQ(seats[k].computer, computer ? 1u : 0u) << at << " seat " << k;
      EXPECT_EQ(shapes[k].seat, &seats[k]);
    }
  }
}

// A start that changes the arena's height loads the level again, so that
// the background is the one a fresh load for the new height draws; one
// that keeps the height leaves the level as it is.
TEST_F(StartGameTest, TheArenaHeightIsForcedOnlyWhenRulesApplyAfresh) {
  settings().scrollingMode = 0;
  arena->rows = 28;
  LevelBackdrop backdrop(arena.get());
  backdrop.Load();
  constexpr int kScrolled = 20;  // where the camera of the tall arena goes
  world->gameTypeToStart = 3;
  world->StartGame(1, 1, 1);  // keepSetup 1 keeps the 28-row arena
  EXPECT_EQ(arena->rows, 28);
  const std::vector<uint16_t> kept = backdrop.Drawn(0);
  EXPECT_EQ(LevelBackdrop::RowsDiffering(kept, backdrop.Fresh(0)), 0);

  world->StartGame(1, 1, 0);
  EXPECT_EQ(arena->rows, 48);
  // The column clipped to the arena reaches down the whole tall arena
  // while the camera follows the stack down.
  const std::vector<uint16_t> tall = backdrop.Drawn(kScrolled);
  EXPECT_EQ(tall[599 * 800 + 400], LevelBackdrop::kColumn);
  EXPECT_EQ(LevelBackdrop::RowsDiffering(tall, backdrop.Fresh(kScrolled)), 0);

  // Already 48 rows: no second load.
  gLevelScenery.freshLoad = 0;
  world->StartGame(1, 1, 0);
  EXPECT_EQ(gLevelScenery.freshLoad, 0u);
}

TEST_F(StartGameTest, RuleSwitchesGhostModesAndClassicPlay) {
  settings().cheatsOn = 1;
  settings().evenSteven = 1;
  world->gameTypeToStart = 8;
  world->StartGame(1, 1, 0);
  EXPECT_EQ(settings().realTimeMode, 0);
  EXPECT_EQ(settings().realTimeLock, 0);
  EXPECT_EQ(settings().cheatsOn, 0);
  EXPECT_EQ(settings().evenSteven, 0);

  world->gameTypeToStart = 24;
  world->StartGame(1, 1, 0);
  EXPECT_EQ(settings().evenSteven, 1);

  world->gameTypeToStart = 34;
  world->StartGame(0, 1, 0);  // the always-set word without rules applied
  EXPECT_EQ(settings().ghostModeInUse, 2);
  EXPECT_EQ(arena->ghostModesChanged, 1u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(arena->ghostMode[k], 2);
  for (const Player& p : shapes) EXPECT_EQ(p.aiFlag, 1);

  // Type 0 keeps the user's rule switches but for cheats.
  settings().evenSteven = 1;
  settings().cheatsOn = 1;
  world->gameTypeToStart = 0;
  world->StartGame(1, 1, 0);
  EXPECT_EQ(settings().evenSteven, 1);
  EXPECT_EQ(settings().cheatsOn, 0);
  EXPECT_EQ(settings().ghostModeInUse, 0);
}

// Type 0 plays on the standard arena with the seats as they stand: the
// shape count and the seats that the option pages or the last game left
// are kept, even where the seat words say otherwise.
TEST_F(StartGameTest, TypeZeroKeepsTheSeats) {
  const struct {
    int shapes;
    uint32_t active[4], computer[4];
  } cases[] = {
      {3, {1, 0, 1, 0}, {0, 0, 1, 0}},
      {4, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {2, {1, 1, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    settings().shapeCount = c.shapes;
    settings().humanSeats = 1;  // words that disagree with the seats
    settings().computerSeats = 0;
    for (int k = 0; k < 4; ++k) {
      seats[k].active = c.active[k];
      seats[k].computer = c.computer[k];
    }
    world->gameTypeToStart = 0;
    world->StartGame(1, 1, 0);
    EXPECT_EQ(settings().shapeCount, c.shapes);
    EXPECT_EQ(settings().humanSeats, 1);
    EXPECT_EQ(settings().computerSeats, 0);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(seats[k].active, c.active[k]) << c.shapes << " shapes, seat " << k;
      EXPECT_EQ(seats[k].computer, c.computer[k]) << c.shapes << " shapes, seat " << k;
      EXPECT_EQ(shapes[k].seat, &seats[k]);
      EXPECT_EQ(shapes[k].hasShape, 0u);
    }
    // The standard arena's limits all the same.
    const GameTypeSettings& s = settings();
    const int got[6] = {s.maxShapes, s.maxComputerSeats, s.maxHumanSeats, s.realTimeLock, s.minShapes, s.maxSeatedPlayers};
    const int want[6] = {4, 4, 4, 2, 0, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << "limit " << i;
  }
}

// A new game stamps every seat's landing clock with the counter at its
// start, so the first landing of the game is timed from the start.
TEST_F(StartGameTest, TheFirstLandingIsTimedFromTheStart) {
  for (PlayerSeat& s : seats) s.scoring.lastLandingStamp = 5;
  world->gameTypeToStart = 0;
  world->StartGame(0, 1, 0);
  const int64_t start = now;
  for (const PlayerSeat& s : seats) EXPECT_EQ(s.scoring.lastLandingStamp, start);

  Advance(1.5);
  Player& p = Spawn(0, 0, 25, 5);  // a flat I on the floor
  p.spawnRow = 25;
  p.SavePositionWords();
  p.StampShape(0);
  p.ScoreShape(0);
  EXPECT_FLOAT_EQ(seats[0].scoring.landingSeconds, 1.5f);
  EXPECT_EQ(seats[0].scoring.landingTicks, 15'000'000);
  EXPECT_EQ(seats[0].scoring.lastLandingStamp, now);
  EXPECT_EQ(seats[1].scoring.lastLandingStamp, start);  // another seat's clock runs on
}

// A new game of its own set-up plays for the official tables: the flag
// that chooses the score bank is set by a fresh start (start kind 1 without
// keepSetup 1), for types 1 to 37 only while rules apply, for type 0 always;
// the other starts leave it as the option pages left it.
TEST_F(StartGameTest, AFreshStartPlaysForTheOfficialTables) {
  const struct {
    int type, applyRules, startKind, keepSetup;
    uint32_t officialAfter;
  } cases[] = {
      {5, 1, 1, 0, 1}, {37, 1, 1, 2, 1}, {5, 0, 1, 0, 0}, {5, 1, 1, 1, 0}, {5, 1, 2, 0, 0},
      {5, 1, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 1, 1, 0, 1}, {0, 0, 1, 1, 0}, {0, 0, 2, 0, 0},
  };
  const uint32_t saved = gFrontEnd.officialRules;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " rules " << c.applyRules << " kind "
                                    << c.startKind << " keep " << c.keepSetup);
    gFrontEnd.officialRules = 0;
    world->gameTypeToStart = c.type;
    world->StartGame(c.applyRules, c.startKind, c.keepSetup);
    EXPECT_EQ(gFrontEnd.officialRules, c.officialAfter);
  }
  gFrontEnd.officialRules = saved;
}

// The lava level's backdrop value: a start on a cleared arena puts it back
// to 100 whatever the arena; the set-ups (and so a stage change on the kept
// arena) do so only for a scrolling arena outside a challenge; other levels
// keep theirs.
TEST_F(StartGameTest, TheLavaBackdropValueByStartArenaAndChallenge) {
  enum Path { kSetupAlone, kNewGame, kClearedStage, kKeptStage };
  struct Case {
    uint32_t levelKind;
    uint32_t challenge;
    int32_t scrolling;  // word 70
    Path path;
    int32_t expected;
  };
  const Case cases[] = {
      {4, 0, 0, kSetupAlone, 0},   {4, 0, 1, kSetupAlone, 100}, {4, 0, 2, kSetupAlone, 100},
      {4, 1, 1, kSetupAlone, 0},   {4, 1, 2, kSetupAlone, 0},   {0, 0, 2, kSetupAlone, 0},
      {3, 0, 1, kSetupAlone, 0},   {4, 0, 0, kNewGame, 100},    {4, 1, 0, kNewGame, 100},
      {4, 1, 2, kNewGame, 100},    {4, 0, 2, kNewGame, 100},    {0, 0, 2, kNewGame, 0},
      {4, 1, 0, kClearedStage, 100}, {10, 1, 2, kClearedStage, 0}, {4, 0, 0, kKeptStage, 0},
      {4, 1, 2, kKeptStage, 0},    {4, 0, 1, kKeptStage, 100},  {4, 0, 2, kKeptStage, 100},
      {10, 0, 2, kKeptStage, 0},
  };
  const uint32_t keptKind = gLevelScenery.levelKind;
  const int32_t keptValue = gLevelScenery.backdropValue;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.levelKind << " challenge " << c.challenge << " word 70 "
                                    << c.scrolling << " path " << c.path);
    gLevelScenery.levelKind = c.levelKind;
    gLevelScenery.backdropValue = 0;
    arena->challengeActive = c.challenge;
    settings().scrollingMode = c.scrolling;
    world->gameTypeToStart = 0;  // the standard arena, its height from word 70
    switch (c.path) {
      case kSetupAlone: world->SetupStandardArena(); break;
      case kNewGame: world->StartGame(0, 1, 0); break;
      case kClearedStage: world->StartGame(0, 2, 0); break;
      case kKeptStage: world->StartGame(0, 0, 0); break;
    }
    EXPECT_EQ(gLevelScenery.backdropValue, c.expected);
    EXPECT_EQ(arena->rows, 28 + 10 * c.scrolling);
  }
  gLevelScenery.levelKind = keptKind;
  gLevelScenery.backdropValue = keptValue;
  arena->challengeActive = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
