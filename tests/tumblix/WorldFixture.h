#pragma once
// The rules fixture with a GameWorld wired to its four shapes and seats, and
// one frame of the shape actions in the real-time order with the computer
// steering its seats.
#include "tests/tumblix/RulesFixture.h"
#include "tumblix/GameWorld.h"

class WorldTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    world = std::make_unique<GameWorld>();
    world->arena = arena.get();
    for (int i = 0; i < 4; ++i) {
      world->players[i] = &shapes[i];
      world->seats[i] = &seats[i];
    }
  }

  // One frame: the computer seats steer, the shapes fall, turn, move and
  // settle, and the four players' totals are summed.
  void Frame() {
    Advance(1.0 / 60.0);
    const int n = arena->settings->shapeCount;
    for (int i = 0; i < n; ++i)
      if (seats[i].active && seats[i].computer && shapes[i].hasShape) shapes[i].DriveComputerSeat(0);
    for (int i = 0; i < n; ++i)
      if (seats[i].active && shapes[i].hasShape) shapes[i].StepFall();
    for (int i = 0; i < n; ++i) {
      if (!seats[i].active) continue;
      Player& p = shapes[i];
      p.HandleAction(kActionSpin);
      if (seats[i].moveLeft) p.HandleAction(kActionLeft);
      if (seats[i].moveRight) p.HandleAction(kActionRight);
    }
    world->SettleShapes(3);
    world->SettleCollisions();
    for (int i = 0; i < n; ++i)
      if (seats[i].active) shapes[i].HandleAction(kActionFall);
    world->SettleShapes(1);
    const PlayerStatsRecord* st[4] = {&seats[0].stats, &seats[1].stats, &seats[2].stats, &seats[3].stats};
    SumStatsRecords(st, gSessionStats);
    const ScoringDetails* sd[4] = {&seats[0].scoring, &seats[1].scoring, &seats[2].scoring, &seats[3].scoring};
    SumScoringRecords(sd, gSessionScoring);
    gModeLines = gSessionStats.totalLines;
  }

  std::unique_ptr<GameWorld> world;
};
