// A whole seeded game played through the public operations in the order of
// the real-time frame: each shape is steered by scripted key presses to its
// place, dropped or hard-dropped, lands, clears rows and is scored. The
// game is played twice to show that a seed replays it exactly.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/tumblix/RulesFixture.h"
#include "tumblix/GameWorld.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

struct GameResult {
  int32_t grid[28][14];
  PlayerStatsRecord stats;
  ScoringDetails scoring;
  int shapesLanded;
  int frames;
  float activeSpeed;
  int speedLines;
};

// The leftmost grid column holding a cell of the shape.
int LeftCell(const Player& p) {
  const int n = p.arena->columns;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (p.cells[r * 4 + c]) return ((p.column + c) % n + n) % n;
  return -1;
}

class ScriptedGameTest : public RulesTest {
 protected:
  GameResult Play(uint32_t seed, int shapesToLand) {
    plat::SeedRandom(seed);
    now = 1'000'000'000;
    arena = MakeTestArena();
    for (int i = 0; i < 4; ++i) {
      shapes[i] = Player{};
      seats[i] = PlayerSeat{};
      shapes[i].arena = arena.get();
      shapes[i].shapeIndex = i;
      shapes[i].seat = &seats[i];
      seats[i].index = i;
      for (int j = 0; j < 4; ++j) shapes[i].partners[j] = &shapes[j];
    }
    seats[0].active = 1;
    GameWorld world;
    world.arena = arena.get();
    for (int i = 0; i < 4; ++i) {
      world.players[i] = &shapes[i];
      world.seats[i] = &seats[i];
    }
    world.StartGame(0, 1, 0);  // a new game of type 0 on the standard arena
    GameTypeSettings& s = settings();
    s.shapeCount = 1;
    s.spawnRowVariation = 0;
    s.speedIncrease = 1;  // one step per row, so the speed visibly rises
    s.lineupSize = 4;
    const int32_t slots[4] = {0, 0, 0, 1};  // three I and an O in each half, shuffled
    std::memcpy(s.lineupSlots, slots, sizeof slots);
    arena->RefillLineup(1);
    arena->NextShape();
    gSpeedLines = 0;
    Player& p = shapes[0];
    p.spawnColumn = 5;
    p.spawnRow = 0;

    const int iTargets[3] = {0, 4, 8};
    int iCount = 0, landed = 0, frames = 0, lastLandings = 0;
    int target = -1;
    uint32_t wasLive = 0;
    for (; frames < 20000 && landed < shapesToLand && arena->screenState != 8; ++frames) {
      Advance(1.0 / 60.0);
      PlayerSeat& seat = seats[0];
      seat.moveLeft = seat.moveRight = seat.spin = seat.drop = 0;
      // A landing and the next spawn can fall in one frame: a new shape is
      // one seen after the landing count moved on.
      landed = seats[0].stats.landings;
      if (p.hasShape && (!wasLive || landed != lastLandings)) {
        target = p.shapeKind == 1 ? 12 : iTargets[iCount++ % 3];
        seat.instantDrop = 0;
        lastLandings = landed;
      }
      wasLive = p.hasShape;
      if (landed >= shapesToLand) break;
      if (p.hasShape) {
        const int left = LeftCell(p);
        if (p.shapeKind == 1 && p.rotation == 0 && p.row < 3) {
          seat.spin = 1;  // an O turns in place
        } else if (left != target) {
          const int n = arena->columns;
          const int rightWay = ((target - left) % n + n) % n;
          (rightWay <= n / 2 ? seat.moveRight : seat.moveLeft) = 1;
        } else if (p.shapeKind == 1) {
          if (seat.instantDrop == 0) seat.instantDrop = 1;  // the O is hard-dropped
        } else {
          seat.drop = 1;
        }
      }
      // The real-time frame order of the shape actions.
      if (p.hasShape) p.StepFall();
      p.HandleAction(kActionSpin);
      if (seat.moveLeft) p.HandleAction(kActionLeft);
      if (seat.moveRight) p.HandleAction(kActionRight);
      world.SettleShapes(3);
      world.SettleCollisions();
      p.HandleAction(kActionFall);
      world.SettleShapes(1);
      const PlayerStatsRecord* st[4] = {&seats[0].stats, &seats[1].stats, &seats[2].stats, &seats[3].stats};
      SumStatsRecords(st, gSessionStats);
      const ScoringDetails* sd[4] = {&seats[0].scoring, &seats[1].scoring, &seats[2].scoring, &seats[3].scoring};
      SumScoringRecords(sd, gSessionScoring);
    }
    GameResult r{};
    for (int row = 0; row < 28; ++row)
      for (int c = 0; c < 14; ++c) r.grid[row][c] = arena->grid[row][c];
    r.stats = seats[0].stats;
    r.scoring = seats[0].scoring;
    r.shapesLanded = landed;
    r.frames = frames;
    r.activeSpeed = s.activeSpeed;
    r.speedLines = gSpeedLines;
    return r;
  }
};

