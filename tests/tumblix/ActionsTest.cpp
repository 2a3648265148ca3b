// The speed model and the actions: sideways moves in real-time and
// turn-based play, the hard drop, the spin, shape transformations, the
// smart-rotate hold and the speed rules.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ActionsTest : public RulesTest {
 protected:
  Player& p() { return shapes[0]; }
};

TEST_F(ActionsTest, RealTimeRightMovesBySideStepAndSnapsWhenBlocked) {
  Player& s = Spawn(0, 1, 5, 4);  // an O in columns 5 and 6
  s.sideStep = 7;
  EXPECT_EQ(s.HandleAction(kActionRight), 1);
  EXPECT_EQ(s.column, 5);
  EXPECT_EQ(s.subX, 7);
  EXPECT_EQ(s.sideRequest, 1);
  arena->grid[6][8] = 1;  // the wall the next step would enter
  s.sideStep = 15;
  s.HandleAction(kActionRight);
  EXPECT_EQ(s.subX, 0);
  EXPECT_EQ(s.column, 5);
}

// One turn-based frame with right held: the spin action runs every frame
// (it re-arms the repeat when no sideways key is held), then the move.
std::vector<int> HoldRight(Player& s, PlayerSeat& seat, int frames) {
  std::vector<int> columns;
  for (int f = 0; f < frames; ++f) {
    seat.moveRight = 1;
    s.HandleAction(kActionSpin);
    s.HandleAction(kActionRight);
    columns.push_back(s.column);
  }
  return columns;
}

TEST_F(ActionsTest, TurnBasedRepeatWaitsThenMovesEveryFiveFrames) {
  settings().realTimeMode = 0;
  settings().xSensitivity = 6.5f;
  Player& s = Spawn(0, 1, 5, 0);
  s.HandleAction(kActionSpin);  // no key held: the repeat waits at -1
  EXPECT_EQ(s.sideRepeat, -1);
  const std::vector<int> expected = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
  EXPECT_EQ(HoldRight(s, seats[0], 12), expected);
}

TEST_F(ActionsTest, TurnBasedRepeatWithHighSensitivityMovesEveryFrame) {
  settings().realTimeMode = 0;
  settings().xSensitivity = 12.0f;  // 11 - 12 would be no period at all
  Player& s = Spawn(0, 1, 5, 0);
  s.HandleAction(kActionSpin);
  const std::vector<int> expected = {0, 1, 2, 3, 4};
  EXPECT_EQ(HoldRight(s, seats[0], 5), expected);
}

TEST_F(ActionsTest, HardDropStopsOnePixelAboveTheLandingAndTheNextStepLands) {
  settings().mulligans = 0;
  Player& s = Spawn(0, 0, 2, 4);  // a flat I on grid row 4
  s.fallStep = 0;
  seats[0].instantDrop = 1;
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.hasShape, 1u);
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.subY, 19);
  EXPECT_EQ(seats[0].instantDrop, 2u);
  s.fallStep = 1;
  for (int i = 0; i < 3 && s.hasShape; ++i) s.HandleAction(kActionFall);
  EXPECT_EQ(s.hasShape, 0u);
  EXPECT_NE(arena->grid[27][4], 0);
  EXPECT_EQ(seats[0].stats.landings, 1);
}

TEST_F(ActionsTest, AFallActionWithoutAShapeSpawnsOne) {
  arena->RefillLineup(1);
  arena->NextShape();
  const int kind = arena->currentShape;
  EXPECT_EQ(p().HandleAction(kActionFall), 1);
  EXPECT_EQ(p().hasShape, 1u);
  EXPECT_EQ(p().shapeKind, kind);
}

TEST_F(ActionsTest, HoldingSpinTurnsTheShapeWithItsSound) {
  settings().spinSensitivity = 0.0f;
  Player& s = Spawn(0, 4, 5, 4);
  s.shapeSprite.Select(3, 0);
  s.spinSoundPending = 1;
  seats[0].spin = 1;
  int frames = 0;
  while (s.rotation == 0 && frames < 10) {
    s.HandleAction(kActionSpin);
    ++frames;
  }
  EXPECT_EQ(s.rotation, 1);
  EXPECT_LE(frames, 4);
  EXPECT_EQ(settings().spinSound[0], 1);
  EXPECT_EQ(s.spinning, 1u);
  seats[0].spin = 0;
  for (int i = 0; i < 6 && s.spinning; ++i) s.HandleAction(kActionSpin);
  EXPECT_EQ(s.spinning, 0u);
  EXPECT_EQ(settings().spinSound[0], 2);
  EXPECT_EQ(s.shapeSprite.animState, kSpinIdle);
}

TEST_F(ActionsTest, ABlockedTurnDoesNotTurn) {
  settings().spinSensitivity = 0.0f;
  Player& s = Spawn(0, 0, 24, 4);  // a flat I on the floor row
  for (int c = 0; c < arena->columns; ++c) arena->grid[25][c] = arena->grid[24][c] = 1;
  for (int c = 4; c < 8; ++c) arena->grid[25][c] = arena->grid[24][c] = 0;
  for (int r = 0; r < 24; ++r) arena->grid[r][5] = 1;
  s.row = 23;  // flat I on row 25
  seats[0].spin = 1;
  for (int i = 0; i < 8; ++i) s.HandleAction(kActionSpin);
  EXPECT_EQ(s.rotation, 0);
}

