#include <gtest/gtest.h>

#include "engine/FrameTiming.h"
#include "tests/arcade/VeloxaFixture.h"
#include "tumblix/ShapeTemplates.h"

namespace {
namespace PEXMORA_UNITY_ID {

// An open 11 x 1500 field walled all round, the racers far away.
class RacePiecesTest : public VeloxaTest {
 protected:
  void SetUp() override {
    VeloxaTest::SetUp();
    gArena.rows = 11;
    gArena.columns = kTrackColumns;
    gArena.cellSize = 30;
    for (int c = 0; c < kTrackColumns; ++c) gArena.grid[0][c] = gArena.grid[10][c] = 1;
    for (int r = 0; r < 11; ++r) gArena.grid[r][0] = gArena.grid[r][kTrackColumns - 1] = 1;
    gVeloxa.racers[0] = RacerSpot{1400, 2, 0, 0};
    gVeloxa.racers[1] = RacerSpot{1400, 8, 0, 0};
    savedFactor_ = gSpeedFactor;
    gSpeedFactor = 1.0f;
  }
  void TearDown() override {
    gSpeedFactor = savedFactor_;
    VeloxaTest::TearDown();
  }
  static RacePiece At(int column, int row, int vx, int vy) {
    RacePiece p;
    p.column = column;
    p.row = row;
    p.pieceVelocityX = vx;
    p.pieceVelocityY = vy;
    p.timerColumn = column;
    p.timerStart = gVeloxa.clockSeconds;
    return p;
  }
  float savedFactor_ = 1.0f;
};

TEST_F(RacePiecesTest, ACountOfZeroOrLessDoesNothing) {
  RacePiece pool[kRacePoolSize];
  pool[0] = At(100, 5, 3, 2);
  const RacePiece before = pool[0];
  for (int count : {0, -3}) {
    EXPECT_EQ(Veloxa_MovePieces(pool, count, 1), 1);
    EXPECT_EQ(pool[0].column, before.column);
    EXPECT_EQ(pool[0].subX, before.subX);
    RacerSpot onIt{100, 5, 0, 0};
    EXPECT_EQ(Veloxa_PlacePieceRandom(onIt, pool, count), 0);
  }
}

TEST_F(RacePiecesTest, PiecesDriftAndBounceOffBlocks) {
  RacePiece pool[kRacePoolSize];
  pool[0] = At(100, 5, 3, 0);
  Veloxa_MovePieces(pool, 1, 1);
  EXPECT_EQ(pool[0].column * 30 + pool[0].subX, 100 * 30 + 3);
  // Boxed in on both sides: the velocity turns round every frame and the piece stays.
  gArena.grid[5][99] = gArena.grid[5][101] = 1;
  pool[0] = At(100, 5, 3, 0);
  for (int frame = 0; frame < 4; ++frame) {
    Veloxa_MovePieces(pool, 1, 1);
    EXPECT_EQ(pool[0].column, 100);
    EXPECT_EQ(pool[0].subX, 0);
    EXPECT_EQ(pool[0].pieceVelocityX, frame % 2 == 0 ? -3 : 3);
  }
}

TEST_F(RacePiecesTest, RelocationAfterThirtySecondsOrTwoHundredColumns) {
  struct Case {
    double seconds;
    int startColumn;
    bool relocated;
  };
  const Case cases[] = {{29.9, 500, false}, {30.1, 500, true}, {1.0, 300, false},
                        {1.0, 299, true},  {1.0, 701, true},  {1.0, 700, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.startColumn);
    gVeloxa.clockSeconds = 100.0;
    RacePiece pool[kRacePoolSize];
    pool[0] = At(500, 5, 0, 0);
    pool[0].timerColumn = k.startColumn;
    pool[0].timerStart = 100.0 - k.seconds;
    plat::SeedRandom(11);
    Veloxa_MovePieces(pool, 1, 1);
    const bool moved = pool[0].column != 500 || pool[0].row != 5;
    EXPECT_EQ(moved, k.relocated);
    if (k.relocated) {
      EXPECT_EQ(pool[0].timerColumn, pool[0].column);
      EXPECT_EQ(pool[0].timerStart, 100.0);
    }
  }
}

TEST_F(RacePiecesTest, PickupMovesTheFirstTouchedPieceToAFreeCell) {
  RacePiece pool[kRacePoolSize];
  pool[0] = At(200, 3, 2, 2);
  pool[1] = At(50, 5, 2, 2);
  pool[2] = At(50, 5, 2, 2);
  RacerSpot racer{50, 5, 10, 0};
  EXPECT_EQ(Veloxa_PlacePieceRandom(racer, pool, 3), 1);
  EXPECT_FALSE(pool[1].column == 50 && pool[1].row == 5);
  EXPECT_EQ(gArena.grid[pool[1].row][pool[1].column], 0);
  EXPECT_EQ(pool[2].column, 50);  // only the first is handled
  EXPECT_EQ(Veloxa_PlacePieceRandom(RacerSpot{900, 5, 0, 0}, pool, 3), 0);
}

TEST_F(RacePiecesTest, SpawnScanStopsAtItsBoundsAndHonoursTheLimit) {
  struct Case {
    int column, direction, blockedFrom, blockedTo;
    int result, foundColumn;
  };
  const Case cases[] = {
      {100, 4, 0, -1, 1, 101},     // the first candidate empty
      {100, 4, 101, 103, 1, 104},  // stepped past three blocks
      {1480, 4, 1481, 1495, 0, -1},  // reaches columns - 5 without a free cell
      {1496, 4, 0, -1, 1, 1497},   // first candidate beyond the bound, still taken
      {100, 3, 97, 99, 1, 96},
      {12, 3, 6, 11, 0, -1},       // reaches column 5
      {4, 3, 0, -1, 1, 3},
      {100, 1, 0, -1, 1, 100},     // other directions keep the column
  };
  SetRaceSpawnLimit(40);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.column * 10 + k.direction);
    for (int c = 1; c < kTrackColumns - 1; ++c) gArena.grid[5][c] = c >= k.blockedFrom && c <= k.blockedTo;
    RacePiece pool[kRacePoolSize];
    pool[0].pieceVelocityX = k.direction == 4 ? -3 : 3;
    int count = 0;
    RacePiece where = At(k.column, 5, 0, 0);
    EXPECT_EQ(Veloxa_SpawnPiece(&count, where, pool, k.direction), k.result);
    EXPECT_EQ(count, k.result == 1 ? 1 : 0);
    if (k.result == 1) {
      EXPECT_EQ(pool[0].column, k.foundColumn);
      if (k.direction == 4) {
        EXPECT_GT(pool[0].pieceVelocityX, 0);
      }
      if (k.direction == 3) {
        EXPECT_LT(pool[0].pieceVelocityX, 0);
      }
    }
  }
  // A full pool (at the limit) accepts nothing and reports success.
  for (int c = 1; c < kTrackColumns - 1; ++c) gArena.grid[5][c] = 0;
  RacePiece pool[kRacePoolSize];
  for (int limit : {0, 3, 40, 41, 1000}) {
    SCOPED_TRACE(limit);
    SetRaceSpawnLimit(limit);
    EXPECT_LE(gVeloxa.spawnLimit, 40);
    int count = 0;
    for (int i = 0; i < 60; ++i) EXPECT_EQ(Veloxa_SpawnPiece(&count, At(100, 5, 0, 0), pool, 4), 1);
    EXPECT_EQ(count, std::min(limit, 40));
  }
  // A limit written straight past the pool's room is still held to it.
  gVeloxa.spawnLimit = 500;
  int count = 0;
  for (int i = 0; i < 60; ++i) Veloxa_SpawnPiece(&count, At(100, 5, 0, 0), pool, 4);
  EXPECT_EQ(count, 40);
}

