// Give and go: which shape takes over from a seat's shape, the exchange of
// the two shapes' seats with the start position, shape time, particle trail
// and name tag, the switch of the rule during a game, and the frame's two
// hand-overs (on request and after a landing).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Input.h"
#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One shape of a case: whether it falls, its row, and its seat.
struct ShapeSetup {
  bool live;
  int row;
  bool seatActive;
  bool seatComputer;
};

struct PickCase {
  const char* what;
  int shapes;  // word 13
  std::array<ShapeSetup, 4> setup;
  int from, mode;
  int expected;
};

constexpr ShapeSetup kIdle{true, 5, false, false};      // falling, nobody drives it
constexpr ShapeSetup kPerson{true, 5, true, false};     // driven by a person
constexpr ShapeSetup kComputer{true, 5, true, true};    // driven by the computer
constexpr ShapeSetup kLanded{false, 5, false, false};   // nobody drives it, no shape

class GiveAndGoTest : public WorldTest {
 protected:
  void Arrange(const PickCase& c) {
    settings().shapeCount = c.shapes;
    for (int i = 0; i < 4; ++i) {
      shapes[i].hasShape = c.setup[i].live ? 1 : 0;
      shapes[i].row = c.setup[i].row;
      seats[i].active = c.setup[i].seatActive ? 1 : 0;
      seats[i].computer = c.setup[i].seatComputer ? 1 : 0;
    }
  }
  // Every seat drives the shape its shape index names, and the other way round.
  void ExpectSeatsInStep() {
    for (int k = 0; k < 4; ++k) {
      const PlayerSeat& seat = seats[k];
      ASSERT_GE(seat.shapeIndex, 0);
      ASSERT_LE(seat.shapeIndex, 3);
      EXPECT_EQ(shapes[seat.shapeIndex].seat, &seat) << "seat " << k;
    }
  }
};

TEST_F(GiveAndGoTest, TheShapeThatTakesOver) {
  const PickCase cases[] = {
      {"one shape in play: a request gives the same shape", 1, {kPerson, kIdle, kIdle, kIdle}, 0, 0, 0},
      {"a request from shape 2 of four: the next in cyclic order, shape 3", 4,
       {kIdle, kComputer, kPerson, kIdle}, 2, 0, 3},
      {"a request passes over shapes that are driven or have no shape", 4,
       {kPerson, kComputer, kLanded, kIdle}, 0, 0, 3},
      {"a request wraps round to the shapes before it", 4, {kIdle, kLanded, kPerson, kComputer}, 2, 0, 0},
      {"after a landing: rows 12, 15, 15 for shapes 0, 1, 3 give shape 1", 4,
       {ShapeSetup{true, 12, false, false}, ShapeSetup{true, 15, false, false}, kLanded,
        ShapeSetup{true, 15, false, false}},
       2, 1, 1},
      {"after a landing, a person's or a computer's shape is never picked", 4,
       {ShapeSetup{true, 20, true, false}, ShapeSetup{true, 22, true, true}, kLanded, kIdle}, 2, 1, 3},
      {"after a landing, a shape without a live shape is never picked", 4,
       {ShapeSetup{false, 25, false, false}, kIdle, kPerson, kIdle}, 2, 1, 1},
      {"nothing qualifies after a landing: the seat stays", 2, {kLanded, kComputer, kIdle, kIdle}, 0, 1, 0},
      {"a shape at row -100 or above is never chosen", 3,
       {kLanded, ShapeSetup{true, -100, false, false}, ShapeSetup{true, -120, false, false}, kIdle}, 0, 1, 0},
      {"shapes past word 13 are never looked at", 2, {kLanded, kPerson, kIdle, kIdle}, 0, 0, 0},
      {"a shape count of 13 looks at the four main shapes only", 13, {kLanded, kPerson, kPerson, kIdle}, 0, 1, 3},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c);
    EXPECT_EQ(world->PickNextPlayer(c.from, c.mode), c.expected);
  }
}

TEST_F(GiveAndGoTest, AnExchangeMovesBothSeatsAndRetakesTheStartAndTheShapeTime) {
  Arrange({"", 4, {kPerson, kIdle, kIdle, kIdle}, 0, 0, 0});
  shapes[1].SetShapeCell(9, 4, 3, 0);
  shapes[0].tagTime = shapes[1].tagTime = 40.0f;
  seats[0].scoring.spawnStamp = 5;
  Advance(2.0);
  world->HandOverControl(1, 0);
  EXPECT_EQ(shapes[1].seat, &seats[0]);
  EXPECT_EQ(shapes[0].seat, &seats[1]);
  EXPECT_EQ(seats[0].shapeIndex, 1);
  EXPECT_EQ(seats[1].shapeIndex, 0);
  ExpectSeatsInStep();
  // The drop of the taken shape is measured from where it is now.
  EXPECT_EQ(shapes[1].previousPos[0], 4);
  EXPECT_EQ(shapes[1].previousPos[1], 9);
  EXPECT_EQ(shapes[1].previousPos[2], 3);
  // The seat's shape time runs from now; its tag shows again over the new
  // shape, the left shape's tag time is not touched.
  EXPECT_EQ(seats[0].scoring.spawnStamp, now);
  EXPECT_EQ(shapes[1].tagTime, 0.0f);
  EXPECT_EQ(shapes[0].tagTime, 40.0f);
  // The records stay with the seat: scoring follows the player.
  seats[0].stats.totalScore = 77;
  EXPECT_EQ(shapes[1].seat->stats.totalScore, 77);
}

