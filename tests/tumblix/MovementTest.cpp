#include <gtest/gtest.h>

#include "tests/tumblix/ArenaFixture.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

class MovementTest : public ArenaTest {
 protected:
  static void ExpectAt(const Player& p, int row, int column, int subY, int subX) {
    EXPECT_EQ(p.row, row);
    EXPECT_EQ(p.column, column);
    EXPECT_EQ(p.subY, subY);
    EXPECT_EQ(p.subX, subX);
  }
  static int PixelX(const Player& p) {
    int x = 0, y = 0;
    p.GetShapePixelPos(&x, &y);
    return x;
  }
};

TEST_F(MovementTest, MovesByPixelsCarryWholeCells) {
  Player& p = SpawnCell(0, 5, 3);
  p.MoveShape(MoveRight, 19, 0);
  ExpectAt(p, 5, 4, 0, 19);  // 19 pixels in: counted in the column it enters
  p.MoveShape(MoveRight, 1, 0);
  ExpectAt(p, 5, 4, 0, 0);
  p.MoveShape(MoveRight, 20, 0);
  ExpectAt(p, 5, 5, 0, 0);
  p.MoveShape(MoveRight, 55, 0);  // more than a cell moves exactly one cell
  ExpectAt(p, 5, 6, 0, 0);
  p.MoveShape(MoveDown, 7, 0);
  ExpectAt(p, 6, 6, 7, 0);
  p.MoveShape(MoveDown, 13, 0);
  ExpectAt(p, 6, 6, 0, 0);
  p.MoveShape(MoveLeft, 5, 0);
  ExpectAt(p, 6, 5, 0, -5);
  EXPECT_EQ(p.lastMoveX, -5);
  p.MoveShape(MoveUp, 20, 0);
  ExpectAt(p, 5, 5, 0, -5);
}

TEST_F(MovementTest, WrapAroundAtTheEdges) {
  settings().wrapAround = 1;
  Player& p = SpawnCell(0, 5, 13);
  p.MoveShape(MoveRight, 20, 0);
  EXPECT_EQ(p.column, 0);
  EXPECT_EQ(p.CanMove(FitInPlace, 0, 0), kMoveFree);
  p.MoveShape(MoveLeft, 20, 0);
  EXPECT_EQ(p.column, 13);
  p.MoveShape(MoveLeft, 3, 0);  // entering column 12 from 13
  EXPECT_EQ(p.column, 12);

  settings().wrapAround = 0;
  Player& q = SpawnCell(1, 5, 13);
  q.MoveShape(MoveRight, 20, 0);
  EXPECT_EQ(q.column, 14);
  EXPECT_EQ(q.CanMove(FitInPlace, 0, 0), kMoveBlocked);
  Player& r = SpawnCell(2, 5, 13);
  EXPECT_EQ(r.CanMove(MoveRight, 1, 0), kMoveBlocked);
  EXPECT_EQ(r.CanMove(MoveLeft, 20, 0), kMoveFree);
}

TEST_F(MovementTest, TrialMovesLeaveThePositionAsItWas) {
  const int offsets[][2] = {{0, 0}, {7, 0}, {-7, 0}, {0, 7}, {0, -7}, {12, -3}, {-19, 19}};
  const int pixels[] = {0, 1, 5, 10, 19, 20, 45};
  for (int realTime : {0, 1}) {
    settings().realTimeMode = realTime;
    for (const auto& o : offsets) {
      for (int d : {MoveDown, MoveUp, MoveLeft, MoveRight}) {
        for (int px : pixels) {
          Player& p = SpawnCell(0, 10, 6, o[0], o[1]);
          p.CanMove(d, px, 0);
          EXPECT_TRUE(p.row == 10 && p.column == 6 && p.subX == o[0] && p.subY == o[1])
              << "direction " << d << " pixels " << px << " from " << o[0] << "," << o[1] << " now "
              << p.row << "," << p.column << "," << p.subX << "," << p.subY;
        }
      }
      Player& t = Spawn(0, 4, 10, 6);
      t.SetShapeCell(10, 6, o[0], o[1]);
      t.crossedRow = t.crossedColumn = 0;
      t.CanMove(FitTurn, 0, 0);
      EXPECT_TRUE(t.row == 10 && t.column == 6 && t.subX == o[0] && t.subY == o[1] && t.rotation == 0)
          << "turn from " << o[0] << "," << o[1];
    }
  }
}