TEST_F(RacePiecesTest, RowScanNeedsFourCellsPerRowOfSidewaysTravel) {
  struct Case {
    std::vector<int32_t> clearance;
    int first, last, result;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 2, 2, 1},    {{0, 0, 0, 4, 8}, 2, 4, 1},  {{0, 0, 0, 4, 7}, 2, 4, 0},
      {{0, 0, 0, 3, 8}, 2, 4, 0},    {{8, 4, 0, 0, 0}, 2, 0, 1},  {{7, 4, 0, 0, 0}, 2, 0, 0},
      {{9, 3, 0, 0, 0}, 2, 0, 0},    {{0, 0, 0, 0, 0}, 0, 1, 0},  {{0, 4, 0, 0, 0}, 0, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first * 10 + k.last);
    EXPECT_EQ(Veloxa_ScanPath(k.clearance.data(), k.first, k.last), k.result);
  }
  EXPECT_EQ(Veloxa_ScanPath(nullptr, 3, 3), 1);  // equal rows read nothing
}

TEST_F(RacePiecesTest, RandomCellSearchesEndOnAFullTrack) {
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < kTrackColumns; ++c) gArena.grid[r][c] = 1;
  RacePiece pool[kRacePoolSize];
  pool[0] = At(500, 5, 0, 0);
  RacerSpot racer{500, 5, 0, 0};
  EXPECT_EQ(Veloxa_PlacePieceRandom(racer, pool, 1), 1);
  gVeloxa.racers[0] = gVeloxa.racers[1] = racer;
  gVeloxa.clockSeconds = 1000.0;
  EXPECT_EQ(Veloxa_MovePieces(pool, 1, 1), 1);
}

