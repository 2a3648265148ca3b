// Racer motion on an open walled track: decay, turbo and gas by special-key
// mode, crashes, smashing, the end zones, pickups, boost lengths, the
// camera and racer 2's differences; and the computer racer's survey, rows,
// turbo and bounce decisions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tumblix/ArenaLook.h"
#include "tests/arcade/VeloxaFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// An open 11 x 1500 track: walls above and below, the start's and the far
// wall's solid columns, racer 1 at column 100 in row 5.
class RacersTest : public VeloxaTest {
 protected:
  void SetUp() override {
    VeloxaTest::SetUp();
    gArena.rows = 11;
    gArena.columns = kTrackColumns;
    gArena.cellSize = 30;
    gArena.secondHuman = 0;
    for (int c = 0; c < kTrackColumns; ++c) gArena.grid[0][c] = gArena.grid[10][c] = 1;
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 20; ++c) gArena.grid[r][c] = 1;
      for (int c = 1480; c < kTrackColumns; ++c) gArena.grid[r][c] = 1;
    }
    savedFactor_ = gSpeedFactor;
    gSpeedFactor = 1.0f;
    gVeloxa.baseSpeed = 20;
    gVeloxa.topSpeed = 34;
    gVeloxa.vehicle = 2;
    gVeloxa.oddsA = gVeloxa.oddsB = 1 << 30;
    gVeloxa.racers[0] = RacerSpot{100, 5, 0, 0};
    gVeloxa.racers[1] = RacerSpot{100, 8, 0, 0};
    ResetRacers();
    gRacerLead = 0;
    gRaceAverageSpeed = 0;
    gBounceTrigger = 0;
  }
  void TearDown() override {
    gSpeedFactor = savedFactor_;
    gArena.secondHuman = 0;
    VeloxaTest::TearDown();
  }
  static RacerState& R(int i) { return gVeloxa.racer[i]; }
  // A piece of `pool` on racer i's cell.
  static void PieceOn(int pool, int i) {
    RacePiece& p = gVeloxa.pieces[pool][0];
    p = RacePiece{};
    p.column = gVeloxa.racers[i].column;
    p.row = gVeloxa.racers[i].row;
    p.timerColumn = p.column;
  }
  float savedFactor_ = 1.0f;
};

// Every 3 columns the reserve drops first, then the target; bouncing
// backwards racer 1 loses both, racer 2 one or the other; a computer racer
// behind by more than 0.2 seconds keeps more of its reserve.
TEST_F(RacersTest, DecayEveryThreeColumns) {
  struct Case {
    int racer, direction;
    float reserve, lead;
    float wantReserve, wantTarget;
  } cases[] = {
      {0, 4, 0.0f, 0, 0.0f, 9.8f},  {0, 4, 1.0f, 0, 0.5f, 10.0f}, {0, 3, 1.0f, 0, 0.6f, 9.9f},
      {0, 3, 0.0f, 0, 0.0f, 9.9f},  {1, 3, 1.0f, 0, 0.6f, 10.0f}, {1, 3, 0.0f, 0, 0.0f, 9.9f},
      {1, 4, 1.0f, -0.5f, 0.8f, 10.0f}, {1, 4, 1.0f, 0.5f, 0.5f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "racer " << c.racer << " direction " << c.direction << " reserve " << c.reserve);
    ResetRacers();
    RacerState& r = R(c.racer);
    r.direction = c.direction;
    r.leg = 4;
    r.targetSpeed = 10.0f;
    r.speedReserve = c.reserve;
    gRacerLead = c.lead;
    r.watch[0].column = gVeloxa.racers[c.racer].column - 3;
    Veloxa_RacerStep(c.racer, RacerControls{});
    EXPECT_NEAR(r.speedReserve, c.wantReserve, 1e-4);
    EXPECT_NEAR(r.targetSpeed, c.wantTarget, 1e-4);
  }
  // Two columns are not enough.
  ResetRacers();
  R(0).targetSpeed = 10.0f;
  R(0).watch[0].column = 98;
  Veloxa_RacerStep(0, RacerControls{});
  EXPECT_FLOAT_EQ(R(0).targetSpeed, 10.0f);
}