TEST_F(MovementTest, BlockedByTheGridAndTheFloor) {
  Player& p = SpawnCell(0, 26, 4);
  EXPECT_EQ(p.CanMove(MoveDown, 20, 0), kMoveFree);
  EXPECT_EQ(p.CanMove(MoveDown, 1, 0), kMoveFree);
  p.SetShapeCell(27, 4, 0, 0);
  EXPECT_EQ(p.CanMove(MoveDown, 1, 0), kMoveBlocked);
  EXPECT_EQ(p.blockedRow, 28);
  arena->grid[20][4] = 9;
  p.SetShapeCell(19, 4, 0, 0);
  EXPECT_EQ(p.CanMove(MoveDown, 1, 0), kMoveBlocked);
  EXPECT_EQ(p.blockedRow, 20);
  EXPECT_EQ(p.blockedColumn, 4);
  // A shape partly in two cells is tested in both.
  arena->grid[19][5] = 9;
  p.SetShapeCell(19, 4, 0, 0);
  EXPECT_EQ(p.CanMove(MoveRight, 1, 0), kMoveBlocked);
}

TEST_F(MovementTest, PartnersInTurnBasedPlay) {
  settings().realTimeMode = 0;
  settings().shapeCount = 2;
  Player& a = SpawnCell(0, 5, 5);
  SpawnCell(1, 5, 4);
  EXPECT_EQ(a.CanMove(MoveLeft, 20, 0), kMoveOverlapsPartner);  // free grid, partner in the way
  EXPECT_EQ(a.CanMove(MoveRight, 20, 0), kMoveFree);
  SpawnCell(1, 4, 5);
  EXPECT_EQ(a.CanMove(MoveUp, 20, 0), kMoveBlocked);
  // Real-time play leaves partners to the settling passes.
  settings().realTimeMode = 1;
  EXPECT_EQ(a.CanMove(MoveUp, 20, 0), kMoveFree);
  // The partner loop stops at the shape count.
  settings().realTimeMode = 0;
  settings().shapeCount = 1;
  EXPECT_EQ(a.CanMove(MoveUp, 20, 0), kMoveFree);
}

TEST_F(MovementTest, TurnsNearWallsAndOtherShapes) {
  struct Case {
    const char* what;
    int wrap, row, column, rotation;
    int blockRow, blockColumn;  // -1: no block
    int partnerRow, partnerColumn, partnerActive;  // -1: no partner
    int expected;
  } cases[] = {
      {"free space", 0, 10, 5, 0, -1, -1, -1, -1, 0, kMoveFree},
      {"vertical I at the right wall", 0, 10, 11, 1, -1, -1, -1, -1, 0, kMoveBlocked},
      {"the same with wrap-around", 1, 10, 11, 1, -1, -1, -1, -1, 0, kMoveFree},
      {"horizontal I on the floor", 0, 25, 5, 0, -1, -1, -1, -1, 0, kMoveBlocked},
      {"a block where the turn goes", 0, 10, 5, 0, 13, 6, -1, -1, 0, kMoveBlocked},
      {"an active shape where the turn goes", 0, 10, 5, 0, -1, -1, 13, 6, 1, kMoveBlocked},
      {"an inactive shape there", 0, 10, 5, 0, -1, -1, 13, 6, 0, kMoveFree},
  };
  for (const Case& c : cases) {
    SetUp();
    settings().wrapAround = c.wrap;
    settings().realTimeMode = 0;
    settings().shapeCount = 2;
    if (c.blockRow >= 0) arena->grid[c.blockRow][c.blockColumn] = 5;
    Player& p = Spawn(0, 0, c.row, c.column, c.rotation);
    if (c.partnerRow >= 0) {
      SpawnCell(1, c.partnerRow, c.partnerColumn);
      seats[1].active = c.partnerActive;
    }
    EXPECT_EQ(p.CanMove(FitTurn, 0, 0), c.expected) << c.what;
    EXPECT_EQ(p.rotation, c.rotation) << c.what;
  }
}