// The ball path test: a racer moved into any cell of a listed ball's shape is
// blocked; one short of it, or a ball with no shape, is not.
TEST_F(RacePiecesTest, PathTestBlocksOnABallsShapeCells) {
  const int cs = gArena.cellSize;
  for (int kind = 0; kind < 7; ++kind) {
    SCOPED_TRACE(kind);
    const uint32_t* t = gShapeTemplates[kind];
    // The shape's first filled cell in reading order.
    int fr = -1, fc = -1;
    for (int i = 0; i < 16 && fr < 0; ++i)
      if (t[(i / 4) * 16 + i % 4] != 0) fr = i / 4, fc = i % 4;
    ASSERT_GE(fr, 0);
    int left = 4;  // the leftmost filled cell in row fr
    for (int c = 0; c < 4; ++c)
      if (t[fr * 16 + c] != 0) left = std::min(left, c);
    RacePiece ball = At(100, 3, 0, 0);
    ball.kind = kind;
    const RacePiece* list[1] = {&ball};
    const RacerSpot fromLeft{99, 3 + fr, 0, 0};   // just left of the shape's box, in row fr
    const RacerSpot fromAbove{100 + fc, 2, 0, 0};  // just above the box, over column fc
    struct Case {
      const RacerSpot* racer;
      int direction, pixels, count, expected;
    };
    const Case cases[] = {
        {&fromLeft, 4, cs * left, 1, 0},       // stops one cell short
        {&fromLeft, 4, cs * left + 1, 1, 1},   // one pixel into the shape
        {&fromLeft, 3, 1, 1, 0},               // moving away
        {&fromLeft, 4, cs * left + 1, 0, 0},   // an empty list
        {&fromAbove, 1, cs * fr, 1, 0},
        {&fromAbove, 1, cs * fr + 1, 1, 1},
        {&fromAbove, 2, 5, 1, 0},
    };
    for (const Case& k : cases)
      EXPECT_EQ(Veloxa_PathBlocked(list, k.count, k.direction, k.pixels, *k.racer), k.expected)
          << k.direction << " " << k.pixels << " " << k.count;
    ball.kind = 7;  // no shape
    EXPECT_EQ(Veloxa_PathBlocked(list, 1, 4, cs * left + 1, fromLeft), 0);
  }
  EXPECT_EQ(Veloxa_PathBlocked(nullptr, 3, 4, 10, gVeloxa.racers[0]), 0);
}

// The ball step: nothing at all for the empty list the race passes; listed
// balls drift and bounce off blocks.
TEST_F(RacePiecesTest, BallStepMovesOnlyListedBalls) {
  gVeloxa.balls[0] = At(200, 5, 4, 0);
  gVeloxa.balls[1] = At(300, 5, 4, 0);
  gArena.grid[5][301] = 7;
  const RacePiece before0 = gVeloxa.balls[0];
  EXPECT_EQ(Veloxa_CraftHitsBlocks(RaceBallList(), 0), 1);
  EXPECT_EQ(gVeloxa.balls[0].subX, before0.subX);
  EXPECT_EQ(gVeloxa.balls[0].column, before0.column);
  EXPECT_EQ(Veloxa_CraftHitsBlocks(RaceBallList(), 2), 1);
  EXPECT_EQ(gVeloxa.balls[0].column * gArena.cellSize + gVeloxa.balls[0].subX, 200 * gArena.cellSize + 4);
  EXPECT_EQ(gVeloxa.balls[1].column, 300);
  EXPECT_EQ(gVeloxa.balls[1].subX, 0);
  EXPECT_EQ(gVeloxa.balls[1].pieceVelocityX, -4);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