// Holding the special key burns turbo by mode: fuel in modes 0 and 1, free
// in modes 3 and 4 (which mark the race assisted), base + 5 without fuel;
// in mode 2 the key only dashes.
TEST_F(RacersTest, TurboAndGasBySpecialKeyModeAndFuel) {
  struct Case {
    uint32_t mode;
    float fuel, average;
    float wantTarget, wantFuel;
    uint32_t assisted;
  } cases[] = {
      {0, 10.0f, 0, 34.0f, 9.9f, 0}, {1, 5.0f, 0, 34.0f, 4.9f, 0}, {0, 0.0f, 0, 25.0f, 0.0f, 0},
      {2, 0.0f, 0, 0.0f, 0.0f, 0},   {3, 0.0f, 0, 34.0f, 0.0f, 1}, {4, 3.0f, 500, 34.0f, 3.0f, 1},
      {4, 3.0f, 800, 38.0f, 3.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " fuel " << c.fuel);
    ResetRacers();
    gVeloxa.specialKeyMode = c.mode;
    gVeloxa.assisted = 0;
    gRaceAverageSpeed = c.average;
    R(0).turboFuel = c.fuel;
    RacerControls keys;
    keys.special = true;
    keys.down = c.mode == 2;  // mode 2 turns to gas only after a dash
    if (c.mode == 2) {
      Veloxa_RacerStep(0, keys);
      EXPECT_EQ(R(0).lateralSpeed > 10.0f, true) << "the first press dashes";
      keys.down = false;
    }
    Veloxa_RacerStep(0, keys);
    if (c.mode == 2) {
      keys.special = false;
      Veloxa_RacerStep(0, keys);
      keys.special = true;
      Veloxa_RacerStep(0, keys);
    }
    EXPECT_NEAR(R(0).targetSpeed, c.wantTarget, 1e-4);
    EXPECT_NEAR(R(0).turboFuel, c.wantFuel, 1e-4);
    if (c.mode != 2) {
      EXPECT_GE(R(0).speedReserve, 5.0f);
    }
    EXPECT_EQ(gVeloxa.assisted, c.assisted);
  }
}

// A crash turns the racer: 5.0 / k when it turns back onto its leg, 3.5 / k
// when it is thrown back; at cell size 15 (k = 2) half as much.
TEST_F(RacersTest, CrashGains) {
  struct Case {
    int cellSize, direction;
    float want;
  } cases[] = {{30, 4, 3.5f}, {30, 3, 5.0f}, {15, 4, 1.75f}, {15, 3, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cellSize << " direction " << c.direction);
    gArena.cellSize = c.cellSize;
    gVeloxa.racers[0] = RacerSpot{100, 5, 0, 0};
    ResetRacers();
    gArena.grid[5][c.direction == 4 ? 101 : 99] = 7;
    RacerState& r = R(0);
    r.direction = c.direction;
    r.leg = 4;
    r.speed = 10.0f;
    r.targetSpeed = 10.0f;
    r.speedReserve = 0;
    Veloxa_RacerStep(0, RacerControls{});
    EXPECT_EQ(r.direction, c.direction == 4 ? 3 : 4);
    EXPECT_NEAR(r.targetSpeed, 10.0f + c.want, 1e-4);
    EXPECT_EQ(gArena.grid[5][c.direction == 4 ? 101 : 99], 7) << "no reserve, no smash";
    gArena.grid[5][99] = gArena.grid[5][101] = 0;
  }
}