TEST_F(MovementTest, RealTimeTurnsShiftHalfACell) {
  Player& s = Spawn(0, 3, 10, 5);
  s.RotateShape(TurnNext, 0);
  EXPECT_EQ(s.rotation, 1);
  EXPECT_EQ(s.pixelX, -10);
  EXPECT_EQ(s.pixelY, -10);
  EXPECT_EQ(s.subX, 10);  // half a cell right ...
  EXPECT_EQ(s.column, 6);
  EXPECT_EQ(s.subY, 10);  // ... and down
  EXPECT_EQ(s.row, 11);
  s.RotateShape(TurnPrevious, 0);
  EXPECT_EQ(s.rotation, 0);
  EXPECT_EQ(s.pixelX, 0);
  EXPECT_EQ(s.row, 10);
  EXPECT_EQ(s.column, 5);
  EXPECT_EQ(s.subX, 0);
  EXPECT_EQ(s.subY, 0);

  Player& o = Spawn(1, 1, 10, 5);
  o.RotateShape(TurnNext, 0);
  EXPECT_EQ(o.pixelX, 0);
  EXPECT_EQ(o.subX, 0);
  EXPECT_EQ(o.rotation, 1);

  settings().realTimeMode = 0;
  Player& t = Spawn(2, 4, 10, 5);
  t.RotateShape(TurnPrevious, 0);
  EXPECT_EQ(t.rotation, 3);
  EXPECT_EQ(t.pixelX, -10);
  EXPECT_EQ(t.subX, 0);
}

TEST_F(MovementTest, MorphKeepsPositionAndRotation) {
  Player& p = Spawn(0, 3, 10, 5, 2);
  p.subX = 4;
  EXPECT_EQ(p.MorphShape(2), 1);
  EXPECT_EQ(p.shapeKind, 2);
  EXPECT_EQ(p.rotation, 2);
  EXPECT_EQ(p.subX, 4);
  EXPECT_EQ(p.cells[1 * 4 + 1], 44u);  // frame 2 of the Z shape
  EXPECT_EQ(p.MorphShape(7), 0);        // only the seven Tumblix shapes morph
  EXPECT_EQ(p.MorphShape(-1), 0);
  EXPECT_EQ(p.shapeKind, 2);
}

TEST_F(MovementTest, FreeDistances) {
  Player& i = Spawn(0, 0, 20, 5);  // cells in matrix row 2, i.e. grid row 22
  EXPECT_EQ(i.MeasureFreeDistance(MoveDown), 2 + 5);
  EXPECT_EQ(i.row, 20);  // the shape itself does not move
  arena->grid[25][7] = 1;
  EXPECT_EQ(i.MeasureFreeDistance(MoveDown), 2 + 2);

  Player& empty = SpawnCell(1, 27, 0);
  empty.cells[0] = 0;
  EXPECT_EQ(empty.MeasureFreeDistance(MoveDown), -1);

  // Sideways the count stops at 30, even round and round a wrapping arena.
  arena->columns = 40;
  settings().wrapAround = 1;
  Player& w = SpawnCell(2, 5, 0);
  EXPECT_EQ(w.MeasureFreeDistance(MoveRight), 30);
  settings().wrapAround = 0;
  w.column = 35;
  EXPECT_EQ(w.MeasureFreeDistance(MoveRight), 4);
  w.column = 0;
  EXPECT_EQ(w.MeasureFreeDistance(MoveLeft), 0);

  // Upwards the space above the grid is free for ever: the count ends once
  // the whole matrix is above the grid.
  Player& up = SpawnCell(3, 10, 3);
  const int d = up.MeasureFreeDistance(MoveUp);
  EXPECT_GE(d, 10);
  EXPECT_LE(d, 15);
  EXPECT_EQ(up.MeasureFreeDistance(99), 1);
}

// The fall measured only against a bound: below or at the bound it is the
// whole count; past it, some count past the bound, so that every
// comparison with the bound comes out as with the whole count.
TEST_F(MovementTest, FallMeasuredAgainstABoundComparesAsTheWholeFall) {
  Player& i = Spawn(0, 0, 10, 5);  // cells in matrix row 2: a long fall
  for (int blocker : {-1, 25, 16, 13}) {
    if (blocker >= 0) arena->grid[blocker][7] = 1;
    const int whole = i.MeasureFreeDistance(MoveDown);
    for (int bound : {-3, 0, 1, 2, 3, 5, 10, whole - 1, whole, whole + 1, 40}) {
      const int part = i.MeasureFallPast(bound);
      if (whole <= bound) EXPECT_EQ(part, whole) << blocker << " " << bound;
      else EXPECT_GT(part, bound) << blocker << " " << bound;
    }
    EXPECT_EQ(i.row, 10);
  }
  Player& empty = SpawnCell(1, 27, 0);
  empty.cells[0] = 0;
  EXPECT_EQ(empty.MeasureFallPast(10), -1);
}