TEST_F(ActionsTest, ShapeTransformations) {
  settings().shapeTransformation = 1;
  Player& s = Spawn(0, 2, 5, 4);
  seats[0].morph = 1;
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.shapeKind, 3);  // Z becomes S
  EXPECT_EQ(seats[0].morph, 2u);
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.shapeKind, 3);  // once per press

  settings().shapeTransformation = 0;
  settings().lineTransformations = 3;
  Player& t = Spawn(0, 4, 5, 4);
  seats[0].morph = 1;
  t.HandleAction(kActionFall);
  EXPECT_EQ(t.shapeKind, 0);  // a T becomes an I
  EXPECT_EQ(settings().lineTransformations, 2);
}

TEST_F(ActionsTest, SmartRotateHoldRefusesSidewaysMoves) {
  settings().smartRotateHoldTime = 6.0f;
  Player& s = Spawn(0, 1, 5, 4);
  s.smartRotateTimer = 3.0f;
  s.sideStep = 5;
  EXPECT_EQ(s.HandleAction(kActionLeft), 0);
  EXPECT_EQ(s.subX, 0);
  s.smartRotateTimer = 0.0f;
  EXPECT_EQ(s.HandleAction(kActionLeft), 1);
}

TEST_F(ActionsTest, SlowPokeComputerFallsAtItsOwnSpeed) {
  settings().slowPokeMode = 1;
  settings().activeSpeed = 4.0f;
  seats[2].computer = 1;
  Player& s = Spawn(2, 1, 5, 4);
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 0.9f);
}

TEST_F(ActionsTest, HighStackLimitsInactiveShapesAndPushesActiveOnes) {
  settings().activeSpeed = 1.0f;
  settings().inactiveEndSpeed = 5.0f;
  settings().hRowInactiveTrigger = 10;
  settings().hRowInactiveSpeed = 0.15f;
  seats[0].active = 0;
  Player& s = Spawn(0, 1, 5, 4);
  s.speed = 3.0f;
  arena->highRow() = 20;  // a low stack: no limit
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 3.04f);
  s.speed = 3.0f;
  arena->highRow() = 3;  // the highest block above the trigger
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 0.19f);

  seats[0].active = 1;
  settings().hRowSpeedTrigger = 10;
  settings().hRowSpeedDeviance = 2.0f;
  s.speed = 1.0f;
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 2.0f);
}

TEST_F(ActionsTest, DropKeyAddsSensitivityAndAGrowingBonus) {
  settings().activeSpeed = 1.0f;
  settings().dropSensitivity = 9;
  Player& s = Spawn(0, 1, 5, 4);
  s.speed = 1.0f;
  seats[0].drop = 1;
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 10.0f);
  EXPECT_FLOAT_EQ(s.dropBonus, 0.5f);
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 10.5f);
  seats[0].maxSpeed = 0.5f;  // a fall speed at the seat's Max Speed holds the drop there too
  s.StepFall();
  EXPECT_FLOAT_EQ(s.effectiveSpeed, 0.5f);
  seats[0].maxSpeed = 100.0f;
  seats[0].drop = 0;
  s.StepFall();
  EXPECT_FLOAT_EQ(s.dropBonus, 0.0f);
}

TEST_F(ActionsTest, FallStepsAccumulateWholePixels) {
  settings().activeSpeed = 2.5f;
  settings().arenaLayout = 1;
  Player& s = Spawn(0, 1, 5, 4);
  s.speed = 2.5f;
  int total = 0;
  for (int i = 0; i < 4; ++i) {
    s.StepFall();
    total += s.fallStep;
  }
  EXPECT_EQ(total, 10);
  settings().arenaLayout = 0;  // the small layout falls 0.8 times as fast
  total = 0;
  for (int i = 0; i < 5; ++i) {
    s.StepFall();
    total += s.fallStep;
  }
  EXPECT_EQ(total, 10);
}

TEST_F(ActionsTest, TurnBasedFallMovesOneCellOnTheBeatAndLandsAtTheBottom) {
  settings().realTimeMode = 0;
  settings().mulligans = 0;
  Player& s = Spawn(0, 1, 24, 4);  // an O in rows 25-26
  s.fallStep = 0;                  // no beat: nothing happens
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.row, 24);
  s.fallStep = 1;
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.hasShape, 1u);
  s.HandleAction(kActionFall);
  EXPECT_EQ(s.hasShape, 0u);
  EXPECT_NE(arena->grid[27][5], 0);
  EXPECT_EQ(seats[0].stats.landings, 1);
}

TEST_F(ActionsTest, TurnBasedSpinRepeatsAfterItsPeriod) {
  settings().realTimeMode = 0;
  settings().spinSensitivity = 10.0f;  // a repeat every 4 frame units
  Player& s = Spawn(0, 4, 5, 4);
  s.shapeSprite.Select(3, 0);
  seats[0].spin = 1;
  std::vector<int> turnsAt;
  int last = s.rotation;
  for (int f = 0; f < 24; ++f) {
    s.HandleAction(kActionSpin);
    if (s.rotation != last) turnsAt.push_back(f);
    last = s.rotation;
  }
  ASSERT_GE(turnsAt.size(), 2u);
  EXPECT_LE(turnsAt[0], 3);                 // the first turn comes at once
  EXPECT_GE(turnsAt[1] - turnsAt[0], 6);    // then the held key waits out its repeat
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