// Smashing: the small craft gains 4.5 fuel and the large 2.5 on a crash with
// reserve; the large craft's random smash gains 2.0 and keeps going.
TEST_F(RacersTest, SmashFuel) {
  struct Case {
    int vehicle, odds;
    float wantFuel;
    int wantDirection;
  } cases[] = {{2, 1 << 30, 4.5f, 3}, {1, 1 << 30, 2.5f, 3}, {1, 1, 2.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vehicle " << c.vehicle << " odds " << c.odds);
    gVeloxa.vehicle = c.vehicle;
    gVeloxa.oddsA = gVeloxa.oddsB = c.odds;
    gVeloxa.racers[0] = RacerSpot{100, 5, 0, 0};
    ResetRacers();
    gVeloxa.spawnLimit = 0;
    gArena.grid[5][101] = 7;
    RacerState& r = R(0);
    r.speed = 10.0f;
    r.targetSpeed = 10.0f;
    r.speedReserve = 1.0f;
    r.turboFuel = 0;
    Veloxa_RacerStep(0, RacerControls{});
    EXPECT_NEAR(r.turboFuel, c.wantFuel, 1e-4);
    EXPECT_EQ(r.direction, c.wantDirection);
    EXPECT_EQ(gArena.grid[5][101], 0) << "the block is gone";
  }
}

// The far wall turns the racer back (and decides a sprint); the start
// decides a race only on the way back.
TEST_F(RacersTest, EndZonesAndTheSprintAtTheFarWall) {
  struct Case {
    int column, direction, leg, raceClass;
    int wantLeg, wantWinner;
  } cases[] = {
      {1479, 4, 4, 0, 3, 0}, {1479, 4, 4, 1, 3, 1}, {20, 3, 3, 0, 4, 1}, {20, 3, 4, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " leg " << c.leg << " class " << c.raceClass);
    gVeloxa.raceClass = c.raceClass;
    gVeloxa.winner = 0;
    gVeloxa.racers[0] = RacerSpot{c.column, 5, 0, 0};
    ResetRacers();
    RacerState& r = R(0);
    r.direction = c.direction;
    r.leg = c.leg;
    r.speed = 10.0f;
    r.targetSpeed = 10.0f;
    r.speedReserve = 5.0f;  // no smashing in the end zones
    Veloxa_RacerStep(0, RacerControls{});
    EXPECT_EQ(r.leg, c.wantLeg);
    EXPECT_EQ(gVeloxa.winner, c.wantWinner);
    EXPECT_NE(gArena.grid[5][c.direction == 4 ? 1480 : 19], 0) << "the end zone's walls stay";
  }
}

// The large craft's random smash works in the end zones too: a roll that
// comes up removes the fill cell the craft runs into, and it drives on. The
// track's outer end walls never go: against one the craft crashes and turns
// (at the start, on the way back, that wins the race).
TEST_F(RacersTest, LargeCraftSmashesEndZoneFillButNeverTheOuterWalls) {
  struct Case {
    const char* what;
    int column, direction, clearFrom, clearTo;  // columns emptied in the racer's row
    int cell;                                   // the cell run into
    bool removed;
    int wantDirection, wantWinner;
  } cases[] = {
      {"far end zone", 1479, 4, 0, 0, 1480, true, 4, 0},
      {"far outer wall", 1498, 4, 1480, 1499, 1499, false, 3, 0},
      {"start end zone", 20, 3, 0, 0, 19, true, 3, 0},
      {"start outer wall", 1, 3, 1, 20, 0, false, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int col = 0; col < 20; ++col) gArena.grid[5][col] = 1;
    for (int col = 1480; col < kTrackColumns; ++col) gArena.grid[5][col] = 1;
    for (int col = c.clearFrom; col < c.clearTo; ++col) gArena.grid[5][col] = 0;
    gVeloxa.vehicle = 1;
    gVeloxa.oddsA = gVeloxa.oddsB = 1;  // every roll comes up
    gVeloxa.raceClass = 0;
    gVeloxa.winner = 0;
    gVeloxa.racers[0] = RacerSpot{c.column, 5, 0, 0};
    ResetRacers();
    RacerState& r = R(0);
    r.direction = r.leg = c.direction;
    r.speed = r.targetSpeed = 10.0f;
    r.speedReserve = 0;
    r.turboFuel = 0;
    Veloxa_RacerStep(0, RacerControls{});
    EXPECT_EQ(gArena.grid[5][c.cell] == 0, c.removed);
    EXPECT_EQ(r.direction, c.wantDirection);
    EXPECT_EQ(gVeloxa.winner, c.wantWinner);
    EXPECT_NEAR(r.turboFuel, c.removed ? 2.0f : 0.0f, 1e-4) << "a random smash gains 2.0";
    EXPECT_NE(gArena.grid[5][0], 0) << "the start's outer wall stays";
    EXPECT_NE(gArena.grid[5][kTrackColumns - 1], 0) << "the far outer wall stays";
  }
}

// Each pool's pickup: its effect, and the count lowered unless at its floor.
TEST_F(RacersTest, EachPoolsPickupWithItsFloor) {
  struct Case {
    int pool, racer;
    int floor;
    int wantBoost, wantKind;
    uint32_t wantFlags;
    float wantFuel;
  } cases[] = {
      {0, 0, 0, 4, 2, 0, 0.0f}, {1, 0, 3, 0, 0, 0, 10.0f}, {1, 1, 0, 0, 0, 0, 5.0f}, {2, 0, 0, 1, 0, 0, 0.0f},
      {3, 0, 0, 2, 0, 0, 0.0f}, {4, 0, 0, 3, 0, 0, 0.0f},  {5, 0, 0, 0, 0, 1, 0.0f},  {6, 0, 0, 0, 0, 0, 30.0f},
      {7, 0, 0, 0, 0, 2, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pool " << c.pool << " racer " << c.racer);
    ResetRacers();
    for (int p = 0; p < kRacePools; ++p) gVeloxa.pieceCount[p] = gVeloxa.pieceFloor[p] = 0;
    gVeloxa.pieceCount[c.pool] = 3;
    gVeloxa.pieceFloor[c.pool] = c.floor;
    PieceOn(c.pool, c.racer);
    RacerState& r = R(c.racer);
    r.turboFuel = 0;
    r.targetSpeed = 0;
    Veloxa_RacerStep(c.racer, RacerControls{});
    EXPECT_EQ(gVeloxa.pieceCount[c.pool], c.floor == 3 ? 3 : 2);
    EXPECT_EQ(r.boostState, c.wantBoost);
    if (c.wantBoost == 4) {
      EXPECT_EQ(r.boostKind, c.wantKind);
    }
    EXPECT_EQ(r.powerFlags, c.wantFlags);
    EXPECT_NEAR(r.turboFuel, c.wantFuel, 1e-4);
    EXPECT_TRUE(RacePieceClearOf(gVeloxa.pieces[c.pool][0], gVeloxa.racers[c.racer]))
        << "the piece taken went elsewhere";
  }
}

// Boost states end after their lengths in columns.
TEST_F(RacersTest, BoostLengths) {
  gVeloxa.boostColumns = 14;
  gVeloxa.boostSpeed = 23;
  struct Case {
    int state, kind, length;
  } cases[] = {{1, 0, 200}, {2, 0, 200}, {3, 0, 75}, {4, 0, 14}, {4, 1, 8}, {4, 2, 25}};
  for (const Case& c : cases) {
    for (int run : {c.length - 1, c.length}) {
      SCOPED_TRACE(testing::Message() << "state " << c.state << " kind " << c.kind << " run " << run);
      ResetRacers();
      RacerState& r = R(0);
      r.boostState = c.state;
      r.boostKind = c.kind;
      r.watch[2].column = gVeloxa.racers[0].column - run;
      Veloxa_RacerStep(0, RacerControls{});
      EXPECT_EQ(r.boostState, run < c.length ? c.state : 0);
    }
  }
}

// The camera: out on the leg the racer runs near the left edge of its view,
// on the way back near the right edge.
TEST_F(RacersTest, CameraLatches) {
  struct Case {
    int leg, column, lowest, highest;
  } cases[] = {{4, 200, 2, 3}, {3, 1300, 23, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "leg " << c.leg);
    gVeloxa.racers[0] = RacerSpot{c.column, 5, 0, 0};
    ResetRacers();
    RacerState& r = R(0);
    r.leg = r.direction = c.leg;
    r.viewX = (c.column - 13) * 30;
    for (int frame = 0; frame < 120; ++frame) {
      r.targetSpeed = r.speed = 15.0f;
      Veloxa_RacerStep(0, RacerControls{});
    }
    const int offset = gVeloxa.racers[0].column - r.viewX / 30;
    EXPECT_GE(offset, c.lowest);
    EXPECT_LE(offset, c.highest);
  }
}

// Racer 2: its speed stays capped at the base speed whatever its boost sets,
// and its steering limit is 10 either way.
TEST_F(RacersTest, RacerTwosDifferences) {
  gArena.secondHuman = 1;
  RacerState& r = R(1);
  r.boostState = 3;
  for (int frame = 0; frame < 200; ++frame) Veloxa_RacerStep(1, RacerControls{});
  EXPECT_LE(r.speed, 20.0f);
  EXPECT_GT(r.speed, 19.0f);
  ResetRacers();
  RacerControls down;
  down.down = true;
  for (int frame = 0; frame < 30; ++frame) {
    Veloxa_RacerStep(1, down);
    EXPECT_LT(r.lateralSpeed, 10.0f + 1.31f);
  }
  // The special key is racer 2's turbo, with no dash and no modes.
  ResetRacers();
  RacerControls turbo;
  turbo.special = true;
  turbo.modeNext = true;
  gVeloxa.specialKeyMode = 0;
  gKeyReleased = 1;
  Veloxa_RacerStep(1, turbo);
  EXPECT_FLOAT_EQ(r.targetSpeed, 34.0f);
  EXPECT_NEAR(r.turboFuel, 9.9f, 1e-4);
  EXPECT_EQ(r.lateralSpeed, 0.0f);
  EXPECT_EQ(gVeloxa.specialKeyMode, 0u) << "the mode keys do nothing for racer 2";
}

// Bouncing off a block above or below: the lateral speed turns round, cut to
// 0.8 on an f-buff block or for the large craft (0.5 for racer 2); a block
// inside the track gives 1.5 / k and, for the small craft, the bounce
// trigger 3, whose bounce boost (kind 0) adds 5 / k more; the wall gives
// 0.5 / k and trigger 4, the boost's kind 1.
TEST_F(RacersTest, WallAndBlockBounces) {
  struct Case {
    int racer, vehicle, blockRow;
    bool fBuff;
    float wantLateral, wantGain;
    int wantTrigger, wantKind;  // kind -1: no bounce boost
  } cases[] = {
      {0, 2, 6, false, -8.0f, 6.5f, 3, 0}, {0, 2, 6, true, -6.4f, 6.5f, 3, 0}, {0, 1, 6, false, -6.4f, 1.5f, 0, -1},
      {1, 2, 6, true, -4.0f, 6.5f, 3, 0},  {0, 2, 10, false, -8.0f, 0.5f, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "racer " << c.racer << " vehicle " << c.vehicle << " row " << c.blockRow
                                    << (c.fBuff ? " f-buff" : ""));
    gArena.secondHuman = c.racer == 1 ? 1 : 0;
    gVeloxa.vehicle = c.vehicle;
    gVeloxa.boostSpeed = 25;
    gVeloxa.racers[c.racer] = RacerSpot{50, c.blockRow == 10 ? 9 : 5, 0, 0};
    ResetRacers();
    const int row = c.blockRow;
    gArena.grid[row][50] = 7;
    gCellSprites[row * kCellSpriteSide + 50].flags = c.fBuff ? 1u : 0u;
    gBounceTrigger = 0;
    RacerState& r = R(c.racer);
    r.lateralSpeed = 8.0f;
    r.targetSpeed = 5.0f;
    Veloxa_RacerStep(c.racer, RacerControls{});
    EXPECT_NEAR(r.lateralSpeed, c.wantLateral, 1e-4);
    EXPECT_NEAR(r.targetSpeed, 5.0f + c.wantGain, 1e-4);
    EXPECT_EQ(gBounceTrigger, c.wantTrigger);
    EXPECT_EQ(r.boostState, c.wantKind < 0 ? 0 : 4);
    if (c.wantKind >= 0) {
      EXPECT_EQ(r.boostKind, c.wantKind);
    }
    if (row != 10) gArena.grid[row][50] = 0;
    gCellSprites[row * kCellSpriteSide + 50].flags = 0;
  }
}

class ComputerRacerTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    gBounceSeekTimer = 0;
    gAiTurboState = 0;
    savedRate_ = gFrameRate;
    gFrameRate = 60;
    gVeloxa.difficulty = 1;
    gVeloxa.goalMode = 0;
  }
  void TearDown() override {
    gFrameRate = savedRate_;
    RacersTest::TearDown();
  }
  int32_t savedRate_ = 60;
};