TEST_F(MovementTest, MovePastTestsTheWholeDistance) {
  Player& a = SpawnCell(0, 0, 3);
  Player& b = SpawnCell(1, 4, 3, 0, 12);  // its cell lies 72 pixels down
  // 50 pixels down are tested as three whole cells, 60 pixels: overlapping.
  EXPECT_FALSE(a.CanMovePast(b, MoveDown, 50));
  EXPECT_EQ(a.row, 0);
  EXPECT_EQ(a.subY, 0);
  EXPECT_TRUE(a.CanMovePast(b, MoveDown, 20));
  b.hasShape = 0;
  EXPECT_TRUE(a.CanMovePast(b, MoveDown, 50));
}

TEST_F(MovementTest, ShapesFarApartAreNeverCompared) {
  Player& a = Spawn(0, 0, 0, 3);
  Player& b = Spawn(1, 0, 6, 3);
  EXPECT_EQ(a.ShapeClearOf(b, kClearAllCells), 1);
  b.row = 0;
  EXPECT_EQ(a.ShapeClearOf(b, kClearFilled), 0);
  b.row = 1;  // one row lower: the flat cells lie side by side
  EXPECT_EQ(a.ShapeClearOf(b, kClearFilled), 1);
  a.freeMove = 1;
  b.row = 5;
  EXPECT_EQ(a.ShapeClearOf(b, kClearFilled), 0);  // a free token never counts as apart
}

TEST_F(MovementTest, SidewaysPressIsResolvedPixelByPixel) {
  settings().shapeCount = 2;
  // A moved right by 4 into B, which moved left by 2.
  Player& a = SpawnCell(0, 5, 5, 4, 0);
  Player& b = SpawnCell(1, 5, 4, -2, 0);
  a.lastMoveX = 4;
  b.lastMoveX = -2;
  ASSERT_EQ(a.ShapeClearOf(b, kClearFilled), 0);
  EXPECT_EQ(a.ResolveStacking(3), 0);
  EXPECT_EQ(a.ShapeClearOf(b, kClearFilled), 1);
  // Each gave way by 3 pixels: A from x 84 to 81, B from 98 to 101.
  EXPECT_EQ(PixelX(a), 260 + 81);
  EXPECT_EQ(PixelX(b), 260 + 101);
  EXPECT_EQ(b.row, 5);
  EXPECT_EQ(a.lastMoveX, 0);
  EXPECT_EQ(b.lastMoveX, 0);
  EXPECT_EQ(a.ResolveStacking(3), 1);  // nothing left to do

  // Collisions switched off: nothing to resolve.
  settings().shapeCollisionsOff = 1;
  SpawnCell(1, 5, 5);
  EXPECT_EQ(a.ResolveStacking(3), 1);
}

// Neither shape moved sideways (a = b = 0): the partner goes left, one pixel
// a pass, when the shape's cell lies left of the one it touches (contact
// side 4), and right when it lies right (side 3), through the shape until
// the two are apart; the shape itself stays.
TEST_F(MovementTest, AnUnmovedPressMovesThePartnerByTheContactSide) {
  settings().shapeCount = 2;
  const struct {
    int partnerColumn, partnerSubX;  // the partner cell's x: 112 or 92
    int side, partnerX;
  } cases[] = {
      {5, -8, 4, 80},   // 8 pixels into the shape from the right: pushed left past it
      {5, 12, 3, 120},  // 8 pixels into it from the left: pushed right past it
  };
  for (const auto& c : cases) {
    Player& shape = SpawnCell(0, 10, 5);  // x 100
    Player& partner = SpawnCell(1, 10, c.partnerColumn, c.partnerSubX, 0);
    shape.lastMoveX = partner.lastMoveX = 0;
    ASSERT_EQ(shape.ShapeClearOf(partner, kClearFilled), 0);
    EXPECT_EQ(shape.contactSide, c.side);
    EXPECT_EQ(shape.ResolveStacking(3), 0);
    EXPECT_EQ(shape.ShapeClearOf(partner, kClearFilled), 1) << "side " << c.side;
    EXPECT_EQ(PixelX(shape), 260 + 100) << "side " << c.side;
    EXPECT_EQ(PixelX(partner), 260 + c.partnerX) << "side " << c.side;
    EXPECT_EQ(partner.row, 10);
  }
}