TEST_F(ScriptedGameTest, TwoRoundsOfThreeIAndAnOClearTwoRows) {
  const GameResult r = Play(4242, 8);
  ASSERT_EQ(r.shapesLanded, 8);
  EXPECT_EQ(arena->screenState, 1u);

  // Each round fills the bottom row with three I and an O; the O's upper
  // half is left: after two rounds, two O halves stacked in columns 12-13.
  for (int row = 0; row < 28; ++row) {
    for (int c = 0; c < 14; ++c) {
      const bool block = row >= 26 && c >= 12;
      EXPECT_EQ(r.grid[row][c] != 0, block) << row << "," << c;
    }
  }
  EXPECT_EQ(r.stats.totalLines, 2);
  EXPECT_EQ(r.stats.singles, 2);
  EXPECT_EQ(r.stats.landings, 8);
  EXPECT_EQ(r.stats.shapeLandings[0], 6);
  EXPECT_EQ(r.stats.shapeLandings[1], 2);
  EXPECT_EQ(r.scoring.lines, 2);
  EXPECT_EQ(r.scoring.singleLines, 2);
  EXPECT_EQ(r.scoring.landings, 8);
  EXPECT_EQ(r.scoring.errors, 0);  // every shape rests flat
  EXPECT_EQ(r.speedLines, 2);
  EXPECT_GT(r.activeSpeed, 1.0f);
  EXPECT_FLOAT_EQ(r.scoring.speedLevel, r.activeSpeed);

  // The statistics score is the sum of its three parts.
  EXPECT_EQ(r.stats.totalScore,
            static_cast<int32_t>(r.stats.speedBonusSum + r.stats.timeBonusSum + r.stats.shapeScoreSum));
  // The detailed score holds at least the two single-row line scores.
  EXPECT_GE(r.scoring.totalScore, 2 * 150);
  // and is the truncated sum of its parts, truncated three times a landing.
  const float parts = r.scoring.baseScore + r.scoring.hustleScore + r.scoring.bonusScore;
  EXPECT_LE(static_cast<float>(r.scoring.totalScore), parts);
  EXPECT_GE(static_cast<float>(r.scoring.totalScore), parts - 3.0f * 8);
  EXPECT_EQ(gSessionStats.totalLines, 2);
  EXPECT_EQ(gSessionScoring.lines, 2);
}

TEST_F(ScriptedGameTest, TheSameSeedReplaysTheSameGame) {
  const GameResult a = Play(777, 8);
  GameResult b = Play(777, 8);
  // The start's wall-clock time is the one thing two plays may not share
  // (they can fall on either side of a second).
  std::memcpy(b.scoring.startTime, a.scoring.startTime, sizeof b.scoring.startTime);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(std::memcmp(a.grid, b.grid, sizeof a.grid), 0);
  EXPECT_EQ(std::memcmp(&a.stats, &b.stats, sizeof a.stats), 0);
  EXPECT_EQ(std::memcmp(&a.scoring, &b.scoring, sizeof a.scoring), 0);
}

TEST_F(ScriptedGameTest, AStackThatReachesTheTopEndsTheGame) {
  // Every shape dropped where it spawns: the stack grows to the top row.
  plat::SeedRandom(99);
  GameWorld world;
  world.arena = arena.get();
  world.players[0] = &shapes[0];
  world.seats[0] = &seats[0];
  world.StartGame(0, 1, 0);
  arena->RefillLineup(1);
  arena->NextShape();
  Player& p = shapes[0];
  int frames = 0;
  for (; frames < 50000 && arena->screenState != 8; ++frames) {
    Advance(1.0 / 60.0);
    seats[0].drop = 1;
    if (p.hasShape) p.StepFall();
    p.HandleAction(kActionSpin);
    world.SettleCollisions();
    p.HandleAction(kActionFall);
  }
  EXPECT_EQ(arena->screenState, 8u);
  EXPECT_EQ(gGameOverPending, 1u);
  EXPECT_EQ(settings().gameOverSound, 1);
  EXPECT_EQ(p.hasShape, 0u);
  EXPECT_GT(seats[0].stats.landings, 5);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