// The walls above and below are never surveyed; on an open stretch the best
// leg row is row 5 and the computer steers there.
TEST_F(ComputerRacerTest, SurveyAndTheBestRowOnAnOpenStretch) {
  for (int row : {8, 2, 5}) {
    SCOPED_TRACE(row);
    gVeloxa.racers[1] = RacerSpot{100, row, 0, 0};
    RacerSurvey s;
    const RacerControls c = Veloxa_ComputerRacer(&s);
    EXPECT_EQ(s.forwardRun[0], -1);
    EXPECT_EQ(s.legRun[0], -1);
    EXPECT_EQ(s.forwardRun[10], -1);
    EXPECT_EQ(s.legRun[10], -1);
    EXPECT_EQ(s.legRun[row], 1479 - 100);
    EXPECT_EQ(s.bestLegRow, 5);
    EXPECT_EQ(s.targetRow, 5);
    EXPECT_EQ(c.up, row > 5);
    EXPECT_EQ(c.down, row < 5);
  }
}

// Turbo: idle with fuel burns until the top speed, then cools down until the
// speed falls below the base speed.
TEST_F(ComputerRacerTest, TurboStates) {
  gVeloxa.racers[1] = RacerSpot{100, 5, 0, 0};
  RacerSurvey s;
  RacerState& r = R(1);
  struct Step {
    float speed;
    bool wantTurbo;
    int wantState;
  } steps[] = {{10, true, 1}, {30, true, 1}, {34, false, 2}, {25, false, 2}, {19, false, 0}, {19, true, 1}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.speed);
    r.speed = st.speed;
    r.targetSpeed = 20;
    EXPECT_EQ(Veloxa_ComputerRacer(&s).turbo, st.wantTurbo);
    EXPECT_EQ(gAiTurboState, st.wantState);
  }
}