TEST_F(GiveAndGoTest, AHandOverToTheSameShapeOnlyRetakesStartAndTimeAndKeepsTheTag) {
  Arrange({"", 1, {kPerson, kIdle, kIdle, kIdle}, 0, 0, 0});
  shapes[0].SetShapeCell(7, 2, 0, 5);
  shapes[0].tagTime = 40.0f;
  Advance(1.0);
  world->HandOverControl(world->PickNextPlayer(0, 0), 0);
  EXPECT_EQ(shapes[0].seat, &seats[0]);
  EXPECT_EQ(seats[0].shapeIndex, 0);
  EXPECT_EQ(shapes[0].previousPos[1], 7);
  EXPECT_EQ(shapes[0].previousPos[3], 5);
  EXPECT_EQ(seats[0].scoring.spawnStamp, now);
  EXPECT_EQ(shapes[0].tagTime, 40.0f);  // the tag time resets only on a real exchange
}

TEST_F(GiveAndGoTest, TheParticleTrailFollowsTheSeatThatGaveTheShape) {
  struct Case {
    const char* what;
    bool computer;
    int index;
    bool takerLive;
    uint32_t pendingBefore, pendingAfter;
  } cases[] = {
      {"a computer seat past the first only damps its trail", true, 2, false, 0, 0},
      {"a computer seat past the first, taker live", true, 1, true, 1, 1},
      {"a person's seat, taker live: carried at once", false, 1, true, 1, 0},
      {"a person's seat, taker not live: carried at the next spawn", false, 1, false, 0, 1},
      {"the first seat, even the computer's, carries it", true, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange({"", 4, {kPerson, kIdle, kIdle, kIdle}, 0, 0, 0});
    seats[0].computer = c.computer ? 1 : 0;
    seats[0].index = static_cast<uint32_t>(c.index);
    shapes[1].hasShape = c.takerLive ? 1 : 0;
    shapes[0].particleTransferPending = c.pendingBefore;
    world->HandOverControl(1, 0);
    EXPECT_EQ(shapes[0].particleTransferPending, c.pendingAfter);
    // Back as it was for the next case.
    world->HandOverControl(0, 1);
    seats[0].index = 0;
  }
}

TEST_F(GiveAndGoTest, WhenNothingQualifiesAfterALandingTheLandedShapeKeepsItsTrailForTheNextSpawn) {
  Arrange({"", 2, {kLanded, kComputer, kIdle, kIdle}, 0, 0, 0});
  seats[0].active = 1;
  shapes[0].particleTransferPending = 0;
  world->HandOverControl(world->PickNextPlayer(0, 1), 0);
  EXPECT_EQ(shapes[0].seat, &seats[0]);
  EXPECT_EQ(shapes[0].particleTransferPending, 1u);
}

TEST_F(GiveAndGoTest, SeatsAndShapeIndicesStayInStepThroughAnyExchanges) {
  settings().shapeCount = 4;
  for (int i = 0; i < 4; ++i) {
    shapes[i].hasShape = 1;
    seats[i].active = i < 2 ? 1 : 0;
  }
  for (int step = 0; step < 200; ++step) {
    for (int i = 0; i < 4; ++i) {
      shapes[i].hasShape = plat::Random() % 4 != 0 ? 1 : 0;
      shapes[i].row = plat::Random() % 30;
    }
    const int k = plat::Random() % 2;
    const int from = seats[k].shapeIndex;
    world->HandOverControl(world->PickNextPlayer(from, plat::Random() % 2), from);
    ExpectSeatsInStep();
    // Two active seats never exchange shapes with each other.
    EXPECT_TRUE(shapes[seats[0].shapeIndex].seat->active);
    EXPECT_NE(seats[0].shapeIndex, seats[1].shapeIndex);
  }
}

TEST_F(GiveAndGoTest, SwitchingTheRuleEndsEveryTurnAndOwesALineupStep) {
  for (const int mode : {0, 1, 2, 3}) {
    std::fill(std::begin(world->turnState), std::end(world->turnState), 1);
    world->nextShapePending = 0;
    world->SetGiveNGoMode(mode);
    EXPECT_EQ(settings().giveNGo, mode);
    for (int s : world->turnState) EXPECT_EQ(s, 2) << mode;
    EXPECT_EQ(world->nextShapePending, 1u) << mode;
  }
}

// The frame's two hand-overs, through StepTumblix.
class GiveAndGoFrameTest : public GiveAndGoTest {
 protected:
  void SetUp() override {
    GiveAndGoTest::SetUp();
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    settings().shapeCount = 4;
    settings().realTimeMode = 1;
    settings().activeSpeed = 1.0f;
    for (int i = 0; i < 4; ++i) {
      seats[i].active = i == 0 ? 1 : 0;
      seats[i].computer = 0;
      Spawn(i, 1, 2 + 3 * i, 3 * i);
    }
  }
  void TearDown() override {
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    ReleaseArenaLook(&arena->look);
    GiveAndGoTest::TearDown();
  }
};

TEST_F(GiveAndGoFrameTest, TheGiveAndGoKeyHandsTheSeatTheNextShapeOncePerPress) {
  // Player 1's give-and-go binding is the right arrow.
  const int key = seats[0].bindings[SeatSwap][0].code;
  gKeyState[key] = 0x80;
  world->StepTumblix();
  EXPECT_EQ(seats[0].shapeIndex, 1);
  EXPECT_EQ(shapes[1].seat, &seats[0]);
  world->StepTumblix();  // still held: no second exchange
  EXPECT_EQ(seats[0].shapeIndex, 1);
  gKeyState[key] = 0;
  world->StepTumblix();
  gKeyState[key] = 0x80;
  world->StepTumblix();
  EXPECT_EQ(seats[0].shapeIndex, 2);
  ExpectSeatsInStep();
}

TEST_F(GiveAndGoFrameTest, AfterALandingTheSeatTakesTheShapeFallenFurthestWithTheSmartRotateTimer) {
  settings().smartRotate = 1;
  settings().smartRotateTime = 15.0f;
  shapes[0].SetShapeCell(arena->rows - 2, 0, 0, 0);  // about to land
  shapes[2].row = 20;                                // fallen furthest of the others
  for (int i = 0; i < 10 && seats[0].shapeIndex == 0; ++i) world->StepTumblix();
  EXPECT_EQ(seats[0].shapeIndex, 2);
  EXPECT_EQ(shapes[2].seat, &seats[0]);
  EXPECT_GT(shapes[2].smartRotateTimer, 0.0f);
  ExpectSeatsInStep();
}

TEST_F(GiveAndGoFrameTest, InModeTwoShapesWaitingForTheirTurnSpawnAndTheLineupMovesOnAfterwards) {
  arena->columns = 20;
  for (int i = 0; i < 4; ++i) {
    shapes[i].hasShape = 0;
    shapes[i].spawnColumn = 5 * i;
    world->turnState[i] = 0;
  }
  settings().giveNGo = 2;
  world->nextShapePending = 1;
  arena->RefillLineup(1);
  arena->NextShape();
  const int kind = arena->currentShape;
  const int taken = settings().lineupIndex;
  world->StepTumblix();
  // Each waiting shape spawned through its actions, all of the turn's kind;
  // the lineup step is still owed.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shapes[i].hasShape, 1u) << i;
    EXPECT_EQ(shapes[i].shapeKind, kind) << i;
    EXPECT_EQ(world->turnState[i], 1) << i;
  }
  EXPECT_EQ(world->nextShapePending, 1u);
  EXPECT_EQ(settings().lineupIndex, taken);
  world->StepTumblix();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(world->turnState[i], 2) << i;
  EXPECT_EQ(world->nextShapePending, 0u);
  EXPECT_NE(settings().lineupIndex, taken);
}

TEST_F(GiveAndGoFrameTest, ATurnThatEndsWithOnlyLaterComputersDrivingDropsThemAtOnce) {
  struct Case {
    const char* what;
    bool personDrivesShape1;
    int expectedDelay;
  } cases[] = {{"computers past the first drive every falling shape", false, 0},
               {"a person still drives a falling shape", true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings().giveNGo = 1;
    for (int i = 1; i < 4; ++i) {
      seats[i].active = 1;
      seats[i].computer = i == 1 && c.personDrivesShape1 ? 0 : 1;
      shapes[i].dropDelayRows = 7;
      world->turnState[i] = 2;
    }
    shapes[0].hasShape = 0;  // its turn is over
    world->turnState[0] = 2;
    seats[0].active = 0;
    world->StepTumblix();
    EXPECT_EQ(world->turnState[0], 3);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(shapes[i].dropDelayRows, c.expectedDelay) << i;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