TEST_F(MovementTest, RestingOnAPartnerTakesItsSubRowPhase) {
  settings().shapeCount = 2;
  Player& top = SpawnCell(0, 10, 5, 0, 15);  // y = 9 * 20 + 15 = 195
  SpawnCell(1, 11, 5, 0, 5);                 // y = 10 * 20 + 5 = 205: lower, overlapping
  top.fallStep = 3;
  EXPECT_EQ(top.ResolveStacking(1), 0);
  // Moved up by 10 pixels, onto the partner, and the fall step shortened.
  EXPECT_EQ(top.fallStep, 3 + 5 - 15);
  EXPECT_EQ(top.row, 10);
  EXPECT_EQ(top.subY, 5);
  EXPECT_EQ(top.ResolveStacking(1), 1);
}

TEST_F(MovementTest, PathologicalOverlapIsBoundedNotEndless) {
  // Six columns with wrap-around: two flat I shapes in one row overlap
  // wherever they stand, so no amount of pushing separates them.
  arena->columns = 6;
  settings().wrapAround = 1;
  settings().shapeCount = 2;
  GameWorld world;
  world.arena = arena.get();
  world.players[0] = &shapes[0];
  world.players[1] = &shapes[1];
  Player& a = Spawn(0, 0, 10, 0);
  Player& b = Spawn(1, 0, 10, 2);
  ASSERT_EQ(a.ShapeClearOf(b, kClearFilled), 0);
  EXPECT_EQ(a.ResolveStacking(3), 0);
  EXPECT_EQ(world.SettleShapes(3), kMaxSettlePasses);
  a.PushClearOf(MoveRight, b);
  EXPECT_EQ(a.TryMoveWithPartners(MoveRight, 0), 0);
  // Collisions off: one quiet pass.
  settings().shapeCollisionsOff = 1;
  EXPECT_EQ(world.SettleShapes(3), 1);
}

TEST_F(MovementTest, SettlingLandsShapesResting)  {
  GameWorld world;
  world.arena = arena.get();
  for (int i = 0; i < 4; ++i) world.players[i] = &shapes[i];
  settings().shapeCount = 2;
  settings().mulligans = 0;  // an unsupported single cell stays where it lands
  Player& low = SpawnCell(0, 27, 4);
  Player& high = SpawnCell(1, 26, 4);
  low.fallStep = high.fallStep = 4;
  const int passes = world.SettleCollisions();
  EXPECT_LT(passes, kMaxSettlePasses);
  EXPECT_EQ(low.hasShape, 0u);
  EXPECT_EQ(high.hasShape, 0u);
  EXPECT_EQ(arena->grid[27][4], 1);
  EXPECT_EQ(arena->grid[26][4], 1);
}

TEST_F(MovementTest, PartnersMoveCountStopsAtTheLimitOrAPartner) {
  settings().shapeCount = 2;
  Player& a = SpawnCell(0, 5, 2);
  EXPECT_EQ(a.TryMoveWithPartners(MoveRight, 4), 4);
  SpawnCell(1, 5, 4);
  EXPECT_EQ(a.TryMoveWithPartners(MoveRight, 10), 2);
  EXPECT_EQ(a.column, 2);
}

TEST_F(MovementTest, HeldSideKeyKeepsAFallingShapeAlignedWithAGap) {
  // A block beside the row the shape leaves, a gap beside the row it enters.
  arena->grid[9][6] = 5;
  for (int held : {0, 1}) {
    Player& p = SpawnCell(0, 10, 5, 0, 15);
    p.sideStep = 20;
    seats[0].moveRight = static_cast<uint32_t>(held);
    p.MoveShape(MoveDown, 10, 0);
    if (held) {
      ExpectAt(p, 10, 5, 0, 0);  // stays on the row so that it can slide right
    } else {
      ExpectAt(p, 11, 5, 5, 0);
    }
    // A trial move never looks at the keys.
    Player& q = SpawnCell(1, 10, 5, 0, 15);
    q.sideStep = 20;
    q.seat = &seats[0];
    q.MoveShape(MoveDown, 10, 1);
    ExpectAt(q, 11, 5, 5, 0);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