// No turbo while ahead by more than the difficulty's lead limit.
TEST_F(ComputerRacerTest, LeadLimitsPerDifficulty) {
  gVeloxa.racers[1] = RacerSpot{100, 5, 0, 0};
  struct Case {
    int difficulty;
    float lead;
    bool turbo;
  } cases[] = {{0, -0.2f, false}, {0, -0.3f, true}, {1, 0.1f, false}, {1, -0.1f, true},
               {2, 0.4f, true},   {2, 0.6f, false}, {3, 0.4f, true},  {3, 0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " lead " << c.lead);
    gVeloxa.difficulty = c.difficulty;
    gRacerLead = c.lead;
    gAiTurboState = 0;
    R(1).speed = 10;
    RacerSurvey s;
    EXPECT_EQ(Veloxa_ComputerRacer(&s).turbo, c.turbo);
  }
}

// Seeking a block to bounce off: slow with a block close behind, or after
// the patience timer (never at difficulty 3).
TEST_F(ComputerRacerTest, TheBounceDecision) {
  struct Case {
    int difficulty;
    float target;
    int behind;  // the block's distance behind in racer 2's row
    int timer;
    bool seek;
  } cases[] = {
      {1, 5.0f, 10, 0, true},     {1, 5.0f, 15, 0, false}, {0, 21.0f, 60, 1000, true},
      {3, 21.0f, 60, 1000, false}, {1, 21.0f, 60, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " target " << c.target << " behind "
                                    << c.behind);
    gVeloxa.racers[1] = RacerSpot{100, 5, 0, 0};
    gArena.grid[5][100 - c.behind] = 7;
    ResetRacers();
    gVeloxa.difficulty = c.difficulty;
    gRacerLead = 1.0f;  // racer 2 leads, so patience counts
    gBounceSeekTimer = c.timer;
    R(1).targetSpeed = c.target;
    RacerSurvey s;
    Veloxa_ComputerRacer(&s);
    EXPECT_EQ(s.seekBlock, c.seek);
    gArena.grid[5][100 - c.behind] = 0;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
